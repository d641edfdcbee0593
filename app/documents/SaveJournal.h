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

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QMetaObject>
#include <QMetaProperty>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <algorithm>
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
    // What the step stores, as the user is told it when a save stops after
    // it ("receipt R-0001 of 121.00"); empty: it is counted, not named.
    std::function<QString()> told;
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
    // Every step pending again (a document sent anew from its first step).
    void setAllPending();
    // Steps recorded "maybe done" (for the note to the user).
    QStringList maybeDone() const;

    // Data a retry needs, as the document kind's record (JournalRecords.h):
    // a Q_GADGET whose properties are the values kept, each under its
    // property's name (the key on disk), or under the key its class info
    // "key:<property>" names. `item` picks one of several records of a kind
    // kept side by side (a department, a group): it follows each key.
    // A value never kept leaves the property as a new record has it.
    template <class R>
    R record(const QString &item = QString()) const;
    // Keeps every property of `r` (on disk before the next step's write
    // leaves); an invalid QVariant property is removed. Every field of R is
    // written back: read, change and put with no co_await between.
    template <class R>
    void put(const R &r, const QString &item = QString());
    // Anything of R kept.
    template <class R>
    bool recorded(const QString &item = QString()) const;
    // put() of a mark a failed journal must not lose (an order withdrawn):
    // the app holds it as well until the record is forgotten on disk, and
    // writes it again once the journal takes writes (store::setLasting).
    template <class R>
    void putLasting(const R &r, const QString &item = QString());

    // The document is complete, or undone: its record goes. False when the
    // journal's disk refused it (or the journal cannot be read to tell):
    // the record stays, with whatever was put since the last commit
    // undone, and the document is not ended.
    bool forget();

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
    // Values by key: for the records only, so no key is spelt outside them.
    void putValue(const QString &key, const QVariant &value);
    void putLastingValue(const QString &key, const QVariant &value);
    QVariant value(const QString &key) const;
    static QStringList keysOf(const QMetaObject &record, const QString &item);
    QString m_kind;
    QString m_key;
    std::shared_ptr<quint64> m_hand = std::make_shared<quint64>(0);
};

template <class R>
R SaveJournal::record(const QString &item) const
{
    R r;
    const QMetaObject &mo = R::staticMetaObject;
    const QStringList keys = keysOf(mo, item);
    for (int i = 0; i < keys.size(); ++i)
        if (const QVariant v = value(keys.at(i)); v.isValid())
            mo.property(i).writeOnGadget(&r, v);
    return r;
}

template <class R>
void SaveJournal::put(const R &r, const QString &item)
{
    const QMetaObject &mo = R::staticMetaObject;
    const QStringList keys = keysOf(mo, item);
    for (int i = 0; i < keys.size(); ++i) {
        const QVariant v = mo.property(i).readOnGadget(&r);
        const QVariant kept = value(keys.at(i));
        if (v.isValid() != kept.isValid() || v.metaType() != kept.metaType() || v != kept)
            putValue(keys.at(i), v);
    }
}

template <class R>
void SaveJournal::putLasting(const R &r, const QString &item)
{
    const QMetaObject &mo = R::staticMetaObject;
    const QStringList keys = keysOf(mo, item);
    for (int i = 0; i < keys.size(); ++i)
        putLastingValue(keys.at(i), mo.property(i).readOnGadget(&r));
}

template <class R>
bool SaveJournal::recorded(const QString &item) const
{
    const QStringList keys = keysOf(R::staticMetaObject, item);
    return std::any_of(keys.cbegin(), keys.cend(), [this](const QString &k) { return value(k).isValid(); });
}

// A list of records kept in one value as JSON text (an array of objects,
// each property under its name), as the documents of the books keep their
// lines.
template <class G>
QString listText(const QList<G> &list)
{
    QJsonArray out;
    const QMetaObject &mo = G::staticMetaObject;
    for (const G &g : list) {
        QJsonObject o;
        for (int i = 0; i < mo.propertyCount(); ++i)
            o.insert(QString::fromLatin1(mo.property(i).name()), QJsonValue::fromVariant(mo.property(i).readOnGadget(&g)));
        out.append(o);
    }
    return QString::fromUtf8(QJsonDocument(out).toJson(QJsonDocument::Compact));
}

template <class G>
QList<G> listOf(const QString &text)
{
    QList<G> out;
    const QMetaObject &mo = G::staticMetaObject;
    for (const QJsonValue &v : QJsonDocument::fromJson(text.toUtf8()).array()) {
        const QJsonObject o = v.toObject();
        G g;
        for (int i = 0; i < mo.propertyCount(); ++i)
            if (const auto it = o.constFind(QString::fromLatin1(mo.property(i).name())); it != o.constEnd())
                mo.property(i).writeOnGadget(&g, it->toVariant());
        out.append(g);
    }
    return out;
}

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
// The documents some run holds now, by kind (the app's quit waits for them).
QStringList heldKinds();
// A save under way between its runs (its reads, the undo of a leftover
// before its own run): the app's quit waits for it as for a held document,
// as long as one lives.
class InFlight
{
public:
    InFlight();
    ~InFlight();
    InFlight(const InFlight &) = delete;
    InFlight &operator=(const InFlight &) = delete;
    static int count();
};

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
    // The steps of the document on the service when the run stopped, as
    // the journal records them (done or maybe done, by this run or an
    // earlier one), in order; steps that store nothing of the document
    // (a number drawn, a display) are left out.
    QStringList stored;
    // What those steps store, as told (Step::told), each once; a step
    // without a text is counted.
    QString storedText() const;
    // What `earlier`, a run of the same document before this one, stored,
    // told ahead of what this one stored.
    void storedAfter(const RunResult &earlier);
    Rule rule = Rule::Finish;
    QStringList storedTold;
    int storedUntold = 0;
    // toldSettledElsewhere() for a document settled elsewhere; the till's
    // disk for a journal fault, with what the service holds when a step was
    // stored before it; else as the step's result says (a write left
    // without an answer is settled by the next run, read back or kept as
    // maybe done, and the text says so).
    QString userMessage() const;
    // The till's disk stopped the document after part of it was stored.
    bool partStored() const { return journalFault && !stored.isEmpty(); }
    // The step's write went out whole and no answer came: it may be stored.
    bool unanswered() const { return !journalFault && result.notReached() && result.unanswered; }
};

// Every step of `steps` was stored, and the journal's disk refused the
// commit that ends the document (its forget): a stop after the last step,
// listing what each step stored.
RunResult endNotRecorded(const QList<Step> &steps, Rule rule);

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
// the record's `field` (drawing again only leaves a gap in the numbers, so
// the step is repeatable); an empty number is a failure.
Step numberStep(QString name, std::function<QString()> kept, std::function<void(QString)> keep,
                std::function<QCoro::Task<QString>()> draw);
template <class R>
Step numberStep(QString name, SaveJournal j, QString R::*field, std::function<QCoro::Task<QString>()> draw)
{
    const auto kept = [j, field]() { return j.record<R>().*field; };
    const auto keep = [j, field](QString drawn) mutable {
        R r = j.record<R>();
        r.*field = std::move(drawn);
        j.put(r);
    };
    return numberStep(std::move(name), kept, keep, std::move(draw));
}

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
