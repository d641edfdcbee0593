/*
 * Draws the model's rows as cards and turns mouse and keyboard input into moves and row clicks.
 * Dragging is left to QListView's internal move, which goes through the model; Alt with an arrow
 * key makes the same kind of move directly. The delegate and the view both ask the model whether
 * rows may be moved, for the grip and for the drag settings. The model doesn't announce a change
 * of that flag, so refreshDragMode has to be called after it.
 */
#include "ReorderListView.h"

#include "ReorderListModel.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyledItemDelegate>

namespace {

constexpr int kCardHeight = 56;
constexpr int kGap = 6;
constexpr int kSide = 10;

class CardDelegate : public QStyledItemDelegate
{
public:
    CardDelegate(ReorderListModel *model, QObject *parent) : QStyledItemDelegate(parent), m_model(model) {}

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const override
    {
        // Each row is 56 + 6 = 62 high whatever its text, which is what setUniformItemSizes relies
        // on.
        return {option.rect.width(), kCardHeight + kGap};
    }

    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        // Half the gap goes above and half below, so neighbouring cards are 6 apart and each is 56
        // high.
        const QRectF card = QRectF(option.rect).adjusted(kSide, kGap / 2.0, -kSide, -kGap / 2.0);
        QPainterPath path;
        path.addRoundedRect(card, 8, 8);
        // The focus state marks the current row while the list has the keyboard focus; it shows
        // which card Alt+Up or Alt+Down would move.
        const bool current = option.state & QStyle::State_HasFocus;
        p->fillPath(path, (option.state & QStyle::State_MouseOver) ? QColor(0xFA, 0xF3, 0xF4) : Qt::white);
        p->setPen(QPen(current ? QColor(0x9B, 0x4F, 0x5C) : QColor(0xE0, 0xE0, 0xE0), 1));
        p->drawPath(path);

        const bool handle = m_model && m_model->reorderable();
        const qreal handleWidth = handle ? 40 : 0;
        // For a row 300 wide the card is 280, leaving 208 for text with the grip and 248 without.
        QRectF textRect = card.adjusted(16, 0, -16 - handleWidth, 0);
        QFont f = option.font;
        // A font sized in pixels reports -1 here and so gets 12 points as well.
        f.setPointSizeF(std::max(f.pointSizeF(), 12.0));
        p->setFont(f);
        p->setPen(QColor(0x21, 0x21, 0x21));
        const QString text = QFontMetrics(f).elidedText(index.data().toString() + QLatin1Char(' '),
                                                        Qt::ElideRight, int(textRect.width()));
        p->drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft, text);

        if (handle) {
            // Three short bars: the grip the row is dragged by.
            p->setPen(QPen(QColor(0x75, 0x75, 0x75), 2, Qt::SolidLine, Qt::RoundCap));
            // The bars reach 9 to each side of a centre 26 in from the card's right edge. The text
            // ends 56 in, so the two can't overlap.
            const qreal cx = card.right() - 16 - 10;
            const qreal cy = card.center().y();
            for (int i = -1; i <= 1; ++i)
                p->drawLine(QPointF(cx - 9, cy + i * 6), QPointF(cx + 9, cy + i * 6));
        }
        p->restore();
    }

private:
    // Not owned; the view hands over its own model.
    ReorderListModel *m_model;
};

} // namespace

ReorderListView::ReorderListView(ReorderListModel *model, QWidget *parent)
    : QListView(parent), m_model(model)
{
    setObjectName(QStringLiteral("ReorderListView"));
    setModel(model);
    setItemDelegate(new CardDelegate(model, this));
    setFrameShape(QFrame::NoFrame);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setUniformItemSizes(true);
    setMouseTracking(true);
    setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
    viewport()->setAutoFillBackground(false);
    refreshDragMode();
    connect(this, &QListView::clicked, this, [this](const QModelIndex &i) {
        if (i.isValid())
            emit rowClicked(i.row());
    });
}

void ReorderListView::refreshDragMode()
{
    // All drag settings are switched together, so a fixed list neither starts a drag nor takes a
    // drop.
    const bool on = m_model && m_model->reorderable();
    setDragEnabled(on);
    setAcceptDrops(on);
    setDropIndicatorShown(on);
    setDragDropMode(on ? QAbstractItemView::InternalMove : QAbstractItemView::NoDragDrop);
    setDefaultDropAction(on ? Qt::MoveAction : Qt::IgnoreAction);
    // Repaints the cards, since the grip is drawn from the same flag.
    viewport()->update();
}

void ReorderListView::keyPressEvent(QKeyEvent *event)
{
    const QModelIndex current = currentIndex();
    if (m_model && m_model->reorderable() && current.isValid() && event->modifiers() == Qt::AltModifier
        && (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)) {
        const int row = current.row();
        // The insertion point as a drop would report it.
        const int to = event->key() == Qt::Key_Up ? row - 1 : row + 2;
        // The first row's Up gives -1 and the last of 3 rows' Down gives 4, so neither moves.
        if (to >= 0 && to <= m_model->rowCount())
            m_model->moveRow({}, row, {}, to);
        // Taken even when nothing moved, so the key doesn't fall through to QListView's own
        // handling.
        event->accept();
        return;
    }
    // Enter on the current card edits it, as a click does.
    if (current.isValid() && event->modifiers() == Qt::NoModifier
        && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        emit rowClicked(current.row());
        event->accept();
        return;
    }
    // Other keys, plain arrows among them, keep their usual list behaviour.
    QListView::keyPressEvent(event);
}
