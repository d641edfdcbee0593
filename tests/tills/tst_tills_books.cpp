// Two tills signed in as the same user, each its own process with its own
// preferences and journal, against one shop service: the second till is
// tills_books_till. They close the same shift or cash book, or cancel the
// same receipt, at the same moment (both held at a meeting point, so both
// have written before either reads back), just together, or one from a
// screen opened before the other closed. The checks count stored rows: one
// shift record, one cash book, the stock back once.
#include "CallRunner.h"
#include "GateProxy.h"
#include "ScreenTest.h"
#include "ShiftRows.h"
#include "StockReceipt.h"
#include "UndoOnExit.h"

#include "FaultProxy.h"

#include "checkout/CloseShiftState.h"
#include "checkout/LedgerState.h"
#include "checkout/ReceiptManState.h"
#include "checkout/ViewReceiptDialogState.h"
#include "documents/JournalStore.h"
#include "documents/ReceiptStates.h"
#include "client/BillApi.h"
#include "documents/DocumentSteps.h"
#include "documents/SaveJournal.h"
#include "shell/PreferenceStore.h"
#include "documents/Claim.h"
#include "tills/FinishClaim.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <qcoro/qcorosignal.h>

using brontel::test::GateProxy;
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
    // terminal of its own, with no journal; through `server` (a gate) when
    // given.
    OtherTill(const QString &home, const QString &device, const QString &server = QString())
    {
        copyFolder(home, m_prefs.path());
        PreferenceStore::useFolder(m_prefs.path());
        {
            PreferenceStore s;
            s.set(prefs::DeviceID, device);
            if (!server.isEmpty())
                s.set(prefs::ServerName, server);
            PreferenceStore::flushNow();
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
    // An environment setting of its process (its clock, its take-over age).
    void setEnv(const QString &name, const QString &value)
    {
        QProcessEnvironment env = m_process.processEnvironment();
        if (env.isEmpty())
            env = QProcessEnvironment::systemEnvironment();
        env.insert(name, value);
        m_process.setProcessEnvironment(env);
    }
    bool start(const QString &op, const QString &receipt, const QString &point)
    {
        m_lines.clear();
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
    // Takes a line it said that starts with `prefix`, if there is one now.
    bool take(const QString &prefix)
    {
        for (const QString &l : m_lines)
            if (l.startsWith(prefix)) {
                m_lines.removeOne(l);
                return true;
            }
        return false;
    }
    bool ended() const { return m_process.state() == QProcess::NotRunning; }
    QString exitInfo() const { return QStringLiteral("%1/%2").arg(int(m_process.exitStatus())).arg(m_process.exitCode()); }
    // Stops it dead, wherever it is.
    void kill()
    {
        m_process.kill();
        m_process.waitForFinished();
    }
    // What it told its user so far ("said " and "asked " lines).
    QStringList toldSoFar() const
    {
        QStringList out;
        for (const QString &l : m_lines)
            if (l.startsWith(QLatin1String("said ")) || l.startsWith(QLatin1String("asked ")))
                out.append(l);
        return out;
    }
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

// This till's shift or cash-book screen, loaded.
struct BooksScreen {
    std::unique_ptr<CloseShiftState> shift;
    std::unique_ptr<LedgerState> book;
    bool loaded = true;
    explicit BooksScreen(bool isShift)
    {
        if (isShift) {
            shift = std::make_unique<CloseShiftState>();
            loaded = run(shift->doInitial()).ok();
        } else {
            book = std::make_unique<LedgerState>();
            run(book->doInitial());
        }
    }
    QObject *state() const { return shift ? static_cast<QObject *>(shift.get()) : book.get(); }
    // Closes (taking over that claim line, when given): the result as an int.
    int close(const QString &takeOver) const
    {
        return int(shift ? run(shift->doCloseShiftProcess(takeOver)).value.value_or(booksclaim::Closed::Failed)
                         : run(book->doSaveLedger(takeOver)).value.value_or(booksclaim::Closed::Failed));
    }
    const booksclaim::Holder &held() const { return shift ? shift->heldBooks() : book->heldBooks(); }
};

// The take-over age of the tests that wait for it (this till's, and the
// other till's through its environment).
constexpr int kShortAgeMs = 2000;

// A sale after the shop's two receipts (RT04, 20.00 cash), removed at the
// end of the test.
struct SaleSince {
    brontel::test::UndoOnExit undoPay;
    brontel::test::UndoOnExit undoHead;
    bool stored;
    explicit SaleSince(ServiceFixture &svc)
        : undoPay(svc, QStringLiteral("DELETE FROM bill_payment WHERE DocNo = 'RT04'")),
          undoHead(svc, QStringLiteral("DELETE FROM bill_header WHERE DocNo = 'RT04'")),
          stored(svc.exec("INSERT INTO bill_header (DocNo, Status, UpdateType, DocDate, UserID, GrandTotalAmount)"
                          " VALUES ('RT04', 'A', 'POS', ?1, 'cashier', '20')",
                          {QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd 12:30:00"))})
                 && svc.exec("INSERT INTO bill_payment (UpdateType, DocNo, ItemNo, Status, PayType, Description,"
                             " PayAmount) VALUES ('POS', 'RT04', 1, 'A', 'CS', 'Cash', '20')"))
    {
    }
};

// Closes on `screen` until its cashier is asked to take the other till's
// claim over; each close before that must be told the books are held. The
// claim must stand unchanged for the take-over age as this till sees it.
bool closeUntilAsked(const BooksScreen &screen, QSignalSpy &asked)
{
    return spinUntil(
        [&] {
        if (!asked.isEmpty())
            return true;
        const int closed = screen.close(QString());
        if (closed != int(booksclaim::Closed::Held))
            qWarning("closed %d while waiting to be asked", closed);
        return !asked.isEmpty();
    },
        20000);
}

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
            const bool heard = co_await other.heard(QStringLiteral("at ") + at);
            if (!heard) {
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
        // Both find the books free, then both claim them.
        QTest::newRow("same moment") << Meet::AtPoint << "free,claimed";
        QTest::newRow("together") << Meet::Together << "";
        QTest::newRow("stale screen") << Meet::Stale << "";
    }

    template <class Result>
    struct Outcome {
        Result ours{};
        int theirs = -1;
        QStringList theirWords;  // what the other till told its user
    };

    // Starts the other till on `op`, loaded; this till's own close is `ours`.
    template <class Result>
    Outcome<Result> both(const QString &op, const QString &receipt, Meet meet, const QString &point,
                         const std::function<QCoro::Task<Result>()> &ours)
    {
        m_missed.clear();
        OtherTill other(m_env->preferenceFolder(), QStringLiteral("TILL-B"));
        if (!other.start(op, receipt, point)) {
            qWarning("the other till did not start");
            return {};
        }
        if (other.line(QStringLiteral("loaded")).isEmpty()) {
            qWarning("the other till did not load");
            return {};
        }
        Outcome<Result> out;
        if (meet == Meet::AtPoint)
            meetAt(other, point);
        if (meet == Meet::Stale) {
            const auto mine = run(ours());
            docsteps::setPause({});
            other.tell("go");
            out.ours = mine.value.value_or(Result{});
        } else {
            other.tell("go");
            const auto mine = run(ours());
            docsteps::setPause({});
            out.ours = mine.value.value_or(Result{});
        }
        out.theirs = other.result();
        out.theirWords = other.toldSoFar();
        return out;
    }

    // Each till told its user one thing, and it is true: the close that
    // closed says so with its number, the other that the books were held
    // by the till that closed them (naming it), or settled elsewhere.
    template <class Result>
    void checkOneTrueMessage(int round, const Outcome<Result> &o, const QStringList &mine, const QString &closedText,
                             const QString &held)
    {
        const auto check = [&](const char *who, int result, const QStringList &words, const QString &otherTill) {
            const QString where = QStringLiteral("round %1, %2 till (result %3): %4")
                                      .arg(round)
                                      .arg(QLatin1String(who))
                                      .arg(result)
                                      .arg(words.join(QLatin1String(" | ")));
            QVERIFY2(words.size() == 1, qPrintable(where));
            const QString text = words.first();
            if (result == int(booksclaim::Closed::Closed))
                QVERIFY2(text.contains(closedText), qPrintable(where));
            else if (result == int(booksclaim::Closed::Held))
                QVERIFY2(text.contains(otherTill) && text.contains(held), qPrintable(where));
            else
                QVERIFY2(result == int(booksclaim::Closed::SettledElsewhere)
                             && text.contains(journal::toldSettledElsewhere()),
                         qPrintable(where));
        };
        check("this", int(o.ours), mine, QStringLiteral("POS92"));
        if (QTest::currentTestFailed())
            return;
        // This till has no point-of-sale title in the shop: named by its device id.
        check("other", o.theirs, o.theirWords, QStringLiteral("POS91"));
    }

    static QStringList words(const QList<QSignalSpy *> &spies)
    {
        QStringList out;
        for (QSignalSpy *spy : spies)
            for (const QList<QVariant> &args : *spy)
                out.append(args.first().toString());
        return out;
    }


private slots:
    void initTestCase()
    {
        m_env = std::make_unique<ScreenTest>();
        QVERIFY2(m_env->isRunning(), qPrintable(m_env->errorText()));
        QVERIFY2(m_env->signInAs(QStringLiteral("cashier")), qPrintable(m_env->errorText()));
        // The two tills, as the shop knows them: a claim is named by its till's title.
        m_env->useDevice(QStringLiteral("TILL-A"));
        QVERIFY(svc().exec("INSERT OR REPLACE INTO pos_device (DeviceID, PosID, Title) VALUES"
                           " ('TILL-A', '91', 'POS91'), ('TILL-B', '92', 'POS92')"));
    }

    void cleanup()
    {
        booksclaim::takeOverAfterMs = booksclaim::kTakeOverAfterSeconds * 1000;
        docsteps::setPause({});
        journal::store::clear();
    }

    void shiftClosedOnce_data() { meetings(); }
    void shiftClosedOnce()
    {
        QFETCH(Meet, meet);
        QFETCH(QString, point);
        QVERIFY2(m_env->signInAs(QStringLiteral("cashier")), qPrintable(m_env->errorText()));
        m_env->useDevice(QStringLiteral("TILL-A"));
        for (int round = 0; round < 4; ++round) {
            QVERIFY(seedShiftReceipts(svc()));
            CloseShiftState mine;
            QVERIFY(run(mine.doInitial()).ok());
            QCOMPARE(mine.activeReceipts(), 2);
            QSignalSpy said(&mine, &CloseShiftState::message);
            QSignalSpy told(&mine, &CloseShiftState::told);
            QSignalSpy asked(&mine, &CloseShiftState::takeOverOffered);
            const std::function<QCoro::Task<CloseShiftState::CloseResult>()> close = [&mine] {
                return mine.doCloseShiftProcess();
            };
            const auto o = both<CloseShiftState::CloseResult>(QStringLiteral("shift"), QString(), meet, point, close);
            QVERIFY2(m_missed.isEmpty(), qPrintable(missedMeeting(round)));
            const QList<int> results{int(o.ours), o.theirs};
            QVERIFY2(results.count(int(CloseShiftState::CloseResult::Closed)) == 1,
                     qPrintable(QStringLiteral("round %1: %2 and %3").arg(round).arg(results[0]).arg(results[1])));
            QVERIFY(results.contains(int(CloseShiftState::CloseResult::SettledElsewhere))
                    || results.contains(int(CloseShiftState::CloseResult::Held)));
            QCOMPARE(svc().scalar("SELECT count(*) FROM sale_shift"), QStringLiteral("1"));
            const QString shiftNo = svc().scalar("SELECT ShiftsNo FROM sale_shift");
            QCOMPARE(svc().scalar("SELECT SaleAmount FROM sale_shift"), QStringLiteral("350.50"));
            brontel::test::checkShiftStamped(svc(), shiftNo);
            checkOneTrueMessage(round, o, words({&said, &told, &asked}), shiftNo, shiftNo);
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
        m_env->useDevice(QStringLiteral("TILL-A"));
        for (int round = 0; round < 4; ++round) {
            svc().exec("DELETE FROM ledger_temp");
            svc().exec("INSERT INTO ledger_temp (UserName, UpdateType, PayType, Description, Amount) VALUES"
                       " ('cashier', '0', 'CS', 'Float', '100.00'), ('cashier', '1', 'CS', 'Ice', '-30.00'),"
                       " ('cashier', '2', 'QR', 'Sale QR', '250')");
            const int headers = svc().scalar("SELECT count(*) FROM ledger_header").toInt();
            LedgerState mine;
            run(mine.doInitial());
            QCOMPARE(mine.ledgerTempList.size(), 3);
            QSignalSpy said(&mine, &LedgerState::message);
            QSignalSpy told(&mine, &LedgerState::told);
            QSignalSpy asked(&mine, &LedgerState::takeOverOffered);
            const std::function<QCoro::Task<LedgerState::CloseResult>()> close = [&mine] { return mine.doSaveLedger(); };
            const auto o = both<LedgerState::CloseResult>(QStringLiteral("ledger"), QString(), meet, point, close);
            QVERIFY2(m_missed.isEmpty(), qPrintable(missedMeeting(round)));
            const QList<int> results{int(o.ours), o.theirs};
            QVERIFY2(results.count(int(LedgerState::CloseResult::Closed)) == 1,
                     qPrintable(QStringLiteral("round %1: %2 and %3").arg(round).arg(results[0]).arg(results[1])));
            QVERIFY(results.contains(int(LedgerState::CloseResult::SettledElsewhere))
                    || results.contains(int(LedgerState::CloseResult::Held)));
            QCOMPARE(svc().scalar("SELECT count(*) FROM ledger_header").toInt(), headers + 1);
            const QString no = svc().scalar("SELECT DocNo FROM ledger_header ORDER BY rowid DESC LIMIT 1");
            checkOneTrueMessage(round, o, words({&said, &told, &asked}), no, no);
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
        m_env->useDevice(QStringLiteral("TILL-A"));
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

    // A till killed holding its claim holds the books until its claim is
    // old enough to take over: before that the other till is told which
    // till holds them since when; after it the other is asked, and on yes
    // removes the claim and closes the books once. The killed till, back
    // again, writes nothing more of its close.
    void aClaimLeftByAKilledTillIsTakenOver_data()
    {
        QTest::addColumn<QString>("op");
        QTest::addColumn<QString>("point");  // where the other till is killed
        QTest::newRow("shift, killed after its claim") << QStringLiteral("shift") << QStringLiteral("claimed");
        QTest::newRow("shift, killed before its release") << QStringLiteral("shift") << QStringLiteral("releasing");
        QTest::newRow("cash book, killed after its claim") << QStringLiteral("ledger") << QStringLiteral("claimed");
        QTest::newRow("cash book, killed before its release") << QStringLiteral("ledger") << QStringLiteral("releasing");
    }
    void aClaimLeftByAKilledTillIsTakenOver()
    {
        QFETCH(QString, op);
        QFETCH(QString, point);
        QVERIFY2(m_env->signInAs(QStringLiteral("cashier")), qPrintable(m_env->errorText()));
        m_env->useDevice(QStringLiteral("TILL-A"));
        const bool shift = op == u"shift";
        booksclaim::takeOverAfterMs = kShortAgeMs;
        QVERIFY(seedShiftReceipts(svc()));
        svc().exec("DELETE FROM ledger_temp");
        if (!shift)
            svc().exec("INSERT INTO ledger_temp (UserName, UpdateType, PayType, Description, Amount) VALUES"
                       " ('cashier', '0', 'CS', 'Float', '100.00'), ('cashier', '1', 'CS', 'Ice', '-30.00')");
        const int books = svc().scalar("SELECT count(*) FROM ledger_header").toInt();
        // Claims, not the take-over's note (which waits for the killed till).
        const QString claims = QStringLiteral("SELECT count(*) FROM ledger_temp WHERE UpdateType IN ('CST', 'LGN')"
                                              " AND Description NOT LIKE '% >%' AND Description NOT LIKE '% ~%'");
        // Every receipt in one shift and its payment booked once; every
        // cash-book line in one cash book; no claim left.
        const auto closedOnce = [&] {
            if (shift) {
                QCOMPARE(svc().scalar("SELECT count(*) FROM bill_header WHERE DocNo IN ('RT01', 'RT02', 'RT04')"
                                      " AND ShiftsNo IN (SELECT ShiftsNo FROM sale_shift)"),
                         svc().scalar("SELECT count(*) FROM bill_header WHERE DocNo IN ('RT01', 'RT02', 'RT04')"));
                QCOMPARE(svc().scalar("SELECT SUM(CAST(SaleAmount AS REAL)) FROM sale_shift"),
                         svc().scalar("SELECT SUM(CAST(GrandTotalAmount AS REAL)) FROM bill_header"
                                      " WHERE DocNo IN ('RT01', 'RT02', 'RT04')"));
                QCOMPARE(svc().scalar("SELECT group_concat(PayType || '/' || total, ' ') FROM (SELECT PayType,"
                                      " SUM(CAST(Amount AS REAL)) AS total FROM ledger_temp WHERE UpdateType = '2'"
                                      " GROUP BY PayType ORDER BY PayType)"),
                         svc().scalar("SELECT group_concat(PayType || '/' || total, ' ') FROM (SELECT PayType,"
                                      " SUM(CAST(PayAmount AS REAL)) AS total FROM bill_payment"
                                      " WHERE DocNo IN ('RT01', 'RT02', 'RT04') GROUP BY PayType ORDER BY PayType)"));
            } else {
                QCOMPARE(svc().scalar("SELECT group_concat(Description || 'x' || n, ' ') FROM (SELECT Description,"
                                      " count(*) AS n FROM ledger_detail WHERE DocNo IN (SELECT DocNo FROM ledger_header"
                                      " ORDER BY rowid DESC LIMIT ?1) GROUP BY Description ORDER BY Description)",
                                      {QString::number(svc().scalar("SELECT count(*) FROM ledger_header").toInt() - books)}),
                         point == u"releasing" ? QStringLiteral("Floatx1 Icex1 Tipsx1") : QStringLiteral("Floatx1 Icex1"));
                // No line left but the take-over's note, until the killed till is back.
                QCOMPARE(svc().scalar("SELECT count(*) FROM ledger_temp WHERE Description NOT LIKE '% >%'"),
                         QStringLiteral("0"));
            }
            QCOMPARE(svc().scalar(claims), QStringLiteral("0"));
        };

        OtherTill other(m_env->preferenceFolder(), QStringLiteral("TILL-B"));
        QVERIFY(other.start(op, QString(), point));
        QVERIFY(!other.line(QStringLiteral("loaded")).isEmpty());
        other.tell("go");
        QVERIFY(!other.line(QStringLiteral("at ") + point).isEmpty());
        other.kill();
        QCOMPARE(svc().scalar(claims), QStringLiteral("1"));
        if (point == u"releasing") {
            // It closed all it saw; what came since is for the next close.
            const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
            if (shift)
                QVERIFY(svc().exec("DELETE FROM bill_payment WHERE DocNo = 'RT04'")
                        && svc().exec("DELETE FROM bill_header WHERE DocNo = 'RT04'")
                        && svc().exec("INSERT INTO bill_header (DocNo, Status, UpdateType, DocDate, UserID, GrandTotalAmount)"
                                      " VALUES ('RT04', 'A', 'POS', ?1, 'cashier', '20')",
                                      {today + QStringLiteral(" 12:30:00")})
                        && svc().exec("INSERT INTO bill_payment (UpdateType, DocNo, ItemNo, Status, PayType, Description,"
                                      " PayAmount) VALUES ('POS', 'RT04', 1, 'A', 'CS', 'Cash', '20')"));
            else
                QVERIFY(svc().exec("INSERT INTO ledger_temp (UserName, UpdateType, PayType, Description, Amount)"
                                   " VALUES ('cashier', '0', 'CS', 'Tips', '20.00')"));
        }
        // The sale since is no later test's.
        brontel::test::UndoOnExit undoPay(svc(), QStringLiteral("DELETE FROM bill_payment WHERE DocNo = 'RT04'"));
        brontel::test::UndoOnExit undoHead(svc(), QStringLiteral("DELETE FROM bill_header WHERE DocNo = 'RT04'"));
        const QString theirs = svc().scalar("SELECT Description FROM ledger_temp WHERE UpdateType IN ('CST', 'LGN')")
                                   .section(QLatin1Char(' '), 0, 0);

        const BooksScreen screen(shift);
        QVERIFY(screen.loaded);
        const auto close = [&screen](const QString &takeOver) { return screen.close(takeOver); };
        const booksclaim::Holder &holder = screen.held();
        QSignalSpy said(screen.state(), SIGNAL(message(QString)));
        QSignalSpy told(screen.state(), SIGNAL(told(QString)));
        QSignalSpy asked(screen.state(), SIGNAL(takeOverOffered(QString)));

        // Before the take-over age: held, and the message names the till and its close.
        QCOMPARE(close(QString()), int(booksclaim::Closed::Held));
        QCOMPARE(words({&said, &told, &asked}).size(), 1);
        QCOMPARE(said.size(), 1);
        const QString held = said.first().first().toString();
        QVERIFY2(held.contains(QLatin1String("POS92")) && held.contains(theirs), qPrintable(held));
        QCOMPARE(held, holder.heldText());
        QVERIFY(!held.contains(journal::toldSettledElsewhere()));
        QCOMPARE(svc().scalar(claims), QStringLiteral("1"));  // ours went back; theirs stands
        // Taking it over before its age removes nothing.
        said.clear();
        QCOMPARE(close(holder.recordId), int(booksclaim::Closed::Held));
        QCOMPARE(svc().scalar(claims), QStringLiteral("1"));

        // Once this till has seen it unchanged for the take-over age.
        said.clear();
        QVERIFY2(closeUntilAsked(screen, asked), "not asked to take over a claim left standing");
        QCOMPARE(asked.size(), 1);
        const QString question = asked.first().first().toString();
        QVERIFY2(question.contains(QLatin1String("POS92")) && question.contains(theirs), qPrintable(question));
        QCOMPARE(svc().scalar(claims), QStringLiteral("1"));  // asked, nothing removed
        asked.clear();
        said.clear();
        QCOMPARE(close(holder.recordId), int(booksclaim::Closed::Closed));
        QCOMPARE(words({&said, &told, &asked}).size(), 1);
        QCOMPARE(told.size(), 1);
        closedOnce();
        if (QTest::currentTestFailed())
            return;

        // The killed till comes back: it finishes nothing twice, and says one thing.
        QVERIFY(other.start(op, QString(), QString()));
        QVERIFY(!other.line(QStringLiteral("loaded")).isEmpty());
        other.tell("go");
        other.result();
        QVERIFY2(other.toldSoFar().size() <= 2, qPrintable(other.toldSoFar().join(QLatin1String(" | "))));
        closedOnce();
        // Back, it removed the note that named it.
        QCOMPARE(svc().scalar("SELECT count(*) FROM ledger_temp WHERE UpdateType IN ('CST', 'LGN')"), QStringLiteral("0"));
        if (!shift)
            QCOMPARE(svc().scalar("SELECT count(*) FROM ledger_temp"), QStringLiteral("0"));
    }

    // A receipt whose payment is stored only after a shift closed (a table
    // bill kept after its header, finished later) is booked once, by the
    // close that stamps it, however many closes follow.
    void aPaymentStoredLateIsBookedOnce()
    {
        QVERIFY2(m_env->signInAs(QStringLiteral("cashier")), qPrintable(m_env->errorText()));
        m_env->useDevice(QStringLiteral("TILL-A"));
        QVERIFY(seedShiftReceipts(svc()));
        // RT02's payment is not stored yet.
        QVERIFY(svc().exec("DELETE FROM bill_payment WHERE DocNo = 'RT02'"));
        CloseShiftState first;
        QVERIFY(run(first.doInitial()).ok());
        QSignalSpy told(&first, &CloseShiftState::told);
        QCOMPARE(run(first.doCloseShiftProcess()).value, CloseShiftState::CloseResult::Closed);
        QCOMPARE(told.size(), 1);
        QCOMPARE(svc().scalar("SELECT group_concat(SaleAmount) FROM sale_shift"), QStringLiteral("100.00"));
        QCOMPARE(svc().scalar("SELECT group_concat(DocNo) FROM bill_header WHERE ShiftsNo <> 'OLD' AND ShiftsNo <> ''"),
                 QStringLiteral("RT01"));
        QCOMPARE(svc().scalar("SELECT group_concat(PayType || '/' || Amount, ' ') FROM ledger_temp WHERE UpdateType = '2'"),
                 QStringLiteral("CS/100.00"));
        // The payment lands; each later shift has a receipt of its own.
        QVERIFY(svc().exec("INSERT INTO bill_payment (UpdateType, DocNo, ItemNo, Status, PayType, Description, PayAmount)"
                           " VALUES ('POS', 'RT02', 1, 'A', 'QR', 'QR PromptPay', '250.50')"));
        const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
        QStringList shifts{QStringLiteral("100.00")};
        for (int round = 0; round < 3; ++round) {
            const QString docNo = QStringLiteral("RTL%1").arg(round);
            svc().exec("DELETE FROM bill_header WHERE DocNo = ?1", {docNo});
            svc().exec("DELETE FROM bill_payment WHERE DocNo = ?1", {docNo});
            QVERIFY(svc().exec("INSERT INTO bill_header (DocNo, Status, UpdateType, DocDate, UserID, GrandTotalAmount)"
                               " VALUES (?1, 'A', 'POS', ?2, 'cashier', '10')",
                               {docNo, today + QStringLiteral(" 13:00:00")}));
            QVERIFY(svc().exec("INSERT INTO bill_payment (UpdateType, DocNo, ItemNo, Status, PayType, Description, PayAmount)"
                               " VALUES ('POS', ?1, 1, 'A', 'CS', 'Cash', '10')",
                               {docNo}));
            CloseShiftState next;
            QVERIFY(run(next.doInitial()).ok());
            QCOMPARE(run(next.doCloseShiftProcess()).value, CloseShiftState::CloseResult::Closed);
            shifts.append(round == 0 ? QStringLiteral("260.50") : QStringLiteral("10.00"));
            // Booked once: the late payment with the shift that stamped it.
            QCOMPARE(svc().scalar("SELECT count(*) || ' ' || SUM(CAST(Amount AS REAL)) FROM ledger_temp"
                                  " WHERE UpdateType = '2' AND PayType = 'QR'"),
                     QStringLiteral("1 250.5"));
            QCOMPARE(svc().scalar("SELECT SUM(CAST(Amount AS REAL)) FROM ledger_temp WHERE UpdateType = '2' AND PayType = 'CS'")
                         .toDouble(),
                     100.0 + 10 * (round + 1));
            QCOMPARE(svc().scalar("SELECT group_concat(SaleAmount, ' ') FROM (SELECT SaleAmount FROM sale_shift ORDER BY rowid)"),
                     shifts.join(QLatin1Char(' ')));
            QCOMPARE(svc().scalar("SELECT count(*) FROM bill_payment WHERE DocNo IN ('RT01', 'RT02', ?1) AND ShiftsNo = ''",
                                  {docNo}),
                     QStringLiteral("0"));
            if (QTest::currentTestFailed())
                return;
        }
    }

    // A receipt whose payments fall short of its total (a split bill whose
    // second part was refused, or whose till stopped between the parts) is
    // in progress: no shift stamps or counts it. Paid in full later, the
    // shift that stamps it books both parts; taken over instead (cancelled)
    // and the table paid again, its first part is booked by no shift and
    // the table's sale counts once.
    void aReceiptPartlyPaidIsBookedOnce_data()
    {
        QTest::addColumn<bool>("takenOver");
        QTest::newRow("second part stored later") << false;
        QTest::newRow("taken over, paid again") << true;
    }
    void aReceiptPartlyPaidIsBookedOnce()
    {
        QFETCH(bool, takenOver);
        QVERIFY2(m_env->signInAs(QStringLiteral("cashier")), qPrintable(m_env->errorText()));
        m_env->useDevice(QStringLiteral("TILL-A"));
        const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
        const auto receipt = [&](const QString &docNo, const QString &total) {
            return svc().exec("DELETE FROM bill_payment WHERE DocNo = ?1", {docNo})
                   && svc().exec("DELETE FROM bill_header WHERE DocNo = ?1", {docNo})
                   && svc().exec("INSERT INTO bill_header (DocNo, Status, UpdateType, DocDate, UserID, GrandTotalAmount,"
                                 " TableNo) VALUES (?1, 'A', 'POS', ?2, 'cashier', ?3, '5')",
                                 {docNo, today + QStringLiteral(" 12:10:00"), total});
        };
        const auto payment = [&](const QString &docNo, int item, const QString &type, const QString &amount) {
            return svc().exec("INSERT INTO bill_payment (UpdateType, DocNo, ItemNo, Status, PayType, Description,"
                              " PayAmount) VALUES ('POS', ?1, ?2, 'A', ?3, ?3, ?4)",
                              {docNo, QString::number(item), type, amount});
        };
        const QString booked = QStringLiteral("SELECT group_concat(PayType || '/' || total, ' ') FROM (SELECT PayType,"
                                              " SUM(CAST(Amount AS REAL)) AS total FROM ledger_temp"
                                              " WHERE UpdateType = '2' GROUP BY PayType ORDER BY PayType)");
        const QString shifts = QStringLiteral("SELECT group_concat(SaleAmount, ' ') FROM (SELECT SaleAmount FROM"
                                              " sale_shift ORDER BY rowid)");
        for (int round = 0; round < 3; ++round) {
            QVERIFY(seedShiftReceipts(svc()));  // RT01 100 cash, RT02 250.50 QR, RT03 cancelled
            // Table 5's bill of 450.00, split: 115.00 cash stored, the 335.00 card part not.
            QVERIFY(receipt(QStringLiteral("RP01"), QStringLiteral("450")));
            QVERIFY(payment(QStringLiteral("RP01"), 1, QStringLiteral("CS"), QStringLiteral("115.00")));

            CloseShiftState first;
            QVERIFY(run(first.doInitial()).ok());
            QSignalSpy told(&first, &CloseShiftState::told);
            QCOMPARE(run(first.doCloseShiftProcess()).value, CloseShiftState::CloseResult::Closed);
            const QString firstShift = svc().scalar("SELECT ShiftsNo FROM sale_shift");
            QCOMPARE(told.size(), 1);
            QCOMPARE(told.first().first().toString(),
                     qtTrId("checkout.ShiftClosedSomeWait").arg(firstShift, QStringLiteral("350.50")).arg(1));
            QCOMPARE(svc().scalar(shifts), QStringLiteral("350.50"));
            brontel::test::checkShiftStamped(svc(), firstShift);
            QCOMPARE(svc().scalar("SELECT ShiftsNo FROM bill_header WHERE DocNo = 'RP01'"), QString());
            QCOMPARE(svc().scalar("SELECT count(*) FROM bill_payment WHERE DocNo = 'RP01' AND ShiftsNo <> ''"),
                     QStringLiteral("0"));
            if (QTest::currentTestFailed())
                return;

            QString paidBy = QStringLiteral("RP01");
            if (takenOver) {
                // Another till takes the receipt over (the protocol's
                // cancel), and pays the table again in full.
                const auto cancelled = run(myAPI::cancelReceipt(QStringLiteral("RP01")));
                QVERIFY(cancelled.value && cancelled.value->ok());
                QCOMPARE(svc().scalar("SELECT Status FROM bill_header WHERE DocNo = 'RP01'"), QStringLiteral("I"));
                paidBy = QStringLiteral("RP02");
                QVERIFY(receipt(paidBy, QStringLiteral("450")));
                QVERIFY(payment(paidBy, 1, QStringLiteral("CR"), QStringLiteral("450.00")));
            } else {
                QVERIFY(payment(paidBy, 2, QStringLiteral("CR"), QStringLiteral("335.00")));
            }
            CloseShiftState next;
            QVERIFY(run(next.doInitial()).ok());
            QCOMPARE(run(next.doCloseShiftProcess()).value, CloseShiftState::CloseResult::Closed);
            const QString nextShift = svc().scalar("SELECT ShiftsNo FROM sale_shift ORDER BY rowid DESC LIMIT 1");
            // The table's sale in one shift; each payment stamped and booked once.
            QCOMPARE(svc().scalar(shifts), QStringLiteral("350.50 450.00"));
            QCOMPARE(svc().scalar("SELECT group_concat(DocNo) FROM bill_header WHERE ShiftsNo = ?1", {nextShift}), paidBy);
            QCOMPARE(svc().scalar("SELECT group_concat(DocNo || ':' || ItemNo, ' ') FROM bill_payment WHERE ShiftsNo = ?1",
                                  {nextShift}),
                     takenOver ? QStringLiteral("RP02:1") : QStringLiteral("RP01:1 RP01:2"));
            QCOMPARE(svc().scalar(booked), takenOver ? QStringLiteral("CR/450.0 CS/100.0 QR/250.5")
                                                     : QStringLiteral("CR/335.0 CS/215.0 QR/250.5"));
            // The cancelled receipt keeps nothing booked or stamped.
            if (takenOver)
                QCOMPARE(svc().scalar("SELECT ShiftsNo || '/' || (SELECT count(*) FROM bill_payment WHERE DocNo = 'RP01'"
                                      " AND ShiftsNo <> '') FROM bill_header WHERE DocNo = 'RP01'"),
                         QStringLiteral("/0"));
            // A third close finds nothing left of it.
            CloseShiftState third;
            QVERIFY(run(third.doInitial()).ok());
            QCOMPARE(third.activeReceipts(), 0);
            QCOMPARE(svc().scalar("SELECT count(*) FROM sale_shift"), QStringLiteral("2"));
            svc().exec("DELETE FROM bill_payment WHERE DocNo IN ('RP01', 'RP02')");
            svc().exec("DELETE FROM bill_header WHERE DocNo IN ('RP01', 'RP02')");
            if (QTest::currentTestFailed())
                return;
        }
    }

    // A claim whose release fails (the service refuses its removal) is not
    // left for good: the close is done, and its till removes the claim once
    // the service takes it again.
    void aReleaseThatFailsIsTriedAgain_data()
    {
        QTest::addColumn<bool>("shift");
        QTest::newRow("shift close") << true;
        QTest::newRow("finish claim") << false;
    }
    void aReleaseThatFailsIsTriedAgain()
    {
        QFETCH(bool, shift);
        QVERIFY2(m_env->signInAs(QStringLiteral("cashier")), qPrintable(m_env->errorText()));
        m_env->useDevice(QStringLiteral("TILL-A"));
        QVERIFY(seedShiftReceipts(svc()));
        svc().exec("DELETE FROM ledger_temp");
        brontel::test::FaultProxy proxy(svc());
        claim::retryAfterMs = 100;
        const auto restore = qScopeGuard([server = prefs::get(prefs::ServerName)] {
            claim::retryAfterMs = 30 * 1000;
            prefs::set(prefs::ServerName, server);
        });
        prefs::set(prefs::ServerName, proxy.base());
        proxy.answer(QStringLiteral("DeleteLedgerItemTemp"), 500);
        const QString claims = QStringLiteral("SELECT count(*) FROM ledger_temp WHERE UpdateType IN ('CST', 'SIR')");
        const QString receipt = QStringLiteral("RT01");
        if (shift) {
            CloseShiftState close;
            QVERIFY(run(close.doInitial()).ok());
            QSignalSpy told(&close, &CloseShiftState::told);
            QCOMPARE(run(close.doCloseShiftProcess()).value, CloseShiftState::CloseResult::Closed);
            QCOMPARE(told.size(), 1);
        } else {
            const auto taken = run(finishclaim::take(receipt, QStringLiteral("cashier")));
            QVERIFY(taken.value && taken.value->state == finishclaim::Claim::State::Ours);
            QCOMPARE(run(finishclaim::release(receipt, QStringLiteral("cashier"))).value, std::optional<bool>(false));
        }
        // The claim (a shift's dates are in a line of their own beside it).
        QCOMPARE(svc().scalar(claims + QStringLiteral(" AND Description NOT LIKE '% ~%'")), QStringLiteral("1"));
        proxy.disarm();
        QVERIFY2(spinUntil([&] { return svc().scalar(claims) == u"0" && claim::releasesLeft() == 0; }, 10000),
                 "the claim was never released");
        QVERIFY(!finishclaim::stood(receipt));
    }

    // Another till's close is held up after it stood first (its link slow,
    // its post held at the gate) for longer than the take-over age; this
    // till's cashier takes it over and closes the books. The slow till,
    // going on, checks its claim right before each write that books: it
    // writes nothing more, and tells its cashier what it had stored and
    // which till took over. The books are closed once.
private:
    static void columns()
    {
        QTest::addColumn<QString>("op");
        QTest::addColumn<QString>("script");  // the other till's post held up
        QTest::addColumn<int>("nth");
        QTest::addColumn<bool>("replyHeld");  // its reply held (the post arrived)
        QTest::addColumn<int>("stored");      // receipts stamped or lines stored by the slow till
        QTest::addColumn<int>("latencyMs");   // the slow till's every call
        QTest::addColumn<int>("daysAgo");     // RT01 that many days back, and the slow till's range with it
        QTest::addColumn<QString>("late");    // a stamp of the slow till landing after the take-over
    }
private slots:
    void aSlowCloseTakenOverStops_data()
    {
        columns();
        // Its link stalls from the held post on (renewals too), so that its
        // claim stands unchanged. Held while it read the receipts' payments,
        // before any write.
        QTest::newRow("shift, before its writes") << QStringLiteral("shift") << QStringLiteral("GetBillPayment") << 2
                                                  << false << 0 << 0 << 0 << QString();
        // The first receipt stamped, its payments' stamp answered late.
        QTest::newRow("shift, between two stamps") << QStringLiteral("shift") << QStringLiteral("UpdateBillPaymentShifts")
                                                   << 1 << true << 1 << 0 << 0 << QString();
        QTest::newRow("shift, between two stamps, 45 ms a call")
            << QStringLiteral("shift") << QStringLiteral("UpdateBillPaymentShifts") << 1 << true << 1 << 45 << 0 << QString();
        // The first receipt's header stamped, its payments' stamp held on the way.
        QTest::newRow("shift, within a stamp, 45 ms a call")
            << QStringLiteral("shift") << QStringLiteral("UpdateBillPaymentShifts") << 1 << false << 1 << 45 << 0
            << QStringLiteral("RT01 payments");
        // At its first renewal, which comes before its header.
        QTest::newRow("cash book, before its header") << QStringLiteral("ledger") << QStringLiteral("SaveLedgerItemTemp")
                                                      << 2 << false << 0 << 0 << 0 << QString();
        // Its first line stored and cleared, the clear answered late.
        QTest::newRow("cash book, between two lines") << QStringLiteral("ledger") << QStringLiteral("DeleteLedgerItemTemp")
                                                      << 1 << true << 1 << 0 << 0 << QString();
    }
    void aSlowCloseTakenOverStops() { slowCloseTakenOver(); }

    // The same for a shift close taken over on other dates than the taker's
    // (past midnight), and one whose stamp (its payments' stamp following
    // at once) lands after the take-over.
    void aShiftTakenOverBooksItsWholeWork_data()
    {
        columns();
        // The slow close began yesterday and stamped yesterday's receipt;
        // this till closes today only.
        QTest::newRow("shift begun yesterday, between two stamps, 45 ms a call")
            << QStringLiteral("shift") << QStringLiteral("UpdateBillPaymentShifts") << 1 << true << 1 << 45 << 1 << QString();
        // The second receipt's stamp held on the way: it lands after this
        // till closed (that receipt booked here as still open).
        QTest::newRow("shift, a stamp landing after the take-over, 45 ms a call")
            << QStringLiteral("shift") << QStringLiteral("UpdateBillHeaderShifts") << 2 << false << 2 << 45 << 0
            << QStringLiteral("RT02 header");
    }
    void aShiftTakenOverBooksItsWholeWork() { slowCloseTakenOver(); }

private:
    void slowCloseTakenOver()
    {
        QFETCH(QString, op);
        QFETCH(QString, script);
        QFETCH(int, nth);
        QFETCH(bool, replyHeld);
        QFETCH(int, stored);
        QFETCH(int, latencyMs);
        QFETCH(int, daysAgo);
        QFETCH(QString, late);
        QVERIFY2(m_env->signInAs(QStringLiteral("cashier")), qPrintable(m_env->errorText()));
        m_env->useDevice(QStringLiteral("TILL-A"));
        const bool shift = op == u"shift";
        const QString rt01Day = QDate::currentDate().addDays(-daysAgo).toString(QStringLiteral("yyyy-MM-dd 11:00:00"));
        const QString claimLines = QStringLiteral("SELECT count(*) FROM ledger_temp WHERE UpdateType IN ('CST', 'LGN')");
        booksclaim::takeOverAfterMs = kShortAgeMs;
        GateProxy gate(svc());
        gate.setLatencyMs(latencyMs);
        for (int round = 0; round < 3; ++round) {
            QVERIFY(seedShiftReceipts(svc()));
            QVERIFY(svc().exec("UPDATE bill_header SET DocDate = ?1 WHERE DocNo = 'RT01'", {rt01Day}));
            svc().exec("DELETE FROM ledger_temp");
            if (!shift)
                svc().exec("INSERT INTO ledger_temp (UserName, UpdateType, PayType, Description, Amount) VALUES"
                           " ('cashier', '0', 'CS', 'Float', '100.00'), ('cashier', '1', 'CS', 'Ice', '-30.00'),"
                           " ('cashier', '2', 'QR', 'Sale QR', '250')");
            const int books = svc().scalar("SELECT count(*) FROM ledger_header").toInt();
            const auto holdItsPost = [&] {
                gate.clear();
                gate.stallAfterHold();
                if (replyHeld)
                    gate.holdReplyAt(script, nth);
                else
                    gate.holdAt(script, nth);
            };
            // A shift's posts are counted from the close itself: its screen's
            // load reads the receipts' payments too.
            if (!shift)
                holdItsPost();
            OtherTill other(m_env->preferenceFolder(), QStringLiteral("TILL-B"), gate.base());
            other.setEnv(QStringLiteral("TILL_TAKE_OVER_AFTER_MS"), QString::number(kShortAgeMs));
            other.setEnv(QStringLiteral("TILL_FROM_DAYS_AGO"), QString::number(daysAgo));
            QVERIFY(other.start(op, QString(), QString()));
            QVERIFY(!other.line(QStringLiteral("loaded")).isEmpty());
            if (shift)
                holdItsPost();
            other.tell("go");
            QVERIFY2(spinUntil([&] { return gate.holding(); }), "the other till's post was not held");
            const QString theirs = svc().scalar("SELECT Description FROM ledger_temp WHERE UpdateType IN ('CST', 'LGN')")
                                       .section(QLatin1Char(' '), 0, 0);
            QVERIFY(!theirs.isEmpty());
            // This till's cashier, once its claim stood unchanged past the
            // take-over age, is asked, says yes, and closes.
            const BooksScreen screen(shift);
            QVERIFY(screen.loaded);
            QSignalSpy said(screen.state(), SIGNAL(message(QString)));
            QSignalSpy told(screen.state(), SIGNAL(told(QString)));
            QSignalSpy asked(screen.state(), SIGNAL(takeOverOffered(QString)));
            QVERIFY2(closeUntilAsked(screen, asked), "not asked to take over a stalled close");
            QCOMPARE(asked.size(), 1);
            said.clear();
            QCOMPARE(screen.close(screen.held().recordId), int(booksclaim::Closed::Closed));
            QCOMPARE(told.size(), 1);
            QCOMPARE(said.size(), 0);
            const QString ours = shift ? svc().scalar("SELECT ShiftsNo FROM sale_shift ORDER BY rowid DESC LIMIT 1")
                                       : svc().scalar("SELECT DocNo FROM ledger_header ORDER BY rowid DESC LIMIT 1");
            QVERIFY(told.first().first().toString().contains(ours));

            // The slow till goes on.
            gate.release();
            QCOMPARE(other.result(), int(booksclaim::Closed::TakenOver));
            const QStringList words = other.toldSoFar();
            const QString where = QStringLiteral("round %1: %2").arg(round).arg(words.join(QLatin1String(" | ")));
            QVERIFY2(words.size() == 1, qPrintable(where));
            QVERIFY2(words.first().contains(QLatin1String("POS91")) && words.first().contains(theirs)
                         && words.first().contains(ours),
                     qPrintable(where));
            if (stored == 0)
                QVERIFY2(words.first().contains(QLatin1String("Nothing of")), qPrintable(where));
            else
                // A stamp that landed after the take-over is of a receipt
                // booked here as open: it is not told as money left out.
                QVERIFY2(words.first().contains(shift ? QStringLiteral("%1 of 2 receipt(s) stamped, 0 of 2 payment group(s)"
                                                                       " booked, its shift record not written, 100.00 of it"
                                                                       " stamped and not booked")
                                                            .arg(stored)
                                                      : QStringLiteral("1 of its 3 line(s)")),
                         qPrintable(where));

            if (shift) {
                // Each receipt in the one shift record, each payment booked
                // once: what the slow till stamped and did not book, this
                // till booked, and said so.
                QCOMPARE(svc().scalar("SELECT group_concat(ShiftsNo || '/' || SaleAmount, ' ') FROM sale_shift"),
                         ours + QStringLiteral("/350.50"));
                // A stamp held on the way lands after this close: it
                // carries the slow till's number, booked here all the same.
                QCOMPARE(svc().scalar("SELECT group_concat(DocNo || ':' || ShiftsNo, ' ') FROM"
                                      " (SELECT DocNo, ShiftsNo FROM bill_header WHERE DocNo IN ('RT01', 'RT02') ORDER BY DocNo)"),
                         QStringLiteral("RT01:%1 RT02:%2").arg(ours, late == u"RT02 header" ? theirs : ours));
                QCOMPARE(svc().scalar("SELECT group_concat(DocNo || ':' || ShiftsNo, ' ') FROM bill_payment"
                                      " WHERE DocNo IN ('RT01', 'RT02')"),
                         QStringLiteral("RT01:%1 RT02:%2")
                             .arg(late == u"RT01 payments" ? theirs : ours, late == u"RT02 header" ? theirs : ours));
                QCOMPARE(svc().scalar("SELECT group_concat(PayType || '/' || Amount, ' ') FROM ledger_temp"
                                      " WHERE UpdateType = '2'"),
                         QStringLiteral("CS/100.00 QR/250.50"));
                if (stored > 0) {
                    const QString toldHere = told.first().first().toString();
                    QVERIFY2(toldHere.contains(QLatin1String("100.00 of it was stamped by the close ") + theirs),
                             qPrintable(toldHere));
                }
            } else {
                // Each line in one cash book.
                QCOMPARE(svc().scalar("SELECT count(*) FROM ledger_header").toInt(), books + (stored == 0 ? 1 : 2));
                QCOMPARE(svc().scalar("SELECT group_concat(Description || 'x' || n, ' ') FROM (SELECT Description,"
                                      " count(*) AS n FROM ledger_detail WHERE DocNo IN (SELECT DocNo FROM ledger_header"
                                      " ORDER BY rowid DESC LIMIT ?1) GROUP BY Description ORDER BY Description)",
                                      {QString::number(stored == 0 ? 1 : 2)}),
                         QStringLiteral("Floatx1 Icex1 Sale QRx1"));
                QCOMPARE(svc().scalar("SELECT count(*) FROM ledger_temp WHERE UpdateType NOT IN ('CST', 'LGN')"),
                         QStringLiteral("0"));
            }
            // No claim, and no note of the take-over, is left.
            QCOMPARE(svc().scalar(claimLines), QStringLiteral("0"));
            if (QTest::currentTestFailed())
                return;
        }
    }

private slots:
    // A receipt this till saw paid is kept so across its starts, unread;
    // cancelled on another till meanwhile, this till's receipt manager shows
    // it cancelled after its next start and leaves it out of the day's total.
    void aReceiptKeptPaidShowsCancelledElsewhere()
    {
        QVERIFY2(m_env->signInAs(QStringLiteral("owner")), qPrintable(m_env->errorText()));  // may cancel
        m_env->useDevice(QStringLiteral("TILL-A"));
        const QString receipt = QStringLiteral("RK0001");
        brontel::test::seedStockReceipt(svc(), receipt);
        QVERIFY(svc().exec("INSERT INTO bill_payment (UpdateType, DocNo, ItemNo, Status, PayType, Description, PayAmount)"
                           " VALUES ('POS', ?1, 1, 'A', 'CS', 'Cash', '150')",
                           {receipt}));
        const auto rowOf = [&receipt](const ReceiptManState &s) {
            for (int i = 0; i < s.receiptItemListData.size(); ++i)
                if (s.receiptItemListData.at(i).docNo == receipt)
                    return i;
            return -1;
        };
        receiptstates::forgetRead();
        Money before;
        {
            ReceiptManState s;
            run(s.loadBillHeaderList());
            const int row = rowOf(s);
            QVERIFY(row >= 0 && row < s.receiptStates.size());
            QVERIFY(s.receiptStates.at(row).paid());
            before = s.totalSale;
        }
        // This till stops; the other cancels the receipt.
        receiptstates::forgetThisRun();
        OtherTill other(m_env->preferenceFolder(), QStringLiteral("TILL-B"));
        QVERIFY(other.start(QStringLiteral("cancel"), receipt, QString()));
        QCOMPARE(other.line(QStringLiteral("loaded ")), QStringLiteral("loaded 1"));
        other.tell("go");
        QCOMPARE(other.result(), int(ViewReceiptDialogState::CancelResult::Cancelled));

        ReceiptManState s;
        run(s.loadBillHeaderList());
        const int row = rowOf(s);
        QVERIFY(row >= 0 && row < s.receiptStates.size());
        QCOMPARE(s.receiptStates.at(row).state, receiptstates::State::Cancelled);
        QCOMPARE(s.totalSale, before - Money::fromBaht(150));
    }

    // Three tills: the other till's close is live (one read held at 45 ms
    // a call, its renewals going on), a third till's wall clock is 200 s
    // ahead and its cashier would say yes, and this till closes too.
    // Neither is offered the take-over: a claim's age is how long each
    // taker has seen it unchanged, not its stamp against a taker's clock.
    // Released, the live close closes the shift once.
    void aTillWhoseClockIsAheadDoesNotTakeOverALiveClose()
    {
        QVERIFY2(m_env->signInAs(QStringLiteral("cashier")), qPrintable(m_env->errorText()));
        m_env->useDevice(QStringLiteral("TILL-A"));
        QVERIFY(seedShiftReceipts(svc()));
        GateProxy gate(svc());
        gate.setLatencyMs(45);
        OtherTill owner(m_env->preferenceFolder(), QStringLiteral("TILL-B"), gate.base());
        QVERIFY(owner.start(QStringLiteral("shift"), QString(), QString()));
        QVERIFY(!owner.line(QStringLiteral("loaded")).isEmpty());
        gate.clear();   // counted from the close
        gate.holdAt(QStringLiteral("GetBillPayment"), 2);   // in its read phase
        owner.tell("go");
        QVERIFY2(spinUntil([&] { return gate.holding(); }), "the owner's read was not held");
        const QString theirs = svc().scalar("SELECT Description FROM ledger_temp WHERE UpdateType = 'CST'")
                                   .section(QLatin1Char(' '), 0, 0);
        QVERIFY(!theirs.isEmpty());

        OtherTill ahead(m_env->preferenceFolder(), QStringLiteral("TILL-C"));
        ahead.setEnv(QStringLiteral("TILL_CLOCK_AHEAD_S"), QStringLiteral("200"));
        ahead.setEnv(QStringLiteral("TILL_TAKES_OVER"), QStringLiteral("1"));
        QVERIFY(ahead.start(QStringLiteral("shift"), QString(), QString()));
        QVERIFY(!ahead.line(QStringLiteral("loaded")).isEmpty());
        ahead.tell("go");
        const int aheadResult = ahead.result();
        const QStringList aheadWords = ahead.toldSoFar();
        const QString where = aheadWords.join(QLatin1String(" | "));
        QVERIFY2(aheadResult == int(booksclaim::Closed::Held), qPrintable(QString::number(aheadResult) + u' ' + where));
        QVERIFY2(aheadWords.size() == 1 && aheadWords.first().startsWith(QLatin1String("said "))
                     && aheadWords.first().contains(QLatin1String("POS92")) && aheadWords.first().contains(theirs),
                 qPrintable(where));

        const BooksScreen screen(true);
        QVERIFY(screen.loaded);
        QSignalSpy asked(screen.state(), SIGNAL(takeOverOffered(QString)));
        QCOMPARE(screen.close(QString()), int(booksclaim::Closed::Held));
        QCOMPARE(asked.size(), 0);
        QCOMPARE(svc().scalar("SELECT count(*) FROM ledger_temp WHERE UpdateType = 'CST'"), QStringLiteral("1"));

        gate.release();
        QCOMPARE(owner.result(), int(booksclaim::Closed::Closed));
        QCOMPARE(svc().scalar("SELECT count(*) || ' ' || SaleAmount FROM sale_shift"), QStringLiteral("1 350.50"));
        brontel::test::checkShiftStamped(svc(), theirs);
        QCOMPARE(svc().scalar("SELECT count(*) FROM ledger_temp WHERE UpdateType = 'CST'"), QStringLiteral("0"));
    }

    // The other till's close is held in its read phase (a read held at the
    // gate, 45 ms a call) for longer than the take-over age: its claim is
    // renewed meanwhile, so this till, closing again and again, is told the
    // books are held and never asked to take them over.
    void aClaimHeldThroughALongReadIsRenewed()
    {
        QVERIFY2(m_env->signInAs(QStringLiteral("cashier")), qPrintable(m_env->errorText()));
        m_env->useDevice(QStringLiteral("TILL-A"));
        QVERIFY(seedShiftReceipts(svc()));
        booksclaim::takeOverAfterMs = kShortAgeMs;
        GateProxy gate(svc());
        gate.setLatencyMs(45);
        OtherTill owner(m_env->preferenceFolder(), QStringLiteral("TILL-B"), gate.base());
        owner.setEnv(QStringLiteral("TILL_TAKE_OVER_AFTER_MS"), QString::number(kShortAgeMs));
        QVERIFY(owner.start(QStringLiteral("shift"), QString(), QString()));
        QVERIFY(!owner.line(QStringLiteral("loaded")).isEmpty());
        gate.clear();   // counted from the close
        gate.holdAt(QStringLiteral("GetBillPayment"), 2);
        owner.tell("go");
        QVERIFY2(spinUntil([&] { return gate.holding(); }), "the owner's read was not held");
        const QString claim = QStringLiteral("SELECT Description FROM ledger_temp WHERE UpdateType = 'CST'");

        const BooksScreen screen(true);
        QVERIFY(screen.loaded);
        QSignalSpy asked(screen.state(), SIGNAL(takeOverOffered(QString)));
        // Twice the take-over age at the least: its stamp changes every
        // renewal (a quarter of the age), each seen here as it closes.
        QStringList stamps{svc().scalar(claim)};
        const bool renewed = spinUntil([&] {
            if (screen.close(QString()) != int(booksclaim::Closed::Held) || !asked.isEmpty())
                return true;
            const QString now = svc().scalar(claim);
            if (now != stamps.last())
                stamps.append(now);
            return stamps.size() > 8;
        });
        QVERIFY2(renewed && stamps.size() > 8,
                 qPrintable(QStringLiteral("claim not renewed while its close read: %1").arg(stamps.join(QLatin1String(" | ")))));
        QVERIFY2(asked.isEmpty(), "asked to take over a close that renews its claim");
        QVERIFY(gate.holding());

        gate.release();
        QCOMPARE(owner.result(), int(booksclaim::Closed::Closed));
        QCOMPARE(svc().scalar("SELECT count(*) || ' ' || SaleAmount FROM sale_shift"), QStringLiteral("1 350.50"));
    }

    // The other till's shift record reaches the service, its reply held
    // (45 ms a call), and the till is killed. Taken over, the close goes on
    // under what it stored: its receipts are stamped and booked before its
    // record, so nothing of them is closed again and there is one shift
    // record. The owner, started again, is told its close is stored. With
    // nothing sold since, this till is told that close's record is the one
    // to have checked, and its dates line goes.
    void aCloseTakenOverAfterItsRecordLandedKeepsOneRecord_data()
    {
        QTest::addColumn<bool>("saleSince");
        QTest::newRow("a sale since") << true;
        QTest::newRow("nothing since") << false;
    }
    void aCloseTakenOverAfterItsRecordLandedKeepsOneRecord()
    {
        QFETCH(bool, saleSince);
        QVERIFY2(m_env->signInAs(QStringLiteral("cashier")), qPrintable(m_env->errorText()));
        m_env->useDevice(QStringLiteral("TILL-A"));
        QVERIFY(seedShiftReceipts(svc()));
        booksclaim::takeOverAfterMs = kShortAgeMs;
        GateProxy gate(svc());
        gate.setLatencyMs(45);
        OtherTill owner(m_env->preferenceFolder(), QStringLiteral("TILL-B"), gate.base());
        owner.setEnv(QStringLiteral("TILL_TAKE_OVER_AFTER_MS"), QString::number(kShortAgeMs));
        QVERIFY(owner.start(QStringLiteral("shift"), QString(), QString()));
        QVERIFY(!owner.line(QStringLiteral("loaded")).isEmpty());
        gate.clear();
        gate.stallAfterHold();
        gate.holdReplyAt(QStringLiteral("AddSaleShifts"), 1);
        owner.tell("go");
        QVERIFY2(spinUntil([&] { return gate.holding(); }), "the owner's record was not held");
        QCOMPARE(svc().scalar("SELECT count(*) FROM sale_shift"), QStringLiteral("1"));
        const QString theirs = svc().scalar("SELECT ShiftsNo FROM sale_shift");
        owner.kill();
        gate.release();
        // A sale since, for this till's close.
        std::optional<SaleSince> since;
        if (saleSince) {
            since.emplace(svc());
            QVERIFY(since->stored);
        } else {
            // Nothing left here: this till names the record that may stand.
            const QString heard = takeOverHere();
            QVERIFY2(heard.startsWith(QStringLiteral("closed %1: ").arg(int(booksclaim::Closed::NoData)))
                         && heard.contains(QLatin1String("Shift ") + theirs + QLatin1String(" is closed"))
                         && heard.contains(QLatin1String("(sale 350.50)")),
                     qPrintable(heard));
            QCOMPARE(svc().scalar("SELECT group_concat(ShiftsNo || '/' || SaleAmount, ' ') FROM sale_shift"),
                     theirs + QStringLiteral("/350.50"));
            QCOMPARE(svc().scalar("SELECT count(*) FROM ledger_temp WHERE UpdateType = 'CST' AND Description NOT LIKE '%>%'"),
                     QStringLiteral("0"));
            return;
        }

        const BooksScreen screen(true);
        QVERIFY(screen.loaded);
        QSignalSpy asked(screen.state(), SIGNAL(takeOverOffered(QString)));
        QVERIFY2(closeUntilAsked(screen, asked), "not asked to take over a killed till's close");
        QCOMPARE(screen.close(screen.held().recordId), int(booksclaim::Closed::Closed));
        // Its receipts in its record alone; only the sale since in this one.
        QCOMPARE(svc().scalar("SELECT group_concat(SaleAmount, ' ') FROM (SELECT SaleAmount FROM sale_shift ORDER BY rowid)"),
                 QStringLiteral("350.50 20.00"));
        QCOMPARE(svc().scalar("SELECT group_concat(DocNo || ':' || ShiftsNo, ' ') FROM bill_header"
                              " WHERE DocNo IN ('RT01', 'RT02', 'RT04')"),
                 QStringLiteral("RT01:%1 RT02:%1 RT04:%2")
                     .arg(theirs, svc().scalar("SELECT ShiftsNo FROM sale_shift ORDER BY rowid DESC LIMIT 1")));
        QCOMPARE(svc().scalar("SELECT group_concat(PayType || '/' || Amount, ' ') FROM ledger_temp WHERE UpdateType = '2'"),
                 QStringLiteral("CS/100.00 QR/250.50 CS/20.00"));

        // Started again with its journal: its close is stored; it says so,
        // and writes nothing.
        QVERIFY(owner.start(QStringLiteral("shift"), QString(), QString()));
        QVERIFY(!owner.line(QStringLiteral("loaded")).isEmpty());
        owner.tell("go");
        owner.result();
        const QString words = owner.toldSoFar().join(QLatin1String(" | "));
        QVERIFY2(words.contains(theirs) && !words.contains(QLatin1String("Nothing of")), qPrintable(words));
        // Its own record may stand: it is named as such, never a taker's close.
        QVERIFY2(words.contains(QLatin1String("Shift ") + theirs + QLatin1String(" is closed"))
                     && !words.contains(QLatin1String("closed the books as")),
                 qPrintable(words));
        QCOMPARE(svc().scalar("SELECT count(*) FROM sale_shift"), QStringLiteral("2"));
        QCOMPARE(svc().scalar("SELECT count(*) FROM ledger_temp WHERE UpdateType = 'CST'"), QStringLiteral("0"));
    }

    // The other till's close is killed at its first or second booking (45 ms
    // a call), every receipt stamped with its number, and never comes back.
    // Nothing is left open here, yet this till is told which till holds the
    // books and, once the claim stood unchanged for the age, asked; on yes
    // its close books what the stopped one did not, in one record.
    void aCloseKilledAtItsBookingIsTakenOver_data()
    {
        QTest::addColumn<int>("bookings");     // its bookings begun before it is killed
        QTest::addColumn<QString>("adopted");  // what this till books of its stamps
        QTest::newRow("at its first booking") << 1 << QStringLiteral("350.50");
        QTest::newRow("at its second booking") << 2 << QStringLiteral("250.50");
    }
    void aCloseKilledAtItsBookingIsTakenOver()
    {
        QFETCH(int, bookings);
        QFETCH(QString, adopted);
        QVERIFY2(m_env->signInAs(QStringLiteral("cashier")), qPrintable(m_env->errorText()));
        m_env->useDevice(QStringLiteral("TILL-A"));
        booksclaim::takeOverAfterMs = kShortAgeMs;
        QVERIFY(seedShiftReceipts(svc()));
        GateProxy gate(svc());
        gate.setLatencyMs(45);
        OtherTill other(m_env->preferenceFolder(), QStringLiteral("TILL-B"), gate.base());
        other.setEnv(QStringLiteral("TILL_TAKE_OVER_AFTER_MS"), QString::number(kShortAgeMs));
        QVERIFY(other.start(QStringLiteral("shift"), QString(), QStringLiteral("booking")));
        QVERIFY(!other.line(QStringLiteral("loaded")).isEmpty());
        other.tell("go");
        for (int i = 1; i < bookings; ++i) {
            QVERIFY(!other.line(QStringLiteral("at booking")).isEmpty());
            other.tell("on");
        }
        QVERIFY(!other.line(QStringLiteral("at booking")).isEmpty());
        other.kill();
        const QString theirs = svc().scalar("SELECT Description FROM ledger_temp WHERE UpdateType = 'CST'"
                                            " AND Description NOT LIKE '%~%'")
                                   .section(QLatin1Char(' '), 0, 0);
        QCOMPARE(svc().scalar("SELECT group_concat(DocNo || ':' || ShiftsNo, ' ') FROM bill_header WHERE DocNo IN ('RT01', 'RT02')"),
                 QStringLiteral("RT01:%1 RT02:%1").arg(theirs));

        const BooksScreen screen(true);
        QVERIFY(screen.loaded);
        QCOMPARE(screen.shift->activeReceipts(), 0);
        QSignalSpy said(screen.state(), SIGNAL(message(QString)));
        QSignalSpy told(screen.state(), SIGNAL(told(QString)));
        QSignalSpy asked(screen.state(), SIGNAL(takeOverOffered(QString)));
        QCOMPARE(screen.close(QString()), int(booksclaim::Closed::Held));
        QVERIFY2(said.size() == 1 && said.first().first().toString().contains(QLatin1String("POS92"))
                     && said.first().first().toString().contains(theirs),
                 qPrintable(words({&said, &told}).join(QLatin1String(" | "))));
        QVERIFY2(closeUntilAsked(screen, asked), "not asked to take over a close killed at its booking");
        said.clear();
        QCOMPARE(screen.close(screen.held().recordId), int(booksclaim::Closed::Closed));
        QCOMPARE(said.size(), 0);
        QCOMPARE(told.size(), 1);
        const QString ours = svc().scalar("SELECT ShiftsNo FROM sale_shift ORDER BY rowid DESC LIMIT 1");
        const QString toldHere = told.first().first().toString();
        QVERIFY2(toldHere.contains(ours) && toldHere.contains(adopted + QLatin1String(" of it was stamped by the close ") + theirs),
                 qPrintable(toldHere));
        // One record with every receipt, each payment booked once.
        QCOMPARE(svc().scalar("SELECT group_concat(ShiftsNo || '/' || SaleAmount, ' ') FROM sale_shift"),
                 ours + QStringLiteral("/350.50"));
        QCOMPARE(svc().scalar("SELECT group_concat(DocNo || ':' || ShiftsNo, ' ') FROM bill_payment WHERE DocNo IN ('RT01', 'RT02')"),
                 QStringLiteral("RT01:%1 RT02:%1").arg(ours));
        QCOMPARE(svc().scalar("SELECT group_concat(PayType || '/' || Amount, ' ') FROM"
                              " (SELECT PayType, Amount FROM ledger_temp WHERE UpdateType = '2' ORDER BY PayType)"),
                 QStringLiteral("CS/100.00 QR/250.50"));
        // Left for its till, should it come back: this close's note alone,
        // with what it booked of that close.
        QCOMPARE(svc().scalar("SELECT group_concat(substr(Description, 1, instr(Description, ' @') - 1), '|')"
                              " FROM ledger_temp WHERE UpdateType = 'CST'"),
                 QStringLiteral("%1 >%2 =%3").arg(ours, theirs, adopted));
    }

private:
    // This till signed in, the shop's two receipts open, the short age.
    bool freshShift()
    {
        if (!m_env->signInAs(QStringLiteral("cashier")))
            return false;
        m_env->useDevice(QStringLiteral("TILL-A"));
        booksclaim::takeOverAfterMs = kShortAgeMs;
        return seedShiftReceipts(svc());
    }

    // Another till's shift screen through `gate` (45 ms a call), loaded,
    // stopping at `point`; `ageMs` its take-over age.
    static bool startShiftTill(OtherTill &till, GateProxy &gate, const QString &point = QString(), int ageMs = kShortAgeMs)
    {
        gate.setLatencyMs(45);
        till.setEnv(QStringLiteral("TILL_TAKE_OVER_AFTER_MS"), QString::number(ageMs));
        return till.start(QStringLiteral("shift"), QString(), point) && !till.line(QStringLiteral("loaded")).isEmpty();
    }

    // Once asked, this till's cashier takes the close standing first over:
    // closed, one thing told (returned), nothing said in red.
    QString takeOverHere()
    {
        const BooksScreen screen(true);
        if (!screen.loaded)
            return QStringLiteral("not loaded");
        QSignalSpy said(screen.state(), SIGNAL(message(QString)));
        QSignalSpy told(screen.state(), SIGNAL(told(QString)));
        QSignalSpy asked(screen.state(), SIGNAL(takeOverOffered(QString)));
        if (!closeUntilAsked(screen, asked))
            return QStringLiteral("not asked to take over");
        said.clear();
        told.clear();
        const int closed = screen.close(screen.held().recordId);
        const QString heard = words({&said, &told}).join(QLatin1String(" | "));
        if (closed != int(booksclaim::Closed::Closed) || !said.isEmpty() || told.size() != 1)
            return QStringLiteral("closed %1: %2").arg(closed).arg(heard);
        return heard;
    }

    // The shop's two receipts in shift `ours` alone, stamped with it, each
    // payment group booked once.
    void checkOneRecord(const QString &ours)
    {
        QCOMPARE(svc().scalar("SELECT group_concat(ShiftsNo || '/' || SaleAmount, ' ') FROM sale_shift"),
                 ours + QStringLiteral("/350.50"));
        for (const char *table : {"bill_header", "bill_payment"})
            QCOMPARE(svc().scalar(QStringLiteral("SELECT group_concat(DocNo || ':' || ShiftsNo, ' ') FROM (SELECT DocNo,"
                                                 " ShiftsNo FROM %1 WHERE DocNo IN ('RT01', 'RT02') ORDER BY DocNo)")
                                      .arg(QLatin1String(table))),
                     QStringLiteral("RT01:%1 RT02:%1").arg(ours));
        QCOMPARE(svc().scalar("SELECT group_concat(PayType || '/' || Amount, ' ') FROM"
                              " (SELECT PayType, Amount FROM ledger_temp WHERE UpdateType = '2' ORDER BY PayType)"),
                 QStringLiteral("CS/100.00 QR/250.50"));
    }

    QString lastShift() { return svc().scalar("SELECT ShiftsNo FROM sale_shift ORDER BY rowid DESC LIMIT 1"); }

private slots:
    // A close stopped part-way (stalled between two stamps, or killed at its
    // second booking with its first group booked) is taken over by a second till,
    // which is killed before it stamps anything again; this till then takes
    // the second close over (45 ms a call). Every stamped payment lands in
    // this till's one record, each group booked once, and both stopped
    // tills, back, name this close.
    void aTakeOverOfATakeOverBooksTheWholeChain_data()
    {
        QTest::addColumn<int>("bookings");     // the first close's bookings begun before it is killed (0: between stamps)
        QTest::addColumn<QString>("adopted");  // what this till books of the first close's stamps
        QTest::addColumn<QString>("firstTold");
        QTest::newRow("first stalled between two stamps")
            << 0 << QStringLiteral("100.00")
            << QStringLiteral("1 of 2 receipt(s) stamped, 0 of 2 payment group(s) booked, its shift record not written,"
                              " 100.00 of it stamped and not booked");
        QTest::newRow("first killed at its second booking")
            << 2 << QStringLiteral("250.50")
            << QStringLiteral("2 of 2 receipt(s) stamped, 1 of 2 payment group(s) booked, its shift record not written,"
                              " 250.50 of it stamped and not booked");
    }
    void aTakeOverOfATakeOverBooksTheWholeChain()
    {
        QFETCH(int, bookings);
        QFETCH(QString, adopted);
        QFETCH(QString, firstTold);
        QVERIFY2(freshShift(), qPrintable(m_env->errorText()));
        QVERIFY(svc().exec("INSERT OR REPLACE INTO pos_device (DeviceID, PosID, Title) VALUES ('TILL-C', '93', 'POS93')"));

        GateProxy gateA(svc());
        OtherTill first(m_env->preferenceFolder(), QStringLiteral("TILL-B"), gateA.base());
        QVERIFY(startShiftTill(first, gateA, bookings > 0 ? QStringLiteral("booking") : QString()));
        if (bookings == 0) {
            gateA.clear();
            gateA.stallAfterHold();
            gateA.holdReplyAt(QStringLiteral("UpdateBillPaymentShifts"), 1);
        }
        first.tell("go");
        if (bookings == 0) {
            QVERIFY2(spinUntil([&] { return gateA.holding(); }), "the first close was not held at its stamps");
        } else {
            for (int i = 1; i < bookings; ++i) {
                QVERIFY(!first.line(QStringLiteral("at booking")).isEmpty());
                first.tell("on");
            }
            QVERIFY(!first.line(QStringLiteral("at booking")).isEmpty());
        }
        if (bookings > 0)
            first.kill();
        const QString a = svc().scalar("SELECT Description FROM ledger_temp WHERE UpdateType = 'CST'"
                                       " AND Description NOT LIKE '%~%' AND Description NOT LIKE '%>%'")
                              .section(QLatin1Char(' '), 0, 0);
        QVERIFY(!a.isEmpty());

        // The second till takes it over and is killed at its first stamp.
        GateProxy gateB(svc());
        OtherTill second(m_env->preferenceFolder(), QStringLiteral("TILL-C"), gateB.base());
        second.setEnv(QStringLiteral("TILL_TAKES_OVER"), QStringLiteral("2"));
        QVERIFY(startShiftTill(second, gateB));
        gateB.clear();
        gateB.stallAfterHold();
        gateB.holdAt(QStringLiteral("UpdateBillHeaderShifts"), 1);
        second.tell("go");
        QVERIFY2(spinUntil([&] { return gateB.holding(); }, 30000), "the second close did not take the first over");
        second.kill();
        const QString b = svc().scalar("SELECT Description FROM ledger_temp WHERE UpdateType = 'CST' AND Description LIKE ?1",
                                       {QStringLiteral("%>") + a + QStringLiteral("%")})
                              .section(QLatin1Char(' '), 0, 0);
        QVERIFY(!b.isEmpty() && b != a);

        // This till takes the second close over: one record with every
        // receipt, each payment booked once.
        const QString toldHere = takeOverHere();
        const QString ours = lastShift();
        // The amount is the first close's, named as such.
        QVERIFY2(toldHere.contains(ours) && toldHere.contains(adopted + QLatin1String(" of it was stamped by the close ") + a),
                 qPrintable(toldHere));
        checkOneRecord(ours);
        if (QTest::currentTestFailed())
            return;

        // Both stopped tills, back (the stalled one going on, a killed one
        // started again), name this close, the one with a record. Their
        // links work again; what a killed one held stays unsent.
        gateB.clear();
        const auto back = [&](OtherTill &till, const QString &theirs, const QString &stored) {
            if (till.ended()) {
                QVERIFY(till.start(QStringLiteral("shift"), QString(), QString()));
                QVERIFY(!till.line(QStringLiteral("loaded")).isEmpty());
                till.tell("go");
            }
            till.result();
            const QString heard = till.toldSoFar().join(QLatin1String(" | "));
            QVERIFY2(heard.contains(QLatin1String("took over close ") + theirs)
                         && heard.contains(QLatin1String("closed the books as ") + ours + QLatin1Char('.'))
                         && heard.contains(stored),
                     qPrintable(heard));
        };
        if (bookings == 0)
            gateA.release();
        else
            gateA.clear();
        back(first, a, firstTold);
        if (QTest::currentTestFailed())
            return;
        back(second, b, QStringLiteral("Nothing of"));
        QCOMPARE(svc().scalar("SELECT count(*) FROM sale_shift"), QStringLiteral("1"));
    }

    // The other till's close is killed with everything stamped and booked
    // and its shift record not yet sent (45 ms a call). Taken over, the
    // record is written once, here, over its receipts: this till is told
    // its close, never "saved meanwhile", and the owner, back, is told the
    // number of the close that has the record.
    void aCloseKilledWithItsRecordUnsentIsRecordedOnce()
    {
        QVERIFY2(freshShift(), qPrintable(m_env->errorText()));
        GateProxy gate(svc());
        OtherTill owner(m_env->preferenceFolder(), QStringLiteral("TILL-B"), gate.base());
        QVERIFY(startShiftTill(owner, gate, QStringLiteral("recording")));
        owner.tell("go");
        QVERIFY2(!owner.line(QStringLiteral("at recording")).isEmpty(), "the owner did not come to its record");
        owner.kill();
        const QString theirs = svc().scalar("SELECT Description FROM ledger_temp WHERE UpdateType = 'CST'"
                                            " AND Description NOT LIKE '%~%'")
                                   .section(QLatin1Char(' '), 0, 0);
        QCOMPARE(svc().scalar("SELECT count(*) FROM sale_shift"), QStringLiteral("0"));
        QCOMPARE(svc().scalar("SELECT group_concat(PayType || '/' || Amount, ' ') FROM"
                              " (SELECT PayType, Amount FROM ledger_temp WHERE UpdateType = '2' ORDER BY PayType)"),
                 QStringLiteral("CS/100.00 QR/250.50"));

        // One record with its receipts, stamped again here; nothing booked twice.
        const QString toldHere = takeOverHere();
        const QString ours = lastShift();
        QVERIFY2(toldHere.contains(ours) && !toldHere.contains(journal::toldSettledElsewhere()), qPrintable(toldHere));
        checkOneRecord(ours);
        if (QTest::currentTestFailed())
            return;
        // No claim and no dates line left.
        QCOMPARE(svc().scalar("SELECT count(*) FROM ledger_temp WHERE UpdateType = 'CST' AND Description NOT LIKE '%>%'"),
                 QStringLiteral("0"));

        // The owner, back, names the close that has the record.
        QVERIFY(owner.start(QStringLiteral("shift"), QString(), QString()));
        QVERIFY(!owner.line(QStringLiteral("loaded")).isEmpty());
        owner.tell("go");
        owner.result();
        const QString heard = owner.toldSoFar().join(QLatin1String(" | "));
        QVERIFY2(heard.contains(QLatin1String("closed the books as ") + ours + QLatin1Char('.'))
                     && !heard.contains(QLatin1String("closed the books as ") + theirs),
                 qPrintable(heard));
        QCOMPARE(svc().scalar("SELECT count(*) FROM sale_shift"), QStringLiteral("1"));
    }

    // A till whose close was taken over (stalled between two stamps, killed)
    // is started again: it tells of the take-over, and its cashier closes
    // the next shift, to its end. Its last close's background renewal, had
    // it outlived that close, would wake while the till reads its receipts
    // again and mark the next close taken over.
    void aTillWhoseCloseWasTakenOverClosesItsNextShift()
    {
        QVERIFY2(freshShift(), qPrintable(m_env->errorText()));
        GateProxy gate(svc());
        OtherTill owner(m_env->preferenceFolder(), QStringLiteral("TILL-B"), gate.base());
        // Its own age shorter: it renews every quarter of a second.
        QVERIFY(startShiftTill(owner, gate, QString(), 1000));
        gate.clear();
        gate.stallAfterHold();
        gate.holdReplyAt(QStringLiteral("UpdateBillPaymentShifts"), 1);
        owner.tell("go");
        QVERIFY2(spinUntil([&] { return gate.holding(); }), "the owner was not held at its stamps");

        const QString toldHere = takeOverHere();
        const QString ours = lastShift();
        QVERIFY2(toldHere.contains(ours), qPrintable(toldHere));
        owner.kill();
        gate.release();

        // A sale since, for the owner's next shift.
        const SaleSince since(svc());
        QVERIFY(since.stored);

        // Started again: its reload after telling of the take-over is held
        // while a renewal of its last close, if one still ran, would wake.
        gate.clear();
        gate.holdAt(QStringLiteral("GetCloseShifts"), 1);
        QVERIFY(owner.start(QStringLiteral("shift"), QString(), QString()));
        QVERIFY2(spinUntil([&] { return gate.holding(); }), "the owner did not read its receipts again");
        spinUntil([&] { return gate.passed(QStringLiteral("GetLedgerTemp")) >= 2; }, 1500);
        gate.release();
        QCOMPARE(owner.line(QStringLiteral("loaded")), QStringLiteral("loaded 1"));
        owner.tell("go");
        const int result = owner.result();
        const QString heard = owner.toldSoFar().join(QLatin1String(" | "));
        QVERIFY2(result == int(booksclaim::Closed::Closed), qPrintable(heard));
        QVERIFY2(heard.contains(QLatin1String("closed the books as ") + ours), qPrintable(heard));
        QCOMPARE(svc().scalar("SELECT group_concat(SaleAmount, ' ') FROM (SELECT SaleAmount FROM sale_shift ORDER BY rowid)"),
                 QStringLiteral("350.50 20.00"));
        const QString next = lastShift();
        QVERIFY2(heard.contains(next), qPrintable(heard));
        QCOMPARE(svc().scalar("SELECT ShiftsNo FROM bill_header WHERE DocNo = 'RT04'"), next);
        QCOMPARE(svc().scalar("SELECT count(*) FROM ledger_temp WHERE UpdateType = 'CST'"), QStringLiteral("0"));
    }

    // Two renewals of one close in flight together (its background renewal
    // and a write's check, both written before either reads back, 45 ms a
    // call): each finds its own line first and the close goes on. Before,
    // the second read took the first one's stamp for another till's.
    void twoRenewalsInFlightKeepTheClose()
    {
        QVERIFY2(m_env->signInAs(QStringLiteral("cashier")), qPrintable(m_env->errorText()));
        m_env->useDevice(QStringLiteral("TILL-A"));
        QVERIFY(seedShiftReceipts(svc()));
        GateProxy gate(svc());
        gate.setLatencyMs(45);
        OtherTill other(m_env->preferenceFolder(), QStringLiteral("TILL-B"), gate.base());
        // Renewed every 2 s, a renewal vouching for 4 s: the first write's
        // check renews, and the background one comes while it is held.
        other.setEnv(QStringLiteral("TILL_TAKE_OVER_AFTER_MS"), QStringLiteral("8000"));
        QVERIFY(other.start(QStringLiteral("shift"), QString(), QStringLiteral("renewed")));
        QVERIFY(!other.line(QStringLiteral("loaded")).isEmpty());
        other.tell("go");
        QVERIFY(!other.line(QStringLiteral("at renewed")).isEmpty());
        QVERIFY2(!other.line(QStringLiteral("at renewed")).isEmpty(), "no second renewal while the first was held");
        QCOMPARE(svc().scalar("SELECT count(*) FROM ledger_temp WHERE UpdateType = 'CST'"), QStringLiteral("1"));
        other.tell("on");
        other.tell("on");
        // Later renewals go on at once.
        QVERIFY(spinUntil([&] {
            while (other.take(QStringLiteral("at renewed")))
                other.tell("on");
            return other.ended();
        }));
        const QString ours = svc().scalar("SELECT ShiftsNo FROM sale_shift");
        QCOMPARE(other.result(), int(booksclaim::Closed::Closed));
        const QStringList theirWords = other.toldSoFar();
        QVERIFY2(theirWords.size() == 1 && theirWords.first().contains(QLatin1String("Shift ") + ours),
                 qPrintable(theirWords.join(QLatin1String(" | "))));
        QCOMPARE(svc().scalar("SELECT group_concat(ShiftsNo || '/' || SaleAmount, ' ') FROM sale_shift"),
                 ours + QStringLiteral("/350.50"));
        brontel::test::checkShiftStamped(svc(), ours);
        QCOMPARE(svc().scalar("SELECT count(*) FROM ledger_temp WHERE UpdateType = 'CST'"), QStringLiteral("0"));
    }

    // A close refused before it writes anything (another till's close holds
    // the books, receipts waiting for their payments, receipts not read)
    // draws no shift number: the close that goes through next takes the
    // next one.
    void refusedClosesDrawNoNumber()
    {
        QVERIFY2(m_env->signInAs(QStringLiteral("cashier")), qPrintable(m_env->errorText()));
        m_env->useDevice(QStringLiteral("TILL-A"));
        QVERIFY(seedShiftReceipts(svc()));
        const QString drawn = QStringLiteral("SELECT COALESCE(SUM(LastNo), 0) FROM doc_counter WHERE DocType = 'CST'");
        const int before = svc().scalar(drawn).toInt();
        CloseShiftState mine;
        QSignalSpy said(&mine, &CloseShiftState::message);
        const auto closeOnce = [&] {
            said.clear();
            return int(run(mine.doCloseShiftProcess()).value.value_or(booksclaim::Closed::Failed));
        };
        // Both receipts short of their payments.
        QVERIFY(svc().exec("UPDATE bill_payment SET PayAmount = '10' WHERE DocNo IN ('RT01', 'RT02')"));
        receiptstates::forgetRead();
        QVERIFY(run(mine.doInitial()).ok());
        QCOMPARE(closeOnce(), int(booksclaim::Closed::NoData));
        QVERIFY2(said.size() == 1 && said.first().first().toString().contains(QLatin1String("2")),
                 qPrintable(words({&said}).join(QLatin1String(" | "))));
        // Another till's close holds the books.
        const QString claim = QStringLiteral("CST-TB0001 @%1@TILL-B").arg(QDateTime::currentSecsSinceEpoch());
        QVERIFY(svc().exec("INSERT INTO ledger_temp (UserName, UpdateType, PayType, Description, Amount)"
                           " VALUES ('cashier', 'CST', '', ?1, '0')",
                           {claim}));
        QCOMPARE(closeOnce(), int(booksclaim::Closed::Held));
        QVERIFY2(said.size() == 1 && said.first().first().toString().contains(QLatin1String("POS92")),
                 qPrintable(words({&said}).join(QLatin1String(" | "))));
        QVERIFY(svc().exec("DELETE FROM ledger_temp WHERE UpdateType = 'CST'"));
        QVERIFY(svc().exec("UPDATE bill_payment SET PayAmount = '100' WHERE DocNo = 'RT01'"));
        QVERIFY(svc().exec("UPDATE bill_payment SET PayAmount = '250.50' WHERE DocNo = 'RT02'"));
        // Their payments not read.
        {
            brontel::test::FaultProxy proxy(svc());
            proxy.answer(QStringLiteral("GetBillPayment"), 500);
            const auto restore = qScopeGuard([server = prefs::get(prefs::ServerName)] {
                prefs::set(prefs::ServerName, server);
            });
            prefs::set(prefs::ServerName, proxy.base());
            receiptstates::forgetRead();
            run(mine.loadPrepareCloseShift());
            QCOMPARE(closeOnce(), int(booksclaim::Closed::NoData));
            QCOMPARE(said.size(), 1);
        }
        receiptstates::forgetRead();
        QCOMPARE(svc().scalar(drawn).toInt(), before);
        QCOMPARE(svc().scalar("SELECT count(*) FROM ledger_temp"), QStringLiteral("0"));
        // The close that goes through takes the next number.
        QVERIFY(run(mine.loadPrepareCloseShift()).ok());
        QCOMPARE(closeOnce(), int(booksclaim::Closed::Closed));
        QCOMPARE(svc().scalar(drawn).toInt(), before + 1);
        QCOMPARE(svc().scalar("SELECT SaleAmount FROM sale_shift"), QStringLiteral("350.50"));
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
        m_env->useDevice(QStringLiteral("TILL-A"));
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
            const auto o = both<ViewReceiptDialogState::CancelResult>(QStringLiteral("cancel"), receipt, meet, point,
                                                                       cancel);
            const auto ours = o.ours;
            const int theirs = o.theirs;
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
