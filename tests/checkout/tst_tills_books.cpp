// Two tills signed in as the same user, each its own process with its own
// preferences and journal, against one shop service: the second till is
// tills_books_till. They close the same shift or cash book, or cancel the
// same receipt, at the same moment (both held at a meeting point, so both
// have written before either reads back), just together, or one from a
// screen opened before the other closed. The checks count stored rows: one
// shift record, one cash book, the stock back once.
#include "CallRunner.h"
#include "ScreenTest.h"
#include "ShiftRows.h"
#include "StockReceipt.h"

#include "checkout/CloseShiftState.h"
#include "checkout/LedgerState.h"
#include "checkout/ViewReceiptDialogState.h"
#include "client/JournalStore.h"
#include "client/BillApi.h"
#include "client/DocumentSteps.h"
#include "client/SaveJournal.h"
#include "shell/PreferenceStore.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <qcoro/qcorosignal.h>

using brontel::test::run;
using brontel::test::ScreenTest;
using brontel::test::seedShiftReceipts;
using brontel::test::ServiceFixture;
using brontel::test::spinUntil;
using brontel::test::start;

namespace {

// How the two tills meet.
enum class Meet {
    AtPoint,   // both held at the meeting point, then both go on
    Together,  // both told to go at once
    Stale      // the other's screen was loaded before this till closed
};

void copyFolder(const QString &from, const QString &to)
{
    QDir().mkpath(to);
    const QDir dir(from);
    for (const QString &f : dir.entryList(QDir::Files))
        if (!f.contains(QLatin1String(".journal.sqlite")))   // a till's journal stays its own
            QFile::copy(dir.filePath(f), to + QLatin1Char('/') + f);
    for (const QString &d : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        copyFolder(dir.filePath(d), to + QLatin1Char('/') + d);
}

// The other till: a process of its own, talking in lines.
class OtherTill : public QObject
{
    Q_OBJECT
public:
    // A copy of `home`'s preferences (signed in as the same user) on a
    // terminal of its own, with no journal.
    OtherTill(const QString &home, const QString &device)
    {
        copyFolder(home, m_prefs.path());
        PreferenceStore::useFolder(m_prefs.path());
        {
            PreferenceStore s;
            s.set(prefs::DeviceID, device);
            s.sync();
        }
        // The copy took this till's journal file along: the other till starts without one.
        journal::store::clear();
        PreferenceStore::useFolder(home);
        connect(&m_process, &QProcess::readyReadStandardOutput, this, [this] {
            while (m_process.canReadLine())
                m_lines.append(QString::fromUtf8(m_process.readLine()).trimmed());
            emit said();
        });
        connect(&m_process, &QProcess::finished, this, &OtherTill::said);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    }
    ~OtherTill() override
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }
    bool start(const QString &op, const QString &receipt, const QString &point)
    {
        m_process.start(QStringLiteral(TILL_PROGRAM), {m_prefs.path(), op, receipt, point});
        return m_process.waitForStarted();
    }
    void tell(const QByteArray &line) { m_process.write(line + '\n'); }
    // The first line it said that starts with `prefix` (waits for it).
    QString line(const QString &prefix)
    {
        QString found;
        spinUntil([&] {
            for (const QString &l : m_lines)
                if (l.startsWith(prefix)) {
                    found = l;
                    return true;
                }
            return m_process.state() == QProcess::NotRunning && !m_process.canReadLine();
        });
        m_lines.removeOne(found);
        return found;
    }
    // True once it said a line that starts with `prefix`; false when it
    // ended (or gave its result) without.
    QCoro::Task<bool> heard(QString prefix)
    {
        const auto said = [this](const QString &p) {
            return std::any_of(m_lines.cbegin(), m_lines.cend(), [&p](const QString &l) { return l.startsWith(p); });
        };
        while (!said(prefix)) {
            if (said(QStringLiteral("result ")) || m_process.state() == QProcess::NotRunning)
                co_return false;
            co_await qCoro(this, &OtherTill::said);
        }
        co_return true;
    }
    void forget(const QString &line) { m_lines.removeOne(line); }
    int result()
    {
        const QString r = line(QStringLiteral("result "));
        return r.isEmpty() ? -1 : r.mid(7).toInt();
    }

signals:
    void said();

private:
    QTemporaryDir m_prefs;
    QProcess m_process;
    QStringList m_lines;
};

} // namespace

Q_DECLARE_METATYPE(Meet)

class TestTillsBooks : public QObject
{
    Q_OBJECT
    std::unique_ptr<ScreenTest> m_env;
    QStringList m_missed;  // meeting points the other till ended without reaching
    ServiceFixture &svc() { return m_env->service(); }

