/*
 * Paints a product card as a rounded frame with a square picture, the type and the name. The
 * picture is fetched from the shared ProductImageCache at each paint: a grey square stands in
 * until it is there, a stock image once loading has failed. The size comes from setCardSize(),
 * which must match the view's grid cell.
 */
#include "FoodMenuCardDelegate.h"

#include "FoodMenuModel.h"
#include "ProductImageCache.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

void FoodMenuCardDelegate::paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    // In a cell 110 high the card is 102 high, so the 100 pixel picture sits with one pixel above
    // and below it.
    const QRect card = option.rect.adjusted(4, 4, -4, -4);
    QPainterPath shape;
    shape.addRoundedRect(card, 8, 8);
    p->fillPath(shape, (option.state & QStyle::State_MouseOver) ? QColor(0xFAF3F4) : QColor(Qt::white));
    p->setPen(QColor(0xE0E0E0));
    p->drawPath(shape);

    const QRect square(card.left() + 1, card.top() + (card.height() - 100) / 2, 100, 100);
    const QString url = index.data(FoodMenuModel::PictureUrlRole).toString();
    QImage picture = ProductImageCache::instance()->image(url);
    if (picture.isNull() && ProductImageCache::instance()->failed(url))
        picture = QImage(QStringLiteral(":/assets/images/ic_food_gallery.png"));
    // An inner save, so that the restore below lifts the clip again; otherwise the text beside the
    // picture would be cut away.
    p->save();
    QPainterPath clip;
    clip.addRoundedRect(square, 6, 6);
    p->setClipPath(clip);
    if (!picture.isNull()) {
        // Fill the square, cropping the longer side.
        const QImage scaled = picture.scaled(square.size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        // Takes the middle part: a 400 x 200 picture is scaled to 200 x 100, and src starts at x
        // 50, dropping 50 pixels on each side.
        const QRect src((scaled.width() - square.width()) / 2, (scaled.height() - square.height()) / 2,
                        square.width(), square.height());
        p->drawImage(square, scaled, src);
    } else {
        p->fillRect(square, QColor(0xF0F0F0));
    }
    p->restore();

    // In a 280 wide cell at x 0 the square ends at 104, so the text starts at 113 and is 154 wide.
    const QRect text(square.right() + 9, card.top() + 8, card.right() - square.right() - 17, card.height() - 16);
    QFont bold = option.font;
    bold.setPixelSize(16);
    bold.setBold(true);
    p->setFont(bold);
    p->setPen(QColor(0x212121));
    const QFontMetrics bm(bold);
    const QString type = bm.elidedText(index.data(FoodMenuModel::TypeNameRole).toString(), Qt::ElideRight, text.width());
    p->drawText(QRect(text.left(), text.top(), text.width(), bm.height()), Qt::AlignRight | Qt::AlignVCenter, type);
    QFont plain = option.font;
    plain.setPixelSize(16);
    p->setFont(plain);
    p->drawText(QRect(text.left(), text.top() + bm.height() + 4, text.width(), text.height() - bm.height() - 4),
                Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, index.data(FoodMenuModel::NameRole).toString());
    p->restore();
}

QSize FoodMenuCardDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const
{
    return m_size;
}
