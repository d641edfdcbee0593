#pragma once
// Bluetooth LE through Qt Bluetooth. Without an adapter every action fails
// with "printsetup.NoBluetoothAdapter" and nothing is ever listed.

#include "BluetoothLayer.h"

#include <QBluetoothDeviceInfo>
#include <QHash>

class QBluetoothDeviceDiscoveryAgent;
class QLowEnergyController;

class QtBluetoothLayer : public BluetoothLayer
{
    Q_OBJECT
public:
    explicit QtBluetoothLayer(QObject *parent = nullptr);

    static bool hasAdapter();

    bool isAvailable() const override { return hasAdapter(); }
    QCoro::Task<bool> requestPermissions() override;
    QCoro::Task<QList<BluetoothDevice>> systemDevices(QStringList services) override;
    BluetoothResult startScan(QStringList services) override;
    BluetoothResult stopScan() override;
    bool isScanning() const override { return m_scanning; }
    QList<BluetoothDevice> scanResults() const override { return m_results; }

    QCoro::Task<BluetoothResult> connectDevice(QString remoteId) override;
    QCoro::Task<BluetoothResult> disconnectDevice(QString remoteId, bool queue) override;
    bool isConnected(const QString &remoteId) const override;
    QCoro::Task<BluetoothResult> discoverServices(QString remoteId, QList<BluetoothService> *services) override;
    QCoro::Task<BluetoothResult> requestMtu(QString remoteId, int wanted) override;
    int mtu(const QString &remoteId) const override;
    std::optional<int> rssi(const QString &remoteId) const override;

private:
    void setScanning(bool on);
    void found(const QBluetoothDeviceInfo &info);
    QLowEnergyController *controllerFor(const QString &remoteId);

    QBluetoothDeviceDiscoveryAgent *m_agent = nullptr;
    QStringList m_filter;
    QList<BluetoothDevice> m_results;
    QHash<QString, QBluetoothDeviceInfo> m_infos;
    QHash<QString, QLowEnergyController *> m_controllers;
    bool m_scanning = false;
};
