/*
 * Passes the Bluetooth calls on to a backend made by a module that is looked up at run time, so
 * the program still runs when that module cannot be had. The constructor fetches the module and
 * hands the backend callbacks that become this layer's signals. Without a backend the calls answer
 * at once with a failure, an empty value or a default. A constant at the end installs this class
 * as the layer the platform factory makes.
 */
#include "QtBluetoothLayer.h"

#include "shell/Modules.h"

#include <QDebug>
#include <QPointer>

namespace {

// Null when the module could not be had; callers must test it, and lastError() then tells why.
BluetoothModule *module()
{
    return modules::get<BluetoothModule>(bluetooth::moduleName);
}

} // namespace

QtBluetoothLayer::QtBluetoothLayer(QObject *parent) : BluetoothLayer(parent)
{
    BluetoothModule *m = module();
    if (!m) {
        qWarning().noquote() << "Bluetooth module:" << modules::lastError(bluetooth::moduleName);
        // Leaves m_backend null, the state the other methods test for.
        return;
    }
    // The backend goes with this layer, so its events never outlive it.
    BluetoothBackend::Events events;
    events.scanResultsChanged = [this] { emit scanResultsChanged(); };
    events.scanningChanged = [this](bool on) { emit scanningChanged(on); };
    events.scanFailed = [this](const QString &why) { emit scanFailed(why); };
    events.connectionChanged = [this](const QString &id, bool on) { emit connectionChanged(id, on); };
    events.mtuChanged = [this](const QString &id, int m) { emit mtuChanged(id, m); };
    events.rssiChanged = [this](const QString &id, int r) { emit rssiChanged(id, r); };
    m_backend.reset(m->createBackend(std::move(events)));
}

QtBluetoothLayer::~QtBluetoothLayer() = default;

bool QtBluetoothLayer::hasAdapter()
{
    BluetoothModule *m = module();
    return m && m->hasAdapter();
}

bool QtBluetoothLayer::isAvailable() const { return m_backend && m_backend->isAvailable(); }

QString QtBluetoothLayer::unavailableText() const
{
    // Without a backend the reason is the module; with one, the base class words it.
    return m_backend ? BluetoothLayer::unavailableText() : qtTrId("printsetup.BluetoothNotInstalled");
}

BluetoothResult QtBluetoothLayer::missing() const
{
    return BluetoothResult::failure(qtTrId("printsetup.BluetoothNotInstalled"));
}

QCoro::Task<bool> QtBluetoothLayer::requestPermissions()
{
    // Nothing to ask without the module: the scan itself says what is missing.
    if (!m_backend)
        co_return true;
    co_return co_await m_backend->requestPermissions();
}

QCoro::Task<QList<BluetoothDevice>> QtBluetoothLayer::systemDevices(QStringList services)
{
    // Empty rather than an error: the caller cannot tell a missing module from no devices here,
    // and learns of it from startScan().
    if (!m_backend)
        co_return QList<BluetoothDevice>();
    co_return co_await m_backend->systemDevices(std::move(services));
}

BluetoothResult QtBluetoothLayer::startScan(QStringList services)
{
    return m_backend ? m_backend->startScan(std::move(services)) : missing();
}

BluetoothResult QtBluetoothLayer::stopScan() { return m_backend ? m_backend->stopScan() : missing(); }

bool QtBluetoothLayer::isScanning() const { return m_backend && m_backend->isScanning(); }

QList<BluetoothDevice> QtBluetoothLayer::scanResults() const
{
    return m_backend ? m_backend->scanResults() : QList<BluetoothDevice>();
}

// The id is taken by value, because a coroutine that suspends could be left with a dangling
// reference to the caller's string.
QCoro::Task<BluetoothResult> QtBluetoothLayer::connectDevice(QString remoteId)
{
    if (!m_backend)
        co_return missing();
    co_return co_await m_backend->connectDevice(std::move(remoteId));
}

QCoro::Task<BluetoothResult> QtBluetoothLayer::disconnectDevice(QString remoteId, bool queue)
{
    if (!m_backend)
        co_return missing();
    co_return co_await m_backend->disconnectDevice(std::move(remoteId), queue);
}

bool QtBluetoothLayer::isConnected(const QString &remoteId) const
{
    return m_backend && m_backend->isConnected(remoteId);
}

QCoro::Task<BluetoothResult> QtBluetoothLayer::discoverServices(QString remoteId, QList<BluetoothService> *services)
{
    if (!m_backend)
        co_return missing();
    co_return co_await m_backend->discoverServices(std::move(remoteId), services);
}

QCoro::Task<BluetoothResult> QtBluetoothLayer::requestMtu(QString remoteId, int wanted)
{
    if (!m_backend)
        co_return missing();
    co_return co_await m_backend->requestMtu(std::move(remoteId), wanted);
}

// 23 bytes is the ATT MTU a Bluetooth LE link starts with, so it is the figure to assume when
// nothing larger was agreed.
int QtBluetoothLayer::mtu(const QString &remoteId) const { return m_backend ? m_backend->mtu(remoteId) : 23; }

std::optional<int> QtBluetoothLayer::rssi(const QString &remoteId) const
{
    return m_backend ? m_backend->rssi(remoteId) : std::nullopt;
}

namespace {
// The app's Bluetooth is this layer wherever the printing library is linked.
const bool g_registered = [] {
    // Runs while the globals are initialised, not on a call from elsewhere; the returned true only
    // gives the constant a value.
    BluetoothLayer::platformFactory() = [](QObject *parent) -> BluetoothLayer * {
        return new QtBluetoothLayer(parent);
    };
    return true;
}();
} // namespace
