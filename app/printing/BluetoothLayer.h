#pragma once
// Our own small face of Bluetooth LE. The picker and the device screen use
// only this; the Qt Bluetooth implementation (QtBluetoothLayer) is the only
// code that includes Qt Bluetooth, so it can live in a module loaded on first
// use. Every action reports a failure as text rather than throwing.

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include "BluetoothBackend.h"

#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

// The four services the picker scans for: battery, device information,
// generic access and the Nordic UART service most BLE printers offer.
QStringList printerScanServices();

// Prefix, a blank and the layer's description of the failure.
QString prettyException(const QString &prefix, const QString &description);

class BluetoothLayer : public QObject, public BluetoothBackend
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

    // The actions are BluetoothBackend's (the comments are there); their
    // events come as the signals below.

    // What the picker says while isAvailable() is false.
    virtual QString unavailableText() const { return qtTrId("printsetup.NoBluetoothAdapter"); }

signals:
    void scanResultsChanged();
    void scanningChanged(bool scanning);
    void scanFailed(const QString &description);
    void connectionChanged(const QString &remoteId, bool connected);
    void mtuChanged(const QString &remoteId, int mtu);
    void rssiChanged(const QString &remoteId, int rssi);
};
