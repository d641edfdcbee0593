#include "TakenOverPayments.h"

#include "PaidOrders.h"

#include "documents/ReceiptStates.h"
#include "records/BillHeaderModel.h"
#include "records/ReceiptItemModel.h"

#include <QHash>

namespace takenover {

namespace {

// What a cancelled receipt covers and its till, by DocNo and DocDate: a
// cancel is for good and a header never changes.
struct Covered {
    QString orderNo;
    QString deviceID;
};
QHash<QString, Covered> &memory()
{
    static QHash<QString, Covered> m;
    return m;
}

} // namespace

QCoro::Task<myAPI::ListResult<PaidOnCancelled>> paidOnCancelled(QStringList orders, QString since)
{
    using Result = myAPI::ListResult<PaidOnCancelled>;
    if (orders.isEmpty())
        co_return QList<PaidOnCancelled>{};
    const QString from = paidorders::comparableDate(since);
    const myAPI::ListResult<ReceiptItemModel> rows = co_await paidorders::listedSince(since);
    if (!rows)
        co_return Result::failing(rows.failure);
    QList<PaidOnCancelled> out;
    QStringList seen;
    for (const ReceiptItemModel &r : *rows) {
        const QString at = paidorders::comparableDate(r.docDate);
        if (r.status != QLatin1String("I") || seen.contains(r.docNo) || (!from.isEmpty() && at < from))
            continue;
        seen << r.docNo;
        const QString key = r.docNo + QLatin1Char('@') + at;
        if (!memory().contains(key)) {
            QString why;
            const auto header = co_await receiptstates::headerOf(r.docNo, &why);
            if (!header)
                co_return Result::failing(why);
            if (!*header)
                continue;
            memory().insert(key, {(*header)->orderNo, (*header)->deviceID});
        }
        const Covered covered = memory().value(key);
        PaidOnCancelled c;
        c.docNo = r.docNo;
        c.orders = paidorders::ordersIn(covered.orderNo);
        bool ours = false;
        for (const QString &o : std::as_const(c.orders))
            ours = ours || orders.contains(o);
        if (!ours)
            continue;
        // Read each time: a payment may land on it after its cancel.
        const auto payments = co_await receiptstates::paymentsOf(r.updateType, r.docNo);
        if (!payments)
            co_return Result::failing(payments.failure);
        for (const BillPaymentModel &p : *payments) {
            const std::optional<Money> amount = Money::parse(p.payAmount);
            if (!amount)   // a payment that is no amount is no "nothing paid"
                co_return Result::failed(myAPI::unreadableReply("a payment amount that is no number",
                                                                QStringLiteral("GetBillPayment.php")));
            c.paid += *amount;
        }
        if (payments->isEmpty())
            continue;
        c.payments = *payments;
        c.till = co_await receiptstates::tillTitle(covered.deviceID);
        out << c;
    }
    co_return out;
}

QCoro::Task<myAPI::ListResult<PaidOnCancelled>> paidOnCancelled(const QList<OrderGroupItemModel> &lines)
{
    QStringList orders;
    QStringList dates;
    for (const OrderGroupItemModel &l : lines)
        if (!orders.contains(l.orderID)) {
            orders << l.orderID;
            dates << l.docDate;
        }
    return paidOnCancelled(orders, paidorders::earliest(dates));
}

QString checkText(const QList<PaidOnCancelled> &found)
{
    QStringList parts;
    for (const PaidOnCancelled &c : found)
        //: %1 receipt, %2 till, %3 amount paid on it, %4 the payments, %5 its orders
        parts << qtTrId("bill.PaidOnCancelledReceipt")
                     .arg(c.docNo, c.till, c.paid.displayText(), paidorders::paymentsText(c.payments),
                          c.orders.join(QStringLiteral(", ")));
    return parts.join(QLatin1Char(' '));
}

void forgetRead()
{
    memory().clear();
}

} // namespace takenover
