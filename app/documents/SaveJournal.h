#pragma once
// One way to run a document saved in several writes (a sale, a bill, a shift,
// a stock document). Each step has a name; what has been done, and the data a
// retry needs (numbers drawn, the payload to send again unchanged), is written
// to the journal's store (JournalStore.h, beside the preferences) before the
// next step's write leaves, so it survives a failed step, a closed screen, a
// closed app and a crash.
//
// A step whose write got no reply is "begun": its outcome is unknown. The
// next run settles it before anything is sent again: by the step's read-back
// when it has one; by sending again when a repeat is harmless (drawing a
// number); otherwise it takes the safe side and records the step "maybe done",
// never repeating it (an on-hand move has no read-back).
//
// Use: open a journal by kind and key (a document number, a table), keep
// what a retry needs with put(), build the steps (closures over the journal's
// values) and co_await run(journal, steps). When the document is complete,
// or undone, forget() it. SaveJournal::unfinished(kind) lists what a crash or
// a closed screen left, for the next start to finish or undo by the
// document's rule.
//
// One run per document in the whole app: the sale screen's start, a
// reopened screen and the next Pay may all find the same document left
// unfinished at the same moment, and two runs sending its pending steps
// side by side would store them twice. run() waits while another run has
// the document in hand. A caller that reads the journal and then runs
// (finish or undo by what it found) holds the document over the whole of it
// with hold(), and reads the journal again once it has it: a run that waited
// may find the document finished or undone meanwhile.

#include "client/ApiCore.h"
#include "client/StoredValue.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>

#include <QObject>

#include <qcoro/qcorotask.h>

namespace journal {

// What the terminal knows of a step.
enum class StepState {
    Pending,     // not sent, or refused (nothing stored)
    Begun,       // sent, no reply recorded: outcome unknown
    Done,        // stored
    MaybeDone    // outcome never known and no read-back: taken as done, never repeated
};

// What a document does with what a failure left behind.
enum class Rule {
    Finish,   // the remaining steps are sent with the recorded data
    Undo      // what was stored is taken back
};

// The answer of a read-back.
enum class ReadBack {
    Stored,      // the write is on the service: the step is done
    NotStored,   // it is not: the step may be sent again
    Unknown,     // the service could not be read: stop, try later
    Unclear      // read, but it cannot tell: taken as maybe done, never repeated
};

struct Step {
    QString name;
    std::function<QCoro::Task<myAPI::WriteResult>()> write;
    // Settles a begun step before it is sent again; empty: no read-back.
    std::function<QCoro::Task<ReadBack>()> readBack;
    // Without a read-back: true when sending again does no harm (drawing a
    // number, a read); false takes the safe side (maybe done, never repeated).
    bool repeatable = false;
    // "Begun" reaches the disk before the write leaves whenever a crash
    // would leave the step in doubt: a step that is not repeatable, or has a
    // read-back. A repeatable step without one is sent again after a crash
    // whether that record survived or not, so it does not wait for the disk,
    // unless this is true (something reads its state later, as a sequence
    // with a RowsRead does).
    bool begunOnDisk = false;
    // The read-back finds the write by a key nothing else can hold (a line
    // number under a number this document drew; see drawnKeyListed), so it
    // tells the truth about a write that never left as well. Such a step
    // may be recorded begun ahead, in the commit of an earlier step of the
    // same run: a crash before it leaves costs a read-back at the next
    // start, and the run needs one commit for a stretch of such steps
    // (with the steps between them that do not wait for the disk) instead
    // of one each.
    bool exactReadBack = false;
};

class Hold;

// A document's record in the journal's store. A handle only: every call
// reads or writes the store, so two handles on one document agree and a
// rebuilt journal sees what an earlier run (or app) recorded. A step set
// begun and a forgotten document are on disk when the call returns, with
// everything recorded before them; other changes follow by the next turn of
// the event loop. Copies of a
// handle share whether it holds the document (hold()); a handle made anew
// does not.
class SaveJournal
{
public:
    SaveJournal(QString kind, QString key);

    QString kind() const { return m_kind; }
    QString key() const { return m_key; }

    // Anything recorded for this document.
    bool exists() const;
    // Starts the record (idempotent): the rule, kept with the document.
    void open(Rule rule);
    Rule rule() const;

    StepState state(const QString &step) const;
    bool isDone(const QString &step) const;   // Done or MaybeDone
    void setState(const QString &step, StepState state);
    // Steps recorded "maybe done" (for the note to the user).
    QStringList maybeDone() const;

    // Data a retry needs; on disk before the next step's write leaves.
    void put(const QString &name, const QVariant &value);
    QVariant value(const QString &name, const QVariant &fallback = {}) const;

