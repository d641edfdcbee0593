/*
 * Turns a stock document type into a sign or direction for the on-hand quantity.
 */
#include "StockTypes.h"

namespace stocktypes {

bool adds(const QString &docType)
{
    return docType == QLatin1String("SIP") || docType == QLatin1String("SIR") || docType == QLatin1String("SIM");
}

double afterQty(double before, double qty, const QString &docType)
{
    // From 10 with qty 3, SIP gives 13 and SDM gives 7.
    return (docType.startsWith(QLatin1Char('+')) || adds(docType)) ? before + qty : before - qty;
}

QString directionOf(const QString &adjustmentType)
{
    return adjustmentType == QLatin1String("SDM") ? QStringLiteral("D") : QStringLiteral("I");
}

} // namespace stocktypes
