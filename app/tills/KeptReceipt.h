#pragma once
// Finishing a receipt whose header stands (a table bill or a counter sale):
// one rule for both. Another till may take a receipt in progress over
// (cancel it) while its own till is away; that till, back, must write
// nothing more onto it. So the receipt's state is read right before its
// payments and its lines when the save resumes an earlier try, right
// before its stock document, and after its last write. Cancelled: nothing more is
// written, the stock it moved for it comes back as a cancel brings it back,
// and the cashier is told what was written and who took the receipt. A
// write already on its way when the cancel landed is found by the last
// read: never "finished".

#include "PaidBillSteps.h"
#include "documents/SaveJournal.h"
#include "shell/NoticeText.h"

#include <QString>
#include <QStringList>

#include <optional>

#include <qcoro/qcorotask.h>

namespace keptreceipt {

// A receipt's standing as the service holds it now.
enum class Standing { Standing, Cancelled, Missing, Unread };
QCoro::Task<Standing> standingOf(QString docNo);

struct Finish {
    enum class Outcome {
        Stored,     // every step stored and the receipt still stands
        Stopped,    // a step or a read failed: kept for the next try (run says why)
        Cancelled,  // cancelled on another till: nothing more written
        // Paid, and its lines written by another till (this one stopped
        // before them and was away long): nothing more written here.
        FinishedElsewhere,
        // Another till holds the claim to finish its lines and stock
        // (FinishClaim.h): nothing written here; `why` names that till.
        Held
    };
    Outcome outcome = Outcome::Stored;
    journal::RunResult run;
    // Stopped at a read of the receipt's state: what the cashier is told.
    NoticeText why;
    // Cancelled: what this till had stored on it, and the stock it put back.
    QList<BillPaymentModel> paymentsStored;
    // Payments sent without an answer whose read-back could not be read.
    QList<BillPaymentModel> paymentsInDoubt;
    bool linesStored = false;
    QStringList stockBack;        // the items whose stock came back
    bool stockBackKept = false;   // not back yet: finished with the next receipt manager
};

// Runs the steps that store `bill`, kept in `j` (which the caller holds),
// by the rule above. `resumed`: the header was stored by an earlier try.
// `claimed`: its lines and stock are written only under the receipt's
// finish claim (a paid table bill another till may be finishing).
QCoro::Task<Finish> finish(journal::SaveJournal j, paidbill::PaidBill bill, bool resumed, bool claimed = false);

// Lines or a stock document of the receipt stored that this till never
// sent: another till finished it. nullopt when they could not be read.
QCoro::Task<std::optional<bool>> finishedByAnother(journal::SaveJournal j, paidbill::PaidBill bill);

// The receipt finished whole by another till: its stock document stored
// (written after every line), or its lines when it moves no stock. Read
// under another till's finish claim: a claim whose take-back was refused
// and never tried again (its till's app ended) stands first until it ages
// out, the receipt finished meanwhile. nullopt when not read.
QCoro::Task<std::optional<bool>> finishedWhole(journal::SaveJournal j, paidbill::PaidBill bill);

// What the till of a receipt finished by another is told: a line or stock
// step it sent without an answer may be stored twice.
QString toldFinishedElsewhere(const journal::SaveJournal &j, const paidbill::PaidBill &bill);

// A kept receipt found cancelled before its save went on: what it had
// stored in earlier tries (its steps sent without an answer read back
// first), and the stock it moved back (as in finish).
QCoro::Task<Finish> endOnCancelled(journal::SaveJournal j, paidbill::PaidBill bill);

// What the cashier of a receipt cancelled under its save is told: the
// table, the receipt, its amount, the till whose receipt now covers its
// orders (read now), and what of it was written here (a payment taken here
// does not count: the guests' money is given back or kept for that till).
QCoro::Task<NoticeText> toldCancelled(paidbill::PaidBill bill, Finish finish, QString tableName);

// What a till finishing another till's receipt is told when it was
// cancelled meanwhile: it took no money for it, only what it wrote.
NoticeText toldFinishCancelled(const paidbill::PaidBill &bill, const Finish &finish, const QString &tableName);

} // namespace keptreceipt
