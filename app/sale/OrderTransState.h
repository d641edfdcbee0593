#pragma once
// The order list without a window: the open orders of one table (or of all
// tables), and the moves and cancellations of single orders.

#include "TableAction.h"

#include "client/ReadState.h"
#include "records/OrderTransModel.h"

#include <QList>
#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

class OrderTransState : public QObject
{
    Q_OBJECT
public:
    OrderTransState(QString mode, QString tableNo, QObject *parent = nullptr);

    const QString mode;     // "ORDER" or "ALL"; handed on to the order preview
    const QString tableNo;  // "" for every table

    QList<OrderTransModel> orderTableList;
    QString serverName;
    QString cloudID;
    QString cancelRight = QStringLiteral("N");
    bool loading = false;
    bool loaded = false;  // read at least once: an empty list is no orders

    QCoro::Task<bool> doInitial();
    // One reload; when reloads overlap the one started last is shown. It
    // always leaves the loading state; false (the cards kept, the failure
    // kept for the read-again bar) when the read failed.
    QCoro::Task<bool> doGetOrderTrans();
    // The failed read of the orders, for the read-again bar (text(),
    // readAgain(): the orders read again).
    ReadState *reads() { return &m_reads; }

    bool mayCancel() const { return cancelRight == QLatin1String("Y"); }
    QCoro::Task<sale::TableAction> moveTable(QString fromTableNo, QString toTableNo, QString toTableName,
                                             QString orderID);
    QCoro::Task<sale::TableAction> doCancelOrder(QString orderID);

signals:
    void ordersChanged();
    void loadingChanged(bool loading);

private:
    QCoro::Task<> readWhatFailed();

    int m_serial = 0;
    ReadState m_reads{[this] { return readWhatFailed(); }};
};
