// The receipt manager and the receipt view against the demo shop and a
// stand-in receipt printer: day steps, the day's totals handed on, reprint,
// and cancellation with its stock returned exactly once.
#include "CallRunner.h"
#include "StockReceipt.h"
#include "ChangedPreference.h"
#include "ReceiptInProgress.h"
#include "UndoOnExit.h"
#include "ScreenTest.h"
#include "StandInPrinter.h"

#include "../sale/FaultProxy.h"
#include "../sale/GateProxy.h"

#include "checkout/ReceiptMan.h"
#include "checkout/ReceiptManState.h"
#include "checkout/ViewPaymentDetailDialog.h"
#include "checkout/ViewReceiptDialog.h"
#include "checkout/ViewReceiptDialogState.h"
#include "shell/ReceiptViewTitle.h"
#include "shell/AppSetting.h"
#include "shell/ConfirmDialog.h"
#include "printing/PrinterName.h"
#include "printing/PrintJobsImpl.h"
#include "shell/PreferenceStore.h"
#include "tills/ReceiptCancel.h"

#include <QDate>
#include <QLabel>
#include <QListView>
#include <QSignalSpy>
#include <QTest>

using brontel::test::run;
using brontel::test::ScreenTest;
using brontel::test::ServiceFixture;

namespace {
const QString kDay = QStringLiteral("2031-05-20");
}

// A receipt a case seeds, with its lines and stock documents, removed
// when the case ends.
struct Dropped {
    Dropped(const ServiceFixture &svc, const QString &receipt)
        : header(svc, QStringLiteral("DELETE FROM bill_header WHERE DocNo = ?1"), {receipt}),
          lines(svc, QStringLiteral("DELETE FROM bill_detail WHERE DocNo = ?1"), {receipt}),
          stock(svc, QStringLiteral("DELETE FROM stock_header WHERE DocRefer = ?1"), {receipt}),
          stockLines(svc, QStringLiteral("DELETE FROM stock_detail WHERE DocNo IN "
                                         "(SELECT DocNo FROM stock_header WHERE DocRefer = ?1)"),
                     {receipt})
    {
    }
    // Undone last first: the stock lines while their headers still name them.
    brontel::test::UndoOnExit header;
    brontel::test::UndoOnExit lines;
    brontel::test::UndoOnExit stock;
    brontel::test::UndoOnExit stockLines;
};

class TestReceipts : public QObject
{
    Q_OBJECT
    std::unique_ptr<ScreenTest> m_env;
    ServiceFixture &svc() { return m_env->service(); }

    // Two standing receipts (one paid by split) and a cancelled one on kDay;
    // receipt R3 sells two stock lines and a buffet line.
    void seedDay()
    {
        svc().exec(QStringLiteral("DELETE FROM bill_header WHERE DocNo LIKE 'R3%'"));
        svc().exec(QStringLiteral("DELETE FROM bill_detail WHERE DocNo LIKE 'R3%'"));
        svc().exec(QStringLiteral("DELETE FROM bill_payment WHERE DocNo LIKE 'R3%'"));
        // Paid in full: R32 in two parts.
        payInFull(QStringLiteral("R31"), QStringLiteral("100"));
        payInFull(QStringLiteral("R32"), QStringLiteral("1000"));
        payInFull(QStringLiteral("R32"), QStringLiteral("234.5"), 2);
        payInFull(QStringLiteral("R33"), QStringLiteral("40"));
        const QList<QStringList> headers{{"R31", "A", "100", "1"}, {"R32", "A", "1234.5", "0"}, {"R33", "I", "40", "1"}};
        for (const QStringList &h : headers)
            svc().exec(QStringLiteral("INSERT INTO bill_header (DocNo, Status, UpdateType, DocDate, UserID, TableNo,"
                                      " ProductAmount, GrandTotalAmount, PaymentType, TaxType)"
                                      " VALUES (?1, ?2, 'POS', ?3, 'cashier', '', ?4, ?4, ?5, 'N')"),
                       {h[0], h[1], kDay + QStringLiteral(" 10:00:00"), h[2], h[3]});
        const QList<QStringList> lines{{"R31", "1", "7", "7", "2", "Y", "N", "20"},
                                       {"R31", "2", "8", "8", "1", "Y", "N", "30"},
                                       {"R31", "3", "9", "9", "1", "Y", "Y", "0"},
                                       {"R32", "1", "7", "7", "1", "N", "N", "10"}};
        for (const QStringList &l : lines)
            svc().exec(QStringLiteral("INSERT INTO bill_detail (UpdateType, DocNo, ItemNo, Status, ProductCode, Item,"
                                      " ProductName, Qty, UnitCost, UnitPrice, DiscountAble, Buffet, Stock)"
                                      " VALUES ('POS', ?1, ?2, 'A', ?3, ?4, 'Dish', ?5, ?8, '50', '1', ?7, ?6)"),
                       l);
        // R31's till took its two stock lines out.
        brontel::test::seedStockOut(svc(), QStringLiteral("R31"), kDay + QStringLiteral(" 10:00:00"), {{"7", "2"}, {"8", "1"}});
    }

