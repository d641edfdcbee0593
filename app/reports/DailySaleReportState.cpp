#include "DailySaleReportState.h"

#include "ReportFormat.h"

#include "client/ApiCore.h"
#include "client/SaveSequence.h"
#include "records/CostSaleModel.h"
#include "shell/AppSetting.h"

#include <QDebug>
#include <QPointer>

using namespace reports;

namespace {

// The day list carries the day as the service writes it too (DocDate), which
// the stored-total replies do not.
const records::FieldTable<DailySaleModel> &dayFields()
{
    using namespace records;
    static const FieldTable<DailySaleModel> table{
        optional(&DailySaleModel::docDate, "DocDate"),
        optional(&DailySaleModel::date, "DATE"),
        optional(&DailySaleModel::sale, "SALE"),
        optional(&DailySaleModel::cost, "COST"),
    };
    return table;
}

} // namespace

DailySaleReportState::DailySaleReportState(QObject *parent)
    : ReportRangeState(parent)
{
}

void DailySaleReportState::doInitial()
{
    serverName = appSetting.serverName;
    cloudID = appSetting.cloudID;
    loadBillHeaderList();
}

QCoro::Task<std::optional<QString>> DailySaleReportState::getCostSale(QString date)
{
    const QString day = date.left(10);
    myAPI::Fields f{qMakePair(QStringLiteral("sDateFrom"), day), qMakePair(QStringLiteral("sDateTo"), day)};
    const auto rows = co_await myAPI::readListChecked<CostSaleModel>(QStringLiteral("GetDailySaleCost.php"), f);
    if (!rows)
        co_return std::nullopt;
    QString result = QStringLiteral("0");
    Money sum;
    for (const CostSaleModel &row : *rows) {
        bool ok = false;
        sum += amountOf(row.cost.value_or(QString()), &ok);
        if (!ok)
            co_return std::nullopt;
        result = sumText(sum);
    }
    co_return result;
}

QCoro::Task<DailySaleReportState::DayList> DailySaleReportState::getBillHeaderList()
{
    QPointer<DailySaleReportState> self(this);
    DayList out;
    myAPI::Fields f{qMakePair(QStringLiteral("sLimit"), QStringLiteral("0")), qMakePair(QStringLiteral("sDateFrom"), dayStart(dateFrom)),
                    qMakePair(QStringLiteral("sDateTo"), dayEnd(dateTo))};
    std::optional<QList<DailySaleModel>> rows;
    try {
        const myAPI::Reply reply = co_await myAPI::post(QStringLiteral("GetDailySale.php"), f);
        if (reply.ok())
            rows = records::readList<DailySaleModel>(reply.body, dayFields());
    } catch (const myAPI::ApiError &e) {
        qWarning().noquote() << "day list not read:" << e.what();
    }
    if (!self || !rows)
        co_return out;
    out.listRead = true;
    out.costsRead = true;
    for (const DailySaleModel &row : *rows) {
        const QString date = row.date.value_or(QString());
        bool saleOk = false;
        amountOf(row.sale.value_or(QString()), &saleOk);
        if (date.size() < 10 || row.docDate.value_or(QString()).isEmpty() || !saleOk) {
            // Shown as it came, but never stored from.
            out.costsRead = false;
            out.rows.append(row);
            out.costs.append(QStringLiteral("0"));
            continue;
        }
        const std::optional<QString> cost = co_await getCostSale(date);
        if (!self)
            co_return out;
        if (!cost)
            out.costsRead = false;
        out.rows.append(row);
        out.costs.append(cost.value_or(QStringLiteral("0")));
    }
    co_return out;
}

