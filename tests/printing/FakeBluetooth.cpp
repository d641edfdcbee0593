/*
 * Plays a Bluetooth LE radio from values the test sets, with timers and short coroutine sleeps in
 * place of real radio delays. A scan fills the result list that the signal strength lookup reads.
 * Connecting records the device in a set that service discovery and the MTU request check after
 * their own delays, so a link lost meanwhile makes them fail. Connecting and disconnecting also
 * share a set of cut marks, through which a disconnect ends an attempt still under way.
 */
#include "FakeBluetooth.h"

#include <QPointer>
#include <QTimer>

#include <chrono>
#include <qcoro/qcorotimer.h>

QString FakeBluetooth::offline() const { return QStringLiteral("Bluetooth LE is not available"); }

QCoro::Task<bool> FakeBluetooth::requestPermissions() { co_return permissionsGranted; }

QCoro::Task<QList<BluetoothDevice>> FakeBluetooth::systemDevices(QStringList services)
{
    lastSystemServices = services;
    QList<BluetoothDevice> out;
    for (const BluetoothDevice &d : std::as_const(known))
        if (offersAny(d, services))
            out << d;
    co_return out;
}

BluetoothResult FakeBluetooth::startScan(QStringList services)
{
    if (!available)
        return BluetoothResult::failure(offline());
    ++scansStarted;
    lastScanServices = services;
    m_results.clear();
    m_scanning = true;
    emit scanningChanged(true);
    // Sent while the list is empty, so listeners drop the previous scan's devices before new ones
    // arrive.
    emit scanResultsChanged();
    // The devices answer a moment later, as advertisements do.
    QTimer::singleShot(20, this, [this, services] {
        // The devices in reach are read when the timer fires, so one added within those 20 ms is
        // still found; the filter is the copy taken at the call.
        for (const BluetoothDevice &d : std::as_const(inReach))
            if (offersAny(d, services))
                m_results << d;
        emit scanResultsChanged();
    });
    return {};
}

BluetoothResult FakeBluetooth::stopScan()
{
    if (!available)
        return BluetoothResult::failure(offline());
    if (m_scanning) {
        m_scanning = false;
        emit scanningChanged(false);
    }
    return {};
}

QCoro::Task<BluetoothResult> FakeBluetooth::connectDevice(QString remoteId)
{
    if (!available)
        co_return BluetoothResult::failure(offline());
    QPointer<FakeBluetooth> self(this);
    // Clears a mark left by an earlier disconnect, which would otherwise cancel this new attempt
    // at its first check.
    m_cutWhileConnecting.remove(remoteId);
    // Waits in 10 ms steps so that a cut is noticed quickly: a delay of 60 gives six sleeps with a
    // check after each, and 0 connects without waiting.
    for (int waited = 0; waited < connectDelayMs; waited += 10) {
        co_await QCoro::sleepFor(std::chrono::milliseconds(10));
        if (!self)
            co_return BluetoothResult::failure(offline());
        if (m_cutWhileConnecting.remove(remoteId))
            co_return BluetoothResult::cancelledByUser();
    }
    if (!connectError.isEmpty())
        co_return BluetoothResult::failure(connectError);
    m_connected.insert(remoteId);
    // Every new link starts again at 23, whatever an earlier one had agreed.
    m_mtu.insert(remoteId, 23);
    emit connectionChanged(remoteId, true);
    co_return BluetoothResult{};
}

QCoro::Task<BluetoothResult> FakeBluetooth::disconnectDevice(QString remoteId, bool queue)
{
    if (!available)
        co_return BluetoothResult::failure(offline());
    // Only an unqueued disconnect marks the attempt; a queued one lets a pending connect go on.
    if (!queue)
        m_cutWhileConnecting.insert(remoteId);
    co_await QCoro::sleepFor(std::chrono::milliseconds(10));
    if (m_connected.remove(remoteId))
        emit connectionChanged(remoteId, false);
    co_return BluetoothResult{};
}

QCoro::Task<BluetoothResult> FakeBluetooth::discoverServices(QString remoteId, QList<BluetoothService> *services)
{
    if (!available)
        co_return BluetoothResult::failure(offline());
    co_await QCoro::sleepFor(std::chrono::milliseconds(30));
    if (!m_connected.contains(remoteId))
        co_return BluetoothResult::failure(QStringLiteral("device is not connected"));
    *services = servicesOf.value(remoteId);
    co_return BluetoothResult{};
}

QCoro::Task<BluetoothResult> FakeBluetooth::requestMtu(QString remoteId, int wanted)
{
    if (!available)
        co_return BluetoothResult::failure(offline());
    co_await QCoro::sleepFor(std::chrono::milliseconds(10));
    if (!m_connected.contains(remoteId) || mtuAnswer <= 0)
        co_return BluetoothResult::failure(QStringLiteral("MTU request refused"));
    // The smaller side wins: with an answer of 247, asking for 512 gives 247 and asking for 100
    // gives 100.
    m_mtu.insert(remoteId, qMin(wanted, mtuAnswer));
    emit mtuChanged(remoteId, m_mtu.value(remoteId));
    co_return BluetoothResult{};
}

std::optional<int> FakeBluetooth::rssi(const QString &remoteId) const
{
    // Looks only at the scan's results, so a system device that no scan has found has no value.
    for (const BluetoothDevice &d : m_results)
        if (d.remoteId == remoteId)
            return d.rssi;
    return std::nullopt;
}
