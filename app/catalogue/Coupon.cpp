/*
 * Shows coupons as ticket-shaped tiles and opens an editor for one of them. The page hands its
 * CouponState to the list page it is built on, and a delegate paints the entries. Each resize of
 * the viewport works out the columns and cell size anew, and the delegate takes its tile width
 * from that cell. The editor gets callbacks that run the state's save and delete and report
 * success back to it.
 */
#include "Coupon.h"

#include "DialogPlacement.h"
#include "CouponItemEditDialog.h"
#include "CouponState.h"
#include "shell/ReorderListView.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QStyledItemDelegate>

namespace {

constexpr int kTileHeight = 110;

// A red coupon ticket with the name centred in white bold 16-point text.
class CouponTileDelegate : public QStyledItemDelegate
{
public:
    explicit CouponTileDelegate(QListView *grid) : QStyledItemDelegate(grid), m_grid(grid) {}

    // The cell of the grid less the point between tiles.
    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        // The lower bound of 1 covers a grid whose cell size is not set yet.
        return {std::max(1, m_grid->gridSize().width() - 1), kTileHeight};
    }

    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        const QRectF r = QRectF(option.rect).adjusted(0.5, 0.5, -0.5, -0.5);
        QPainterPath ticket;
        ticket.addRoundedRect(r.adjusted(4, 6, -4, -6), 10, 10);
        // The two notches of a tear-off ticket.
        QPainterPath notches;
        const qreal radius = 10;
        // Both centres lie on the ticket's side edges, which are inset by 4, so half of each
        // circle bites 10 units into the ticket.
        notches.addEllipse(QPointF(r.left() + 4, r.center().y()), radius, radius);
        notches.addEllipse(QPointF(r.right() - 4, r.center().y()), radius, radius);
        ticket = ticket.subtracted(notches);
        const bool hover = option.state & QStyle::State_MouseOver;
        p->fillPath(ticket, hover ? QColor(0xC6, 0x28, 0x28) : QColor(0xD3, 0x2F, 0x2F));
        p->setPen(QPen(QColor(255, 255, 255, 150), 1.5, Qt::DashLine));
        p->drawRoundedRect(r.adjusted(14, 14, -14, -14), 6, 6);
        QFont f = option.font;
        f.setPointSize(16);
        f.setBold(true);
        p->setFont(f);
        p->setPen(Qt::white);
        const QRectF textRect = r.adjusted(20, 16, -20, -16);
        // Measured with the bold 16-point font set above, not the option's own, or long names
        // would be cut at the wrong place.
        const QString text = QFontMetrics(f).elidedText(index.data().toString(), Qt::ElideRight, int(textRect.width()));
        p->drawText(textRect, Qt::AlignCenter, text);
        p->restore();
    }

private:
    QListView *m_grid;
};

} // namespace

Coupon::Coupon(QWidget *parent)
    : SortableListPage(qtTrId("app.Coupon"), parent, Frame::Menu), m_state(new CouponState(this))
{
    setObjectName(QStringLiteral("Coupon"));
    attach<SortableListState>(m_state);  // its own saveData(coupon) hides the list's

    ReorderListView *grid = list();
    grid->setViewMode(QListView::IconMode);
    grid->setFlow(QListView::LeftToRight);
    grid->setWrapping(true);
    grid->setResizeMode(QListView::Adjust);
    // Icon mode would otherwise let the user drag tiles about freely.
    grid->setMovement(QListView::Static);
    grid->setSpacing(0);
    grid->setItemDelegate(new CouponTileDelegate(grid));
    grid->refreshDragMode();  // the icon mode turns dropping on; tiles are not reordered
    grid->viewport()->installEventFilter(this);
}

int Coupon::columnsFor(int width)
{
    // Integer division rounds down: 500 gives 2 columns and 900 gives 5, while 179 would give 0
    // and is raised to 1.
    return std::max(1, width / 180);
}

bool Coupon::eventFilter(QObject *watched, QEvent *event)
{
    // The columns follow the grid's own width.
    if (event->type() == QEvent::Resize && watched == list()->viewport())
        layoutTiles();
    // The event is only observed here and passed on, so the viewport still handles its own resize.
    return QWidget::eventFilter(watched, event);
}

void Coupon::layoutTiles()
{
    ReorderListView *grid = list();
    // The viewport's width already leaves out a visible scroll bar. At 500 wide, two columns make
    // cells of 250 and tiles of 249.
    const int width = grid->viewport()->width();
    const int columns = columnsFor(width);
    // 1 point between tiles.
    grid->setGridSize(QSize(std::max(1, width / columns), kTileHeight + 1));
}

// An "Edit" with an index outside the list does nothing. Every other mode starts from a new coupon
// and ignores the index, which is why addRow() can pass -1.
void Coupon::doEditProcess(int index, const QString &mode)
{
    CouponModel coupon;
    if (mode == QLatin1String("Edit")) {
        if (index < 0 || index >= m_state->coupons().size())
            return;
        coupon = m_state->coupons().at(index);
    } else {
        coupon = CouponState::newCoupon();
    }
    // The callbacks watch the state through a QPointer, so a call after the state is gone answers
    // false instead of reaching a deleted object.
    QPointer<CouponState> state(m_state);
    auto *dialog = new CouponItemEditDialog(
        mode, coupon,
        [state](CouponModel c) -> QCoro::Task<bool> {
            if (!state)
                co_return false;
            co_return co_await state->saveData(c);
        },
        [state](CouponModel c) -> QCoro::Task<bool> {
            if (!state)
                co_return false;
            co_return co_await state->deleteData(c);
        },
        this);
    openEditor(dialog);
}
