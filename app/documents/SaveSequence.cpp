#include "SaveSequence.h"

#include "JournalRecords.h"
#include "client/StoredValue.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace journal {

namespace {

SequenceRecord recordOf(const SaveJournal &j)
{
    return j.record<SequenceRecord>();
}

QString sequencePostStep(int i)
{
    return QStringLiteral("post/") + QString::number(i);
}

QJsonArray sequenceEncodePairs(const QList<QPair<QString, QString>> &pairs)
{
    QJsonArray out;
    for (const auto &p : pairs)
        out.append(QJsonArray{p.first, p.second});
    return out;
}

QList<QPair<QString, QString>> sequenceDecodePairs(const QJsonValue &v)
{
    QList<QPair<QString, QString>> out;
    for (const QJsonValue &p : v.toArray())
        out.append({p.toArray().at(0).toString(), p.toArray().at(1).toString()});
    return out;
}

QString sequenceEncodeRead(const RowsRead &r)
{
    const QJsonObject o{{QStringLiteral("script"), r.script},
                        {QStringLiteral("fields"), sequenceEncodePairs(r.fields)},
                        {QStringLiteral("only"), sequenceEncodePairs(r.only)},
                        {QStringLiteral("keys"), sequenceEncodePairs(r.keys)},
                        {QStringLiteral("byValue"), QJsonArray::fromStringList(r.byValue)}};
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

std::optional<RowsRead> sequenceDecodeRead(const QString &text)
{
    if (text.isEmpty())
        return std::nullopt;
    const QJsonObject o = QJsonDocument::fromJson(text.toUtf8()).object();
    RowsRead r;
    r.script = o.value(QStringLiteral("script")).toString();
    r.fields = sequenceDecodePairs(o.value(QStringLiteral("fields")));
    r.only = sequenceDecodePairs(o.value(QStringLiteral("only")));
    r.keys = sequenceDecodePairs(o.value(QStringLiteral("keys")));
    for (const QJsonValue &key : o.value(QStringLiteral("byValue")).toArray())
        r.byValue.append(key.toString());
    if (r.script.isEmpty())
        return std::nullopt;
    return r;
}

// The rows that count, each as its values of the read's keys in order;
// nullopt when the service could not be read.
QCoro::Task<std::optional<QList<QJsonArray>>> sequenceReadRows(RowsRead read)
{
    try {
        const myAPI::Reply reply = co_await myAPI::post(read.script, read.fields);
        if (!reply.ok())
            co_return std::nullopt;
        QList<QJsonArray> out;
        for (const QJsonValue &v : myAPI::readJsonListOrThrow(reply)) {
            const QJsonObject row = v.toObject();
            bool counts = true;
            for (const auto &only : read.only)
                counts = counts && stored::same(row.value(only.first), only.second, stored::Kind::Text);
            if (!counts)
                continue;
            QJsonArray values;
            for (const auto &k : read.keys)
                values.append(row.value(k.first));
            out.append(values);
        }
        co_return out;
    } catch (const myAPI::ApiError &e) {
        qDebug().noquote() << "sequence: rows not read" << read.script << e.what();
    }
    co_return std::nullopt;
}

// The rows are exactly `wanted`, in any order, compared as stored.
bool sequenceSameRows(const QList<QJsonArray> &rows, const QList<QStringList> &wanted, const RowsRead &read)
{
    QList<stored::Kind> kinds;
    for (const auto &k : read.keys)
        kinds.append(read.byValue.contains(k.first) ? stored::Kind::Number : stored::Kind::Text);
    if (rows.size() != wanted.size())
        return false;
    QList<bool> used(rows.size(), false);
    for (const QStringList &w : wanted) {
        bool found = false;
        for (int i = 0; i < rows.size() && !found; ++i) {
            if (used[i])
                continue;
            bool all = rows[i].size() == w.size();
            for (int k = 0; all && k < w.size(); ++k)
                all = stored::same(rows[i].at(k), w.at(k), kinds.value(k, stored::Kind::Text));
            if (all)
                used[i] = found = true;
        }
        if (!found)
            return false;
    }
    return true;
}

// The values the first `count` adds write, in the read's key order.
QList<QStringList> sequenceAddedRows(const QList<Post> &posts, const RowsRead &read, int count)
{
    QList<QStringList> out;
    for (int i = 1; i <= count && i < posts.size(); ++i) {
        QStringList values;
        for (const auto &k : read.keys) {
            QString v;
            for (const auto &f : posts.at(i).fields)
                if (f.first == k.second)
                    v = f.second;
            values << v;
        }
        out << values;
    }
    return out;
}

QList<QStringList> sequenceBeforeRows(const SaveJournal &j)
{
    QList<QStringList> out;
    for (const QJsonValue &row : QJsonDocument::fromJson(recordOf(j).before.toString().toUtf8()).array()) {
        QStringList values;
        for (const QJsonValue &v : row.toArray())
            values << v.toString();
        out << values;
    }
    return out;
}

// Whether the service still holds only what this save left: the rows from
// before it while its clear may not have arrived, else its own first adds,
// as many as its record says may have arrived.
bool sequenceStillThisSave(const SaveJournal &j, const QList<Post> &posts, const RowsRead &read,
                   const QList<QJsonArray> &rows)
{
    const StepState clear = j.state(sequencePostStep(0));
    if (clear != StepState::Done) {
        if (recordOf(j).before.isValid() && sequenceSameRows(rows, sequenceBeforeRows(j), read))
            return true;
        return clear == StepState::Begun && rows.isEmpty();
    }
    int done = 0;
    while (done + 1 < posts.size() && j.state(sequencePostStep(done + 1)) == StepState::Done)
        ++done;
    if (sequenceSameRows(rows, sequenceAddedRows(posts, read, done), read))
        return true;
    return done + 1 < posts.size() && j.state(sequencePostStep(done + 1)) != StepState::Pending
           && sequenceSameRows(rows, sequenceAddedRows(posts, read, done + 1), read);
}

QString encodePosts(const QList<Post> &posts)
{
    QJsonArray list;
    for (const Post &p : posts) {
        QJsonArray fields;
        for (const auto &f : p.fields)
            fields.append(QJsonArray{f.first, f.second});
        list.append(QJsonObject{{QStringLiteral("script"), p.script}, {QStringLiteral("fields"), fields}});
    }
    return QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Compact));
}

