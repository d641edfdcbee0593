#pragma once
// Pulling a list down past its top (a drag, a touch or the wheel) asks for a
// reload, also when the list is short or empty; F5 does the same.

#include <QObject>
#include <QPoint>

#include <functional>

class PageTitleBar;
class QAbstractScrollArea;
class QWidget;

class PullToRefresh : public QObject
{
    Q_OBJECT
public:
    // F5 counts while the focus is in `shortcutScope` (the list when none).
    explicit PullToRefresh(QAbstractScrollArea *area, QWidget *shortcutScope = nullptr);

    // How far a drag must pull the list down before it reloads.
    static constexpr int kPullDistance = 80;

    // The list's pull, F5 and a refresh button ("app.Refresh") added to the
    // page's title bar all run `reload`.
    static PullToRefresh *attach(QAbstractScrollArea *area, PageTitleBar *bar, std::function<void()> reload);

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
