/*
 * Keeps its own list of cart rows and builds each cell's text when a view asks for it, so no
 * formatted text is stored that could go out of date. Both ways of changing the list wrap the
 * change in the begin and end calls Qt requires; without them a view would keep indexes to rows
 * that are gone.
 */
#include "CartTableModel.h"

#include "shell/TextFormat.h"

void CartTableModel::setRows(const QList<myAPI::SaleItem> &rows)
{
    beginResetModel();
    m_rows = rows;
    endResetModel();
}

void CartTableModel::removeLine(int i)
{
    // A position outside the list is dropped, because beginRemoveRows may only announce a row that
    // exists.
    if (i < 0 || i >= m_rows.size())
        return;
    beginRemoveRows({}, i, i);
    m_rows.removeAt(i);
    endRemoveRows();
}

int CartTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int CartTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QString CartTableModel::describe(const myAPI::SaleItem &l)
{
    return mixChoicePrice(l.productName, l.choiceValue1, l.choiceValue2, l.choiceValue3, l.optionName1,
                          l.optionValue1, l.optionName2, l.optionValue2, l.optionName3, l.optionValue3,
                          l.optionName4, l.optionValue4, l.optionName5, l.optionValue5, l.optionName6,
                          l.optionValue6, l.remark, l.qty, l.unitPrice);
}

QVariant CartTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const auto &l = m_rows.at(index.row());
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) {
        switch (index.column()) {
        case Number:
            // Worked out from the position, so row 0 shows "1. " and later lines move up after a
            // removal.
            return QString::number(index.row() + 1) + QStringLiteral(". ");
        case Description:
            return describe(l);
        case Quantity:
            return l.qty;
        case Amount:
            // Only a discountAble of "0" gets the mark; other rows get two spaces, so both endings
            // are two characters long.
            return TextFormat::mixPriceAmountDescription(l.qty, l.unitPrice, l.optionValue1, l.optionValue2,
                                                         l.optionValue3, l.optionValue4, l.optionValue5,
                                                         l.optionValue6)
                   + (l.discountAble == QLatin1String("0") ? QStringLiteral(" *") : QStringLiteral("  "));
        case Remove:
            // A screen reader gets the word instead of the cross.
            return role == Qt::DisplayRole ? QStringLiteral("✕") : qtTrId("app.Delete");
        }
    }
    if (role == Qt::ToolTipRole && index.column() == Remove)
        return qtTrId("app.Delete");
    if (role == Qt::TextAlignmentRole) {
        if (index.column() == Description)
            return int(Qt::AlignLeft | Qt::AlignTop);
        return int(Qt::AlignRight | Qt::AlignTop);
    }
    return {};
}
