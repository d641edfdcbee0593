#include "StockFilter.h"

#include "StockReplyRecords.h"

#include <QSettings>

StockFilter StockFilter::load()
{
    QSettings s;
    StockFilter f;
    f.productTypeID = s.value(QStringLiteral("prfProductTypeID"), f.productTypeID).toString();
    f.productTypeDesc = s.value(QStringLiteral("prfProductTypeDesc"), f.productTypeDesc).toString();
    f.stringSearch = s.value(QStringLiteral("prfStringSearch"), f.stringSearch).toString();
    f.searchType = s.value(QStringLiteral("prfSearchType"), f.searchType).toString();
    f.lessThanMin = s.value(QStringLiteral("prfLessThanMin"), f.lessThanMin).toString();
    return f;
}

void StockFilter::save() const
{
    QSettings s;
    s.setValue(QStringLiteral("prfProductTypeID"), productTypeID);
    s.setValue(QStringLiteral("prfProductTypeDesc"), productTypeDesc);
    s.setValue(QStringLiteral("prfStringSearch"), stringSearch);
    s.setValue(QStringLiteral("prfSearchType"), searchType);
    s.setValue(QStringLiteral("prfLessThanMin"), lessThanMin);
    s.sync();
}

myAPI::Fields StockFilter::fields(const QString &search) const
{
    myAPI::Fields f;
    f.append({QStringLiteral("sProductTypeID"), productTypeID});
    f.append({QStringLiteral("sStringSearch"), search});
    f.append({QStringLiteral("sSearchType"), searchType});
    f.append({QStringLiteral("sLessThanMin"), lessThanMin});
    return f;
}

QCoro::Task<std::optional<ProductTypeLists>> loadProductTypes(myAPI::PostOptions options, QString allLabel)
{
    const myAPI::Fields none;
    const auto types = co_await myAPI::readListChecked<ProductTypeEntry>(QStringLiteral("GetProductType.php"), none,
                                                                         options);
    if (!types)
        co_return std::nullopt;
    ProductTypeLists lists{{QStringLiteral("0")}, {allLabel}};
    for (const ProductTypeEntry &t : *types) {
        lists.ids.append(t.productType);
        lists.labels.append(t.description);
    }
    co_return lists;
}
