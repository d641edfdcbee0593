/*
 * Carries the stock filter between the preference store, the forms and the service calls, and
 * builds the product type choices offered for it. What save() writes under a preference key,
 * load() reads back from the same key, so the two lists of keys must stay matched. The task reads
 * the types from the service and hands back either filled lists or the failure.
 */
#include "StockFilter.h"

#include "StockReplyRecords.h"
#include "shell/PreferenceStore.h"


StockFilter StockFilter::load()
{
    const PreferenceStore s;
    StockFilter f;
    f.productTypeID = s.get(prefs::prfProductTypeID);
    f.productTypeDesc = s.get(prefs::prfProductTypeDesc);
    f.stringSearch = s.get(prefs::prfStringSearch);
    f.searchType = s.get(prefs::prfSearchType);
    f.lessThanMin = s.get(prefs::prfLessThanMin);
    return f;
}

void StockFilter::save() const
{
    PreferenceStore s;
    s.set(prefs::prfProductTypeID, productTypeID);
    s.set(prefs::prfProductTypeDesc, productTypeDesc);
    s.set(prefs::prfStringSearch, stringSearch);
    s.set(prefs::prfSearchType, searchType);
    s.set(prefs::prfLessThanMin, lessThanMin);
}

myAPI::Fields StockFilter::fields(const QString &search) const
{
    myAPI::Fields f;
    f.append({QStringLiteral("sProductTypeID"), productTypeID});
    // The `search` argument is sent, not the member stringSearch, so text that was typed but not
    // saved still takes effect.
    f.append({QStringLiteral("sStringSearch"), search});
    f.append({QStringLiteral("sSearchType"), searchType});
    f.append({QStringLiteral("sLessThanMin"), lessThanMin});
    return f;
}

QCoro::Task<myAPI::ReadOutcome<ProductTypeLists>> loadProductTypes(myAPI::PostOptions options, QString allLabel)
{
    const myAPI::Fields none;
    const auto types = co_await myAPI::readListChecked<ProductTypeEntry>(QStringLiteral("GetProductType.php"), none,
                                                                         options);
    myAPI::ReadOutcome<ProductTypeLists> out;
    if (!types) {
        out.failure = types.failure;
        co_return out;
    }
    // Both lists start with one entry and grow together in the loop, so an index into labels finds
    // its id in ids.
    ProductTypeLists lists{{QStringLiteral("0")}, {allLabel}};
    for (const ProductTypeEntry &t : *types) {
        lists.ids.append(t.productType);
        lists.labels.append(t.description);
    }
    out.value = lists;
    co_return out;
}
