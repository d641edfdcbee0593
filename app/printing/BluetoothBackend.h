#pragma once
// What the Bluetooth module offers: Qt Bluetooth behind plain C++, so the app
// loads it (and Qt Bluetooth) only when a printer picker first needs it.
// Header only: the module includes it and links nothing of the app.

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

// A device as the platform reports it.
struct BluetoothDevice {
    QString remoteId;      // the address as text (a UUID where the platform hides addresses)
    QString advName;       // advertised name, "" when none
    QString platformName;  // the platform's name for it, "" when none
    QStringList serviceUuids;  // services it advertises
    std::optional<int> rssi;   // last signal strength in dBm
};

struct BluetoothService {
    QString uuid;
    QStringList characteristicUuids;
};

// The end of one action: ok, failed with a description, or a connection the
// user cancelled (not worth a message).
struct BluetoothResult {
    QString error;
    bool cancelled = false;
    bool ok() const { return error.isEmpty() && !cancelled; }
    static BluetoothResult failure(const QString &description) { return {description, false}; }
    static BluetoothResult cancelledByUser() { return {QString(), true}; }
};

// True when a device advertises one of `services`; every device matches an empty list.
inline bool bluetoothOffersAny(const BluetoothDevice &device, const QStringList &services)
{
    if (services.isEmpty())
        return true;
    // A 16-bit identifier stands for its full form in the Bluetooth base UUID.
    auto full = [](const QString &id) {
        const QString low = id.toLower().remove(QLatin1Char('{')).remove(QLatin1Char('}'));
        return low.size() == 4 ? QStringLiteral("0000") + low + QStringLiteral("-0000-1000-8000-00805f9b34fb") : low;
    };
    for (const QString &offered : device.serviceUuids)
        for (const QString &wanted : services)
            if (full(offered) == full(wanted))
                return true;
    return false;
}

// One platform's Bluetooth LE; BluetoothLayer's actions with callbacks in
// place of its signals.
class BluetoothBackend
{
public:
    struct Events
    {
        std::function<void()> scanResultsChanged;
        std::function<void(bool)> scanningChanged;
        std::function<void(const QString &)> scanFailed;
        std::function<void(const QString &, bool)> connectionChanged;
        std::function<void(const QString &, int)> mtuChanged;
        std::function<void(const QString &, int)> rssiChanged;
    };

    virtual ~BluetoothBackend() = default;
    // False where the platform offers no Bluetooth LE (no adapter).
    virtual bool isAvailable() const = 0;
    // The scan and connect permissions; false when either is refused.
    virtual QCoro::Task<bool> requestPermissions() = 0;
    // Devices the system already knows that offer one of `services`.
    virtual QCoro::Task<QList<BluetoothDevice>> systemDevices(QStringList services) = 0;
    // Starts a scan listing only devices that advertise one of `services`
    // (all with an empty list); a later failure comes as scanFailed.
    virtual BluetoothResult startScan(QStringList services) = 0;
    virtual BluetoothResult stopScan() = 0;
    virtual bool isScanning() const = 0;
    virtual QList<BluetoothDevice> scanResults() const = 0;

    virtual QCoro::Task<BluetoothResult> connectDevice(QString remoteId) = 0;
    // `queue` false cuts a connection still being made (the pending connect
    // ends as cancelled by the user).
    virtual QCoro::Task<BluetoothResult> disconnectDevice(QString remoteId, bool queue) = 0;
    virtual bool isConnected(const QString &remoteId) const = 0;
    virtual QCoro::Task<BluetoothResult> discoverServices(QString remoteId, QList<BluetoothService> *services) = 0;
    // Asks for a larger MTU; the size agreed comes as mtuChanged.
    virtual QCoro::Task<BluetoothResult> requestMtu(QString remoteId, int wanted) = 0;
    virtual int mtu(const QString &remoteId) const = 0;
    virtual std::optional<int> rssi(const QString &remoteId) const = 0;
};

class BluetoothModule
{
public:
    virtual ~BluetoothModule() = default;
    // Whether the machine has a Bluetooth adapter at all.
    virtual bool hasAdapter() const = 0;
    // A backend reporting through `events`; the caller owns it.
    virtual BluetoothBackend *createBackend(BluetoothBackend::Events events) = 0;
};

#define BrontelBluetoothModule_iid "org.brontel.BluetoothModule/1.0"
Q_DECLARE_INTERFACE(BluetoothModule, BrontelBluetoothModule_iid)

namespace bluetooth {
// The module's name for modules::get.
inline const QString moduleName = QStringLiteral("bluetooth");
} // namespace bluetooth
