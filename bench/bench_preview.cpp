// A table bill's opening (the preview's reads: its lines, the receipts
// covering its orders, payments on cancelled ones) at a shop's link speed,
// BRONTEL_BENCH_LATENCY_MS a call (45 by default), through the tests' gate:
// with no receipt since the table's order, with 30 cancelled receipts since
// it (one holding a payment for the order) and with 300 paid receipts of
// other tables since it. Each on a till's very first start (nothing kept),
// on the first opening after a start (what the till kept, nothing of this
// run) and again; BRONTEL_BENCH_ROUNDS openings each (3 unset), the median
// printed with the posts of the last by script.
#include "GateProxy.h"
#include "ReceiptsSince.h"
#include "SaveCase.h"

#include "CallRunner.h"
#include "sale/PreviewReceiptDialogState.h"
#include "tills/PaidOrders.h"

#include <QElapsedTimer>
#include <QTest>

#include <algorithm>
#include <cstdio>

using brontel::test::GateProxy;
using brontel::test::run;

namespace {

const QString kTable = QStringLiteral("G02");
const QString kOrder = QStringLiteral("ODR-BENCH-PV");

int rounds()
{
    const int n = qEnvironmentVariableIntValue("BRONTEL_BENCH_ROUNDS");
    return n > 0 ? n : 3;
}

} // namespace

class BenchPreview : public brontel::test::SaveCase
{
    Q_OBJECT
    std::unique_ptr<GateProxy> m_gate;

    // Opens the bill after what `view` forgets; seconds.
    double open(const char *view)
    {
        if (qstrcmp(view, "first start") == 0)
            paidorders::forgetRead();
        else if (qstrcmp(view, "after a start") == 0)
            paidorders::forgetThisRun();
        m_gate->clear();
        PreviewReceiptDialogState bill(kTable, kTable, QStringLiteral("C0000"));
        QElapsedTimer t;
        t.start();
        run(bill.doInitial(), 600000);
        const double s = t.nsecsElapsed() / 1e9;
        if (!bill.loaded())
            std::printf("    (not loaded: %s)\n", qPrintable(bill.loadError()));
        return s;
    }

private slots:
    void initTestCase()
    {
        m_env = std::make_unique<brontel::test::ScreenTest>();
        QVERIFY2(m_env->isRunning(), qPrintable(m_env->errorText()));
        QVERIFY2(m_env->signInAs(QStringLiteral("owner")), qPrintable(m_env->errorText()));
        usePlainTill(QStringLiteral("BENCHPV1"));
        m_gate = std::make_unique<GateProxy>(svc());
    }

    void opening_data()
    {
        QTest::addColumn<int>("cancelled");
        QTest::addColumn<int>("paid");
        QTest::newRow("no receipt since the order") << 0 << 0;
        QTest::newRow("30 cancelled receipts") << 30 << 0;
        QTest::newRow("300 paid receipts of other tables") << 0 << 300;
    }
    void opening()
    {
        QFETCH(int, cancelled);
        QFETCH(int, paid);
        const int latency = qEnvironmentVariableIsSet("BRONTEL_BENCH_LATENCY_MS")
                                ? qEnvironmentVariableIntValue("BRONTEL_BENCH_LATENCY_MS")
                                : 45;
        direct();
        clearSales();
        seedTable(kTable, kOrder);
        QVERIFY(brontel::test::storeReceiptsSince(svc(), kTable, kOrder, cancelled, paid));
        prefs::set(prefs::ServerName, m_gate->base());
        m_gate->setLatencyMs(latency);
        std::printf("%s, %d ms a call:\n", QTest::currentDataTag(), latency);
        for (const char *view : {"first start", "after a start", "again"}) {
            // What a till kept, and for "again" what this run read too.
            if (qstrcmp(view, "first start") != 0)
                open("first start");
            QList<double> s;
            for (int i = 0; i < rounds(); ++i)
                s << open(view);
            std::sort(s.begin(), s.end());
            std::printf("  %-14s median %5.2f s (%.2f-%.2f)  %d posts (%s)\n", view, s.at(s.size() / 2), s.first(),
                        s.last(), int(m_gate->posts().size()), qPrintable(m_gate->postsByScript()));
            std::fflush(stdout);
        }
        m_gate->setLatencyMs(0);
        direct();
    }
};

QTEST_MAIN(BenchPreview)
#include "bench_preview.moc"
