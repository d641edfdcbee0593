#pragma once
// The state of a stored receipt, as every till reads it from the service
// alone: in progress (standing, its payments not yet adding up to its grand
// total: a till is writing it, or stopped part-way), paid (standing, its
// payments stored in full) or cancelled (status "I"); or not read (its
// payments could not be read, or an amount is no amount: shown "?", never
// counted). Screens that list or total receipts, and the shift close, read
// them through here, so a receipt in progress is never counted as money
// taken nor printed as a paid receipt, and every screen reads one receipt
// the same way.
//
// The rule of "paid": standing, at least one payment row, and the payment
// rows adding up to the grand total. A receipt's payment is always written
// as at least one row (one of 0 for a receipt of no amount), after its
// header: a receipt with no payment row is in progress whatever its total.
//
// Reads are bounded: a receipt once seen paid stays paid (only a cancel
// changes it, and the list's status shows that) for as long as the list
// gives it the same total, across starts (ReceiptStore, in the till's own
// folder, by shop); its payments are not read again. A state that can still
// change (in progress) is never kept. The payments still to read go a few at
// a time on the connection lanes.

#include "client/ApiCore.h"
#include "records/BillHeaderModel.h"
#include "records/BillPaymentModel.h"
#include "shell/Money.h"

#include <QList>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

namespace receiptstates {

enum class State { InProgress, Paid, Cancelled, NotRead };

// Payment reads in flight at once for one list: room is left on the lanes
// for the screen's other reads.
inline constexpr int kReadsAtOnce = 4;

// A receipt as a list gives it (the receipt manager's rows, a report's, the
// shift list's).
struct Listed {
    QString docNo;
    QString updateType;   // "POS", "RECEIPT"; "" when the list has none
    QString status;       // "A" standing, "I" cancelled
    QString grandTotal;   // the receipt's total as the list gives it
    QString docDate;      // the service's, "yyyy-MM-dd HH:mm:ss"
};

struct Receipt {
    QString docNo;
    QString updateType;
    QString docDate;
    Money grandTotal;
    State state = State::InProgress;
    // For a receipt in progress: the till writing it, by its point-of-sale
    // title ("POS02"), else its device id.
    QString deviceID;
    QString till;
    // Not read: which read failed and why.
    QString why;
    // Its payment rows, when they were asked for fresh (Read::FreshPayments).
    QList<BillPaymentModel> payments;

    bool inProgress() const { return state == State::InProgress; }
    bool paid() const { return state == State::Paid; }
    bool notRead() const { return state == State::NotRead; }
    // "10:41": when it was started, by the service's DocDate.
    QString since() const;
};

enum class Read {
    Known,          // a receipt seen paid is taken as paid
    FreshPayments,  // every standing receipt's payments read now and kept (the shift close)
};

// The state of each listed receipt, in the list's order. A receipt that
// could not be read is NotRead (with why); the others are read all the same.
QCoro::Task<QList<Receipt>> statesOf(QList<Listed> listed, Read read = Read::Known);

// The receipts stored between `from` and `to` ("yyyy-MM-dd HH:mm:ss", as
// GetBillHeaderTrans takes them) with their states; nullopt when the list
// was not read (`why` gets why, in the language of the moment).
QCoro::Task<std::optional<QList<Receipt>>> between(QString from, QString to, myAPI::Told *why = nullptr);

// One receipt read afresh (its header, then its payments unless it was seen
// paid): what to trust right before printing it. nullopt when it could not
// be read or is not on the service.
QCoro::Task<std::optional<Receipt>> current(QString docNo);

// What several receipts add up to: money taken counts only paid receipts.
struct Totals {
    Money taken;
    Money inProgress;
    QList<Receipt> inProgressReceipts;
    QList<Receipt> notReadReceipts;
};
Totals totalsOf(const QList<Receipt> &receipts);

// "in progress at POS02 since 10:41", in the user's language.
QString inProgressText(const Receipt &r);
// "Receipt R0001 (253.00) in progress at POS02 since 10:41: not counted as taken."
QString notCountedText(const Receipt &r);
// The note for receipts not read, naming how many and why (the first
// reason); "" when every receipt was read.
QString notReadText(const QList<Receipt> &notRead);
// What a card shows for a receipt not read.
inline QString unknownMark() { return QStringLiteral("?"); }

// What a receipt covers: the orders its header names (OrderNo) and the till
// that stored it. A header never changes once stored (a cancel changes only
// its status), so it is kept across starts, by number and DocDate.
struct Cover {
    QString orderNo;
    QString deviceID;
    // Its header's status when it was read now ("A", "I"); "" when kept.
    QString statusRead;
};
// What each of `listed` covers, in the list's order: kept, else its header
// read, a few at a time; an empty optional for one the service no longer
// has. No value when a header could not be read: its failure says why.
QCoro::Task<myAPI::ListResult<std::optional<Cover>>> coversOf(QList<Listed> listed);

// The receipt's header as the service has it now: nullopt when not read, an
// empty optional inside when there is no such receipt.
// `why`, when given, gets which read failed and why.
QCoro::Task<std::optional<std::optional<BillHeaderModel>>> headerOf(QString docNo, QString *why = nullptr);
// Its payments (GetBillPayment); not read: no value, and its failure says why.
QCoro::Task<myAPI::ListResult<BillPaymentModel>> paymentsOf(QString updateType, QString docNo);
// Whether `payments` add up to `total` (no row: not paid); nullopt when one
// is no amount.
std::optional<bool> paidInFull(const QList<BillPaymentModel> &payments, Money total);
// A till's point-of-sale title ("POS02"), read once per app run; its device
// id while it could not be read.
QCoro::Task<QString> tillTitle(QString deviceId);

// Forgets what this app read and what its store kept (tests start a new shop).
void forgetRead();
// Forgets what this run read; the store stays (tests and benches: a new start).
void forgetThisRun();

} // namespace receiptstates
