/*
 * Turns mouse events of the table's viewport into delete gestures. A left press notes the row,
 * moves past the slop draw a SwipeTrail over it, and a release beyond the threshold either calls
 * the delete callback or opens the band through show(). m_row is the row under the open band and
 * m_pressRow the row being pressed, each -1 when there is none. Both are dropped before the model
 * changes its rows, since a row number means nothing afterwards.
 */
#include "CartDeleteBand.h"

#include "shell/ConfirmDismissible.h"
#include "shell/Icons.h"

#include <QAbstractItemModel>
#include <QMouseEvent>
#include <QPainter>
#include <QTableView>
#include <QToolButton>
#include <QWidget>

#include <algorithm>

namespace {
// A drag shorter than this is still a tap on the line.
constexpr int kSlop = 8;
} // namespace

// The band under a row being swiped, with the row drawn at the finger.
class SwipeTrail : public QWidget
{
public:
    explicit SwipeTrail(QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("SwipeTrail"));
        setAccessibleName(qtTrId("app.Delete"));
        // Mouse events pass through to the viewport, whose filter follows the drag.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        hide();
    }
    // Phone: a back arrow and the bin the completed swipe goes to; wide: the
    // bin and the close mark of the band the swipe opens.
    void start(const QRect &rowRect, const QPixmap &row, bool deletes)
    {
        m_row = row;
        m_offset = 0;
        // Drawn here once: a swipe repaints at every move.
        const auto mark = [](const char *icon) { return Icons::pixmap(QLatin1String(icon), Qt::white, 24); };
        m_startMark = deletes ? mark("arrow_back") : QPixmap();
        m_endMark = mark(deletes ? "delete" : "close");
        m_nextMark = deletes ? QPixmap() : mark("delete");
        setGeometry(rowRect);
        show();
        raise();
    }
    void setOffset(int dx)
    {
        // The row moves to the left only: -30 stays -30, while 12 becomes 0.
        m_offset = std::min(0, dx);
        update();
    }
    int offset() const { return m_offset; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        // The band fills the whole widget and the row's picture is painted over it, shifted left,
        // so the band comes into view from the right edge.
        ConfirmDismissible::paintSwipeBand(p, rect(), m_endMark, m_nextMark, m_startMark);
        p.drawPixmap(m_offset, 0, m_row);
    }

private:
    QPixmap m_row;
    QPixmap m_startMark;
    QPixmap m_endMark;
    QPixmap m_nextMark;
    int m_offset = 0;
};

CartDeleteBand::CartDeleteBand(QTableView *view, std::function<void(int row)> onDelete)
    : QObject(view), m_view(view), m_onDelete(std::move(onDelete))
{
    // Two filters are needed: the viewport receives the mouse events, while the view itself is the
    // one moved, shown, hidden or given a new parent.
    view->viewport()->installEventFilter(this);
    view->installEventFilter(this);
    // Rows move when the cart is read again: the band or a swipe would point
    // at another line.
    const auto moved = [this] {
        close();
        cancelSwipe();
    };
    // These connections go to the model the view has now, so the view needs its model before this
    // object is made.
    QAbstractItemModel *model = view->model();
    // The signals sent before a change are used because close() still has to find the old row to
    // undo its span and widget.
    connect(model, &QAbstractItemModel::modelAboutToBeReset, this, moved);
    connect(model, &QAbstractItemModel::layoutAboutToBeChanged, this, moved);
    connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this, moved);
    connect(model, &QAbstractItemModel::rowsAboutToBeInserted, this, moved);
}

ConfirmDismissible *CartDeleteBand::band() const { return m_band.data(); }

QWidget *CartDeleteBand::trail() const { return m_trail; }

void CartDeleteBand::setSwipeDeletes(bool on)
{
    if (on == m_swipeDeletes)
        return;
    // The trail's marks were chosen for the old mode, so a swipe under way ends here too.
    close();
    cancelSwipe();
    m_swipeDeletes = on;
}

void CartDeleteBand::show(int row)
{
    // Closing comes before the check, so a row outside the table still closes the open band.
    close();
    QAbstractItemModel *model = m_view->model();
    QWidget *host = m_view->parentWidget();
    if (row < 0 || row >= model->rowCount() || !host)
        return;
    auto *band = new ConfirmDismissible(new QWidget, nullptr, host);
    band->setShowConfirm(true);
    band->setAccessibleName(model->index(row, 0).data(Qt::AccessibleTextRole).toString());
    connect(band->closeButton(), &QToolButton::clicked, this, &CartDeleteBand::close);
    connect(band->deleteButton(), &QToolButton::clicked, this, [this] {
        // close() sets m_row to -1, so the row is copied first. The band is gone before the
        // callback runs, which leaves the callback free to change the model.
        const int target = m_row;
        close();
        if (m_onDelete && target >= 0)
            m_onDelete(target);
    });
    // The row grows to hold the band's finger-sized buttons.
    auto *slot = new QWidget;
    slot->setObjectName(QStringLiteral("deleteBandPlace"));
    slot->setMinimumHeight(band->sizeHint().height());
    slot->installEventFilter(this);
    // Set before the view takes the slot: putting it in can send move, resize and show events,
    // which the filter answers with place().
    m_row = row;
    m_band = band;
    m_place = slot;
    if (model->columnCount() > 1)
        m_view->setSpan(row, 0, 1, model->columnCount());
    m_view->setIndexWidget(model->index(row, 0), slot);
    place();
}

