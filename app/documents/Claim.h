#pragma once
// A claim across tills: the one engine behind every write that only one
// till may make (the books' closes, a cancelled receipt's stock return, the
// finish of another till's paid receipt).
//
// The service has no lock. A claim is a line of amount 0 in a user's
// cash-book working list (SaveLedgerItemTemp, no record id), of a claim
// type ("CST", "LGN", "SIR"), whose words are its claimer's number, what it
// claims, and last which till wrote it when: "CST-0001 @1718000000@TILL01".
// The working list hands its lines out in the order the service stored
// them, so every till that reads it after putting its own claim sees the
// same first claim: that claimer alone writes. The time in the stamp is
// the writing till's clock, shown to cashiers; it decides nothing.
//
// A claim's age is counted on the reading till's monotonic clock from its
// first read of that line unchanged: no clock of another till can make a
// live claim look old, and a claimer renews its line (a new stamp) to
// start every watcher anew.
//
// A release that fails (the service down, a reply lost) is kept on this
// till's disk and tried again later, and at the next take: a claim never
// outlives its claimer's work for good.
//
// The policies on it: documents/BooksClaim (the books, by document
// number) and tills/FinishClaim (a paid receipt's finish, by till).

#include "SaveJournal.h"
#include "client/ApiCore.h"
#include "client/ReportApi.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include <qcoro/qcorotask.h>

namespace claim {

// What a claim is: its line's type, whose list, its claimer's number and
// what it claims.
struct Policy {
    QString type;      // "CST", "LGN", "SIR"
    QString user;      // whose working list; "" the signed-in user's
    QString number;    // the claimer: a document number, a till's finish number
    QString subject;   // the words after the number ("" the user's own books)
    QString listUser() const;
};

// A claim-type line of amount 0 (of any policy): never shown, summed or closed.
bool isClaim(const LedgerTempList &line);
// A line's words; its first (the claimer's number); the words between that
// and its stamp.
QStringList wordsOf(const LedgerTempList &line);
QString numberOf(const LedgerTempList &line);
QString subjectOf(const LedgerTempList &line);
bool isStamp(const QString &word);

// "@<secs>@<device id>" of this till.
QString stampWord(qint64 secs);
// A claim line's text: its number, subject and stamp.
QString textOf(const Policy &p, qint64 secs);
// The till and time a line's stamp names (an empty device and an invalid
// time when it has none).
struct Stamp {
    QString device;
    QDateTime at;
};
Stamp stampOf(const LedgerTempList &line);

// The working list of `user` in the order the service stored its lines; no
// value, and `why`, when it could not be read.
QCoro::Task<std::optional<QList<LedgerTempList>>> lines(QString user, QString *why = nullptr);
// The claims of the policy's type on its subject among `lines`, in order.
QList<LedgerTempList> claimsIn(const QList<LedgerTempList> &lines, const Policy &p);
// A line the policy's claimer wrote.
bool isOwn(const LedgerTempList &line, const Policy &p);
// A take-over note: a claim-type line of the taker that names the claimer
// it took over by this word (">CST-0002"). It claims nothing of the same
// subject, so it never stands in line; it goes with the claimer's release.
QString tookWord(const QString &number);
bool isNoteOn(const LedgerTempList &line, const Policy &p);

// A claim-type line of amount 0 (a new one without `recordId`, else that
// line rewritten in place), and a line removed.
QCoro::Task<myAPI::WriteResult> put(Policy p, QString recordId, QString text);
QCoro::Task<myAPI::WriteResult> remove(QString user, QString recordId);
// Removes lines by record id; the first failure, or success.
QCoro::Task<myAPI::WriteResult> removeAll(QString user, QList<LedgerTempList> lines);

// Notes a read of another till's claim: how long this till has seen it
// unchanged (0 at a first sight or after its text changed).
qint64 watch(const LedgerTempList &claim);
// The text this till saw unchanged on a line, and for how long; none when
// it never read it.
std::optional<std::pair<QString, qint64>> seen(const QString &recordId);
// Forgets the claims seen (tests start a new shop).
void forgetSeen();

// This till's turn on a claim: a take of it and every removal of its lines
// run one at a time in this till, so a release tried again on its timer
// never removes a line a take has just adopted as its own. Held while the
// returned hold lives; not reentrant.
QCoro::Task<journal::Hold> turn(Policy p);

// Removes the claimer's lines of the policy and the notes naming it.
// Failed, it is kept on disk and tried again after retryAfterMs, and at
// the next take; false then (the caller's work is over all the same).
QCoro::Task<bool> release(Policy p);
// The same removal tried once, nothing kept to try again: for a claimer
// that keeps its claim (and its work) when the claim did not go.
QCoro::Task<bool> releaseOnce(Policy p);
// A new take of the same claim: a release left of it must not remove it.
void forgetRelease(const Policy &p);
// Tries every release left now; how many are still left.
QCoro::Task<int> releaseLeft();
int releasesLeft();
// How long a failed release waits before it is tried again (a test seam).
extern int retryAfterMs;

} // namespace claim
