// Qt Bluetooth behind BluetoothBackend, loaded when a printer picker first
// needs Bluetooth. Without an adapter every action fails with
// "printsetup.NoBluetoothAdapter" and nothing is ever listed.
#include "printing/BluetoothBackend.h"

#include <QBluetoothDeviceInfo>
#include <QHash>

#include <QBluetoothDeviceDiscoveryAgent>
#include <QBluetoothLocalDevice>
#include <QLowEnergyController>
#include <QPointer>
#include <QTimer>

#include <chrono>
#include <qcoro/qcorosignal.h>

namespace {

QString noAdapter() { return qtTrId("printsetup.NoBluetoothAdapter"); }

// The id keys m_infos and m_controllers. A device with an address gets the same text systemDevices
// builds from a connected address, so the two can be matched.
QString remoteIdOf(const QBluetoothDeviceInfo &info)
{
    // Some platforms hide the address and give a device UUID instead.
    return info.address().isNull() ? info.deviceUuid().toString(QUuid::WithoutBraces) : info.address().toString();
}

} // namespace

// One pending action of a controller: ends once, with its result.
class BluetoothWait : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    BluetoothResult result;
    bool ended = false;
    // The first call wins. In connectDevice an error followed by a disconnect stays the error and
    // does not become a cancel.
    void end(const BluetoothResult &r)
    {
        if (ended)
            return;
        ended = true;
        result = r;
        emit finished();
    }
signals:
    void finished();
};

// Scans fill m_infos, and controllerFor makes controllers from it. Connecting, disconnecting and
// discovering share one pattern: make a BluetoothWait, connect the controller's signals to it,
// start the action, then await finished with a time limit. Waits and controllers are children of
// the backend and go with it.
class QtBluetoothBackend : public QObject, public BluetoothBackend
{
public:
    explicit QtBluetoothBackend(Events events) : m_events(std::move(events)) {}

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
    // What the layer turns into its signals.
    void scanResultsChanged() { if (m_events.scanResultsChanged) m_events.scanResultsChanged(); }
    // As in the other event helpers, a callback left unset is skipped.
    void scanningChanged(bool on) { if (m_events.scanningChanged) m_events.scanningChanged(on); }
    void scanFailed(const QString &why) { if (m_events.scanFailed) m_events.scanFailed(why); }
    void connectionChanged(const QString &id, bool on) { if (m_events.connectionChanged) m_events.connectionChanged(id, on); }
    void mtuChanged(const QString &id, int m) { if (m_events.mtuChanged) m_events.mtuChanged(id, m); }
    void rssiChanged(const QString &id, int r) { if (m_events.rssiChanged) m_events.rssiChanged(id, r); }

    void setScanning(bool on);
    void found(const QBluetoothDeviceInfo &info);
    QLowEnergyController *controllerFor(const QString &remoteId);

    Events m_events;
    QBluetoothDeviceDiscoveryAgent *m_agent = nullptr;
    // The services asked for by the latest startScan; found() lists by them.
    QStringList m_filter;
    QList<BluetoothDevice> m_results;
    // Each low energy device found, listed or not. It is not cleared by a new scan, so an earlier
    // device can still be connected.
    QHash<QString, QBluetoothDeviceInfo> m_infos;
    // One controller per remote id, made on first connect and kept for later ones.
    QHash<QString, QLowEnergyController *> m_controllers;
    bool m_scanning = false;
};

// Asks the platform on each call, so an adapter plugged in or pulled out counts from the next
// action on.
bool QtBluetoothBackend::hasAdapter() { return !QBluetoothLocalDevice::allDevices().isEmpty(); }

QCoro::Task<bool> QtBluetoothBackend::requestPermissions()
{
    // Desktop platforms ask for no run-time Bluetooth permission.
    co_return true;
}

QCoro::Task<QList<BluetoothDevice>> QtBluetoothBackend::systemDevices(QStringList services)
{
    QList<BluetoothDevice> out;
    if (!hasAdapter())
        co_return out;
    QBluetoothLocalDevice local;
    for (const QBluetoothAddress &address : local.connectedDevices()) {
        BluetoothDevice d;
        d.remoteId = address.toString();
        // connectedDevices() gives bare addresses; name and services come from what a scan of this
        // backend stored, and stay empty without one.
        if (const auto it = m_infos.constFind(d.remoteId); it != m_infos.constEnd()) {
            d.advName = it->name();
            d.platformName = it->name();
            for (const QBluetoothUuid &u : it->serviceUuids())
                d.serviceUuids << u.toString(QUuid::WithoutBraces);
        }
        // The platform tells a connected device's services only once it was
        // scanned; an unknown one is listed rather than hidden.
        if (d.serviceUuids.isEmpty() || bluetoothOffersAny(d, services))
            out << d;
    }
    co_return out;
}

