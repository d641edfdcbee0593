// A product tap until its totals are shown: the cart row posted, the cart
// read back and the totals worked out, as the sale screen does it, against
// the stand-in service on loopback. Beside it the bare round trips of the
// same two calls, so the engine's own share shows.
#include "CallRunner.h"
#include "ScreenTest.h"

#include "client/CartApi.h"
#include "sale/TakeOrderState.h"
#include "shell/PreferenceStore.h"

#include <QElapsedTimer>
#include <QTest>

#include <algorithm>

using brontel::test::run;

namespace {

double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v.at(v.size() / 2);
}

constexpr int kTaps = 300;

} // namespace

class BenchSaleTap : public QObject
{
    Q_OBJECT
    std::unique_ptr<brontel::test::ScreenTest> m_env;
    double m_tap = 0;
    double m_bare = 0;

private slots:
    void initTestCase()
    {
        m_env = std::make_unique<brontel::test::ScreenTest>();
        QVERIFY2(m_env->isRunning(), qPrintable(m_env->errorText()));
        QVERIFY2(m_env->signInAs("owner"), qPrintable(m_env->errorText()));
        m_env->useDevice(QStringLiteral("BENCH1"));
        prefs::set(prefs::Mode, "POS");
    }

    // The state's tap: add (a repeat merges), read the cart, work out the totals.
    void tapToTotals()
    {
        TakeOrderState state;
        run(state.start());
        QVERIFY(state.isStarted());
        const myAPI::Product tea = state.products()->productList().value(0);
        QVERIFY(!tea.recordID.isEmpty());
        // A few cart rows, as a table's order has.
        for (int i = 1; i < std::min<int>(6, int(state.products()->productList().size())); ++i)
            run(state.cart()->addProductToSaleItemList(state.products()->productList().at(i), std::nullopt,
                                                       std::nullopt, -1, "1", "-9999", "", ""));
        QList<double> times;
        for (int i = 0; i < kTaps; ++i) {
            QElapsedTimer t;
            t.start();
            run(state.cart()->addProductToSaleItemList(tea, std::nullopt, std::nullopt, -1, "1", "-9999", "", ""));
            times.append(t.nsecsElapsed() / 1e6);
        }
        QVERIFY(!state.cart()->totalsStale());
        m_tap = median(times);
        qInfo("tap to totals shown: median %.3f ms over %d taps (%lld cart rows)", m_tap, kTaps,
              qlonglong(state.cart()->saleItemCount()));
    }

    // The same two calls with nothing around them.
    void bareRoundTrips()
    {
        m_env->useDevice(QStringLiteral("BENCH2"));
        const auto rows = run(myAPI::getSaleItemList(QStringLiteral("BENCH1")));
        QVERIFY(rows.value && !rows.value->isEmpty());
        myAPI::SaleItem row = rows.value->first();
        run(myAPI::truncateFile(QStringLiteral("_sit_BENCH2")));
        for (int i = 1; i < rows.value->size(); ++i)
            run(myAPI::addSaleItem(rows.value->at(i), QStringLiteral("A")));
        run(myAPI::addSaleItem(row, QStringLiteral("A")));
        const auto mine = run(myAPI::getSaleItemList(QStringLiteral("BENCH2")));
        row.recordID = mine.value->last().recordID;
        QList<double> times;
        for (int i = 0; i < kTaps; ++i) {
            QElapsedTimer t;
            t.start();
            run(myAPI::addSaleItem(row, QStringLiteral("D")));
            run(myAPI::getSaleItemList(QStringLiteral("BENCH2")));
            times.append(t.nsecsElapsed() / 1e6);
        }
        m_bare = median(times);
        qInfo("bare add + cart read: median %.3f ms over %d rounds", m_bare, kTaps);
        qInfo("engine's own share: %.3f ms", m_tap - m_bare);
    }
};

QTEST_MAIN(BenchSaleTap)
#include "bench_sale_tap.moc"
