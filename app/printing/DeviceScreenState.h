#pragma once
// One Bluetooth device: its connection, signal strength, MTU and services,
// and the actions of the device screen, each ending in one message
// (success in blue, failure in red).

#include "BluetoothLayer.h"

#include <QList>
#include <QObject>
#include <QString>

#include <optional>

class DeviceScreenState : public QObject
{
    Q_OBJECT
public:
    DeviceScreenState(BluetoothLayer *layer, const BluetoothDevice &device, QObject *parent = nullptr);

    const BluetoothDevice &device() const { return m_device; }
    std::optional<int> rssi() const { return m_rssi; }
    int mtuSize() const { return m_mtuSize; }
    bool isConnected() const { return m_connected; }
    const QList<BluetoothService> &services() const { return m_services; }
    bool isDiscoveringServices() const { return m_discovering; }
    bool isConnecting() const;
    bool isDisconnecting() const;

    // What the connect button does now.
    enum class ConnectAction { Cancel, Disconnect, Connect };
    ConnectAction connectAction() const;

    QCoro::Task<> onConnectPressed();
    QCoro::Task<> onCancelPressed();
    QCoro::Task<> onDisconnectPressed();
    QCoro::Task<> onDiscoverServicesPressed();
    QCoro::Task<> onRequestMtuPressed();

    // The size asked for: the largest a BLE link carries.
    static constexpr int kWantedMtu = 512;

signals:
    void changed();
    void message(const QString &text, bool success);

private:
    void report(const BluetoothResult &r, const QString &successText, const QString &failurePrefix);

    BluetoothLayer *m_layer;
    BluetoothDevice m_device;
    std::optional<int> m_rssi;
    int m_mtuSize = 23;
    bool m_connected = false;
    QList<BluetoothService> m_services;
    bool m_discovering = false;
};
