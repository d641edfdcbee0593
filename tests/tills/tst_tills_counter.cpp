// Several tills selling at the shop's counter table at once, and counter
// sales given up after a failed Pay. Against the real stand-in service; a
// second till is a process of its own (counter_till) where the two must run
// side by side, or a second preference store (OtherTill) where the test sets
// the order of their steps.
//
// What must hold: the counter table's reset never closes a sale another till
// is still writing, so no kitchen row stays up for an order that is closed
// or undone, every undone order ends cancelled, and a sale the cashier gave
// up leaves nothing payable on the check-out board.
#include "OtherTill.h"
#include "SaveCase.h"

#include "checkout/CheckoutState.h"
#include "documents/SaveJournal.h"
#include "tills/CounterClose.h"
#include "sale/CounterSaleReceipt.h"
#include "sale/PreviewReceiptDialogState.h"
#include "sale/SaleScreens.h"
#include "sale/TakeOrderState.h"
#include "printing/PrintJobsImpl.h"
#include "shell/MyApp.h"

#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace brontel::test;

namespace {

const QString kDevice = QStringLiteral("COUNTERA");
const QString kDeviceB = QStringLiteral("COUNTERB");
const QString kCounter = QStringLiteral("POS");

// How a cashier leaves a sale whose Pay failed.
enum class Way { Back, BackHeld, SignOut, NextStart };

} // namespace

Q_DECLARE_METATYPE(Way)

class TestTillsCounter : public SaveCase
{
    Q_OBJECT

    QStringList column(const QString &sql, const QStringList &values = {})
    {
        QStringList out;
        for (const Row &row : svc().query(sql, values))
            out << row.first();
        return out;
    }

    // What every till's counter sales left on the service: each order closed
    // ("C") exactly when a standing receipt pays it, otherwise cancelled; no
    // kitchen row up for an order that is not paid; with the display
    // cleared by the reset ("N") none up at all; one row per department.
    // `told`: orders another till's reset closed in the instant before
    // their own undo, each told to its cashier (the reset closes every open
    // order of the table, with no per-order close to avoid it).
    void checkCounterOrders(const QString &showKds, const QStringList &told = {})
    {
        QCOMPARE(count("SELECT COUNT(*) FROM order_header WHERE TableNo = ?1 AND OrderStatus = 'A'", {kCounter}), 0);
        for (const QString &order : column("SELECT OrderID FROM order_header WHERE TableNo = ?1", {kCounter})) {
            const int paid = count("SELECT COUNT(*) FROM bill_header WHERE OrderNo = ?1 AND Status = 'A'", {order});
            QVERIFY2(paid <= 1, qPrintable(order));
            const QString status = scalar("SELECT OrderStatus FROM order_header WHERE OrderID = ?1", {order});
            if (told.contains(order)) {
                QVERIFY2(!paid, qPrintable(order));
                QCOMPARE(status, QStringLiteral("C"));
                continue;
            }
            QCOMPARE(status, paid ? QStringLiteral("C") : QStringLiteral("I"));
            const int up = count("SELECT COUNT(*) FROM order_kds WHERE OrderID = ?1 AND Status = 'A'", {order});
            if (!paid || showKds != QLatin1String("Y"))
                QVERIFY2(up == 0, qPrintable(order + QStringLiteral(" keeps kitchen rows up")));
        }
        QCOMPARE(count("SELECT COUNT(*) FROM (SELECT OrderID, DepartmentID FROM order_kds "
                       "GROUP BY OrderID, DepartmentID HAVING COUNT(*) > 1)"),
                 0);
    }

    // What the check-out board lists for the counter table (its table and sum).
    bool counterOnBoard()
    {
        CheckoutState board;
        const auto loaded = run(board.getOrderTable());
        if (!loaded.ok() || !*loaded.value)
            return true;   // unread counts as shown
        for (const OrderTableModel &t : board.listData)
            if (t.tableNo == kCounter)
                return true;
        return false;
    }

    // What the check-out board's bill of the counter table offers to pay.
    PreviewReceiptDialogState::PayStart counterBillPay()
    {
        PreviewReceiptDialogState bill(kCounter, kCounter, QStringLiteral("C0000"));
        run(bill.doInitial());
        const auto started = run(bill.beginPay());
        bill.releasePay();
        return started.ok() ? *started.value : PreviewReceiptDialogState::PayStart::Failed;
    }