    // One payment line of a receipt, as its till stores it.
    void payInFull(const QString &docNo, const QString &amount, int item = 1)
    {
        QVERIFY(svc().exec(QStringLiteral("INSERT INTO bill_payment (UpdateType, DocNo, ItemNo, Status, PayType, Description,"
                                          " PayAmount) VALUES ('POS', ?1, ?2, 'A', 'CS', 'Cash', ?3)"),
                           {docNo, QString::number(item), amount}));
    }

    QString onHand(const QString &product)
    {
        return svc().scalar(QStringLiteral("SELECT COALESCE(SUM(Qty), 0) FROM stock_onhand WHERE ProductID = ?1"), {product});
    }

    // The network receipt printer is `printer`, and receipts print there.
    void printReceiptsOn(const StandInPrinter &printer)
    {
        svc().exec(QStringLiteral("UPDATE printer SET PrintAddress = ?1 WHERE RecordID = 1"), {printer.address()});
        prefs::set(prefs::PrintReceiptPath, QStringLiteral("NETWORK"));
        appSetting.loadSystemConfig();
    }

private slots:
    void initTestCase()
    {
        PrinterJobs::install();
        m_env = std::make_unique<ScreenTest>();
        QVERIFY2(m_env->isRunning(), qPrintable(m_env->errorText()));
        QVERIFY2(m_env->signInAs(QStringLiteral("owner")), qPrintable(m_env->errorText()));
        seedDay();
    }

