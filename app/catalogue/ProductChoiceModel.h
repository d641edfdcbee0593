#pragma once
// The product editor's table of choice rows: the values, the retail price
// and the cost of each row.

#include "client/SaleReplyRecords.h"

#include <QAbstractTableModel>
#include <QList>

class ProductChoiceModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void setRows(const QList<myAPI::ProductChoice> &rows);

    // An amount for the table: "#,##0.00" for a decimal text, the text itself otherwise.
    static QString amountText(const QString &value);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QList<myAPI::ProductChoice> m_rows;
};
