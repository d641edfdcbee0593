// Closing the books against the stand-in service on loopback: how long a
// cash-book close, a shift close and a receipt cancel take, and how long
// each holds its claim on the books (from the claim stored to the close's
// end): the time in which another till's close of the same books is
// refused and another till's edit of a line being closed is lost.
//
// busyShift closes a busy day's shift (BRONTEL_BENCH_RECEIPTS receipts, 300
// by default) through the tests' gate with BRONTEL_BENCH_LATENCY_MS per
// post and reply (45 by default, a shop's internet link; 0 is loopback):
// how long the claim is held, how often it read the claims before a write
// (only when no renewal of the last half age vouched for it; the claim is
// renewed every booksclaim::renewEveryMs() in the background), how old its
// stamp was at most then, and the claim's own posts, against the take-over age.
#include "CallRunner.h"
#include "GateProxy.h"
#include "ScreenTest.h"
#include "ShiftRows.h"
#include "StockReceipt.h"

#include "checkout/CloseShiftState.h"
#include "checkout/LedgerState.h"
#include "checkout/ViewReceiptDialogState.h"
#include "client/BillApi.h"
#include "documents/BooksClaim.h"
#include "documents/DocumentSteps.h"
#include "shell/PreferenceStore.h"

#include <QDate>
#include <QElapsedTimer>
#include <QTest>

#include <algorithm>
#include <cstdio>

using brontel::test::run;

namespace {

constexpr int kRounds = 40;

double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v.at(v.size() / 2);
}

double maximum(const QList<double> &v)
{
    return v.isEmpty() ? 0 : *std::max_element(v.cbegin(), v.cend());
}

} // namespace

class BenchBooksClose : public QObject
{
    Q_OBJECT
    std::unique_ptr<brontel::test::ScreenTest> m_env;
    QElapsedTimer m_clock;
    qint64 m_claimedAt = -1;
    // While closing a busy shift: the claim's stamp age at each check.
    bool m_watchAge = false;
    qint64 m_oldestStamp = 0;
    int m_checks = 0;

    brontel::test::ServiceFixture &svc() { return m_env->service(); }

    void report(const char *what, const QList<double> &whole, const QList<double> &held)
    {
        // Not through the test log: the client's debug lines would crowd it out.
        std::printf("%s: close %.1f ms median (%.1f max), claim held %.1f ms median (%.1f max), %d rounds\n", what,
                    median(whole), maximum(whole), median(held), maximum(held), int(whole.size()));
        std::fflush(stdout);
    }

    // Times `close`, and from the claim stored to its end.
    template <class F>
    void time(F close, QList<double> &whole, QList<double> &held)
    {
        m_claimedAt = -1;
        m_clock.start();
        close();
        const double end = m_clock.nsecsElapsed() / 1e6;
        whole << end;
        if (m_claimedAt >= 0)
            held << end - m_claimedAt / 1e6;
    }

private slots:
    void initTestCase()
    {
        m_env = std::make_unique<brontel::test::ScreenTest>();
        QVERIFY2(m_env->isRunning(), qPrintable(m_env->errorText()));
        docsteps::setPause([this](QString at) -> QCoro::Task<> {
            if (at == u"claimed")
                m_claimedAt = m_clock.nsecsElapsed();
            if (at == u"checking" && m_watchAge) {
                // The claim's stamp ("... @<seconds>@<till>") as another till reads it now.
                const QString line = svc().scalar("SELECT Description FROM ledger_temp WHERE UpdateType = 'CST'"
                                                  " AND Description NOT LIKE '% >%' ORDER BY RecordID LIMIT 1");
                const qint64 stamp = line.section(QLatin1Char('@'), 1, 1).toLongLong();
                if (stamp > 0)
                    m_oldestStamp = std::max(m_oldestStamp, QDateTime::currentSecsSinceEpoch() - stamp);
                ++m_checks;
            }
            co_return;
        });
    }

    void cashBook()
    {
        QVERIFY(m_env->signInAs("cashier"));
        QList<double> whole, held;
        for (int i = 0; i < kRounds; ++i) {
            svc().exec("DELETE FROM ledger_temp");
            svc().exec("INSERT INTO ledger_temp (UserName, UpdateType, PayType, Description, Amount) VALUES"
                       " ('cashier', '0', 'CS', 'Float', '100.00'), ('cashier', '1', 'CS', 'Ice', '-30.00'),"
                       " ('cashier', '2', 'QR', 'Sale QR', '250')");
            LedgerState s;
            run(s.doInitial());
            time([&] { QCOMPARE(run(s.doSaveLedger()).value, LedgerState::CloseResult::Closed); }, whole, held);
        }
        report("cash book, 3 lines", whole, held);
    }

