#pragma once
// Stock document types and which way each moves the on-hand quantity, as
// the stock card counts them. Shared by the stock screens and the steps
// that write and settle stock documents.

#include <QString>

namespace stocktypes {

// SIP, SIR and SIM add to the on-hand quantity; every other type takes off.
bool adds(const QString &docType);
// The quantity after a movement: codes starting with "+" and the types that
// add, add; every other code subtracts.
double afterQty(double before, double qty, const QString &docType);
// The on-hand direction an adjustment of this type posts: "D" for SDM, else "I".
QString directionOf(const QString &adjustmentType);

} // namespace stocktypes
