#include "DailySaleReportState.h"

#include "ReportFormat.h"

#include "client/ApiCore.h"
#include "client/BillApi.h"
#include "client/FewAtATime.h"
#include "documents/ReceiptStates.h"
#include "documents/SaveSequence.h"
#include "records/CostSaleModel.h"
#include "shell/AppSetting.h"

#include <QDate>
#include <QDebug>
#include <QHash>
#include <QPointer>
#include <QSet>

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

QCoro::Task<myAPI::ReadOutcome<QString>> DailySaleReportState::getCostSale(QString date)
{
    const QString day = date.left(10);
    const QString script = QStringLiteral("GetDailySaleCost.php");
    myAPI::Fields f{qMakePair(QStringLiteral("sDateFrom"), day), qMakePair(QStringLiteral("sDateTo"), day)};
    const auto rows = co_await myAPI::readListChecked<CostSaleModel>(script, f);
    myAPI::ReadOutcome<QString> out;
    if (!rows) {
        out.failure = rows.failure;
        out.anew = rows.told();
        co_return out;
    }
    QString result = QStringLiteral("0");
    Money sum;
    for (const CostSaleModel &row : *rows) {
        bool ok = false;
        sum += reports::amountOf(row.cost.value_or(QString()), &ok);
        if (!ok) {
            const myAPI::ApiError e = myAPI::unreadableReply("a cost that is no number", script);
            out.failure = myAPI::readFailureMessage(e);
            out.anew = myAPI::toldFailure(e);
            co_return out;
        }
        result = reports::sumText(sum);
    }
    out.value = result;
    co_return out;
}

namespace {

// A range's cost reads: each day's cost, then what each receipt its sale
// leaves out cost, all in one queue run a few at a time.
struct CostReads {
    QStringList days;                                // the dates whose cost is read
    QList<myAPI::ReadOutcome<QString>> dayCosts;
    QStringList receipts;                            // the receipts left out of those days' sales
    QList<int> dayOf;                                // per receipt: its day's index in `days`
    QList<myAPI::ReadOutcome<double>> receiptCosts;
};

QCoro::Task<> costInto(std::shared_ptr<CostReads> c, int i)
{
    if (i < c->days.size()) {
        c->dayCosts[i] = co_await DailySaleReportState::getCostSale(c->days.at(i));
        co_return;
    }
    const int r = i - int(c->days.size());
    QCoro::Task<double> read = myAPI::getBillCost(c->receipts.at(r));
    c->receiptCosts[r] = co_await myAPI::tryRead(std::move(read));
}

} // namespace

QCoro::Task<DailySaleReportState::DayList> DailySaleReportState::getBillHeaderList()
{
    co_return co_await readDays(reports::dayStart(dateFrom), reports::dayEnd(dateTo));
}