QList<Post> decodePosts(const QString &text)
{
    QList<Post> out;
    const QJsonArray list = QJsonDocument::fromJson(text.toUtf8()).array();
    for (const QJsonValue &v : list) {
        const QJsonObject o = v.toObject();
        Post p;
        p.script = o.value(QStringLiteral("script")).toString();
        for (const QJsonValue &f : o.value(QStringLiteral("fields")).toArray()) {
            const QJsonArray pair = f.toArray();
            p.fields.append({pair.at(0).toString(), pair.at(1).toString()});
        }
        if (!p.script.isEmpty())
            out << p;
    }
    return out;
}

// With `statesRead` a re-send reads the posts' recorded states (how far it
// got) before it goes ahead; without, only the record before the first post
// matters, and the adds' states need not reach the disk one by one.
QList<Step> sequenceSteps(const QList<Post> &posts, bool statesRead)
{
    QList<Step> steps;
    for (int i = 0; i < posts.size(); ++i) {
        const Post p = posts.at(i);
        Step s;
        s.name = sequencePostStep(i);
        s.repeatable = true;   // only ever repeated as a whole, from the clear
        s.begunOnDisk = statesRead || i == 0;
        s.write = [p]() { return myAPI::postWrite(p.script, p.fields); };
        steps << s;
    }
    return steps;
}

// Every run starts from the clear: the steps an earlier run recorded go.
// The reset and the run are one whole under the document's hold (the
// callers' own, which this does not wait for).
QCoro::Task<RunResult> sendRecorded(SaveJournal j)
{
    const Hold own = co_await hold(j);
    const SequenceRecord recorded = recordOf(j);
    const QList<Post> posts = decodePosts(recorded.posts);
    // Its steps are its posts: all sent anew from the first (one change, not
    // a read and a write per post in one turn of the event loop).
    j.setAllPending();
    const QList<Step> steps = sequenceSteps(posts, recorded.read.isValid());
    RunResult r = co_await run(j, steps);
    if (r.ok)
        j.forget();
    co_return r;
}

} // namespace

