// The counter sale paid at once, end to end: the payment dialog's Pay, the
// order, receipt, payments, lines and stock on the real stand-in service,
// the receipt on a stand-in printer, and the receipt dialog's close.
#include "CounterSalePay.h"
#include "CounterSaleReceipt.h"
#include "Payment.h"
#include "PaymentState.h"
#include "ReceiptNoDialog.h"
#include "ReceiptUpdate.h"
#include "SaleRows.h"
#include "StepFault.h"
#include "ScreenTest.h"
#include "SaleSummary.h"
#include "StandInPrinter.h"
#include "UndoOnExit.h"

#include "CallRunner.h"
#include "checkout/ReceiptManState.h"
#include "client/CartApi.h"
#include "documents/JournalStore.h"
#include "documents/SaveJournal.h"
#include "printing/PrintQueue.h"
#include "printing/PrinterName.h"
#include "shell/NoticeText.h"
#include "printing/PrintReceipt.h"
#include "shell/Decimal.h"
#include "shell/AppSetting.h"
#include "shell/ConfirmDialog.h"
#include "shell/SnackBar.h"
#include "printing/PrintJobsImpl.h"
#include "shell/PreferenceStore.h"
#include "shell/Money.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <optional>

using brontel::test::cartRow;
using brontel::test::run;
using brontel::test::ScreenTest;
using brontel::test::spinUntil;

namespace {

const QString kDevice = QStringLiteral("PAYTEST1");
const QString kDrawer = QStringLiteral("drawer pin=2 on=51 off=48");

// Two items of 60 and 40, both kept in stock.
CounterSaleInput sixtyAndForty()
{
    return brontel::test::plainCounterSale({cartRow("9", QStringLiteral("น้ำมะพร้าว Coconut water"), "1", "60"),
                                            cartRow("7", QStringLiteral("ข้าวเหนียวมะม่วง Mango sticky rice"), "1", "40")},
                                           QStringLiteral("100.0"), QStringLiteral("POS"), kDevice);
}

// One column of a query, in row order.
QStringList column(ScreenTest &env, const QString &sql, const QStringList &values = {})
{
    QStringList out;
    for (const auto &row : env.service().query(sql, values))
        out << row.first();
    return out;
}


// A cart of `prices` (one of each) with its totals worked out by the sale
// screen's rule at the given rates.
CounterSaleInput cartOf(const QStringList &prices, const QString &discount, double service, const QString &taxType,
                        const QString &taxRate)
{
    CounterSaleInput in = brontel::test::counterSaleAt(QStringLiteral("POS"), kDevice);
    for (int i = 0; i < prices.size(); ++i)
        in.saleItemList.append(cartRow(i % 2 ? "7" : "9", QStringLiteral("Dish %1").arg(i + 1), "1", prices.at(i)));
    sale::SaleRates rates;
    rates.discountPercent = discount;
    rates.serviceCharge = service;
    rates.taxType = taxType;
    rates.taxRateText = taxRate;
    const auto s = sale::doSaleSummary(sale::summaryLines(in.saleItemList, {}), rates);
    if (!s)
        return in;
    in.productAmount = s->productAmount;
    in.allowDiscountAmount = s->allowDiscountAmount;
    in.discountPercentValue = s->discountPercentValue;
    in.discountAmount = s->discountAmount;
    in.totalAfterDiscount = s->totalAfterDiscount;
    in.serviceAmount = s->serviceAmount;
    in.taxAmount = s->taxAmount;
    in.grandTotalValue = s->grandTotalValue;
    in.productAmountAfterServiceCharge = s->productAmountAfterServiceCharge;
    in.grandTotal = s->grandTotal;
    in.taxType = taxType;
    in.taxRateText = taxRate;
    in.serviceChargeText = decimal::shortestText(service);
    return in;
}

Money amount(const QString &text)
{
    return Money::parse(text).value_or(Money::fromSatang(-999999999));
}
} // namespace

class TestCounterSale : public QObject
{
    Q_OBJECT
    std::unique_ptr<ScreenTest> m_env;
    std::unique_ptr<StandInPrinter> m_printer;
    std::unique_ptr<QWidget> m_screen;
    int m_jobs = 0;
    CounterSaleInput m_input;
    int m_cleared = 0;

    ScreenTest &env() { return *m_env; }
    QString scalar(const QString &sql, const QStringList &values = {})
    {
        return env().service().scalar(sql, values);
    }

    void fillCart(const CounterSaleInput &in) { brontel::test::fillCart(kDevice, in.saleItemList); }

    // Pays `amountDue` through the dialog: typed amount (empty: pay with a
    // type at the given position), then the confirming Pay.
    PaymentState *openAndKey(CounterSalePay &pay, const QString &amountDue, const QStringList &keys)
    {
        Payment *dialog = pay.doPayment(amountDue);
        if (!dialog)
            return nullptr;
        PaymentState *state = dialog->state();
        if (!spinUntil([&] { return state->typesLoaded; }))
            return nullptr;
        for (const QString &k : keys)
            state->calcPad(k);
        return state;
    }

    // Cash, the amount due exactly: Pay shows the change, Pay again saves;
    // waits until `saved` has seen the n-th end of a save.
    void payExactCash(CounterSalePay &pay, QSignalSpy &saved, int n)
    {
        PaymentState *state = openAndKey(pay, QStringLiteral("100.0"), {});
        QVERIFY(state);
        QCOMPARE(state->pay(), PaymentState::PayStep::ChangeShown);
        QCOMPARE(state->pay(), PaymentState::PayStep::Saved);
        QTRY_COMPARE_WITH_TIMEOUT(saved.count(), n, 60000);
    }

    // Pays once while the journal's disk fills as `step` leaves (held in
    // `full` until it is reset): the sale stops there.
    void payAsTheDiskFills(CounterSalePay &pay, QSignalSpy &saved, const QString &step, std::optional<FullDisk> &full)
    {
        const QString folder = QFileInfo(journal::store::fileName()).absolutePath();
        journal::setLeaving([&full, step, folder](const journal::SaveJournal &, const QString &leaving) {
            if (leaving == step && !full)
                full.emplace(folder);
        });
        const auto unhook = qScopeGuard([] { journal::setLeaving({}); });
        payExactCash(pay, saved, 1);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(full);
        QCOMPARE(saved.first().first().toBool(), false);
    }

