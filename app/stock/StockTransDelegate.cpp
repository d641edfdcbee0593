/*
 * Paints a stock document as a card from the roles of StockTransModel, without widgets or state of
 * its own. The layout runs from top to bottom at fixed offsets: type and badge, then date and
 * user, then a framed box with the document number and its reference. The badge is measured first
 * because the type label gets the width it leaves. Sizes follow the view's grid when it has one.
 */
#include "StockTransDelegate.h"

#include "StockPaint.h"
#include "StockTransState.h"

#include <QListView>
#include <QPainter>
#include <QPainterPath>

QSize StockTransDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    // One pixel less than the grid cell each way keeps the item inside its cell. A view without a
    // grid has an invalid gridSize() and gets the fixed size below.
    if (const auto *view = qobject_cast<const QListView *>(option.widget); view && view->gridSize().isValid())
        return view->gridSize() - QSize(1, 1);
    return QSize(400, 153);
}

void StockTransDelegate::paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    const QRect card = option.rect.adjusted(4, 4, -4, -4);
    StockPaint::card(p, card, option.state & QStyle::State_HasFocus);
    // Everything below is placed relative to this inner area. An item of 400 x 153 gives a card of
    // 392 x 145 and an inner area of 368 x 129.
    const QRect r = card.adjusted(12, 8, -12, -8);
    QFont f = option.font;
    const auto text = [&](const QRect &box, const QString &t, int px, bool bold, const QColor &c,
                          Qt::Alignment a = Qt::AlignLeft | Qt::AlignVCenter) {
        StockPaint::text(p, option.font, box, t, px, bold, c, a);
    };
    const QColor grey(0x75, 0x75, 0x75);
    const QString status = index.data(StockTransModel::StatusRole).toString();
    // Stays 0 for status "A", which shows no badge and leaves the label the full width less 8. "I"
    // gets the translated word on orange; another status is shown as it came, on red.
    int badgeW = 0;
    if (status != QLatin1String("A")) {
        const bool cancelled = status == QLatin1String("I");
        const QString badge = cancelled ? qtTrId("app.Cancelled") : status;
        f.setPixelSize(11);
        f.setBold(true);
        // The 16 is room around the text: a word 40 wide makes a badge of 56, and the type label
        // ends 64 short of the full width.
        badgeW = QFontMetrics(f).horizontalAdvance(badge) + 16;
        const QRect br(r.right() - badgeW, r.top(), badgeW, 20);
        StockPaint::badge(p, option.font, br, badge, 11, cancelled ? QColor(0xEF, 0x6C, 0x00) : QColor(0xC6, 0x28, 0x28),
                          Qt::white);
    }
    text(QRect(r.left(), r.top(), r.width() - badgeW - 8, 22), index.data(StockTransModel::TypeLabelRole).toString(), 15,
         true, QColor(0x21, 0x21, 0x21));
    const int half = r.width() / 2;
    text(QRect(r.left(), r.top() + 28, half - 4, 18),
         qtTrId("app.Date") + QStringLiteral(" : ") + index.data(StockTransModel::DateRole).toString(), 12, false, grey);
    text(QRect(r.left() + half, r.top() + 28, half, 18),
         qtTrId("app.UserName") + QStringLiteral(" : ") + index.data(StockTransModel::UserRole).toString(), 12, false, grey,
         Qt::AlignRight | Qt::AlignVCenter);
    // The box takes 58 of height, or what is left if that is less. With an inner height of 129
    // there is 128 - 54 = 74, so 58 fits; with 96 it shrinks to 95 - 54 = 41.
    const QRect box(r.left(), r.top() + 54, r.width(), qMin(58, r.bottom() - r.top() - 54));
    p->setPen(QColor(0xE0, 0xE0, 0xE0));
    p->drawRoundedRect(box, 6, 6);
    const int bh = box.width() / 2;
    text(QRect(box.left() + 8, box.top() + 4, bh - 12, 16), qtTrId("app.DocNo"), 11, false, grey);
    text(QRect(box.left() + bh, box.top() + 4, bh - 8, 16), qtTrId("app.ReferenceNo"), 11, false, grey,
         Qt::AlignRight | Qt::AlignVCenter);
    const QString refer = index.data(StockTransModel::ReferRole).toString();
    text(QRect(box.left() + 8, box.top() + 24, bh - 12, 22), index.data(StockTransModel::DocNoRole).toString(), 14, true,
         QColor(0x21, 0x21, 0x21));
    // An empty reference is drawn as a dash so the column does not look unfinished.
    text(QRect(box.left() + bh, box.top() + 24, bh - 8, 22), refer.isEmpty() ? QStringLiteral("-") : refer, 14, false,
         QColor(0x21, 0x21, 0x21), Qt::AlignRight | Qt::AlignVCenter);
    // Pairs with the save() at the top: the painter is shared with the view, and the pen and
    // antialiasing set here would otherwise carry over to the next item.
    p->restore();
}
