/*
 * Runs a list of posts as one unit that is either stored whole or sent again from its first post.
 * runSequence writes the posts as JSON text into the journal, and sendRecorded reads them back
 * from there, so a first run and a later rerun take the same path. The journal record is the only
 * state they share, and it goes once every step has succeeded.
 */
#include "SaveSequence.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace journal {

namespace {

const QString kPostsKey = QStringLiteral("posts");
const QString kLabelKey = QStringLiteral("label");

QString encodePosts(const QList<Post> &posts)
{
    QJsonArray list;
    for (const Post &p : posts) {
        // Fields are kept as pairs in an array, which preserves their order and repeated names;
        // one field gives [["sID","5"]].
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
    // Text that is empty or not JSON gives an empty array here, and so no posts.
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

QList<Step> sequenceSteps(const QList<Post> &posts)
{
    QList<Step> steps;
    for (int i = 0; i < posts.size(); ++i) {
        const Post p = posts.at(i);
        Step s;
        // sendRecorded builds the same names, post/0, post/1 and so on, to reset the states; the
        // two must match.
        s.name = QStringLiteral("post/") + QString::number(i);
        s.repeatable = true;   // only ever repeated as a whole, from the clear
        s.write = [p]() { return myAPI::postWrite(p.script, p.fields); };
        steps << s;
    }
    return steps;
}

// Every run starts from the clear: the steps an earlier run recorded go.
QCoro::Task<RunResult> sendRecorded(SaveJournal j)
{
    const QList<Post> posts = decodePosts(j.value(kPostsKey).toString());
    // Without this reset run() would skip the steps already done: after a stop at post/2 it would
    // leave out the clear and post/1.
    for (int i = 0; i < posts.size(); ++i)
        j.setState(QStringLiteral("post/") + QString::number(i), StepState::Pending);
    const QList<Step> steps = sequenceSteps(posts);
    RunResult r = co_await run(j, steps);
    if (r.ok)
        j.forget();
    co_return r;
}

} // namespace

QCoro::Task<RunResult> runSequence(QString kind, QString key, QString label, QList<Post> posts)
{
    SaveJournal j(kind, key);
    // open() is idempotent, so an older record has to go first or its step states would stay under
    // this key.
    j.forget();
    j.open(Rule::Finish);
    j.put(kLabelKey, label);
    j.put(kPostsKey, encodePosts(posts));
    co_return co_await sendRecorded(j);
}

QCoro::Task<RunResult> rerunSequence(QString kind, QString key)
{
    SaveJournal j(kind, key);
    if (!j.exists())
        co_return RunResult{};
    co_return co_await sendRecorded(j);
}

QString sequenceLabel(const QString &kind, const QString &key)
{
    const SaveJournal j(kind, key);
    return j.value(kLabelKey, key).toString();
}

QCoro::Task<QStringList> rerunSequences(QString kind, RunResult *failed)
{
    QStringList stored;
    const QStringList keys = SaveJournal::unfinished(kind);
    for (const QString &key : keys) {
        // Read before the rerun: success forgets the record, and sequenceLabel would then fall
        // back to the key.
        const QString label = sequenceLabel(kind, key);
        const RunResult r = co_await rerunSequence(kind, key);
        if (!r.ok) {
            if (failed) {
                *failed = r;
                // Replaces the step name, such as post/1, with the label the user knows.
                failed->step = label;
            }
            break;
        }
        stored << label;
    }
    co_return stored;
}

QString toldResent(const QString &label)
{
    return qtTrId("client.SequenceResent").arg(label);
}

QString toldLeftOpen(const QString &label)
{
    return qtTrId("client.SequenceLeftOpen").arg(label);
}

} // namespace journal
