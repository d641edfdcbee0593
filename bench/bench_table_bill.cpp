// The windows one table bill's save leaves open, against the stand-in
// service on loopback through the gate the tills tests use (it stamps each
// post as it passes it on): from the check of the receipts before the
// header to the header; from the header to its read-back (a tie needs both
// headers in one service second inside it); from the close's read of the
// table's open orders to the reset (an order stored inside it is closed
// with the bill). The order of these steps is pinned by
// tests/tills/tst_tills_bill (stepsOfOneSaveInOrder); this measures how wide
// they are, over BRONTEL_BENCH_SAVES saves (40 unset), once on loopback and
// once with 45 ms a call (the gate's travel time, as over a shop's internet
// link; BRONTEL_BENCH_LATENCY_MS for another figure). Also the receipt's
// check right before its stock document to that document (a take-over
// landing inside it leaves the stock on a cancelled receipt, found by the
// read after the last write and put back), which is as wide as a returning
// till's check to its next write.
#include "GateProxy.h"
#include "SaveCase.h"

#include "CallRunner.h"
#include "sale/PreviewReceiptDialogState.h"

#include <QElapsedTimer>
#include <QTest>

#include <algorithm>
#include <cstdio>

using brontel::test::GateProxy;
using brontel::test::run;

namespace {

int saves()
{
    const int n = qEnvironmentVariableIntValue("BRONTEL_BENCH_SAVES");
    return n > 0 ? n : 40;
}

struct Figures {
    double median = 0;
    double p90 = 0;
    double max = 0;
};

Figures figuresOf(QList<double> v)
{
    std::sort(v.begin(), v.end());
    if (v.isEmpty())
        return {};
    return {v.at(v.size() / 2), v.at(qMin(v.size() - 1, qsizetype(v.size() * 90 / 100))), v.last()};
}

} // namespace

class BenchTableBill : public brontel::test::SaveCase
{
    Q_OBJECT
    std::unique_ptr<GateProxy> m_gate;

private slots:
    void initTestCase()
    {
        m_env = std::make_unique<brontel::test::ScreenTest>();
        QVERIFY2(m_env->isRunning(), qPrintable(m_env->errorText()));
        QVERIFY2(m_env->signInAs(QStringLiteral("owner")), qPrintable(m_env->errorText()));
        usePlainTill(QStringLiteral("BENCHTB1"));
        m_gate = std::make_unique<GateProxy>(svc());
    }

    void windows_data()
    {
        QTest::addColumn<int>("latencyMs");
        const int slow = qEnvironmentVariableIsSet("BRONTEL_BENCH_LATENCY_MS")
                             ? qEnvironmentVariableIntValue("BRONTEL_BENCH_LATENCY_MS")
                             : 45;
        QTest::newRow("loopback") << 0;
        QTest::newRow("a shop's link") << slow;
    }
    void windows()
    {
        QFETCH(int, latencyMs);
        const QString table = QStringLiteral("G01");
        const QString order = QStringLiteral("ODR-BENCH-TB");
        QList<double> toHeader;
        QList<double> toReadBack;
        QList<double> toStock;
        QList<double> toReset;
        QList<double> whole;
        m_gate->setLatencyMs(latencyMs);
        for (int i = 0, n = saves(); i < n; ++i) {
            clearSales();
            PreferenceStore().remove(prefs::SaveJournal, QString());
            direct();
            seedTable(table, order);
            PreviewReceiptDialogState a(table, QStringLiteral("Garden 1"), QStringLiteral("C0000"));
            run(a.doInitial());
            QVERIFY(a.loaded());
            m_gate->clear();
            prefs::set(prefs::ServerName, m_gate->base());
            QElapsedTimer t;
            t.start();
            const auto paid = run(a.saveReceipt(brontel::test::cashPayment(QStringLiteral("100.0"))));
            whole << t.nsecsElapsed() / 1e6;
            direct();
            QVERIFY(paid.ok() && *paid.value);
            toHeader << m_gate->gap(QStringLiteral("GetBillHeaderTrans"), QStringLiteral("AddBillHeader"));
            toReadBack << m_gate->gap(QStringLiteral("AddBillHeader"), QStringLiteral("GetBillHeaderTrans"));
            toStock << m_gate->gap(QStringLiteral("GetBillHeader"), QStringLiteral("AddStockHeader"));
            toReset << m_gate->gap(QStringLiteral("GetOrderHeaderTable"), QStringLiteral("ResetOrderHeader"));
        }
        m_gate->setLatencyMs(0);
        // Not through the test log: the client's debug lines would crowd it out.
        const auto report = [latencyMs](const char *what, const QList<double> &v) {
            const Figures f = figuresOf(v);
            std::printf("%3d ms a call: %-50s median %7.2f ms  p90 %7.2f ms  max %7.2f ms  (%d saves)\n", latencyMs,
                        what, f.median, f.p90, f.max, int(v.size()));
        };
        report("check of the receipts to the header", toHeader);
        report("header to its read-back", toReadBack);
        report("receipt's check to its stock document", toStock);
        report("close's read of the open orders to the reset", toReset);
        report("whole save (Pay to the table closed)", whole);
        std::fflush(stdout);
    }
};

QTEST_MAIN(BenchTableBill)
#include "bench_table_bill.moc"
