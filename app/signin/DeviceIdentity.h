#pragma once
#include <QString>
#include <functional>

class PreferenceStore;

// The terminal's identity as the service knows it: the device identifier that
// keys its cart rows, receipt numbers and customer display.
namespace deviceIdentity {

// Used only when the system gives no machine id and none was stored before.
inline const QString kFallbackId = QStringLiteral("WEB012345467890");

// The operating-system name of this build ("windows", "linux", "macOS", ...).
QString osName();

// Drops the characters the id format adds ("{", "}" only when dropBraces),
// "_", "-" and ".", upper-cases and keeps at most 20 characters.
QString normalizeId(const QString &raw, bool dropBraces);

// What the platform reader reports.
struct PlatformInfo {
    bool ok = false;        // false: the platform call failed
    QString machineId;      // the operating system's device id, may be empty
    QString computerName;
};

// Reads the machine id and host name of the running system. The environment
// variable BRONTEL_DEVICE_ID, when set, stands for the machine id.
PlatformInfo readPlatform();

// Works out the identifier for the given OS name, starting from the one held
// now (the stored DeviceID), and writes DeviceID (and, on Windows,
// DeviceName/DeviceModel) to the store. Returns the identifier in effect.
QString refresh(PreferenceStore &store, const QString &os, QString currentId,
                const std::function<PlatformInfo()> &reader = readPlatform);

} // namespace deviceIdentity
