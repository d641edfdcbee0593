#pragma once
// The filter the stock card and the product search share: five preference
// keys read with their defaults and written together after a change.

#include "client/ApiCore.h"
#include "client/TryRead.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <qcorotask.h>

struct StockFilter {
    QString productTypeID = QStringLiteral("0");
    QString productTypeDesc = QStringLiteral("ALL");
    QString stringSearch;
    QString searchType = QStringLiteral("ASC");
    QString lessThanMin = QStringLiteral("N");

    static StockFilter load();
    // Writes the five keys in order; `search` is the search field's text.
    void save() const;
    // The fields of GetStockProduct after sDBF, with the search field's text.
    myAPI::Fields fields(const QString &search) const;
};

// The product type drop-down's two parallel lists: "0" and `allLabel` first,
// then one id and one label per type in the service's order.
struct ProductTypeLists {
    QStringList ids;
    QStringList labels;
};
// Reads GetProductType.php; no value, with the failure told, when the read failed.
QCoro::Task<myAPI::ReadOutcome<ProductTypeLists>> loadProductTypes(myAPI::PostOptions options, QString allLabel);
