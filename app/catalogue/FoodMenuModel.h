/*
 * Declares a flat list model whose rows are replaced as a whole and whose picture addresses come
 * from a function the creator supplies.
 */
#pragma once
// The product cards of the catalogue list: one row per product shown.

#include "client/SaleReplyRecords.h"

#include <QAbstractListModel>
#include <QList>

#include <functional>

class FoodMenuModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Role { NameRole = Qt::UserRole + 1, TypeNameRole, PictureUrlRole, RecordIdRole };

    using PictureUrl = std::function<QString(const myAPI::Product &)>;
    explicit FoodMenuModel(PictureUrl pictureUrl, QObject *parent = nullptr);

    void setRows(const QList<myAPI::Product> &rows);
    // Requires 0 <= i < rowCount(); unlike data(), it has no answer for a row outside the list.
    const myAPI::Product &row(int i) const { return m_rows.at(i); }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    PictureUrl m_pictureUrl;
    QList<myAPI::Product> m_rows;
};
