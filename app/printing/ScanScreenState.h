#pragma once
// Finds nearby Bluetooth LE printers; the chosen one leaves its advertised
// name in the preference PrinterName and its address in MacAddress.

#include <QBluetoothDeviceInfo>
#include <QList>
#include <QObject>
#include <QString>

class QBluetoothDeviceDiscoveryAgent;

class ScanScreenState : public QObject
{
    Q_OBJECT
public:
    explicit ScanScreenState(QObject *parent = nullptr);

    // False where this machine has no Bluetooth adapter.
    static bool hasAdapter();
    bool isScanning() const { return m_scanning; }
    const QList<QBluetoothDeviceInfo> &scanResults() const { return m_results; }

    // Starts a scan; a failure (no adapter, Bluetooth off) is reported by
    // failed() with "Scan Error:" and the reason, and nothing is listed.
    void onScanPressed();
    void onStopPressed();
    // Stores the device's name and address; the screen then closes.
    static void doSavePref(const QBluetoothDeviceInfo &device);
    static QString addressOf(const QBluetoothDeviceInfo &device);

signals:
    void scanResultsChanged();
    void scanningChanged(bool scanning);
    void failed(const QString &message);

private:
    QBluetoothDeviceDiscoveryAgent *m_agent = nullptr;
    QList<QBluetoothDeviceInfo> m_results;
    bool m_scanning = false;
    void setScanning(bool on);
};
