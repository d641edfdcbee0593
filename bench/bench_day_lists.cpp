// The screens that list a day or a range, at a shop's link speed: each
// screen's state loaded on a till's very first start (nothing kept), on its
// first view after a start (what the till kept of its receipts, nothing of
// this run) and again, each screen on its own, through the tests' gate on loopback and at
// BRONTEL_BENCH_LATENCY_MS a call (45 by default), with 303 receipts today
// and 823 over 30 days; then the shift close of the day. Prints the time and
// the posts by script of each.
//
// BRONTEL_BENCH_SKIP_CLOSE=1 leaves the shift close out; BRONTEL_BENCH_ONLY=word
// measures only the screens whose name holds it.
#include "CallRunner.h"
#include "GateProxy.h"
#include "ScreenTest.h"

#include "checkout/CloseShiftState.h"
#include "checkout/ReceiptManState.h"
#include "documents/ReceiptStates.h"
#include "reports/DailySaleReportState.h"
#include "reports/SaleReportState.h"
#include "shell/PreferenceStore.h"
#include "signin/HomePageState.h"

#include <QDate>
#include <QElapsedTimer>
#include <QTest>

#include <cstdio>

using brontel::test::run;

namespace {

constexpr int kToday = 303;
constexpr int kBefore = 520;   // over the 29 days before: 823 in 30 days

// A new start: what this run read is gone; what the till kept stays.
void newStart()
{
#if __has_include("documents/ReceiptStore.h")
    receiptstates::forgetThisRun();
#else
    receiptstates::forgetRead();   // before: nothing was kept across starts
#endif
}

} // namespace

class BenchDayLists : public QObject
{
    Q_OBJECT
    std::unique_ptr<brontel::test::ScreenTest> m_env;
    std::unique_ptr<brontel::test::GateProxy> m_gate;

    brontel::test::ServiceFixture &svc() { return m_env->service(); }

    void seed()
    {
        const QDate today = QDate::currentDate();
        QVERIFY(svc().exec("DELETE FROM sale_shift") && svc().exec("DELETE FROM ledger_temp")
                && svc().exec("DELETE FROM bill_payment") && svc().exec("DELETE FROM bill_header"));
        // Today's receipts for the cashier, paid in cash or by QR.
        QVERIFY(svc().exec("INSERT INTO bill_header (DocNo, Status, UpdateType, DocDate, UserID, GrandTotalAmount)"
                           " WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < CAST(?1 AS INTEGER))"
                           " SELECT printf('RD%04d', i), 'A', 'POS', ?2 || printf(' %02d:%02d:00', 8 + i / 60, i % 60),"
                           " 'cashier', '100' FROM n",
                           {QString::number(kToday), today.toString(Qt::ISODate)}));
        // The 29 days before, some each day.
        QVERIFY(svc().exec("INSERT INTO bill_header (DocNo, Status, UpdateType, DocDate, UserID, GrandTotalAmount, ShiftsNo)"
                           " WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < CAST(?1 AS INTEGER))"
                           " SELECT printf('RP%04d', i), 'A', 'POS', date(?2, printf('-%d days', 1 + i % 29)) || ' 12:00:00',"
                           " 'cashier', '80', 'OLD' FROM n",
                           {QString::number(kBefore), today.toString(Qt::ISODate)}));
        QVERIFY(svc().exec("INSERT INTO bill_payment (UpdateType, DocNo, ItemNo, Status, PayType, Description, PayAmount)"
                           " SELECT 'POS', DocNo, 1, 'A', CASE CAST(substr(DocNo, 3) AS INTEGER) % 2 WHEN 0 THEN 'CS'"
                           " ELSE 'QR' END, 'Pay', GrandTotalAmount FROM bill_header"));
    }

    // Runs `load` after what the view forgets, and prints its time and posts.
    template <class F>
    void measure(const char *screen, const char *view, F load)
    {
        const QString only = qEnvironmentVariable("BRONTEL_BENCH_ONLY");
        if (!only.isEmpty() && !QString::fromLatin1(screen).contains(only))
            return;
        if (qstrcmp(view, "first start") == 0)
            receiptstates::forgetRead();   // nothing kept: a till's first start
        else if (qstrcmp(view, "after a start") == 0)
            newStart();
        m_gate->clear();
        QElapsedTimer t;
        t.start();
        const QString extra = load();
        const double s = t.nsecsElapsed() / 1e9;
        const QStringList posts = m_gate->posts();
        std::printf("  %-26s %-13s %6.2f s %5d posts%s  (%s)\n", screen, view, s, int(posts.size()),
                    qPrintable(extra), qPrintable(m_gate->postsByScript()));
        std::fflush(stdout);
    }

