/*
 * Hands product rows to a Qt view one role at a time; setRows replaces the whole list, and
 * rowCount and data then answer from that copy.
 */
#include "FoodMenuModel.h"

FoodMenuModel::FoodMenuModel(PictureUrl pictureUrl, QObject *parent)
    : QAbstractListModel(parent)
    , m_pictureUrl(std::move(pictureUrl))
{
}

void FoodMenuModel::setRows(const QList<myAPI::Product> &rows)
{
    // The reset makes views discard indexes into the old rows, whose count may differ.
    beginResetModel();
    m_rows = rows;
    endResetModel();
}

int FoodMenuModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat, so a row taken as a parent has no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant FoodMenuModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const myAPI::Product &p = m_rows.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case NameRole:
        return p.name;
    case Qt::AccessibleTextRole:
        return p.productTypeName + QLatin1Char(' ') + p.name;
    case TypeNameRole:
        return p.productTypeName;
    case PictureUrlRole:
        // Calling an empty std::function would throw, so without one the address is empty.
        return m_pictureUrl ? m_pictureUrl(p) : QString();
    case RecordIdRole:
        return p.recordID;
    default:
        return {};
    }
}

QHash<int, QByteArray> FoodMenuModel::roleNames() const
{
    return {{NameRole, "name"}, {TypeNameRole, "typeName"}, {PictureUrlRole, "pictureUrl"}, {RecordIdRole, "recordId"}};
}
