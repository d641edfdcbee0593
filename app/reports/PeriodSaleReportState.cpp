/*
 * Loads the stored totals of the chosen months or years and derives the report's figures from
 * them. loadData asks the script matching the kind, replaces ReportListData and lets doCalcProfit
 * rebuild profits and sums before rowsChanged goes out. The card, footer, dialog and pie texts are
 * then computed from these on demand.
 */
#include "PeriodSaleReportState.h"

#include "ReportFormat.h"
#include "ReportItem.h"

#include "client/ApiCore.h"

#include <QPointer>

PeriodSaleReportState::PeriodSaleReportState(Kind kind, QObject *parent)
    : ReportRangeState(parent)
    , m_kind(kind)
{
}

QString PeriodSaleReportState::periodName() const
{
    return m_kind == Kind::Monthly ? QStringLiteral("Monthly") : QStringLiteral("Yearly");
}

// Cuts the ISO day text, so the day within the period makes no difference: 2024-03-17 gives
// "2024-03" for monthly and "2024" for yearly.
QString PeriodSaleReportState::periodKey(const QDateTime &when) const
{
    return reports::dayText(when).left(m_kind == Kind::Monthly ? 7 : 4);
}

const char *PeriodSaleReportState::titleId() const
{
    return m_kind == Kind::Monthly ? QT_TRID_NOOP("menu.monthly_sale") : QT_TRID_NOOP("menu.yearly_sale");
}

QCoro::Task<> PeriodSaleReportState::loadData()
{
    QPointer<PeriodSaleReportState> self(this);
    const int ticket = beginLoad();
    const QString script = m_kind == Kind::Monthly ? QStringLiteral("GetMonthlySaleAccu.php")
                                                   : QStringLiteral("GetYearlySaleAccu.php");
    myAPI::Fields f{qMakePair(QStringLiteral("sDateFrom"), periodKey(dateFrom)), qMakePair(QStringLiteral("sDateTo"), periodKey(dateTo))};
    const auto rows = co_await myAPI::readListChecked<DailySaleModel>(script, f);
    // The state may have been destroyed during the wait; nothing of it may be touched then, not
    // even through endLoad.
    if (!self)
        co_return;
    if (isLatest(ticket)) {
        ReportListData = rows.value_or(QList<DailySaleModel>());
        doCalcProfit();
        if (!rows)
            failRead(ticket, QT_TRID_NOOP("app.ReadFailed"), rows.failure);
    }
    endLoad(ticket);
}

// Keeps profits parallel to ReportListData, one entry per row. A row with sale 0 and cost 50 gets
// profit 0, while its 50 still enters costTotal.
void PeriodSaleReportState::doCalcProfit()
{
    saleTotal = Money();
    costTotal = Money();
    profits.clear();
    for (const DailySaleModel &row : std::as_const(ReportListData)) {
        const Money sale = reports::amountOf(row.sale.value_or(QString()));
        const Money cost = reports::amountOf(row.cost.value_or(QString()));
        profits.append(!sale.isZero() ? sale - cost : Money());
        saleTotal += sale;
        costTotal += cost;
    }
    emit rowsChanged();
}

QString PeriodSaleReportState::cardTitle(const DailySaleModel &row) const
{
    return row.date.value_or(QString()).left(m_kind == Kind::Monthly ? 7 : 4);
}

// A missing cost counts as 0.00, so a sale above zero then shows 100 percent.
QString PeriodSaleReportState::cardPercent(const DailySaleModel &row)
{
    return reports::calcPercent(row.sale.value_or(QString()), row.cost.value_or(QStringLiteral("0.00")));
}

// The percentage comes from the sums, not from averaging the rows: sales 100 and 300 with costs 50
// and 270 leave 80 of 400, so 20%.
QString PeriodSaleReportState::footerProfitText() const
{
    return qtTrId("app.Profit") + QLatin1Char(' ') + reports::calcPercent(reports::sumText(saleTotal), reports::sumText(costTotal))
           + QStringLiteral("% = ") + reports::money(saleTotal - costTotal);
}

QString PeriodSaleReportState::footerSaleText() const
{
    return qtTrId("app.Sale") + QLatin1Char(' ') + reports::money(saleTotal);
}

QStringList PeriodSaleReportState::dialogArguments() const
{
    return {periodKey(dateFrom), periodKey(dateTo), reports::sumText(saleTotal), periodName()};
}

QList<ReportItem> PeriodSaleReportState::pieItems() const
{
    QList<ReportItem> items;
    for (const DailySaleModel &row : ReportListData)
        items.append(ReportItem{row.date.value_or(QString()).left(7), reports::chartValue(reports::amountOf(row.sale.value_or(QString())))});
    return items;
}
