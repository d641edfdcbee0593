#pragma once
// The Bluetooth printer picker, shown full size over the printer editor:
// the system's known devices first, then what the scan finds; pulled down it
// scans again for every device.

#include "ScanScreenState.h"

#include <QDialog>

class DeviceScreen;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;

class ScanScreen : public QDialog
{
    Q_OBJECT
public:
    // Works on `layer`, or on the process's Bluetooth layer.
    explicit ScanScreen(QWidget *parent = nullptr, BluetoothLayer *layer = nullptr);
    ScanScreenState *state() const { return m_state; }
    QListWidget *deviceList() const { return m_list; }
    QPushButton *scanButton() const { return m_scan; }
    QLabel *notice() const { return m_notice; }
    // Stores the device of that row and closes (system devices come first).
    void choose(int row);
    // The device screen of a system device, as its tile's open does.
    DeviceScreen *openDevice(const BluetoothDevice &device);

private:
    ScanScreenState *m_state = nullptr;
    QListWidget *m_list = nullptr;
    QPushButton *m_scan = nullptr;
    QProgressBar *m_spinner = nullptr;
    QLabel *m_notice = nullptr;
    void redraw();
    void showScanning(bool on);
};
