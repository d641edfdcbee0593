#pragma once
// The close of the shop's counter table after a counter sale. Every till
// sells there, and the table's reset (ResetOrderHeader, or
// ResetOrderHeaderN1 when the kitchen display keeps paid orders) closes every
// open order on it, also a sale another till is still writing: closed before
// its kitchen rows arrive, those rows stay up for ever; closed and then
// undone, it cannot be cancelled any more (the cancel takes open orders only).
//
// So a till resets the counter table only when every open order there is
// paid: a sale paid on this till and waiting for its close, or an order a
// standing counter receipt ("POS", its OrderNo) covers. Anything else on it
// keeps the reset for later (this till's retry, or another till's close
// after its own payment), except an order seen unpaid there for longer than
// `staleAfterMs`: a waiter's order or one a till left behind in a crash, which
// must not hold the counter open for ever. A sale in progress on this till is
// never taken as stale here.

#include "PaidOrders.h"
#include "client/ApiCore.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

namespace counterclose {

enum class Outcome {
    Closed,      // the reset was sent and stored
    NotNeeded,   // the order is not open any more (another till's reset closed it)
    Deferred,    // an order in progress stands there: the reset waits
    Failed       // a read or the reset failed; `write` says why
};

struct Result {
    Outcome outcome = Outcome::Failed;
    myAPI::WriteResult write;
    QStringList unpaid;   // the orders a deferred close waits for
    // Orders the reset closed unpaid (seen unpaid past `staleAfterMs`): a
    // loss the cashier is shown with its order and amount.
    QList<QPair<QString, QString>> closedUnpaid;   // order, amount
    // Receipts in progress of other tills that hold the close and are old
    // enough to be taken over (on the cashier's confirmation).
    QList<paidorders::Receipt> mayTakeOver;
    bool done() const { return outcome == Outcome::Closed || outcome == Outcome::NotNeeded; }
};

// What this till knows of the counter table's orders.
struct Known {
    QStringList paidHere;         // paid on this till, waiting for the close
    QStringList inProgressHere;   // this till's sales not stored whole (never stale)
};

// Closes the counter table `counter` for `ownOrder` (empty: for whatever is
// paid there; NotNeeded when nothing is open) when everything open there is
// paid.
QCoro::Task<Result> close(QString showKds, QString counter, QString ownOrder, Known known);

// How long an unpaid order must have been seen on the counter table before
// it no longer holds the close (milliseconds; 0: at once).
extern int staleAfterMs;

} // namespace counterclose
