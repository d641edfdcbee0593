/*
 * Turns button presses on the picker into calls on the Bluetooth layer, and passes the layer's
 * signals on to the screen. Scan results stay in the layer, while the system devices and the
 * scanning flag are copied here. A failure arrives as a result or as scanFailed, and leaves as
 * failed() with a prefixed text. Choosing a system device starts its connection, stores it and
 * then asks for the close.
 */
#include "ScanScreenState.h"

#include "Extra.h"
#include "shell/PreferenceStore.h"

#include <QPointer>

ScanScreenState::ScanScreenState(BluetoothLayer *layer, QObject *parent)
    : QObject(parent), m_layer(layer ? layer : BluetoothLayer::instance())
{
    // Read once here because the signal below tells only of later changes, and the layer may
    // already be scanning.
    m_scanning = m_layer->isScanning();
    connect(m_layer, &BluetoothLayer::scanResultsChanged, this, &ScanScreenState::scanResultsChanged);
    connect(m_layer, &BluetoothLayer::scanningChanged, this, [this](bool on) {
        m_scanning = on;
        emit scanningChanged(on);
    });
    connect(m_layer, &BluetoothLayer::scanFailed, this, [this](const QString &description) {
        emit failed(prettyException(QStringLiteral("Scan Error:"), description));
    });
}

QCoro::Task<> ScanScreenState::onScanPressed()
{
    // The screen can be destroyed while a co_await is suspended, so this guard is tested after
    // each one before a member is touched.
    QPointer<ScanScreenState> self(this);
    const bool granted = co_await m_layer->requestPermissions();
    if (!self)
        co_return;
    if (!granted) {
        emit failed(QStringLiteral("Bluetooth permission not granted."));
        co_return;
    }
    const QStringList battery{QStringLiteral("180f")};
    const QList<BluetoothDevice> known = co_await m_layer->systemDevices(battery);
    if (!self)
        co_return;
    m_systemDevices = known;
    emit systemDevicesChanged();
    const BluetoothResult started = m_layer->startScan(printerScanServices());
    if (!started.ok())
        emit failed(prettyException(QStringLiteral("Scan Error:"), started.error));
}

void ScanScreenState::onStopPressed()
{
    const BluetoothResult r = m_layer->stopScan();
    if (!r.ok())
        emit failed(prettyException(QStringLiteral("Stop Scan Error:"), r.error));
}

void ScanScreenState::onRefresh()
{
    if (m_layer->isScanning())
        return;
    const BluetoothResult r = m_layer->startScan({});
    if (!r.ok())
        emit failed(prettyException(QStringLiteral("Scan Error:"), r.error));
}

void ScanScreenState::onConnectPressed(const BluetoothDevice &device)
{
    // Not awaited: the screen closes while the connection is being made.
    // The picker has closed by the time it fails: an open device screen tells it.
    [](BluetoothLayer *layer, QString id) -> QCoro::Task<> {
        // The layer and the id come as parameters because the coroutine's frame keeps those;
        // captures would die with the temporary lambda at its first suspension.
        const BluetoothResult r = co_await Extra::connectAndUpdateStream(layer, id);
        if (!r.ok() && !r.cancelled)
            emit Extra::instance().failed(prettyException(QStringLiteral("Connect Error:"), r.error));
    }(m_layer, device.remoteId);
    doSavePref(device);
    emit closeRequested();
}

void ScanScreenState::doSavePref(const BluetoothDevice &device)
{
    PreferenceStore s;
    s.set(prefs::PrinterName, device.advName);
    s.set(prefs::MacAddress, device.remoteId);
}
