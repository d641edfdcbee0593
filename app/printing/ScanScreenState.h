#pragma once
// Finds nearby Bluetooth LE printers; the chosen one leaves its advertised
// name in the preference PrinterName and its address in MacAddress.

#include "BluetoothLayer.h"

#include <QList>
#include <QObject>
#include <QString>

class ScanScreenState : public QObject
{
    Q_OBJECT
public:
    // Works on `layer`, or on the process's layer when none is given.
    explicit ScanScreenState(BluetoothLayer *layer = nullptr, QObject *parent = nullptr);

    BluetoothLayer *layer() const { return m_layer; }
    bool isScanning() const { return m_scanning; }
    const QList<BluetoothDevice> &systemDevices() const { return m_systemDevices; }
    QList<BluetoothDevice> scanResults() const { return m_layer->scanResults(); }

    // Permissions, the known battery-service devices, then a scan for the
    // printer services; every failure is reported by failed().
    QCoro::Task<> onScanPressed();
    void onStopPressed();
    // Pull-to-refresh: a scan for every device, unless one is running.
    void onRefresh();
    // A system device's connect: starts connecting (not awaited), stores the
    // device, and asks the screen to close.
    void onConnectPressed(const BluetoothDevice &device);
    // Stores the device's name and address; the screen then closes.
    static void doSavePref(const BluetoothDevice &device);

signals:
    void systemDevicesChanged();
    void scanResultsChanged();
    void scanningChanged(bool scanning);
    void failed(const QString &message);
    void closeRequested();

private:
    BluetoothLayer *m_layer;
    QList<BluetoothDevice> m_systemDevices;
    bool m_scanning = false;
};
