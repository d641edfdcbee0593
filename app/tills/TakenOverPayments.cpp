/*
 * Finds money left on cancelled receipts by narrowing in stages: the listing, its cancelled rows,
 * those whose header covers an order asked about, then their payments. The first failed read ends
 * the whole search as a failure, so an empty result means nothing was found, not that something
 * went unread. The result feeds the text shown to the cashier.
 */
#include "TakenOverPayments.h"

#include "client/FewAtATime.h"
#include "documents/ReceiptStates.h"
#include "records/ReceiptItemModel.h"

#include <functional>

namespace takenover {

namespace {

// The cancelled receipts covering the orders asked about, and their
// payments as read now.
struct Found {
    // The three lists run in parallel: index i is the same receipt in each.
    QList<ReceiptItemModel> rows;
    QList<receiptstates::Cover> covers;
    QList<myAPI::ListResult<BillPaymentModel>> payments;
};

// Holds its own share of `f`, which keeps the lists alive while the read is suspended. Each task
// writes only slot i, so the reads may finish in any order.
QCoro::Task<> readPayments(std::shared_ptr<Found> f, int i)
{
    const ReceiptItemModel r = f->rows.at(i);
    f->payments[i] = co_await receiptstates::paymentsOf(r.updateType, r.docNo);
}

} // namespace

QCoro::Task<myAPI::ListResult<PaidOnCancelled>> paidOnCancelled(QStringList orders, QString since,
                                                                std::shared_ptr<paidorders::Listing> listing)
{
    using Result = myAPI::ListResult<PaidOnCancelled>;
    if (orders.isEmpty())
        co_return QList<PaidOnCancelled>{};
    if (!listing)
        listing = std::make_shared<paidorders::Listing>();
    const QString from = paidorders::comparableDate(since);
    const myAPI::ListResult<ReceiptItemModel> rows = co_await listing->since(since);
    if (!rows)
        co_return Result::failing(rows.failure);
    QList<ReceiptItemModel> cancelled;
    QList<receiptstates::Listed> listed;
    QStringList seen;
    for (const ReceiptItemModel &r : *rows) {
        const QString at = paidorders::comparableDate(r.docDate);
        // An empty `from` switches the date filter off; a receipt listed twice is taken once, or
        // its payments would be reported twice.
        if (r.status != QLatin1String("I") || seen.contains(r.docNo) || (!from.isEmpty() && at < from))
            continue;
        seen << r.docNo;
        cancelled << r;
        listed.append({r.docNo, r.updateType, r.status, r.grandTotalAmount, r.docDate});
    }
    const myAPI::ListResult<std::optional<receiptstates::Cover>> covers = co_await receiptstates::coversOf(listed);
    if (!covers)
        co_return Result::failing(covers.failure);
    auto found = std::make_shared<Found>();
    for (qsizetype i = 0; i < cancelled.size(); ++i) {
        // Covers are matched to receipts by position, so `listed` and `cancelled` must be filled
        // together.
        const std::optional<receiptstates::Cover> &cover = covers->at(i);
        if (!cover)
            continue;
        bool ours = false;
        // One shared order is enough: a receipt for orders 11 and 12 counts when only 12 was asked
        // about.
        for (const QString &o : paidorders::ordersIn(cover->orderNo))
            ours = ours || orders.contains(o);
        if (!ours)
            continue;
        found->rows << cancelled.at(i);
        found->covers << *cover;
    }
    // Read each time: a payment may land on it after its cancel.
    found->payments.resize(found->rows.size());
    std::function<QCoro::Task<>(int)> one = [found](int i) { return readPayments(found, i); };
    co_await myAPI::fewAtATime(int(found->rows.size()), one, receiptstates::kReadsAtOnce);
    QList<PaidOnCancelled> out;
    for (qsizetype i = 0; i < found->rows.size(); ++i) {
        const myAPI::ListResult<BillPaymentModel> payments = found->payments.at(i);
        if (!payments)
            co_return Result::failing(payments.failure);
        PaidOnCancelled c;
        c.docNo = found->rows.at(i).docNo;
        c.orders = paidorders::ordersIn(found->covers.at(i).orderNo);
        for (const BillPaymentModel &p : *payments) {
            const std::optional<Money> amount = Money::parse(p.payAmount);
            if (!amount)   // a payment that is no amount is no "nothing paid"
                co_return Result::failed(myAPI::unreadableReply("a payment amount that is no number",
                                                                QStringLiteral("GetBillPayment.php")));
            c.paid += *amount;
        }
        // Tests for payment rows, not for the sum: a receipt whose payments add up to zero is
        // still reported. The till's title is looked up only for receipts that pass.
        if (payments->isEmpty())
            continue;
        c.payments = *payments;
        c.till = co_await receiptstates::tillTitle(found->covers.at(i).deviceID);
        out << c;
    }
    co_return out;
}

// The earliest order date bounds the search: with orders from 18:00 and 19:30 it starts at 18:00,
// so receipts of the older order are not cut off. `lines` is used up before the task is returned,
// so the caller need not keep it.
QCoro::Task<myAPI::ListResult<PaidOnCancelled>> paidOnCancelled(const QList<OrderGroupItemModel> &lines,
                                                                std::shared_ptr<paidorders::Listing> listing)
{
    QStringList orders;
    QStringList dates;
    for (const OrderGroupItemModel &l : lines)
        if (!orders.contains(l.orderID)) {
            orders << l.orderID;
            dates << l.docDate;
        }
    return paidOnCancelled(orders, paidorders::earliest(dates), std::move(listing));
}

// Gives an empty text when nothing was found. All five values go in through one arg() call, so a
// percent sign in a till's title is not taken for a placeholder.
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

} // namespace takenover
