// How long printing holds the cashier and when the paper comes out, against
// the stand-in service and stand-in printers on loopback, with printers that
// answer status requests and with silent ones (each silent printer fresh,
// then again once known):
// - a three-department kitchen order (hot and cold kitchen on one printer,
//   the bar on another), through the till's print queue: Order (the save)
//   to a free screen, and to each ticket's printout and its outcome told;
// - a counter sale: Pay (the save) to a free screen (the receipt dialog
//   shows; the receipt prints beside it), and to the receipt's printout and
//   its outcome told;
// - the quit with work in flight (tillquit::finishInFlight): an order's
//   tickets just recorded, a counter sale just paid.
// A printout is the stand-in's job log written (after the sender closed).
#include "CallRunner.h"
#include "SaleRows.h"
#include "ScreenTest.h"
#include "StandInPrinter.h"

#include "printing/PrintJobsImpl.h"
#include "printing/PrintOrderEthernet.h"
#include "printing/PrintQueue.h"
#include "printing/TillQuit.h"
#include "sale/CounterSaleReceipt.h"
#include "sale/TakeOrderState.h"
#include "shell/AppSetting.h"
#include "shell/PreferenceStore.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include <cstdio>

using brontel::test::run;

namespace {

myAPI::Product productOf(const TakeOrderState &s, const QString &id)
{
    for (const auto &p : s.products()->productList())
        if (p.recordID == id)
            return p;
    return {};
}

// Milliseconds from `clock` until job `number` of `printer` is written.
qint64 printoutAt(const StandInPrinter &printer, int number, const QElapsedTimer &clock)
{
    const QString log = QDir(printer.outDir()).filePath(QStringLiteral("job-%1.log").arg(number, 4, 10, QLatin1Char('0')));
    QElapsedTimer limit;
    limit.start();
    while (!QFile::exists(log) && limit.elapsed() < 120000)
        QTest::qWait(5);
    return clock.elapsed();
}

} // namespace

class BenchPrinting : public QObject
{
    Q_OBJECT
    std::unique_ptr<brontel::test::ScreenTest> m_env;
    int m_device = 0;
    int m_host = 20;

    brontel::test::ServiceFixture &svc() { return m_env->service(); }

    void newSale(const QString &mode, const QString &tableNo, const QString &tableName)
    {
        m_env->useDevice(QStringLiteral("BPRINT%1").arg(++m_device));
        PreferenceStore s;
        s.set(prefs::Mode, mode);
        s.set(prefs::TableNo, tableNo);
        s.set(prefs::TableName, tableName);
        s.set(prefs::DefaultTableNo, QString());
        s.set(prefs::DiscountPercent, "0");
        s.set(prefs::ServiceCharge, "0");
        s.set(prefs::TaxType, "N");
        s.set(prefs::TaxRate, "0");
        s.set(prefs::PersonQty, 2);
        s.set(prefs::ProductType, "ALL");
    }

    std::unique_ptr<StandInPrinter> printer(bool silent)
    {
        PrinterFaults f;
        f.noStatus = silent;
        return std::make_unique<StandInPrinter>(QStringLiteral("127.0.1.%1").arg(++m_host), f);
    }

    // The demo's kitchen printers (hot and cold kitchen, the bar) at these.
    bool kitchenPrintersAt(const StandInPrinter &hot, const StandInPrinter &bar)
    {
        return hot.isRunning() && bar.isRunning()
               && svc().exec("UPDATE printer SET PrintAddress = ?1 WHERE RecordID = 2", {hot.address()})
               && svc().exec("UPDATE printer SET PrintAddress = ?1 WHERE RecordID = 3", {bar.address()});
    }

    // A table's sale started with a hot dish, a cold one and a drink.
    void threeDepartmentCart(TakeOrderState &s)
    {
        newSale("ORDER", "T09", QStringLiteral("Table 9"));
        run(s.start());
        for (const char *product : {"1", "6", "9"})
            run(s.cart()->addProductToSaleItemList(productOf(s, product), std::nullopt, std::nullopt, -1, "1", "-9999",
                                                   "", ""));
    }

    // One kitchen order of a hot dish, a cold one and a drink; prints one
    // line of figures. `job`: the order's number on these printers (from 1).
    void order(const char *label, StandInPrinter &hot, StandInPrinter &bar, int job)
    {
        TakeOrderState s;
        threeDepartmentCart(s);
        QList<qint64> told;
        QElapsedTimer clock;
        QObject::connect(&s, &TakeOrderState::ticketTold, &s, [&] { told << clock.elapsed(); });
        QSignalSpy finished(&s, &TakeOrderState::ticketsFinished);
        clock.start();
        const auto o = run(s.saveOrder());
        const qint64 free = clock.elapsed();
        const qint64 hotOut = printoutAt(hot, 2 * job - 1, clock);
        const qint64 coldOut = printoutAt(hot, 2 * job, clock);
        const qint64 barOut = printoutAt(bar, job, clock);
        if (finished.isEmpty())
            finished.wait(120000);
        std::printf("%-34s free %5lld ms | tickets out: hot %5lld, cold %5lld, bar %5lld | told %lld, %lld, %lld ms%s\n",
                    label, (long long)free, (long long)hotOut, (long long)coldOut, (long long)barOut,
                    (long long)told.value(0, -1), (long long)told.value(1, -1), (long long)told.value(2, -1),
                    o.value && o.value->status == sale::OrderOutcome::Status::Saved ? "" : " (NOT SAVED)");
    }

