#pragma once
// Small helpers shared by the selling-side calls (not part of the myAPI surface).

#include "ApiCore.h"

#include <QSettings>
#include <QString>

namespace myAPI::sale {

// A preference read on the call; "" when unset.
inline QString pref(const char *key)
{
    return QSettings().value(QLatin1String(key)).toString();
}

inline QString deviceId() { return pref("DeviceID"); }
inline QString userName() { return pref("UserName"); }

// Requires each key of every element to be a text (or missing/null when
// lenient) without keeping it; throws ApiError otherwise.
inline void requireKeys(const Reply &reply, const QStringList &keys, KeyRule rule)
{
    const QJsonArray list = readJsonListOrThrow(reply);
    for (const auto &v : list) {
        const QJsonObject o = v.toObject();
        for (const QString &k : keys)
            readKeyOrThrow(o, k, rule);
    }
}

} // namespace myAPI::sale