void DailySaleReportState::takeDays(const DayList &list)
{
    ReportListData = list.rows;
    dayCosts = list.costs;
    profits.clear();
    profitPercents.clear();
    saleTotal = Money();
    costTotal = Money();
    for (int i = 0; i < ReportListData.size(); ++i) {
        const Money sale = amountOf(ReportListData[i].sale.value_or(QString()));
        const Money cost = amountOf(dayCosts.value(i));
        profits.append(sale - cost);
        profitPercents.append(profitPercent(sale, cost));
        saleTotal += sale;
        costTotal += cost;
    }
}

QCoro::Task<> DailySaleReportState::loadBillHeaderList()
{
    QPointer<DailySaleReportState> self(this);
    const int ticket = beginLoad();
    const QString from = dayText(dateFrom);
    const QString to = dayText(dateTo);
    const DayList list = co_await getBillHeaderList();
    if (!self)
        co_return;
    if (!isLatest(ticket)) {
        endLoad(ticket);
        co_return;
    }
    takeDays(list);
    accumulationStored = false;
    emit rowsChanged();
    if (!list.listRead) {
        fail(ticket, QT_TRID_NOOP("app.ReadFailed"));
        endLoad(ticket);
        co_return;
    }
    if (!list.costsRead) {
        // The days are shown; stored totals are never rebuilt from a partial read.
        fail(ticket, QT_TRID_NOOP("reports.CostNotRead"));
        endLoad(ticket);
        co_return;
    }
    // A range an earlier load left half rewritten goes first: its days are
    // rewritten from their delete again.
    {
        journal::RunResult failed;
        const QStringList again = co_await journal::rerunSequences(kDailyTotalsKind, &failed);
        if (!self)
            co_return;
        for (const QString &label : again)
            emit notice(journal::toldResent(label));
        if (!failed.ok)
            emit notice(journal::toldLeftOpen(failed.step));
    }
    // The range's stored days go, then each day read is written again.
    QList<journal::Post> posts;
    myAPI::Fields clear{qMakePair(QStringLiteral("sDateFrom"), from), qMakePair(QStringLiteral("sDateTo"), to)};
    posts << journal::Post{QStringLiteral("DeleteDailySaleAccumulate.php"), clear};
    for (int i = 0; i < list.rows.size(); ++i) {
        myAPI::Fields f{qMakePair(QStringLiteral("sDate"), list.rows[i].date.value_or(QString()).left(10)),
                        qMakePair(QStringLiteral("sSale"), list.rows[i].sale.value_or(QString())),
                        qMakePair(QStringLiteral("sCost"), list.costs.value(i))};
        posts << journal::Post{QStringLiteral("GenDailySaleAccumulate.php"), f};
    }
    const QString range = from + QStringLiteral(" - ") + to;
    const journal::RunResult run = co_await journal::runSequence(kDailyTotalsKind, range, range, posts);
    const myAPI::WriteResult stored = run.ok ? myAPI::WriteResult{} : run.result;
    if (!self)
        co_return;
    if (isLatest(ticket)) {
        accumulationStored = stored.ok();
        if (!stored.ok()) {
            qWarning().noquote() << "per-day totals not rebuilt:" << stored.status << stored.detail;
            fail(ticket, QT_TRID_NOOP("reports.TotalsNotStored"));
            emit notice(journal::toldLeftOpen(range));
        }
        emit accumulationWritten(stored.ok());
    }
    endLoad(ticket);
}

QString DailySaleReportState::calcPercent(const QString &sale, const QString &cost)
{
    return reports::calcPercent(sale, cost);
}

QString DailySaleReportState::footerProfitText() const
{
    return qtTrId("app.Profit") + QLatin1Char(' ') + calcPercent(sumText(saleTotal), sumText(costTotal))
           + QStringLiteral("% = ") + money(saleTotal - costTotal);
}

QString DailySaleReportState::footerSaleText() const
{
    return qtTrId("app.Sale") + QLatin1Char(' ') + money(saleTotal);
}

QStringList DailySaleReportState::dialogArguments() const
{
    return {dayStart(dateFrom), dayEnd(dateTo), sumText(saleTotal), QStringLiteral("Daily")};
}
