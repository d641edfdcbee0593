#pragma once
// What a table's close waits for on this till, and what else stands on the
// table: a paid counter sale's order is closed by the table's reset, a paid
// table bill's orders (paidbill::keepForClose) by the table's next close.
// Until then they are paid, not unbilled: neither keeps the table open nor
// is billed again.

#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

namespace tableclose {

// The journal kind of paid counter sales whose order is not closed yet, by
// order number.
QString counterResetKind();

// Orders paid on this till, on the table, whose close is still to come.
QStringList paidOrdersWaiting(const QString &tableNo);

// The open orders of the table other than `own`, paid sales' orders
// waiting for their close on this till and orders a paid receipt of any
// till covers; {"?", why} when they could not be read (why: which read
// failed and why). An order a receipt in progress holds is neither payable
// nor closable: it counts as another order (it keeps the table open) unless
// `heldIsOther` is false (a bill checking what it may pay leaves it out as
// not payable).
QCoro::Task<QStringList> othersOnTable(QString tableNo, QStringList own, bool heldIsOther = true);

} // namespace tableclose
