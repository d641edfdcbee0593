/*
 * Shows cards in a grid whose columns stretch to fill the width. The view works out one cell size
 * from its viewport and stores it as the grid size; the delegate reports that size for each item
 * and paints the card inside it. A resize recomputes the cell, and a new layout follows only if it
 * changed. Pictures, icons and texts come from the model's roles at paint time.
 */
#include "PictureCardView.h"

#include "PictureCardModel.h"

#include "shell/Icons.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QStyledItemDelegate>

namespace {

// Draws a card directly from model data, so no widget is created per item.
class CardDelegate : public QStyledItemDelegate
{
public:
    CardDelegate(PictureCardView::Shape shape, int pictureSize, QListView *view)
        : QStyledItemDelegate(view), m_view(view), m_shape(shape), m_picture(pictureSize) {}

    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The view uses one painter for many items; without save and restore the clip, font and
        // pen set here would leak into the next card.
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        // Two pixels off each side leave a gap of four between neighbouring cards.
        const QRect card = option.rect.adjusted(2, 2, -2, -2);
        QPainterPath path;
        path.addRoundedRect(card, 6, 6);
        p->fillPath(path, (option.state & QStyle::State_Selected) ? QColor(0xFFF3E0) : QColor(Qt::white));

        QRect pic;
        QRect text;
        if (m_shape == PictureCardView::Shape::Row) {
            // A cell of 300 by 100 at the origin with an 80 pixel picture gives a card from 2 to
            // 297 across. The picture spans 6 to 85 and is centred in height at top 10; the text
            // starts at 95 and is 297 - 85 - 14 = 198 wide.
            pic = QRect(card.left() + 4, card.top() + (card.height() - m_picture) / 2, m_picture, m_picture);
            text = QRect(pic.right() + 10, card.top() + 6, card.right() - pic.right() - 14, card.height() - 12);
        } else {
            // In a 150 by 180 cell with a 100 pixel picture the picture starts at 25 across and 6
            // down and ends at row 105; the text begins at 113 and is 62 high.
            pic = QRect(card.left() + (card.width() - m_picture) / 2, card.top() + 4, m_picture, m_picture);
            text = QRect(card.left() + 4, pic.bottom() + 8, card.width() - 8, card.bottom() - pic.bottom() - 10);
        }
        const QImage image = index.data(PictureCardModel::PictureRole).value<QImage>();
        QPainterPath clip;
        clip.addRoundedRect(pic, 8, 8);
        if (!image.isNull()) {
            p->setClipPath(clip);
            // The picture fills its square and the surplus is cut evenly. A 400 by 200 image in an
            // 80 pixel square is scaled to 160 by 80, and the part from x = 40 to 119 is drawn.
            const QImage scaled = image.scaled(pic.size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
            p->drawImage(pic, scaled, QRect((scaled.width() - pic.width()) / 2, (scaled.height() - pic.height()) / 2,
                                            pic.width(), pic.height()));
            // Lifted before the texts are drawn, as they lie outside the picture's clip.
            p->setClipping(false);
        } else {
            p->fillPath(clip, QColor(0xEEEEEE));
            const QString icon = index.data(PictureCardModel::IconNameRole).toString();
            // The icon is at most 50 pixels and shrinks with a smaller picture area, so it stays
            // inside the grey square.
            const int size = qMin(50, m_picture);
            p->drawPixmap(QRect(pic.center().x() - size / 2, pic.center().y() - size / 2, size, size),
                          Icons::pixmap(icon.isEmpty() ? QStringLiteral("close") : icon, QColor(0x757575), size));
        }
        QFont f = option.font;
        f.setPointSize(m_shape == PictureCardView::Shape::Row ? 16 : 14);
        p->setFont(f);
        p->setPen(Qt::black);
        const QString title = index.data(Qt::DisplayRole).toString();
        const QString sub = index.data(PictureCardModel::SubtitleRole).toString();
        const int align = m_shape == PictureCardView::Shape::Row ? Qt::AlignLeft : Qt::AlignHCenter;
        const QFontMetrics fm(f);
        // Long titles end in an ellipsis at the text width, which keeps them on one line; the
        // second text's position counts on that.
        p->drawText(text, align | Qt::AlignTop, fm.elidedText(title, Qt::ElideRight, text.width()));
        if (!sub.isEmpty()) {
            QFont small = option.font;
            small.setPointSize(11);
            p->setFont(small);
            p->setPen(QColor(0x616161));
            // Moved down by the title font's height plus 4, hence fm is built from the large font.
            p->drawText(text.adjusted(0, fm.height() + 4, 0, 0), align | Qt::AlignTop, sub);
        }
        p->restore();
    }

    // A card fills its grid cell.
    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override { return m_view->gridSize(); }

private:
    QListView *m_view;
    PictureCardView::Shape m_shape;
    int m_picture;
};

} // namespace

PictureCardView::PictureCardView(Shape shape, int columnWidth, int cardHeight, int pictureSize, QWidget *parent)
    : QListView(parent), m_shape(shape), m_columnWidth(columnWidth), m_cardHeight(cardHeight), m_pictureSize(pictureSize)
{
    // List mode alone would give a single column; left-to-right flow with wrapping turns it into
    // rows of cards.
    setViewMode(QListView::ListMode);
    setFlow(QListView::LeftToRight);
    setWrapping(true);
    setResizeMode(QListView::Adjust);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setFrameShape(QFrame::NoFrame);
    setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
    // setItemDelegate() does not take ownership; the view frees the delegate because it is its
    // parent.
    setItemDelegate(new CardDelegate(shape, pictureSize, this));
    updateGrid();
}

int PictureCardView::columnsFor(int width, int columnWidth)
{
    // Whole columns only: 700 / 300 gives 2, and 200 / 300 gives 0, raised to 1. The column width
    // is a divisor and must not be zero.
    return qMax(1, width / columnWidth);
}

int PictureCardView::columns() const
{
    return columnsFor(viewport()->width(), m_columnWidth);
}

void PictureCardView::updateGrid()
{
    const int cols = columns();
    // One pixel is held back so that a full row stays narrower than the viewport and does not wrap
    // early: 600 wide with 2 columns gives cells of 299. The lower bound of 1 keeps the size valid
    // while the viewport has no width yet.
    const QSize cell(qMax(1, (viewport()->width() - 1) / cols), m_cardHeight);
    if (cell == gridSize())
        return;
    setGridSize(cell);
    scheduleDelayedItemsLayout();
}

void PictureCardView::resizeEvent(QResizeEvent *e)
{
    // The base class goes first, so its own resize handling is done before the grid is worked out
    // anew.
    QListView::resizeEvent(e);
    updateGrid();
}