    // At each of `points` this till waits until the other is there too,
    // then both go on. One the other never reached is noted, not waited for.
    void meetAt(OtherTill &other, const QString &points)
    {
        docsteps::setPause([this, &other, points](QString at) -> QCoro::Task<> {
            if (!points.split(QLatin1Char(',')).contains(at))
                co_return;
            if (!co_await other.heard(QStringLiteral("at ") + at)) {
                m_missed.append(at);
                co_return;
            }
            other.forget(QStringLiteral("at ") + at);
            other.tell("on");
        });
    }

    QString missedMeeting(int round) const
    {
        return QStringLiteral("round %1: the other till ended before meeting at %2")
            .arg(round)
            .arg(m_missed.join(QLatin1Char(',')));
    }

    QString onHand(const QString &item)
    {
        return svc().scalar("SELECT COALESCE(SUM(Qty), 0) FROM stock_onhand WHERE ProductItem = ?1", {item});
    }

    static void meetings()
    {
        QTest::addColumn<Meet>("meet");
        QTest::addColumn<QString>("point");
        QTest::newRow("same moment") << Meet::AtPoint << "claimed";
        QTest::newRow("together") << Meet::Together << "";
        QTest::newRow("stale screen") << Meet::Stale << "";
    }

    // Starts the other till on `op`, loaded; this till's own close is `ours`.
    template <class Result>
    QPair<Result, int> both(const QString &op, const QString &receipt, Meet meet, const QString &point,
                            const std::function<QCoro::Task<Result>()> &ours)
    {
        m_missed.clear();
        OtherTill other(m_env->preferenceFolder(), QStringLiteral("TILL-B"));
        if (!other.start(op, receipt, point)) {
            qWarning("the other till did not start");
            return {Result{}, -1};
        }
        if (other.line(QStringLiteral("loaded")).isEmpty()) {
            qWarning("the other till did not load");
            return {Result{}, -1};
        }
        if (meet == Meet::AtPoint)
            meetAt(other, point);
        if (meet == Meet::Stale) {
            const auto mine = run(ours());
            docsteps::setPause({});
            other.tell("go");
            return {mine.value.value_or(Result{}), other.result()};
        }
        other.tell("go");
        const auto mine = run(ours());
        docsteps::setPause({});
        return {mine.value.value_or(Result{}), other.result()};
    }

private slots:
    void initTestCase()
    {
        m_env = std::make_unique<ScreenTest>();
        QVERIFY2(m_env->isRunning(), qPrintable(m_env->errorText()));
        QVERIFY2(m_env->signInAs(QStringLiteral("cashier")), qPrintable(m_env->errorText()));
    }

    void cleanup()
    {
        docsteps::setPause({});
        journal::store::clear();
    }

    void shiftClosedOnce_data() { meetings(); }
    void shiftClosedOnce()
    {
        QFETCH(Meet, meet);
        QFETCH(QString, point);
        QVERIFY2(m_env->signInAs(QStringLiteral("cashier")), qPrintable(m_env->errorText()));
        for (int round = 0; round < 4; ++round) {
            QVERIFY(seedShiftReceipts(svc()));
            CloseShiftState mine;
            QVERIFY(run(mine.doInitial()).ok());
            QCOMPARE(mine.activeReceipts(), 2);
            const std::function<QCoro::Task<CloseShiftState::CloseResult>()> close = [&mine] {
                return mine.doCloseShiftProcess();
            };
            const auto [ours, theirs] = both<CloseShiftState::CloseResult>(QStringLiteral("shift"), QString(), meet,
                                                                              point, close);
            QVERIFY2(m_missed.isEmpty(), qPrintable(missedMeeting(round)));
            const QList<int> results{int(ours), theirs};
            QVERIFY2(results.count(int(CloseShiftState::CloseResult::Closed)) == 1,
                     qPrintable(QStringLiteral("round %1: %2 and %3").arg(round).arg(results[0]).arg(results[1])));
            QVERIFY(results.contains(int(CloseShiftState::CloseResult::SettledElsewhere)));
            QCOMPARE(svc().scalar("SELECT count(*) FROM sale_shift"), QStringLiteral("1"));
            const QString shiftNo = svc().scalar("SELECT ShiftsNo FROM sale_shift");
            QCOMPARE(svc().scalar("SELECT SaleAmount FROM sale_shift"), QStringLiteral("350.50"));
            brontel::test::checkShiftStamped(svc(), shiftNo);
            if (QTest::currentTestFailed())
                return;
        }
    }

