#pragma once
// Finds preferences reached around the key table: the store class used
// directly, or a key's text handed to a preference helper or kept in a key
// constant of its own.

#include <QList>
#include <QString>
#include <QStringList>

namespace sourcecheck {

struct Misuse {
    int line = 0;    // 1-based
    QString what;    // "QSettings" or the key text
};

// `source` is one C++ file outside the settings code; `keys` are the key
// names of the table. Comments and unrelated literals ("DeviceID" as a JSON
// field) do not count.
QList<Misuse> preferenceMisuse(const QString &source, const QStringList &keys);

// The key names listed in the table (app/shell/SettingKeys.h).
QStringList tableKeys(const QString &settingKeysHeader);

} // namespace sourcecheck
