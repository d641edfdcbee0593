/*
 * Lets a plain test function use a client coroutine like a blocking call. run() wraps the task in
 * a coroutine that fills a shared Outcome, turns the event loop until that is done or time runs
 * out, and returns a copy. BO_VALUE and BO_DONE turn a timeout or an error into a failed check.
 */
#pragma once
// Runs a client coroutine to its end inside a test; an ApiError comes back as text.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace botest {

template <class T>
struct Outcome {
    // Still false after a timeout, with value and error both empty, so check it first.
    bool done = false;
    std::optional<T> value;
    std::optional<QString> error;
    bool ok() const { return done && value.has_value(); }
};

struct Nothing {};

// The caller drops the returned task, so the frame itself holds the call and a share of the
// outcome: a reply after the timeout still has somewhere to land.
template <class T>
QCoro::Task<> capture(QCoro::Task<T> task, std::shared_ptr<Outcome<T>> out)
{
    try {
        out->value = co_await task;
    } catch (const std::exception &e) {
        out->error = QString::fromUtf8(e.what());
    }
    out->done = true;
}

inline QCoro::Task<> captureVoid(QCoro::Task<void> task, std::shared_ptr<Outcome<Nothing>> out)
{
    try {
        co_await task;
        out->value = Nothing{};
    } catch (const std::exception &e) {
        out->error = QString::fromUtf8(e.what());
    }
    out->done = true;
}

template <class Out>
void waitDone(const Out &out, int ms = 120000)
{
    QDeadlineTimer deadline(ms);
    while (!out->done && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
}

template <class T>
Outcome<T> run(QCoro::Task<T> task)
{
    auto out = std::make_shared<Outcome<T>>();
    capture(std::move(task), out);
    waitDone(out);
    return *out;
}

// Preferred over the template for a task without a result, since std::optional cannot hold void.
inline Outcome<Nothing> run(QCoro::Task<void> task)
{
    auto out = std::make_shared<Outcome<Nothing>>();
    captureVoid(std::move(task), out);
    waitDone(out);
    return *out;
}

// The value of a call that must succeed; fails the calling test otherwise.
#define BO_VALUE(var, call)                                                                 \
    auto var##_outcome = botest::run(call);                                                 \
    QVERIFY2(var##_outcome.done, "call did not finish");                                    \
    QVERIFY2(!var##_outcome.error, qPrintable(var##_outcome.error.value_or(QString())));    \
    auto var = *var##_outcome.value

// One statement, thanks to the do-while; a failed check returns from the calling function, which
// must therefore return void.
#define BO_DONE(call)                                                                       \
    do {                                                                                    \
        auto o_ = botest::run(call);                                                        \
        QVERIFY2(o_.done, "call did not finish");                                           \
        QVERIFY2(!o_.error, qPrintable(o_.error.value_or(QString())));                      \
    } while (0)

} // namespace botest
