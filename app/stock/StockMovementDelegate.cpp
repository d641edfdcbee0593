/*
 * Feeds stock movements to a list view and paints each as a tile. The model keeps the rows and
 * gives a plain text for display and accessibility, while the delegate fetches the whole record
 * through at() and lays it out from top to bottom with a running y. sizeHint() and paint() share
 * the narrow flag and the test for a reference number, and their heights must be changed together.
 */
#include "StockMovementDelegate.h"

#include "StockFormat.h"
#include "StockPaint.h"

#include <QPainter>
#include <QPainterPath>

int StockMovementModel::rowCount(const QModelIndex &parent) const
{
    // A list has no children, so a valid parent gets 0.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant StockMovementModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const StockMovement &m = m_rows.at(index.row());
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return StockFormat::getDocTypeDescription(m.docType) + QLatin1Char(' ') + m.docNo + QLatin1Char(' ') + m.qty;
    return {};
}

void StockMovementModel::setRows(const QList<StockMovement> &rows)
{
    // The reset makes attached views drop their old indexes before the rows are swapped.
    beginResetModel();
    m_rows = rows;
    endResetModel();
}

QSize StockMovementDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // The cast is unchecked, so the view must use a StockMovementModel directly; a proxy model in
    // between would break it.
    const auto *model = static_cast<const StockMovementModel *>(index.model());
    const bool refer = !model->at(index.row()).docRefer.isEmpty();
    // The heights follow paint(): 6 margin + 26 + 20 + 22 + 78 box + 5 gap = 157, then 20 for the
    // narrow cost line, with the rule at 177, the last pixel of 178. The wide form needs 36 for
    // two cost lines and ends at 193 of 196. A reference adds 18, the difference between 40 and 22
    // in paint().
    return QSize(option.rect.width(), (m_narrow ? 178 : 196) + (refer ? 18 : 0));
}

void StockMovementDelegate::paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const auto *model = static_cast<const StockMovementModel *>(index.model());
    const StockMovement &m = model->at(index.row());
    const QColor grey(0x75, 0x75, 0x75), green(0x2E, 0x7D, 0x32), red(0xC6, 0x28, 0x28), orange(0xEF, 0x6C, 0x00);
    const int base = m_narrow ? 12 : 13;
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    const QRect r = option.rect.adjusted(12, 6, -12, -6);
    QFont f = option.font;
    const auto text = [&](const QRect &box, const QString &t, int px, bool bold, const QColor &c,
                          Qt::Alignment a = Qt::AlignLeft | Qt::AlignVCenter) {
        StockPaint::text(p, option.font, box, t, px, bold, c, a);
    };
    int y = r.top();
    // "#n" and the type badge.
    text(QRect(r.left(), y, 80, 22), QStringLiteral("#") + QString::number(index.row() + 1), base + 1, true, Qt::black);
    const bool add = StockFormat::isAdditionType(m.docType);
    const QString badge = StockFormat::getDocTypeDescription(m.docType);
    f.setPixelSize(base - 1);
    f.setBold(true);
    // Measured with the same bold pixel size StockPaint::badge() draws with, plus 8 pixels a side,
    // so the label is not cut.
    const int bw = QFontMetrics(f).horizontalAdvance(badge) + 16;
    const QRect badgeRect(r.right() - bw, y + 1, bw, 20);
    StockPaint::badge(p, option.font, badgeRect, badge, base - 1, add ? QColor(0xC8, 0xE6, 0xC9) : QColor(0xFF, 0xCD, 0xD2),
                      add ? QColor(0x1B, 0x5E, 0x20) : QColor(0xB7, 0x1C, 0x1C));
    y += 26;
    // Document, reference, date and time.
    const int half = r.width() / 2;
    text(QRect(r.left(), y, half + 40, 20), qtTrId("app.DocNo") + QLatin1Char(' ') + m.docNo, base, false, Qt::black);
    text(QRect(r.left() + half, y, half, 20), StockFormat::dmy(StockFormat::parseDocDate(m.docDate)), base - 1, false, grey,
         Qt::AlignRight | Qt::AlignVCenter);
    y += 20;
    if (!m.docRefer.isEmpty()) {
        text(QRect(r.left(), y, half + 40, 18), qtTrId("app.ReferenceNo") + QLatin1Char(' ') + m.docRefer, base - 1, false, grey);
    }
    // The time shares its row with the reference and is drawn even when there is none, so the row
    // always takes up height.
    text(QRect(r.left() + half, y, half, 18), m.docTime, base - 1, false, grey, Qt::AlignRight | Qt::AlignVCenter);
    y += m.docRefer.isEmpty() ? 22 : 40;
    // The grey box: user and the three quantities.
    const QRect box(r.left(), y, r.width(), 78);
    QPainterPath boxPath;
    boxPath.addRoundedRect(box, 8, 8);
    p->fillPath(boxPath, QColor(0xF5, 0xF5, 0xF5));
    text(QRect(box.left() + 8, box.top() + 4, box.width() - 16, 18), QStringLiteral("User: ") + m.userName, base - 1, false, grey);
    const double before = StockFormat::toNumber(m.befQty);
    const double qty = StockFormat::toNumber(m.qty);
    // The record carries the quantity before and the change; the quantity after is worked out here
    // from the document type.
    const double after = StockFormat::calculateAfterQty(before, qty, m.docType);
    const QString labels[3] = {qtTrId("app.Before"), add ? qtTrId("app.Update") : QStringLiteral("Out"), qtTrId("app.After")};
    const double values[3] = {before, qty, after};
    // Integer division: a box 320 wide leaves 304, so three cells of 101 and one spare pixel at
    // the right.
    const int third = (box.width() - 16) / 3;
    for (int i = 0; i < 3; ++i) {
        const QRect cell(box.left() + 8 + i * third, box.top() + 24, third, 50);
        text(QRect(cell.left(), cell.top(), cell.width(), 18), labels[i], base - 2, false, grey, Qt::AlignCenter);
        // Any value below 1 is red, so 0 and 0.5 are red as well as negatives; the middle value,
        // the change itself, is bold.
        text(QRect(cell.left(), cell.top() + 20, cell.width(), 24), StockFormat::quantity(values[i]), base + 3, i == 1,
             values[i] < 1 ? red : green, Qt::AlignCenter);
    }
    // QRect::bottom() is top + height - 1, so the cost line starts 5 clear pixels below the box.
    y = box.bottom() + 6;
    // Cost and price.
    if (m_narrow) {
        text(QRect(r.left(), y, r.width(), 20),
             QStringLiteral("Cost: ฿") + StockFormat::amount(m.cost) + QStringLiteral(" | Price: ฿") + StockFormat::amount(m.price),
             base - 1, false, grey);
    } else {
        text(QRect(r.left(), y, half, 16), QStringLiteral("Cost"), base - 2, false, grey);
        text(QRect(r.left() + half, y, half, 16), QStringLiteral("Price"), base - 2, false, grey);
        text(QRect(r.left(), y + 16, half, 20), QStringLiteral("฿") + StockFormat::amount(m.cost), base, true, orange);
        text(QRect(r.left() + half, y + 16, half, 20), QStringLiteral("฿") + StockFormat::amount(m.price), base, true, green);
    }
    // The thin rule under every movement.
    p->setPen(QColor(0xE0, 0xE0, 0xE0));
    // Drawn on the item's own last pixel row, outside the inset r, so it separates neighbouring
    // tiles.
    p->drawLine(option.rect.left() + 12, option.rect.bottom(), option.rect.right() - 12, option.rect.bottom());
    p->restore();
}
