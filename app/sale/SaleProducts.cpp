/*
 * Fetches the product types, products, remarks and barcode matches that the sale screen offers,
 * and holds the last good result of each read. The three list reads share one path: await the
 * service, stop if the object is gone, report through readTold, then replace the held list and
 * signal the change. The barcode lookup instead returns its outcome to the caller and emits
 * nothing. The chosen type lives as a code for requests and storage and as a label for display.
 */
#include "SaleProducts.h"
#include "SaleSupport.h"

#include "client/ApiCore.h"
#include "client/SaleLookupApi.h"
#include "client/TryRead.h"
#include "shell/AppSetting.h"
#include "shell/PreferenceStore.h"

#include <QPointer>

using myAPI::Product;
namespace reads = sale::reads;

SaleProducts::SaleProducts(QObject *parent) : QObject(parent) {}

void SaleProducts::readSettings()
{
    m_productType = appSetting.productType.isEmpty() ? QStringLiteral("ALL") : appSetting.productType;
    m_productTypeDesc = m_productType;
}

QCoro::Task<void> SaleProducts::loadTypes()
{
    QPointer<SaleProducts> self(this);
    myAPI::Fields f;
    const auto rows = co_await myAPI::readListChecked<myAPI::OrderTypeList>(QStringLiteral("GetProductType.php"), f);
    if (!self)
        co_return;
    emit readTold(reads::ProductTypes, reads::told("sale.ProductTypesNotRead", rows.failure));
    // Types not read keep the list shown before.
    if (!rows)
        co_return;
    m_productTypeList.clear();
    m_productTypeList.append({QStringLiteral("0"), qtTrId("app.ALL"), QStringLiteral("ALL")});
    m_productTypeList.append({QStringLiteral("0"), qtTrId("app.Favorites"), QStringLiteral("FAVORITES")});
    for (const auto &r : *rows)
        m_productTypeList.append({r.recordID, r.description, r.description});
    m_productTypeList.append({QStringLiteral("0"), qtTrId("app.Discount"), QStringLiteral("DISCOUNT")});
    m_productTypeDesc.clear();
    // The label is found by code: with "FAVORITES" stored, the translated Favorites text is taken.
    // A code that matches no entry leaves the label empty.
    for (const auto &t : m_productTypeList) {
        if (t.productType == m_productType) {
            m_productTypeDesc = t.description;
            break;
        }
    }
    emit productTypesChanged();
}

QCoro::Task<void> SaleProducts::loadProduct(QString typeCode, QString search)
{
    QPointer<SaleProducts> self(this);
    // With requests 1 and 2 both out, the counter stands at 2, so reply 1 is dropped without a
    // signal whether it comes first or last.
    const int generation = ++m_productLoadGeneration;
    m_lastProductType = typeCode;
    m_lastSearch = search;
    const auto read = co_await myAPI::tryRead(myAPI::getProductList(typeCode, search));
    // Only the newest request shows: a slow answer to an older search text
    // must not replace a newer one.
    if (!self || generation != m_productLoadGeneration)
        co_return;
    emit readTold(reads::Products, reads::told("sale.ProductsNotRead", read.failure));
    // Products not read keep the grid shown before.
    if (!read)
        co_return;
    const auto &products = *read.value;
    m_productList = products;
    m_productListFilter = products;
    emit productsChanged();
}

QString SaleProducts::productTypeCode(const QString &label) const
{
    if (label == qtTrId("app.ALL"))
        return QStringLiteral("ALL");
    if (label == qtTrId("app.Favorites"))
        return QStringLiteral("FAVORITES");
    if (label == qtTrId("app.Discount"))
        return QStringLiteral("DISCOUNT");
    // Types from the service carry their description as label and code alike (see loadTypes), so
    // other labels pass through unchanged.
    return label;
}

QCoro::Task<void> SaleProducts::setProductTypeValue(QString label)
{
    if (label.isEmpty())
        co_return;
    m_productTypeDesc = label;
    m_productType = productTypeCode(label);
    // Stored before the products are read, so the choice holds even if that read fails.
    prefs::set(prefs::ProductType, m_productType);
    emit productTypesChanged();
    co_await loadProduct(m_productType, QString());
}

QCoro::Task<void> SaleProducts::onSearch(QString, QString search)
{
    QList<Product> narrowed;
    // Gives an answer at once from the products held, case-sensitively, before the service replies
    // for the same text across the "ALL" type.
    for (const auto &p : m_productList)
        if (p.name.contains(search))
            narrowed.append(p);
    m_productListFilter = narrowed;
    emit productsChanged();
    co_await loadProduct(QStringLiteral("ALL"), search);
}

QCoro::Task<void> SaleProducts::onClear(QString typeLabel, QString search)
{
    co_await loadProduct(productTypeCode(typeLabel), search);
}

QCoro::Task<myAPI::ReadOutcome<bool>> SaleProducts::doGetBarCode(QString code)
{
    QPointer<SaleProducts> self(this);
    myAPI::ReadOutcome<bool> out;
    code = code.trimmed();
    if (code.isEmpty()) {
        // A blank code counts as not found rather than as a failed lookup, and no request is sent.
        out.value = false;
        co_return out;
    }
    const auto read = co_await myAPI::tryRead(myAPI::getProductBarCode(code));
    if (!self)
        co_return out;
    out.failure = read.failure;
    if (!read)
        co_return out;
    m_barcodeProducts = *read.value;
    out.value = !m_barcodeProducts.isEmpty();
    co_return out;
}

QCoro::Task<void> SaleProducts::doGetRemarkList()
{
    QPointer<SaleProducts> self(this);
    const auto read = co_await myAPI::tryRead(myAPI::getRemarkList());
    if (!self)
        co_return;
    emit readTold(reads::Remarks, reads::told("sale.RemarksNotRead", read.failure));
    if (!read)
        co_return;
    m_remarkList = *read.value;
    emit remarksChanged();
}

QCoro::Task<void> SaleProducts::loadProductAgain()
{
    co_await loadProduct(m_lastProductType, m_lastSearch);
}

void SaleProducts::forgetProductType()
{
    prefs::set(prefs::ProductType, QString());
}
