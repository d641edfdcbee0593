#pragma once
// A device the system already knows: its name and address, the Bluetooth
// mark of its connection, "app.Open" (the device screen) and CONNECT.

#include "BluetoothLayer.h"

#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;

class SystemDeviceTile : public QWidget
{
    Q_OBJECT
public:
    SystemDeviceTile(BluetoothLayer *layer, const BluetoothDevice &device, std::function<void()> onOpen,
                     std::function<void()> onConnect, QWidget *parent = nullptr);

    QPushButton *openButton() const { return m_open; }
    QPushButton *connectButton() const { return m_connect; }

private:
    void redraw();

    BluetoothLayer *m_layer;
    BluetoothDevice m_device;
    QLabel *m_mark = nullptr;
    QPushButton *m_open = nullptr;
    QPushButton *m_connect = nullptr;
};
