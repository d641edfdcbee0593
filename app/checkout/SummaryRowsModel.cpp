/*
 * Serves the summary rows to a table view as three read-only columns, replacing the whole list at
 * once.
 */
#include "SummaryRowsModel.h"

void SummaryRowsModel::setRows(QList<SummaryRow> rows)
{
    // The reset pair must enclose the swap, so that views drop their old indexes and ask for the
    // row count again.
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

int SummaryRowsModel::rowCount(const QModelIndex &parent) const
{
    // A table has no child rows, so a valid parent gets 0.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int SummaryRowsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 3;
}

QVariant SummaryRowsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const SummaryRow &row = m_rows[index.row()];
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) {
        switch (index.column()) {
        // The number comes from the position, not the data: row 0 shows "1. ".
        case 0: return QStringLiteral("%1. ").arg(index.row() + 1);
        case 1: return row.description;
        default: return row.amount;
        }
    }
    if (role == Qt::TextAlignmentRole)
        return index.column() == 1 ? int(Qt::AlignLeft | Qt::AlignVCenter) : int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}
