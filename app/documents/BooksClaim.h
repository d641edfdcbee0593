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
//
// A claim names its till (device id) and when it was made (that till's
// clock, seconds since the epoch), in its description after the number:
// "CST-0001 @1718000000@TILL01". A claim older than kTakeOverAfter whose
// close never finished (its till killed and gone) may be taken over: the
// user is asked first, naming the till and the age, and the close that
// takes it over leaves a note naming itself, removes that claim and goes
// on. The age is counted on the taker's monotonic clock from when it first
// read the claim unchanged. The owner renews its claim in the background
// while it holds it, and a write that books goes only while a recent
// renewal vouches for the claim; a till that comes
// back to a close whose claim was taken over writes no more of it and
// names the till that took it over (from the note).
//
// The mechanics (lines, watch, put, remove, release tried again) are the
// claim engine's (Claim.h); this is the books' policy on it.

#include "client/ReportApi.h"
#include "SaveJournal.h"

#include <QDateTime>
#include <QList>
#include <QPointer>

#include <QString>

#include <utility>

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

// `s` as a write that books: it goes only while the claim holds. A claim
// renewed and read back first within confirmedForMs() vouches for it;
// otherwise it is renewed and read right before the write. Gone (here or
// at a background renewal), nothing is sent and takenOver() is set; not
// read, nothing is sent and the run stops as on a failed write.
journal::Step guarded(const journal::SaveJournal &j, journal::Step s);
// A check before a write found the claim taken over.
bool takenOver(const journal::SaveJournal &j);

// The close this one took over at its "standing" step, that close's claim
// line, the closes it had taken over in turn (the whole chain, first the
// one taken), and the first line any of them wrote (what they wrote came
// after it in the working list); empty when it took none over.
struct TookOver {
    QString docNo;
    QString line;
    QStringList chain;
    QString since;
};
TookOver tookOver(const journal::SaveJournal &j);
// What a close may write: a shift's days, from the first to the last.
struct Scope {
    QDate from;
    QDate to;
    bool isNull() const { return !from.isValid() || !to.isValid(); }
};
// The days of the chain taken over, from the first of any of its scope
// lines to the last; null when none was read (nothing stamped, or an
// earlier version).
Scope tookScope(const journal::SaveJournal &j);
// A close of that chain had marked its record as sent: it may be stored.
bool tookRecording(const journal::SaveJournal &j);

// What a close may write, kept in a line of its own, a claim-type line of
// amount 0 ("CST-0002 ~<from>~<to> @..."), before its first write and
// removed at its release: a close that takes it over reads it at the
// take-over. setScope records it; scopeStep writes it (guarded).
void setScope(journal::SaveJournal &j, Scope scope);
journal::Step scopeStep(const journal::SaveJournal &j);
// Marks this close's scope line as its record being sent, right before the
// record: a close that takes this one over reads it, since no script reads
// a record. Unmarked, the record was never sent.
journal::Step recordingStep(const journal::SaveJournal &j);
// Writes, per close of the chain it took over ("<close>=<amount>[=...]"), a note
// naming that close with what this close books of its stamps ("=<amount>"),
// for that close's till, should it come back, to tell this close and the
// same amount. The note on the close taken directly is rewritten in place.
journal::Step adoptedStep(const journal::SaveJournal &j, const QStringList &shares);
// What the close that took this one over booked of its stamps, as its note
// said when this close read it; "" when unknown.
QString takenAdopted(const journal::SaveJournal &j);

// The claim may be on the service: from then on the record stays until
// the claim is released.
bool claimed(const journal::SaveJournal &j);
// The number of the close that holds the books, when this one lost.
QString heldBy(const journal::SaveJournal &j);

// How long this till must see another till's claim unchanged before it
// may be taken over, on this till's monotonic clock from the first read
// that found it so: no clock or time zone of another till can make a live
// claim look old. A close renews its claim in the background while it
// holds it (every quarter of this), so a claim this old belongs to a till
// that stopped or is held up; the user confirms all the same.
constexpr qint64 kTakeOverAfterSeconds = 120;
// The take-over age in ms (a test seam: tests shorten it).
extern qint64 takeOverAfterMs;
// Seconds added to this till's wall clock where it stamps its claims (a
// test seam: a till whose clock is ahead).
extern qint64 wallClockAheadSecs;
// How often a close holding its claim renews it.
qint64 renewEveryMs();
// How long a renewal read back as first vouches for the claim: a write
// that books goes without reading the claims within it. Half the take-over
// age, leaving the other half for that write to arrive.
qint64 confirmedForMs();

// The claim that holds the books when this close lost.
struct Holder {
    QString docNo;     // the close that holds them
    QString recordId;  // its claim line
    QString device;    // its till's device id; "" when the claim names none
    QString till;      // its till's point-of-sale number (the device id when it has none)
    QDateTime since;   // when it claimed or last renewed, by its till's clock; invalid when unknown
    bool isNull() const { return docNo.isEmpty(); }
    // Seconds this till has seen the claim unchanged (its monotonic clock); 0
    // when it has not read it.
    qint64 ageSeconds() const;
    // Seen unchanged long enough to be taken over.
    bool stale() const;
    // What the user is told while it holds, and asked once it is stale.
    QString heldText() const;
    QString takeOverQuestion() const;
};
// The holder recorded when this close lost (its till not yet named).
Holder holder(const journal::SaveJournal &j);
// The claim's till and time, read from its description.
Holder holderOf(const LedgerTempList &claim);
// Names the holder's till by its point-of-sale number (GetPosID).
QCoro::Task<Holder> named(Holder h);