    // A counter sale whose Pay fails at `script`'s first post.
    void failedSale(CounterSaleReceipt &sale, const QString &script, const QString &showKds = QStringLiteral("N"),
                    const QString &device = kDevice)
    {
        CounterSaleInput in = coconutAndMango(kCounter, device);
        in.posCheckoutShowKds = showKds;
        m_proxy->arm(script, 1, FaultProxy::Fault::Refused);
        prefs::set(prefs::ServerName, m_proxy->base());
        AWAIT(stored, sale.savePOS(in, cashPayment(QStringLiteral("100.0"))));
        direct();
        QVERIFY(m_proxy->fired());
        QVERIFY(!stored);
    }

    // A paid counter sale of the till that is current, its receipt dialog
    // closed as the sale screen does; the close's own result.
    void paidSale(CounterSaleReceipt &sale, const QString &device, const QString &showKds)
    {
        CounterSaleInput in = coconutAndMango(kCounter, device);
        in.posCheckoutShowKds = showKds;
        AWAIT(stored, sale.savePOS(in, cashPayment(QStringLiteral("100.0"))));
        QVERIFY(stored);
        AWAIT_DONE(sale.clearSale(device));
        AWAIT(closed, sale.resetTable(showKds, kCounter, sale.orderNo));
        QVERIFY(closed.ok());
    }

    // Runs what the cashier's way out runs and waits for it to settle.
    bool leaveBy(Way way, TakeOrderState *screen)
    {
        QSignalSpy settled(CounterSaleReceipt::appWide(), &CounterSaleReceipt::leftSettled);
        switch (way) {
        case Way::Back:
            run(screen->leave());
            break;
        case Way::BackHeld:
            screen->leaveKeepingCart();
            break;
        case Way::SignOut:
            MyApp::signingOut();
            break;
        case Way::NextStart:
            sale::settleAtStart();
            break;
        }
        if (settled.isEmpty() && !settled.wait(kCallWaitMs))
            return false;
        return settled.last().first().toBool();
    }

    void resetCounterFromOutside(const QString &script)
    {
        const HttpReply r = svc().post(script, {{QStringLiteral("sDBF"), svc().cloudId()}, {QStringLiteral("sTableNo"), kCounter}});
        QCOMPARE(r.status, 200);
    }

private slots:
    void initTestCase()
    {
        PrinterJobs::install();
        m_env = std::make_unique<ScreenTest>();
        QVERIFY2(m_env->isRunning(), qPrintable(m_env->errorText()));
        QVERIFY2(m_env->signInAs(QStringLiteral("owner")), qPrintable(m_env->errorText()));
        usePlainTill(kDevice);
        m_proxy = std::make_unique<FaultProxy>(svc());
        sale::registerScreens();   // the sign-out hook
        CounterSaleReceipt::retryAfterMs = 0;   // tries are the test's
    }

