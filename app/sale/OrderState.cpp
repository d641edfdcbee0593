/*
 * Runs the table board: it reads the zone's tables, keeps the list that is drawn and signals when
 * the sum of the open totals changes. First load, pull to refresh and timer tick all go through
 * m_read, which starts readOnce with the current value of m_chimeNext. readOnce compares the sums
 * before and after, replaces the lists and emits tablesChanged, while a failed read leaves them as
 * drawn. Moving or cancelling a table starts a reload once the write succeeds. The rights stay at
 * "N" until doInitial has read the preferences.
 */
#include "OrderState.h"

#include "client/ApiCore.h"
#include "client/CartApi.h"
#include "shell/AppSetting.h"
#include "shell/Money.h"
#include "shell/PreferenceStore.h"

#include <QDebug>
#include <QPointer>

namespace {


// The sum of the tables' totals; none when a total is no number (nothing
// known changed, so nothing chimes).
std::optional<Money> sumOf(const QList<OrderTableModel> &rows)
{
    Money sum;
    for (const OrderTableModel &r : rows) {
        const std::optional<Money> v = Money::parse(r.totalAmount);
        if (!v)
            return std::nullopt;
        sum += *v;
    }
    return sum;
}

} // namespace

OrderState::OrderState(QObject *parent) : QObject(parent)
{
    connect(&m_timer, &QTimer::timeout, this, &OrderState::addValue);
}

OrderState::~OrderState()
{
    stopTimer();
}

void OrderState::doInitial()
{
    const PreferenceStore prf;
    accessReceipt = prf.get(prefs::AccessReceipt);
    cancelRight = prf.get(prefs::CancelReceipt);
    orderShowTable = prf.get(prefs::OrderShowTable);
    customerName = prf.get(prefs::CustomerName);
    zoneID = prf.get(prefs::ZoneID);
    checkAndShowLongPressHint();
    // Comes after the zone and the table filter are set, because the read copies both when it
    // starts.
    loadOrderTable();
}

void OrderState::checkAndShowLongPressHint()
{
    if (prefs::get(prefs::hasClosedOrderLongPressHint))
        return;
    showLongPressHint = true;
    emit hintChanged(true);
}

void OrderState::dismissLongPressHint()
{
    prefs::set(prefs::hasClosedOrderLongPressHint, true);
    showLongPressHint = false;
    emit hintChanged(false);
}

void OrderState::showLongPressHintAgain()
{
    prefs::remove(prefs::hasClosedOrderLongPressHint);
    showLongPressHint = true;
    emit hintChanged(true);
}

QCoro::Task<bool> OrderState::loadOrderTable()
{
    // Set even while a read is in flight: that read got its own copy of the flag when it started,
    // so this affects the run after it.
    m_chimeNext = true;
    return m_read.run(BoardRead::Ask::User);
}

QCoro::Task<bool> OrderState::refreshTable()
{
    // With a read in flight the flag is left alone, because the run that follows may have been
    // asked for by a load that should chime.
    if (!m_read.inFlight())
        m_chimeNext = false;
    return m_read.run(BoardRead::Ask::User);
}

QCoro::Task<bool> OrderState::readOnce(bool withChime)
{
    QPointer<OrderState> self(this);
    // Taken before the wait, so the new sum is compared with what was drawn when this read began.
    const std::optional<Money> oldSum = sumOf(orderTableList);
    const QString zone = zoneID;
    const QString showTable = orderShowTable;
    const myAPI::ListResult<OrderTableModel> rows = co_await myAPI::getTableOrderChecked(zone, showTable);
    if (!self)
        co_return false;
    if (zone != zoneID || showTable != orderShowTable)
        co_return false;  // another zone was chosen meanwhile: the read after this one draws it
    if (!rows) {
        // Not an empty floor: what is drawn stays, nothing chimes, the bar
        // says so until a read (the next tick or Read again) goes through.
        const myAPI::Told why = rows.told();
        m_reads.noteTold(QStringLiteral("tables"), [why] { return qtTrId("tables.TablesNotRead") + QLatin1Char(' ') + why(); });
        co_return false;
    }
    // A total that is no number is a failed read of that table: its tile
    // says so and the bar names it, the other tables draw as read.
    QList<QPair<QString, QString>> unread;   // table, total as sent
    // Such a total also makes newSum empty further down, so this read cannot chime, but its rows
    // are still drawn.
    for (const OrderTableModel &r : *rows)
        if (totalUnread(r))
            unread.append({r.tableName, r.totalAmount});
    if (unread.isEmpty()) {
        m_reads.note(QStringLiteral("tables"), QString());
    } else {
        // The list is captured by value, so the text can be built after this coroutine has ended.
        m_reads.noteTold(QStringLiteral("tables"), [unread] {
            QStringList lines;
            for (const auto &[table, total] : unread)
                //: %1 the table, %2 its total as the service sent it
                lines << qtTrId("tables.TableTotalNotNumber").arg(table, total);
            return lines.join(QLatin1Char('\n'));
        });
    }
    listOrderTable = *rows;
    if (withChime) {
        const std::optional<Money> newSum = sumOf(listOrderTable);
        // Only the sum counts: 120 becoming 150 chimes, but one table rising by 10 while another
        // falls by 10 does not. The first load has nothing to be compared with and stays silent.
        if (!firstLoad && oldSum && newSum && *newSum != *oldSum)
            emit chime();
        // Cleared only by a read that may chime; a pull that comes first leaves it set.
        firstLoad = false;
    }
    orderTableList = listOrderTable;
    emit tablesChanged();
    co_return true;
}

