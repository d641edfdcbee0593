#pragma once
#include <QSettings>
#include <QString>

// Built-in values used when the preference store has no key at all.
namespace defaults {
// Where the stand-in shop service listens; a stored ServerName always wins.
inline const QString serverName = QStringLiteral("http://127.0.0.1:8085");
inline const QString cloudId = QStringLiteral("kq47208");

// The preferences, or the built-in values when the key was never stored (a
// stored "" stays "").
inline QString storedServerName()
{
    return QSettings().value(QStringLiteral("ServerName"), serverName).toString();
}
inline QString storedCloudId()
{
    return QSettings().value(QStringLiteral("CloudID"), cloudId).toString();
}
} // namespace defaults
