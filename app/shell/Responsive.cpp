/*
 * Chooses between two colours by an exact text match, so a status of "00" gets the orange one.
 */
#include "Responsive.h"

namespace Responsive {

QColor tableStatusColor(const QString &status)
{
    constexpr int alpha70 = 179; // 70 % of 255, rounded
    if (status == QLatin1String("0"))
        return QColor(255, 255, 255, alpha70);
    return QColor(0xFF, 0xE0, 0xB2, alpha70);
}

} // namespace Responsive
