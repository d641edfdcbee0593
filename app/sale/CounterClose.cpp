#include "CounterClose.h"

#include "client/CartApi.h"
#include "records/BillHeaderModel.h"
#include "records/OrderTransModel.h"
#include "records/ReceiptItemModel.h"

#include <QDate>
#include <QDebug>
#include <QElapsedTimer>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <optional>

namespace counterclose {

int staleAfterMs = 3 * 60 * 1000;

namespace {

// What this app learnt of the counter table: the order each counter receipt
// pays (a stored receipt keeps it), and since when an order has been seen
// there unpaid.
struct Watch {
    QHash<QString, QString> orderOfReceipt;   // DocNo + DocDate -> OrderNo
    QHash<QString, QElapsedTimer> unpaidSince;
};

Watch &watch()
{
    static Watch w;
    return w;
}

const QString kDay = QStringLiteral("yyyy-MM-dd");

// The orders that a standing counter receipt kept since `since` (an order's
// DocDate: its receipt comes after it) pays, until every `wanted` one is
// found; nullopt when not read.
QCoro::Task<std::optional<QSet<QString>>> coveredOrders(QString counter, QString since, QStringList wanted)
{
    const QDate from = QDate::fromString(since.left(10), kDay);
    const QDate start = from.isValid() ? from : QDate::currentDate();
    const QDate end = std::max(QDate::currentDate(), start).addDays(1);
    myAPI::Fields f;
    f.append({QStringLiteral("sDateFrom"), start.toString(kDay) + QStringLiteral(" 00:00:00")});
    f.append({QStringLiteral("sDateTo"), end.toString(kDay) + QStringLiteral(" 23:59:59")});
    f.append({QStringLiteral("sSort"), QStringLiteral("ASC")});
    const auto receipts =
        co_await myAPI::readListChecked<ReceiptItemModel>(QStringLiteral("GetBillHeaderTrans.php"), f);
    if (!receipts)
        co_return std::nullopt;
    QSet<QString> covered;
    for (const ReceiptItemModel &r : *receipts) {
        if (r.status != u"A" || r.updateType != u"POS" || r.tableNo != counter || r.docDate < since)
            continue;
        const QString key = r.docNo + QLatin1Char('|') + r.docDate;
        if (!watch().orderOfReceipt.contains(key)) {
            myAPI::Fields one;
            one.append({QStringLiteral("sBillNo"), r.docNo});
            const auto header =
                co_await myAPI::readListChecked<BillHeaderModel>(QStringLiteral("GetBillHeader.php"), one);
            if (!header)
                co_return std::nullopt;
            QString order;
            for (const BillHeaderModel &h : *header)
                if (h.docNo == r.docNo && h.status == u"A")
                    order = h.orderNo;
            if (order.isEmpty())
                continue;   // not one the list showed; read again next time
            watch().orderOfReceipt.insert(key, order);
        }
        const QString order = watch().orderOfReceipt.value(key);
        covered.insert(order);
        wanted.removeAll(order);
        if (wanted.isEmpty())
            break;   // every order asked about is paid
    }
    co_return covered;
}

} // namespace

QCoro::Task<Result> close(QString showKds, QString counter, QString ownOrder, Known known)
{
    Result res;
    myAPI::Fields f;
    f.append({QStringLiteral("sTableNo"), counter});
    const auto open = co_await myAPI::readListChecked<OrderTransModel>(QStringLiteral("GetOrderHeaderTable.php"), f);
    if (!open) {
        res.write = myAPI::WriteResult::unreached(QStringLiteral("open orders of the counter table not read"), false);
        co_return res;
    }
    QStringList openIds;
    for (const OrderTransModel &o : *open)
        if (o.tableNo == counter && !openIds.contains(o.orderID))
            openIds << o.orderID;
    // Orders no longer open need no watching.
    for (auto it = watch().unpaidSince.begin(); it != watch().unpaidSince.end();)
        it = openIds.contains(it.key()) ? std::next(it) : watch().unpaidSince.erase(it);
    if (openIds.isEmpty() || (!ownOrder.isEmpty() && !openIds.contains(ownOrder))) {
        res.outcome = Outcome::NotNeeded;   // closed by another till's reset meanwhile
        co_return res;
    }

    QString since;
    QStringList unknown;
    for (const OrderTransModel &o : *open) {
        if (o.tableNo != counter || known.paidHere.contains(o.orderID) || unknown.contains(o.orderID))
            continue;
        unknown << o.orderID;
        if (since.isEmpty() || o.orderDate < since)
            since = o.orderDate;
    }
    QStringList unpaid;
    if (!unknown.isEmpty()) {
        const std::optional<QSet<QString>> covered = co_await coveredOrders(counter, since, unknown);
        if (!covered) {
            res.write = myAPI::WriteResult::unreached(QStringLiteral("counter receipts not read"), false);
            co_return res;
        }
        for (const QString &o : unknown)
            if (!covered->contains(o))
                unpaid << o;
    }
    for (const QString &o : unpaid) {
        auto it = watch().unpaidSince.find(o);
        if (it == watch().unpaidSince.end()) {
            QElapsedTimer seen;
            seen.start();
            it = watch().unpaidSince.insert(o, seen);
        }
        if (known.inProgressHere.contains(o) || it->elapsed() < staleAfterMs)
            res.unpaid << o;
    }
    // The receipts took a few reads: an order stored meanwhile would be
    // closed unpaid. The open orders are read again just before the reset.
    if (res.unpaid.isEmpty() && !unknown.isEmpty()) {
        const std::optional<QStringList> now = co_await myAPI::openOrdersOf(counter);
        if (!now) {
            res.write = myAPI::WriteResult::unreached(QStringLiteral("open orders of the counter table not read"), false);
            co_return res;
        }
        // Another till's reset closed what this close was for meanwhile: a
        // reset now could only close an order stored since, unpaid.
        if (now->isEmpty() || (!ownOrder.isEmpty() && !now->contains(ownOrder))) {
            res.outcome = Outcome::NotNeeded;
            co_return res;
        }
        for (const QString &o : *now)
            if (!openIds.contains(o))
                res.unpaid << o;
    }
    if (!res.unpaid.isEmpty()) {
        qDebug().noquote() << "counter table" << counter << "not reset yet: unpaid" << res.unpaid.join(QLatin1Char(' '));
        res.outcome = Outcome::Deferred;
        co_return res;
    }
    if (!unpaid.isEmpty())
        qDebug().noquote() << "counter table" << counter << "reset with stale unpaid" << unpaid.join(QLatin1Char(' '));
    res.write = co_await myAPI::clearKDS(showKds, counter);
    res.outcome = res.write ? Outcome::Closed : Outcome::Failed;
    co_return res;
}

} // namespace counterclose
