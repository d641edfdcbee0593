#include "QtBluetoothLayer.h"

#include <QBluetoothDeviceDiscoveryAgent>
#include <QBluetoothLocalDevice>
#include <QLowEnergyController>
#include <QPointer>
#include <QTimer>

#include <chrono>
#include <qcoro/qcorosignal.h>

using namespace std::chrono_literals;

namespace {

QString noAdapter() { return qtTrId("printsetup.NoBluetoothAdapter"); }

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

QtBluetoothLayer::QtBluetoothLayer(QObject *parent) : BluetoothLayer(parent) {}

bool QtBluetoothLayer::hasAdapter() { return !QBluetoothLocalDevice::allDevices().isEmpty(); }

QCoro::Task<bool> QtBluetoothLayer::requestPermissions()
{
    // Desktop platforms ask for no run-time Bluetooth permission.
    co_return true;
}

QCoro::Task<QList<BluetoothDevice>> QtBluetoothLayer::systemDevices(QStringList services)
{
    QList<BluetoothDevice> out;
    if (!hasAdapter())
        co_return out;
    QBluetoothLocalDevice local;
    for (const QBluetoothAddress &address : local.connectedDevices()) {
        BluetoothDevice d;
        d.remoteId = address.toString();
        if (const auto it = m_infos.constFind(d.remoteId); it != m_infos.constEnd()) {
            d.advName = it->name();
            d.platformName = it->name();
            for (const QBluetoothUuid &u : it->serviceUuids())
                d.serviceUuids << u.toString(QUuid::WithoutBraces);
        }
        // The platform tells a connected device's services only once it was
        // scanned; an unknown one is listed rather than hidden.
        if (d.serviceUuids.isEmpty() || offersAny(d, services))
            out << d;
    }
    co_return out;
}

void QtBluetoothLayer::setScanning(bool on)
{
    if (m_scanning == on)
        return;
    m_scanning = on;
    emit scanningChanged(on);
}

void QtBluetoothLayer::found(const QBluetoothDeviceInfo &info)
{
    if (!(info.coreConfigurations() & QBluetoothDeviceInfo::LowEnergyCoreConfiguration))
        return;
    BluetoothDevice d;
    d.remoteId = remoteIdOf(info);
    d.advName = info.name();
    d.platformName = info.name();
    for (const QBluetoothUuid &u : info.serviceUuids())
        d.serviceUuids << u.toString(QUuid::WithoutBraces);
    if (info.rssi() != 0)
        d.rssi = info.rssi();
    m_infos.insert(d.remoteId, info);
    if (!offersAny(d, m_filter))
        return;
    for (BluetoothDevice &known : m_results)
        if (known.remoteId == d.remoteId) {
            known = d;
            emit scanResultsChanged();
            if (d.rssi)
                emit rssiChanged(d.remoteId, *d.rssi);
            return;
        }
    m_results << d;
    emit scanResultsChanged();
}

BluetoothResult QtBluetoothLayer::startScan(QStringList services)
{
    if (!hasAdapter())
        return BluetoothResult::failure(noAdapter());
    if (!m_agent) {
        m_agent = new QBluetoothDeviceDiscoveryAgent(this);
        m_agent->setLowEnergyDiscoveryTimeout(15000);
        connect(m_agent, &QBluetoothDeviceDiscoveryAgent::deviceDiscovered, this, &QtBluetoothLayer::found);
        connect(m_agent, &QBluetoothDeviceDiscoveryAgent::deviceUpdated, this,
                [this](const QBluetoothDeviceInfo &info, QBluetoothDeviceInfo::Fields) { found(info); });
        connect(m_agent, &QBluetoothDeviceDiscoveryAgent::finished, this, [this] { setScanning(false); });
        connect(m_agent, &QBluetoothDeviceDiscoveryAgent::canceled, this, [this] { setScanning(false); });
        connect(m_agent, &QBluetoothDeviceDiscoveryAgent::errorOccurred, this, [this] {
            setScanning(false);
            emit scanFailed(m_agent->errorString());
        });
    }
    m_filter = services;
    m_results.clear();
    emit scanResultsChanged();
    setScanning(true);
    m_agent->start(QBluetoothDeviceDiscoveryAgent::LowEnergyMethod);
    return {};
}

BluetoothResult QtBluetoothLayer::stopScan()
{
    if (!hasAdapter())
        return BluetoothResult::failure(noAdapter());
    if (m_agent && m_agent->isActive())
        m_agent->stop();
    setScanning(false);
    return {};
}

QLowEnergyController *QtBluetoothLayer::controllerFor(const QString &remoteId)
{
    if (QLowEnergyController *c = m_controllers.value(remoteId))
        return c;
    const auto it = m_infos.constFind(remoteId);
    if (it == m_infos.constEnd())
        return nullptr;
    QLowEnergyController *c = QLowEnergyController::createCentral(*it, this);
    connect(c, &QLowEnergyController::connected, this, [this, remoteId] { emit connectionChanged(remoteId, true); });
    connect(c, &QLowEnergyController::disconnected, this, [this, remoteId] { emit connectionChanged(remoteId, false); });
    connect(c, &QLowEnergyController::mtuChanged, this, [this, remoteId](int m) { emit mtuChanged(remoteId, m); });
    m_controllers.insert(remoteId, c);
    return c;
}

QCoro::Task<BluetoothResult> QtBluetoothLayer::connectDevice(QString remoteId)
{
    if (!hasAdapter())
        co_return BluetoothResult::failure(noAdapter());
    QLowEnergyController *c = controllerFor(remoteId);
    if (!c)
        co_return BluetoothResult::failure(qtTrId("printsetup.BluetoothDeviceUnknown"));
    if (c->state() == QLowEnergyController::ConnectedState || c->state() == QLowEnergyController::DiscoveredState)
        co_return BluetoothResult{};
    QPointer<BluetoothWait> wait = new BluetoothWait(this);
    connect(c, &QLowEnergyController::connected, wait, [wait] { wait->end({}); });
    connect(c, &QLowEnergyController::errorOccurred, wait,
            [wait, c] { wait->end(BluetoothResult::failure(c->errorString())); });
    // Cut before it was made: the user cancelled.
    connect(c, &QLowEnergyController::disconnected, wait, [wait] { wait->end(BluetoothResult::cancelledByUser()); });
    c->connectToDevice();
    const auto timeout = 35s;
    co_await qCoro(wait.data(), &BluetoothWait::finished, timeout);
    if (!wait)
        co_return BluetoothResult::failure(noAdapter());
    const bool ended = wait->ended;
    const BluetoothResult r = ended ? wait->result : BluetoothResult::failure(qtTrId("printsetup.BluetoothTimeout"));
    wait->deleteLater();
    if (!ended)
        c->disconnectFromDevice();
    co_return r;
}

QCoro::Task<BluetoothResult> QtBluetoothLayer::disconnectDevice(QString remoteId, bool queue)
{
    Q_UNUSED(queue)  // Qt sends a disconnect at once either way
    if (!hasAdapter())
        co_return BluetoothResult::failure(noAdapter());
    QLowEnergyController *c = m_controllers.value(remoteId);
    if (!c || c->state() == QLowEnergyController::UnconnectedState)
        co_return BluetoothResult{};
    QPointer<BluetoothWait> wait = new BluetoothWait(this);
    connect(c, &QLowEnergyController::disconnected, wait, [wait] { wait->end({}); });
    connect(c, &QLowEnergyController::errorOccurred, wait,
            [wait, c] { wait->end(BluetoothResult::failure(c->errorString())); });
    c->disconnectFromDevice();
    const auto timeout = 10s;
    co_await qCoro(wait.data(), &BluetoothWait::finished, timeout);
    if (!wait)
        co_return BluetoothResult::failure(noAdapter());
    const BluetoothResult r = wait->ended ? wait->result : BluetoothResult::failure(qtTrId("printsetup.BluetoothTimeout"));
    wait->deleteLater();
    co_return r;
}

bool QtBluetoothLayer::isConnected(const QString &remoteId) const
{
    const QLowEnergyController *c = m_controllers.value(remoteId);
    return c && (c->state() == QLowEnergyController::ConnectedState
                 || c->state() == QLowEnergyController::DiscoveringState
                 || c->state() == QLowEnergyController::DiscoveredState);
}

QCoro::Task<BluetoothResult> QtBluetoothLayer::discoverServices(QString remoteId, QList<BluetoothService> *services)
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
    connect(c, &QLowEnergyController::disconnected, wait,
            [wait] { wait->end(BluetoothResult::failure(qtTrId("printsetup.BluetoothNotConnected"))); });
    c->discoverServices();
    const auto timeout = 30s;
    co_await qCoro(wait.data(), &BluetoothWait::finished, timeout);
    if (!wait)
        co_return BluetoothResult::failure(noAdapter());
    const BluetoothResult r = wait->ended ? wait->result : BluetoothResult::failure(qtTrId("printsetup.BluetoothTimeout"));
    wait->deleteLater();
    if (r.ok() && services) {
        services->clear();
        for (const QBluetoothUuid &u : c->services()) {
            BluetoothService s;
            s.uuid = u.toString(QUuid::WithoutBraces);
            services->append(s);
        }
    }
    co_return r;
}

