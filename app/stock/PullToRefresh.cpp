/*
 * Watches the viewport of a scroll area and emits pulled() when the user drags down or keeps
 * turning the wheel up while already at the top. The filter only observes: each event goes on to
 * the base class, so normal scrolling and clicking still work.
 */
#include "PullToRefresh.h"

#include <QAbstractScrollArea>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QShortcut>
#include <QWheelEvent>

PullToRefresh::PullToRefresh(QAbstractScrollArea *area) : QObject(area), m_area(area)
{
    area->viewport()->installEventFilter(this);
    auto *f5 = new QShortcut(QKeySequence::Refresh, area, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    connect(f5, &QShortcut::activated, this, &PullToRefresh::pulled);
}

bool PullToRefresh::atTop() const
{
    return m_area->verticalScrollBar()->value() <= m_area->verticalScrollBar()->minimum();
}

bool PullToRefresh::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        m_pressed = atTop();
        m_pressAt = static_cast<QMouseEvent *>(event)->position().toPoint();
        break;
    case QEvent::MouseButtonRelease:
        // Both press and release must find the list at its top, so a drag that merely scrolls up
        // to it does not count. From y 100, release at 181 reloads, at 180 not.
        if (m_pressed && atTop() && static_cast<QMouseEvent *>(event)->position().toPoint().y() - m_pressAt.y() > 80)
            emit pulled();
        m_pressed = false;
        break;
    case QEvent::Wheel: {
        const int dy = static_cast<QWheelEvent *>(event)->angleDelta().y();
        if (dy > 0 && atTop()) {
            m_wheel += dy;
            // A common wheel notch is 120, so three in a row reach 360.
            if (m_wheel >= 360) {
                m_wheel = 0;
                emit pulled();
            }
        } else {
            m_wheel = 0;
        }
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
