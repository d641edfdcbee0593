#include "PaidOrders.h"

#include "OrderSteps.h"

#include "client/ApiCore.h"
#include "documents/ReceiptStates.h"
#include "shell/AppSetting.h"
#include "shell/Money.h"
#include "client/BillApi.h"
#include "client/CartApi.h"
#include "documents/DocNumbers.h"
#include "records/BillHeaderModel.h"
#include "records/BillPaymentModel.h"
#include "records/BillDetailModel.h"
#include "records/ReceiptItemModel.h"

#include <QDate>
#include <QDateTime>
#include <QElapsedTimer>
#include <QTime>
#include <QDebug>
#include <QHash>
#include <QSet>

#include <algorithm>

namespace paidorders {

int takeOverAfterSecs = 5 * 60;

namespace {

// DocDate texts compared as the service writes them; a "T" between day and
// time counts as the space.
QString comparable(const QString &docDate)
{
    QString d = docDate.trimmed().left(19);
    if (d.size() > 10 && d.at(10) == QLatin1Char('T'))
        d[10] = QLatin1Char(' ');
    return d;
}

// What this run has read of standing receipts' payments: a paid one stays
// paid until it is cancelled (which the list shows). What a receipt covers
// and tills' titles are receiptstates'.
struct Read {
    bool paid = false;
    QList<BillPaymentModel> payments;   // as last read
};
// A receipt in progress as this till last found it, and since when (this
// till's monotonic clock) it has found it so.
struct Watched {
    QList<BillPaymentModel> payments;
    QElapsedTimer since;
};
struct Cache {
    QHash<QString, Read> receipts;   // by DocNo
    QHash<QString, Watched> inProgress;   // by DocNo
    QHash<QString, QElapsedTimer> withoutLines;   // paid, its lines never seen; by DocNo
    QSet<QString> withLines;   // paid receipts seen with their lines
};

Cache &cache()
{
    static Cache c;
    return c;
}

// Notes a receipt read in progress with `payments`: its watch starts anew
// whenever they change (its till is at work).
void watch(const QString &docNo, const QList<BillPaymentModel> &payments)
{
    auto w = cache().inProgress.find(docNo);
    if (w != cache().inProgress.end() && w->payments == payments)
        return;
    Watched seen;
    seen.payments = payments;
    seen.since.start();
    cache().inProgress.insert(docNo, seen);
}

// The receipt's payments; not read: its failure says why.
QCoro::Task<myAPI::ListResult<BillPaymentModel>> paymentsOf(QString updateType, QString docNo)
{
    return receiptstates::paymentsOf(std::move(updateType), std::move(docNo));
}

QCoro::Task<QString> tillOf(QString deviceId)
{
    return receiptstates::tillTitle(std::move(deviceId));
}

} // namespace

void forgetRead()
{
    cache() = Cache{};
    receiptstates::forgetRead();
}

void forgetThisRun()
{
    cache() = Cache{};
    receiptstates::forgetThisRun();
}

qint64 ageSecs(const Receipt &r)
{
    const auto w = cache().inProgress.constFind(r.docNo);
    if (w == cache().inProgress.constEnd() || w->payments != r.payments)
        return 0;
    return w->since.elapsed() / 1000;
}

QString paymentsText(const QList<BillPaymentModel> &payments)
{
    QStringList parts;
    for (const BillPaymentModel &p : payments) {
        const QString what = p.description.trimmed().isEmpty() ? p.payType : p.description.trimmed();
        parts << what + QLatin1Char(' ') + Money::parseOrZero(p.payAmount).displayText();
    }
    return parts.join(QStringLiteral(", "));
}

bool mayCancelReceipts()
{
    return appSetting.cancelReceipt == QLatin1String("Y");
}

QString takeOverQuestion(const Receipt &r)
{
    const QString stored = r.payments.isEmpty() ? qtTrId("bill.NoPaymentStored") : paymentsText(r.payments);
    //: %1 receipt, %2 till, %3 minutes seen unchanged, %4 orders, %5 what is stored on it
    return qtTrId("bill.TakeOverAsk")
        .arg(r.docNo, r.till, QString::number(ageSecs(r) / 60), r.orders.join(QStringLiteral(", ")), stored);
}

QString takeOverNeedsRight(const Receipt &r)
{
    return qtTrId("bill.TakeOverNeedsRight").arg(r.docNo, r.till);
}

QCoro::Task<std::optional<bool>> linesMissing(QString docNo)
{
    if (cache().withLines.contains(docNo))
        co_return false;
    myAPI::Fields f;
    f.append({QStringLiteral("sDocNo"), docNo});
    const myAPI::ListResult<BillDetailModel> rows =
        co_await myAPI::readListChecked<BillDetailModel>(QStringLiteral("GetBillDetail.php"), f);
    if (!rows)
        co_return std::nullopt;
    if (!rows->isEmpty()) {
        cache().withLines.insert(docNo);
        cache().withoutLines.remove(docNo);
        co_return false;
    }
    if (!cache().withoutLines.contains(docNo))
        cache().withoutLines[docNo].start();
    co_return true;
}

bool mayFinish(const Receipt &r)
{
    const auto w = cache().withoutLines.constFind(r.docNo);
    return r.paid && w != cache().withoutLines.constEnd() && w->elapsed() / 1000 >= takeOverAfterSecs;
}

QString finishQuestion(const Receipt &r)
{
    //: %1 receipt, %2 till, %3 orders, %4 its payments
    return qtTrId("bill.FinishStoppedQuestion")
        .arg(r.docNo, r.till, r.orders.join(QStringLiteral(", ")), paymentsText(r.payments));
}

QString paidWithoutLines(const Receipt &r)
{
    const QString text = qtTrId("bill.PaidWithoutLines").arg(r.docNo, r.till, r.orders.join(QStringLiteral(", ")));
    if (mayFinish(r))
        return text + QLatin1Char(' ')
               + (mayCancelReceipts() ? qtTrId("bill.ReceiptMayBeFinished") : qtTrId("bill.FinishNeedsRight"));
    return text;
}

QString arrivedText(const Receipt &r, const QList<BillPaymentModel> &arrived)
{
    //: %1 receipt, %2 till, %3 the payments, %4 the time this till saw them
    return qtTrId("bill.PaidWhileTakenOver")
        .arg(r.docNo, r.till, paymentsText(arrived), QTime::currentTime().toString(QStringLiteral("HH:mm")));
}

bool mayTakeOver(const Receipt &r)
{
    return !r.paid && ageSecs(r) >= takeOverAfterSecs;
}

QString orderNoOf(QStringList orders)
{
    orders.removeDuplicates();
    orders.removeAll(QString());
    std::sort(orders.begin(), orders.end());
    return orders.join(QLatin1Char(','));
}

QStringList ordersIn(const QString &orderNo)
{
    QStringList out;
    for (const QString &o : orderNo.split(QLatin1Char(','), Qt::SkipEmptyParts))
        out << o.trimmed();
    return out;
}

QString earliest(const QStringList &docDates)
{
    QString first;
    for (const QString &d : docDates) {
        const QString c = comparable(d);
        if (!c.isEmpty() && (first.isEmpty() || c < first))
            first = c;
    }
    return first;
}

QString comparableDate(const QString &docDate)
{
    return comparable(docDate);
}

namespace {

// The first day listed for orders stored since `since`: a receipt is stored
// after the orders it covers. Without a date, yesterday (a table open over
// midnight).
QString fromDayOf(const QString &since)
{
    const QString from = comparable(since);
    return from.size() >= 10 ? from.left(10) : QDate::currentDate().addDays(-1).toString(Qt::ISODate);
}

} // namespace

QCoro::Task<myAPI::ListResult<ReceiptItemModel>> listedSince(QString since)
{
    myAPI::Fields f;
    f.append({QStringLiteral("sDateFrom"), fromDayOf(since) + QStringLiteral(" 00:00:00")});
    // Tomorrow by this till's clock: the service's may run ahead of it.
    f.append({QStringLiteral("sDateTo"),
              QDate::currentDate().addDays(1).toString(Qt::ISODate) + QStringLiteral(" 23:59:59")});
    f.append({QStringLiteral("sSort"), QStringLiteral("ASC")});
    co_return co_await myAPI::readListChecked<ReceiptItemModel>(QStringLiteral("GetBillHeaderTrans.php"), f);
}

QCoro::Task<myAPI::ListResult<ReceiptItemModel>> Listing::since(QString since)
{
    const QString day = fromDayOf(since);
    if (m_rows && m_fromDay <= day)
        co_return *m_rows;
    const myAPI::ListResult<ReceiptItemModel> rows = co_await listedSince(since);
    m_rows = rows;
    m_fromDay = day;
    co_return rows;
}

QCoro::Task<myAPI::ListResult<Receipt>> covering(QString tableNo, QStringList orders, QString since,
                                                 Options options)
{
    Q_UNUSED(tableNo)
    const QString from = comparable(since);
    const std::shared_ptr<Listing> listing = options.listing ? options.listing : std::make_shared<Listing>();
    const myAPI::ListResult<ReceiptItemModel> rows = co_await listing->since(since);
    if (!rows)
        co_return myAPI::ListResult<Receipt>::failing(rows.failure);
    // The standing receipts stored since then, each once.
    QList<ReceiptItemModel> standing;
    QStringList seen;
    for (const ReceiptItemModel &r : *rows) {
        if (r.status != QLatin1String("A") || seen.contains(r.docNo) || (!from.isEmpty() && comparable(r.docDate) < from))
            continue;
        seen << r.docNo;
        standing << r;
    }
    QList<Receipt> out;
    QStringList wanted = orders;
    // What they cover is read a few at a time; a read that stops at the
    // first receipts found reads no more than a few past them.
    const qsizetype step = options.stopWhenAllFound ? receiptstates::kReadsAtOnce : standing.size();
    for (qsizetype first = 0; first < standing.size(); first += step) {
        const QList<ReceiptItemModel> some = standing.mid(first, step);
        QList<receiptstates::Listed> listed;
        for (const ReceiptItemModel &r : some)
            listed.append({r.docNo, r.updateType, r.status, r.grandTotalAmount, r.docDate});
        const myAPI::ListResult<std::optional<receiptstates::Cover>> covers = co_await receiptstates::coversOf(listed);
        if (!covers)
            co_return myAPI::ListResult<Receipt>::failing(covers.failure);
        for (qsizetype i = 0; i < some.size(); ++i) {
            const ReceiptItemModel r = some.at(i);
            const std::optional<receiptstates::Cover> cover = covers->at(i);
            if (!cover || (!cover->statusRead.isEmpty() && cover->statusRead != QLatin1String("A")))
                continue;   // taken back since the list was read
            Receipt c;
            c.docNo = r.docNo;
            c.docDate = comparable(r.docDate);
            c.deviceID = cover->deviceID;
            c.tableNo = r.tableNo;
            c.updateType = r.updateType;
            c.grandTotal = r.grandTotalAmount;
            c.orders = ordersIn(cover->orderNo);
            bool ours = false;
            for (const QString &o : c.orders)
                ours = ours || orders.contains(o);
            if (!ours)
                continue;
            if (!cache().receipts.value(r.docNo).paid) {
                // A total that is no amount is no total of 0 that any payment covers.
                const std::optional<Money> total = Money::parse(r.grandTotalAmount);
                if (!total)
                    co_return myAPI::ListResult<Receipt>::failing(
                        qtTrId("receipt.TotalNotAmount").arg(r.docNo, r.grandTotalAmount));
                const auto payments = co_await paymentsOf(r.updateType, r.docNo);
                if (!payments)
                    co_return myAPI::ListResult<Receipt>::failing(payments.failure);
                const std::optional<bool> full = receiptstates::paidInFull(*payments, *total);
                if (!full)   // a payment that is no amount decides nothing
                    co_return myAPI::ListResult<Receipt>::failing(myAPI::readFailureMessage(myAPI::unreadableReply(
                        "a payment amount that is no number", QStringLiteral("GetBillPayment.php"))));
                // Another read may have seen it paid meanwhile.
                Read &read = cache().receipts[r.docNo];
                read.paid = read.paid || *full;
                read.payments = *payments;
                if (!read.paid)
                    watch(r.docNo, *payments);
            }
            c.paid = cache().receipts.value(r.docNo).paid;
            c.payments = cache().receipts.value(r.docNo).payments;
            c.till = co_await tillOf(c.deviceID);
            out << c;
            if (c.paid)
                for (const QString &o : c.orders)
                    wanted.removeAll(o);
            if (options.stopWhenAllFound && wanted.isEmpty())
                co_return out;   // every order asked about is paid
        }
    }
    co_return out;
}
QCoro::Task<myAPI::ListResult<Receipt>> coveringOpen(QString tableNo, QList<OrderTransModel> open)
{
    QStringList orders;
    QStringList dates;
    for (const OrderTransModel &o : open) {
        orders << o.orderID;
        dates << o.orderDate;
    }
    if (orders.isEmpty())
        co_return QList<Receipt>{};
    co_return co_await covering(tableNo, orders, earliest(dates));
}

QStringList coveredBy(const QList<Receipt> &receipts, bool paidOnly)
{
    QStringList out;
    for (const Receipt &r : receipts)
        for (const QString &o : paidOnly && !r.paid ? QStringList() : r.orders)
            if (!out.contains(o))
                out << o;
    return out;
}

QList<Receipt> inProgressFor(const QList<Receipt> &receipts, const QString &order)
{
    QList<Receipt> out;
    for (const Receipt &r : receipts) {
        if (!r.orders.contains(order))
            continue;
        if (r.paid)
            return {};
        out << r;
    }
    return out;
}

NoticeText heldByNote(const Receipt &r)
{
    const qint64 minutes = ageSecs(r) / 60;
    const QString since = r.docDate.mid(11, 5);
    const NoticeText text = NoticeText::tr("bill.ReceiptInProgress", {r.docNo, r.till, since, QString::number(minutes)});
    if (mayTakeOver(r))
        return text + NoticeText(QStringLiteral(" "))
               + (mayCancelReceipts() ? NoticeText::tr("bill.ReceiptMayBeTakenOver")
                                      : NoticeText::tr("bill.TakeOverNeedsRight", {r.docNo, r.till}));
    return text;
}

QString heldBy(const Receipt &r)
{
    return heldByNote(r).text();
}

Race raceOf(const QList<Receipt> &receipts, const QString &own)
{
    Race race;
    const Receipt *mine = nullptr;
    for (const Receipt &r : receipts) {
        if (r.docNo == own) {
            mine = &r;
        } else if (!race.first || r.docDate < race.first->docDate) {
            race.first = r;
        }
    }
    if (!mine)
        return race;
    race.verdict = !race.first || mine->docDate < race.first->docDate ? Verdict::Won : Verdict::Lost;
    race.sameMoment = race.first && mine->docDate == race.first->docDate;
    if (race.sameMoment)
        for (const Receipt &r : receipts)
            if (r.docNo != own && r.docDate == mine->docDate && r.docNo < own)
                ++race.tieRank;
    return race;
}

NoticeText whereItWasPaid(const Race &race)
{
    if (!race.first)
        return {};
    const QString till = race.first->till.isEmpty() ? race.first->deviceID : race.first->till;
    if (race.sameMoment)
        return NoticeText::tr("bill.PaidSameMoment", {race.first->docNo, till});
    if (!race.first->paid)
        return heldByNote(*race.first);
    return NoticeText::tr("bill.PaidElsewhere", {race.first->docNo, till});
}

NoticeText whereItWasPaid(const QList<Receipt> &receipts)
{
    // A paid one first: that is where the table was paid.
    Race race;
    for (const Receipt &r : receipts)
        if (!race.first || (r.paid && !race.first->paid)
            || (r.paid == race.first->paid && r.docDate < race.first->docDate))
            race.first = r;
    return whereItWasPaid(race);
}

QCoro::Task<TakenOver> takeOver(Receipt held)
{
    TakenOver out;
    if (!mayCancelReceipts()) {
        out.outcome = TakeOver::NotAllowed;
        co_return out;
    }
    const auto now = co_await covering(held.tableNo, held.orders, held.docDate);
    if (!now)
        co_return out;
    std::optional<Receipt> still;
    for (const Receipt &r : *now)
        if (r.docNo == held.docNo)
            still = r;
    // Paid, cancelled, or changed since the cashier was asked (its till is
    // at work again; its watch started anew): not this question's to cancel.
    if (!still || still->paid || still->payments != held.payments || !mayTakeOver(*still)) {
        out.outcome = TakeOver::NotNeeded;
        co_return out;
    }
    const myAPI::WriteResult cancelled = co_await myAPI::cancelReceipt(held.docNo);
    if (!cancelled)
        qDebug().noquote() << "take-over of" << held.docNo << "-" << cancelled.userMessage();
    // A cancel whose reply was lost is settled by reading the receipt.
    const auto header = co_await headerOf(held.docNo);
    if (!header || !*header || (*header)->status != QLatin1String("I"))
        co_return out;
    cache().inProgress.remove(held.docNo);
    out.outcome = TakeOver::TakenOver;
    // Its till may have come back between the read and the cancel: what it
    // stored is named before the guests are charged again.
    const auto after = co_await paymentsOf(still->updateType, held.docNo);
    if (!after) {
        out.paymentsUnread = true;
        co_return out;
    }
    for (const BillPaymentModel &p : *after)
        if (!held.payments.contains(p))
            out.arrived << p;
    co_return out;
}

QCoro::Task<std::optional<std::optional<BillHeaderModel>>> headerOf(QString docNo, QString *why)
{
    return receiptstates::headerOf(std::move(docNo), why);
}

QCoro::Task<myAPI::ListResult<OrderTransModel>> openOrders(QString tableNo)
{
    myAPI::Fields f;
    f.append({QStringLiteral("sTableNo"), tableNo});
    const myAPI::ListResult<OrderTransModel> rows =
        co_await myAPI::readListChecked<OrderTransModel>(QStringLiteral("GetOrderHeaderTable.php"), f);
    if (!rows)
        co_return rows;
    QList<OrderTransModel> out;
    QStringList seen;
    for (const OrderTransModel &o : *rows)
        if (!o.orderID.isEmpty() && !seen.contains(o.orderID)) {
            seen << o.orderID;
            out << o;
        }
    co_return out;
}

QCoro::Task<QString> tableNameOf(QString tableNo)
{
    try {
        const QList<myAPI::TableList> tables = co_await myAPI::getTableDefaultList();
        co_return ordersteps::nameOfTable(tables, tableNo, tableNo);
    } catch (const myAPI::ApiError &e) {
        qDebug().noquote() << "table names:" << e.what();
    }
    co_return tableNo;
}

} // namespace paidorders
