// Runs waiting for a document held by another run: documents let go one
// right after another wake each waiting run once, and a run that got its
// document and ended meanwhile is never woken again.
#include "CallRunner.h"
#include "ServiceFixture.h"   // PreferenceSandbox

#include "documents/SaveJournal.h"

#include <QTest>

#include <memory>

using brontel::test::PreferenceSandbox;
using brontel::test::spinUntil;

namespace {

struct Took {
    std::optional<journal::Hold> hold;
    bool done = false;
};

QCoro::Task<> take(journal::SaveJournal j, std::shared_ptr<Took> out)
{
    out->hold = co_await journal::hold(j);
    out->done = true;
}

// Takes the document, lets it go at once and ends: its frame is gone.
QCoro::Task<> takeAndLetGo(journal::SaveJournal j, std::shared_ptr<int> runs)
{
    journal::Hold h = co_await journal::hold(j);
    h.release();
    ++*runs;
}

} // namespace

class TestJournalHoldWake : public QObject
{
    Q_OBJECT
    std::unique_ptr<PreferenceSandbox> m_prefs;

private slots:
    void initTestCase()
    {
        m_prefs = std::make_unique<PreferenceSandbox>();
        QVERIFY(m_prefs->isValid());
    }

    void releasesInOneTurnWakeEachWaiterOnce_data()
    {
        QTest::addColumn<int>("waiters");
        QTest::newRow("one waiter") << 1;
        QTest::newRow("three waiters") << 3;
    }

    void releasesInOneTurnWakeEachWaiterOnce()
    {
        QFETCH(int, waiters);
        const journal::SaveJournal a(QStringLiteral("HoldWake"), QStringLiteral("A"));
        const journal::SaveJournal b(QStringLiteral("HoldWake"), QStringLiteral("B"));
        const journal::SaveJournal c(QStringLiteral("HoldWake"), QStringLiteral("C"));
        auto heldA = std::make_shared<Took>();
        auto heldB = std::make_shared<Took>();
        auto heldC = std::make_shared<Took>();
        take(a, heldA);
        take(b, heldB);
        take(c, heldC);
        QVERIFY(heldA->done && heldB->done && heldC->done);

        auto runs = std::make_shared<int>(0);
        for (int i = 0; i < waiters; ++i)
            takeAndLetGo(journal::SaveJournal(QStringLiteral("HoldWake"), QStringLiteral("A")), runs);
        QCoreApplication::processEvents();
        QCOMPARE(*runs, 0);

        // Three documents let go in one turn of the event loop.
        heldC->hold->release();
        heldB->hold->release();
        heldA->hold->release();
        QVERIFY(spinUntil([&] { return *runs == waiters; }));
        // Whatever was queued for the waiters is delivered now; none is resumed again.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        QCOMPARE(*runs, waiters);
        QVERIFY(!a.holds());
    }
};

QTEST_GUILESS_MAIN(TestJournalHoldWake)
#include "tst_journal_hold_wake.moc"
