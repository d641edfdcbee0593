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

} // namespace booksclaim
