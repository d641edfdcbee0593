/*
 * Turns a downward drag, a run of upward wheel turns or F5 into one signal that the page answers
 * with a reload. Drag and wheel are read by an event filter on the list's viewport and count only
 * at the top of the list, while F5 comes through a shortcut and skips that check. The object is a
 * child of the scroll area and goes with it.
 */
#include "PullToRefresh.h"

#include "PageTitleBar.h"

#include <QAbstractScrollArea>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QShortcut>
#include <QWheelEvent>

PullToRefresh::PullToRefresh(QAbstractScrollArea *area, QWidget *shortcutScope) : QObject(area), m_area(area)
{
    area->viewport()->installEventFilter(this);
    QWidget *scope = shortcutScope ? shortcutScope : area;
    auto *f5 = new QShortcut(QKeySequence::Refresh, scope, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    connect(f5, &QShortcut::activated, this, &PullToRefresh::pulled);
}

PullToRefresh *PullToRefresh::attach(QAbstractScrollArea *area, PageTitleBar *bar, std::function<void()> reload)
{
    // F5 works wherever the focus is on the page, not only in the list.
    auto *pull = new PullToRefresh(area, bar->parentWidget());
    // Copies reload, so it has to come before the next line, which moves it away.
    QObject::connect(pull, &PullToRefresh::pulled, area, reload);
    bar->addAction(QStringLiteral("refresh"), QT_TRID_NOOP("app.Refresh"), std::move(reload));
    return pull;
}

bool PullToRefresh::atTop() const
{
    // With nothing to scroll, value and minimum are equal, so this holds for an empty list.
    return m_area->verticalScrollBar()->value() <= m_area->verticalScrollBar()->minimum();
}

bool PullToRefresh::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // The top is checked here and again at release, so a drag that began further down and
        // merely scrolled up to the top doesn't reload. From y 20 to 101 is 81 pixels and counts;
        // to 100 is exactly 80 and doesn't.
        m_pressed = atTop();
        m_pressAt = static_cast<QMouseEvent *>(event)->position().toPoint();
        break;
    case QEvent::MouseButtonRelease:
        // A QScroller on the list still lets the press and release through.
        if (m_pressed && atTop()
            && static_cast<QMouseEvent *>(event)->position().toPoint().y() - m_pressAt.y() > kPullDistance)
            emit pulled();
        m_pressed = false;
        break;
    case QEvent::Wheel: {
        const int dy = static_cast<QWheelEvent *>(event)->angleDelta().y();
        if (dy > 0 && atTop()) {
            m_wheel += dy;
            // A usual wheel notch is 120, so three upward notches at the top reload. A downward
            // turn, or one made away from the top, starts the count again.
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
