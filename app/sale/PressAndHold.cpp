#include "PressAndHold.h"

#include <QAbstractItemView>
#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QScrollBar>

namespace {
constexpr int kHoldMs = 600;
constexpr int kSlop = 12;    // movement that is still a press
constexpr int kPull = 80;    // drag down that asks for a refresh
} // namespace

PressAndHold::PressAndHold(QAbstractItemView *view) : QObject(view), m_view(view)
{
    m_hold.setSingleShot(true);
    m_hold.setInterval(kHoldMs);
    connect(&m_hold, &QTimer::timeout, this, [this] {
        m_fired = true;
        emit held(m_pressPos);
    });
    m_viewport = view->viewport();
    m_viewport->installEventFilter(this);
}

bool PressAndHold::eventFilter(QObject *watched, QEvent *event)
{
    // Compared with the viewport kept at start: while the view is being
    // destroyed it is no longer a scroll area to ask.
    if (watched != m_viewport)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *e = static_cast<QMouseEvent *>(event);
        if (e->button() != Qt::LeftButton)
            return false;
        m_pressPos = e->position().toPoint();
        m_pressed = true;
        m_fired = false;
        m_atTop = m_view->verticalScrollBar()->value() == m_view->verticalScrollBar()->minimum();
        m_hold.start();
        return false;
    }
    case QEvent::MouseMove: {
        if (!m_pressed)
            return false;
        auto *e = static_cast<QMouseEvent *>(event);
        const QPoint d = e->position().toPoint() - m_pressPos;
        if (d.manhattanLength() > kSlop)
            m_hold.stop();
        return false;
    }
    case QEvent::MouseButtonRelease: {
        if (!m_pressed)
            return false;
        auto *e = static_cast<QMouseEvent *>(event);
        m_pressed = false;
        m_hold.stop();
        if (m_fired)
            return true;  // the menu is open: no click
        const QPoint d = e->position().toPoint() - m_pressPos;
        if (m_atTop && d.y() > kPull && std::abs(d.x()) < d.y()) {
            emit pulled();
            return true;
        }
        return false;
    }
    case QEvent::ContextMenu: {
        auto *e = static_cast<QContextMenuEvent *>(event);
        emit held(e->pos());
        return true;
    }
    default:
        return false;
    }
}