    void dayStepsRollOverMonthsAndYears_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("before");
        QTest::newRow("March") << QDate(2031, 3, 1) << QDate(2031, 2, 28);
        QTest::newRow("leap March") << QDate(2032, 3, 1) << QDate(2032, 2, 29);
        QTest::newRow("January") << QDate(2031, 1, 1) << QDate(2030, 12, 31);
    }
    void dayStepsRollOverMonthsAndYears()
    {
        QFETCH(QDate, from);
        QFETCH(QDate, before);
        ReceiptManState s;
        QVERIFY(run(s.selectDateFrom(from)).value.value_or(false));
        QVERIFY(run(s.selectBeforeDate()).value.value_or(false));
        QCOMPARE(s.dateFrom, before);
        // Today: the next-day step does nothing.
        QVERIFY(run(s.selectDateFrom(QDate::currentDate())).value.value_or(false));
        QCOMPARE(run(s.selectNextDate()).value.value_or(true), false);
        QCOMPARE(s.dateFrom, QDate::currentDate());
    }

    // Cancelled receipts are listed, not summed and not costed; the day's sale
    // and cost are handed on, also for an empty day as 0.0 and 0.0.
    void dayTotalsAndAccumulation()
    {
        ReceiptManState s;
        run(s.doInitial());
        QVERIFY(run(s.selectDateFrom(QDate::fromString(kDay, Qt::ISODate))).value.value_or(false));
        QCOMPARE(s.receiptItemListData.size(), 3);
        QCOMPARE(s.totalSale.postText(), QStringLiteral("1334.50"));
        QCOMPARE(s.totalCost, Money::fromBaht(2 * 20 + 30 + 10));
        QCOMPARE(svc().scalar(QStringLiteral("SELECT SaleCents || '/' || CostCents FROM daily_sale_accu WHERE SaleDate = ?1"), {kDay}),
                 QStringLiteral("133450/8000"));
        QCOMPARE(s.paymentTypeDesc(QStringLiteral("1")).isEmpty(), false);

        QVERIFY(run(s.selectDateFrom(QDate(2031, 5, 21))).value.value_or(false));
        QVERIFY(s.receiptItemListData.isEmpty());
        QCOMPARE(svc().scalar(QStringLiteral("SELECT SaleCents || '/' || CostCents FROM daily_sale_accu WHERE SaleDate = '2031-05-21'")),
                 QStringLiteral("0/0"));

        // Newest first, and the choice is kept. The day loaded again keeps one total.
        QVERIFY(run(s.selectDateFrom(QDate::fromString(kDay, Qt::ISODate))).value.value_or(false));
        QCOMPARE(svc().scalar(QStringLiteral("SELECT group_concat(SaleCents || '/' || CostCents) FROM daily_sale_accu "
                                             "WHERE SaleDate = ?1"), {kDay}),
                 QStringLiteral("133450/8000"));
        QVERIFY(run(s.onSelectSort()).value.value_or(false));
        QCOMPARE(s.receiptItemListData.first().docNo, QStringLiteral("R33"));
        QCOMPARE(ReceiptManState().sortOrder, QStringLiteral("DES"));
        QVERIFY(run(s.onSelectSort()).value.value_or(false));
    }

    // A standing receipt whose grand total is no number is not read: shown
    // "?", out of the total, named in the read-failure bar; the rest of the
    // day shows, and the day's figures are not stored.
    void totalThatIsNoNumberIsNotRead()
    {
        const QString day = QStringLiteral("2031-06-02");
        svc().exec(QStringLiteral("DELETE FROM daily_sale_accu WHERE SaleDate = ?1"), {day});
        brontel::test::UndoOnExit removeReceipts(svc(), QStringLiteral("DELETE FROM bill_header WHERE DocNo IN ('R3N1', 'R3N2')"));
        brontel::test::UndoOnExit removePayments(svc(), QStringLiteral("DELETE FROM bill_payment WHERE DocNo IN ('R3N1', 'R3N2')"));
        for (const QStringList &h : QList<QStringList>{{"R3N1", "100"}, {"R3N2", "12O.50"}})
            svc().exec(QStringLiteral("INSERT INTO bill_header (DocNo, Status, UpdateType, DocDate, UserID, TableNo,"
                                      " ProductAmount, GrandTotalAmount, PaymentType, TaxType)"
                                      " VALUES (?1, 'A', 'POS', ?2, 'cashier', '', ?3, ?3, '1', 'N')"),
                       {h[0], day + QStringLiteral(" 10:00:00"), h[1]});
        svc().exec(QStringLiteral("INSERT INTO bill_payment (UpdateType, DocNo, ItemNo, Status, PayType, Description, PayAmount)"
                                  " VALUES ('POS', 'R3N1', 1, 'A', 'CS', 'Cash', '100')"));
        ReceiptMan man;
        man.resize(900, 700);
        man.show();
        QTRY_VERIFY(!man.state()->paymentTypeList.isEmpty());
        ReceiptManState &s = *man.state();
        QVERIFY(run(s.selectDateFrom(QDate::fromString(day, Qt::ISODate))).value.value_or(false));
        QCOMPARE(s.receiptItemListData.size(), 2);
        const int unknown = s.receiptItemListData.at(0).docNo == u"R3N2" ? 0 : 1;
        QVERIFY(s.notRead(unknown));
        // Its card says "?" for what was not read, never an amount of 0.00.
        QCOMPARE(s.paymentLine(unknown), QStringLiteral("?"));
        const QString card = man.cards()->model()->index(unknown, 0).data().toString();
        QVERIFY2(card.endsWith(QStringLiteral(" ?")) && !card.contains(QStringLiteral("0.00")), qPrintable(card));
        QVERIFY(!s.notRead(1 - unknown));
        QCOMPARE(s.totalSale, Money::fromBaht(100));
        QVERIFY2(s.reads()->text().contains(QStringLiteral("R3N2")), qPrintable(s.reads()->text()));
        QCOMPARE(svc().scalar(QStringLiteral("SELECT count(*) FROM daily_sale_accu WHERE SaleDate = ?1"), {day}),
                 QStringLiteral("0"));
        removeReceipts.now();
        removePayments.now();
    }

    // A load whose cost reads fail stores no day's figures and says so on
    // the bar, naming the read.
    void noAccumulationWithoutCosts()
    {
        ReceiptManState s;
        svc().exec(QStringLiteral("DELETE FROM daily_sale_accu WHERE SaleDate = ?1"), {kDay});
        svc().exec(QStringLiteral("ALTER TABLE bill_detail RENAME TO bill_detail_away"));
        run(s.selectDateFrom(QDate::fromString(kDay, Qt::ISODate)));
        svc().exec(QStringLiteral("ALTER TABLE bill_detail_away RENAME TO bill_detail"));
        QCOMPARE(s.receiptItemListData.size(), 3);
        QVERIFY2(s.reads()->text().contains(QStringLiteral("GetBillCost.php")), qPrintable(s.reads()->text()));
        QCOMPARE(svc().scalar(QStringLiteral("SELECT count(*) FROM daily_sale_accu WHERE SaleDate = ?1"), {kDay}),
                 QStringLiteral("0"));
    }

    // A receipt's cost that is no number is a cost not read, never a cost
    // of 0: the screen says so and the day's figures are not stored.
    void aCostThatIsNoNumberIsNotRead()
    {
        seedDay();
        svc().exec(QStringLiteral("DELETE FROM daily_sale_accu WHERE SaleDate = ?1"), {kDay});
        brontel::test::FaultProxy proxy(svc());
        auto through = brontel::test::changedPreference(prefs::ServerName, proxy.base());
        proxy.answer(QStringLiteral("GetBillCost"), 200,
                     QByteArrayLiteral(R"([{"ItemNo":"1","Cost":"12.50"},{"ItemNo":"2","Cost":"a lot"}])"));
        ReceiptMan man;
        man.resize(900, 700);
        man.show();
        QTRY_VERIFY(!man.state()->paymentTypeList.isEmpty());
        run(man.state()->selectDateFrom(QDate::fromString(kDay, Qt::ISODate)));
        QCOMPARE(man.cards()->model()->rowCount(), 3);
        // Told on the read-again bar, naming the read.
        const QString bar = man.state()->reads()->text();
        QVERIFY2(bar.contains(QStringLiteral("GetBillCost.php")), qPrintable(bar));
        QCOMPARE(svc().scalar(QStringLiteral("SELECT count(*) FROM daily_sale_accu WHERE SaleDate = ?1"), {kDay}),
                 QStringLiteral("0"));
    }

    // The service gives no name for the receipt's customer (none on it, or
    // an answer without one): the name stays empty and nothing is told, as
    // reading it again could not help. A read the service never answered
    // (a redirect) is told.
    void customerNameNotGiven_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("reached");
        QTest::newRow("no customer (404)") << 404 << QByteArray() << true;
        QTest::newRow("refused (500)") << 500 << QByteArray() << true;
        QTest::newRow("no name in the answer") << 200 << QByteArray("{}") << true;
        QTest::newRow("redirected") << 302 << QByteArray() << false;
    }
    void customerNameNotGiven()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, reached);
        brontel::test::FaultProxy proxy(svc());
        auto through = brontel::test::changedPreference(prefs::ServerName, proxy.base());
        proxy.answer(QStringLiteral("GetCustomerName"), status, body);
        ViewReceiptDialogState s({}, {QStringLiteral("A"), QStringLiteral("R31")});
        QSignalSpy told(s.reads(), &ReadState::changed);
        run(s.getCustomerInfo());
        QVERIFY(!proxy.bodiesOf(QStringLiteral("GetCustomerName")).isEmpty());
        QVERIFY(s.customerName.isEmpty());
        if (reached) {
            QVERIFY2(s.reads()->text().isEmpty(), qPrintable(s.reads()->text()));
            QCOMPARE(told.size(), 0);
        } else {
            QVERIFY2(s.reads()->text().contains(QLatin1String("GetCustomerName.php")), qPrintable(s.reads()->text()));
        }
    }

    // REPRINT goes to the receipt printer of the print path, without a drawer kick.
    void reprint()
    {
        StandInPrinter printer(QStringLiteral("127.0.0.61"));
        QVERIFY2(printer.isRunning(), qPrintable(printer.errorText()));
        printReceiptsOn(printer);
        ViewReceiptDialogState s({}, {QStringLiteral("A"), QStringLiteral("R31")});
        run(s.doInitial());
        QCOMPARE(s.receiptItemData.size(), 3);
        QCOMPARE(s.stockLineCount, 2);
        QVERIFY(run(s.doPrintReceipt()).value.value_or(false));
        const QStringList log = printer.waitForJobLog(1);
        QVERIFY(!log.isEmpty());
        QVERIFY(!log.join(QLatin1Char('\n')).contains(QStringLiteral("drawer")));
    }

    // A reprint, through the receipt view, to a receipt printer that is off:
    // one message, that it cannot be reached, naming the receipt and the
    // printer; nothing says it was sent.
    void reprintToAPrinterThatIsOff()
    {
        // Nothing there answers a connection (a refusal would be a printer
        // that is on and busy).
        PrinterFaults switchedOff;
        switchedOff.off = true;
        StandInPrinter off(QStringLiteral("127.0.0.97"), switchedOff);
        QVERIFY(off.isRunning());
        svc().exec(QStringLiteral("UPDATE printer SET PrintAddress = ?1 WHERE RecordID = 1"), {off.address()});
        prefs::set(prefs::PrintReceiptPath, QStringLiteral("NETWORK"));
        appSetting.loadSystemConfig();
        ReceiptMan man;
        man.resize(900, 700);
        man.show();
        QTRY_VERIFY(!man.state()->paymentTypeList.isEmpty());
        run(man.state()->selectDateFrom(QDate::fromString(kDay, Qt::ISODate)));
        man.onSelectItem(0);
        auto *view = man.findChild<ViewReceiptDialog *>();
        QVERIFY(view);
        QTRY_VERIFY(!view->state()->receiptItemData.isEmpty());
        const QString docNo = view->state()->header.docNo;
        auto *title = view->findChild<ReceiptViewTitle *>();
        QVERIFY(title && title->button(QStringLiteral("app.Print")));
        brontel::test::SnackRecorder snacks;
        QSignalSpy told(view->state(), &ViewReceiptDialogState::message);
        title->button(QStringLiteral("app.Print"))->click();
        QVERIFY(told.count() > 0 || told.wait(60000));
        const QString printer = printerNamed(svc().scalar(QStringLiteral("SELECT PrintName FROM printer WHERE RecordID = 1"))).text();
        const QString expected =
            qtTrId("printing.PrinterNotReachable").arg(qtTrId("printing.DocReceipt").arg(docNo), printer);
        QTRY_COMPARE(snacks.texts(), QStringList{expected});
        view->close();
    }

    // Without installed print jobs the reprint fails and says why; nothing is sent.
    void reprintWithoutPrintJobs()
    {
        StandInPrinter printer(QStringLiteral("127.0.0.62"));
        QVERIFY2(printer.isRunning(), qPrintable(printer.errorText()));
        printReceiptsOn(printer);
        ViewReceiptDialogState s({}, {QStringLiteral("A"), QStringLiteral("R31")});
        run(s.doInitial());
        QSignalSpy messages(&s, &ViewReceiptDialogState::message);
        PrintJobs::install(nullptr);
        const auto printed = run(s.doPrintReceipt());
        PrinterJobs::install();
        QVERIFY(printed.ok());
        QVERIFY(!*printed.value);
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.first().first().toString(), qtTrId("printing.NoPrintJobs"));
        QCOMPARE(printer.jobCount(), 0);
    }

    // Cancelling a receipt with two stock lines writes one SIR document with
    // two lines and puts the stock back once, even when cancelled twice.
    void cancelReturnsStockOnce()
    {
        const QString before7 = onHand(QStringLiteral("7"));
        const QString before8 = onHand(QStringLiteral("8"));
        ReceiptManState manager;
        auto cancel = [&manager](QString docNo) { return manager.doCancelReceipt(docNo); };
        ViewReceiptDialogState s(cancel, {QStringLiteral("A"), QStringLiteral("R31")});
        run(s.doInitial());
        QCOMPARE(run(s.doCancel()).value, ViewReceiptDialogState::CancelResult::Cancelled);
        QCOMPARE(svc().scalar(QStringLiteral("SELECT Status FROM bill_header WHERE DocNo = 'R31'")), QStringLiteral("I"));
        const auto docs = svc().query(QStringLiteral("SELECT DocNo FROM stock_header WHERE DocType = 'SIR' AND DocRefer = 'R31'"));
        QCOMPARE(docs.size(), 1);
        QCOMPARE(svc().scalar(QStringLiteral("SELECT group_concat(ItemNo || ':' || ProductID || 'x' || Qty, ' ') FROM stock_detail WHERE DocNo = ?1"),
                              {docs.at(0).value("DocNo")}),
                 QStringLiteral("1:7x2 2:8x1"));
        QCOMPARE(onHand(QStringLiteral("7")).toDouble(), before7.toDouble() + 2);
        QCOMPARE(onHand(QStringLiteral("8")).toDouble(), before8.toDouble() + 1);

        // A stale view cancels again: refused, nothing moves.
        ViewReceiptDialogState stale(cancel, {QStringLiteral("A"), QStringLiteral("R31")});
        run(stale.doInitial());
        QSignalSpy messages(&stale, &ViewReceiptDialogState::message);
        QCOMPARE(run(stale.doCancel()).value, ViewReceiptDialogState::CancelResult::Refused);
        QCOMPARE(messages.size(), 1);
        QCOMPARE(svc().scalar(QStringLiteral("SELECT count(*) FROM stock_header WHERE DocType = 'SIR' AND DocRefer = 'R31'")), QStringLiteral("1"));
        QCOMPARE(onHand(QStringLiteral("7")).toDouble(), before7.toDouble() + 2);
    }

    // A receipt whose date on the service is no date: where its stock went
    // out cannot be looked up, so the cancel stops before anything is sent
    // and says why in words of its own; nothing moves and it can go again.
    void cancelOfAReceiptWithoutADate_data()
    {
        QTest::addColumn<QString>("date");
        QTest::newRow("empty") << QString();
        QTest::newRow("not a date") << QStringLiteral("soon");
        QTest::newRow("day first") << QStringLiteral("20/05/2031 10:00:00");
    }
    void cancelOfAReceiptWithoutADate()
    {
        QFETCH(QString, date);
        const QString receipt = QStringLiteral("R3ND");
        const Dropped dropped(svc(), receipt);
        brontel::test::seedStockReceipt(svc(), receipt);
        QVERIFY(svc().exec(QStringLiteral("UPDATE bill_header SET DocDate = ?1 WHERE DocNo = ?2"), {date, receipt}));
        const QString before7 = onHand(QStringLiteral("7"));
        ReceiptManState manager;
        auto cancel = [&manager](QString docNo) { return manager.doCancelReceipt(docNo); };
        ViewReceiptDialogState view(cancel, {QStringLiteral("A"), receipt});
        run(view.doInitial());
        QVERIFY(view.linesLoaded());
        QSignalSpy said(&view, &ViewReceiptDialogState::message);
        QCOMPARE(run(view.doCancel()).value, ViewReceiptDialogState::CancelResult::Refused);
        QCOMPARE(said.size(), 1);
        QCOMPARE(said.first().first().toString(), qtTrId("checkout.ReceiptDateUnreadable").arg(receipt, date));
        QCOMPARE(svc().scalar(QStringLiteral("SELECT Status FROM bill_header WHERE DocNo = ?1"), {receipt}),
                 QStringLiteral("A"));
        QCOMPARE(svc().scalar(QStringLiteral("SELECT count(*) FROM stock_header WHERE DocType = 'SIR' AND DocRefer = ?1"),
                              {receipt}),
                 QStringLiteral("0"));
        QCOMPARE(onHand(QStringLiteral("7")), before7);
        QVERIFY(!receiptcancel::started(receiptcancel::journalFor(receipt)));
        QVERIFY(view.canCancel());
    }

    // A receipt selling six stock items: the cancel reads where each went
    // out four at a time, each on a lane of its own, and returns all six.
    void cancelReadsStockFourAtATime()
    {
        const QString receipt = QStringLiteral("R3FW");
        const Dropped dropped(svc(), receipt);
        QList<QStringList> lines;
        QStringList items;
        for (int i = 1; i <= 6; ++i) {
            items << QString::number(40 + i);
            lines.append({QString::number(i), items.last(), QStringLiteral("1")});
        }
        brontel::test::seedStockReceipt(svc(), receipt, lines);
        QList<double> before;
        for (const QString &item : items)
            before << onHand(item).toDouble();
        brontel::test::GateProxy gate(svc());
        gate.setLatencyMs(45);
        auto through = brontel::test::changedPreference(prefs::ServerName, gate.base());
        ReceiptManState manager;
        auto cancel = [&manager](QString docNo) { return manager.doCancelReceipt(docNo); };
        ViewReceiptDialogState view(cancel, {QStringLiteral("A"), receipt});
        run(view.doInitial());
        QVERIFY(view.linesLoaded());
        const QString card = QStringLiteral("GetStockTransDetailWithProductItem");
        gate.clear();
        for (int nth = 1; nth <= 4; ++nth)
            gate.holdAt(card, nth);
        const auto cancelling = brontel::test::start(view.doCancel());
        brontel::test::spinUntil([&] { return gate.held() >= 4 || cancelling->done; }, 10000);
        QCOMPARE(gate.held(), 4);
        QCOMPARE(gate.asked(card), 4);
        QCOMPARE(gate.passed(card), 0);
        gate.release();
        QVERIFY(brontel::test::spinUntil([&] { return cancelling->done; }));
        QCOMPARE(cancelling->value, ViewReceiptDialogState::CancelResult::Cancelled);
        QCOMPARE(gate.asked(card), 6);
        for (int i = 0; i < items.size(); ++i)
            QCOMPARE(onHand(items.at(i)).toDouble(), before.at(i) + 1);
    }

    // A receipt cancelled on another till meanwhile: this till's cancel is
    // refused as already cancelled, and its list reads the day again, so
    // the receipt shows cancelled and the day's total drops without Refresh.
    void aReceiptCancelledElsewhereLeavesTheList()
    {
        const QString drop = QStringLiteral("DELETE FROM bill_header WHERE DocNo = 'R34'");
        svc().exec(drop);
        QVERIFY(svc().exec(QStringLiteral("INSERT INTO bill_header (DocNo, Status, UpdateType, DocDate, UserID, TableNo,"
                                          " ProductAmount, GrandTotalAmount, PaymentType, TaxType)"
                                          " VALUES ('R34', 'A', 'POS', ?1, 'cashier', '', '253', '253', '1', 'N')"),
                           {kDay + QStringLiteral(" 11:00:00")}));
        svc().exec(QStringLiteral("DELETE FROM bill_payment WHERE DocNo = 'R34'"));
        payInFull(QStringLiteral("R34"), QStringLiteral("253"));
        ReceiptManState manager;
        QVERIFY(run(manager.selectDateFrom(QDate::fromString(kDay, Qt::ISODate))).value.value_or(false));
        const Money before = manager.totalSale;
        const auto cancel = [&manager](QString docNo) { return manager.doCancelReceipt(docNo); };
        ViewReceiptDialogState view(cancel, {QStringLiteral("A"), QStringLiteral("R34")});
        manager.watch(&view);
        run(view.doInitial());
        svc().exec(QStringLiteral("UPDATE bill_header SET Status = 'I' WHERE DocNo = 'R34'"));  // the other till
        QSignalSpy said(&view, &ViewReceiptDialogState::message);
        QSignalSpy shown(&manager, &ReceiptManState::receiptsChanged);
        QCOMPARE(run(view.doCancel()).value, ViewReceiptDialogState::CancelResult::Refused);
        QCOMPARE(said.size(), 1);
        QCOMPARE(said.first().first().toString(), qtTrId("checkout.AlreadyCancelled"));
        QCOMPARE(view.header.status, QStringLiteral("I"));
        QTRY_VERIFY_WITH_TIMEOUT(shown.size() > 0, 10000);
        QCOMPARE(manager.totalSale, before - Money::fromBaht(253));
        const auto r34 = std::find_if(manager.receiptItemListData.cbegin(), manager.receiptItemListData.cend(),
                                      [](const ReceiptItemModel &r) { return r.docNo == u"R34"; });
        QVERIFY(r34 != manager.receiptItemListData.cend());
        QCOMPARE(r34->status, QStringLiteral("I"));
        svc().exec(drop);
    }

    void cancelNeedsTheRight()
    {
        ViewReceiptDialogState s({}, {QStringLiteral("A"), QStringLiteral("R32")});
        s.cancelReceiptRight = QStringLiteral("N");
        QSignalSpy messages(&s, &ViewReceiptDialogState::message);
        QCOMPARE(run(s.doCancel()).value, ViewReceiptDialogState::CancelResult::NotAllowed);
        QCOMPARE(messages.first().first().toString(), qtTrId("app.NotAllowReceiptCancel"));
        QCOMPARE(svc().scalar(QStringLiteral("SELECT Status FROM bill_header WHERE DocNo = 'R32'")), QStringLiteral("A"));
    }

    void screens()
    {
        ReceiptMan man;
        man.resize(900, 700);
        man.show();
        QTRY_VERIFY(!man.state()->paymentTypeList.isEmpty());
        run(man.state()->selectDateFrom(QDate::fromString(kDay, Qt::ISODate)));
        QCOMPARE(man.cards()->model()->rowCount(), 3);
        QVERIFY(man.cards()->model()->index(1, 0).data(Qt::AccessibleTextRole).toString().contains(QStringLiteral("1,234.50")));
        // The split payment's mark opens its payment detail with the receipt's total.
        man.onSelectItem(1, true);
        auto *detail = man.window()->findChild<ViewPaymentDetailDialog *>();
        QVERIFY(detail);
        QTRY_VERIFY(detail->isVisible());
        bool totalShown = false;
        for (QLabel *l : detail->findChildren<QLabel *>())
            totalShown = totalShown || l->text() == QStringLiteral("1,234.50");
        QVERIFY(totalShown);
        detail->close();

        man.onSelectItem(1);
        auto *view = man.findChild<ViewReceiptDialog *>();
        QVERIFY(view);
        QTRY_COMPARE(view->state()->receiptItemData.size(), 1);
        for (QWidget *w : view->findChildren<QWidget *>())
            if (w->inherits("QAbstractButton") && w->isVisible())
                QVERIFY2(!w->accessibleName().isEmpty(), qPrintable(w->objectName()));
        ConfirmDialog::setNextAnswers({false});
        run(view->showDialogCancel());
        QCOMPARE(svc().scalar(QStringLiteral("SELECT Status FROM bill_header WHERE DocNo = 'R32'")), QStringLiteral("A"));
    }

    // A till stopped between its header and its payment: its receipt is
    // listed as in progress at that till, its amount is not counted (nor
    // handed to the day's stored total) and it is never reprinted as a paid
    // receipt. Once its till stores the payment, it counts and prints.
    void aReceiptInProgressIsNotTaken()
    {
        const QString docNo = QStringLiteral("R3IP");
        const QString day = QDate::currentDate().toString(Qt::ISODate);
        brontel::test::UndoOnExit removeHeader(svc(), QStringLiteral("DELETE FROM bill_header WHERE DocNo = 'R3IP'"));
        brontel::test::UndoOnExit removePayment(svc(), QStringLiteral("DELETE FROM bill_payment WHERE DocNo = 'R3IP'"));
        StandInPrinter printer(QStringLiteral("127.0.0.63"));
        QVERIFY2(printer.isRunning(), qPrintable(printer.errorText()));
        printReceiptsOn(printer);
        ReceiptManState s;
        QVERIFY(run(s.loadBillHeaderList()).value.value_or(false));
        const Money before = s.totalSale;
        const QString accumulated = QStringLiteral("SELECT SaleCents FROM daily_sale_accu WHERE SaleDate = ?1");
        QCOMPARE(svc().scalar(accumulated, {day}).toLongLong(), before.satang());

        const QString till = brontel::test::leaveReceiptInProgress(docNo, QStringLiteral("253.00"), QStringLiteral("owner"));
        QVERIFY(!till.isEmpty());
        QVERIFY(run(s.loadBillHeaderList()).value.value_or(false));
        QCOMPARE(s.totalSale, before);
        QCOMPARE(s.totalInProgress, Money::fromBaht(253));
        QCOMPARE(svc().scalar(accumulated, {day}).toLongLong(), before.satang());
        int row = -1;
        for (int i = 0; i < s.receiptItemListData.size(); ++i)
            if (s.receiptItemListData.at(i).docNo == docNo)
                row = i;
        QVERIFY(row >= 0);
        QVERIFY(s.inProgress(row));
        const QString since = s.receiptItemListData.at(row).docDate.mid(11, 5);
        const QString line = s.paymentLine(row);
        QCOMPARE(line, qtTrId("receipt.InProgressAt").arg(till, since) + QStringLiteral(" : 253.00"));

        // The reprint reads the receipt afresh and refuses, saying why.
        ViewReceiptDialogState view({}, {QStringLiteral("A"), docNo});
        run(view.doInitial());
        QVERIFY2(view.inProgressNote.contains(till), qPrintable(view.inProgressNote));
        QSignalSpy said(&view, &ViewReceiptDialogState::message);
        QCOMPARE(run(view.doPrintReceipt()).value.value_or(true), false);
        QCOMPARE(said.size(), 1);
        QCOMPARE(said.first().first().toString(),
                 qtTrId("checkout.ReprintInProgress").arg(docNo, qtTrId("receipt.InProgressAt").arg(till, since)));
        QCOMPARE(printer.jobCount(), 0);

        // On the screen: the card says where it is in progress, the footer
        // keeps it out of the total and says so.
        {
            ReceiptMan man;
            man.resize(1024, 768);
            man.show();
            QTRY_VERIFY(man.cards()->model()->rowCount() > row);
            const QString card = man.cards()->model()->index(row, 0).data(Qt::AccessibleTextRole).toString();
            QVERIFY2(card.contains(line) && card.contains(qtTrId("checkout.NotCountedYet")), qPrintable(card));
            QCOMPARE(man.findChild<QLabel *>(QStringLiteral("totalSale"))->text(), before.displayText());
            auto *note = man.findChild<QLabel *>(QStringLiteral("inProgressTotal"));
            QTRY_VERIFY(note->isVisible());
            QCOMPARE(note->text(), qtTrId("checkout.InProgressNotCounted").arg(QStringLiteral("253.00")));
        }

        // Its till comes back and stores the payment: now it is taken.
        QVERIFY(brontel::test::payReceiptInProgress(docNo, QStringLiteral("253.00")));
        QVERIFY(run(s.loadBillHeaderList()).value.value_or(false));
        QCOMPARE(s.totalSale, before + Money::fromBaht(253));
        QVERIFY(s.totalInProgress.isZero());
        QVERIFY(!s.inProgress(row));
        QCOMPARE(svc().scalar(accumulated, {day}).toLongLong(), (before + Money::fromBaht(253)).satang());
        QVERIFY(run(view.doPrintReceipt()).value.value_or(false));
        QVERIFY(!printer.waitForJobLog(1).isEmpty());
    }

    // A receipt stored by another terminal shows after a pull, the refresh
    // button or F5.
    void refreshShowsAReceiptStoredElsewhere_data()
    {
        ScreenTest::refreshRows();
    }
    void refreshShowsAReceiptStoredElsewhere()
    {
        QFETCH(QString, how);
        ReceiptMan man;
        man.resize(900, 700);
        man.show();
        QTRY_VERIFY(!man.state()->paymentTypeList.isEmpty());
        run(man.state()->selectDateFrom(QDate::fromString(kDay, Qt::ISODate)));
        const int before = man.cards()->model()->rowCount();
        svc().exec(QStringLiteral("INSERT INTO bill_header (DocNo, Status, UpdateType, DocDate, UserID, TableNo,"
                                  " ProductAmount, GrandTotalAmount, PaymentType, TaxType)"
                                  " VALUES (?1, 'A', 'POS', ?2, 'cashier', '', '5', '5', '1', 'N')"),
                   {QStringLiteral("R3P") + how, kDay + QStringLiteral(" 11:00:00")});
        ScreenTest::refreshAs(how, man.cards());
        QTRY_COMPARE(man.cards()->model()->rowCount(), before + 1);
    }
};

QTEST_MAIN(TestReceipts)
#include "tst_receipts.moc"
