/*
 * Narrows a table's open orders down to those that still count as unbilled, in two passes: first
 * it drops what this till knows locally, then what receipts of any till cover. The local pass runs
 * first, so the receipt lookup is asked only about the orders left over.
 */
#include "TableClose.h"

#include "PaidBillSteps.h"
#include "PaidOrders.h"

#include "documents/JournalRecords.h"
#include "documents/SaveJournal.h"

namespace tableclose {

QString counterResetKind()
{
    return QStringLiteral("CounterSaleReset");
}

QStringList paidOrdersWaiting(const QString &tableNo)
{
    QStringList out = paidbill::waitingForClose(tableNo);
    const QString kind = counterResetKind();
    // The journal lists unfinished resets of all tables, so each record's own table decides
    // whether it belongs here.
    for (const QString &order : journal::SaveJournal::unfinished(kind))
        if (journal::SaveJournal(kind, order).record<journal::CounterSaleResetRecord>().table == tableNo)
            out << order;
    return out;
}

QCoro::Task<QStringList> othersOnTable(QString tableNo, QStringList own, bool heldIsOther)
{
    const myAPI::ListResult<OrderTransModel> open = co_await paidorders::openOrders(tableNo);
    if (!open)
        co_return QStringList{QStringLiteral("?"), open.failure};
    // Orders paid on this till and waiting for their close are not unbilled.
    own << paidOrdersWaiting(tableNo);
    QList<OrderTransModel> rest;
    for (const OrderTransModel &o : *open)
        if (!own.contains(o.orderID))
            rest << o;
    // Nor are those a standing receipt of any till covers.
    const myAPI::ListResult<paidorders::Receipt> paid = co_await paidorders::coveringOpen(tableNo, rest);
    // A failed read returns a non-empty list, so a caller testing for emptiness can't mistake it
    // for a clear table.
    if (!paid)
        co_return QStringList{QStringLiteral("?"), paid.failure};
    const QStringList covered = paidorders::coveredBy(*paid, heldIsOther);
    QStringList others;
    for (const OrderTransModel &o : rest)
        if (!covered.contains(o.orderID))
            others << o.orderID;
    co_return others;
}

} // namespace tableclose
