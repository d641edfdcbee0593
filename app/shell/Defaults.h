#pragma once
#include <QString>

// Built-in values used when the preference store has no key at all.
namespace defaults {
// Where the stand-in shop service listens; a stored ServerName always wins.
inline const QString serverName = QStringLiteral("http://127.0.0.1:8085");
inline const QString cloudId = QStringLiteral("kq47208");
} // namespace defaults