    // A counter sale of two items on a device of its own, its cart filled.
    CounterSaleInput counterCart(const QString &devicePrefix)
    {
        const QString device = devicePrefix + QString::number(++m_device);
        m_env->useDevice(device);
        const CounterSaleInput in = brontel::test::plainCounterSale(
            {brontel::test::cartRow("9", QStringLiteral("Coconut water"), "1", "60"),
             brontel::test::cartRow("7", QStringLiteral("Mango sticky rice"), "1", "40")},
            QStringLiteral("100.0"), QStringLiteral("POS"), device);
        brontel::test::fillCart(device, in.saleItemList);
        return in;
    }

    // One counter sale of two items paid in cash; prints one line of figures.
    void counterSale(const char *label, StandInPrinter &receipts, int job)
    {
        const CounterSaleInput in = counterCart(QStringLiteral("BPRINTPOS"));
        CounterSaleReceipt receipt;
        QElapsedTimer clock;
        clock.start();
        const bool stored = run(receipt.savePOS(in, brontel::test::cashPayment(QStringLiteral("100")))).value.value_or(false);
        const qint64 free = clock.elapsed();   // the receipt dialog shows; the receipt prints beside it
        auto printing = brontel::test::start(receipt.doPrintReceipt(receipt.receiptNo));
        const qint64 out = printoutAt(receipts, job, clock);
        brontel::test::spinUntil([&] { return printing->done; }, 120000);
        const qint64 told = clock.elapsed();
        std::printf("%-34s free %5lld ms | receipt out %5lld | told %5lld ms%s\n", label, (long long)free,
                    (long long)out, (long long)told, stored ? "" : " (NOT STORED)");
    }

private slots:
    void initTestCase()
    {
        PrinterJobs::install();
        PrintQueue::pauseAfterTicketMs = 1000;
        m_env = std::make_unique<brontel::test::ScreenTest>();
        QVERIFY2(m_env->isRunning(), qPrintable(m_env->errorText()));
        QVERIFY2(m_env->signInAs("owner"), qPrintable(m_env->errorText()));
    }

    void kitchenOrder()
    {
        for (const bool silent : {false, true}) {
            auto hot = printer(silent);
            auto bar = printer(silent);
            QVERIFY(kitchenPrintersAt(*hot, *bar));
            for (int round = 1; round <= 3; ++round) {
                const QByteArray label = QStringLiteral("order, %1 printers, #%2")
                                             .arg(silent ? QStringLiteral("silent") : QStringLiteral("answering"))
                                             .arg(round)
                                             .toUtf8();
                order(label.constData(), *hot, *bar, round);
            }
        }
    }

    // The quit right after Order (three tickets to leave, 1 s apart) and
    // right after Pay (the sale's writes still on their way), printers that
    // answer.
    void quitWithWorkInFlight()
    {
        for (const bool silent : {false, true}) {
            auto hot = printer(silent);
            auto bar = printer(silent);
            QVERIFY(kitchenPrintersAt(*hot, *bar));
            for (int round = 1; round <= 2; ++round) {
                TakeOrderState s;
                threeDepartmentCart(s);
                run(s.saveOrder());
                QElapsedTimer clock;
                clock.start();
                const bool all = tillquit::finishInFlight(tillquit::kBoundMs, {});
                std::printf("quit right after Order, %s printers, #%d waits %5lld ms%s\n",
                            silent ? "silent" : "answering", round, (long long)clock.elapsed(), all ? "" : " (LEFT SOME)");
            }
        }
        for (int round = 1; round <= 3; ++round) {
            const CounterSaleInput in = counterCart(QStringLiteral("BPRINTQ"));
            CounterSaleReceipt receipt;
            auto saving = brontel::test::start(receipt.savePOS(in, brontel::test::cashPayment(QStringLiteral("100"))));
            // Pay pressed: the sale's first write is on its way.
            QTest::qWait(20);
            QElapsedTimer clock;
            clock.start();
            const bool all = tillquit::finishInFlight(tillquit::kBoundMs, {});
            std::printf("quit right after Pay, #%d            waits %5lld ms (sale %s)%s\n", round,
                        (long long)clock.elapsed(), saving->done ? "stored" : "not yet stored", all ? "" : " (LEFT SOME)");
            brontel::test::spinUntil([&] { return saving->done; }, 120000);
        }
    }

    void counterReceipt()
    {
        for (const bool silent : {false, true}) {
            auto receipts = printer(silent);
            QVERIFY(receipts->isRunning());
            QVERIFY(svc().exec("UPDATE printer SET PrintAddress = ?1 WHERE RecordID = 1", {receipts->address()}));
            prefs::set(prefs::PrintReceiptPath, QStringLiteral("NETWORK"));
            appSetting.loadSystemConfig();
            for (int round = 1; round <= 3; ++round) {
                const QByteArray label = QStringLiteral("counter sale, %1 printer, #%2")
                                             .arg(silent ? QStringLiteral("silent") : QStringLiteral("answering"))
                                             .arg(round)
                                             .toUtf8();
                counterSale(label.constData(), *receipts, round);
            }
        }
    }
};

QTEST_MAIN(BenchPrinting)
#include "bench_printing.moc"
