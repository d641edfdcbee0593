/*
 * Drives client coroutines from plain test code, singly or several overlapping. start() and
 * startVoid() launch a call and return its shared Outcome without waiting for the end; spinUntil()
 * turns the event loop until a condition holds; run() and runVoid() join both steps for one call.
 */
#pragma once
// Runs client coroutines to their end inside a test, keeping an ApiError as text.
#include "client/ApiCore.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace saletest {

template <class T>
struct Outcome {
    bool done = false;
    std::optional<T> value;
    std::optional<QString> error;
};

struct Done {};

// Sets done after a result and after a std::exception alike, so a failing call ends the wait
// instead of using up the time limit.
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

inline QCoro::Task<> captureVoid(QCoro::Task<> task, std::shared_ptr<Outcome<Done>> out)
{
    try {
        co_await task;
        out->value = Done{};
    } catch (const std::exception &e) {
        out->error = QString::fromUtf8(e.what());
    }
    out->done = true;
}

template <class T>
std::shared_ptr<Outcome<T>> start(QCoro::Task<T> task)
{
    auto out = std::make_shared<Outcome<T>>();
    capture(std::move(task), out);
    return out;
}

inline std::shared_ptr<Outcome<Done>> startVoid(QCoro::Task<> task)
{
    auto out = std::make_shared<Outcome<Done>>();
    captureVoid(std::move(task), out);
    return out;
}

inline bool spinUntil(const std::function<bool()> &cond, int ms = 60000)
{
    QDeadlineTimer deadline(ms);
    while (!cond() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
    // Asks once more, so a condition met during the last pass counts even if the deadline has
    // passed.
    return cond();
}

// The value, or a failed QVERIFY in the caller through the error text.
template <class T>
Outcome<T> run(QCoro::Task<T> task)
{
    auto out = start(std::move(task));
    spinUntil([&] { return out->done; });
    // After a timeout the copy has done false and neither value nor error.
    return *out;
}

inline Outcome<Done> runVoid(QCoro::Task<> task)
{
    auto out = startVoid(std::move(task));
    spinUntil([&] { return out->done; });
    return *out;
}

} // namespace saletest
