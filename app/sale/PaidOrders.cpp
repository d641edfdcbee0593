/*
 * Finds the receipts that cover given orders, tells the paid ones from those still in progress,
 * and works out which of several receipts came first and whether one may be taken over. The
 * covering function does the reading: receipt list, then header, payments and till title for each
 * match; the plain functions after it only judge its result. Receipts and titles once read stay in
 * one cache shared by the whole app until forgetRead empties it. Dates are compared as text, which
 * holds because they are first brought into one fixed-width form.
 */
#include "PaidOrders.h"

#include "OrderSteps.h"

#include "client/ApiCore.h"
#include "client/BillApi.h"
#include "client/CartApi.h"
#include "documents/DocNumbers.h"
#include "records/BillHeaderModel.h"
#include "records/BillPaymentModel.h"
#include "records/ReceiptItemModel.h"

#include <QDate>
#include <QDateTime>
#include <QDebug>
#include <QHash>

#include <algorithm>

namespace paidorders {

// In seconds: an unpaid receipt aged 299 is still left to its till, one aged 300 may be taken
// over.
int takeOverAfterSecs = 5 * 60;

namespace {

// DocDate texts compared as the service writes them; a "T" between day and
// time counts as the space.
QString comparable(const QString &docDate)
{
    // 19 characters are a day and a time to the second, so anything behind them is cut: a time
    // part of "T09:30:00.250" ends as " 09:30:00".
    QString d = docDate.trimmed().left(19);
    if (d.size() > 10 && d.at(10) == QLatin1Char('T'))
        d[10] = QLatin1Char(' ');
    return d;
}

// What this app has read of receipts: what a receipt covers never changes
// once its header is stored, and a paid one stays paid until it is
// cancelled (which the list shows). A till's title never changes either.
struct Read {
    // The header's text, one or more order numbers joined by commas; ordersIn splits it.
    QString orderNo;
    QString deviceID;
    // False means only that full payment was not seen yet, so the payments are read again at the
    // next call; true spares that read.
    bool paid = false;
};
struct Cache {
    QHash<QString, Read> receipts;   // by DocNo
    QHash<QString, QString> tills;   // device id -> title
};

Cache &cache()
{
    // Built at first use and guarded by no lock, so it has to be used from one thread.
    static Cache c;
    return c;
}

double amountOf(const QString &text)
{
    // Text that is no number counts as 0, so an unreadable payment adds nothing to the sum.
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    return ok ? v : 0.0;
}

// Whether the receipt's payments are stored in full; nullopt when not read
// (then `why` says which read failed and why).
QCoro::Task<std::optional<bool>> paymentsComplete(QString updateType, QString docNo, QString grandTotal, QString *why)
{
    myAPI::Fields f;
    f.append({QStringLiteral("sUpdateType"), updateType});
    f.append({QStringLiteral("sBillNo"), docNo});
    const myAPI::ListResult<BillPaymentModel> rows =
        co_await myAPI::readListChecked<BillPaymentModel>(QStringLiteral("GetBillPayment.php"), f);
    if (!rows) {
        *why = rows.failure;
        co_return std::nullopt;
    }
    // Without a single payment row the receipt is not complete, whatever its total.
    if (rows->isEmpty())
        co_return false;
    double sum = 0.0;
    for (const BillPaymentModel &p : *rows)
        sum += amountOf(p.payAmount);
    // Half a cent of slack absorbs the rounding of summed doubles: against 100.00 a sum of
    // 99.9999999 is complete, 99.99 is not.
    co_return sum + 0.005 >= amountOf(grandTotal);
}

// The title comes from the cache, else from the service. While none can be had the device id
// stands in for it, so a receipt with a device id always has something to show.
QCoro::Task<QString> tillOf(QString deviceId)
{
    if (deviceId.isEmpty())
        co_return QString();
    if (cache().tills.contains(deviceId))
        co_return cache().tills.value(deviceId);
    const QString title = co_await myAPI::getPosID(deviceId);
    if (title.isEmpty())
        co_return deviceId;   // not read now; asked again next time
    cache().tills.insert(deviceId, title);
    co_return title;
}

} // namespace

void forgetRead()
{
    cache() = Cache{};
}

qint64 ageSecs(const Receipt &r)
{
    // An unreadable date gives age 0, which keeps the receipt from being taken over on the
    // strength of a date nobody could read.
    const QDateTime at = QDateTime::fromString(comparable(r.docDate), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!at.isValid())
        return 0;
    // A receipt dated ahead of this till's clock would have a negative age; it counts as new.
    return std::max<qint64>(0, at.secsTo(QDateTime::currentDateTime()));
}

bool mayTakeOver(const Receipt &r)
{
    return !r.paid && ageSecs(r) >= takeOverAfterSecs;
}

// The same set of orders gives the same text in whatever order it was collected. Sorting is by
// text, not by number: "7", "12", "12" become "12,7".
QString orderNoOf(QStringList orders)
{
    orders.removeDuplicates();
    orders.removeAll(QString());
    std::sort(orders.begin(), orders.end());
    return orders.join(QLatin1Char(','));
}

// Reverses orderNoOf and also accepts blanks around the commas: "7, 9" gives "7" and "9", an empty
// text an empty list.
QStringList ordersIn(const QString &orderNo)
{
    QStringList out;
    for (const QString &o : orderNo.split(QLatin1Char(','), Qt::SkipEmptyParts))
        out << o.trimmed();
    return out;
}

// Blank dates are passed over, as they would sort before every real one. With no date left the
// result is empty, and covering then starts from yesterday.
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

// Receipts are matched by their order numbers alone. One failed list, header or payment read fails
// the whole call, so a caller never takes an incomplete answer for "no receipt covers this".
QCoro::Task<myAPI::ListResult<Receipt>> covering(QString tableNo, QStringList orders, QString since,
                                                 Options options)
{
    Q_UNUSED(tableNo)
    const QString from = comparable(since);
    // A receipt is stored after the orders it covers: those since the
    // earliest of them. Without a date, from yesterday (a table open over
    // midnight).
    const QDate today = QDate::currentDate();
    // The service is asked by whole days; the time of day in `since` is applied to the rows
    // further down.
    const QString fromDay = from.size() >= 10 ? from.left(10) : today.addDays(-1).toString(Qt::ISODate);
    myAPI::Fields f;
    f.append({QStringLiteral("sDateFrom"), fromDay + QStringLiteral(" 00:00:00")});
    // Tomorrow by this till's clock: the service's may run ahead of it.
    f.append({QStringLiteral("sDateTo"), today.addDays(1).toString(Qt::ISODate) + QStringLiteral(" 23:59:59")});
    f.append({QStringLiteral("sSort"), QStringLiteral("ASC")});
    const myAPI::ListResult<ReceiptItemModel> rows =
        co_await myAPI::readListChecked<ReceiptItemModel>(QStringLiteral("GetBillHeaderTrans.php"), f);
    if (!rows)
        co_return myAPI::ListResult<Receipt>::failing(rows.failure);
    QList<Receipt> out;
    QStringList seen;
    QStringList wanted = orders;
    for (const ReceiptItemModel &r : *rows) {
        if (r.status != QLatin1String("A") || seen.contains(r.docNo))
            continue;
        const QString at = comparable(r.docDate);
        // Cuts the first day to the moment asked for: with 18:00:00 a receipt of 17:59:59 is
        // dropped and one of 18:00:00 stays.
        if (!from.isEmpty() && at < from)
            continue;
        seen << r.docNo;
        // This iterator must not be used across a co_await, since another read may insert
        // meanwhile and move the entries. After the payments are read the receipt is therefore
        // looked up by its number again.
        auto known = cache().receipts.find(r.docNo);
        if (known == cache().receipts.end()) {
            QString why;
            const auto header = co_await headerOf(r.docNo, &why);
            if (!header)
                co_return myAPI::ListResult<Receipt>::failing(why);
            if (!*header || (*header)->status != QLatin1String("A"))
                continue;   // taken back since the list was read
            // Cached before it is known whether the receipt covers one of the orders, so a later
            // call about other orders need not read this header again.
            Read read;
            read.orderNo = (*header)->orderNo;
            read.deviceID = (*header)->deviceID;
            known = cache().receipts.insert(r.docNo, read);
        }
        Receipt c;
        c.docNo = r.docNo;
        c.docDate = at;
        c.deviceID = known->deviceID;
        c.tableNo = r.tableNo;
        c.updateType = r.updateType;
        c.grandTotal = r.grandTotalAmount;
        c.orders = ordersIn(known->orderNo);
        // One shared order is enough: a receipt for 7 and 9 is found when only 9 is asked about,
        // and its `orders` still names both.
        bool ours = false;
        for (const QString &o : c.orders)
            ours = ours || orders.contains(o);
        if (!ours)
            continue;
        if (!known->paid) {
            QString why;
            const std::optional<bool> complete =
                co_await paymentsComplete(r.updateType, r.docNo, r.grandTotalAmount, &why);
            if (!complete)
                co_return myAPI::ListResult<Receipt>::failing(why);
            // The lookups above may have let another read fill the cache.
            cache().receipts[r.docNo].paid = cache().receipts.value(r.docNo).paid || *complete;
        }
        c.paid = cache().receipts.value(r.docNo).paid;
        c.till = co_await tillOf(c.deviceID);
        out << c;
        // Only a paid receipt ticks its orders off. One in progress leaves them wanted, as a later
        // row may be the receipt that paid them.
        if (c.paid)
            for (const QString &o : c.orders)
                wanted.removeAll(o);
        if (options.stopWhenAllFound && wanted.isEmpty())
            break;   // every order asked about is paid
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
    // With no orders nothing could match, so the receipt list is not read at all.
    if (orders.isEmpty())
        co_return QList<Receipt>{};
    co_return co_await covering(tableNo, orders, earliest(dates));
}

QStringList coveredBy(const QList<Receipt> &receipts, bool paidOnly)
{
    QStringList out;
    // With paidOnly an unpaid receipt contributes an empty list. An order on two receipts is
    // listed once.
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
        // One paid receipt settles the order, so unfinished ones found before it no longer matter
        // and the result is empty.
        if (r.paid)
            return {};
        out << r;
    }
    return out;
}

QString heldBy(const Receipt &r)
{
    // Whole minutes, rounded down: 119 seconds show as 1.
    const qint64 minutes = ageSecs(r) / 60;
    // Characters 11 to 15 of the fixed date form are hours and minutes, so this relies on docDate
    // as covering fills it.
    const QString since = r.docDate.mid(11, 5);
    const QString text = qtTrId("bill.ReceiptInProgress").arg(r.docNo, r.till, since, QString::number(minutes));
    if (mayTakeOver(r))
        return text + QLatin1Char(' ') + qtTrId("bill.ReceiptMayBeTakenOver");
    return text;
}

// Compares the receipt `own` with the earliest of the others. When `own` is not in the list no
// verdict is set, and only `first` tells the caller anything.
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
    // Winning takes a strictly earlier date. Two receipts of the same second are both Lost, each
    // seen from its own till, and sameMoment tells this from a plain loss.
    race.verdict = !race.first || mine->docDate < race.first->docDate ? Verdict::Won : Verdict::Lost;
    race.sameMoment = race.first && mine->docDate == race.first->docDate;
    // Gives tied tills different ranks from the same list: own R3 beside R1 and R2 of that second
    // is raised twice, own R1 not at all.
    if (race.sameMoment)
        for (const Receipt &r : receipts)
            if (r.docNo != own && r.docDate == mine->docDate && r.docNo < own)
                ++race.tieRank;
    return race;
}

