#pragma once
// The reads of the sale screen's start, each under its own key: a failed one
// is noted under it (TakeOrderState's reads()) and read again alone.

#include <QLatin1String>
#include <QString>

namespace sale::reads {

inline const QString PosId = QStringLiteral("posId");
inline const QString ProductTypes = QStringLiteral("productTypes");
inline const QString Products = QStringLiteral("products");
inline const QString Remarks = QStringLiteral("remarks");
inline const QString Buffets = QStringLiteral("buffets");
inline const QString OrderTypes = QStringLiteral("orderTypes");
inline const QString Tables = QStringLiteral("tables");
inline const QString Customer = QStringLiteral("customer");
inline const QString Customers = QStringLiteral("customers");
inline const QString OrderTables = QStringLiteral("orderTables");

// What the bar says of the read `key`: which list and why, or "" when read.
// `textId` names the list ("Products could not be read.").
inline QString told(const char *textId, const QString &failure)
{
    return failure.isEmpty() ? QString() : qtTrId(textId) + QLatin1Char(' ') + failure;
}

} // namespace sale::reads
