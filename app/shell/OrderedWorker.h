#pragma once
// One thread that runs jobs one at a time, in the order they were posted:
// the save journal's syncs and the preference file's writes, each a slow
// wait on the disk the screen must not share. A coroutine on the app's
// thread awaits a job's end (done()) while the event loop goes on; the end
// of the app, a change of folder and tests wait for it, blocking
// (waitFor()). What a job found is the poster's to keep: the worker only
// says that it ran.

#include <QtGlobal>

#include <coroutine>
#include <functional>
#include <memory>

class OrderedWorker
{
public:
    OrderedWorker();
    // Runs what was posted, then ends its thread. Coroutines still waiting
    // are not resumed: a worker that serves them outlives them.
    ~OrderedWorker();
    OrderedWorker(const OrderedWorker &) = delete;
    OrderedWorker &operator=(const OrderedWorker &) = delete;

    // Queues a job; its number, 1, 2, ... in the order posted.
    quint64 post(std::function<void()> job);
    // The last job posted (0: none yet).
    quint64 lastPosted() const;
    // `job` and every job before it have run.
    bool finished(quint64 job) const;
    // Blocks until `job` and every job before it have run. Never from a job.
    void waitFor(quint64 job);
    void waitForAll() { waitFor(lastPosted()); }

    // co_await worker.done(n): resumes once job n and those before it have
    // run, on the app's thread by its event loop (several waiting resume in
    // the order of their jobs). Without an application object it waits,
    // blocking.
    struct Done {
        OrderedWorker *worker;
        quint64 job;
        bool await_ready() const { return worker->finished(job); }
        bool await_suspend(std::coroutine_handle<> h) const;
        void await_resume() const {}
    };
    Done done(quint64 job) { return Done{this, job}; }

    struct State;

private:
    std::shared_ptr<State> m_state;
};
