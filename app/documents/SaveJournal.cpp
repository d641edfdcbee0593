#include "SaveJournal.h"

#include "JournalStore.h"
#include "client/StoredValue.h"

#include <QDebug>
#include <QHash>
#include <QSet>
#include <QJsonArray>
#include <QJsonObject>
#include <QUrl>
#include <QUuid>

#include <coroutine>
#include <vector>

namespace journal {

namespace {

// Names become one level of the hold's document name: '/' and '%' are escaped.
QString keyPart(const QString &name)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(name));
}

QString stateText(StepState s)
{
    switch (s) {
    case StepState::Begun:
        return QStringLiteral("begun");
    case StepState::Done:
        return QStringLiteral("done");
    case StepState::MaybeDone:
        return QStringLiteral("maybe");
    case StepState::Pending:
        break;
    }
    return QString();
}

StepState stateOf(const QString &text)
{
    if (text == QLatin1String("begun"))
        return StepState::Begun;
    if (text == QLatin1String("done"))
        return StepState::Done;
    if (text == QLatin1String("maybe"))
        return StepState::MaybeDone;
    return StepState::Pending;
}

} // namespace

SaveJournal::SaveJournal(QString kind, QString key) : m_kind(std::move(kind)), m_key(std::move(key)) {}

QString SaveJournal::group() const
{
    return keyPart(m_kind) + QLatin1Char('/') + keyPart(m_key);
}

bool SaveJournal::exists() const
{
    return store::hasRule({m_kind, m_key});
}

void SaveJournal::open(Rule rule)
{
    // A save begins: a journal that failed (held by another program, not
    // writable) is tried again from what its file holds.
    store::retry();
    if (exists())
        return;
    store::open({m_kind, m_key}, rule == Rule::Finish ? QStringLiteral("finish") : QStringLiteral("undo"),
                QUuid::createUuid().toString(QUuid::WithoutBraces));
}

QString SaveJournal::opening() const
{
    return store::opening({m_kind, m_key});
}

Rule SaveJournal::rule() const
{
    return store::rule({m_kind, m_key}) == QLatin1String("undo") ? Rule::Undo : Rule::Finish;
}

StepState SaveJournal::state(const QString &step) const
{
    return stateOf(store::stepState({m_kind, m_key}, step));
}

bool SaveJournal::isDone(const QString &step) const
{
    const StepState s = state(step);
    return s == StepState::Done || s == StepState::MaybeDone;
}

void SaveJournal::setState(const QString &step, StepState s)
{
    store::setStepState({m_kind, m_key}, step, stateText(s));
    // A step about to be sent is on disk first, with all recorded before it.
    if (s == StepState::Begun)
        store::commit();
}

void SaveJournal::setAllPending() { store::clearSteps({m_kind, m_key}); }

QStringList SaveJournal::maybeDone() const
{
    return store::stepsIn({m_kind, m_key}, stateText(StepState::MaybeDone));
}

void SaveJournal::putValue(const QString &key, const QVariant &value)
{
    store::setData({m_kind, m_key}, key, value);
}

void SaveJournal::putLastingValue(const QString &key, const QVariant &value)
{
    store::setLasting({m_kind, m_key}, key, value);
}

QVariant SaveJournal::value(const QString &key) const
{
    return store::data({m_kind, m_key}, key);
}

QStringList SaveJournal::keysOf(const QMetaObject &record, const QString &item)
{
    QStringList out;
    for (int i = 0; i < record.propertyCount(); ++i) {
        const QByteArray name = record.property(i).name();
        const int info = record.indexOfClassInfo(QByteArray("key:" + name).constData());
        const QString key = QString::fromLatin1(info >= 0 ? QByteArray(record.classInfo(info).value()) : name);
        out.append(key + item);
    }
    return out;
}

bool SaveJournal::forget()
{
    store::forget({m_kind, m_key});
    // A journal that cannot be written may not be readable either: its
    // record is gone only when the journal stands and no longer holds it.
    return store::writable() && !exists();
}

