/*
 * Paints one product as a card, with the picture on top and the text lines below, in a stock card
 * look or a search look. The figures come from the model through its roles, and the picture from
 * the shared StockPictures store. Text is placed by a running y that grows by the height each line
 * reports, so the order of the drawing calls is the layout.
 */
#include "StockProductDelegate.h"

#include "StockAdjustSearchState.h"
#include "StockPaint.h"
#include "StockPictures.h"
#include "StockProductModel.h"

#include "shell/Icons.h"

#include <QListView>
#include <QPainter>
#include <QPainterPath>

StockProductDelegate::StockProductDelegate(Look look, QObject *parent) : QStyledItemDelegate(parent), m_look(look) {}

QSize StockProductDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    // With a grid set, the item takes the cell less one pixel each way; otherwise, or without a
    // QListView, the fixed size below applies.
    if (const auto *view = qobject_cast<const QListView *>(option.widget); view && view->gridSize().isValid())
        return view->gridSize() - QSize(1, 1);
    return QSize(190, 260);
}

void StockProductDelegate::paintPicture(QPainter *p, const QRect &r, const QString &url, bool roundAll)
{
    QPainterPath clip;
    const qreal rad = 10;
    if (roundAll) {
        clip.addRoundedRect(r, rad, rad);
    } else {
        // Rounds the top corners alone: the shape is made 10 pixels taller, so its lower curves
        // fall below r, and that extra strip is then cut off, leaving a straight bottom edge.
        clip.addRoundedRect(r.adjusted(0, 0, 0, int(rad)), rad, rad);
        QPainterPath bottom;
        bottom.addRect(QRect(r.left(), r.bottom() + 1, r.width(), int(rad) + 1));
        clip = clip.subtracted(bottom);
    }
    // The clip set next would otherwise also cut the text drawn after the picture.
    p->save();
    p->setClipPath(clip);
    // A null result covers loading, failed and empty addresses alike; a picture that arrives later
    // shows at the next repaint.
    const QPixmap pic = StockPictures::instance().get(url);
    if (pic.isNull()) {
        p->fillRect(r, QColor(0xE0, 0xE0, 0xE0));
        // The icon is 48 pixels at most and half the shorter side at least in small boxes: 180 by
        // 60 gives 30.
        const int s = qMin(48, qMin(r.width(), r.height()) / 2);
        p->drawPixmap(QRect(r.center().x() - s / 2, r.center().y() - s / 2, s, s),
                      Icons::pixmap(QStringLiteral("stock_image_missing"), QColor(0x9E, 0x9E, 0x9E), s));
    } else {
        // Fills r without distortion and crops the overhang evenly: a 400 by 200 picture in a 100
        // by 100 box scales to 200 by 100 and is drawn from x = 50.
        const QPixmap scaled = pic.scaled(r.size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        p->drawPixmap(r.topLeft(), scaled, QRect((scaled.width() - r.width()) / 2, (scaled.height() - r.height()) / 2,
                                                r.width(), r.height()));
    }
    p->restore();
}

void StockProductDelegate::paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    const QRect card = option.rect.adjusted(5, 5, -5, -5);
    StockPaint::card(p, card, option.state & QStyle::State_HasFocus);

    const bool search = m_look == Look::Search;
    // The picture takes 4/7 of the card in the search look and 3/5 otherwise, as search has more
    // lines below: a card 250 high gives 142 and 150.
    const int picH = search ? card.height() * 4 / 7 : card.height() * 3 / 5;
    paintPicture(p, QRect(card.left(), card.top(), card.width(), picH), index.data(StockProductModel::PictureRole).toString());

    QFont f = option.font;
    const int pad = 8;
    int y = card.top() + picH + 4;
    const int w = card.width() - 2 * pad;
    // Draws at the current y and returns the height used without moving y; the caller adds it. A
    // negative x or width means the card's padded left edge or its full inner width.
    const auto line = [&](const QString &text, int px, bool bold, const QColor &c, int lines = 1, int x = -1,
                          int width = -1, Qt::Alignment align = Qt::AlignLeft) {
        f.setPixelSize(px);
        f.setBold(bold);
        p->setFont(f);
        p->setPen(c);
        const QFontMetrics fm(f);
        const int lw = width < 0 ? w : width;
        const int lx = x < 0 ? card.left() + pad : x;
        QString shown = text;
        if (lines == 1) {
            shown = fm.elidedText(text, Qt::ElideRight, lw);
            p->drawText(QRect(lx, y, lw, fm.height()), align | Qt::AlignVCenter, shown);
            return fm.height();
        }
        QRect box(lx, y, lw, fm.height() * lines);
        // Two lines at most, the second cut with an ellipsis.
        const QRect needed = fm.boundingRect(box, Qt::TextWordWrap, text);
        if (needed.height() > box.height()) {
            int cut = int(text.size());
            // Shortens by one character at a time until the wrapped text and its ellipsis fit the
            // box; cut stops at 0, so the loop ends even in a very narrow card.
            while (cut > 0 && fm.boundingRect(box, Qt::TextWordWrap, text.left(cut) + QStringLiteral("…")).height() > box.height())
                --cut;
            shown = text.left(cut) + QStringLiteral("…");
        }
        p->drawText(box, Qt::TextWordWrap | align, shown);
        // The height really used is returned, so a name that fits on one line pulls the next lines
        // up.
        return qMin(box.height(), fm.boundingRect(box, Qt::TextWordWrap, shown).height());
    };

    const QString type = index.data(StockProductModel::TypeNameRole).toString();
    const QString name = index.data(StockProductModel::NameRole).toString();
    const QString onHand = index.data(StockProductModel::OnHandRole).toString();
    if (!search) {
        y += line(type, 11, false, QColor(0x75, 0x75, 0x75));
        y += line(name, 13, true, QColor(0x21, 0x21, 0x21), 2) + 2;
        y += line(QStringLiteral("฿") + index.data(StockProductModel::PriceRole).toString(), 13, true, QColor(0x2E, 0x7D, 0x32));
        line(qtTrId("app.Stock") + QStringLiteral(": ") + onHand, 11, false, QColor(0x75, 0x75, 0x75));
    } else {
        y += line(type, 11, true, QColor(0x75, 0x75, 0x75));
        y += line(name, 13, true, QColor(0x21, 0x21, 0x21), 2);
        y += line(qtTrId("BarCode") + QStringLiteral(": ") + index.data(StockProductModel::BarCodeRole).toString(), 10, false,
                  QColor(0x42, 0x42, 0x42));
        const int half = w / 2;
        // The returned height is left unused, so the sale price lands on the same row in the right
        // half; that second call moves y on.
        line(qtTrId("app.Cost") + QStringLiteral(": ") + index.data(StockProductModel::CostRole).toString(), 11, false,
             QColor(0x42, 0x42, 0x42), 1, card.left() + pad, half);
        y += line(qtTrId("app.Sale") + QStringLiteral(" ") + index.data(StockProductModel::PriceRole).toString(), 11, false,
                  QColor(0x42, 0x42, 0x42), 1, card.left() + pad + half, half, Qt::AlignRight);
        line(qtTrId("app.Min") + QStringLiteral(": ") + index.data(StockProductModel::MinimumRole).toString(), 11, true,
             QColor(0xEF, 0x6C, 0x00), 1, card.left() + pad, half);
        // The colour is chosen from the on-hand text exactly as the model gives it.
        const QColor stock = StockAdjustSearchState::stockIsNegative(onHand) ? QColor(0xC6, 0x28, 0x28) : QColor(0x2E, 0x7D, 0x32);
        line(qtTrId("app.Stock") + QStringLiteral(": ") + onHand, 11, true, stock, 1, card.left() + pad + half, half,
             Qt::AlignRight);
    }
    p->restore();
}
