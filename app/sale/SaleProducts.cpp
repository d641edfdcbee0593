#include "SaleProducts.h"
#include "SaleSupport.h"

#include "client/ApiCore.h"
#include "client/SaleLookupApi.h"
#include "shell/AppSetting.h"
#include "shell/PreferenceStore.h"

#include <QPointer>

using myAPI::Product;
using sale::orEmpty;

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
    m_productTypeList.clear();
    if (rows) {
        m_productTypeList.append({QStringLiteral("0"), qtTrId("app.ALL"), QStringLiteral("ALL")});
        m_productTypeList.append({QStringLiteral("0"), qtTrId("app.Favorites"), QStringLiteral("FAVORITES")});
        for (const auto &r : *rows)
            m_productTypeList.append({r.recordID, r.description, r.description});
        m_productTypeList.append({QStringLiteral("0"), qtTrId("app.Discount"), QStringLiteral("DISCOUNT")});
    }
    m_productTypeDesc.clear();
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
    const int generation = ++m_productLoadGeneration;
    const auto products = co_await orEmpty(myAPI::getProductList(typeCode, search));
    // Only the newest request shows: a slow answer to an older search text
    // must not replace a newer one.
    if (!self || generation != m_productLoadGeneration)
        co_return;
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
    return label;
}

QCoro::Task<void> SaleProducts::setProductTypeValue(QString label)
{
    if (label.isEmpty())
        co_return;
    m_productTypeDesc = label;
    m_productType = productTypeCode(label);
    prefs::set(prefs::ProductType, m_productType);
    emit productTypesChanged();
    co_await loadProduct(m_productType, QString());
}

QCoro::Task<void> SaleProducts::onSearch(QString, QString search)
{
    QList<Product> narrowed;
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

QCoro::Task<bool> SaleProducts::doGetBarCode(QString code)
{
    QPointer<SaleProducts> self(this);
    code = code.trimmed();
    if (code.isEmpty())
        co_return false;
    const auto found = co_await orEmpty(myAPI::getProductBarCode(code));
    if (!self)
        co_return false;
    m_barcodeProducts = found;
    co_return !found.isEmpty();
}

QCoro::Task<void> SaleProducts::doGetRemarkList()
{
    QPointer<SaleProducts> self(this);
    const auto remarks = co_await orEmpty(myAPI::getRemarkList());
    if (!self)
        co_return;
    m_remarkList = remarks;
    emit remarksChanged();
}

void SaleProducts::forgetProductType()
{
    prefs::set(prefs::ProductType, QString());
}