// What a close's record step found: recorded; a read failed (said); or
// nothing that can be closed now (said; the claim goes back).
enum class Recorded { Ok, Failed, Nothing };

// Held: another till's claim holds the books; its holder was handed to
// `held` (a message naming the till, or, once stale, the take-over question).
// TakenOver: another till took this close's claim over while it was
// held up; it wrote nothing more and said what it had stored and where.
enum class Closed { NoData, Closed, Failed, SettledElsewhere, Held, TakenOver };

// The document a close writes (the shift, the cash book): what its screen
// shows, reads again and records, and the document's own steps. Its screen
// may go while a close runs: the policy asks Screen::alive() before any
// call that reaches the screen.
class Document {
public:
    virtual ~Document() = default;
    virtual QString docType() const = 0;    // the number type: "CST", "LGN"
    // The record holds what to close (recorded once the books are ours).
    virtual bool recorded(const journal::SaveJournal &j) const = 0;
    virtual bool nothingShown() const = 0;  // the screen shows nothing to close
    // Reads what the service holds into the screen; false when it failed.
    virtual QCoro::Task<bool> reload() = 0;
    // After reload: nothing left of what was shown.
    virtual bool nothingOpen() const { return nothingShown(); }
    virtual void begin(journal::SaveJournal &) {}  // a new record (after docsteps::begin)
    // The books are ours: records what to close, as just read.
    virtual QCoro::Task<Recorded> record(journal::SaveJournal j) = 0;
    virtual QList<journal::Step> steps(const journal::SaveJournal &j) const = 0;  // the writes
    // Complete, before the record goes: the one message of the close
    // (`resumed`: a close left part-way was finished).
    virtual void done(const journal::SaveJournal &j, bool resumed) = 0;
    // What of the document is (or may be) stored, for a user whose close
    // was taken over part-way; "" when nothing is.
    virtual QString written(const journal::SaveJournal &j) const = 0;
    // Records even with nothing open when it took a close over (that
    // close's writes may want finishing).
    virtual bool recordsTakenOver() const { return false; }
    // After the reload, before a number is drawn: why nothing shown can be
    // closed now ("" when something can), said as a refusal.
    virtual QString refusal() const { return QString(); }
};

// Where a close says its outcome: its screen, while it lives.
class Screen {
public:
    virtual ~Screen() = default;
    virtual bool alive() const = 0;        // false once the screen is gone: stop there
    virtual void fail(QString text) = 0;   // a red message
    virtual void tell(QString text) = 0;   // a plain note
    virtual void held(Holder h) = 0;       // another till's claim holds the books
};

// Closes once across tills: reads what the service holds, claims the books,
// goes on only with the first claim (reading again what is open), writes
// the document and releases the claim. A close left part-way on this till
// goes on with its record; one whose document has nothing stored is taken
// back and starts again next time. One close of `j` at a time in this app.
// Every outcome but a second tap says one thing, through the screen's
// fail, tell or held, or the document's done. `takeOver`: the claim line
// the user agreed to take over ("" for none). `doc` and `screen` live until
// the close ends.
QCoro::Task<Closed> close(journal::SaveJournal j, Document &doc, Screen &screen, QString takeOver);

// A screen's side of its closes: one at a time, and the holder of the
// last one that found the books held.
struct ScreenClose {
    bool busy = false;
    Holder held;
};

// A screen state as a close's Screen: failures to its message(), notes to
// its told(), a held claim to its message() or, once stale, its
// takeOverOffered(question).
template <class State>
class StateScreen final : public Screen {
public:
    explicit StateScreen(QPointer<State> self) : self_(std::move(self)) {}
    bool alive() const override { return !self_.isNull(); }
    void fail(QString text) override
    {
        if (self_)
            emit self_->message(text);
    }
    void tell(QString text) override
    {
        if (self_)
            emit self_->told(text);
    }
    void held(Holder h) override
    {
        if (!self_)
            return;
        self_->books().held = h;
        if (h.stale())
            emit self_->takeOverOffered(h.takeOverQuestion());
        else
            emit self_->message(h.heldText());
    }

private:
    QPointer<State> self_;
};

// A screen state's close: alive while the state lives, said on its
// signals (StateScreen). `State` has journal() and books() (its
// ScreenClose).
template <class State>
QCoro::Task<Closed> closeOnScreen(QPointer<State> self, Document &doc, QString takeOver)
{
    if (!self || self->books().busy)
        co_return Closed::Failed;  // a second tap while closing
    StateScreen<State> screen(self);
    self->books().busy = true;
    self->books().held = Holder{};
    const journal::SaveJournal j = self->journal();
    const Closed closed = co_await close(j, doc, screen, takeOver);
    if (self)
        self->books().busy = false;
    co_return closed;
}

} // namespace booksclaim
