#include "CheckoutState.h"

#include "client/ApiCore.h"
#include "client/CartApi.h"
#include "shell/AppSetting.h"

#include <QPointer>

#include <cmath>

namespace {
// The key of the tables' read, the board's only one.
const QString kTables = QStringLiteral("tables");
} // namespace

CheckoutState::CheckoutState(QObject *parent) : QObject(parent)
{
    connect(&m_timer, &QTimer::timeout, this, [this] { m_read.run(BoardRead::Ask::Tick); });
}

QCoro::Task<> CheckoutState::doInitial()
{
    appSetting.loadSaleConfig();
    co_await getOrderTable();
}

void CheckoutState::startTimer()
{
    m_timer.start(refreshIntervalMs);
}

void CheckoutState::stopTimer()
{
    m_timer.stop();
}

QCoro::Task<bool> CheckoutState::getOrderTable()
{
    return m_read.run(BoardRead::Ask::User);
}

QCoro::Task<bool> CheckoutState::readOnce()
{
    QPointer<CheckoutState> self(this);
    const QString allZones;
    const QString takenOnly = QStringLiteral("0");
    const myAPI::ListResult<OrderTableModel> rows = co_await myAPI::getTableOrderChecked(allZones, takenOnly);
    if (!self)
        co_return false;
    if (!rows) {
        // Nothing is redrawn and the chime state stays; the bar says so
        // until a read (the next tick or "read again") goes through.
        m_reads.noteTold(kTables, rows.told());
        emit message(rows.failure);
        co_return false;
    }
    Money sum;
    for (const OrderTableModel &r : *rows) {
        const std::optional<Money> v = Money::parse(r.totalAmount);
        if (!v) {
            const myAPI::Told why = [table = r.tableName, total = r.totalAmount] {
                //: %1 the table, %2 its total as the service sent it
                return qtTrId("checkout.TableTotalNotNumber").arg(table, total);
            };
            m_reads.noteTold(kTables, why);
            emit message(why());
            co_return false;
        }
        sum += *v;
    }
    sumTotalAmount = sum;
    if (sumTotalAmount != lastSumTotalAmount) {
        if (lastSumTotalAmount)
            emit chime();
        lastSumTotalAmount = sumTotalAmount;
    }
    listData = *rows;
    m_reads.note(kTables, QString());
    emit tablesChanged();
    co_return true;
}

QCoro::Task<> CheckoutState::readWhatFailed()
{
    co_await getOrderTable();
}
