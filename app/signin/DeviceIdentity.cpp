#include "DeviceIdentity.h"

#include "shell/PreferenceStore.h"

#include <QDebug>
#include <QSysInfo>

namespace deviceIdentity {

QString osName()
{
#if defined(Q_OS_WIN)
    return QStringLiteral("windows");
#elif defined(Q_OS_MACOS)
    return QStringLiteral("macOS");
#elif defined(Q_OS_ANDROID)
    return QStringLiteral("android");
#elif defined(Q_OS_IOS)
    return QStringLiteral("iOS");
#elif defined(Q_OS_LINUX)
    return QStringLiteral("linux");
#else
    return QStringLiteral("web");
#endif
}

QString normalizeId(const QString &raw, bool dropBraces)
{
    QString out;
    out.reserve(raw.size());
    for (const QChar c : raw) {
        if (c == u'_' || c == u'-' || c == u'.')
            continue;
        if (dropBraces && (c == u'{' || c == u'}'))
            continue;
        out.append(c);
    }
    out = out.toUpper();
    if (out.size() > 20)
        out.truncate(20);
    return out;
}

PlatformInfo readPlatform()
{
    PlatformInfo p;
    p.ok = true;
    // A second till on the same machine (a tryout, a test bench) names
    // itself: the machine's own id would make both one terminal to the
    // service, with one point-of-sale number and one receipt sequence.
    const QString named = qEnvironmentVariable("BRONTEL_DEVICE_ID").trimmed();
    p.machineId = named.isEmpty() ? QString::fromLatin1(QSysInfo::machineUniqueId()) : named;
    p.computerName = QSysInfo::machineHostName();
    return p;
}

namespace {

// Only a terminal without any identifier gets the fixed one.
QString fallback(PreferenceStore &store, QString id)
{
    if (id.isEmpty()) {
        id = kFallbackId;
        store.set(prefs::DeviceID, id);
    }
    return id;
}

} // namespace

QString refresh(PreferenceStore &store, const QString &os, QString currentId,
                const std::function<PlatformInfo()> &reader)
{
    if (os == u"windows") {
        const PlatformInfo p = reader();
        if (!p.ok) {
            qWarning() << "Error getting Windows ID: platform call failed";
        } else if (p.machineId.isEmpty()) {
            currentId.clear();
        } else {
            currentId = normalizeId(p.machineId, true);
            store.set(prefs::DeviceID, currentId);
            store.set(prefs::DeviceName, p.computerName);
            store.set(prefs::DeviceModel, p.computerName);
        }
    } else if (os == u"linux" || os == u"macOS" || os == u"android" || os == u"iOS") {
        const PlatformInfo p = reader();
        // A system that gives no id leaves the one held now, like a failed call.
        if (p.ok && !normalizeId(p.machineId, false).isEmpty()) {
            currentId = normalizeId(p.machineId, false);
            store.set(prefs::DeviceID, currentId);
        }
    }
    return fallback(store, currentId);
}

} // namespace deviceIdentity