void QtBluetoothBackend::setScanning(bool on)
{
    // Several paths may report the same end, such as stopScan and then the agent's canceled
    // signal; only a real change is passed on. The field is set before the event, so a handler
    // asking isScanning() gets the new value.
    if (m_scanning == on)
        return;
    m_scanning = on;
    scanningChanged(on);
}

void QtBluetoothBackend::found(const QBluetoothDeviceInfo &info)
{
    // Tests one flag, so a device offering both classic and low energy Bluetooth passes.
    if (!(info.coreConfigurations() & QBluetoothDeviceInfo::LowEnergyCoreConfiguration))
        return;
    BluetoothDevice d;
    d.remoteId = remoteIdOf(info);
    d.advName = info.name();
    d.platformName = info.name();
    for (const QBluetoothUuid &u : info.serviceUuids())
        d.serviceUuids << u.toString(QUuid::WithoutBraces);
    // 0 is taken as no reading: d.rssi is left alone and no rssiChanged is sent for it.
    if (info.rssi() != 0)
        d.rssi = info.rssi();
    // Stored before the filter is applied, so a device the filter hides can still be connected by
    // its id and named in systemDevices.
    m_infos.insert(d.remoteId, info);
    if (!bluetoothOffersAny(d, m_filter))
        return;
    // A device seen again replaces its entry in place, so the list keeps its order and holds one
    // entry per id.
    for (BluetoothDevice &known : m_results)
        if (known.remoteId == d.remoteId) {
            known = d;
            scanResultsChanged();
            if (d.rssi)
                rssiChanged(d.remoteId, *d.rssi);
            return;
        }
    m_results << d;
    scanResultsChanged();
}

BluetoothResult QtBluetoothBackend::startScan(QStringList services)
{
    if (!hasAdapter())
        return BluetoothResult::failure(noAdapter());
    // Made at the first scan and reused. Connecting the signals again for each scan would report
    // every find more than once.
    if (!m_agent) {
        m_agent = new QBluetoothDeviceDiscoveryAgent(this);
        // In milliseconds: the low energy search ends by itself after 15 seconds, and finished
        // then clears the scanning state.
        m_agent->setLowEnergyDiscoveryTimeout(15000);
        connect(m_agent, &QBluetoothDeviceDiscoveryAgent::deviceDiscovered, this, &QtBluetoothBackend::found);
        connect(m_agent, &QBluetoothDeviceDiscoveryAgent::deviceUpdated, this,
                [this](const QBluetoothDeviceInfo &info, QBluetoothDeviceInfo::Fields) { found(info); });
        connect(m_agent, &QBluetoothDeviceDiscoveryAgent::finished, this, [this] { setScanning(false); });
        connect(m_agent, &QBluetoothDeviceDiscoveryAgent::canceled, this, [this] { setScanning(false); });
        connect(m_agent, &QBluetoothDeviceDiscoveryAgent::errorOccurred, this, [this] {
            // Scanning goes off before the failure is told, so a handler of scanFailed already
            // finds the scan ended.
            setScanning(false);
            scanFailed(m_agent->errorString());
        });
    }
    // Filter and list are reset before the agent starts, since found() reads both as soon as a
    // device is reported.
    m_filter = services;
    m_results.clear();
    scanResultsChanged();
    // Set before start(): an error raised during start() then turns it off again, where the
    // opposite order would leave it on.
    setScanning(true);
    m_agent->start(QBluetoothDeviceDiscoveryAgent::LowEnergyMethod);
    // Success means only that the scan was asked for; a later error arrives through scanFailed.
    return {};
}

BluetoothResult QtBluetoothBackend::stopScan()
{
    if (!hasAdapter())
        return BluetoothResult::failure(noAdapter());
    if (m_agent && m_agent->isActive())
        m_agent->stop();
    setScanning(false);
    return {};
}

