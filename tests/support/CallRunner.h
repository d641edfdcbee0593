#pragma once
// Runs service-client coroutines to their end inside a test. An ApiError
// comes back as text in `error`; any other exception is a fault of the
// client (screens only catch ApiError) and lands in `unexpected`.
#include "client/ApiCore.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QString>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

namespace brontel::test {

// How long a test waits for one call before it gives up.
inline constexpr int kCallWaitMs = 120000;

// The value of a call that returns nothing.
struct Done {};

template <class T>
struct Outcome {
    bool done = false;
    std::optional<T> value;
    std::optional<QString> error;       // what() of an ApiError
    std::optional<QString> unexpected;  // what() of any other exception

    bool ok() const { return done && value.has_value(); }
    // Why there is no value, for a failure message.
    QString why() const
    {
        if (error)
            return *error;
        if (unexpected)
            return QStringLiteral("not an ApiError: ") + *unexpected;
        return done ? QStringLiteral("no value") : QStringLiteral("not finished");
    }
};

namespace detail {

template <class T>
QCoro::Task<> keep(QCoro::Task<T> task, std::shared_ptr<Outcome<T>> out)
{
    try {
        out->value = co_await task;
    } catch (const myAPI::ApiError &e) {
        out->error = QString::fromUtf8(e.what());
    } catch (const std::exception &e) {
        out->unexpected = QString::fromUtf8(e.what());
    }
    out->done = true;
}

inline QCoro::Task<> keep(QCoro::Task<void> task, std::shared_ptr<Outcome<Done>> out)
{
    try {
        co_await task;
        out->value = Done{};
    } catch (const myAPI::ApiError &e) {
        out->error = QString::fromUtf8(e.what());
    } catch (const std::exception &e) {
        out->unexpected = QString::fromUtf8(e.what());
    }
    out->done = true;
}

} // namespace detail

// Starts the task and returns its outcome holder at once.
template <class T>
std::shared_ptr<Outcome<T>> start(QCoro::Task<T> task)
{
    auto out = std::make_shared<Outcome<T>>();
    detail::keep(std::move(task), out);
    return out;
}

inline std::shared_ptr<Outcome<Done>> start(QCoro::Task<void> task)
{
    auto out = std::make_shared<Outcome<Done>>();
    detail::keep(std::move(task), out);
    return out;
}

// Runs the event loop until cond() holds or ms pass; returns cond().
// It sleeps between events: processEvents() with a time limit drops
// WaitForMoreEvents and spins, which took a core from the service the test
// waits on. cond() is checked after each event; the slow tick only serves
// a condition no event announces.
inline bool spinUntil(const std::function<bool()> &cond, int ms = 60000)
{
    QDeadlineTimer deadline(ms);
    QTimer wake;
    wake.start(std::clamp(ms, 0, 100));
    while (!cond() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    return cond();
}

// Runs the task to its end (or ms).
template <class T>
Outcome<T> run(QCoro::Task<T> task, int ms = kCallWaitMs)
{
    auto out = start(std::move(task));
    spinUntil([&] { return out->done; }, ms);
    return *out;
}

inline Outcome<Done> run(QCoro::Task<void> task, int ms = kCallWaitMs)
{
    auto out = start(std::move(task));
    spinUntil([&] { return out->done; }, ms);
    return *out;
}

// Why a call that had to succeed did not ("" when it did); a write must
// also have been stored.
template <class T>
QString failure(const Outcome<T> &o)
{
    return o.ok() ? QString() : o.why();
}

inline QString failure(const Outcome<myAPI::WriteResult> &o)
{
    if (!o.ok())
        return o.why();
    if (!o.value->ok())
        return QStringLiteral("write not stored: status %1 %2").arg(o.value->status).arg(o.value->detail);
    return QString();
}

} // namespace brontel::test

// The value of a call that must succeed; fails the calling test otherwise.
#define AWAIT(var, call)                                                \
    auto var##_outcome = brontel::test::run(call);                      \
    QVERIFY2(var##_outcome.ok(), qPrintable(var##_outcome.why()));      \
    auto var = *var##_outcome.value

// A call without a value, or a write, that must succeed.
#define AWAIT_DONE(call)                                                \
    do {                                                                \
        auto o_ = brontel::test::run(call);                             \
        const QString why_ = brontel::test::failure(o_);                \
        QVERIFY2(why_.isEmpty(), qPrintable(why_));                     \
    } while (0)

// A write the service must refuse (answered, not stored).
#define AWAIT_REFUSED(call)                                             \
    do {                                                                \
        auto o_ = brontel::test::run(call);                             \
        QVERIFY2(o_.ok(), qPrintable(o_.why()));                        \
        QVERIFY2(o_.value->refused(), "the write was not refused");     \
    } while (0)