    void init()
    {
        for (const char *table : {"bill_header", "bill_detail", "bill_payment", "order_header", "order_detail",
                                  "order_kds", "stock_header", "stock_detail", "stock_onhand", "sale_item_temp"})
            QVERIFY(svc().exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table))));
        PreferenceStore().remove(prefs::SaveJournal, QString());
        m_proxy->disarm();
        direct();
        counterclose::staleAfterMs = 3 * 60 * 1000;
        CounterSaleReceipt::retryAfterMs = 0;
    }

    void cleanup()
    {
        m_proxy->disarm();
        direct();
    }

    // Two tills, two processes, selling at the counter side by side; every
    // fourth sale of each is refused after its kitchen order and given up.
    void concurrentCounterSales_data()
    {
        QTest::addColumn<QString>("showKds");
        QTest::newRow("kitchen display cleared by the reset") << QStringLiteral("N");
        QTest::newRow("kitchen display kept") << QStringLiteral("Y");
    }

    void concurrentCounterSales()
    {
        QFETCH(QString, showKds);
        const int sales = 24;
        const int refuseEvery = 4;
        const QString program = QStringLiteral(BRONTEL_BINARY_DIR "/tests/tills/counter_till");
        QTemporaryDir homeA;
        QTemporaryDir homeB;
        QProcess tillA;
        QProcess tillB;
        QSignalSpy endA(&tillA, &QProcess::finished);
        QSignalSpy endB(&tillB, &QProcess::finished);
        const auto args = [&](const QTemporaryDir &home, const QString &device, const QString &pos) {
            return QStringList{svc().baseUrl(), svc().cloudId(), home.path(), device, pos, showKds,
                               QString::number(sales), QString::number(refuseEvery)};
        };
        tillA.start(program, args(homeA, QStringLiteral("TILLA"), QStringLiteral("11")));
        tillB.start(program, args(homeB, QStringLiteral("TILLB"), QStringLiteral("12")));
        QVERIFY(endA.wait(kCallWaitMs * 2) || !endA.isEmpty());
        QVERIFY(!endB.isEmpty() || endB.wait(kCallWaitMs * 2));
        const QString outA = QString::fromUtf8(tillA.readAllStandardOutput()).trimmed();
        const QString outB = QString::fromUtf8(tillB.readAllStandardOutput()).trimmed();
        QVERIFY2(tillA.exitCode() == 0, qPrintable(outA + QString::fromUtf8(tillA.readAllStandardError().right(2000))));
        QVERIFY2(tillB.exitCode() == 0, qPrintable(outB + QString::fromUtf8(tillB.readAllStandardError().right(2000))));
        const int refused = 2 * (sales / refuseEvery);
        const QString expected = QStringLiteral("stored %1 refused %2").arg(sales - sales / refuseEvery).arg(sales / refuseEvery);
        QStringList told;
        for (const QString &out : {outA, outB}) {
            QStringList lines = out.split(QLatin1Char('\n'));
            QCOMPARE(lines.takeFirst().trimmed(), expected);
            for (const QString &line : lines)
                told << line.trimmed().section(QLatin1Char(' '), 2);
        }
        qInfo("orders closed by the other till's reset before their undo, cashier told: %lld", qlonglong(told.size()));
        // Such a loss needs a reset landing in the few milliseconds between
        // a refused sale's last write and its undo: rare, never the rule.
        // One per till in a run of refused sales is already far above what
        // the timing allows; more means the close no longer waits for sales
        // in progress.
        QVERIFY2(told.size() <= 2, qPrintable(told.join(QLatin1Char(' '))));

        // Closes still kept (the other till's sale was being written) are
        // closed by the tills' next try; then nothing is left open.
        const int keptBefore = count("SELECT COUNT(*) FROM order_header WHERE TableNo = ?1 AND OrderStatus = 'A'",
                                     {kCounter});
        qInfo("orders left open when both tills stopped: %d", keptBefore);
        for (const QTemporaryDir *home : {&homeA, &homeB}) {
            PreferenceStore::useFolder(home->path());
            CounterSaleReceipt till;
            AWAIT(finished, till.finishResets());
            QVERIFY(finished);
            QVERIFY(journal::SaveJournal::unfinished(CounterSaleReceipt::kJournalKind).isEmpty());
            QVERIFY(journal::SaveJournal::unfinished(CounterSaleReceipt::kResetKind).isEmpty());
        }
        PreferenceStore::useFolder(m_env->preferenceFolder());

        checkCounterOrders(showKds, told);
        QCOMPARE(count("SELECT COUNT(*) FROM bill_header WHERE Status = 'A' AND UpdateType = 'POS'"),
                 2 * sales - refused);
        QCOMPARE(count("SELECT COUNT(*) FROM order_header WHERE TableNo = ?1 AND OrderStatus = 'I'", {kCounter}),
                 refused - told.size());
        QVERIFY(!counterOnBoard());
    }

    // Till B's sale stopped after its kitchen order while till A paid: A's
    // close waits and closes nothing of B's; B's cashier leaves, B's order
    // is cancelled with its kitchen rows, and A's paid order is closed then.
    void closeWaitsForASaleInProgress_data()
    {
        QTest::addColumn<QString>("showKds");
        QTest::newRow("kitchen display cleared by the reset") << QStringLiteral("N");
        QTest::newRow("kitchen display kept") << QStringLiteral("Y");
    }

    void closeWaitsForASaleInProgress()
    {
        QFETCH(QString, showKds);
        OtherTill tillB(*m_env, kDeviceB, QStringLiteral("02"));
        for (int round = 0; round < 3; ++round) {
            CounterSaleReceipt saleB;
            tillB.enter();
            failedSale(saleB, QStringLiteral("GetPosNo"), showKds, kDeviceB);
            tillB.leave();
            if (QTest::currentTestFailed())
                return;
            const QString orderB = saleB.orderNo;
            QVERIFY(!orderB.isEmpty());
            const int rowsB = count("SELECT COUNT(*) FROM order_kds WHERE OrderID = ?1 AND Status = 'A'", {orderB});
            QVERIFY(rowsB > 0);

            CounterSaleReceipt saleA;
            paidSale(saleA, kDevice, showKds);
            if (QTest::currentTestFailed())
                return;
            QCOMPARE(scalar("SELECT OrderStatus FROM order_header WHERE OrderID = ?1", {orderB}), QStringLiteral("A"));
            QCOMPARE(scalar("SELECT OrderStatus FROM order_header WHERE OrderID = ?1", {saleA.orderNo}),
                     QStringLiteral("A"));
            QCOMPARE(count("SELECT COUNT(*) FROM order_kds WHERE OrderID = ?1 AND Status = 'A'", {orderB}), rowsB);
            QCOMPARE(journal::SaveJournal::unfinished(CounterSaleReceipt::kResetKind), QStringList{saleA.orderNo});
            // A's next try still waits.
            {
                CounterSaleReceipt again;
                AWAIT(all, again.finishResets());
                QVERIFY(!all);
            }

            tillB.enter();
            QSignalSpy told(CounterSaleReceipt::appWide(), &CounterSaleReceipt::unfinishedHandled);
            const bool settled = leaveBy(Way::NextStart, nullptr);
            tillB.leave();
            QVERIFY(settled);
            QCOMPARE(told.count(), 1);
            QCOMPARE(scalar("SELECT OrderStatus FROM order_header WHERE OrderID = ?1", {orderB}), QStringLiteral("I"));
            QCOMPARE(count("SELECT COUNT(*) FROM order_kds WHERE OrderID = ?1 AND Status = 'A'", {orderB}), 0);
            // B's undo closed the counter: A's order was all that stood there, paid.
            QCOMPARE(scalar("SELECT OrderStatus FROM order_header WHERE OrderID = ?1", {saleA.orderNo}),
                     QStringLiteral("C"));
            // A's kept close finds its order closed and sends nothing more.
            const auto resets = [this] {
                return m_proxy->bodiesOf(QStringLiteral("ResetOrderHeader")).size()
                       + m_proxy->bodiesOf(QStringLiteral("ResetOrderHeaderN1")).size();
            };
            const qsizetype before = resets();
            prefs::set(prefs::ServerName, m_proxy->base());
            CounterSaleReceipt again;
            AWAIT(all, again.finishResets());
            direct();
            QVERIFY(all);
            QCOMPARE(resets(), before);
            QVERIFY(journal::SaveJournal::unfinished(CounterSaleReceipt::kResetKind).isEmpty());
            checkCounterOrders(showKds);
        }
    }

    // A waiter's order put on the counter table holds the counter's close
    // only until it has been seen there unpaid for a while; then the close
    // goes ahead (the counter table is for counter sales).
    void staleOrderStopsHoldingTheClose()
    {
        seedTable(kCounter, QStringLiteral("ODR-WAITER"));
        CounterSaleReceipt sale;
        paidSale(sale, kDevice, QStringLiteral("N"));
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(scalar("SELECT OrderStatus FROM order_header WHERE OrderID = ?1", {sale.orderNo}), QStringLiteral("A"));
        QCOMPARE(journal::SaveJournal::unfinished(CounterSaleReceipt::kResetKind), QStringList{sale.orderNo});

        // The next try, once the waiter's order counts as left behind: it
        // is closed with the table, and the cashier is shown what it was.
        counterclose::staleAfterMs = 0;
        QSignalSpy told(CounterSaleReceipt::appWide(), &CounterSaleReceipt::unfinishedHandled);
        CounterSaleReceipt again;
        AWAIT(all, again.finishResets(true));
        QVERIFY(all);
        QCOMPARE(told.count(), 1);
        QCOMPARE(told.first().first().toString(),
                 qtTrId("payment.ClosedUnpaid").arg(QStringLiteral("ODR-WAITER"),
                                                    scalar("SELECT OrderAmount FROM order_header "
                                                           "WHERE OrderID = 'ODR-WAITER'")));
        QCOMPARE(scalar("SELECT OrderStatus FROM order_header WHERE OrderID = ?1", {sale.orderNo}), QStringLiteral("C"));
        QCOMPARE(scalar("SELECT OrderStatus FROM order_header WHERE OrderID = 'ODR-WAITER'"), QStringLiteral("C"));
        QVERIFY(journal::SaveJournal::unfinished(CounterSaleReceipt::kResetKind).isEmpty());
    }

    // A close kept behind another till's sale is tried again by the timer,
    // beside the next sale, without emptying that sale's cart.
    void keptCloseIsTriedAgainByTheTimer()
    {
        OtherTill tillB(*m_env, kDeviceB, QStringLiteral("02"));
        CounterSaleReceipt saleB;
        tillB.enter();
        failedSale(saleB, QStringLiteral("GetPosNo"), QStringLiteral("N"), kDeviceB);
        tillB.leave();
        if (QTest::currentTestFailed())
            return;
        CounterSaleReceipt saleA;
        paidSale(saleA, kDevice, QStringLiteral("N"));
        if (QTest::currentTestFailed())
            return;
        // The next customer's cart on this till.
        fillCart(kDevice, {cartRow("9", QStringLiteral("Coconut water"), "1", "60")});
        CounterSaleReceipt::retryAfterMs = 10;
        AWAIT(all, saleA.finishResets(true));   // still waits for B: the timer is armed
        QVERIFY(!all);
        QCOMPARE(scalar("SELECT OrderStatus FROM order_header WHERE OrderID = ?1", {saleA.orderNo}),
                 QStringLiteral("A"));
        // Till B's cashier leaves; B's undo runs where the test cannot see
        // it close A's order, so B's close is the bare cancel.
        AWAIT_DONE(myAPI::cancelOrder(saleB.orderNo));
        QTRY_COMPARE_WITH_TIMEOUT(scalar("SELECT OrderStatus FROM order_header WHERE OrderID = ?1", {saleA.orderNo}),
                                  QStringLiteral("C"), kCallWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(journal::SaveJournal::unfinished(CounterSaleReceipt::kResetKind).isEmpty(),
                                 kCallWaitMs);
        CounterSaleReceipt::retryAfterMs = 0;
        QCOMPARE(count("SELECT COUNT(*) FROM sale_item_temp WHERE DeviceID = ?1", {kDevice}), 1);
        tillB.enter();
        PreferenceStore().remove(prefs::SaveJournal, QString());   // B's sale was cancelled by hand above
        tillB.leave();
    }

    // With the display cleared by the reset, an order that a counter reset
    // closed between its header and its kitchen rows gets no rows (they
    // would never be cleared); kept, it gets them once.
    void kitchenRowsOfAnOrderClosedMeanwhile_data()
    {
        QTest::addColumn<QString>("showKds");
        QTest::newRow("kitchen display cleared by the reset") << QStringLiteral("N");
        QTest::newRow("kitchen display kept") << QStringLiteral("Y");
    }

    void kitchenRowsOfAnOrderClosedMeanwhile()
    {
        QFETCH(QString, showKds);
        for (int round = 0; round < 2; ++round) {
            CounterSaleReceipt sale;
            failedSale(sale, QStringLiteral("GetOrderKDS"), showKds);
            if (QTest::currentTestFailed())
                return;
            const QString order = sale.orderNo;
            resetCounterFromOutside(showKds == QLatin1String("Y") ? QStringLiteral("ResetOrderHeaderN1.php")
                                                                  : QStringLiteral("ResetOrderHeader.php"));
            // The cashier pays again: the same sale goes on.
            CounterSaleInput in = coconutAndMango(kCounter, kDevice);
            in.posCheckoutShowKds = showKds;
            AWAIT(stored, sale.savePOS(in, cashPayment(QStringLiteral("100.0"))));
            QVERIFY(stored);
            QCOMPARE(sale.orderNo, order);
            const int up = count("SELECT COUNT(*) FROM order_kds WHERE OrderID = ?1 AND Status = 'A'", {order});
            if (showKds == QLatin1String("Y"))
                QVERIFY(up > 0);
            else
                QCOMPARE(up, 0);
            AWAIT_DONE(sale.clearSale(kDevice));
            AWAIT(closed, sale.resetTable(showKds, kCounter, order));
            QVERIFY(closed.ok());
            checkCounterOrders(showKds);
        }
    }

    // A counter sale whose Pay failed, left by the cashier: undone at once,
    // nothing of it on the check-out board or the dashboard's open orders.
    void givenUpSaleIsUndoneOnLeaving_data()
    {
        QTest::addColumn<Way>("way");
        QTest::addColumn<QString>("failsAt");
        QTest::newRow("Back, failed at the receipt number") << Way::Back << QStringLiteral("GetPosNo");
        QTest::newRow("Back, failed at the bill header") << Way::Back << QStringLiteral("AddBillHeader");
        QTest::newRow("Back held") << Way::BackHeld << QStringLiteral("AddBillHeader");
        QTest::newRow("sign-out") << Way::SignOut << QStringLiteral("AddBillPayment");
        QTest::newRow("the app's next start") << Way::NextStart << QStringLiteral("GetPosNo");
    }

    void givenUpSaleIsUndoneOnLeaving()
    {
        QFETCH(Way, way);
        QFETCH(QString, failsAt);
        for (int round = 0; round < 3; ++round) {
            TakeOrderState screen;
            CounterSaleReceipt sale;
            failedSale(sale, failsAt);
            if (QTest::currentTestFailed())
                return;
            const QString order = sale.orderNo;
            QVERIFY(counterOnBoard());   // the ghost a new user paid
            // Payable at the counter's bill until its receipt header stands:
            // from then on every till's preview leaves the order out.
            const bool headerStands = count("SELECT COUNT(*) FROM bill_header WHERE Status = 'A'") > 0;
            if (!headerStands)
                QVERIFY(counterBillPay() != PreviewReceiptDialogState::PayStart::NothingToPay);
            else
                QCOMPARE(counterBillPay(), PreviewReceiptDialogState::PayStart::NothingToPay);

            QSignalSpy told(CounterSaleReceipt::appWide(), &CounterSaleReceipt::unfinishedHandled);
            QVERIFY(leaveBy(way, &screen));
            QCOMPARE(told.count(), 1);
            QCOMPARE(scalar("SELECT OrderStatus FROM order_header WHERE OrderID = ?1", {order}), QStringLiteral("I"));
            QCOMPARE(count("SELECT COUNT(*) FROM order_kds WHERE OrderID = ?1 AND Status = 'A'", {order}), 0);
            QCOMPARE(count("SELECT COUNT(*) FROM bill_header WHERE Status = 'A'"), 0);
            QCOMPARE(count("SELECT COUNT(*) FROM order_header WHERE OrderStatus = 'A'"), 0);
            QVERIFY(!counterOnBoard());
            QCOMPARE(counterBillPay(), PreviewReceiptDialogState::PayStart::NothingToPay);
            QVERIFY(journal::SaveJournal::unfinished(CounterSaleReceipt::kJournalKind).isEmpty());
        }
    }

    // Left while the service is down, the sale stays kept and the next way
    // out (sign-out) undoes it.
    void givenUpWhileTheServiceIsDown()
    {
        TakeOrderState screen;
        CounterSaleReceipt sale;
        failedSale(sale, QStringLiteral("AddBillHeader"));
        if (QTest::currentTestFailed())
            return;
        prefs::set(prefs::ServerName, QStringLiteral("http://127.0.0.1:9"));
        QVERIFY(!leaveBy(Way::Back, &screen));
        direct();
        QCOMPARE(journal::SaveJournal::unfinished(CounterSaleReceipt::kJournalKind).size(), 1);
        QVERIFY(counterOnBoard());
        QVERIFY(leaveBy(Way::SignOut, nullptr));
        QCOMPARE(scalar("SELECT OrderStatus FROM order_header WHERE OrderID = ?1", {sale.orderNo}), QStringLiteral("I"));
        QVERIFY(!counterOnBoard());
    }

    // An order a counter reset closed before its sale was undone cannot be
    // cancelled any more: the cashier is told to clear it from the kitchen.
    void undoOfAnOrderClosedElsewhereIsTold()
    {
        CounterSaleReceipt sale;
        failedSale(sale, QStringLiteral("GetPosNo"), QStringLiteral("Y"));
        if (QTest::currentTestFailed())
            return;
        resetCounterFromOutside(QStringLiteral("ResetOrderHeaderN1.php"));
        QSignalSpy told(CounterSaleReceipt::appWide(), &CounterSaleReceipt::unfinishedHandled);
        QVERIFY(leaveBy(Way::NextStart, nullptr));
        QStringList texts;
        for (const auto &args : told)
            texts << args.first().toString();
        QVERIFY2(texts.contains(qtTrId("payment.OrderClosedNotCancelled").arg(sale.orderNo)),
                 qPrintable(texts.join(QLatin1Char('|'))));
    }
};

QTEST_MAIN(TestTillsCounter)
#include "tst_tills_counter.moc"