    void cashBookClosedOnce_data() { meetings(); }
    void cashBookClosedOnce()
    {
        QFETCH(Meet, meet);
        QFETCH(QString, point);
        QVERIFY2(m_env->signInAs(QStringLiteral("cashier")), qPrintable(m_env->errorText()));
        for (int round = 0; round < 4; ++round) {
            svc().exec("DELETE FROM ledger_temp");
            svc().exec("INSERT INTO ledger_temp (UserName, UpdateType, PayType, Description, Amount) VALUES"
                       " ('cashier', '0', 'CS', 'Float', '100.00'), ('cashier', '1', 'CS', 'Ice', '-30.00'),"
                       " ('cashier', '2', 'QR', 'Sale QR', '250')");
            const int headers = svc().scalar("SELECT count(*) FROM ledger_header").toInt();
            LedgerState mine;
            run(mine.doInitial());
            QCOMPARE(mine.ledgerTempList.size(), 3);
            const std::function<QCoro::Task<LedgerState::CloseResult>()> close = [&mine] { return mine.doSaveLedger(); };
            const auto [ours, theirs] = both<LedgerState::CloseResult>(QStringLiteral("ledger"), QString(), meet, point,
                                                                         close);
            QVERIFY2(m_missed.isEmpty(), qPrintable(missedMeeting(round)));
            const QList<int> results{int(ours), theirs};
            QVERIFY2(results.count(int(LedgerState::CloseResult::Closed)) == 1,
                     qPrintable(QStringLiteral("round %1: %2 and %3").arg(round).arg(results[0]).arg(results[1])));
            QVERIFY(results.contains(int(LedgerState::CloseResult::SettledElsewhere)));
            QCOMPARE(svc().scalar("SELECT count(*) FROM ledger_header").toInt(), headers + 1);
            const QString no = svc().scalar("SELECT DocNo FROM ledger_header ORDER BY rowid DESC LIMIT 1");
            QCOMPARE(svc().scalar("SELECT Income || '/' || Cash FROM ledger_header WHERE DocNo = ?1", {no}),
                     QStringLiteral("320.00/70.00"));
            QCOMPARE(svc().scalar("SELECT group_concat(ItemNo || ':' || Description, ' ') FROM ledger_detail"
                                  " WHERE DocNo = ?1",
                                  {no}),
                     QStringLiteral("1:Float 2:Ice 3:Sale QR"));
            // Neither the lines nor any claim on them is left.
            QCOMPARE(svc().scalar("SELECT count(*) FROM ledger_temp"), QStringLiteral("0"));
            if (QTest::currentTestFailed())
                return;
        }
    }

    // A screen loaded before part of what it shows was closed elsewhere
    // closes only what is still open.
    void staleScreensCloseOnlyWhatIsStillOpen()
    {
        QVERIFY2(m_env->signInAs(QStringLiteral("cashier")), qPrintable(m_env->errorText()));
        QVERIFY(seedShiftReceipts(svc()));
        CloseShiftState shift;
        QVERIFY(run(shift.doInitial()).ok());
        QCOMPARE(shift.activeReceipts(), 2);
        // Another till's shift took the cash receipt meanwhile.
        svc().exec("UPDATE bill_header SET ShiftsNo = 'CST-ELSEWHERE' WHERE DocNo = 'RT01'");
        svc().exec("UPDATE bill_payment SET ShiftsNo = 'CST-ELSEWHERE' WHERE DocNo = 'RT01'");
        QCOMPARE(run(shift.doCloseShiftProcess()).value, CloseShiftState::CloseResult::Closed);
        QCOMPARE(svc().scalar("SELECT count(*) || ' ' || SaleAmount FROM sale_shift"), QStringLiteral("1 250.50"));
        QCOMPARE(svc().scalar("SELECT group_concat(DocNo) FROM bill_header WHERE ShiftsNo = ?1",
                              {svc().scalar("SELECT ShiftsNo FROM sale_shift")}),
                 QStringLiteral("RT02"));
        QCOMPARE(svc().scalar("SELECT group_concat(UpdateType || '/' || PayType || '/' || Amount, ' ') FROM ledger_temp"),
                 QStringLiteral("2/QR/250.50"));

        svc().exec("DELETE FROM ledger_temp");
        svc().exec("INSERT INTO ledger_temp (UserName, UpdateType, PayType, Description, Amount) VALUES"
                   " ('cashier', '0', 'CS', 'Float', '100.00'), ('cashier', '1', 'CS', 'Ice', '-30.00'),"
                   " ('cashier', '2', 'QR', 'Sale QR', '250')");
        LedgerState book;
        run(book.doInitial());
        QCOMPARE(book.ledgerTempList.size(), 3);
        // Elsewhere meanwhile: one line removed, one added.
        svc().exec("DELETE FROM ledger_temp WHERE Description = 'Ice'");
        svc().exec("INSERT INTO ledger_temp (UserName, UpdateType, PayType, Description, Amount)"
                   " VALUES ('cashier', '0', 'CS', 'Tips', '20.00')");
        QCOMPARE(run(book.doSaveLedger()).value, LedgerState::CloseResult::Closed);
        const QString no = svc().scalar("SELECT DocNo FROM ledger_header ORDER BY rowid DESC LIMIT 1");
        QCOMPARE(svc().scalar("SELECT group_concat(ItemNo || ':' || Description, ' ') FROM ledger_detail WHERE DocNo = ?1",
                              {no}),
                 QStringLiteral("1:Float 2:Sale QR"));
        QCOMPARE(svc().scalar("SELECT Income || '/' || Cash FROM ledger_header WHERE DocNo = ?1", {no}),
                 QStringLiteral("350.00/100.00"));
        QCOMPARE(svc().scalar("SELECT group_concat(Description) FROM ledger_temp"), QStringLiteral("Tips"));

        // All of it closed elsewhere: nothing is written, and the screen says so.
        QSignalSpy told(&book, &LedgerState::told);
        svc().exec("DELETE FROM ledger_temp");
        const int headers = svc().scalar("SELECT count(*) FROM ledger_header").toInt();
        QCOMPARE(run(book.doSaveLedger()).value, LedgerState::CloseResult::SettledElsewhere);
        QCOMPARE(svc().scalar("SELECT count(*) FROM ledger_header").toInt(), headers);
        QCOMPARE(told.count(), 1);
        QCOMPARE(told.first().first().toString(), journal::toldSettledElsewhere());
        QVERIFY(book.ledgerTempList.isEmpty());
    }