    // The daily sale report of the last 30 days, loaded.
    static QString dailyReport()
    {
        DailySaleReportState s;
        s.dateFrom = QDateTime(QDate::currentDate().addDays(-29), QTime(0, 0));
        s.dateTo = QDateTime(QDate::currentDate(), QTime(23, 59));
        run(s.loadBillHeaderList(), 600000);
        return QStringLiteral(" %1 days").arg(s.ReportListData.size());
    }

    void screens(const char *view)
    {
        measure("dashboard sale figure", view, [] {
            HomePageState s;
            s.copySettings();
            run(s.refreshIncome(), 600000);
            return QStringLiteral(" sale %1").arg(s.saleAmountText);
        });
        measure("shift list", view, [] {
            CloseShiftState s;
            run(s.loadPrepareCloseShift(), 600000);
            return QStringLiteral(" %1 receipts").arg(s.activeReceipts());
        });
        measure("receipt manager, today", view, [] {
            ReceiptManState s;
            QElapsedTimer t;
            t.start();
            double shown = -1;
            QObject::connect(&s, &ReceiptManState::receiptsChanged, &s, [&] {
                if (shown < 0 && !s.receiptItemListData.isEmpty())
                    shown = t.nsecsElapsed() / 1e9;
            });
            run(s.doInitial(), 600000);
            return QStringLiteral(" list shown at %1 s").arg(shown, 0, 'f', 2);
        });
        measure("sale report, 30 days", view, [] {
            SaleReportState s;
            s.dateFrom = QDateTime(QDate::currentDate().addDays(-29), QTime(0, 0));
            s.dateTo = QDateTime(QDate::currentDate(), QTime(23, 59));
            run(s.loadBillHeaderList(), 600000);
            return QStringLiteral(" %1 rows").arg(s.ReportListData.size());
        });
        measure("daily sale report, 30 days", view, dailyReport);
    }

private slots:
    void initTestCase()
    {
        m_env = std::make_unique<brontel::test::ScreenTest>();
        QVERIFY2(m_env->isRunning(), qPrintable(m_env->errorText()));
        QVERIFY(m_env->signInAs("cashier"));
        seed();
        m_gate = std::make_unique<brontel::test::GateProxy>(svc());
        prefs::set(prefs::ServerName, m_gate->base());
    }

    void dayLists_data()
    {
        QTest::addColumn<int>("latency");
        QTest::newRow("loopback") << 0;
        QTest::newRow("link") << (qEnvironmentVariableIsSet("BRONTEL_BENCH_LATENCY_MS")
                                      ? qEnvironmentVariableIntValue("BRONTEL_BENCH_LATENCY_MS")
                                      : 45);
    }
    void dayLists()
    {
        QFETCH(int, latency);
        m_gate->setLatencyMs(latency);
        std::printf("%d receipts today, %d over 30 days, %d ms a call:\n", kToday, kToday + kBefore, latency);
        // Each screen on its own: a first start keeps nothing, a start keeps
        // what the first start's view of that screen kept.
        screens("first start");
        screens("after a start");
        screens("again");
        // The daily report with 30 of today's receipts in progress (no
        // payment stored): each one's payments and cost are read.
        QVERIFY(svc().exec("INSERT INTO bill_header (DocNo, Status, UpdateType, DocDate, UserID, GrandTotalAmount)"
                           " WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 30)"
                           " SELECT printf('RQ%04d', i), 'A', 'POS', ?1 || printf(' 20:%02d:00', i), 'cashier', '50'"
                           " FROM n",
                           {QDate::currentDate().toString(Qt::ISODate)}));
        measure("daily report, 30 in progress", "after a start", dailyReport);
        QVERIFY(svc().exec("DELETE FROM bill_header WHERE DocNo LIKE 'RQ%'"));
        if (qEnvironmentVariableIntValue("BRONTEL_BENCH_SKIP_CLOSE") == 1)
            return;
        measure("shift close, its list", "after a start", [] {
            CloseShiftState s;
            run(s.doInitial(), 600000);
            const CloseShiftState::CloseResult r = run(s.doCloseShiftProcess(), 1800000).value.value_or(
                CloseShiftState::CloseResult::Failed);
            return QStringLiteral(" %1").arg(r == CloseShiftState::CloseResult::Closed ? "closed" : "NOT closed");
        });
        // Open again for the next row.
        QVERIFY(svc().exec("DELETE FROM sale_shift") && svc().exec("DELETE FROM ledger_temp")
                && svc().exec("UPDATE bill_header SET ShiftsNo = '' WHERE DocNo LIKE 'RD%'")
                && svc().exec("UPDATE bill_payment SET ShiftsNo = '' WHERE DocNo LIKE 'RD%'"));
    }
};

QTEST_MAIN(BenchDayLists)
#include "bench_day_lists.moc"
