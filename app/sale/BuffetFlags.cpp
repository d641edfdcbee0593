/*
 * Finds buffet flags by walking the products' list once per product id.
 */
#include "BuffetFlags.h"

namespace sale {

QString firstBuffetFlag(const QList<myAPI::BuffetList> &buffetList, const QString &productId)
{
    // A later entry for the same product is not reached.
    for (const myAPI::BuffetList &b : buffetList)
        if (b.recordID == productId)
            return b.buffet;
    return QStringLiteral("N");
}

QStringList firstBuffetFlags(const QList<myAPI::BuffetList> &buffetList, const QStringList &productIds)
{
    QStringList flags;
    flags.reserve(productIds.size());
    // Repeated and unknown ids get a flag too, so positions match.
    for (const QString &id : productIds)
        flags.append(firstBuffetFlag(buffetList, id));
    return flags;
}

} // namespace sale
