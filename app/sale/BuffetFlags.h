#pragma once
// The buffet flag of one line of a saved order or bill, from the products'
// flags: the first entry for the product decides.

#include "client/SaleReplyRecords.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace sale {

// The Buffet of the first entry whose RecordID is `productId`; "N" when none.
QString firstBuffetFlag(const QList<myAPI::BuffetList> &buffetList, const QString &productId);

// One flag per product id, in order.
QStringList firstBuffetFlags(const QList<myAPI::BuffetList> &buffetList, const QStringList &productIds);

} // namespace sale
