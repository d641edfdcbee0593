/*
 * Keeps what is known of one device and turns button presses into Bluetooth actions. The
 * constructor takes the layer's present values, then follows its signals, filtered by address,
 * storing each new value before it emits changed. Whether a connect or disconnect is under way is
 * not stored here but asked of Extra, whose signals merely trigger changed. The actions are
 * coroutines that wait for a result and, if the object still exists, normally end in report().
 */
#include "DeviceScreenState.h"

#include "Extra.h"

#include <QDebug>
#include <QPointer>

DeviceScreenState::DeviceScreenState(BluetoothLayer *layer, const BluetoothDevice &device, QObject *parent)
    : QObject(parent), m_layer(layer), m_device(device)
{
    const QString id = device.remoteId;
    m_connected = layer->isConnected(id);
    m_mtuSize = layer->mtu(id);
    m_rssi = layer->rssi(id);
    // Without a reading from the layer, the strength in the device record handed in is used until
    // rssiChanged brings a newer one.
    if (!m_rssi)
        m_rssi = device.rssi;
    connect(layer, &BluetoothLayer::connectionChanged, this, [this, id](const QString &which, bool on) {
        if (which != id)
            return;
        // Values are updated before changed is emitted, because listeners read them back through
        // the getters. The MTU is read anew for the new link, while the services found on a lost
        // link are dropped.
        m_connected = on;
        if (on)
            m_mtuSize = m_layer->mtu(id);
        else
            m_services.clear();
        emit changed();
    });
    connect(layer, &BluetoothLayer::mtuChanged, this, [this, id](const QString &which, int size) {
        if (which != id)
            return;
        m_mtuSize = size;
        emit changed();
    });
    connect(layer, &BluetoothLayer::rssiChanged, this, [this, id](const QString &which, int value) {
        if (which != id)
            return;
        m_rssi = value;
        emit changed();
    });
    // The flag is ignored: isConnecting() and isDisconnecting() ask Extra afresh when the screen
    // redraws.
    auto follow = [this, id](const QString &which, bool) {
        if (which == id)
            emit changed();
    };
    connect(&Extra::instance(), &Extra::connectingChanged, this, follow);
    connect(&Extra::instance(), &Extra::disconnectingChanged, this, follow);
}

bool DeviceScreenState::isConnecting() const { return Extra::instance().isConnecting(m_device.remoteId); }

bool DeviceScreenState::isDisconnecting() const { return Extra::instance().isDisconnecting(m_device.remoteId); }

DeviceScreenState::ConnectAction DeviceScreenState::connectAction() const
{
    // Tested first, so a connect still under way offers Cancel even if the link is already
    // reported as up.
    if (isConnecting())
        return ConnectAction::Cancel;
    if (m_connected)
        return ConnectAction::Disconnect;
    return ConnectAction::Connect;
}

void DeviceScreenState::report(const BluetoothResult &r, const QString &successText, const QString &failurePrefix)
{
    if (r.ok()) {
        emit message(successText, true);
        return;
    }
    qDebug().noquote() << failurePrefix << r.error;
    emit message(prettyException(failurePrefix, r.error), false);
}

QCoro::Task<> DeviceScreenState::onConnectPressed()
{
    // The object may be destroyed during the wait. The guard lives in the coroutine, not in the
    // object, so it can be tested before any member is touched.
    QPointer<DeviceScreenState> self(this);
    const BluetoothResult r = co_await Extra::connectAndUpdateStream(m_layer, m_device.remoteId);
    if (!self)
        co_return;
    // Has to come before report(): a cancelled result is not ok() and has an empty error, so it
    // would show as "Connect Error:" with no description.
    if (r.cancelled)
        co_return;  // the user's own cancel: nothing to say
    report(r, QStringLiteral("Connect: Success"), QStringLiteral("Connect Error:"));
}

QCoro::Task<> DeviceScreenState::onCancelPressed()
{
    QPointer<DeviceScreenState> self(this);
    const BluetoothResult r = co_await Extra::disconnectAndUpdateStream(m_layer, m_device.remoteId, false);
    if (self)
        report(r, QStringLiteral("Cancel: Success"), QStringLiteral("Cancel Error:"));
}

QCoro::Task<> DeviceScreenState::onDisconnectPressed()
{
    QPointer<DeviceScreenState> self(this);
    const BluetoothResult r = co_await Extra::disconnectAndUpdateStream(m_layer, m_device.remoteId);
    if (self)
        report(r, QStringLiteral("Disconnect: Success"), QStringLiteral("Disconnect Error:"));
}

QCoro::Task<> DeviceScreenState::onDiscoverServicesPressed()
{
    if (m_discovering)
        co_return;
    QPointer<DeviceScreenState> self(this);
    // Set before the wait, so a second press returns at the check above.
    m_discovering = true;
    emit changed();
    // Lives in the coroutine across the wait, so the pointer passed on stays valid even if this
    // object is destroyed.
    QList<BluetoothService> found;
    const BluetoothResult r = co_await m_layer->discoverServices(m_device.remoteId, &found);
    if (!self)
        co_return;
    // After a failure the list from an earlier discovery stays.
    if (r.ok())
        m_services = found;
    m_discovering = false;
    emit changed();
    report(r, QStringLiteral("Discover Services: Success"), QStringLiteral("Discover Services Error:"));
}

QCoro::Task<> DeviceScreenState::onRequestMtuPressed()
{
    QPointer<DeviceScreenState> self(this);
    // The result only says whether the request succeeded; the size itself arrives through
    // mtuChanged.
    const BluetoothResult r = co_await m_layer->requestMtu(m_device.remoteId, kWantedMtu);
    if (self)
        report(r, QStringLiteral("Request Mtu: Success"), QStringLiteral("Change Mtu Error:"));
}