QCoro::Task<> OrderState::readWhatFailed()
{
    co_await loadOrderTable();
}

void OrderState::startTimer()
{
    tickCount = 0;
    m_timer.start(refreshIntervalMs);
}

void OrderState::stopTimer()
{
    m_timer.stop();
}

void OrderState::addValue()
{
    ++tickCount;
    // At the default 7000 ms the close request comes 301 × 7 s = 2107 s after startTimer, about 35
    // minutes. Calling startTimer again sets the count back to 0.
    if (tickCount > kTickLimit) {
        stopTimer();
        emit closeRequested();
        return;
    }
    // A tick must not make a pull that is still in flight, or waiting behind one, into a read that
    // chimes.
    if (!m_read.inFlight())
        m_chimeNext = true;
    m_read.run(BoardRead::Ask::Tick);
}

void OrderState::writeTableContext(const OrderTableModel &row)
{
    PreferenceStore prf;
    prf.set(prefs::Mode, QStringLiteral("ORDER"));
    prf.set(prefs::TableNo, row.tableNo);
    prf.set(prefs::TableName, row.tableName);
    prf.set(prefs::CustomerCode, row.customerCode);
    // The table's own customer is looked up by its code on the sale screen.
    prf.set(prefs::CustomerName, QString());
    bool whole = false;
    // whole is true only if the entire trimmed text is an integer: " 4 " is stored as 4, while
    // "2.5", "-1" and an empty text are stored as 0.
    const int persons = row.personQty.trimmed().toInt(&whole);
    prf.set(prefs::PersonQty, whole && persons > 0 ? persons : 0);
}

void OrderState::writeNewOrderContext()
{
    PreferenceStore prf;
    prf.set(prefs::Mode, QStringLiteral("ORDER"));
    prf.set(prefs::TableNo, QString());
    prf.set(prefs::TableName, QString());
    prf.set(prefs::CustomerCode, QString());
    prf.set(prefs::PersonQty, 0);
}

void OrderState::reloadZone()
{
    appSetting.loadSaleConfig();
    zoneID = appSetting.zoneID;
}

// The exact text "0" marks a free table, so it passes without being parsed; other texts have to
// parse as Money.
bool OrderState::totalUnread(const OrderTableModel &row)
{
    return row.totalAmount != QLatin1String("0") && !Money::parse(row.totalAmount);
}

bool OrderState::canMove(const OrderTableModel &row) const
{
    return row.totalAmount != QLatin1String("0");
}

QCoro::Task<sale::TableAction> OrderState::moveTable(QString fromTableNo, QString toTableNo, QString toTableName)
{
    // A move to no table or to the same one ends here without a call to the service.
    if (toTableNo.isEmpty() || toTableNo == fromTableNo)
        co_return sale::TableAction::skipped();
    QPointer<OrderState> self(this);
    const myAPI::WriteResult r = co_await myAPI::updateMoveTable(fromTableNo, toTableNo, toTableName);
    if (!self)
        co_return sale::TableAction::done();
    if (!r.ok())
        co_return sale::TableAction::failed(r.userMessage());
    // Not awaited: the caller gets the outcome of the write, not of the reload.
    loadOrderTable();
    co_return sale::TableAction::done();
}

// Here done means that the cancellation may go ahead; nothing has been cancelled yet. As the right
// is tested first, a user without it is told so even on a free table.
sale::TableAction OrderState::checkCancelAll(const OrderTableModel &row) const
{
    if (cancelRight != QLatin1String("Y"))
        return sale::TableAction::notAllowed(qtTrId("app.NotAllowReceiptCancel"));
    if (row.totalAmount == QLatin1String("0"))
        return sale::TableAction::skipped();
    return sale::TableAction::done();
}

QCoro::Task<sale::TableAction> OrderState::doCancelAllOrder(QString tableNo)
{
    // Tested here as well, so the write does not depend on the caller having asked checkCancelAll.
    if (cancelRight != QLatin1String("Y"))
        co_return sale::TableAction::notAllowed(qtTrId("app.NotAllowReceiptCancel"));
    QPointer<OrderState> self(this);
    const myAPI::WriteResult r = co_await myAPI::cancelAllOrder(tableNo);
    if (!self)
        co_return sale::TableAction::done();
    if (!r.ok())
        co_return sale::TableAction::failed(r.userMessage());
    loadOrderTable();
    co_return sale::TableAction::done();
}

sale::TableAction OrderState::checkCheckOut() const
{
    if (accessReceipt != QLatin1String("Y"))
        return sale::TableAction::notAllowed(qtTrId("app.NotAllowReceiptAccess"));
    return sale::TableAction::done();
}
