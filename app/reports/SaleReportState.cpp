/*
 * Loads the receipts of a date range, then the state of each, and adds up those that are both
 * status "A" and paid. The rows, their states, profits and percentages are parallel lists that
 * takeReceipts() replaces together, so one row number fits them all. Each load holds a ticket from
 * beginLoad(), and a load that is no longer the latest leaves the lists alone.
 */
#include "SaleReportState.h"

#include "ReportFormat.h"

#include "client/ApiCore.h"
#include "shell/AppSetting.h"

#include <QPointer>

SaleReportState::SaleReportState(QObject *parent)
    : ReportRangeState(parent)
{
}

void SaleReportState::doInitial()
{
    serverName = appSetting.serverName;
    cloudID = appSetting.cloudID;
    loadBillHeaderList();
}

QCoro::Task<myAPI::ListResult<ReportBillModel>> SaleReportState::getBillHeaderList()
{
    myAPI::Fields f{qMakePair(QStringLiteral("sLimit"), QStringLiteral("0")), qMakePair(QStringLiteral("sDateFrom"), reports::dayStart(dateFrom)),
                    qMakePair(QStringLiteral("sDateTo"), reports::dayEnd(dateTo))};
    co_return co_await myAPI::readListChecked<ReportBillModel>(QStringLiteral("GetSaleReport.php"), f);
}

void SaleReportState::takeReceipts(const QList<ReportBillModel> &rows, const QList<receiptstates::Receipt> &states)
{
    ReportListData = rows;
    // Must be set before the loop, because paid() looks the row up in this list.
    receiptStates = states;
    profits.clear();
    profitPercents.clear();
    saleTotal = Money();
    costTotal = Money();
    for (const ReportBillModel &row : rows) {
        const Money sale = reports::amountOf(row.sale);
        const Money cost = reports::amountOf(row.cost);
        // Every row gets a profit, counted or not. The append also comes before the test below,
        // which takes the current row from the list's size: after the first row the size is 1 and
        // the index 0.
        profits.append(sale - cost);
        profitPercents.append(reports::profitPercent(sale, cost));
        // A receipt in progress brought no money in yet; one not read is not counted.
        if (row.status == u"A" && paid(int(profits.size()) - 1)) {
            // With a paid receipt of sale 100 and cost 60 and one in progress of 50 and 20, the
            // totals stay 100 and 60.
            saleTotal += sale;
            costTotal += cost;
        }
    }
    emit rowsChanged();
}

QCoro::Task<> SaleReportState::loadBillHeaderList()
{
    // The object may be destroyed while a read is awaited, so self is checked after each wait
    // before a member is touched.
    QPointer<SaleReportState> self(this);
    const int ticket = beginLoad();
    const auto rows = co_await getBillHeaderList();
    if (!self)
        co_return;
    // Which receipts are paid; one not read shows "?" and stays out of the
    // totals, with a note.
    QList<receiptstates::Receipt> states;
    if (rows) {
        QList<receiptstates::Listed> listed;
        for (const ReportBillModel &r : *rows)
            listed.append({r.docNo, r.updateType, r.status, r.sale, r.docDate});
        states = co_await receiptstates::statesOf(listed);
        if (!self)
            co_return;
    }
    // A failed read of the list empties the report, so receipts of an earlier range do not stand
    // under the new dates. It also leaves the states empty, so at most one of the two notes is
    // given.
    if (isLatest(ticket)) {
        if (rows)
            takeReceipts(*rows, states);
        else
            takeReceipts({}, {});
        const QList<receiptstates::Receipt> notRead = receiptstates::totalsOf(states).notReadReceipts;
        if (!rows)
            failRead(ticket, QT_TRID_NOOP("app.ReadFailed"), rows.failure);
        else if (!notRead.isEmpty())
            failRead(ticket, QT_TRID_NOOP("reports.StatesNotRead"), receiptstates::notReadText(notRead));
    }
    endLoad(ticket);
}

bool SaleReportState::inProgress(int row) const
{
    return row >= 0 && row < receiptStates.size() && receiptStates.at(row).inProgress();
}

bool SaleReportState::notRead(int row) const
{
    return row >= 0 && row < receiptStates.size() && receiptStates.at(row).notRead();
}

bool SaleReportState::paid(int row) const
{
    return row >= 0 && row < receiptStates.size() && receiptStates.at(row).paid();
}

QString SaleReportState::paymentText(int row) const
{
    // In progress goes before not read, and the payment type is the fallback. A row outside the
    // list gets the text of a default record.
    if (inProgress(row))
        return receiptstates::inProgressText(receiptStates.at(row));
    if (notRead(row))
        return receiptstates::unknownMark();
    return ReportListData.value(row).paymentTypeDesc;
}

QString SaleReportState::footerProfitText() const
{
    // The percentage comes from the two totals, not from an average of the rows' percentages.
    return qtTrId("app.Profit") + QLatin1Char(' ') + reports::money(reports::profitPercent(saleTotal, costTotal))
           + QStringLiteral("% = ") + reports::money(saleTotal - costTotal);
}

QString SaleReportState::footerSaleText() const
{
    return qtTrId("app.Sale") + QLatin1Char(' ') + reports::money(saleTotal);
}

QStringList SaleReportState::dialogArguments() const
{
    // The sum passed on is the counted sale, the same amount the footer shows.
    return {reports::dayStart(dateFrom), reports::dayEnd(dateTo), reports::sumText(saleTotal), QStringLiteral("Daily")};
}

QStringList SaleReportState::paymentDetailArguments(int row) const
{
    if (row < 0 || row >= ReportListData.size())
        return {};
    const ReportBillModel &r = ReportListData[row];
    return {r.updateType, r.docNo, r.sale};
}
