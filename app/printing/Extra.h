#pragma once
// The connecting and disconnecting flags of every device, for the whole
// process: a device screen opened while a connection is being made shows it.

#include "BluetoothLayer.h"

#include <QHash>
#include <QObject>

class Extra : public QObject
{
    Q_OBJECT
public:
    static Extra &instance();

    bool isConnecting(const QString &remoteId) const { return m_connecting.value(remoteId); }
    bool isDisconnecting(const QString &remoteId) const { return m_disconnecting.value(remoteId); }

    // Sets the device's connecting flag while the connect runs (cleared on failure too).
    static QCoro::Task<BluetoothResult> connectAndUpdateStream(BluetoothLayer *layer, QString remoteId);
    // The same with the disconnecting flag; `queue` false cuts a connect in progress.
    static QCoro::Task<BluetoothResult> disconnectAndUpdateStream(BluetoothLayer *layer, QString remoteId,
                                                                  bool queue = true);

signals:
    void connectingChanged(const QString &remoteId, bool on);
    void disconnectingChanged(const QString &remoteId, bool on);
    // A failure of a connection nobody waits for any more; a device screen shows it.
    void failed(const QString &message);

private:
    void setConnecting(const QString &remoteId, bool on);
    void setDisconnecting(const QString &remoteId, bool on);
    QHash<QString, bool> m_connecting;
    QHash<QString, bool> m_disconnecting;
};