void CartDeleteBand::place()
{
    if (!m_band || !m_place || m_row < 0)
        return;
    QWidget *host = m_band->parentWidget();
    const QRect rect(m_place->mapTo(host, QPoint(0, 0)), m_place->size());
    // The band is a sibling of the view, so the view does not clip it and a mask has to. If the
    // row's place covers y 480 to 540 and the viewport ends at 500, shown is 20 high and the mask
    // keeps the band's top 20 pixels.
    const QRect shown =
        rect & QRect(m_view->viewport()->mapTo(host, QPoint(0, 0)), m_view->viewport()->size());
    m_band->setGeometry(rect);
    if (shown == rect)
        m_band->clearMask();
    else
        m_band->setMask(QRegion(shown.translated(-rect.topLeft())));
    m_band->setVisible(m_place->isVisible() && m_view->isVisible() && !shown.isEmpty());
    m_band->raise();
}

void CartDeleteBand::close()
{
    if (m_row < 0)
        return;
    const int row = m_row;
    // Reset before the slot is taken out, so that place(), called by the events this causes,
    // returns at once.
    m_row = -1;
    QAbstractItemModel *model = m_view->model();
    if (row < model->rowCount()) {
        m_view->setSpan(row, 0, 1, 1);
        m_view->setIndexWidget(model->index(row, 0), nullptr);
    }
    if (m_place)
        m_place->removeEventFilter(this);
    m_place = nullptr;
    if (m_band) {
        m_band->hide();
        // Deleted later because close() may be running inside a click of one of the band's own
        // buttons.
        m_band->deleteLater();
    }
    m_band = nullptr;
}

void CartDeleteBand::cancelSwipe()
{
    m_pressRow = -1;
    if (m_trail)
        m_trail->hide();
}

void CartDeleteBand::moveTrail(int dx)
{
    if (!m_trail)
        m_trail = new SwipeTrail(m_view->viewport());
    // A hidden trail means the swipe is just starting. Picture and position are taken once here;
    // later moves change the offset alone.
    if (!m_trail->isVisible()) {
        const int y = m_view->rowViewportPosition(m_pressRow);
        const QRect rowRect(0, y, m_view->viewport()->width(), m_view->rowHeight(m_pressRow));
        // The grab happens before start() shows the trail. The trail is a child of the viewport
        // and would otherwise be in its own picture.
        m_trail->start(rowRect, m_view->viewport()->grab(rowRect), m_swipeDeletes);
    }
    m_trail->setOffset(dx);
}

bool CartDeleteBand::eventFilter(QObject *watched, QEvent *event)
{
    // The band follows its row's place: scrolled, resized, shown or hidden.
    if (watched == m_place || watched == m_view) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
            place();
            break;
        case QEvent::ParentChange:
            if (watched == m_view)
                close();  // the band's home was the view's old parent
            break;
        default:
            break;
        }
        return false;
    }
    if (event->type() == QEvent::Resize)
        place();
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto *e = static_cast<QMouseEvent *>(event);
        cancelSwipe();
        m_pressAt = e->position().toPoint();
        // Another button, or a press below the last row, gives -1, and the moves that follow are
        // left to the view.
        m_pressRow = e->button() == Qt::LeftButton ? m_view->indexAt(m_pressAt).row() : -1;
        // A row under the open band is not swiped again.
        if (m_pressRow == m_row)
            m_pressRow = -1;
        break;
    }
    case QEvent::MouseMove: {
        if (m_pressRow < 0)
            break;
        const int dx = static_cast<QMouseEvent *>(event)->position().toPoint().x() - m_pressAt.x();
        // A dx of -8 is still a tap and -9 starts the swipe. Once the trail shows, it keeps the
        // moves even when the finger goes back to the right.
        if (dx < -kSlop || (m_trail && m_trail->isVisible())) {
            moveTrail(dx);
            return true;
        }
        break;
    }
    case QEvent::MouseButtonRelease: {
        const auto *e = static_cast<QMouseEvent *>(event);
        const int dx = e->position().toPoint().x() - m_pressAt.x();
        // Copied because cancelSwipe() resets m_pressRow. The trail is hidden before the row is
        // deleted or the band opened.
        const int row = m_pressRow;
        cancelSwipe();
        if (row < 0)
            break;
        // The threshold is a share of the viewport's width, so a wider table asks for a longer
        // drag.
        if (dx < 0 && -dx >= m_view->viewport()->width() * ConfirmDismissible::kThreshold) {
            if (m_swipeDeletes) {
                if (m_onDelete)
                    m_onDelete(row);
            } else {
                show(row);
            }
            return true;  // a swipe is no tap on the line
        }
        // A drag of 20 that misses the threshold ends here, while one brought back to within 8
        // pixels reaches the view as a tap.
        if (dx < -kSlop)
            return true;  // a swipe let go early: the row stays, and no dialog
        break;
    }
    default:
        break;
    }
    // Presses and whatever else was not taken as a swipe go on to the view.
    return false;
}
