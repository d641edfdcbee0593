#pragma once
// The cart rows as a table: number, description, quantity, amount with the
// not-discountable mark, and a delete column.

#include "client/SaleReplyRecords.h"

#include <QAbstractTableModel>

class CartTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { Number, Description, Quantity, Amount, Remove, ColumnCount };
    using QAbstractTableModel::QAbstractTableModel;

    void setRows(const QList<myAPI::SaleItem> &rows);
    const myAPI::SaleItem &row(int i) const { return m_rows.at(i); }
    // Takes a row out at once, before the cart is read again.
    void removeLine(int i);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

    // The description of a line: name with its choices, price, options, remark.
    static QString describe(const myAPI::SaleItem &line);

private:
    QList<myAPI::SaleItem> m_rows;
};
