#pragma once
// Our own small face of Bluetooth LE. The picker and the device screen use
// only this; the Qt Bluetooth implementation (QtBluetoothLayer) is the only
// code that includes Qt Bluetooth, so it can live in a module loaded on first
// use. Every action reports a failure as text rather than throwing.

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

// The four services the picker scans for: battery, device information,
// generic access and the Nordic UART service most BLE printers offer.
QStringList printerScanServices();

// Prefix, a blank and the layer's description of the failure.
QString prettyException(const QString &prefix, const QString &description);

class BluetoothLayer : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // The layer of this process: the one set for tests, else the platform's
    // (Qt Bluetooth, registered by the printing library; nullptr in a program
    // that links the core alone and sets none).
    static BluetoothLayer *instance();
    // Makes the platform's layer on first use; set once by its implementation.
    static std::function<BluetoothLayer *(QObject *parent)> &platformFactory();
    // Tests put a stand-in device in; nullptr goes back to the real layer.
    static void setInstance(BluetoothLayer *layer);

    // True when a device advertises one of `services`; every device matches an empty list.
    static bool offersAny(const BluetoothDevice &device, const QStringList &services);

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

signals:
    void scanResultsChanged();
    void scanningChanged(bool scanning);
    void scanFailed(const QString &description);
    void connectionChanged(const QString &remoteId, bool connected);
    void mtuChanged(const QString &remoteId, int mtu);
    void rssiChanged(const QString &remoteId, int rssi);
};
