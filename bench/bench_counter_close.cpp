// The windows the counter table's close leaves open, against the stand-in
// service on loopback: a counter close from its read of the open orders to
// the reset's reply (another till's order header stored inside it is closed
// unpaid), with the paid order known on this till and with it found through
// the day's counter receipts; and a sale's kitchen step from its read of the
// order header to the last kitchen row's reply (a reset inside it leaves
// those rows up when the display is cleared by the reset).
#include "CallRunner.h"
#include "SaleRows.h"
#include "ScreenTest.h"

#include "client/CartApi.h"
#include "client/SaleLookupApi.h"
#include "records/OrderKdsModel.h"
#include "tills/CounterClose.h"
#include "sale/CounterSaleReceipt.h"
#include "shell/PreferenceStore.h"

#include <QElapsedTimer>
#include <QTest>

#include <algorithm>
#include <cstdio>

using brontel::test::run;

namespace {

struct Figures {
    double median = 0;
    double p95 = 0;
    double max = 0;
};

Figures figuresOf(QList<double> v)
{
    std::sort(v.begin(), v.end());
    if (v.isEmpty())
        return {};
    return {v.at(v.size() / 2), v.at(qMin(v.size() - 1, qsizetype(v.size() * 95 / 100))), v.last()};
}

constexpr int kRounds = 150;
const QString kCounter = QStringLiteral("POS");

QCoro::Task<void> kitchenStep(QString order)
{
    myAPI::Fields h;
    h.append({QStringLiteral("sOrderNo"), order});
    co_await myAPI::readListChecked<OrderHeaderModel>(QStringLiteral("GetOrderHeader.php"), h);
    myAPI::Fields f;
    f.append({QStringLiteral("sOrderID"), order});
    const auto rows = co_await myAPI::readListChecked<OrderKdsModel>(QStringLiteral("GetOrderKDS.php"), f);
    if (!rows)
        co_return;
    for (const OrderKdsModel &row : *rows) {
        KdsModel kds;
        kds.orderID = order;
        kds.departmentID = row.departmentID;
        kds.tableNo = row.tableNo;
        (void)co_await myAPI::addKDS(kds);
    }
}

} // namespace

class BenchCounterClose : public QObject
{
    Q_OBJECT
    std::unique_ptr<brontel::test::ScreenTest> m_env;

private slots:
    void initTestCase()
    {
        m_env = std::make_unique<brontel::test::ScreenTest>();
        QVERIFY2(m_env->isRunning(), qPrintable(m_env->errorText()));
        QVERIFY2(m_env->signInAs("owner"), qPrintable(m_env->errorText()));
        m_env->useDevice(QStringLiteral("BENCHC1"));
        CounterSaleReceipt::retryAfterMs = 0;
    }

    void windows()
    {
        QList<double> ownKnown;
        QList<double> byReceipts;
        QList<double> kitchen;
        for (int i = 0; i < kRounds; ++i) {
            CounterSaleReceipt sale;
            const CounterSaleInput in = brontel::test::plainCounterSale(
                {brontel::test::cartRow("9", QStringLiteral("Coconut water"), "1", "60"),
                 brontel::test::cartRow("7", QStringLiteral("Mango"), "1", "40")},
                QStringLiteral("100.0"), kCounter, QStringLiteral("BENCHC1"));
            const auto stored = run(sale.savePOS(in, brontel::test::cashPayment(QStringLiteral("100.0"))));
            QVERIFY(stored.ok() && *stored.value);

            QElapsedTimer t;
            t.start();
            run(kitchenStep(sale.orderNo));
            kitchen << t.nsecsElapsed() / 1e6;

            // Every other round the order is found through the receipts.
            counterclose::Known known;
            const bool own = i % 2 == 0;
            if (own)
                known.paidHere << sale.orderNo;
            t.restart();
            const auto closed = run(counterclose::close(QStringLiteral("N"), kCounter, sale.orderNo, known));
            (own ? ownKnown : byReceipts) << t.nsecsElapsed() / 1e6;
            QVERIFY(closed.ok() && closed.value->outcome == counterclose::Outcome::Closed);
            PreferenceStore().remove(prefs::SaveJournal, QString());
        }
        const auto report = [](const char *what, const QList<double> &v) {
            const Figures f = figuresOf(v);
            std::printf("%-44s median %.2f ms  p95 %.2f ms  max %.2f ms  (%d runs)\n", what, f.median, f.p95,
                        f.max, int(v.size()));
        };
        report("close, paid order known on this till", ownKnown);
        report("close, paid order found through receipts", byReceipts);
        report("kitchen step, header read to last row", kitchen);
    }
};

QTEST_MAIN(BenchCounterClose)
#include "bench_counter_close.moc"
