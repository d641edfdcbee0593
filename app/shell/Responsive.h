#pragma once
#include <QColor>
#include <QString>

namespace Responsive {
// Background of a table tile: translucent white for a free table ("0"),
// translucent light orange for any other status.
QColor tableStatusColor(const QString &status);
} // namespace Responsive