QStringList SaveJournal::unfinished(const QString &kind)
{
    return store::keysOf(kind);
}

// --- one run per document

namespace {

// The documents in hand in this app, by group, with their holder's token.
QHash<QString, quint64> &heldDocuments()
{
    static QHash<QString, quint64> held;
    return held;
}

quint64 nextToken()
{
    static quint64 last = 0;
    return ++last;
}

// Runs waiting for a document someone else holds. Every release wakes each
// of them once, by a queued call: a signal awaited in a loop was delivered
// once per release, so two releases in one turn of the event loop resumed a
// run that had ended after the first.
std::vector<std::coroutine_handle<>> &holdWaiters()
{
    static std::vector<std::coroutine_handle<>> waiting;
    return waiting;
}

struct WaitForRelease {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) { holdWaiters().push_back(h); }
    void await_resume() const noexcept {}
};

void wakeHoldWaiters()
{
    std::vector<std::coroutine_handle<>> waking;
    waking.swap(holdWaiters());
    for (const std::coroutine_handle<> h : waking)
        QMetaObject::invokeMethod(HoldGate::instance(), [h] { h.resume(); }, Qt::QueuedConnection);
}

} // namespace

struct Hold::Entry {
    QString document;
    quint64 token = 0;
    ~Entry()
    {
        if (heldDocuments().value(document) != token)
            return;
        heldDocuments().remove(document);
        wakeHoldWaiters();
        emit HoldGate::instance()->released();
    }
};

QStringList heldKinds()
{
    QStringList kinds;
    for (auto it = heldDocuments().cbegin(); it != heldDocuments().cend(); ++it)
        kinds << QUrl::fromPercentEncoding(it.key().section(QLatin1Char('/'), 0, 0).toUtf8());
    return kinds;
}

namespace {
int g_inFlight = 0;
}

InFlight::InFlight() { ++g_inFlight; }
InFlight::~InFlight() { --g_inFlight; }
int InFlight::count() { return g_inFlight; }

HoldGate *HoldGate::instance()
{
    // Lives as long as the app: a run may wait until the very end.
    static HoldGate *gate = new HoldGate;
    return gate;
}

bool SaveJournal::holds() const
{
    return *m_hand != 0 && heldDocuments().value(group()) == *m_hand;
}

QCoro::Task<Hold> hold(SaveJournal j)
{
    Hold h;
    if (j.holds())
        co_return h;
    const QString document = j.group();
    while (heldDocuments().contains(document)) {
        h.m_waited = true;
        co_await WaitForRelease{};
    }
    auto entry = std::make_shared<Hold::Entry>();
    entry->document = document;
    entry->token = nextToken();
    heldDocuments().insert(document, entry->token);
    *j.m_hand = entry->token;
    h.m_entry = entry;
    // A save takes its document in hand (Pay again, Close again, a
    // settle): a journal that failed is tried again, as open() does, so
    // space back on its disk lets a save left part-way go on at once.
    store::retry();
    co_return h;
}

