#pragma once
// What the sale screen offers to add: the product types, the products of the
// chosen type or search, a barcode's products and the remarks a line can take.

#include "client/SaleReplyRecords.h"
#include "client/TryRead.h"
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

    // A read that fails keeps the list held before and is told in readTold.
    QCoro::Task<void> loadTypes();
    QCoro::Task<void> loadProduct(QString typeCode, QString search);
    // The last product read (type and search) once more.
    QCoro::Task<void> loadProductAgain();
    QCoro::Task<void> setProductTypeValue(QString label);
    QCoro::Task<void> onSearch(QString typeLabel, QString search);
    QCoro::Task<void> onClear(QString typeLabel, QString search);
    QString productTypeCode(const QString &label) const;
    // Looks the code up: true when found (the products are barcodeProducts()),
    // false when none has it, no value (and the failure) when the lookup failed.
    QCoro::Task<myAPI::ReadOutcome<bool>> doGetBarCode(QString code);
    QCoro::Task<void> doGetRemarkList();
    // The next opening starts with every product.
    void forgetProductType();

signals:
    void productsChanged();
    void productTypesChanged();
    void remarksChanged();
    // The read `key` (sale::reads) ended: `failure` names the list and says
    // why it could not be read, "" when it was read.
    void readTold(const QString &key, const QString &failure);

private:
    QString m_productType = QStringLiteral("ALL");
    QString m_productTypeDesc;
    QList<sale::ProductTypeList> m_productTypeList;
    QList<myAPI::Product> m_productList;
    QList<myAPI::Product> m_productListFilter;
    QList<ProductModel> m_barcodeProducts;
    QList<myAPI::RemarkList> m_remarkList;
    int m_productLoadGeneration = 0;
    QString m_lastProductType = QStringLiteral("ALL");
    QString m_lastSearch;
};
