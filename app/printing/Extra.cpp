/*
 * Runs a Bluetooth connect or disconnect and keeps a per-device flag raised while the call is
 * awaited, emitting a signal when the stored flag really changes. The flag is lowered before the
 * result is returned, so a caller that resumes already finds it cleared.
 */
#include "Extra.h"

#include <QPointer>

Extra &Extra::instance()
{
    static Extra extra;
    return extra;
}

void Extra::setConnecting(const QString &remoteId, bool on)
{
    // An absent id reads as false, so lowering a flag that was never raised stores and emits
    // nothing.
    if (m_connecting.value(remoteId) == on)
        return;
    m_connecting.insert(remoteId, on);
    emit connectingChanged(remoteId, on);
}

void Extra::setDisconnecting(const QString &remoteId, bool on)
{
    if (m_disconnecting.value(remoteId) == on)
        return;
    m_disconnecting.insert(remoteId, on);
    emit disconnectingChanged(remoteId, on);
}

QCoro::Task<BluetoothResult> Extra::connectAndUpdateStream(BluetoothLayer *layer, QString remoteId)
{
    QPointer<BluetoothLayer> guard(layer);
    instance().setConnecting(remoteId, true);
    BluetoothResult r = co_await layer->connectDevice(remoteId);
    instance().setConnecting(remoteId, false);
    // A layer destroyed during the wait turns whatever came back into the no-adapter failure.
    if (!guard)
        r = BluetoothResult::failure(qtTrId("printsetup.NoBluetoothAdapter"));
    co_return r;
}

QCoro::Task<BluetoothResult> Extra::disconnectAndUpdateStream(BluetoothLayer *layer, QString remoteId, bool queue)
{
    QPointer<BluetoothLayer> guard(layer);
    instance().setDisconnecting(remoteId, true);
    BluetoothResult r = co_await layer->disconnectDevice(remoteId, queue);
    instance().setDisconnecting(remoteId, false);
    if (!guard)
        r = BluetoothResult::failure(qtTrId("printsetup.NoBluetoothAdapter"));
    co_return r;
}