namespace {

// What a run makes of a step before sending it.
enum class Before {
    Send,   // pending, or begun and safe to send again
    Skip,   // done, maybe done, or read back as stored
    Stop    // begun and its read-back could not be read
};

// The one place a begun step is settled: by its read-back when it has one;
// without, sent again when that is harmless, else taken as maybe done.
QCoro::Task<Before> settleStep(SaveJournal journal, Step step)
{
    const StepState was = journal.state(step.name);
    if (was == StepState::Done || was == StepState::MaybeDone)
        co_return Before::Skip;
    if (was != StepState::Begun)
        co_return Before::Send;
    // An earlier try sent it and never heard back.
    if (step.readBack) {
        ReadBack seen = ReadBack::Unknown;
        try {
            seen = co_await step.readBack();
        } catch (const myAPI::ApiError &e) {
            qDebug().noquote() << "journal:" << journal.kind() << step.name << "read-back:" << e.what();
        }
        if (seen == ReadBack::Stored) {
            journal.setState(step.name, StepState::Done);
            co_return Before::Skip;
        }
        if (seen == ReadBack::Unknown)
            co_return Before::Stop;
        if (seen == ReadBack::Unclear) {
            // Read, but it cannot tell: never repeated blind.
            journal.setState(step.name, StepState::MaybeDone);
            co_return Before::Skip;
        }
        journal.setState(step.name, StepState::Pending);
        co_return Before::Send;
    }
    if (step.repeatable)
        co_return Before::Send;
    qDebug().noquote() << "journal:" << journal.kind() << journal.key() << step.name
                       << "outcome unknown, taken as done";
    journal.setState(step.name, StepState::MaybeDone);
    co_return Before::Skip;
}

std::function<void(const SaveJournal &, const QString &)> &leavingSeam()
{
    static std::function<void(const SaveJournal &, const QString &)> seam;
    return seam;
}

// Whether the record of a begun step must be on disk before its write leaves.
bool begunOnDisk(const Step &step)
{
    return step.begunOnDisk || !step.repeatable || step.readBack;
}

// `step` is on the service: named (or counted) in what a stop tells.
void noteStored(RunResult &out, const Step &step)
{
    if (!begunOnDisk(step))
        return;   // a number drawn, a display: nothing of the document
    out.stored.append(step.name);
    const QString told = step.told ? step.told() : QString();
    if (told.isEmpty())
        ++out.storedUntold;
    else if (!out.storedTold.contains(told))
        out.storedTold.append(told);
}

} // namespace

RunResult endNotRecorded(const QList<Step> &steps, Rule rule)
{
    RunResult out;
    out.ok = false;
    out.step = QStringLiteral("end");
    out.journalFault = true;
    out.rule = rule;
    out.result = myAPI::WriteResult::unreached(QStringLiteral("journal not written"), false);
    for (const Step &step : steps)
        noteStored(out, step);
    return out;
}

void setLeaving(std::function<void(const SaveJournal &, const QString &)> seen)
{
    leavingSeam() = std::move(seen);
}

QCoro::Task<Settled> settle(SaveJournal journal, QList<Step> steps)
{
    const Hold own = co_await hold(journal);
    bool all = true;
    for (const Step &step : steps) {
        const Before before = co_await settleStep(journal, step);
        if (before == Before::Stop)
            co_return Settled::Unknown;
        if (before == Before::Send && !step.repeatable)
            all = false;
    }
    co_return all ? Settled::AllStored : Settled::Partly;
}