QCoro::Task<BluetoothResult> QtBluetoothLayer::requestMtu(QString remoteId, int wanted)
{
    Q_UNUSED(wanted)  // the platform negotiates the largest size itself on connecting
    if (!hasAdapter())
        co_return BluetoothResult::failure(noAdapter());
    QLowEnergyController *c = m_controllers.value(remoteId);
    if (!c || !isConnected(remoteId))
        co_return BluetoothResult::failure(qtTrId("printsetup.BluetoothNotConnected"));
    emit mtuChanged(remoteId, c->mtu());
    co_return BluetoothResult{};
}

int QtBluetoothLayer::mtu(const QString &remoteId) const
{
    const QLowEnergyController *c = m_controllers.value(remoteId);
    return c && isConnected(remoteId) ? c->mtu() : 23;
}

std::optional<int> QtBluetoothLayer::rssi(const QString &remoteId) const
{
    for (const BluetoothDevice &d : m_results)
        if (d.remoteId == remoteId)
            return d.rssi;
    return std::nullopt;
}

#include "QtBluetoothLayer.moc"

namespace {
// The app's Bluetooth is Qt's wherever this library is linked.
const bool g_registered = [] {
    BluetoothLayer::platformFactory() = [](QObject *parent) -> BluetoothLayer * {
        return new QtBluetoothLayer(parent);
    };
    return true;
}();
} // namespace
