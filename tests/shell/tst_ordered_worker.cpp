// The one thread that runs the journal's syncs and the preference file's
// writes: jobs run one at a time in the order posted, never on the caller's
// thread; a coroutine waiting for a job resumes on the app's thread once
// that job and every one before it ran, several in the order of their jobs.
#include "CallRunner.h"

#include "shell/OrderedWorker.h"

#include <QTest>
#include <QThread>

#include <atomic>
#include <future>
#include <memory>
#include <mutex>
#include <vector>

namespace {

struct Seen {
    std::vector<quint64> order;   // the jobs whose waits resumed, in order
    bool onAppThread = true;
    bool ranFirst = true;          // each wait resumed after its job ran
};

QCoro::Task<bool> waitFor(OrderedWorker *worker, quint64 job, std::shared_ptr<std::atomic<quint64>> ran,
                          std::shared_ptr<Seen> seen)
{
    co_await worker->done(job);
    seen->order.push_back(job);
    seen->onAppThread = seen->onAppThread && QThread::currentThread() == qApp->thread();
    seen->ranFirst = seen->ranFirst && ran->load() >= job;
    co_return true;
}

} // namespace

class TestOrderedWorker : public QObject
{
    Q_OBJECT

private slots:
    // Jobs posted from several threads, each thread's in the order it
    // posted them, one at a time on one thread that is none of theirs.
    void jobsRunInOrderOnOneThread()
    {
        OrderedWorker worker;
        std::mutex lock;
        std::vector<std::pair<int, int>> ran;   // (poster, its n-th job)
        std::vector<Qt::HANDLE> threads;
        std::atomic<int> running{0};
        std::atomic<bool> overlapped{false};
        auto postFrom = [&](int poster) {
            for (int n = 0; n < 200; ++n) {
                worker.post([&, poster, n] {
                    if (running.fetch_add(1) != 0)
                        overlapped = true;
                    {
                        const std::lock_guard<std::mutex> held(lock);
                        ran.emplace_back(poster, n);
                        threads.push_back(QThread::currentThreadId());
                    }
                    running.fetch_sub(1);
                });
            }
        };
        Qt::HANDLE otherThread = nullptr;
        std::unique_ptr<QThread> other(QThread::create([&] {
            otherThread = QThread::currentThreadId();
            postFrom(1);
        }));
        other->start();
        postFrom(0);
        QVERIFY(other->wait());
        worker.waitForAll();
        QCOMPARE(worker.lastPosted(), quint64(400));
        QVERIFY(worker.finished(400));
        QVERIFY(!overlapped);
        QCOMPARE(ran.size(), size_t(400));
        int next[2] = {0, 0};
        for (const auto &[poster, n] : ran) {
            QCOMPARE(n, next[poster]);
            ++next[poster];
        }
        for (Qt::HANDLE t : threads) {
            QCOMPARE(t, threads.front());
            QVERIFY(t != QThread::currentThreadId());
            QVERIFY(t != otherThread);
        }
    }

    // Waits for jobs held behind a slow one: none resumes before its job
    // ran, each on the app's thread, in the order of the jobs whatever the
    // order they began to wait; a wait for a job already run does not
    // suspend at all.
    void awaitResumesAfterItsJob()
    {
        OrderedWorker worker;
        std::promise<void> gate;
        std::shared_future<void> open = gate.get_future().share();
        auto ran = std::make_shared<std::atomic<quint64>>(0);
        worker.post([open, ran] {
            open.wait();   // the disk, slow
            ran->store(1);
        });
        for (quint64 job = 2; job <= 4; ++job)
            QCOMPARE(worker.post([ran, job] { ran->store(job); }), job);
        auto seen = std::make_shared<Seen>();
        auto four = brontel::test::start(waitFor(&worker, 4, ran, seen));
        auto two = brontel::test::start(waitFor(&worker, 2, ran, seen));
        auto three = brontel::test::start(waitFor(&worker, 3, ran, seen));
        QVERIFY(!four->done && !two->done && !three->done);
        QVERIFY(!worker.finished(1));
        gate.set_value();
        QVERIFY(brontel::test::spinUntil([&] { return four->done && two->done && three->done; }));
        QCOMPARE(seen->order, (std::vector<quint64>{2, 3, 4}));
        QVERIFY(seen->onAppThread);
        QVERIFY(seen->ranFirst);

        auto again = brontel::test::start(waitFor(&worker, 3, ran, seen));
        QVERIFY(again->done);   // no turn of the event loop needed
    }

    // A worker that goes runs what was posted first.
    void endsAfterItsJobs()
    {
        auto ran = std::make_shared<std::atomic<int>>(0);
        {
            OrderedWorker worker;
            for (int n = 0; n < 20; ++n)
                worker.post([ran] {
                    QThread::yieldCurrentThread();
                    ran->fetch_add(1);
                });
        }
        QCOMPARE(ran->load(), 20);
    }
};

QTEST_GUILESS_MAIN(TestOrderedWorker)
#include "tst_ordered_worker.moc"