QCoro::Task<RunResult> run(SaveJournal journal, QList<Step> steps)
{
    RunResult out;
    const QString opening = journal.opening();
    const Hold own = co_await hold(journal);
    if (own.waited() && journal.opening() != opening) {
        // The steps were built from a record another run has since finished
        // or undone: sending them would write the document again.
        qDebug().noquote() << "journal:" << journal.kind() << journal.key() << "settled by another run meanwhile";
        co_return RunResult::elsewhere();
    }
    // Steps this run recorded begun ahead of their turn and has not sent:
    // they need no read-back when their turn comes, and go back to pending
    // when the run stops before them.
    QSet<QString> ahead;
    // Changes of this run made before the journal was tried again may not
    // be recorded: nothing more is sent on their strength.
    const quint64 generation = store::generation();
    const auto stillThisJournal = [&generation] { return store::generation() == generation; };
    const auto takeBackAhead = [&] {
        for (const QString &name : std::as_const(ahead))
            store::setStepState({journal.kind(), journal.key()}, name, stateText(StepState::Pending));
        ahead.clear();
    };
    out.rule = journal.rule();
    // What the service holds of the document, as the run goes: a message
    // after a stop names it.
    const auto storedNow = [&out](const Step &step) { noteStored(out, step); };
    for (qsizetype i = 0; i < steps.size(); ++i) {
        const Step &step = steps.at(i);
        const bool recordedAhead = ahead.remove(step.name);
        const Before before = recordedAhead ? Before::Send : co_await settleStep(journal, step);
        if (before == Before::Skip) {
            storedNow(step);
            continue;
        }
        if (before == Before::Stop) {
            takeBackAhead();
            out.ok = false;
            out.step = step.name;
            out.result = myAPI::WriteResult::unreached(QStringLiteral("read-back of ") + step.name);
            co_return out;
        }
        // Recorded begun before the write leaves; the step done before it
        // goes to disk in the same commit, and so do the steps right after
        // it that can be recorded ahead.
        // Data put since the last commit (a number drawn by the step just
        // before) goes to disk before any write that may carry it leaves:
        // a till killed with it unrecorded would draw a new number and
        // store the document again under that one.
        const bool carriesData = store::dataUncommitted();
        bool recorded = true;
        if (recordedAhead && !carriesData) {
            // On disk since an earlier step's commit.
        } else if (recordedAhead || begunOnDisk(step)) {
            store::setStepState({journal.kind(), journal.key()}, step.name, stateText(StepState::Begun));
            for (qsizetype k = i + 1; k < steps.size(); ++k) {
                const Step &next = steps.at(k);
                if (!begunOnDisk(next))
                    continue;   // a number drawn, a display updated: no record waits for them
                if (!next.exactReadBack || !next.readBack || journal.state(next.name) != StepState::Pending)
                    break;
                store::setStepState({journal.kind(), journal.key()}, next.name, stateText(StepState::Begun));
                ahead.insert(next.name);
            }
            const bool synced = co_await store::commitToDisk();
            recorded = synced && stillThisJournal();
        } else {
            store::setStepState({journal.kind(), journal.key()}, step.name, stateText(StepState::Begun),
                                store::Due::Later);
            if (carriesData) {
                const bool synced = co_await store::commitToDisk();
                recorded = synced && stillThisJournal();
            }
        }
        if (!recorded) {
            // Not on disk: after a crash nobody would know it may have gone.
            takeBackAhead();
            out.ok = false;
            out.step = step.name;
            out.result = myAPI::WriteResult::unreached(QStringLiteral("journal not written"), false);
            out.journalFault = true;
            co_return out;
        }
        if (leavingSeam())
            leavingSeam()(journal, step.name);
        myAPI::WriteResult r;
        try {
            r = co_await step.write();
        } catch (const myAPI::ApiError &e) {
            // A read the step depends on names its script: it failed before anything was sent.
            r = e.script.isEmpty() ? myAPI::WriteResult::unreached(QString::fromUtf8(e.what()), e.mayHaveArrived)
                                   : myAPI::WriteResult::readFailed(e);
        }
        if (r.ok()) {
            // Goes to disk with the next step's begun. Before a step that
            // does not wait for the disk (a number drawn), it may wait for
            // a later commit when a crash meanwhile is harmless: the step is
            // then read back or sent again.
            const bool nextWaitsNot =
                i + 1 < steps.size() && (!begunOnDisk(steps.at(i + 1)) || ahead.contains(steps.at(i + 1).name));
            const bool settlesAlone = step.readBack || step.repeatable;
            const bool later = !begunOnDisk(step) || (nextWaitsNot && settlesAlone);
            store::setStepState({journal.kind(), journal.key()}, step.name, stateText(StepState::Done),
                                later ? store::Due::Later : store::Due::Soon);
            storedNow(step);
            continue;
        }
        // A refusal, or a request that never left, stored nothing; a request
        // without a reply leaves the step begun (outcome unknown).
        if (r.refused() || !r.mayBeStored)
            journal.setState(step.name, StepState::Pending);
        takeBackAhead();
        qDebug().noquote() << "journal:" << journal.kind() << journal.key() << "stopped at" << step.name;
        out.ok = false;
        out.step = step.name;
        out.result = r;
        // A step that runs steps of its own (the kitchen rows) stops unsent
        // when the journal cannot record them: the till's disk, not the network.
        out.journalFault = r.notReached() && !r.mayBeStored && !store::writable();
        co_return out;
    }
    co_return out;
}

