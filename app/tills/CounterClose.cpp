#include "CounterClose.h"

#include "PaidOrders.h"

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

// Since when this app has seen an order on the counter table unpaid.
QHash<QString, QElapsedTimer> &unpaidSince()
{
    static QHash<QString, QElapsedTimer> seen;
    return seen;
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
    for (auto it = unpaidSince().begin(); it != unpaidSince().end();)
        it = openIds.contains(it.key()) ? std::next(it) : unpaidSince().erase(it);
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
    QStringList held;
    if (!unknown.isEmpty()) {
        paidorders::Options options;
        options.stopWhenAllFound = true;
        const auto receipts = co_await paidorders::covering(counter, unknown, since, options);
        if (!receipts) {
            res.write = myAPI::WriteResult::unreached(QStringLiteral("counter receipts not read"), false);
            co_return res;
        }
        const QStringList covered = paidorders::coveredBy(*receipts, true);
        for (const QString &o : unknown) {
            if (covered.contains(o))
                continue;
            unpaid << o;
            // A receipt in progress (a till writing it, or stopped part-way)
            // holds its order: never closed unpaid as stale.
            const QList<paidorders::Receipt> holding = paidorders::inProgressFor(*receipts, o);
            if (!holding.isEmpty())
                held << o;
            for (const paidorders::Receipt &r : holding)
                if (paidorders::mayTakeOver(r) && !res.mayTakeOver.contains(r))
                    res.mayTakeOver << r;
        }
    }
    for (const QString &o : unpaid) {
        auto it = unpaidSince().find(o);
        if (it == unpaidSince().end()) {
            QElapsedTimer seen;
            seen.start();
            it = unpaidSince().insert(o, seen);
        }
        if (known.inProgressHere.contains(o) || held.contains(o) || it->elapsed() < staleAfterMs)
            res.unpaid << o;
        else
            for (const OrderTransModel &row : *open)
                if (row.orderID == o) {
                    res.closedUnpaid << qMakePair(o, row.orderAmount);
                    break;
                }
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
        res.closedUnpaid.clear();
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
