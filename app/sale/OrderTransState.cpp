/*
 * Reads the open orders into a list and moves or cancels single orders, reading the list again
 * after a write that went through. Overlapping reads are told apart by a serial number, so a late
 * reply cannot put old rows over newer ones. doInitial comes first: it fills the cloudID that the
 * reads are sent with and the right that cancelling asks for.
 */
#include "OrderTransState.h"

#include "client/ApiCore.h"
#include "client/CartApi.h"
#include "shell/Defaults.h"
#include "shell/PreferenceStore.h"

#include <QPointer>

OrderTransState::OrderTransState(QString mode, QString tableNo, QObject *parent)
    : QObject(parent), mode(std::move(mode)), tableNo(std::move(tableNo))
{
}

QCoro::Task<bool> OrderTransState::doInitial()
{
    loading = true;
    emit loadingChanged(true);
    serverName = defaults::storedServerName();
    cloudID = defaults::storedCloudId();
    cancelRight = prefs::get(prefs::CancelReceipt);
    co_return co_await doGetOrderTrans();
}

QCoro::Task<bool> OrderTransState::doGetOrderTrans()
{
    QPointer<OrderTransState> self(this);
    const int serial = ++m_serial;
    loading = true;
    emit loadingChanged(true);
    myAPI::Fields f;
    f.append({QStringLiteral("sTableNo"), tableNo});
    myAPI::PostOptions options;
    // An empty cloudID sends no database at all instead of an empty name.
    options.database = cloudID.isEmpty() ? std::optional<QString>() : std::optional<QString>(cloudID);
    const myAPI::ListResult<OrderTransModel> rows =
        co_await myAPI::readListChecked<OrderTransModel>(QStringLiteral("GetOrderHeaderTable.php"), f, options);
    // A read overtaken by a newer one leaves rows and loading state alone, as the newer one clears
    // them itself: with 4 and 5 under way, reply 4 is dropped even when it comes last.
    if (!self || serial != m_serial)
        co_return false;
    loading = false;
    if (!rows) {
        m_reads.note(QStringLiteral("orders"), qtTrId("tables.OrdersNotRead") + QLatin1Char(' ') + rows.failure);
        emit loadingChanged(false);
        co_return false;
    }
    orderTableList = *rows;
    loaded = true;
    m_reads.note(QStringLiteral("orders"), QString());
    emit ordersChanged();
    emit loadingChanged(false);
    co_return true;
}

QCoro::Task<> OrderTransState::readWhatFailed()
{
    co_await doGetOrderTrans();
}

QCoro::Task<sale::TableAction> OrderTransState::moveTable(QString fromTableNo, QString toTableNo,
                                                          QString toTableName, QString orderID)
{
    if (toTableNo.isEmpty() || toTableNo == fromTableNo)
        co_return sale::TableAction::skipped();
    QPointer<OrderTransState> self(this);
    const myAPI::WriteResult r = co_await myAPI::updateMoveTableWithOrder(fromTableNo, toTableNo, toTableName, orderID);
    if (!self)
        co_return sale::TableAction::done();
    if (!r.ok())
        co_return sale::TableAction::failed(r.userMessage());
    // Not awaited: the task runs on by itself and the caller hears of the move before the new list
    // is in. doCancelOrder waits for its reload.
    doGetOrderTrans();
    co_return sale::TableAction::done();
}

QCoro::Task<sale::TableAction> OrderTransState::doCancelOrder(QString orderID)
{
    if (!mayCancel())
        co_return sale::TableAction::notAllowed(qtTrId("app.NotAllowReceiptCancel"));
    QPointer<OrderTransState> self(this);
    const myAPI::WriteResult r = co_await myAPI::cancelOrder(orderID);
    if (!self)
        co_return sale::TableAction::done();
    if (!r.ok())
        co_return sale::TableAction::failed(r.userMessage());
    co_await doGetOrderTrans();
    co_return sale::TableAction::done();
}