    // A sale stopped after its receipt was stored, paid again: the same
    // receipt finished, every line and payment once, the mango's stock
    // moved once, the receipt printed.
    void payAgainFinishesOnce(CounterSalePay &pay, QSignalSpy &saved, QSignalSpy &printed, const QString &receiptNo,
                              const QString &mangoBefore)
    {
        payExactCash(pay, saved, 2);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(saved.last().first().toBool(), true);
        QCOMPARE(pay.receipt()->receiptNo, receiptNo);
        QCOMPARE(scalar("SELECT COUNT(*) FROM bill_header WHERE DocNo = ?1", {receiptNo}), "1");
        QCOMPARE(scalar("SELECT COUNT(*) FROM bill_detail WHERE DocNo = ?1", {receiptNo}), "2");
        QCOMPARE(scalar("SELECT COUNT(*) FROM bill_payment WHERE DocNo = ?1", {receiptNo}), "1");
        QCOMPARE(scalar("SELECT Qty FROM stock_onhand WHERE ProductID = '7'").toDouble(), mangoBefore.toDouble() - 1);
        QTRY_COMPARE_WITH_TIMEOUT(printed.count(), 1, 60000);
        m_printer->waitForJobLog(++m_jobs);
    }

private slots:
    void initTestCase()
    {
        PrinterJobs::install();
        m_env = std::make_unique<ScreenTest>();
        QVERIFY2(env().isRunning(), qPrintable(env().errorText()));
        QVERIFY2(env().signInAs(QStringLiteral("cashier")), qPrintable(env().errorText()));
        env().useDevice(kDevice);
        prefs::set(prefs::PosID, QStringLiteral("01"));
        m_printer = std::make_unique<StandInPrinter>(QStringLiteral("127.0.0.95"));
        QVERIFY2(m_printer->isRunning(), qPrintable(m_printer->errorText()));
        QVERIFY(env().service().exec("UPDATE printer SET PrintAddress = ?1 WHERE RecordID = 1",
                                     {m_printer->address()}));
        appSetting.printReceiptPath = QStringLiteral("NETWORK");
        m_screen = std::make_unique<QWidget>();
        m_screen->resize(1024, 700);
        m_screen->show();
    }

    void cleanup()
    {
        ScreenTest::closeDialogs();
        Payment::progressDone();
    }