    void receiptCancelledOnce_data()
    {
        QTest::addColumn<Meet>("meet");
        QTest::addColumn<QString>("point");
        // Both read the receipt standing, held before either cancels; then
        // both claim its stock return.
        QTest::newRow("both read it standing") << Meet::AtPoint << "status";
        QTest::newRow("both claimed its return") << Meet::AtPoint << "status,claimed";
        QTest::newRow("together") << Meet::Together << "";
        QTest::newRow("stale screen") << Meet::Stale << "";
    }
    void receiptCancelledOnce()
    {
        QFETCH(Meet, meet);
        QFETCH(QString, point);
        QVERIFY2(m_env->signInAs(QStringLiteral("owner")), qPrintable(m_env->errorText()));  // may cancel
        static int serial = 0;
        for (int round = 0; round < 4; ++round) {
            const QString receipt = QStringLiteral("RX%1").arg(++serial, 4, 10, QLatin1Char('0'));
            brontel::test::seedStockReceipt(svc(), receipt);  // 2 of item 7, 1 of item 8
            const double seven = onHand("7").toDouble();
            const double eight = onHand("8").toDouble();
            const ViewReceiptDialogState::OnCancel direct = [](QString docNo) { return myAPI::cancelReceipt(docNo); };
            ViewReceiptDialogState mine(direct, ViewReceiptDialogState::Header{QStringLiteral("A"), receipt});
            run(mine.doInitial());
            QVERIFY(mine.canCancel());
            const std::function<QCoro::Task<ViewReceiptDialogState::CancelResult>()> cancel = [&mine] {
                return mine.doCancel();
            };
            const auto [ours, theirs] = both<ViewReceiptDialogState::CancelResult>(QStringLiteral("cancel"), receipt,
                                                                                    meet, point, cancel);
            QVERIFY2(m_missed.isEmpty(), qPrintable(missedMeeting(round)));
            QVERIFY2(int(ours) == int(ViewReceiptDialogState::CancelResult::Cancelled)
                         || theirs == int(ViewReceiptDialogState::CancelResult::Cancelled),
                     qPrintable(QStringLiteral("round %1: %2 and %3").arg(round).arg(int(ours)).arg(theirs)));
            QCOMPARE(svc().scalar("SELECT Status FROM bill_header WHERE DocNo = ?1", {receipt}), QStringLiteral("I"));
            // One return document has lines, and they are the receipt's.
            QCOMPARE(svc().scalar("SELECT group_concat(d.ItemNo || ':' || d.ProductID || 'x' || d.Qty, ' ')"
                                  " FROM stock_detail d JOIN stock_header h ON h.DocNo = d.DocNo"
                                  " WHERE h.DocType = 'SIR' AND h.DocRefer = ?1",
                                  {receipt}),
                     QStringLiteral("1:7x2 2:8x1"));
            QCOMPARE(onHand("7").toDouble(), seven + 2);
            QCOMPARE(onHand("8").toDouble(), eight + 1);
            // The other stopped before writing any of its return, and took
            // its claim back.
            QCOMPARE(svc().scalar("SELECT count(*) FROM stock_header WHERE DocType = 'SIR' AND DocRefer = ?1", {receipt}),
                     QStringLiteral("1"));
            QCOMPARE(svc().scalar("SELECT count(*) FROM ledger_temp WHERE UpdateType = 'SIR'"), QStringLiteral("0"));
            if (QTest::currentTestFailed())
                return;
        }
    }
};

QTEST_MAIN(TestTillsBooks)
#include "tst_tills_books.moc"
