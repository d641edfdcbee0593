#pragma once
// A stand-in Bluetooth LE radio with devices in reach: it scans (applying
// the service filter), connects after a short delay or fails as told, can be
// cut while connecting, lists services and answers an MTU request.

#include "printing/BluetoothLayer.h"

#include <QHash>
#include <QSet>

class FakeBluetooth : public BluetoothLayer
{
    Q_OBJECT
public:
    explicit FakeBluetooth(QObject *parent = nullptr) : BluetoothLayer(parent) {}

    // What the radio offers; tests set these before acting.
    bool available = true;
    bool permissionsGranted = true;
    QList<BluetoothDevice> inReach;           // found by a scan
    QList<BluetoothDevice> known;             // the system's devices
    QString connectError;                     // "" connects
    int connectDelayMs = 60;
    QHash<QString, QList<BluetoothService>> servicesOf;
    int mtuAnswer = 247;                      // 0 refuses the request
    // What was asked.
    int scansStarted = 0;
    QStringList lastScanServices;
    QStringList lastSystemServices;

    bool isAvailable() const override { return available; }
    QCoro::Task<bool> requestPermissions() override;
    QCoro::Task<QList<BluetoothDevice>> systemDevices(QStringList services) override;
    BluetoothResult startScan(QStringList services) override;
    BluetoothResult stopScan() override;
    bool isScanning() const override { return m_scanning; }
    QList<BluetoothDevice> scanResults() const override { return m_results; }
    QCoro::Task<BluetoothResult> connectDevice(QString remoteId) override;
    QCoro::Task<BluetoothResult> disconnectDevice(QString remoteId, bool queue) override;
    bool isConnected(const QString &remoteId) const override { return m_connected.contains(remoteId); }
    QCoro::Task<BluetoothResult> discoverServices(QString remoteId, QList<BluetoothService> *services) override;
    QCoro::Task<BluetoothResult> requestMtu(QString remoteId, int wanted) override;
    int mtu(const QString &remoteId) const override { return m_mtu.value(remoteId, 23); }
    std::optional<int> rssi(const QString &remoteId) const override;

private:
    QString offline() const;
    bool m_scanning = false;
    QList<BluetoothDevice> m_results;
    QSet<QString> m_connected;
    QSet<QString> m_cutWhileConnecting;
    QHash<QString, int> m_mtu;
};