namespace {

QCoro::Task<myAPI::WriteResult> drawInto(std::function<QString()> kept, std::function<void(QString)> keep,
                                         std::function<QCoro::Task<QString>()> draw)
{
    if (!kept().isEmpty())
        co_return myAPI::WriteResult{};
    const QString drawn = co_await draw();
    if (drawn.isEmpty())
        co_return myAPI::WriteResult::unreached(QStringLiteral("no number drawn"), false);
    keep(drawn);
    co_return myAPI::WriteResult{};
}

} // namespace

Step numberStep(QString name, std::function<QString()> kept, std::function<void(QString)> keep,
                std::function<QCoro::Task<QString>()> draw)
{
    Step s;
    s.name = std::move(name);
    s.repeatable = true;
    s.write = [kept, keep, draw]() { return drawInto(kept, keep, draw); };
    return s;
}

QCoro::Task<ReadBack> rowListed(QString script, myAPI::Fields fields, QString key, QString value, stored::Kind kind)
{
    try {
        const myAPI::Reply reply = co_await myAPI::post(script, fields);
        if (!reply.ok())
            co_return ReadBack::Unknown;
        const QJsonArray rows = myAPI::readJsonListOrThrow(reply);
        for (const QJsonValue &row : rows)
            if (stored::same(row.toObject().value(key), value, kind))
                co_return ReadBack::Stored;
        co_return ReadBack::NotStored;
    } catch (const myAPI::ApiError &e) {
        qDebug().noquote() << "journal: read-back" << script << e.what();
    }
    co_return ReadBack::Unknown;
}

QCoro::Task<ReadBack> drawnKeyListed(QString drawn, QString script, myAPI::Fields fields, QString key,
                                     QString value, stored::Kind kind)
{
    if (drawn.trimmed().isEmpty())
        co_return ReadBack::NotStored;
    co_return co_await rowListed(std::move(script), std::move(fields), std::move(key), std::move(value), kind);
}

RunResult RunResult::elsewhere(const QString &step)
{
    RunResult out;
    out.ok = false;
    out.step = step;
    out.settledElsewhere = true;
    out.result = myAPI::WriteResult::unreached(QStringLiteral("settled elsewhere"), false);
    return out;
}

QString RunResult::userMessage() const
{
    if (settledElsewhere)
        return toldSettledElsewhere();
    if (journalFault && stored.isEmpty())
        return store::unwritableText();
    if (journalFault)
        return store::unwritablePartText(storedText(), rule == Rule::Undo ? qtTrId("client.PartUndoneNext")
                                                                          : qtTrId("client.PartFinishedNext"));
    if (result.notReached() && result.unanswered)
        return qtTrId("client.NoAnswerBeingChecked");
    return result.userMessage();
}

QString RunResult::storedText() const
{
    QStringList parts = storedTold;
    if (storedUntold > 0)
        parts << (parts.isEmpty() ? qtTrId("client.StepsStored").arg(storedUntold)
                                  : qtTrId("client.MoreStepsStored").arg(storedUntold));
    return parts.join(QStringLiteral(", "));
}

void RunResult::storedAfter(const RunResult &earlier)
{
    QStringList told = earlier.storedTold;
    for (const QString &t : std::as_const(storedTold))
        if (!told.contains(t))
            told << t;
    storedTold = told;
    stored = earlier.stored + stored;
    storedUntold += earlier.storedUntold;
}

QString toldSettledElsewhere()
{
    return qtTrId("client.SettledElsewhere");
}

QString toldFinished(const QString &docNo)
{
    return qtTrId("client.UnfinishedFinished").arg(docNo);
}

QString toldUndone(const QString &docNo)
{
    return qtTrId("client.UnfinishedUndone").arg(docNo);
}

} // namespace journal