    void shift()
    {
        QVERIFY(m_env->signInAs("cashier"));
        QList<double> whole, held;
        for (int i = 0; i < kRounds; ++i) {
            QVERIFY(brontel::test::seedShiftReceipts(svc()));
            CloseShiftState s;
            run(s.doInitial());
            time([&] { QCOMPARE(run(s.doCloseShiftProcess()).value, CloseShiftState::CloseResult::Closed); }, whole,
                 held);
        }
        report("shift, 2 receipts", whole, held);
    }

    void busyShift()
    {
        const int receipts = qEnvironmentVariableIsSet("BRONTEL_BENCH_RECEIPTS")
                                 ? qEnvironmentVariableIntValue("BRONTEL_BENCH_RECEIPTS")
                                 : 300;
        const int latency = qEnvironmentVariableIsSet("BRONTEL_BENCH_LATENCY_MS")
                                ? qEnvironmentVariableIntValue("BRONTEL_BENCH_LATENCY_MS")
                                : 45;
        QVERIFY(m_env->signInAs("cashier"));
        QVERIFY(brontel::test::seedShiftReceipts(svc()));
        const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
        const QString count = QString::number(receipts);
        QVERIFY(svc().exec("INSERT INTO bill_header (DocNo, Status, UpdateType, DocDate, UserID, GrandTotalAmount)"
                           " WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < CAST(?1 AS INTEGER))"
                           " SELECT printf('RBUSY%04d', i), 'A', 'POS', ?2, 'cashier', '100' FROM n",
                           {count, today + QStringLiteral(" 11:00:00")}));
        QVERIFY(svc().exec("INSERT INTO bill_payment (UpdateType, DocNo, ItemNo, Status, PayType, Description, PayAmount)"
                           " WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < CAST(?1 AS INTEGER))"
                           " SELECT 'POS', printf('RBUSY%04d', i), 1, 'A', CASE i % 2 WHEN 0 THEN 'CS' ELSE 'QR' END,"
                           " 'Pay', '100' FROM n",
                           {count}));
        brontel::test::GateProxy gate(svc());
        gate.setLatencyMs(latency);
        const QString direct = prefs::get(prefs::ServerName);
        prefs::set(prefs::ServerName, gate.base());
        CloseShiftState s;
        run(s.doInitial(), 600000);
        QCOMPARE(s.activeReceipts(), receipts + 2);
        QList<double> whole, held;
        m_watchAge = true;
        m_oldestStamp = 0;
        m_checks = 0;
        time([&] { QCOMPARE(run(s.doCloseShiftProcess(), 1800000).value, CloseShiftState::CloseResult::Closed); },
             whole, held);
        m_watchAge = false;
        prefs::set(prefs::ServerName, direct);
        const int posts = int(gate.posts().size());
        std::printf("shift, %d receipts at %d ms a call: %d posts, close %.1f s, claim held %.1f s, its stamp at most"
                    " %lld s old at %d checks (renewed after %lld s; taken over after %lld s)\n",
                    receipts + 2, latency, posts, whole.value(0) / 1000, held.value(0) / 1000,
                    static_cast<long long>(m_oldestStamp), m_checks,
                    static_cast<long long>(booksclaim::renewEveryMs() / 1000),
                    static_cast<long long>(booksclaim::kTakeOverAfterSeconds));
        // The claim's own posts: its line (the claim, its renewals) and reads of the list.
        const QStringList scripts = gate.posts();
        std::printf("  claim line written %lld times, working list read %lld times\n",
                    static_cast<long long>(scripts.count(QStringLiteral("SaveLedgerItemTemp"))),
                    static_cast<long long>(scripts.count(QStringLiteral("GetLedgerTemp"))));
        std::fflush(stdout);
        svc().exec("DELETE FROM bill_payment WHERE DocNo LIKE 'RBUSY%'");
        svc().exec("DELETE FROM bill_header WHERE DocNo LIKE 'RBUSY%'");
    }

    void receiptCancel()
    {
        QVERIFY(m_env->signInAs("owner"));
        QList<double> whole, held;
        for (int i = 0; i < kRounds; ++i) {
            const QString receipt = QStringLiteral("RB%1").arg(i, 4, 10, QLatin1Char('0'));
            brontel::test::seedStockReceipt(svc(), receipt, {{"1", "7", "2"}});
            const ViewReceiptDialogState::OnCancel direct = [](QString no) { return myAPI::cancelReceipt(no); };
            ViewReceiptDialogState s(direct, ViewReceiptDialogState::Header{QStringLiteral("A"), receipt});
            run(s.doInitial());
            time([&] { QCOMPARE(run(s.doCancel()).value, ViewReceiptDialogState::CancelResult::Cancelled); }, whole,
                 held);
        }
        report("receipt cancel, 1 stock line", whole, held);
    }
};

QTEST_MAIN(BenchBooksClose)
#include "bench_books_close.moc"