QString whereItWasPaid(const Race &race)
{
    if (!race.first)
        return QString();
    const QString till = race.first->till.isEmpty() ? race.first->deviceID : race.first->till;
    // Asked before `paid`, because in a tie the other receipt may be unpaid too and would
    // otherwise be reported as merely in progress.
    if (race.sameMoment)
        return qtTrId("bill.PaidSameMoment").arg(race.first->docNo, till);
    if (!race.first->paid)
        return heldBy(*race.first);
    return qtTrId("bill.PaidElsewhere").arg(race.first->docNo, till);
}

QString whereItWasPaid(const QList<Receipt> &receipts)
{
    // A paid one first: that is where the table was paid.
    Race race;
    // Among equally paid receipts the earlier one is taken; of an unpaid one at 18:00 and a paid
    // one at 18:05 it is the paid one.
    for (const Receipt &r : receipts)
        if (!race.first || (r.paid && !race.first->paid)
            || (r.paid == race.first->paid && r.docDate < race.first->docDate))
            race.first = r;
    return whereItWasPaid(race);
}

QCoro::Task<TakeOver> takeOver(Receipt held)
{
    // `held` may be old by now, so its state is read again before anything is cancelled. Its own
    // date as the start still includes it, as equal dates are kept.
    const auto now = co_await covering(held.tableNo, held.orders, held.docDate);
    if (!now)
        co_return TakeOver::Failed;
    std::optional<Receipt> still;
    for (const Receipt &r : *now)
        if (r.docNo == held.docNo)
            still = r;
    // Gone from the list, paid meanwhile or still too young: there is nothing to take over and
    // nothing is written.
    if (!still || still->paid || !mayTakeOver(*still))
        co_return TakeOver::NotNeeded;
    const myAPI::WriteResult cancelled = co_await myAPI::cancelReceipt(held.docNo);
    if (!cancelled)
        qDebug().noquote() << "take-over of" << held.docNo << "-" << cancelled.userMessage();
    // A cancel whose reply was lost is settled by reading the receipt.
    const auto header = co_await headerOf(held.docNo);
    // The stored status alone decides, not the reply to the cancel. If the header cannot be read
    // the answer is Failed, even when the cancel went through.
    if (header && *header && (*header)->status == QLatin1String("I"))
        co_return TakeOver::TakenOver;
    co_return TakeOver::Failed;
}

