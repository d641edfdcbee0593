/*
 * Serves the product choice rows to a table view as three read-only columns: the combined choice
 * name, the retail price and the cost. setRows replaces the whole content, and data() formats the
 * amounts each time the view asks.
 */
#include "ProductChoiceModel.h"

#include "shell/TextFormat.h"
#include "shell/Utils.h"

#include <QBrush>
#include <QColor>
#include <QRegularExpression>

void ProductChoiceModel::setRows(const QList<myAPI::ProductChoice> &rows)
{
    // The reset calls must enclose the assignment, so that views drop their old indexes and ask
    // for the new row count.
    beginResetModel();
    m_rows = rows;
    endResetModel();
}

QString ProductChoiceModel::amountText(const QString &value)
{
    // Accepts an optional minus, digits with an optional point, and spaces around them: "12",
    // "12.", ".5" and " -3 " match. "1,200" and "+5" do not and are returned unchanged.
    static const QRegularExpression number(QStringLiteral("^\\s*-?([0-9]+\\.?[0-9]*|\\.[0-9]+)\\s*$"));
    if (!number.match(value).hasMatch())
        return value;   // empty or not a number: shown as it stands
    return TextFormat::numberFormat(value.trimmed());
}

int ProductChoiceModel::rowCount(const QModelIndex &parent) const
{
    // A table has no child rows, so a valid parent gives 0.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int ProductChoiceModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 3;
}

QVariant ProductChoiceModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const myAPI::ProductChoice &r = m_rows.at(index.row());
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) {
        switch (index.column()) {
        case 0: return TextFormat::mixChoiceName(r.choiceValue1, r.choiceValue2, r.choiceValue3);
        case 1: return amountText(r.price);
        case 2: return amountText(r.cost);
        }
    }
    if (role == Qt::TextAlignmentRole)
        return index.column() == 0 ? int(Qt::AlignLeft | Qt::AlignVCenter) : int(Qt::AlignRight | Qt::AlignVCenter);
    // Rows alternate by number: 0 is white, 1 is grey.
    if (role == Qt::BackgroundRole)
        return QBrush(index.row() % 2 ? QColor(0xEEEEEE) : QColor(Qt::white));
    return {};
}

QVariant ProductChoiceModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case 0: return qtTrId("app.ProductName");
    case 1: return qtTrId("app.RetailPrice");
    case 2: return qtTrId("app.CostPrice");
    }
    return {};
}
