#pragma once
// What the sale screen offers to add: the product types, the products of the
// chosen type or search, a barcode's products and the remarks a line can take.

#include "client/SaleReplyRecords.h"
#include "records/ProductModel.h"

#include <QList>
#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

namespace sale {

// One entry of the product-type drop-down.
struct ProductTypeList {
    QString recordID;
    QString description;  // shown
    QString productType;  // the filter sent to the product search and stored
    bool operator==(const ProductTypeList &) const = default;
};

} // namespace sale

class SaleProducts : public QObject
{
    Q_OBJECT
public:
    explicit SaleProducts(QObject *parent = nullptr);

    // Copies the stored product type (appSetting; "ALL" when none).
    void readSettings();

    QString productType() const { return m_productType; }       // filter code
    QString productTypeDesc() const { return m_productTypeDesc; } // shown label
    const QList<sale::ProductTypeList> &productTypeList() const { return m_productTypeList; }
    const QList<myAPI::Product> &productList() const { return m_productList; }
    const QList<myAPI::Product> &productListFilter() const { return m_productListFilter; }
    const QList<ProductModel> &barcodeProducts() const { return m_barcodeProducts; }
    const QList<myAPI::RemarkList> &remarkList() const { return m_remarkList; }

    // Reads that fail leave their lists empty.
    QCoro::Task<void> loadTypes();
    QCoro::Task<void> loadProduct(QString typeCode, QString search);
    QCoro::Task<void> setProductTypeValue(QString label);
    QCoro::Task<void> onSearch(QString typeLabel, QString search);
    QCoro::Task<void> onClear(QString typeLabel, QString search);
    QString productTypeCode(const QString &label) const;
    // Looks the code up; the products found are barcodeProducts() (empty: none).
    QCoro::Task<bool> doGetBarCode(QString code);
    QCoro::Task<void> doGetRemarkList();
    // The next opening starts with every product.
    void forgetProductType();

signals:
    void productsChanged();
    void productTypesChanged();
    void remarksChanged();

private:
    QString m_productType = QStringLiteral("ALL");
    QString m_productTypeDesc;
    QList<sale::ProductTypeList> m_productTypeList;
    QList<myAPI::Product> m_productList;
    QList<myAPI::Product> m_productListFilter;
    QList<ProductModel> m_barcodeProducts;
    QList<myAPI::RemarkList> m_remarkList;
    int m_productLoadGeneration = 0;
};
