/*
 * Reads the ranked rows for the range and rank held in the state. A reload or a new rank goes
 * through loadPref, which copies the stored server name and cloud ID before getDatalist starts.
 * Loads may overlap, so each takes a ticket and only the latest one replaces the rows and the
 * total.
 */
#include "BestSeatState.h"

#include "ReportFormat.h"

#include "client/ApiCore.h"
#include "shell/Defaults.h"

#include <QPointer>

BestSeatState::BestSeatState(QObject *parent)
    : ReportRangeState(parent)
{
}

QStringList BestSeatState::rankChoices()
{
    return {QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("50"), QStringLiteral("100")};
}

void BestSeatState::readPreferences()
{
    serverName = defaults::storedServerName();
    cloudID = defaults::storedCloudId();
}

void BestSeatState::loadPref()
{
    readPreferences();
    getDatalist();
}

bool BestSeatState::chooseRank(const QString &choice)
{
    // With rank at "10", choosing "10" or "15" changes nothing, while "20" starts a load.
    if (choice == rank || !rankChoices().contains(choice))
        return false;
    rank = choice;
    loadPref();
    return true;
}

QCoro::Task<> BestSeatState::getDatalist()
{
    // The state may be destroyed during the co_await, so self is tested before a member is used
    // again.
    QPointer<BestSeatState> self(this);
    const int ticket = beginLoad();
    myAPI::Fields f{qMakePair(QStringLiteral("sDateFrom"), reports::dayStart(dateFrom)), qMakePair(QStringLiteral("sDateTo"), reports::dayEnd(dateTo)),
                    qMakePair(QStringLiteral("sProductType"), QString()), qMakePair(QStringLiteral("sProductTypeDesc"), QStringLiteral("ALL")),
                    qMakePair(QStringLiteral("sRank"), rank)};
    const auto rows = co_await myAPI::readListChecked<BestSeatModel>(QStringLiteral("GetBestSeat.php"), f);
    if (!self)
        co_return;
    if (isLatest(ticket)) {
        // A failed read leaves an empty list and a zero total, not the previous range's figures.
        menuListData = rows.value_or(QList<BestSeatModel>());
        amountTotal = Money();
        for (const BestSeatModel &row : std::as_const(menuListData))
            amountTotal += reports::amountOf(row.totalAmount);
        emit rowsChanged();
        if (!rows)
            failRead(ticket, QT_TRID_NOOP("app.ReadFailed"), rows.failure);
    }
    endLoad(ticket);
}
