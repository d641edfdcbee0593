/*
 * Reads the signed-in user's cash books for the chosen date range and adds up their cash.
 * doInitial copies the user from the settings and starts the first load; later loads reuse that
 * copy, so it has to run first. Each load takes a ticket, and only the latest one may change the
 * rows and the total.
 */
#include "LedgerListState.h"

#include "ReportFormat.h"

#include "client/ApiCore.h"
#include "shell/AppSetting.h"

#include <QPointer>

LedgerListState::LedgerListState(QObject *parent)
    : ReportRangeState(parent)
{
}

void LedgerListState::doInitial()
{
    serverName = appSetting.serverName;
    cloudID = appSetting.cloudID;
    userName = appSetting.userName;
    loadData();
}

QCoro::Task<> LedgerListState::loadData()
{
    QPointer<LedgerListState> self(this);
    const int ticket = beginLoad();
    myAPI::Fields f{qMakePair(QStringLiteral("sDateFrom"), reports::dayStart(dateFrom)),
                    qMakePair(QStringLiteral("sDateTo"), reports::dayEnd(dateTo)), qMakePair(QStringLiteral("sUserID"), userName)};
    const auto read = co_await myAPI::readListChecked<LedgerListModel>(QStringLiteral("GetLedgerList.php"), f);
    if (!self)
        co_return;
    // When the range changes during a read, the older reply may arrive last; its ticket is no
    // longer the latest and its rows are dropped.
    if (isLatest(ticket)) {
        rows = read.value_or(QList<LedgerListModel>());
        cashTotal = Money();
        for (const LedgerListModel &r : std::as_const(rows))
            cashTotal += reports::amountOf(r.cash.value_or(QString()));
        emit rowsChanged();
        if (!read)
            failRead(ticket, QT_TRID_NOOP("app.ReadFailed"), read.failure);
    }
    // Runs for outdated replies too, so each beginLoad is matched by an endLoad as long as the
    // object lives.
    endLoad(ticket);
}

QStringList LedgerListState::detailArguments(int row) const
{
    if (row < 0 || row >= rows.size())
        return {};
    const LedgerListModel &r = rows[row];
    return {r.docNo.value_or(QString()), r.docDate.value_or(QString()), r.userName.value_or(QString()),
            r.income.value_or(QString()), r.cash.value_or(QString())};
}
