#pragma once
// The products of the grid or list, with their pictures from the service.

#include "client/SaleReplyRecords.h"

#include <QAbstractListModel>
#include <QSize>

class ProductGridModel : public QAbstractListModel
{
    Q_OBJECT
public:
    explicit ProductGridModel(QObject *parent = nullptr);
    void setProducts(const QList<myAPI::Product> &products);
    const myAPI::Product &product(int i) const { return m_products.at(i); }
    void setFavorites(int i, const QString &flag);
    void setPictureSize(const QSize &size);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

    QString pictureUrl(const myAPI::Product &p) const;
    // The largest tile width for a window width and device class.
    static double productImageSize(const QString &deviceClass, double windowWidth);

private:
    QList<myAPI::Product> m_products;
    QSize m_pictureSize{120, 120};
};
