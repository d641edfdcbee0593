/*
 * Reads, writes and deletes keychain entries as coroutines. Each operation builds a QtKeychain
 * job, sets its key and hands it to run(), which starts it, waits up to the shared time-out and
 * returns a JobResult. The caller turns that result into a value or a yes/no.
 */
#include "SecureStore.h"

#include <QCoroSignal>
#include <QDebug>
#include <QPointer>
#include <qt6keychain/keychain.h>

namespace secureStore {
namespace {

const QString kService = QStringLiteral("Brontel");
int g_timeoutMs = 4000;

struct JobResult {
    bool answered = false;
    QKeychain::Error error = QKeychain::OtherError;
    QString text;
};

// Starts the job and waits for it at most the time-out. A job that does not
// answer is left to delete itself whenever it finishes.
QCoro::Task<JobResult> run(QKeychain::Job *job)
{
    // Automatic deletion is off because the error and text are read after finished; the paths
    // below schedule the deletion instead.
    job->setAutoDelete(false);
    job->setInsecureFallback(false);
    QPointer<QKeychain::Job> guard(job);
    auto done = std::make_shared<bool>(false);
    // Connected before start() so that a job finishing at once is still noticed, and before the
    // wait so that the flag is set by the time the coroutine resumes.
    QObject::connect(job, &QKeychain::Job::finished, job, [done](QKeychain::Job *) { *done = true; });
    job->start();
    if (!*done)
        co_await qCoro(job, &QKeychain::Job::finished, std::chrono::milliseconds(g_timeoutMs));
    // Starts as unanswered; if the job was destroyed during the wait, this default is returned and
    // the job pointer is not touched.
    JobResult r;
    if (!guard)
        co_return r;
    if (!*done) {
        qWarning() << "secure store: no answer within" << g_timeoutMs << "ms";
        QObject::connect(job, &QKeychain::Job::finished, job, &QObject::deleteLater);
        co_return r;
    }
    r.answered = true;
    r.error = job->error();
    if (auto *rj = qobject_cast<QKeychain::ReadPasswordJob *>(job))
        r.text = rj->textData();
    if (r.error != QKeychain::NoError && r.error != QKeychain::EntryNotFound)
        qWarning() << "secure store:" << r.error << job->errorString();
    job->deleteLater();
    co_return r;
}

} // namespace

void setTimeoutMs(int ms) { g_timeoutMs = ms; }
int timeoutMs() { return g_timeoutMs; }

QCoro::Task<std::optional<QString>> read(QString key)
{
    auto *job = new QKeychain::ReadPasswordJob(kService);
    job->setKey(key);
    const JobResult r = co_await run(job);
    if (!r.answered)
        co_return std::nullopt;
    if (r.error == QKeychain::NoError)
        co_return r.text;
    if (r.error == QKeychain::EntryNotFound)
        co_return QString();
    co_return std::nullopt;
}

QCoro::Task<bool> write(QString key, QString value)
{
    auto *job = new QKeychain::WritePasswordJob(kService);
    job->setKey(key);
    job->setTextData(value);
    const JobResult r = co_await run(job);
    co_return r.answered && r.error == QKeychain::NoError;
}

QCoro::Task<bool> remove(QString key)
{
    auto *job = new QKeychain::DeletePasswordJob(kService);
    job->setKey(key);
    const JobResult r = co_await run(job);
    co_return r.answered && (r.error == QKeychain::NoError || r.error == QKeychain::EntryNotFound);
}

QCoro::Task<bool> available()
{
    // An absent key still counts as available, since read() then gives an empty string and not
    // nullopt.
    const auto v = co_await read(QStringLiteral("saved_username"));
    co_return v.has_value();
}

} // namespace secureStore
