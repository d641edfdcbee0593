#pragma once
// Closing a user's books (the shift, the cash book) once across tills.
//
// Two tills signed in as the same user may close the same receipts or the
// same working lines at the same moment, and the service has no lock. Each
// close first puts a claim into the user's cash-book working list: a line
// of its own number type ("CST", "LGN") whose description is its document
// number and whose amount is 0. The working list hands its lines out in the
// order the service stored them (RecordID), so every till reading it after
// its own claim sees the same first claim: that close alone goes on (it
// reads the receipts or lines again, now that no other close can run), and
// every other takes its claim back and writes nothing. The claim goes when
// the close is complete. Claim lines are never shown, summed or closed.
//
// The same claim, in the working list of the receipt's cashier and naming
// the receipt, lets one till alone put back a cancelled receipt's stock
// ("SIR"), whoever cancels it.

#include "ReportApi.h"
#include "SaveJournal.h"

#include <QList>
#include <QPointer>

#include <functional>
#include <QString>

namespace booksclaim {

// A close's claim line (of any close).
bool isClaim(const LedgerTempList &line);
// The lines without the claims.
QList<LedgerTempList> withoutClaims(const QList<LedgerTempList> &lines);

// Claims on `subject` (a receipt number; "" for the user's own books) in
// the working list of `user` ("" for the signed-in user's), recorded in
// the journal before the claim steps run.
void claimOn(journal::SaveJournal &j, const QString &user, const QString &subject);

// The steps "claim" (the line put, read back when its reply was lost) and
// "standing" (ours is the first claim of its type). The type is the
// journal's "docType", the number its "docNo" (docsteps). When another
// close holds the books, "standing" stops the run and heldBy() names it.
QList<journal::Step> claimSteps(const journal::SaveJournal &j);
// Removes this close's claim (repeatable): the last step of a close, and
// what a close that lost does before it stops.
journal::Step releaseStep(const journal::SaveJournal &j);

// The claim may be on the service: from then on the record stays until
// the claim is released.
bool claimed(const journal::SaveJournal &j);
// The number of the close that holds the books, when this one lost.
QString heldBy(const journal::SaveJournal &j);

// A close of the user's books (the shift, the cash book), the same for
// both: the screen gives what differs.
struct Close {
    QString docType;                        // the number type: "CST", "LGN"
    QString recordedKey;                    // what the record holds once the books are ours
    std::function<bool()> alive;            // false once the screen is gone: stop there
    std::function<bool()> nothingShown;     // the screen shows nothing to close
    // Reads what the service holds into the screen; false when it failed.
    std::function<QCoro::Task<bool>()> reload;
    std::function<bool()> nothingOpen;      // after reload: nothing left of what was shown
    std::function<void(journal::SaveJournal &)> begin;   // a new record (after docsteps::begin)
    std::function<void(journal::SaveJournal &)> record;  // the books are ours: what to close
    std::function<QList<journal::Step>(const journal::SaveJournal &)> steps;  // the document's writes
    std::function<void(const journal::SaveJournal &)> done;  // complete, before the record goes
    std::function<void(QString)> fail;      // a red message
    std::function<void(QString)> tell;      // a plain note
};
enum class Closed { NoData, Closed, Failed, SettledElsewhere };

// A screen state's part of a close: alive while the state lives, failures
// to its message(), notes to its told().
template <class State>
void onScreen(Close &c, QPointer<State> self)
{
    c.alive = [self] { return !self.isNull(); };
    c.fail = [self](QString text) {
        if (self)
            emit self->message(text);
    };
    c.tell = [self](QString text) {
        if (self)
            emit self->told(text);
    };
}

// Closes once across tills: reads what the service holds, claims the books,
// goes on only with the first claim (reading again what is open), writes
// the document and releases the claim. A close left part-way on this till
// goes on with its record; one whose document has nothing stored is taken
// back and starts again next time. One close of `j` at a time in this app.
QCoro::Task<Closed> close(journal::SaveJournal j, Close c);

} // namespace booksclaim
