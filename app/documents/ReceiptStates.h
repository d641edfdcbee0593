#pragma once
// The state of a stored receipt, as every till reads it from the service
// alone: in progress (standing, its payments not yet adding up to its grand
// total: a till is writing it, or stopped part-way), paid (standing, its
// payments stored in full) or cancelled (status "I"). Screens that list or
// total receipts read them through here, so a receipt in progress is never
// counted as money taken nor printed as a paid receipt.
//
// Reads are bounded per app run: a receipt once seen paid stays paid (only a
// cancel changes it, and the list's status shows that), so its payments are
// not read again; a receipt's till never changes, nor a till's title. Only
// receipts not yet seen paid have their payments read on each call.

#include "client/ApiCore.h"
#include "records/BillHeaderModel.h"
#include "records/BillPaymentModel.h"
#include "shell/Money.h"

#include <QList>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

namespace receiptstates {

enum class State { InProgress, Paid, Cancelled };

// A receipt as a list gives it (the receipt manager's rows, a report's, the
// shift list's).
struct Listed {
    QString docNo;
    QString updateType;   // "POS", "RECEIPT"; "" when the list has none (read from the header)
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

    bool inProgress() const { return state == State::InProgress; }
    bool paid() const { return state == State::Paid; }
    // "10:41": when it was started, by the service's DocDate.
    QString since() const;
};

// The state of each listed receipt, in the list's order; nullopt when any
// read failed (a screen then says it could not read, never shows a partial
// total). A grand total that is no amount fails the read as well.
QCoro::Task<std::optional<QList<Receipt>>> statesOf(QList<Listed> listed);

// The receipts stored between `from` and `to` ("yyyy-MM-dd HH:mm:ss", as
// GetBillHeaderTrans takes them) with their states; nullopt when not read.
QCoro::Task<std::optional<QList<Receipt>>> between(QString from, QString to);

// One receipt read afresh (its header, then its payments unless it was seen
// paid): what to trust right before printing it. nullopt when it could not
// be read or is not on the service.
QCoro::Task<std::optional<Receipt>> current(QString docNo);

// What several receipts add up to: money taken counts only paid receipts.
struct Totals {
    Money taken;
    Money inProgress;
    QList<Receipt> inProgressReceipts;
};
Totals totalsOf(const QList<Receipt> &receipts);

// "in progress at POS02 since 10:41", in the user's language.
QString inProgressText(const Receipt &r);
// "Receipt R0001 (253.00) in progress at POS02 since 10:41: not counted as taken."
QString notCountedText(const Receipt &r);

// The receipt's header as the service has it now: nullopt when not read, an
// empty optional inside when there is no such receipt.
// `why`, when given, gets which read failed and why.
QCoro::Task<std::optional<std::optional<BillHeaderModel>>> headerOf(QString docNo, QString *why = nullptr);
// Its payments (GetBillPayment); not read: no value, and its failure says why.
QCoro::Task<myAPI::ListResult<BillPaymentModel>> paymentsOf(QString updateType, QString docNo);
// Whether `payments` add up to `total`; nullopt when one is no amount.
std::optional<bool> paidInFull(const QList<BillPaymentModel> &payments, Money total);
// A till's point-of-sale title ("POS02"), read once per app run; its device
// id while it could not be read.
QCoro::Task<QString> tillTitle(QString deviceId);

// Forgets what this app read (tests start a new shop).
void forgetRead();

} // namespace receiptstates
