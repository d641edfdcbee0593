/*
 * Serves product rows to the list views, one role per figure, and replaces them as a whole in
 * setRows(). The name shown depends on the search name switch, and picture addresses are put
 * together on request from the base and the row's file name.
 */
#include "StockProductModel.h"

StockProductModel::StockProductModel(QObject *parent) : QAbstractListModel(parent) {}

int StockProductModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QString StockProductModel::pictureUrl(const StockProductRow &row) const
{
    // The two parts are joined with no separator, so the base must bring its own trailing slash. A
    // row without an image gives an empty address, which StockPictures answers with a null picture
    // and no fetch.
    return row.productImage.isEmpty() ? QString() : m_pictureBase + row.productImage;
}

QVariant StockProductModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const StockProductRow &r = m_rows.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case NameRole: return m_searchNames ? r.searchName() : r.fullName();
    case Qt::AccessibleTextRole: return (m_searchNames ? r.searchName() : r.fullName()) + QLatin1String(", ") + r.onHand;
    case TypeNameRole: return r.productTypeName;
    case PictureRole: return pictureUrl(r);
    case PriceRole: return r.price;
    case CostRole: return r.cost;
    case OnHandRole: return r.onHand;
    case MinimumRole: return r.minimumStock;
    case BarCodeRole: return r.barCode;
    default: return {};
    }
}

void StockProductModel::setRows(const QList<StockProductRow> &rows)
{
    beginResetModel();
    m_rows = rows;
    endResetModel();
}
