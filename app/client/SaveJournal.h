#pragma once
// One way to run a document saved in several writes (a sale, a bill, a shift,
// a stock document). Each step has a name; what has been done, and the data a
// retry needs (numbers drawn, the payload to send again unchanged), is written
// to the preference store before the next step starts, so it survives a
// failed step, a closed screen, a closed app and a crash.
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

#include "ApiCore.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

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
    Unknown      // the service could not be read: stop, try later
};

struct Step {
    QString name;
    std::function<QCoro::Task<myAPI::WriteResult>()> write;
    // Settles a begun step before it is sent again; empty: no read-back.
    std::function<QCoro::Task<ReadBack>()> readBack;
    // Without a read-back: true when sending again does no harm (drawing a
    // number, a read); false takes the safe side (maybe done, never repeated).
    bool repeatable = false;
};

// A document's record in the preference store. A handle only: every call
// reads or writes the store, so two handles on one document agree and a
// rebuilt journal sees what an earlier run (or app) recorded.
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

    // Data a retry needs, written at once.
    void put(const QString &name, const QVariant &value);
    QVariant value(const QString &name, const QVariant &fallback = {}) const;

    // The document is complete, or undone: its record goes.
    void forget();

    // Keys of the documents of a kind that have a record.
    static QStringList unfinished(const QString &kind);

private:
    QString group() const;
    QString m_kind;
    QString m_key;
};

struct RunResult {
    bool ok = true;
    QString step;               // the step that stopped the run
    myAPI::WriteResult result;  // its result (refused or not reached)
    QString userMessage() const { return result.userMessage(); }
};

// Runs the steps in order: skips the done, settles the begun, records each
// step before and after its write. Stops at the first step not stored. A
// thrown ApiError counts as "not reached". A refused write, or one that never
// left (connection refused), stored nothing and is sent again next time.
QCoro::Task<RunResult> run(SaveJournal journal, QList<Step> steps);

// A step that draws a document number from the service once and keeps it in
// the journal under `key` (drawing again only leaves a gap in the numbers,
// so the step is repeatable); an empty number is a failure.
Step numberStep(QString name, SaveJournal j, QString key, std::function<QCoro::Task<QString>()> draw);

// A read-back over a list script: Stored when one of its rows has `key` equal
// to `value` as the service stores it (stored::same: trimmed, numbers by
// value), NotStored when none has, Unknown when the list cannot be read.
QCoro::Task<ReadBack> rowListed(QString script, myAPI::Fields fields, QString key, QString value);

// What the user is told after a document left behind was dealt with:
// "... %1 was finished" / "... %1 was undone" with the document's number.
QString toldFinished(const QString &docNo);
QString toldUndone(const QString &docNo);

} // namespace journal
