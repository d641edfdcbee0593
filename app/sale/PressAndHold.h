#pragma once
// Touch gestures of the table grids: a press held for 600 ms (the item's
// menu; the click that follows the release is swallowed) and a pull down
// from the top of the list (refresh). Right-click opens the menu too.

#include <QObject>
#include <QPoint>
#include <QTimer>

class QAbstractItemView;

class PressAndHold : public QObject
{
    Q_OBJECT
public:
    explicit PressAndHold(QAbstractItemView *view);

signals:
    void held(const QPoint &viewportPos);
    void pulled();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QAbstractItemView *m_view;
    QObject *m_viewport = nullptr;
    QTimer m_hold;
    QPoint m_pressPos;
    bool m_pressed = false;
    bool m_fired = false;
    bool m_atTop = false;
};
