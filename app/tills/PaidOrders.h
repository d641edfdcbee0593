#pragma once
// Which of a table's orders are paid, as every till can tell from the
// service alone: a standing receipt ("A") names the orders it covers in its
// header's OrderNo (sorted, joined with ","). The service has no lock, so two
// tills may store a receipt for the same orders; whoever stored one reads the
// table's standing receipts back and keeps it only when it is the sole one
// covering its orders or strictly the earliest of them by the service's
// DocDate. Receipts stored in the same second all lose. Every till reaches the
// same verdict from the same rows, and of two writers at most one reads back
// before the other's header is there: that one's header is the earlier.

#include "client/ApiCore.h"
#include "records/BillHeaderModel.h"
#include "records/BillPaymentModel.h"
#include "records/OrderTransModel.h"
#include "records/ReceiptItemModel.h"
#include "shell/NoticeText.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

namespace paidorders {

// A standing receipt and the orders it covers. Every till reads the same
// state from the service: in progress (its header, its payments not all
// stored yet: a till is writing it, or stopped part-way) or paid (its
// payments add up to its total). A cancelled one is not listed.
struct Receipt {
    QString docNo;
    QString docDate;    // the service's, "yyyy-MM-dd HH:mm:ss"
    QString deviceID;
    QString till;       // the till's point-of-sale title ("POS02"), else its device id
    QString tableNo;
    QString updateType;
    QString grandTotal;
    QStringList orders;
    bool paid = false;
    // The payments stored on it when it was read (a receipt in progress may
    // have some: a split bill's first part).
    QList<BillPaymentModel> payments;
    bool operator==(const Receipt &) const = default;
};

// The receipts listed since a day (listedSince), read once for the reads
// of one opening of a bill (its standing receipts and its cancelled ones): a
// later read from that day or after takes the same list.
class Listing
{
public:
    QCoro::Task<myAPI::ListResult<ReceiptItemModel>> since(QString since);

private:
    QString m_fromDay;
    std::optional<myAPI::ListResult<ReceiptItemModel>> m_rows;
};

// How `covering` reads.
struct Options {
    // Stop reading receipts once each order asked about is covered (a close
    // that only needs to know they are; a bill needs every receipt for its
    // race and reads them all).
    bool stopWhenAllFound = false;
    // The list to read them from; none: listed afresh. A save's checks
    // always list afresh.
    std::shared_ptr<Listing> listing;
};

// A receipt in progress that this till has seen unchanged (the same
// payments) this long may be taken over: far above a save's length,
// seconds even on a slow link. Measured on this till's monotonic clock from
// the first read that found it so, never from the service's DocDate: no
// clock or time zone of another machine can make a fresh receipt look old.
extern int takeOverAfterSecs;

// Seconds this till has seen the receipt in progress unchanged (0 before
// it was read in progress here).
qint64 ageSecs(const Receipt &r);
bool mayTakeOver(const Receipt &r);
// The payments of `r`, as the cashier is told them ("Cash 100.00, Card
// 50.00"); empty when there are none.
QString paymentsText(const QList<BillPaymentModel> &payments);

// The OrderNo of a receipt covering `orders`, and back.
QString orderNoOf(QStringList orders);
QStringList ordersIn(const QString &orderNo);

// The earliest of some DocDate texts ("" when there is none).
QString earliest(const QStringList &docDates);
// A DocDate text as DocDates compare ("yyyy-MM-dd HH:mm:ss").
QString comparableDate(const QString &docDate);

// The receipts listed (GetBillHeaderTrans, every state) from the day of
// `since` (a DocDate; "" for yesterday) to tomorrow by this till's clock:
// the receipts that may cover orders stored since then.
QCoro::Task<myAPI::ListResult<ReceiptItemModel>> listedSince(QString since);

// The standing receipts stored at or after `since` (a DocDate; "" for the
// whole day before) that cover any of `orders`, on whatever table they were
// paid (an order moved after it was paid stands elsewhere than its
// receipt), each with its state; no value when the service could not be
// read, and then `failure` says which read and why. One list read of the
// receipts since that day (or options.listing's), one header read per
// receipt this till never read (what a receipt covers never changes: kept
// across starts), a few at a time, one payment read per covering receipt
// not yet seen paid, and one title read per till.
QCoro::Task<myAPI::ListResult<Receipt>> covering(QString tableNo, QStringList orders, QString since,
                                                 Options options = {});

// Of the open orders `open`, those a standing receipt covers (the
// receipts' orders), or no value (with its failure) when they could not be read.
QCoro::Task<myAPI::ListResult<Receipt>> coveringOpen(QString tableNo, QList<OrderTransModel> open);

// The orders any of `receipts` covers; with `paidOnly`, the paid ones'.
QStringList coveredBy(const QList<Receipt> &receipts, bool paidOnly = false);

// The receipts in progress among `receipts` that cover `order` while no
// paid one does.
QList<Receipt> inProgressFor(const QList<Receipt> &receipts, const QString &order);

// What a cashier is told of orders a receipt in progress holds: which
// receipt, which till, since when, and whether it may be taken over now.
QString heldBy(const Receipt &r);
// The same kept as text ids, for a note shown later.
NoticeText heldByNote(const Receipt &r);

// The verdict on the receipt `own` among the standing receipts covering its
// orders (own included once its header stands).
enum class Verdict {
    Won,       // the only one, or strictly the earliest: it stands
    Lost,      // another is earlier, or one was stored in the same second
    Unknown    // own is not among them: its header is not there (yet)
};
struct Race {
    Verdict verdict = Verdict::Unknown;
    // The earliest other receipt (where the table was paid), when there is one.
    std::optional<Receipt> first;
    // Lost to one stored in the same second (which loses too).
    bool sameMoment = false;
    // On a same-second loss: this receipt's place among the tied ones (by
    // receipt number, the same on every till). The tied tills pay again in
    // that order, one after another, so one receipt stands.
    int tieRank = 0;
};
Race raceOf(const QList<Receipt> &receipts, const QString &own);

// What the cashier of a bill that was not kept is told: where the table's
// orders were paid instead (receipt and till), or that another till stored
// one in the same second and both must be paid again.
NoticeText whereItWasPaid(const Race &race);
// The same for the earliest of `receipts` (a bill refused before it was
// stored): paid there, or being paid there (a receipt in progress).
NoticeText whereItWasPaid(const QList<Receipt> &receipts);

// The receipt `docNo`'s header as the service has it now: nullopt when not
// read (`why`, when given, then says which read failed and why), an empty
// optional inside when there is no such receipt.
QCoro::Task<std::optional<std::optional<BillHeaderModel>>> headerOf(QString docNo, QString *why = nullptr);

// Takes over `held`, a receipt in progress of another till that holds
// orders: a receipt cancel, so only for a user with the right to cancel
// receipts. Read again, it is cancelled (UpdateCancelReceipt) only while it
// is still in progress, unchanged, and old enough to be taken over. Its
// payments are read again after the cancel: one that arrived meanwhile
// (its till came back and charged) is given back to the caller, who must
// not take the guests' money again without asking.
enum class TakeOver {
    TakenOver,   // cancelled: its orders are payable again
    NotNeeded,   // finished, cancelled, changed or too young by now
    NotAllowed,  // the user signed in may not cancel receipts
    Failed       // not read, or the cancel not stored
};
struct TakenOver {
    TakeOver outcome = TakeOver::Failed;
    // TakenOver: payments stored on it that the cashier was not shown when
    // asked (they arrived between the question and the cancel, or after).
    QList<BillPaymentModel> arrived;
    // TakenOver: the cancel could be read, but its payments could not.
    bool paymentsUnread = false;
};
QCoro::Task<TakenOver> takeOver(Receipt held);
// The right to take over (to cancel receipts) of the user signed in.
bool mayCancelReceipts();
// What the cashier is asked before a take-over: the till, how long this
// till has seen it unchanged, the orders, what is stored on it, and to check
// with that till or the guests first (they may have paid there).
QString takeOverQuestion(const Receipt &r);
// What a cashier without the right is told instead of that question.
QString takeOverNeedsRight(const Receipt &r);
// What the cashier of the taking till is told of payments that arrived on
// a receipt it took over (till, amount, when this till saw them).
QString arrivedText(const Receipt &r, const QList<BillPaymentModel> &arrived);

// A paid receipt that covers open orders but whose lines were never
// written: its till stopped after the payments. True when it has none;
// nullopt when not read. A receipt once seen with lines is not read again.
QCoro::Task<std::optional<bool>> linesMissing(QString docNo);
// Such a receipt seen so by this till for takeOverAfterSecs (this till's
// clock) may be finished here: its lines from the orders it covers, its
// stock out, the table closed.
bool mayFinish(const Receipt &r);
// What the cashier is asked before finishing it, and told without the right.
QString finishQuestion(const Receipt &r);
QString paidWithoutLines(const Receipt &r);

// Forgets what this app read of receipts (tests start a new shop).
void forgetRead();
// Forgets what this run read; what the till keeps across starts stays
// (tests and benches: a new start).
void forgetThisRun();

// The open orders of a table with the day they were stored; no value (with
// its failure) when they could not be read.
QCoro::Task<myAPI::ListResult<OrderTransModel>> openOrders(QString tableNo);

// The table's name as the table list has it (the number when it has none or
// the list could not be read).
QCoro::Task<QString> tableNameOf(QString tableNo);

} // namespace paidorders
