// A screen state's reads (ReadState): each read clears only its own
// failure, the bar is told when the text changes, and reading again runs
// one at a time and ends with one changed() in any case, so the bar's button
// comes back on even when the same read fails the same way again (and not
// before the read again has ended).
#include "CallRunner.h"

#include "client/ReadState.h"

#include <QSignalSpy>
#include <QTimer>

#include <qcoro/qcorosignal.h>
#include <QTest>

using brontel::test::run;

namespace {

// A state whose reads fail as the test says; reading again reads only what
// failed, as a screen state does.
struct Reads {
    ReadState reads;
    QString typesFailure;
    QString listFailure;
    QStringList readAgainRead;

    Reads()
    {
        reads.setReadAgain([this] { return readWhatFailed(); });
    }
    QCoro::Task<> readWhatFailed()
    {
        if (reads.has(QStringLiteral("types"))) {
            readAgainRead << QStringLiteral("types");
            reads.note(QStringLiteral("types"), typesFailure);
        }
        if (reads.has(QStringLiteral("list"))) {
            readAgainRead << QStringLiteral("list");
            reads.note(QStringLiteral("list"), listFailure);
        }
        co_return;
    }
};

QCoro::Task<> timedOut(QTimer *timer)
{
    co_await qCoro(timer, &QTimer::timeout);
}

} // namespace

class TestReadState : public QObject
{
    Q_OBJECT
private slots:
    void noteTellsOnlyAChangedText()
    {
        ReadState reads;
        QSignalSpy changed(&reads, &ReadState::changed);
        reads.note(QStringLiteral("types"), QString());
        QCOMPARE(changed.size(), 0);
        reads.note(QStringLiteral("types"), QStringLiteral("Product types not read: 500"));
        QCOMPARE(changed.size(), 1);
        reads.note(QStringLiteral("types"), QStringLiteral("Product types not read: 500"));
        QCOMPARE(changed.size(), 1);
        reads.note(QStringLiteral("list"), QStringLiteral("Product types not read: 500"));
        QCOMPARE(changed.size(), 1);   // the same reason is said once
        QCOMPARE(reads.keys(), (QStringList{QStringLiteral("types"), QStringLiteral("list")}));
        reads.note(QStringLiteral("types"), QString());
        reads.note(QStringLiteral("list"), QString());
        QCOMPARE(changed.size(), 2);
        QVERIFY(!reads.any());
        QCOMPARE(reads.text(), QString());
    }

    // Read again reads only what failed, and says changed() once, at its
    // end, whatever came of it.
    void readAgainReadsWhatFailedAndAlwaysEndsWithChanged_data()
    {
        QTest::addColumn<QString>("listAgain");
        QTest::newRow("read this time") << QString();
        QTest::newRow("the same failure again") << QStringLiteral("List not read: 500");
        QTest::newRow("another failure") << QStringLiteral("List not read: no JSON");
    }
    void readAgainReadsWhatFailedAndAlwaysEndsWithChanged()
    {
        QFETCH(QString, listAgain);
        Reads r;
        r.reads.note(QStringLiteral("types"), QString());
        r.reads.note(QStringLiteral("list"), QStringLiteral("List not read: 500"));
        r.listFailure = listAgain;
        QSignalSpy changed(&r.reads, &ReadState::changed);
        QVERIFY(run(r.reads.readAgain()).done);
        QCOMPARE(r.readAgainRead, QStringList{QStringLiteral("list")});
        QCOMPARE(r.reads.text(), listAgain);
        QCOMPARE(changed.size(), 1);
        QVERIFY(!r.reads.reading());
    }

    // A second tap while a read again runs starts nothing.
    void oneReadAgainAtATime()
    {
        ReadState reads;
        int runs = 0;
        QTimer release;
        release.setSingleShot(true);
        reads.setReadAgain([&] {
            ++runs;
            release.start(0);
            return timedOut(&release);
        });
        QSignalSpy changed(&reads, &ReadState::changed);
        auto first = brontel::test::start(reads.readAgain());
        QVERIFY(reads.reading());
        QVERIFY(run(reads.readAgain()).done);
        QCOMPARE(runs, 1);
        QCOMPARE(changed.size(), 0);
        QTRY_VERIFY(first->done);
        QCOMPARE(changed.size(), 1);
        QVERIFY(!reads.reading());
    }

    void readAgainWithoutAHookStillEnds()
    {
        ReadState reads;
        QSignalSpy changed(&reads, &ReadState::changed);
        QVERIFY(run(reads.readAgain()).done);
        QCOMPARE(changed.size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestReadState)
#include "tst_read_state.moc"