QLowEnergyController *QtBluetoothBackend::controllerFor(const QString &remoteId)
{
    // Reusing the controller keeps its signals connected once, so each change of connection is
    // reported once.
    if (QLowEnergyController *c = m_controllers.value(remoteId))
        return c;
    const auto it = m_infos.constFind(remoteId);
    // Only a device found by a scan has the info a controller is made from; connectDevice turns
    // the nullptr into an unknown-device failure.
    if (it == m_infos.constEnd())
        return nullptr;
    QLowEnergyController *c = QLowEnergyController::createCentral(*it, this);
    connect(c, &QLowEnergyController::connected, this, [this, remoteId] { connectionChanged(remoteId, true); });
    connect(c, &QLowEnergyController::disconnected, this, [this, remoteId] { connectionChanged(remoteId, false); });
    connect(c, &QLowEnergyController::mtuChanged, this, [this, remoteId](int m) { mtuChanged(remoteId, m); });
    m_controllers.insert(remoteId, c);
    return c;
}

// The id is taken by value because the coroutine outlives the call; a reference could dangle after
// the first co_await.
QCoro::Task<BluetoothResult> QtBluetoothBackend::connectDevice(QString remoteId)
{
    if (!hasAdapter())
        co_return BluetoothResult::failure(noAdapter());
    QLowEnergyController *c = controllerFor(remoteId);
    if (!c)
        co_return BluetoothResult::failure(qtTrId("printsetup.BluetoothDeviceUnknown"));
    // Already connected: no connected signal would come, and the wait would run to its limit.
    if (c->state() == QLowEnergyController::ConnectedState || c->state() == QLowEnergyController::DiscoveredState)
        co_return BluetoothResult{};
    // The wait is also the context object of the connections below, so deleting it drops them and
    // later signals of the kept controller do not reach it.
    QPointer<BluetoothWait> wait = new BluetoothWait(this);
    connect(c, &QLowEnergyController::connected, wait, [wait] { wait->end({}); });
    connect(c, &QLowEnergyController::errorOccurred, wait,
            [wait, c] { wait->end(BluetoothResult::failure(c->errorString())); });
    // Cut before it was made: the user cancelled.
    connect(c, &QLowEnergyController::disconnected, wait, [wait] { wait->end(BluetoothResult::cancelledByUser()); });
    c->connectToDevice();
    const auto timeout = std::chrono::seconds(35);
    co_await qCoro(wait.data(), &BluetoothWait::finished, timeout);
    // The wait is a child of the backend, so null means the backend is gone. No member, nor c, may
    // be touched from here.
    if (!wait)
        co_return BluetoothResult::failure(noAdapter());
    // The flag tells an answer from a timeout, so a result that came before the await began still
    // counts.
    const bool ended = wait->ended;
    const BluetoothResult r = ended ? wait->result : BluetoothResult::failure(qtTrId("printsetup.BluetoothTimeout"));
    wait->deleteLater();
    // Gives up the attempt after the timeout. The result is already copied, so the disconnected
    // signal this may raise cannot turn it into a cancel.
    if (!ended)
        c->disconnectFromDevice();
    co_return r;
}

// Also how a pending connect is cancelled: the controller's disconnected signal ends this wait as
// a success and connectDevice's wait as cancelled by the user.
QCoro::Task<BluetoothResult> QtBluetoothBackend::disconnectDevice(QString remoteId, bool queue)
{
    Q_UNUSED(queue)  // Qt sends a disconnect at once either way
    if (!hasAdapter())
        co_return BluetoothResult::failure(noAdapter());
    QLowEnergyController *c = m_controllers.value(remoteId);
    // Nothing to cut counts as success, also for an id that was never connected. The map is read
    // directly so that no controller is made just to disconnect.
    if (!c || c->state() == QLowEnergyController::UnconnectedState)
        co_return BluetoothResult{};
    QPointer<BluetoothWait> wait = new BluetoothWait(this);
    connect(c, &QLowEnergyController::disconnected, wait, [wait] { wait->end({}); });
    connect(c, &QLowEnergyController::errorOccurred, wait,
            [wait, c] { wait->end(BluetoothResult::failure(c->errorString())); });
    c->disconnectFromDevice();
    const auto timeout = std::chrono::seconds(10);
    co_await qCoro(wait.data(), &BluetoothWait::finished, timeout);
    if (!wait)
        co_return BluetoothResult::failure(noAdapter());
    const BluetoothResult r = wait->ended ? wait->result : BluetoothResult::failure(qtTrId("printsetup.BluetoothTimeout"));
    wait->deleteLater();
    co_return r;
}

