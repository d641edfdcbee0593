#pragma once
// The product items of the stock card and the product search, one row each.

#include "StockReplyRecords.h"

#include <QAbstractListModel>
#include <QList>

class StockProductModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Role {
        TypeNameRole = Qt::UserRole + 1,
        NameRole,        // the full name (card) or the search name
        PictureRole,     // the picture's full address
        PriceRole,
        CostRole,
        OnHandRole,
        MinimumRole,
        BarCodeRole
    };

    explicit StockProductModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

    void setRows(const QList<StockProductRow> &rows);
    const QList<StockProductRow> &rows() const { return m_rows; }
    // The search page names a row by its plain name when it has no full name.
    void setSearchNames(bool on) { m_searchNames = on; }
    void setPictureBase(const QString &base) { m_pictureBase = base; }
    QString pictureUrl(const StockProductRow &row) const;

private:
    QList<StockProductRow> m_rows;
    QString m_pictureBase;
    bool m_searchNames = false;
};
