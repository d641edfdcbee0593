#pragma once
// The app's Bluetooth LE: Qt Bluetooth in the "bluetooth" module, loaded on
// first use. Without an adapter every action fails with
// "printsetup.NoBluetoothAdapter"; without the module, with
// "printsetup.BluetoothNotInstalled". Nothing is ever listed then.

#include "BluetoothLayer.h"

#include <memory>

class QtBluetoothLayer : public BluetoothLayer
{
    Q_OBJECT
public:
    explicit QtBluetoothLayer(QObject *parent = nullptr);
    ~QtBluetoothLayer() override;

    // False too when the module cannot load.
    static bool hasAdapter();

    bool isAvailable() const override;
    QString unavailableText() const override;
    QCoro::Task<bool> requestPermissions() override;
    QCoro::Task<QList<BluetoothDevice>> systemDevices(QStringList services) override;
    BluetoothResult startScan(QStringList services) override;
    BluetoothResult stopScan() override;
    bool isScanning() const override;
    QList<BluetoothDevice> scanResults() const override;

    QCoro::Task<BluetoothResult> connectDevice(QString remoteId) override;
    QCoro::Task<BluetoothResult> disconnectDevice(QString remoteId, bool queue) override;
    bool isConnected(const QString &remoteId) const override;
    QCoro::Task<BluetoothResult> discoverServices(QString remoteId, QList<BluetoothService> *services) override;
    QCoro::Task<BluetoothResult> requestMtu(QString remoteId, int wanted) override;
    int mtu(const QString &remoteId) const override;
    std::optional<int> rssi(const QString &remoteId) const override;

private:
    BluetoothResult missing() const;

    std::unique_ptr<BluetoothBackend> m_backend;
};
