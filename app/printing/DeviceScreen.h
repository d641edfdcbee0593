#pragma once
// One Bluetooth device, full size over the picker: connect, cancel or
// disconnect, its signal strength, services and MTU. Its messages go to its
// own snack bar; while it is open it also tells a failed background connect.

#include "DeviceScreenState.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QToolButton;

class DeviceScreen : public QDialog
{
    Q_OBJECT
public:
    DeviceScreen(BluetoothLayer *layer, const BluetoothDevice &device, QWidget *parent = nullptr);

    DeviceScreenState *state() const { return m_state; }
    QPushButton *connectButton() const { return m_connect; }
    QPushButton *servicesButton() const { return m_servicesButton; }
    QToolButton *mtuButton() const { return m_mtuButton; }
    QLabel *stateText() const { return m_stateText; }
    QLabel *rssiText() const { return m_rssi; }
    QLabel *mtuText() const { return m_mtu; }
    QListWidget *serviceList() const { return m_services; }

private:
    void redraw();
    void onConnectButton();

    DeviceScreenState *m_state;
    QPushButton *m_connect = nullptr;
    QProgressBar *m_connectSpinner = nullptr;
    QLabel *m_mark = nullptr;
    QLabel *m_rssi = nullptr;
    QLabel *m_stateText = nullptr;
    QPushButton *m_servicesButton = nullptr;
    QProgressBar *m_servicesSpinner = nullptr;
    QLabel *m_mtu = nullptr;
    QToolButton *m_mtuButton = nullptr;
    QListWidget *m_services = nullptr;
};