    // The document is complete, or undone: its record goes.
    void forget();

    // Keys of the documents of a kind that have a record.
    static QStringList unfinished(const QString &kind);

    // This handle (or one it was copied from) holds the document.
    bool holds() const;
    // Changes when the record is forgotten or opened anew.
    QString opening() const;

private:
    friend class Hold;
    friend QCoro::Task<Hold> hold(SaveJournal j);
    QString group() const;
    QString m_kind;
    QString m_key;
    std::shared_ptr<quint64> m_hand = std::make_shared<quint64>(0);
};

// The document in hand: while a Hold (or a copy) lives, every other run of
// the same document in this app waits.
class Hold
{
public:
    Hold() = default;
    bool holds() const { return m_entry != nullptr; }
    // It had to wait for another run to let the document go.
    bool waited() const { return m_waited; }
    // Lets the document go before the last copy does.
    void release() { m_entry.reset(); }

private:
    friend QCoro::Task<Hold> hold(SaveJournal j);
    struct Entry;
    std::shared_ptr<Entry> m_entry;
    bool m_waited = false;
};

// Takes the document for `j` (and every copy of it), waiting while another
// run has it. A handle that holds it already gets an empty Hold (it keeps
// its own).
QCoro::Task<Hold> hold(SaveJournal j);

// Says when a document is let go; the waiting runs are woken each once, on
// their own (a signal awaited in a loop reached a run twice).
class HoldGate : public QObject
{
    Q_OBJECT
public:
    static HoldGate *instance();
signals:
    void released();
};

struct RunResult {
    bool ok = true;
    QString step;               // the step that stopped the run
    myAPI::WriteResult result;  // its result (refused or not reached)
    // Another run in this app, or another till, finished or undid the
    // document meanwhile: nothing more of it is this run's to send, and
    // what its record held is gone. Never ok (a caller that reads the
    // record after an ok run would read someone else's); one message.
    bool settledElsewhere = false;
    static RunResult elsewhere(const QString &step = QString());
    // The journal could not record the step (its disk, not the network):
    // the step was not sent, nothing of it stored.
    bool journalFault = false;
    // toldSettledElsewhere() for a document settled elsewhere; else as the
    // step's result says (a write left without an answer is settled by the
    // next run, read back or kept as maybe done, and the text says so).
    QString userMessage() const;
};

// Runs the steps in order: skips the done, settles the begun, records each
// step before and after its write. Stops at the first step not stored. A
// thrown ApiError counts as "not reached". A refused write, or one that never
// left (connection refused), stored nothing and is sent again next time.
// Holds the document while it runs unless `journal` holds it already.
QCoro::Task<RunResult> run(SaveJournal journal, QList<Step> steps);

// A seam for tests that kill a till while a request is on its way: called
// as a step's write is about to leave, everything it waits for on disk.
// Empty in the app.
void setLeaving(std::function<void(const SaveJournal &j, const QString &step)> seen);

// Settles without sending anything: every begun step as run() would before
// sending it (read back; without a read-back, a step that must not be
// repeated is taken as maybe done). AllStored: every step that is not
// repeatable is stored or maybe done; Partly: one is not; Unknown: a
// read-back could not be read (try later).
enum class Settled { AllStored, Partly, Unknown };
QCoro::Task<Settled> settle(SaveJournal journal, QList<Step> steps);

// A step that draws a document number from the service once and keeps it in
// the journal under `key` (drawing again only leaves a gap in the numbers,
// so the step is repeatable); an empty number is a failure.
Step numberStep(QString name, SaveJournal j, QString key, std::function<QCoro::Task<QString>()> draw);

// A read-back over a list script: Stored when one of its rows has `key` equal
// to `value` as the service stores it (stored::same for a field of `kind`:
// a number or a code), NotStored when none has, Unknown when the list cannot
// be read.
QCoro::Task<ReadBack> rowListed(QString script, myAPI::Fields fields, QString key, QString value,
                                stored::Kind kind);
// The same for a write found by a number this document drew, `drawn` (its
// own number, or the number its line sits under), an exact read-back: with
// no number drawn yet the write, which carries it, cannot have left, and
// nothing is read.
QCoro::Task<ReadBack> drawnKeyListed(QString drawn, QString script, myAPI::Fields fields, QString key,
                                     QString value, stored::Kind kind);

// What the user is told after a document left behind was dealt with:
// "... %1 was finished" / "... %1 was undone" with the document's number.
QString toldFinished(const QString &docNo);
QString toldUndone(const QString &docNo);
// "Saved meanwhile on another screen or till: shown as it stands now."
QString toldSettledElsewhere();

} // namespace journal