    // Cash 500 for 100: order, receipt, change 400, payment, lines, stock,
    // the drawer opens; closing clears the display, the cart and the table.
    void cashWithChange()
    {
        m_input = sixtyAndForty();
        fillCart(m_input);
        const QString coconutBefore = scalar("SELECT Qty FROM stock_onhand WHERE ProductID = '9'");
        CounterSalePay pay(m_screen.get(), [this] { return m_input; }, [this] { ++m_cleared; });
        QSignalSpy saved(&pay, &CounterSalePay::saveFinished);
        QSignalSpy printed(&pay, &CounterSalePay::printFinished);
        PaymentState *state = openAndKey(pay, QStringLiteral("100.0"), {"5", "0", "0"});
        QVERIFY(state);
        QCOMPARE(state->paymentTypeCode, QStringLiteral("CS"));
        QCOMPARE(state->pay(), PaymentState::PayStep::ChangeShown);
        QCOMPARE(state->displayValue, QStringLiteral("400.00"));
        QCOMPARE(state->pay(), PaymentState::PayStep::Saved);
        QTRY_COMPARE_WITH_TIMEOUT(saved.count(), 1, 60000);
        QCOMPARE(saved.first().first().toBool(), true);

        const QString receiptNo = pay.receipt()->receiptNo;
        const QString orderNo = pay.receipt()->orderNo;
        QVERIFY(receiptNo.startsWith("R01"));
        QCOMPARE(scalar("SELECT COUNT(*) FROM order_header WHERE OrderID = ?1", {orderNo}), "1");
        QCOMPARE(scalar("SELECT COUNT(*) FROM order_detail WHERE OrderID = ?1", {orderNo}), "2");
        QCOMPARE(scalar("SELECT UpdateType || '|' || ReceiveAmount || '|' || ChangeAmount || '|' || PaymentType || "
                        "'|' || OrderNo || '|' || GrandTotalAmount FROM bill_header WHERE DocNo = ?1",
                        {receiptNo}),
                 "POS|500.00|400.00|1|" + orderNo + "|100.0");
        QCOMPARE(column(env(), "SELECT ItemNo || ':' || ProductCode || ':' || Buffet FROM bill_detail "
                               "WHERE DocNo = ?1 ORDER BY CAST(ItemNo AS INTEGER)", {receiptNo}),
                 QStringList({"1:9:N", "2:7:N"}));
        QCOMPARE(column(env(), "SELECT PayType || ':' || PayAmount || ':' || ItemNo FROM bill_payment WHERE DocNo = ?1",
                        {receiptNo}),
                 QStringList{"CS:100.0:1"});
        const QString stockNo = scalar("SELECT DocNo FROM stock_header WHERE DocRefer = ?1 AND DocType = 'SDP'",
                                       {receiptNo});
        QVERIFY(stockNo.startsWith("SDP"));
        QCOMPARE(column(env(), "SELECT ItemNo || ':' || ProductID || ':' || Qty FROM stock_detail WHERE DocNo = ?1 "
                               "ORDER BY CAST(ItemNo AS INTEGER)", {stockNo}),
                 QStringList({"1:9:1", "2:7:1"}));
        QCOMPARE(scalar("SELECT Qty FROM stock_onhand WHERE ProductID = '9'").toDouble(),
                 coconutBefore.toDouble() - 1);
        QCOMPARE(scalar("SELECT ChangeAmount FROM customer_display WHERE SourceID = ?1", {kDevice}), "400.00");
        // The kept header names the cash taken for the bill.
        QCOMPARE(pay.receipt()->billHeader.cashAmount, QStringLiteral("100.0"));

        // The receipt, printed with the drawer kick after the cut.
        QTRY_COMPARE_WITH_TIMEOUT(printed.count(), 1, 60000);
        QVERIFY(printed.first().first().value<ReceiptPrintResult>().printed);
        const QStringList log = m_printer->waitForJobLog(++m_jobs);
        QVERIFY2(log.contains(kDrawer), qPrintable(log.join('\n')));
        QVERIFY(!m_printer->jobImage(m_jobs).isNull());

        // The receipt number shows until Close clears the sale.
        ReceiptNoDialog *dialog = pay.receiptDialog();
        QVERIFY(dialog);
        QVERIFY(dialog->findChildren<QLabel *>().size() >= 2);
        QVERIFY(env().service().exec("UPDATE customer_display SET QrActive = 'Y' WHERE SourceID = ?1", {kDevice}));
        QSignalSpy cleared(&pay, &CounterSalePay::saleCleared);
        QTest::mouseClick(dialog->closeButton(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(cleared.count(), 1, 30000);
        QCOMPARE(m_cleared, 1);
        QVERIFY(!pay.receiptDialog());
        QCOMPARE(scalar("SELECT QrActive FROM customer_display WHERE SourceID = ?1", {kDevice}), "N");
        QCOMPARE(scalar("SELECT COUNT(*) FROM sale_item_temp WHERE DeviceID = ?1", {kDevice}), "0");
        QCOMPARE(scalar("SELECT OrderStatus FROM order_header WHERE OrderID = ?1", {orderNo}), "C");
    }

    // A split over cash and card: two payment rows in the order of the parts;
    // a card payment alone opens no drawer.
    void paymentRows_data()
    {
        QTest::addColumn<bool>("split");
        QTest::addColumn<int>("payWithIndex");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<bool>("drawer");
        QTest::newRow("split cash 60 + card 40") << true << -1 << QStringList({"1:CS:60.00", "2:CR:40.00"}) << true;
        QTest::newRow("card only") << false << 1 << QStringList{"1:CR:100.0"} << false;
    }
    void paymentRows()
    {
        QFETCH(bool, split);
        QFETCH(int, payWithIndex);
        QFETCH(QStringList, rows);
        QFETCH(bool, drawer);
        m_input = sixtyAndForty();
        fillCart(m_input);
        CounterSalePay pay(m_screen.get(), [this] { return m_input; }, [] {});
        QSignalSpy saved(&pay, &CounterSalePay::saveFinished);
        QSignalSpy printed(&pay, &CounterSalePay::printFinished);
        PaymentState *state = openAndKey(pay, QStringLiteral("100.0"), {});
        QVERIFY(state);
        if (split) {
            QVERIFY(state->doCoPayment());
            myAPI::CoPayment cash{"1", QStringLiteral("เงินสด Cash"), Money::fromBaht(60), "CS", ""};
            myAPI::CoPayment card{"2", QStringLiteral("บัตรเครดิต Card"), Money::fromBaht(40), "CR", ""};
            state->saveCoPayment({cash, card});
        } else {
            QVERIFY(state->doPayWith());
            state->selectPaymentType(payWithIndex);
        }
        QCOMPARE(state->pay(), PaymentState::PayStep::Saved);
        QTRY_COMPARE_WITH_TIMEOUT(saved.count(), 1, 60000);
        const QString receiptNo = pay.receipt()->receiptNo;
        QCOMPARE(column(env(), "SELECT ItemNo || ':' || PayType || ':' || PayAmount FROM bill_payment "
                               "WHERE DocNo = ?1 ORDER BY CAST(ItemNo AS INTEGER)", {receiptNo}),
                 rows);
        QCOMPARE(scalar("SELECT PaymentType FROM bill_header WHERE DocNo = ?1", {receiptNo}),
                 split ? QStringLiteral("0") : QStringLiteral("2"));
        QTRY_COMPARE_WITH_TIMEOUT(printed.count(), 1, 60000);
        const QStringList log = m_printer->waitForJobLog(++m_jobs);
        QCOMPARE(log.contains(kDrawer), drawer);
    }

    // A bill line the service refuses stops the sale there: no stock, no
    // print, no receipt dialog, the cart kept. Paying again finishes the same
    // receipt: one header, every line once, each stock line moved once.
    void refusedLineStopsTheSale()
    {
        m_input = sixtyAndForty();
        fillCart(m_input);
        const QString mangoBefore = scalar("SELECT Qty FROM stock_onhand WHERE ProductID = '7'");
        brontel::test::UndoOnExit dropTrigger(env().service(), "DROP TRIGGER refuse_line");
        QVERIFY(env().service().exec("CREATE TRIGGER refuse_line BEFORE INSERT ON bill_detail "
                                     "WHEN NEW.ItemNo = 2 BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        CounterSalePay pay(m_screen.get(), [this] { return m_input; }, [] {});
        QSignalSpy saved(&pay, &CounterSalePay::saveFinished);
        QSignalSpy printed(&pay, &CounterSalePay::printFinished);
        payExactCash(pay, saved, 1);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(saved.first().first().toBool(), false);
        const QString receiptNo = pay.receipt()->receiptNo;
        QVERIFY(!receiptNo.isEmpty());
        const QString snack = ScreenTest::waitForSnack();
        QVERIFY2(snack.contains(qtTrId("payment.StepLines")), qPrintable(snack));
        QCOMPARE(scalar("SELECT COUNT(*) FROM stock_header WHERE DocRefer = ?1", {receiptNo}), "0");
        QCOMPARE(scalar("SELECT Qty FROM stock_onhand WHERE ProductID = '7'"), mangoBefore);
        QCOMPARE(scalar("SELECT COUNT(*) FROM sale_item_temp WHERE DeviceID = ?1", {kDevice}), "2");
        QVERIFY(!pay.receiptDialog());
        QCOMPARE(printed.count(), 0);
        QCOMPARE(m_printer->jobCount(), m_jobs);

        // The service takes lines again; the cashier pays once more.
        QVERIFY(dropTrigger.now());
        payAgainFinishesOnce(pay, saved, printed, receiptNo, mangoBefore);
    }

    // A sale stopped half way and never retried (the app closed): its header
    // is stored and counts; the sale screen's next start undoes it - its
    // receipt and order no longer count - and says so; the next sale is
    // stored under numbers of its own.
    void unfinishedSaleIsUndoneByTheNextStart()
    {
        m_input = sixtyAndForty();
        fillCart(m_input);
        brontel::test::UndoOnExit dropTrigger(env().service(), "DROP TRIGGER refuse_payment");
        QVERIFY(env().service().exec("CREATE TRIGGER refuse_payment BEFORE INSERT ON bill_payment "
                                     "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        QString orderNo;
        QString receiptNo;
        {
            CounterSalePay pay(m_screen.get(), [this] { return m_input; }, [] {});
            QSignalSpy saved(&pay, &CounterSalePay::saveFinished);
            payExactCash(pay, saved, 1);
            if (QTest::currentTestFailed())
                return;
            QCOMPARE(saved.first().first().toBool(), false);
            orderNo = pay.receipt()->orderNo;
            receiptNo = pay.receipt()->receiptNo;
            ScreenTest::waitForSnack();
        }   // the app closes
        QVERIFY(dropTrigger.now());
        QCOMPARE(scalar("SELECT Status FROM bill_header WHERE DocNo = ?1", {receiptNo}), "A");
        QCOMPARE(scalar("SELECT OrderStatus FROM order_header WHERE OrderID = ?1", {orderNo}), "A");

        CounterSaleReceipt atStart;   // what the sale screen's start runs
        QSignalSpy told(&atStart, &CounterSaleReceipt::unfinishedHandled);
        QVERIFY(brontel::test::run(atStart.undoUnfinished()).value.value_or(false));
        QCOMPARE(told.count(), 1);
        // Said with the money taken for it.
        const QString total = scalar("SELECT GrandTotalAmount FROM bill_header WHERE DocNo = ?1", {receiptNo});
        QCOMPARE(told.first().first().toString(),
                 qtTrId("payment.LeftSaleUndone").arg(receiptNo, Money::parseOrZero(total).displayText()));
        QCOMPARE(scalar("SELECT Status FROM bill_header WHERE DocNo = ?1", {receiptNo}), "I");
        QCOMPARE(scalar("SELECT OrderStatus FROM order_header WHERE OrderID = ?1", {orderNo}), "I");

        fillCart(m_input);
        CounterSalePay pay(m_screen.get(), [this] { return m_input; }, [] {});
        QSignalSpy saved(&pay, &CounterSalePay::saveFinished);
        payExactCash(pay, saved, 1);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(saved.first().first().toBool(), true);
        QVERIFY(pay.receipt()->receiptNo != receiptNo);
        QVERIFY(pay.receipt()->orderNo != orderNo);
        QCOMPARE(scalar("SELECT Status FROM bill_header WHERE DocNo = ?1", {pay.receipt()->receiptNo}), "A");
        QVERIFY(journal::SaveJournal::unfinished(CounterSaleReceipt::kJournalKind).isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(m_printer->jobCount() > m_jobs, 60000);
        m_jobs = m_printer->jobCount();
        m_printer->waitForJobLog(m_jobs);
    }

    // No stock number from the service: nothing is written under an empty
    // number; the stock step stops with a message and a retry finishes it.
    void noStockNumber()
    {
        m_input = sixtyAndForty();
        fillCart(m_input);
        brontel::test::UndoOnExit putBack(env().service(), "INSERT INTO doc_type (DocType) VALUES ('SDP')");
        QVERIFY(env().service().exec("DELETE FROM doc_type WHERE DocType = 'SDP'"));
        CounterSalePay pay(m_screen.get(), [this] { return m_input; }, [] {});
        QSignalSpy saved(&pay, &CounterSalePay::saveFinished);
        PaymentState *state = openAndKey(pay, QStringLiteral("100.0"), {});
        QVERIFY(state);
        state->pay();
        state->pay();
        QTRY_COMPARE_WITH_TIMEOUT(saved.count(), 1, 60000);
        QCOMPARE(saved.first().first().toBool(), false);
        // A print outcome of an earlier sale may still be up first.
        QString snack;
        QVERIFY2(spinUntil([&] {
                     snack = ScreenTest::waitForSnack(200);
                     return snack.contains(qtTrId("payment.NoDocumentNumber"));
                 }, 15000),
                 qPrintable(snack));
        QCOMPARE(scalar("SELECT COUNT(*) FROM stock_header WHERE DocNo = ''"), "0");
        QCOMPARE(scalar("SELECT COUNT(*) FROM stock_header WHERE DocRefer = ?1", {pay.receipt()->receiptNo}), "0");
        QVERIFY(!pay.receiptDialog());

        QVERIFY(putBack.now());
        PaymentState *again = openAndKey(pay, QStringLiteral("100.0"), {});
        QVERIFY(again);
        again->pay();
        again->pay();
        QTRY_COMPARE_WITH_TIMEOUT(saved.count(), 2, 60000);
        QCOMPARE(saved.last().first().toBool(), true);
        QCOMPARE(scalar("SELECT COUNT(*) FROM stock_detail WHERE DocNo = ?1", {pay.receipt()->stockNo}), "2");
        m_printer->waitForJobLog(++m_jobs);
    }

    // The till's own disk fills as the payment's reply arrives: the order,
    // the receipt, its payment and both lines are on the service, the stock
    // is not. The cashier is told what the service holds and what Pay again
    // does, never that nothing was sent; with space again Pay again
    // finishes the same receipt, nothing stored twice.
    void aDiskThatFillsAsThePaymentIsStoredIsToldAsItStands()
    {
        m_input = sixtyAndForty();
        fillCart(m_input);
        const QString mangoBefore = scalar("SELECT Qty FROM stock_onhand WHERE ProductID = '7'");
        const QString folder = QFileInfo(journal::store::fileName()).absolutePath();
        std::optional<FullDisk> full;
        CounterSalePay pay(m_screen.get(), [this] { return m_input; }, [] {});
        QSignalSpy saved(&pay, &CounterSalePay::saveFinished);
        QSignalSpy printed(&pay, &CounterSalePay::printFinished);
        payAsTheDiskFills(pay, saved, QStringLiteral("bill.payment/1"), full);
        if (QTest::currentTestFailed())
            return;
        const QString receiptNo = pay.receipt()->receiptNo;
        const QString orderNo = pay.receipt()->orderNo;
        QVERIFY(!receiptNo.isEmpty() && !orderNo.isEmpty());
        QCOMPARE(scalar("SELECT COUNT(*) FROM order_detail WHERE OrderID = ?1", {orderNo}), "2");
        QCOMPARE(scalar("SELECT COUNT(*) FROM bill_payment WHERE DocNo = ?1", {receiptNo}), "1");
        QCOMPARE(scalar("SELECT COUNT(*) FROM bill_detail WHERE DocNo = ?1", {receiptNo}), "2");
        QCOMPARE(scalar("SELECT COUNT(*) FROM stock_header WHERE DocRefer = ?1", {receiptNo}), "0");

        // A print outcome of an earlier sale may still be up first.
        const QString payment = scalar("SELECT PayAmount FROM bill_payment WHERE DocNo = ?1", {receiptNo});
        const QString payType = scalar("SELECT Description FROM bill_payment WHERE DocNo = ?1", {receiptNo});
        QString snack;
        QVERIFY2(spinUntil([&] {
                     snack = ScreenTest::waitForSnack(200);
                     return snack.contains(receiptNo);
                 }, 15000),
                 qPrintable(snack));
        QVERIFY2(snack.contains(orderNo), qPrintable(snack));
        QVERIFY2(snack.contains(qtTrId("payment.StoredPayment").arg(payment, payType)), qPrintable(snack));
        QVERIFY2(snack.contains(QDir::toNativeSeparators(folder)), qPrintable(snack));
        QVERIFY2(!snack.contains(journal::store::unwritableText()), qPrintable(snack));
        QVERIFY2(!snack.contains(qtTrId("client.ServiceNotReached")), qPrintable(snack));
        QVERIFY(!pay.receiptDialog());

        // Space again: Pay again finishes the same receipt once.
        full.reset();
        payAgainFinishesOnce(pay, saved, printed, receiptNo, mangoBefore);
        QCOMPARE(scalar("SELECT COUNT(*) FROM order_header WHERE OrderID = ?1", {orderNo}), "1");
    }

    // The till's own disk fills once the order's header has left: the
    // kitchen-display rows are the first write that waits for the disk, and
    // the sale stops there with no receipt. With space back, Pay again goes
    // on from that step at once (no restart), never repeating the disk's
    // message: the same order, one receipt finished, printed once with one
    // drawer kick.
    void payAgainGoesOnOnceTheDiskTakesWritesAgain()
    {
        m_input = sixtyAndForty();
        fillCart(m_input);
        const int receipts = scalar("SELECT COUNT(*) FROM bill_header").toInt();
        const QString folder = QFileInfo(journal::store::fileName()).absolutePath();
        std::optional<FullDisk> full;
        CounterSalePay pay(m_screen.get(), [this] { return m_input; }, [] {});
        QSignalSpy saved(&pay, &CounterSalePay::saveFinished);
        QSignalSpy printed(&pay, &CounterSalePay::printFinished);
        payAsTheDiskFills(pay, saved, QStringLiteral("order.header"), full);
        if (QTest::currentTestFailed())
            return;
        const QString orderNo = pay.receipt()->orderNo;
        QVERIFY(!orderNo.isEmpty());
        QCOMPARE(scalar("SELECT COUNT(*) FROM order_detail WHERE OrderID = ?1", {orderNo}), "2");
        QCOMPARE(scalar("SELECT COUNT(*) FROM bill_header").toInt(), receipts);
        QString snack;
        QVERIFY2(spinUntil([&] {
                     snack = ScreenTest::waitForSnack(200);
                     return snack.contains(QDir::toNativeSeparators(folder));
                 }, 15000),
                 qPrintable(snack));
        QVERIFY(!pay.receiptDialog());
        QCOMPARE(m_printer->jobCount(), m_jobs);

        // Space back, the same screen: Pay again finishes the sale once.
        full.reset();
        brontel::test::SnackRecorder snacks;
        payExactCash(pay, saved, 2);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(saved.last().first().toBool(), true);
        QCOMPARE(pay.receipt()->orderNo, orderNo);
        const QString receiptNo = pay.receipt()->receiptNo;
        QVERIFY(!receiptNo.isEmpty());
        QCOMPARE(scalar("SELECT COUNT(*) FROM bill_header").toInt(), receipts + 1);
        QCOMPARE(scalar("SELECT COUNT(*) FROM bill_header WHERE OrderNo = ?1", {orderNo}), "1");
        QCOMPARE(scalar("SELECT COUNT(*) FROM order_header WHERE OrderID = ?1", {orderNo}), "1");
        QCOMPARE(scalar("SELECT COUNT(*) FROM order_detail WHERE OrderID = ?1", {orderNo}), "2");
        QCOMPARE(scalar("SELECT COUNT(*) FROM bill_detail WHERE DocNo = ?1", {receiptNo}), "2");
        QCOMPARE(scalar("SELECT COUNT(*) FROM bill_payment WHERE DocNo = ?1", {receiptNo}), "1");
        QTRY_COMPARE_WITH_TIMEOUT(printed.count(), 1, 60000);
        const QStringList log = m_printer->waitForJobLog(++m_jobs);
        QCOMPARE(log.count(kDrawer), 1);
        QCOMPARE(m_printer->jobCount(), m_jobs);
        for (const QString &told : snacks.texts())
            QVERIFY2(!told.contains(QDir::toNativeSeparators(folder)), qPrintable(told));
        QVERIFY(journal::SaveJournal::unfinished(CounterSaleReceipt::kJournalKind).isEmpty());
    }

    // A sale stopped part-way says first what the service holds, as its
    // list does: the till's disk full as the last on-hand move is sent (all
    // of the sale stored, its end not recorded on the till), or the
    // payment's reply lost (the disk at an earlier step: the tests above).
    // Nothing prints meanwhile. With space again, or the link back, Pay
    // again finishes the same receipt: printed once, under its number, the
    // drawer opened once, nothing kept for a later start to print.
    void aStopIsToldAsItStandsAndItsReceiptPrintsOnce_data()
    {
        QTest::addColumn<QString>("fullAt");      // the step whose leaving fills the disk
        QTest::addColumn<QString>("replyLost");   // the script whose reply never comes
        QTest::addColumn<QString>("head");        // the message's text id
        QTest::newRow("disk full at the last move") << "stock.move/2" << "" << "payment.SaleStoredNotEnded";
        QTest::newRow("payment unanswered") << "" << "AddBillPayment" << "payment.SaleMayBeStored";
    }
    void aStopIsToldAsItStandsAndItsReceiptPrintsOnce()
    {
        QFETCH(QString, fullAt);
        QFETCH(QString, replyLost);
        QFETCH(QString, head);
        m_input = sixtyAndForty();
        fillCart(m_input);
        const QString mangoBefore = scalar("SELECT Qty FROM stock_onhand WHERE ProductID = '7'");
        brontel::test::StepFault fault(env().service(), fullAt, replyLost);
        CounterSalePay pay(m_screen.get(), [this] { return m_input; }, [] {});
        QSignalSpy saved(&pay, &CounterSalePay::saveFinished);
        QSignalSpy printed(&pay, &CounterSalePay::printFinished);
        QSignalSpy failed(pay.receipt(), &CounterSaleReceipt::failed);
        payExactCash(pay, saved, 1);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(fault.met());
        QVERIFY2(!saved.first().first().toBool(), "the sale was shown as done while the till had not recorded it");
        QCOMPARE(failed.count(), 1);
        const QString receiptNo = pay.receipt()->receiptNo;
        const QString orderNo = pay.receipt()->orderNo;
        QVERIFY(!orderNo.isEmpty());
        const QString told = failed.first().first().toString();
        const QString headText = qtTrId(head.toLatin1().constData());
        QVERIFY2(told.startsWith(headText.section(QLatin1Char('%'), 0, 0)), qPrintable(told));
        QVERIFY2(!told.startsWith(qtTrId("payment.SaleNotSaved").section(QLatin1Char('%'), 0, 0)), qPrintable(told));
        // The list is what the service holds.
        const bool listed = !fullAt.isEmpty();
        QCOMPARE(told.contains(qtTrId("sale.StoredOrder").arg(orderNo)), listed);
        const bool receiptStored = scalar("SELECT COUNT(*) FROM bill_header WHERE DocNo = ?1", {receiptNo}) == "1";
        QCOMPARE(told.contains(qtTrId("payment.StoredReceipt").arg(receiptNo, m_input.grandTotal)),
                 listed && receiptStored);
        const bool moved = scalar("SELECT Qty FROM stock_onhand WHERE ProductID = '7'") != mangoBefore;
        QCOMPARE(told.contains(qtTrId("payment.StoredOnHand")), listed && moved);
        QCOMPARE(told.contains(qtTrId("client.NoAnswerBeingChecked")), !listed);
        QVERIFY(!pay.receiptDialog());
        QCOMPARE(printed.count(), 0);
        QCOMPARE(m_printer->jobCount(), m_jobs);

        fault.clear();
        payAgainFinishesOnce(pay, saved, printed, pay.receipt()->receiptNo, mangoBefore);
        if (QTest::currentTestFailed())
            return;
        const auto result = printed.first().first().value<ReceiptPrintResult>();
        QVERIFY2(result.printed && result.message.contains(qtTrId("printing.DocReceipt").arg(pay.receipt()->receiptNo)),
                 qPrintable(result.message));
        QCOMPARE(m_printer->waitForJobLog(m_jobs).count(kDrawer), 1);
        QCOMPARE(scalar("SELECT COUNT(*) FROM order_header WHERE OrderID = ?1", {orderNo}), "1");
        // Nothing is kept for a later start to print again.
        QVERIFY(journal::SaveJournal::unfinished(CounterSaleReceipt::kJournalKind).isEmpty());
        QVERIFY(journal::SaveJournal::unfinished(PrintQueue::kJournalKind).isEmpty());
        QCOMPARE(m_printer->jobCount(), m_jobs);
    }

    // A printer that is off: a clear message, and the receipt stays stored.
    void printerOff()
    {
        // Switched off: nothing there answers a connection (a refusal would
        // be a printer that is on and busy).
        PrinterFaults switchedOff;
        switchedOff.off = true;
        StandInPrinter off(QStringLiteral("127.0.0.96"), switchedOff);
        QVERIFY(off.isRunning());
        const QString address = off.address();
        brontel::test::UndoOnExit switchBack(env().service(), "UPDATE printer SET PrintAddress = ?1 WHERE RecordID = 1",
                                             {m_printer->address()});
        QVERIFY(env().service().exec("UPDATE printer SET PrintAddress = ?1 WHERE RecordID = 1", {address}));
        m_input = sixtyAndForty();
        fillCart(m_input);
        CounterSalePay pay(m_screen.get(), [this] { return m_input; }, [] {});
        QSignalSpy saved(&pay, &CounterSalePay::saveFinished);
        QSignalSpy printed(&pay, &CounterSalePay::printFinished);
        PaymentState *state = openAndKey(pay, QStringLiteral("100.0"), {});
        QVERIFY(state);
        state->pay();
        state->pay();
        QTRY_COMPARE_WITH_TIMEOUT(printed.count(), 1, 60000);
        const auto result = printed.first().first().value<ReceiptPrintResult>();
        QVERIFY(result.hadPrinter);
        QVERIFY(!result.printed);
        // It names the receipt and the printer, and says only that the printer cannot be reached.
        const QString printer = printerNamed(scalar("SELECT PrintName FROM printer WHERE RecordID = 1")).text();
        QCOMPARE(result.message, qtTrId("printing.PrinterNotReachable")
                                     .arg(qtTrId("printing.DocReceipt").arg(pay.receipt()->receiptNo), printer));
        QCOMPARE(saved.count(), 1);
        QCOMPARE(saved.first().first().toBool(), true);
        QCOMPARE(scalar("SELECT COUNT(*) FROM bill_header WHERE DocNo = ?1", {pay.receipt()->receiptNo}), "1");
        QVERIFY(pay.receiptDialog());
        QVERIFY(switchBack.now());
    }

    // One Pay, one receipt: a second tap on the confirming Pay and a second
    // save started while the first runs both write nothing.
    void doubleTapSavesOnce()
    {
        m_input = sixtyAndForty();
        fillCart(m_input);
        int saves = 0;
        PaymentArgs args;
        args.amount = QStringLiteral("100.0");
        CounterSaleReceipt receipt;
        QList<bool> results;
        args.onSave = [&](const PaymentOutcome &payment) {
            ++saves;
            // The screen's save and a stray second one, started together.
            brontel::test::start(receipt.savePOS(m_input, payment));
            auto second = brontel::test::start(receipt.savePOS(m_input, payment));
            results << (second->done && second->value && !*second->value);
        };
        PaymentState state(args);
        brontel::test::run(state.doInitial());
        QVERIFY(state.typesLoaded);
        QCOMPARE(state.pay(), PaymentState::PayStep::ChangeShown);
        QCOMPARE(state.pay(), PaymentState::PayStep::Saved);
        QCOMPARE(state.pay(), PaymentState::PayStep::Ignored);
        QCOMPARE(saves, 1);
        QCOMPARE(results, QList<bool>{true});
        QTRY_VERIFY_WITH_TIMEOUT(!receipt.isSaving(), 60000);
        QCOMPARE(scalar("SELECT COUNT(*) FROM bill_header WHERE OrderNo = ?1", {receipt.orderNo}), "1");
    }

    // Pay needs cart rows and the receipt right; a till without a POS number
    // is asked first, and No opens nothing.
    void payAction()
    {
        CounterSalePay pay(m_screen.get(), [this] { return m_input; }, [] {});
        auto run = [&](int rows, const QString &right) {
            brontel::test::run(pay.payAction(rows, right, QStringLiteral("100.0")));
        };
        run(0, "Y");
        QVERIFY(!pay.paymentDialog());
        run(2, "N");
        QVERIFY(!pay.paymentDialog());

        // A case stopped before the number came back leaves the till its number.
        const QString posId = prefs::get(prefs::PosID);
        brontel::test::UndoOnExit keepNumber([posId] {
            if (prefs::get(prefs::PosID).isEmpty())
                prefs::set(prefs::PosID, posId);
        });
        prefs::remove(prefs::PosID);
        ConfirmDialog::setNextAnswers({false});
        run(2, "Y");
        QCOMPARE(ConfirmDialog::pendingAnswers(), 0);
        QVERIFY(!pay.paymentDialog());
        QVERIFY(prefs::get(prefs::PosID).isEmpty());

        ConfirmDialog::setNextAnswers({true});
        bool opened = false;
        brontel::test::run(pay.payAction(2, "Y", QStringLiteral("100.0"), [&] { opened = true; }));
        QVERIFY(opened);
        QVERIFY(pay.paymentDialog());
        QCOMPARE(prefs::get(prefs::PosID),
                 env().service().scalar("SELECT PosID FROM pos_device WHERE DeviceID = ?1", {kDevice}));
        // A second tap while the dialog shows opens no second one.
        Payment *first = pay.paymentDialog();
        run(2, "Y");
        QCOMPARE(pay.paymentDialog(), first);
    }

    // Stock lines: stock "Y", a whole quantity above 0, not buffet; numbered
    // over the stock lines only.
    void stockLines()
    {
        QList<myAPI::SaleItem> rows{cartRow("1", "a", "2", "10"), cartRow("2", "b", "1", "10", "N"),
                                    cartRow("3", "c", "0", "10"), cartRow("10", "buffet", "1", "10"),
                                    cartRow("8", "e", "3", "10")};
        const QList<myAPI::BuffetList> buffet{{"10", "Y"}};
        const QList<BillDetailModel> lines = ReceiptUpdate::billLinesOf(rows, buffet, "POS", "R-TEST");
        QCOMPARE(lines.size(), 5);
        QCOMPARE(lines.at(3).buffet, QStringLiteral("Y"));
        QCOMPARE(lines.at(4).itemNo, QStringLiteral("5"));
        QCOMPARE(ReceiptUpdate::stockLineCount(lines), 2);
        QCOMPARE(ReceiptUpdate::changeAmountText("500", "428").value(), QStringLiteral("72.00"));
        QCOMPARE(ReceiptUpdate::changeAmountText("100", "93.5").value(), QStringLiteral("6.50"));
        QVERIFY(!ReceiptUpdate::changeAmountText("abc", "1").has_value());
    }

    // Amounts as customers meet them: every stored, printed and reported
    // figure has two decimals, the bill's lines add up to its total, and the
    // receipt runs to its footer, cut and drawer.
    void amountsAgreeEverywhere_data()
    {
        QTest::addColumn<QStringList>("prices");
        QTest::addColumn<QString>("discount");
        QTest::addColumn<double>("service");
        QTest::addColumn<QString>("taxType");
        QTest::addColumn<QStringList>("keys");   // typed amount; empty: exact, "split3": three ways
        QTest::addColumn<QString>("grandTotal");
        QTest::addColumn<QString>("change");
        QTest::newRow("10.10 + 20.20, exact cash")
            << QStringList{"10.10", "20.20"} << "0" << 0.0 << "N" << QStringList{} << "30.30" << "0.00";
        QTest::newRow("31 with 10 % discount and 10 % service, cash 100")
            << QStringList{"31"} << "10" << 10.0 << "N" << QStringList{"1", "0", "0"} << "30.69" << "69.31";
        QTest::newRow("100000 with 7 % included, exact cash")
            << QStringList{"100000"} << "0" << 0.0 << "I" << QStringList{} << "100000.00" << "0.00";
        QTest::newRow("100 in three payments")
            << QStringList{"60", "40"} << "0" << 0.0 << "N" << QStringList{"split3"} << "100.00" << "0.00";
    }
    void amountsAgreeEverywhere()
    {
        QFETCH(QStringList, prices);
        QFETCH(QString, discount);
        QFETCH(double, service);
        QFETCH(QString, taxType);
        QFETCH(QStringList, keys);
        QFETCH(QString, grandTotal);
        QFETCH(QString, change);
        m_input = cartOf(prices, discount, service, taxType, QStringLiteral("7"));
        QCOMPARE(m_input.grandTotal, grandTotal);
        fillCart(m_input);
        CounterSalePay pay(m_screen.get(), [this] { return m_input; }, [] {});
        QSignalSpy saved(&pay, &CounterSalePay::saveFinished);
        QSignalSpy printed(&pay, &CounterSalePay::printFinished);
        const bool split = keys == QStringList{"split3"};
        PaymentState *state = openAndKey(pay, m_input.grandTotal, split ? QStringList{} : keys);
        QVERIFY(state);
        if (split) {
            QVERIFY(state->doCoPayment());
            QList<myAPI::CoPayment> parts;
            const Money due = amount(grandTotal);
            for (int i = 0; i < 3; ++i) {
                const PaymentTypeModel &t = state->paymentTypes.at(i);
                parts.append({t.recordID, t.description, due.share(3, i), t.type, t.accountID});
            }
            state->saveCoPayment(parts);
        } else {
            QCOMPARE(state->pay(), PaymentState::PayStep::ChangeShown);
            QCOMPARE(state->displayValue, change);
        }
        QCOMPARE(state->pay(), PaymentState::PayStep::Saved);
        QTRY_COMPARE_WITH_TIMEOUT(saved.count(), 1, 60000);
        QVERIFY(saved.first().first().toBool());
        const QString receiptNo = pay.receipt()->receiptNo;

        // Stored: two decimals, and the lines add up.
        static const QRegularExpression twoDecimals(QStringLiteral("^-?\\d+\\.\\d\\d$"));
        const auto header = env().service().query(
            "SELECT ProductAmount, AllowDiscountAmount, DiscountAmount, TotalAfterDiscount, ServiceAmount, TaxAmount,"
            " GrandTotalAmount, ReceiveAmount, ChangeAmount, ProductAmountAfterServiceCharge FROM bill_header"
            " WHERE DocNo = ?1", {receiptNo});
        QCOMPARE(header.size(), 1);
        const auto h = header.first();
        for (auto it = h.cbegin(); it != h.cend(); ++it)
            QVERIFY2(twoDecimals.match(it.value()).hasMatch(), qPrintable(it.key() + " = " + it.value()));
        QCOMPARE(h.value("GrandTotalAmount"), grandTotal);
        QCOMPARE(h.value("ChangeAmount"), change);
        const Money onTop = taxType == QLatin1String("E") ? amount(h.value("TaxAmount")) : Money();
        QCOMPARE(amount(h.value("ProductAmount")) - amount(h.value("DiscountAmount")) + amount(h.value("ServiceAmount"))
                     + onTop,
                 amount(grandTotal));
        QCOMPARE(amount(h.value("ReceiveAmount")) - amount(grandTotal), amount(change));
        Money paid;
        for (const QString &p : column(env(), "SELECT PayAmount FROM bill_payment WHERE DocNo = ?1", {receiptNo})) {
            QVERIFY2(twoDecimals.match(p).hasMatch(), qPrintable(p));
            paid += amount(p);
        }
        QCOMPARE(paid, amount(grandTotal));
        Money lines;
        for (const auto &l : env().service().query("SELECT Qty, UnitPrice FROM bill_detail WHERE DocNo = ?1", {receiptNo}))
            lines += amount(l.value("UnitPrice")) * l.value("Qty").toLongLong();
        QCOMPARE(lines, amount(h.value("ProductAmount")));

        // Printed to the end: the queue number, the footer, the cut, the drawer.
        QTRY_COMPARE_WITH_TIMEOUT(printed.count(), 1, 60000);
        QVERIFY(printed.first().first().value<ReceiptPrintResult>().printed);
        const QStringList log = m_printer->waitForJobLog(++m_jobs);
        const qsizetype cut = log.indexOf(QStringLiteral("cut full"));
        QVERIFY2(cut > 0 && log.indexOf(kDrawer) > cut, qPrintable(log.join('\n')));
        PrintReceipt again(receiptNo, QStringLiteral("80"), m_printer->address(), QStringLiteral("REPRINT"),
                           QStringLiteral("Ethernet"));
        QVERIFY2(QCoro::waitFor(again.print(nullptr)), qPrintable(again.errorMessage()));
        m_printer->waitForJobLog(++m_jobs);
        const QString paper = again.printedLines.join('\n');
        QVERIFY2(paper.contains(QStringLiteral(" | ") + amount(grandTotal).displayText()), qPrintable(paper));
        QVERIFY2(!paper.contains(QStringLiteral("e-")) && !paper.contains(QStringLiteral("e+")), qPrintable(paper));
        QVERIFY(paper.contains(QStringLiteral("Q-") + pay.receipt()->orderNo.right(4)));
        QVERIFY(paper.contains(QStringLiteral("Thank you")));
        if (split)
            for (int i = 0; i < 3; ++i)
                QVERIFY2(paper.contains(amount(grandTotal).share(3, i).displayText()), qPrintable(paper));

        // Reported: the day's receipts sum to two decimals, this one among them.
        ReceiptManState day;
        QSignalSpy said(&day, &ReceiptManState::message);
        day.dateFrom = QDate::currentDate();
        const bool loaded = run(day.loadBillHeaderList()).value.value_or(false);
        QVERIFY2(loaded, said.isEmpty() ? "" : qPrintable(said.first().first().toString()));
        Money standing;
        for (const auto &r : day.receiptItemListData) {
            QVERIFY2(twoDecimals.match(r.grandTotalAmount).hasMatch() || r.docNo != receiptNo,
                     qPrintable(r.grandTotalAmount));
            if (r.status == QLatin1String("A"))
                standing += amount(r.grandTotalAmount);
        }
        QCOMPARE(day.totalSale, standing);
        QVERIFY(twoDecimals.match(day.totalSale.postText()).hasMatch());
    }

    // The part of a bill paid in cash.
    void cashAmount_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("split");
        QTest::addColumn<QString>("cash");
        QTest::newRow("cash") << "CS" << false << "100.0";
        QTest::newRow("card") << "CR" << false << "0";
        QTest::newRow("split") << "CS" << true << "60.00";
    }
    void cashAmount()
    {
        QFETCH(QString, code);
        QFETCH(bool, split);
        QFETCH(QString, cash);
        PaymentOutcome pay;
        pay.typeCode = code;
        if (split)
            pay.coPayments = {{"1", "Cash", Money::fromBaht(60), "CS", ""}, {"2", "Card", Money::fromBaht(40), "CR", ""}};
        QCOMPARE(CounterSaleReceipt::cashAmountOf(sixtyAndForty(), pay), cash);
    }
};

QTEST_MAIN(TestCounterSale)
#include "tst_counter_sale.moc"