bool QtBluetoothBackend::isConnected(const QString &remoteId) const
{
    // A connection moves from Connected through Discovering to Discovered as its services are
    // read, and the link is up in all three.
    const QLowEnergyController *c = m_controllers.value(remoteId);
    return c && (c->state() == QLowEnergyController::ConnectedState
                 || c->state() == QLowEnergyController::DiscoveringState
                 || c->state() == QLowEnergyController::DiscoveredState);
}

// The list behind services is written after the await, so it must live until the task ends. It may
// be null, and a failure leaves it untouched.
QCoro::Task<BluetoothResult> QtBluetoothBackend::discoverServices(QString remoteId, QList<BluetoothService> *services)
{
    if (!hasAdapter())
        co_return BluetoothResult::failure(noAdapter());
    QLowEnergyController *c = m_controllers.value(remoteId);
    if (!c || !isConnected(remoteId))
        co_return BluetoothResult::failure(qtTrId("printsetup.BluetoothNotConnected"));
    QPointer<BluetoothWait> wait = new BluetoothWait(this);
    connect(c, &QLowEnergyController::discoveryFinished, wait, [wait] { wait->end({}); });
    connect(c, &QLowEnergyController::errorOccurred, wait,
            [wait, c] { wait->end(BluetoothResult::failure(c->errorString())); });
    // A link lost during discovery is a failure here, not a cancel as in connectDevice.
    connect(c, &QLowEnergyController::disconnected, wait,
            [wait] { wait->end(BluetoothResult::failure(qtTrId("printsetup.BluetoothNotConnected"))); });
    c->discoverServices();
    const auto timeout = std::chrono::seconds(30);
    co_await qCoro(wait.data(), &BluetoothWait::finished, timeout);
    if (!wait)
        co_return BluetoothResult::failure(noAdapter());
    const BluetoothResult r = wait->ended ? wait->result : BluetoothResult::failure(qtTrId("printsetup.BluetoothTimeout"));
    wait->deleteLater();
    if (r.ok() && services) {
        // Cleared first, so a list used before does not keep old entries. The ids are written
        // without braces, as in the scan results.
        services->clear();
        for (const QBluetoothUuid &u : c->services()) {
            BluetoothService s;
            s.uuid = u.toString(QUuid::WithoutBraces);
            services->append(s);
        }
    }
    co_return r;
}

QCoro::Task<BluetoothResult> QtBluetoothBackend::requestMtu(QString remoteId, int wanted)
{
    Q_UNUSED(wanted)  // the platform negotiates the largest size itself on connecting
    if (!hasAdapter())
        co_return BluetoothResult::failure(noAdapter());
    QLowEnergyController *c = m_controllers.value(remoteId);
    if (!c || !isConnected(remoteId))
        co_return BluetoothResult::failure(qtTrId("printsetup.BluetoothNotConnected"));
    // Nothing is negotiated here; the current size is sent as an event, so a listener gets a value
    // even when it has not changed.
    mtuChanged(remoteId, c->mtu());
    co_return BluetoothResult{};
}

int QtBluetoothBackend::mtu(const QString &remoteId) const
{
    const QLowEnergyController *c = m_controllers.value(remoteId);
    // 23 bytes is the default ATT MTU of Bluetooth Low Energy, given when there is no connection.
    return c && isConnected(remoteId) ? c->mtu() : 23;
}

// The strength last seen by a scan, not a live reading. It is nullopt for a device not listed,
// which includes each one right after startScan empties the list.
std::optional<int> QtBluetoothBackend::rssi(const QString &remoteId) const
{
    for (const BluetoothDevice &d : m_results)
        if (d.remoteId == remoteId)
            return d.rssi;
    return std::nullopt;
}

class BluetoothModulePlugin : public QObject, public BluetoothModule
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID BrontelBluetoothModule_iid)
    Q_INTERFACES(BluetoothModule)
public:
    // Answers without a backend being made.
    bool hasAdapter() const override { return QtBluetoothBackend::hasAdapter(); }
    BluetoothBackend *createBackend(BluetoothBackend::Events events) override
    {
        // Made without a parent, so the plugin does not delete it; it is left to the caller.
        return new QtBluetoothBackend(std::move(events));
    }
};

#include "BluetoothModulePlugin.moc"