// The two optionals keep two cases apart: the outer one is empty when the read failed, the inner
// one when the read worked but no row has this number.
QCoro::Task<std::optional<std::optional<BillHeaderModel>>> headerOf(QString docNo, QString *why)
{
    myAPI::Fields byNo;
    byNo.append({QStringLiteral("sBillNo"), docNo});
    const myAPI::ListResult<BillHeaderModel> rows =
        co_await myAPI::readListChecked<BillHeaderModel>(QStringLiteral("GetBillHeader.php"), byNo);
    if (!rows) {
        // `why` may be null, as in takeOver, which has no use for the reason.
        if (why)
            *why = rows.failure;
        co_return std::nullopt;
    }
    for (const BillHeaderModel &h : *rows)
        if (h.docNo == docNo)
            co_return std::optional<BillHeaderModel>(h);
    co_return std::optional<BillHeaderModel>();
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
    // Rows without an order number are dropped, and of rows repeating one the first is kept, so
    // callers can count and join the orders as they are.
    for (const OrderTransModel &o : *rows)
        if (!o.orderID.isEmpty() && !seen.contains(o.orderID)) {
            seen << o.orderID;
            out << o;
        }
    co_return out;
}

QCoro::Task<QString> tableNameOf(QString tableNo)
{
    // This read throws instead of returning a failure. The name is only for display, so an
    // ApiError is logged and the table's number is returned in its place.
    try {
        const QList<myAPI::TableList> tables = co_await myAPI::getTableDefaultList();
        co_return ordersteps::nameOfTable(tables, tableNo, tableNo);
    } catch (const myAPI::ApiError &e) {
        qDebug().noquote() << "table names:" << e.what();
    }
    co_return tableNo;
}

} // namespace paidorders
