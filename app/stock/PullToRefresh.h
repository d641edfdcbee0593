#pragma once
// Pulling a list down past its top (a drag, a touch or the wheel) asks for a
// reload, also when the list is short or empty; F5 does the same.

#include <QObject>
#include <QPoint>

class QAbstractScrollArea;

class PullToRefresh : public QObject
{
    Q_OBJECT
public:
    explicit PullToRefresh(QAbstractScrollArea *area);

signals:
    void pulled();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool atTop() const;
    QAbstractScrollArea *m_area;
    QPoint m_pressAt;
    bool m_pressed = false;
    int m_wheel = 0;
};
