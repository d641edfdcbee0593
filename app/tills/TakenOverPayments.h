#pragma once
// Payments stored on a receipt that was cancelled while its orders stayed
// open: a till stopped part-way, another took its receipt over, and a
// payment landed on it before or after the cancel. The guests may have paid
// there, so whatever till opens that table's bill asks before charging them
// again, for as long as those orders are open. The payments are read from
// the service each time, never from what one till remembers.

#include "PaidOrders.h"

#include "client/ApiCore.h"
#include "records/BillPaymentModel.h"
#include "records/OrderGroupItemModel.h"
#include "shell/Money.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

#include <qcoro/qcorotask.h>

namespace takenover {

// A cancelled receipt covering some of the orders asked about, with what
// is stored as paid on it.
struct PaidOnCancelled {
    QString docNo;
    QString till;   // its till's point-of-sale title, else its device id
    QStringList orders;
    QList<BillPaymentModel> payments;
    Money paid;
};

// The cancelled receipts stored at or after `since` (the earliest of the
// orders' DocDates) that cover any of `orders` and hold a payment. One list
// read (GetBillHeaderTrans; `listing`'s when given), one header read per
// cancelled receipt this till never read (what it covers never changes:
// kept across starts), one payment read per cancelled receipt that covers
// these orders, each time (a payment may land after the cancel); the reads
// a few at a time. No value when a read failed: its failure says which and
// why.
QCoro::Task<myAPI::ListResult<PaidOnCancelled>> paidOnCancelled(QStringList orders, QString since,
                                                                std::shared_ptr<paidorders::Listing> listing = {});
// The same for the orders of a bill's lines.
QCoro::Task<myAPI::ListResult<PaidOnCancelled>> paidOnCancelled(const QList<OrderGroupItemModel> &lines,
                                                                std::shared_ptr<paidorders::Listing> listing = {});

// What the cashier is told of them before the guests are charged: each
// receipt, its till and what was paid on it.
QString checkText(const QList<PaidOnCancelled> &found);

} // namespace takenover