QCoro::Task<RunResult> runSequence(QString kind, QString key, QString label, QList<Post> posts,
                                   std::optional<RowsRead> read)
{
    SaveJournal j(kind, key);
    // Two saves of one document (two loads of a report) go one after the
    // other: the second's read, record and clear wait for the first's last
    // post, which would otherwise land in the second's record.
    const Hold held = co_await hold(j);
    // The rows as they are before this save's clear: a re-send later tells
    // from them whether anything newer was written meanwhile.
    std::optional<QList<QJsonArray>> before;
    if (read)
        before = co_await sequenceReadRows(*read);
    j.forget();
    j.open(Rule::Finish);
    SequenceRecord r;
    r.label = label;
    r.posts = encodePosts(posts);
    if (read) {
        r.read = sequenceEncodeRead(*read);
        if (before) {
            QJsonArray rows;
            for (const QJsonArray &row : *before) {
                QJsonArray texts;
                for (const QJsonValue &v : row)
                    texts.append(v.isDouble() ? v.toVariant().toString() : v.toString());
                rows.append(texts);
            }
            r.before = QString::fromUtf8(QJsonDocument(rows).toJson(QJsonDocument::Compact));
        }
    }
    j.put(r);
    co_return co_await sendRecorded(j);
}

QCoro::Task<RunResult> rerunSequence(QString kind, QString key, bool *superseded)
{
    if (superseded)
        *superseded = false;
    SaveJournal j(kind, key);
    if (!j.exists())
        co_return RunResult{};
    const Hold held = co_await hold(j);
    if (!j.exists()) {
        // Sent or dropped by another run while this one waited.
        co_return RunResult::elsewhere();
    }
    if (const std::optional<RowsRead> read = sequenceDecodeRead(recordOf(j).read.toString())) {
        const std::optional<QList<QJsonArray>> rows = co_await sequenceReadRows(*read);
        if (!rows) {
            RunResult out;
            out.ok = false;
            out.step = sequencePostStep(0);
            out.result = myAPI::WriteResult::unreached(QStringLiteral("rows not read before a re-send"), false);
            co_return out;
        }
        const QList<Post> posts = decodePosts(recordOf(j).posts);
        if (!sequenceStillThisSave(j, posts, *read, *rows)) {
            qDebug().noquote() << "sequence:" << kind << key << "changed since; not sent again";
            j.forget();
            if (superseded)
                *superseded = true;
            co_return RunResult{};
        }
    }
    co_return co_await sendRecorded(j);
}

QString sequenceLabel(const QString &kind, const QString &key)
{
    const SaveJournal j(kind, key);
    const QString label = recordOf(j).label;
    return label.isEmpty() ? key : label;
}

QCoro::Task<QStringList> rerunSequences(QString kind, RunResult *failed, QStringList *superseded)
{
    QStringList sent;
    const QStringList keys = SaveJournal::unfinished(kind);
    for (const QString &key : keys) {
        const QString label = sequenceLabel(kind, key);
        bool dropped = false;
        const RunResult r = co_await rerunSequence(kind, key, &dropped);
        if (r.settledElsewhere)
            continue;   // the run that settled it tells the user
        if (!r.ok) {
            if (failed) {
                *failed = r;
                failed->step = label;
            }
            break;
        }
        if (dropped) {
            if (superseded)
                *superseded << label;
            continue;
        }
        sent << label;
    }
    co_return sent;
}

QString toldResent(const QString &label)
{
    return qtTrId("client.SequenceResent").arg(label);
}

QString toldLeftOpen(const QString &label)
{
    return qtTrId("client.SequenceLeftOpen").arg(label);
}

QString toldSuperseded(const QString &label)
{
    return qtTrId("client.SequenceSuperseded").arg(label);
}

} // namespace journal
