#include "PullToRefresh.h"

#include "PageTitleBar.h"

#include <QAbstractScrollArea>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QScrollEvent>
#include <QScroller>
#include <QShortcut>
#include <QWheelEvent>

PullToRefresh::PullToRefresh(QAbstractScrollArea *area) : QObject(area), m_area(area)
{
    area->viewport()->installEventFilter(this);
    auto *f5 = new QShortcut(QKeySequence::Refresh, area, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    connect(f5, &QShortcut::activated, this, &PullToRefresh::pulled);
}

PullToRefresh *PullToRefresh::attach(QAbstractScrollArea *area, PageTitleBar *bar, std::function<void()> reload)
{
    auto *pull = new PullToRefresh(area);
    QObject::connect(pull, &PullToRefresh::pulled, area, reload);
    bar->addAction(QStringLiteral("refresh"), QT_TRID_NOOP("app.Refresh"), std::move(reload));
    return pull;
}

bool PullToRefresh::atTop() const
{
    return m_area->verticalScrollBar()->value() <= m_area->verticalScrollBar()->minimum();
}

bool PullToRefresh::scrolledByScroller() const
{
    return QScroller::hasScroller(m_area->viewport());
}

bool PullToRefresh::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        m_pressed = atTop();
        m_pressAt = static_cast<QMouseEvent *>(event)->position().toPoint();
        break;
    case QEvent::MouseButtonRelease:
        // Under a scroller the drag is told by its overshoot instead.
        if (!scrolledByScroller() && m_pressed && atTop()
            && static_cast<QMouseEvent *>(event)->position().toPoint().y() - m_pressAt.y() > kPullDistance)
            emit pulled();
        m_pressed = false;
        break;
    case QEvent::Scroll: {
        const auto *e = static_cast<QScrollEvent *>(event);
        if (e->scrollState() == QScrollEvent::ScrollStarted)
            m_overshoot = 0;
        // Past the top the content is pulled down: a negative overshoot.
        if (atTop())
            m_overshoot = qMin(m_overshoot, e->overshootDistance().y());
        if (e->scrollState() == QScrollEvent::ScrollFinished) {
            // The scroller lets the content follow half of the finger's way.
            const bool far = -m_overshoot > kPullDistance / 2;
            m_overshoot = 0;
            if (far)
                emit pulled();
        }
        break;
    }
    case QEvent::Wheel: {
        const int dy = static_cast<QWheelEvent *>(event)->angleDelta().y();
        if (dy > 0 && atTop()) {
            m_wheel += dy;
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
