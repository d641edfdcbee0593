/*
 * Runs posted jobs in turn on one thread and lets others learn when a given job has run. Jobs are
 * numbered as they are queued and run first in, first out, so a single count of finished jobs
 * answers for every number up to it. Blocking callers sleep on the condition variable, while
 * coroutines are listed in the shared state and resumed from the application's event loop. One
 * mutex guards the queue, the counts and that list.
 */
#include "OrderedWorker.h"

#include <QCoreApplication>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

// Shared with the thread and with the wakes queued on the event loop, so
// neither outlives what it uses.
struct OrderedWorker::State {
    std::mutex lock;
    std::condition_variable changed;
    std::deque<std::function<void()>> jobs;
    quint64 posted = 0;
    quint64 finished = 0;
    bool stopping = false;
    std::thread thread;
    // Coroutines waiting, with the job each waits for, in the order they came.
    std::vector<std::pair<quint64, std::coroutine_handle<>>> waiting;
    bool wakeQueued = false;

    void run()
    {
        std::unique_lock<std::mutex> held(lock);
        for (;;) {
            changed.wait(held, [this] { return stopping || !jobs.empty(); });
            if (jobs.empty())
                return;   // stopping, and nothing left
            std::function<void()> job = std::move(jobs.front());
            jobs.pop_front();
            // The lock is released while the job runs, so post() and the queries do not wait for
            // it.
            held.unlock();
            job();
            job = nullptr;   // what it holds goes before it counts as run
            held.lock();
            ++finished;
            // The worker thread and waitFor() callers share this condition variable, so waking
            // just one could wake the wrong one.
            changed.notify_all();
            queueWakeLocked();
        }
    }

    // The waits now over are resumed by the app's event loop.
    void queueWakeLocked()
    {
        // One queued wake serves all the waits over by the time it runs, so a second is not
        // needed. The caller must hold the lock.
        if (wakeQueued)
            return;
        const bool due = std::any_of(waiting.cbegin(), waiting.cend(),
                                     [this](const auto &w) { return w.first <= finished; });
        QCoreApplication *app = QCoreApplication::instance();
        if (!due || !app)
            return;
        wakeQueued = true;
        std::weak_ptr<State> self = weak;
        QMetaObject::invokeMethod(app, [self] {
            if (const std::shared_ptr<State> s = self.lock())
                s->wake();
        }, Qt::QueuedConnection);
    }

    // On the app's thread.
    void wake()
    {
        std::vector<std::pair<quint64, std::coroutine_handle<>>> ready;
        {
            const std::lock_guard<std::mutex> held(lock);
            // Cleared under the same lock that guards the collecting below: a job finishing
            // afterwards can queue a new wake.
            wakeQueued = false;
            for (auto it = waiting.begin(); it != waiting.end();) {
                if (it->first <= finished) {
                    ready.push_back(*it);
                    it = waiting.erase(it);
                } else {
                    ++it;
                }
            }
        }
        // Waits that arrived for jobs 5, 3 and 5 resume as 3, 5, 5, equal numbers in order of
        // arrival. The lock is free by now, as a resumed coroutine may post or wait again and the
        // mutex is not recursive.
        std::stable_sort(ready.begin(), ready.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
        for (const auto &w : ready)
            w.second.resume();
    }

    std::weak_ptr<State> weak;
};

OrderedWorker::OrderedWorker() : m_state(std::make_shared<State>())
{
    m_state->weak = m_state;
}

OrderedWorker::~OrderedWorker()
{
    {
        // The lock must be let go before the join, because the thread needs it to work off the
        // remaining jobs.
        const std::lock_guard<std::mutex> held(m_state->lock);
        m_state->stopping = true;
        m_state->waiting.clear();
    }
    m_state->changed.notify_all();
    if (m_state->thread.joinable())
        m_state->thread.join();
}

quint64 OrderedWorker::post(std::function<void()> job)
{
    State &s = *m_state;
    const std::lock_guard<std::mutex> held(s.lock);
    s.jobs.push_back(std::move(job));
    // The thread starts with the first job. Its raw pointer to the state holds because the
    // destructor joins before letting go of the state.
    if (!s.thread.joinable())
        s.thread = std::thread([state = m_state.get()] { state->run(); });
    s.changed.notify_all();
    return ++s.posted;
}

quint64 OrderedWorker::lastPosted() const
{
    const std::lock_guard<std::mutex> held(m_state->lock);
    return m_state->posted;
}

bool OrderedWorker::finished(quint64 job) const
{
    const std::lock_guard<std::mutex> held(m_state->lock);
    return m_state->finished >= job;
}

void OrderedWorker::waitFor(quint64 job)
{
    State &s = *m_state;
    std::unique_lock<std::mutex> held(s.lock);
    // Job 0 returns at once. Called from a job this would never end, since the count rises only
    // after that job returns.
    s.changed.wait(held, [&s, job] { return s.finished >= job; });
}

bool OrderedWorker::Done::await_suspend(std::coroutine_handle<> h) const
{
    State &s = *worker->m_state;
    if (!QCoreApplication::instance()) {
        worker->waitFor(job);
        return false;
    }
    // Checking and listing under one lock leaves no gap in which the job could finish unnoticed.
    // Returning false carries on without suspending.
    const std::lock_guard<std::mutex> held(s.lock);
    if (s.finished >= job)
        return false;   // ran meanwhile
    s.waiting.emplace_back(job, h);
    return true;
}