QCoro::Task<DailySaleReportState::DayList> DailySaleReportState::readDays(QString from, QString to)
{
    QPointer<DailySaleReportState> self(this);
    DayList out;
    myAPI::Fields f{qMakePair(QStringLiteral("sLimit"), QStringLiteral("0")), qMakePair(QStringLiteral("sDateFrom"), from),
                    qMakePair(QStringLiteral("sDateTo"), to)};
    const QString script = QStringLiteral("GetDailySale.php");
    std::optional<QList<DailySaleModel>> rows;
    try {
        const myAPI::Reply reply = co_await myAPI::postRead(script, f);
        rows = records::readList<DailySaleModel>(reply.body, dayFields());
        if (!rows)
            out.failure = myAPI::readFailureMessage(myAPI::unreadableReply("not a day list", script));
    } catch (const myAPI::ApiError &e) {
        qWarning().noquote() << "day list not read:" << e.what();
        out.failure = myAPI::readFailureMessage(e);
    }
    if (!self || !rows)
        co_return out;
    // A day's sale counts every standing receipt; one in progress (its
    // payments not stored in full) is no money taken: such a day's sale is
    // its paid receipts'.
    const auto states = co_await receiptstates::between(from, to);
    if (!self)
        co_return out;
    out.statesRead = states.has_value();
    QHash<QString, Money> takenOn;
    QSet<QString> daysInProgress;
    QHash<QString, QStringList> notTaken;   // per day: the receipts its sale leaves out
    QList<receiptstates::Receipt> notRead;
    for (const receiptstates::Receipt &r : states.value_or(QList<receiptstates::Receipt>())) {
        const QString day = r.docDate.left(10);
        if (r.paid())
            takenOn[day] += r.grandTotal;
        else if (r.inProgress() || r.notRead())
            daysInProgress.insert(day);
        if (r.inProgress() || r.notRead())
            notTaken[day].append(r.docNo);
        if (r.notRead())
            notRead.append(r);
    }
    // A day with a receipt not read shows what its read receipts took.
    out.statesNote = receiptstates::notReadText(notRead);
    for (DailySaleModel &row : *rows) {
        const QString day = row.docDate.value_or(QString()).left(10);
        if (daysInProgress.contains(day))
            row.sale = takenOn.value(day).postText();
    }
    out.listRead = true;
    out.costsRead = true;
    auto c = std::make_shared<CostReads>();
    QList<int> readAt;   // per row: its index in c->days, -1 when its cost is not read
    for (const DailySaleModel &row : std::as_const(*rows)) {
        const QString date = row.date.value_or(QString());
        bool saleOk = false;
        reports::amountOf(row.sale.value_or(QString()), &saleOk);
        if (!saleOk && !out.saleFailure)
            out.saleFailure = myAPI::toldFailure(myAPI::unreadableReply("a day's sale that is no number", script));
        if (date.size() < 10 || row.docDate.value_or(QString()).isEmpty() || !saleOk) {
            readAt.append(-1);   // shown as it came, but never stored from
            continue;
        }
        readAt.append(int(c->days.size()));
        // The day's cost counts every standing receipt: those its sale
        // leaves out leave their cost out too.
        for (const QString &docNo : notTaken.value(row.docDate.value_or(QString()).left(10))) {
            c->receipts.append(docNo);
            c->dayOf.append(int(c->days.size()));
        }
        c->days.append(date);
    }
    c->dayCosts.resize(c->days.size());
    c->receiptCosts.resize(c->receipts.size());
    std::function<QCoro::Task<>(int)> one = [c](int i) { return costInto(c, i); };
    co_await myAPI::fewAtATime(int(c->days.size() + c->receipts.size()), one, receiptstates::kReadsAtOnce);
    if (!self)
        co_return out;
    QList<std::optional<Money>> leftCost(c->days.size(), Money());
    for (int r = 0; r < c->receipts.size(); ++r) {
        const myAPI::ReadOutcome<double> &cost = c->receiptCosts.at(r);
        std::optional<Money> &day = leftCost[c->dayOf.at(r)];
        const std::optional<Money> amount = cost ? Money::fromNumber(*cost.value) : std::nullopt;
        if (!amount && !out.costFailure)
            out.costFailure = cost.ok() ? myAPI::toldFailure(myAPI::unreadableReply(
                                              "a cost that is no number", QStringLiteral("GetBillCost.php")))
                                        : cost.told();
        day = day && amount ? std::optional<Money>(*day + *amount) : std::nullopt;
    }
    for (int i = 0; i < rows->size(); ++i) {
        const int d = readAt.at(i);
        std::optional<QString> cost;
        if (d >= 0) {
            // Only a cost that was read counts; the first failure is the one told.
            const myAPI::ReadOutcome<QString> &read = c->dayCosts.at(d);
            if (!read) {
                if (!out.costFailure)
                    out.costFailure = read.told();
            } else if (leftCost.at(d)) {
                cost = reports::sumText(reports::amountOf(*read.value) - *leftCost.at(d));
            }
        }
        if (!cost)
            out.costsRead = false;
        out.rows.append(rows->at(i));
        out.costs.append(cost.value_or(QString()));   // empty: not known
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
    allCostsKnown = true;
    allSalesKnown = true;
    for (int i = 0; i < ReportListData.size(); ++i) {
        bool saleOk = false;
        const Money sale = reports::amountOf(ReportListData[i].sale.value_or(QString()), &saleOk);
        allCostsKnown = allCostsKnown && costKnown(i);
        allSalesKnown = allSalesKnown && saleOk;
        const Money cost = reports::amountOf(dayCosts.value(i));
        profits.append(sale - cost);
        profitPercents.append(reports::profitPercent(sale, cost));
        saleTotal += sale;
        costTotal += cost;
    }
}

QCoro::Task<> DailySaleReportState::loadBillHeaderList()
{
    QPointer<DailySaleReportState> self(this);
    const int ticket = beginLoad();
    const QString from = reports::dayText(dateFrom);
    const QString to = reports::dayText(dateTo);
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
        failRead(ticket, QT_TRID_NOOP("app.ReadFailed"), list.failure);
        endLoad(ticket);
        co_return;
    }
    if (!list.statesRead) {
        // Not known what was taken: no day shown as the truth, none stored.
        takeDays(DayList{});
        emit rowsChanged();
        fail(ticket, QT_TRID_NOOP("reports.StatesNotRead"));
        endLoad(ticket);
        co_return;
    }
    if (!list.statesNote.isEmpty()) {
        // The days are shown, a receipt not read left out; nothing stored from them.
        failRead(ticket, QT_TRID_NOOP("reports.StatesNotRead"), list.statesNote);
        endLoad(ticket);
        co_return;
    }
    if (list.saleFailure || !list.costsRead) {
        // The days are shown; stored totals are never rebuilt from a partial read.
        const auto told = [](const char *id, const myAPI::Told &failure) {
            const QString why = failure ? failure() : QString();
            return why.isEmpty() ? qtTrId(id) : qtTrId(id) + QLatin1Char(' ') + why;
        };
        QStringList lines;
        if (list.saleFailure)
            lines << told(QT_TRID_NOOP("reports.SaleNotRead"), list.saleFailure);
        if (!list.costsRead)
            lines << told(QT_TRID_NOOP("reports.CostNotRead"), list.costFailure);
        failRead(ticket, list.saleFailure ? "reports.SaleNotRead" : "reports.CostNotRead", lines.join(QLatin1Char('\n')));
        endLoad(ticket);
        co_return;
    }
    // A range an earlier load left half rewritten goes first.
    co_await resendUnfinishedRanges();
    if (!self)
        co_return;
    const QList<journal::Post> posts = totalsPosts(from, to, list);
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

QList<journal::Post> DailySaleReportState::totalsPosts(const QString &fromDay, const QString &toDay,
                                                       const DayList &list)
{
    // The range's stored days go, then each day read is written again.
    QList<journal::Post> posts;
    myAPI::Fields clear{qMakePair(QStringLiteral("sDateFrom"), fromDay), qMakePair(QStringLiteral("sDateTo"), toDay)};
    posts << journal::Post{QStringLiteral("DeleteDailySaleAccumulate.php"), clear};
    for (int i = 0; i < list.rows.size(); ++i) {
        myAPI::Fields f{qMakePair(QStringLiteral("sDate"), list.rows[i].date.value_or(QString()).left(10)),
                        qMakePair(QStringLiteral("sSale"), list.rows[i].sale.value_or(QString())),
                        qMakePair(QStringLiteral("sCost"), list.costs.value(i))};
        posts << journal::Post{QStringLiteral("GenDailySaleAccumulate.php"), f};
    }
    return posts;
}

QCoro::Task<> DailySaleReportState::resendUnfinishedRanges()
{
    if (m_resending)
        co_return;   // the load before this one is at it
    QPointer<DailySaleReportState> self(this);
    m_resending = true;
    // The totals recorded then are not sent: the days are read again and
    // their totals now written, so a receipt taken or cancelled since, and
    // a day written by the receipt manager since, are never written over
    // with older figures.
    const QStringList ranges = journal::SaveJournal::unfinished(kDailyTotalsKind);
    for (const QString &range : ranges) {
        const QStringList ends = range.split(QStringLiteral(" - "));
        const QDate first = QDate::fromString(ends.value(0), QStringLiteral("yyyy-MM-dd"));
        const QDate last = QDate::fromString(ends.value(1), QStringLiteral("yyyy-MM-dd"));
        if (ends.size() != 2 || !first.isValid() || !last.isValid()) {
            journal::SaveJournal(kDailyTotalsKind, range).forget();
            continue;
        }
        const QString fromDay = ends.at(0);
        const QString toDay = ends.at(1);
        const DayList days = co_await readDays(fromDay + QStringLiteral(" 00:00:00"), toDay + QStringLiteral(" 23:59:59"));
        if (!self)
            co_return;
        bool ok = days.listRead && days.costsRead && days.statesRead && days.statesNote.isEmpty();
        if (ok) {
            const QList<journal::Post> posts = totalsPosts(fromDay, toDay, days);
            const journal::RunResult run = co_await journal::runSequence(kDailyTotalsKind, range, range, posts);
            if (!self)
                co_return;
            ok = run.ok;
        }
        emit notice(ok ? journal::toldResent(range) : journal::toldLeftOpen(range));
        if (!ok)
            break;   // the rest wait for the next load
    }
    m_resending = false;
}

bool DailySaleReportState::saleKnown(int day) const
{
    bool ok = false;
    if (day >= 0 && day < ReportListData.size())
        reports::amountOf(ReportListData.at(day).sale.value_or(QString()), &ok);
    return ok;
}

QString DailySaleReportState::calcPercent(const QString &sale, const QString &cost)
{
    return reports::calcPercent(sale, cost);
}

QString DailySaleReportState::footerProfitText() const
{
    // A cost or a sale not read is no figure of 0: the profit is not known.
    if (!allCostsKnown || !allSalesKnown)
        return qtTrId("app.Profit") + QStringLiteral(" ? = ?");
    return qtTrId("app.Profit") + QLatin1Char(' ') + reports::calcPercent(reports::sumText(saleTotal), reports::sumText(costTotal))
           + QStringLiteral("% = ") + reports::money(saleTotal - costTotal);
}

QString DailySaleReportState::footerSaleText() const
{
    if (!allSalesKnown)
        return qtTrId("app.Sale") + QStringLiteral(" ?");
    return qtTrId("app.Sale") + QLatin1Char(' ') + reports::money(saleTotal);
}

QStringList DailySaleReportState::dialogArguments() const
{
    return {reports::dayStart(dateFrom), reports::dayEnd(dateTo), reports::sumText(saleTotal), QStringLiteral("Daily")};
}
