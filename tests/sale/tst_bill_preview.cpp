// A table's bill, end to end against the real stand-in service and a
// stand-in receipt printer: the preview fills the device's cart from the
// table's orders, a customer change, the check list with its PromptPay QR,
// a cash payment that stores the receipt and frees the table, and a refused
// receipt that leaves the table's orders open for another Pay.
#include "Payment.h"
#include "ReadAgainButton.h"
#include "PaymentState.h"
#include "PreviewReceiptDialog.h"
#include "PreviewReceiptDialogState.h"
#include "QrDecode.h"
#include "ReceiptNoDialog.h"
#include "SaleScreens.h"
#include "ScreenTest.h"
#include "SaleRows.h"
#include "StandInPrinter.h"
#include "UndoOnExit.h"

#include "CallRunner.h"
#include "ChangedPreference.h"
#include "FaultProxy.h"
#include "LocalResponder.h"
#include "StepFault.h"
#include "shell/ReadAgainBar.h"
#include "client/BillApi.h"
#include "client/CartApi.h"
#include "documents/DocNumbers.h"
#include "client/PromptPay.h"
#include "documents/JournalRecords.h"
#include "documents/JournalStore.h"
#include "documents/SaveJournal.h"
#include "records/OrderDetailModel.h"
#include "records/OrderHeaderModel.h"
#include "shell/AppSetting.h"
#include "shell/ScreenRegistry.h"
#include "printing/PrintJobsImpl.h"
#include "printing/PrintQueue.h"
#include "shell/PreferenceStore.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QRegularExpression>
#include <QPushButton>
#include <QTableView>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

using brontel::test::orderLine;
using brontel::test::ScreenTest;
using brontel::test::spinUntil;

namespace {

const QString kDevice = QStringLiteral("BILLTEST1");
const QString kDrawer = QStringLiteral("drawer pin=2 on=51 off=48");

} // namespace

class TestBillPreview : public QObject
{
    Q_OBJECT
    std::unique_ptr<ScreenTest> m_env;
    std::unique_ptr<StandInPrinter> m_printer;
    std::unique_ptr<QWidget> m_screen;
    int m_jobs = 0;

    ScreenTest &env() { return *m_env; }
    QString scalar(const QString &sql, const QStringList &values = {})
    {
        return env().service().scalar(sql, values);
    }
    QStringList column(const QString &sql, const QStringList &values = {})
    {
        QStringList out;
        for (const auto &row : env().service().query(sql, values))
            out << row.first();
        return out;
    }

    // A table with one open order of three lines: two adult buffets (not
    // counted, no stock), a coconut water kept in stock and a tom yum that
    // takes no discount: 50 + 180 = 230.
    void seedTable(const QString &tableNo)
    {
        const QString orderId = QStringLiteral("ODR-") + tableNo;
        OrderHeaderModel h = brontel::test::orderHeader(orderId, tableNo, QStringLiteral("230.0"));
        h.userName = QStringLiteral("cashier");
        h.deviceID = kDevice;
        AWAIT_DONE(myAPI::addOrderHeader(h));
        AWAIT_DONE(myAPI::addOrderDetail(orderLine(orderId, 1, "10", QStringLiteral("บุฟเฟต์ผู้ใหญ่ Buffet adult"),
                                                   "2", "399", "N", "0")));
        AWAIT_DONE(myAPI::addOrderDetail(orderLine(orderId, 2, "9", QStringLiteral("น้ำมะพร้าว Coconut water"), "1",
                                                   "50", "Y")));
        AWAIT_DONE(myAPI::addOrderDetail(orderLine(orderId, 3, "4", QStringLiteral("ต้มยำกุ้ง Tom Yum Goong"), "1",
                                                   "180", "N", "0")));
    }

    // The preview as the boards open it, loaded.
    PreviewReceiptDialog *openPreview(const QString &tableNo)
    {
        const QStringList args{tableNo, QStringLiteral("โต๊ะ Table ") + tableNo, QStringLiteral("C0000")};
        auto *dialog = qobject_cast<PreviewReceiptDialog *>(
            screens::openWith(QStringLiteral("PreviewReceiptDialog"), args, m_screen.get()));
        if (!dialog)
            return nullptr;
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        QSignalSpy loading(dialog->state(), &PreviewReceiptDialogState::loadingChanged);
        dialog->open();
        if (!spinUntil([&] { return loading.count() >= 2; }))
            return nullptr;
        return dialog;
    }

    // Cancels the table's open orders when the case ends, passed or not.
    static brontel::test::UndoOnExit closingTable(const QString &tableNo)
    {
        return brontel::test::UndoOnExit([tableNo] {
            const QString why = brontel::test::failure(brontel::test::run(myAPI::cancelAllOrder(tableNo)));
            if (!why.isEmpty())
                qWarning("table %s not cleared: %s", qPrintable(tableNo), qPrintable(why));
            return why.isEmpty();
        });
    }

    int tableBills(const QString &tableNo)
    {
        return scalar("SELECT COUNT(*) FROM bill_header WHERE TableNo = ?1", {tableNo}).toInt();
    }

    int cartRows() { return scalar("SELECT COUNT(*) FROM sale_item_temp WHERE DeviceID = ?1", {kDevice}).toInt(); }

    // Pay on the preview up to a payment dialog whose types are loaded.
    PaymentState *openPayment(PreviewReceiptDialog *dialog)
    {
        dialog->doPay();
        if (!spinUntil([&] { return dialog->paymentDialog() != nullptr; }))
            return nullptr;
        PaymentState *state = dialog->paymentDialog()->state();
        if (!spinUntil([&] { return state->typesLoaded; }))
            return nullptr;
        return state;
    }

    // Pay again on the preview, with its payment type: the bill kept from
    // the Pay before is finished under the same receipt.
    void payAgainFinishes(PreviewReceiptDialog *dialog, const QString &receiptNo)
    {
        PaymentState *again = openPayment(dialog);
        QVERIFY(again);
        again->doPayWith();
        QCOMPARE(again->pay(), PaymentState::PayStep::Saved);
        QTRY_VERIFY_WITH_TIMEOUT(dialog->receiptDialog() != nullptr, 60000);
        QCOMPARE(dialog->state()->receiptNo(), receiptNo);
    }

    static int visiblePayments()
    {
        int n = 0;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<Payment *>(w) && w->isVisible())
                ++n;
        return n;
    }

private slots:
    void initTestCase()
    {
        PrinterJobs::install();
        m_env = std::make_unique<ScreenTest>();
        QVERIFY2(env().isRunning(), qPrintable(env().errorText()));
        QVERIFY2(env().signInAs(QStringLiteral("cashier")), qPrintable(env().errorText()));
        env().useDevice(kDevice);
        AWAIT(posId, myAPI::buildPosID(kDevice));
        QVERIFY(!posId.isEmpty());
        prefs::set(prefs::PosID, posId);
        appSetting.posID = posId;
        prefs::set(prefs::TaxType, QStringLiteral("N"));
        prefs::set(prefs::ServiceCharge, QStringLiteral("0"));
        m_printer = std::make_unique<StandInPrinter>(QStringLiteral("127.0.0.97"));
        QVERIFY2(m_printer->isRunning(), qPrintable(m_printer->errorText()));
        QVERIFY(env().service().exec("UPDATE printer SET PrintAddress = ?1 WHERE RecordID = 1",
                                     {m_printer->address()}));
        appSetting.printReceiptPath = QStringLiteral("NETWORK");
        sale::registerScreens();
        m_screen = std::make_unique<QWidget>();
        m_screen->resize(1280, 800);
        m_screen->show();
    }

    void cleanup()
    {
        ScreenTest::closeDialogs();
        Payment::progressDone();
    }

    // Three lines previewed: three cart rows, the buffet line unpriced;
    // paid exactly in cash after a double tap on Pay: one receipt with three
    // lines, one payment and one stock line, the drawer opened, the table's
    // orders closed and the table free on the board.
    void paidInCash()
    {
        seedTable("T01");
        const int billsBefore = tableBills("T01");
        const QString coconutBefore = scalar("SELECT Qty FROM stock_onhand WHERE ProductID = '9'");
        PreviewReceiptDialog *dialog = openPreview("T01");
        QVERIFY(dialog);
        PreviewReceiptDialogState *state = dialog->state();
        QVERIFY2(state->loaded(), qPrintable(state->loadError()));
        QCOMPARE(state->OrderGroupItem.size(), 3);
        QCOMPARE(state->buffet, QStringList({"Y", "N", "N"}));
        QCOMPARE(state->grandTotal, QStringLiteral("230.00"));
        QCOMPARE(cartRows(), 3);
        QCOMPARE(dialog->linesView()->model()->index(0, 2).data().toString(), QStringLiteral("0.00"));
        QVERIFY(dialog->width() <= 480);

        // Two quick taps open one payment dialog.
        dialog->doPay();
        PaymentState *pay = openPayment(dialog);
        QVERIFY(pay);
        QCOMPARE(visiblePayments(), 1);
        QCOMPARE(pay->paymentTypeCode, QStringLiteral("CS"));
        for (const QString &k : {"2", "3", "0"})
            pay->calcPad(k);
        QSignalSpy printed(dialog, &PreviewReceiptDialog::receiptPrinted);
        QCOMPARE(pay->pay(), PaymentState::PayStep::ChangeShown);
        QCOMPARE(pay->pay(), PaymentState::PayStep::Saved);
        QTRY_VERIFY_WITH_TIMEOUT(dialog->receiptDialog() != nullptr, 60000);

        const QString receiptNo = state->receiptNo();
        QVERIFY(receiptNo.startsWith("R"));
        QCOMPARE(tableBills("T01"), billsBefore + 1);
        QCOMPARE(scalar("SELECT UpdateType || '|' || GrandTotalAmount || '|' || ReceiveAmount || '|' || ChangeAmount "
                        "|| '|' || CustomerCode FROM bill_header WHERE DocNo = ?1", {receiptNo}),
                 "RECEIPT|230.00|230.00|0.00|C0000");
        QCOMPARE(column("SELECT ItemNo || ':' || ProductCode || ':' || Buffet || ':' || UpdateType FROM bill_detail "
                        "WHERE DocNo = ?1 ORDER BY CAST(ItemNo AS INTEGER)", {receiptNo}),
                 QStringList({"1:10:Y:RECEIPT", "2:9:N:RECEIPT", "3:4:N:RECEIPT"}));
        QCOMPARE(column("SELECT PayType || ':' || PayAmount FROM bill_payment WHERE DocNo = ?1", {receiptNo}),
                 QStringList{"CS:230.00"});
        const QString stockNo = scalar("SELECT DocNo FROM stock_header WHERE DocRefer = ?1 AND DocType = 'SDS'",
                                       {receiptNo});
        QVERIFY(stockNo.startsWith("SDS"));
        QCOMPARE(column("SELECT ItemNo || ':' || ProductID || ':' || Qty FROM stock_detail WHERE DocNo = ?1",
                        {stockNo}),
                 QStringList{"1:9:1"});
        QCOMPARE(scalar("SELECT Qty FROM stock_onhand WHERE ProductID = '9'").toDouble(),
                 coconutBefore.toDouble() - 1);
        QCOMPARE(scalar("SELECT COUNT(*) FROM order_header WHERE TableNo = 'T01' AND OrderStatus = 'A'"), "0");

        // The receipt, with the drawer kick of a cash payment.
        QTRY_COMPARE_WITH_TIMEOUT(printed.count(), 1, 60000);
        QVERIFY(printed.first().first().toBool());
        const QStringList log = m_printer->waitForJobLog(++m_jobs);
        QVERIFY2(log.contains(kDrawer), qPrintable(log.join('\n')));

        // Closing the receipt number empties the cart and accepts the preview.
        QSignalSpy finished(dialog, &QDialog::finished);
        QTest::mouseClick(dialog->receiptDialog()->closeButton(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 30000);
        QCOMPARE(finished.first().first().toInt(), int(QDialog::Accepted));
        QCOMPARE(cartRows(), 0);

        AWAIT(tables, myAPI::getTableOrder(QString(), QStringLiteral("1")));
        bool seen = false;
        for (const OrderTableModel &t : tables)
            if (t.tableNo == QLatin1String("T01")) {
                seen = true;
                QCOMPARE(t.totalAmount, QStringLiteral("0"));
            }
        QVERIFY(seen);
    }

    // Another customer: the table's orders take it, its discount lowers the
    // discountable lines, and the cart still holds each line once.
    void customerChange()
    {
        auto closeTable = closingTable(QStringLiteral("T02"));
        seedTable("T02");
        const int billsBefore = tableBills("T02");
        PreviewReceiptDialog *dialog = openPreview("T02");
        QVERIFY(dialog);
        QCOMPARE(cartRows(), 3);
        QSignalSpy selected(dialog, &PreviewReceiptDialog::customerSelected);
        dialog->showCustomerDialog();
        QVERIFY(dialog->customerDialog());
        QPushButton *somchai = nullptr;
        for (QPushButton *card : dialog->customerDialog()->cards())
            if (card->accessibleName().contains(QStringLiteral("Somchai")))
                somchai = card;
        QVERIFY(somchai);
        QTest::mouseClick(somchai, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(selected.count(), 1, 30000);
        QCOMPARE(selected.first(), QVariantList({QStringLiteral("C0001"), QStringLiteral("T02")}));
        QCOMPARE(scalar("SELECT CustomerCode FROM order_header WHERE TableNo = 'T02' AND OrderStatus = 'A'"),
                 "C0001");
        QCOMPARE(cartRows(), 3);
        PreviewReceiptDialogState *state = dialog->state();
        QCOMPARE(state->buffet.size(), state->OrderGroupItem.size());
        // 10 % off the coconut water only (the tom yum takes no discount).
        QCOMPARE(state->summary.discountAmount, Money::fromBaht(5));
        QCOMPARE(state->grandTotal, QStringLiteral("225.00"));
        QCOMPARE(state->tableBill().customerCode, QStringLiteral("C0001"));

        QSignalSpy finished(dialog, &QDialog::finished);
        dialog->doClose();
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 30000);
        QCOMPARE(finished.first().first().toInt(), int(QDialog::Rejected));
        QCOMPARE(cartRows(), 0);
        QCOMPARE(tableBills("T02"), billsBefore);
        QVERIFY(closeTable.now());
    }

    // The check list with PromptPay: its three lines stored under a CKL
    // number and a printed QR that pays the bill's amount to the account.
    void checkListWithQr()
    {
        auto closeTable = closingTable(QStringLiteral("T03"));
        seedTable("T03");
        const int billsBefore = tableBills("T03");
        PreviewReceiptDialog *dialog = openPreview("T03");
        QVERIFY(dialog);
        PaymentState *pay = openPayment(dialog);
        QVERIFY(pay);
        int qr = -1;
        for (int i = 0; i < pay->paymentTypes.size(); ++i)
            if (pay->paymentTypes.at(i).type == QLatin1String("QR"))
                qr = i;
        QVERIFY(qr >= 0);
        pay->selectPaymentType(qr);
        QCOMPARE(pay->paymentTypeCode, QStringLiteral("QR"));
        QSignalSpy printed(dialog, &PreviewReceiptDialog::checkListPrinted);
        // The dialog's check-list callback with the QR payment chosen (its
        // key takes no tap while the QR's amount is shown).
        pay->args.onCheckList(pay->outcome());
        QTRY_COMPARE_WITH_TIMEOUT(printed.count(), 1, 60000);
        QVERIFY(printed.first().first().toBool());
        m_printer->waitForJobLog(++m_jobs);

        const QString checkNo = scalar("SELECT DocNo FROM preview_bill_header WHERE DeviceID = ?1 AND TableNo = 'T03'",
                                       {kDevice});
        QVERIFY(checkNo.startsWith("CKL"));
        QCOMPARE(scalar("SELECT COUNT(*) FROM preview_bill_detail WHERE DeviceID = ?1 AND DocNo = ?2",
                        {kDevice, checkNo}),
                 "3");
        const QString expected = myAPI::genQrCode(QStringLiteral("0812345678"), 230.0);
        QVERIFY(!expected.isEmpty());
        QCOMPARE(decodeQrCodes(m_printer->jobImage(m_jobs)), QStringList{expected});
        // A check list stores no receipt and leaves the payment dialog open.
        QCOMPARE(tableBills("T03"), billsBefore);
        QVERIFY(dialog->paymentDialog() && dialog->paymentDialog()->isVisible());
        QVERIFY(closeTable.now());
    }

    // A check list of another bill of the table, left unfinished, is
    // cleared before a new one; the till's own disk full refuses the clear
    // before it leaves, and the cashier is told it is that disk, never the
    // service. With space again the new check list is stored and printed.
    void checkListClearedOnAFullDiskNamesTheDisk()
    {
        auto closeTable = closingTable(QStringLiteral("T07"));
        seedTable("T07");
        journal::SaveJournal left(QStringLiteral("CheckList"), QStringLiteral("T07"));
        left.open(journal::Rule::Finish);
        left.put(journal::CheckListRecord{QStringLiteral("another bill"), QStringLiteral("CKL-LEFT")});
        QVERIFY(journal::store::commit());
        PreviewReceiptDialog *dialog = openPreview("T07");
        QVERIFY(dialog);
        PaymentState *pay = openPayment(dialog);
        QVERIFY(pay);
        QSignalSpy printed(dialog, &PreviewReceiptDialog::checkListPrinted);
        const QString folder = QFileInfo(journal::store::fileName()).absolutePath();
        {
            FullDisk full(folder);
            pay->args.onCheckList(pay->outcome());
            const QString notSaved = qtTrId("bill.CheckListNotSaved").section(QStringLiteral("%1"), 0, 0);
            QString told;
            QTRY_VERIFY_WITH_TIMEOUT((told = ScreenTest::snackText()).startsWith(notSaved), 30000);
            QVERIFY2(told.contains(QDir::toNativeSeparators(folder)), qPrintable(told));
            QVERIFY2(!told.contains(qtTrId("client.ServiceNotReached")), qPrintable(told));
            QVERIFY2(!told.contains(qtTrId("payment.NoDocumentNumber")), qPrintable(told));
        }
        QCOMPARE(printed.count(), 0);
        QCOMPARE(journal::SaveJournal(QStringLiteral("CheckList"), QStringLiteral("T07"))
                     .record<journal::CheckListRecord>()
                     .checkListNo,
                 QStringLiteral("CKL-LEFT"));

        pay->args.onCheckList(pay->outcome());
        QTRY_COMPARE_WITH_TIMEOUT(printed.count(), 1, 60000);
        QVERIFY(printed.first().first().toBool());
        m_printer->waitForJobLog(++m_jobs);
        QVERIFY(journal::SaveJournal::unfinished(QStringLiteral("CheckList")).isEmpty());
        QVERIFY(closeTable.now());
    }

    // A Pay stopped part-way says first what the service holds, as its list
    // does: the till's disk full as the stock is written (part stored), or
    // as the table's close is sent (all of the bill stored, its end not
    // recorded on the till), or the payment's reply lost (it may be
    // stored). Nothing prints meanwhile. With space again, or the link
    // back, Pay again finishes the same receipt: it prints once, under its
    // number, with the drawer kick of its cash payment, and nothing is left
    // for a later start to print.
    void aStopIsToldAsItStandsAndItsReceiptPrintsOnce_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("fullAt");       // the step whose leaving fills the disk
        QTest::addColumn<QString>("replyLost");    // the script whose reply never comes
        QTest::addColumn<QString>("head");         // the message's text id
        QTest::newRow("disk full at the stock") << "T08" << "stock.header" << "" << "bill.BillPartlyStored";
        QTest::newRow("disk full at the table's close") << "T09" << "close.reset" << "" << "bill.BillStoredNotEnded";
        QTest::newRow("payment unanswered") << "T10" << "" << "AddBillPayment" << "bill.BillMayBeStored";
    }
    void aStopIsToldAsItStandsAndItsReceiptPrintsOnce()
    {
        QFETCH(QString, table);
        QFETCH(QString, fullAt);
        QFETCH(QString, replyLost);
        QFETCH(QString, head);
        seedTable(table);
        auto closeTable = closingTable(table);
        brontel::test::StepFault fault(env().service(), fullAt, replyLost);

        PreviewReceiptDialog *dialog = openPreview(table);
        QVERIFY(dialog);
        PreviewReceiptDialogState *state = dialog->state();
        QSignalSpy failed(state, &PreviewReceiptDialogState::saveFailed);
        QSignalSpy printed(dialog, &PreviewReceiptDialog::receiptPrinted);
        PaymentState *pay = openPayment(dialog);
        QVERIFY(pay);
        for (const QString &k : {"2", "3", "0"})
            pay->calcPad(k);
        QCOMPARE(pay->pay(), PaymentState::PayStep::ChangeShown);
        QCOMPARE(pay->pay(), PaymentState::PayStep::Saved);
        QTRY_VERIFY_WITH_TIMEOUT(!failed.isEmpty() || dialog->receiptDialog(), 60000);
        QVERIFY(fault.met());
        QVERIFY2(!dialog->receiptDialog(), "the Pay was shown as done while the till had not recorded it");
        const QString receiptNo = state->receiptNo();
        QVERIFY(!receiptNo.isEmpty());
        const QString told = failed.first().first().toString();
        const QString headText = qtTrId(head.toLatin1().constData());
        QVERIFY2(told.startsWith(headText.section(QLatin1Char('%'), 0, 0)), qPrintable(told));
        QVERIFY2(!told.startsWith(qtTrId("bill.BillNotSaved").section(QLatin1Char('%'), 0, 0)), qPrintable(told));
        // The list is what the service holds.
        const bool listed = !fullAt.isEmpty();
        QCOMPARE(told.contains(qtTrId("payment.StoredReceipt").arg(receiptNo, QStringLiteral("230.00"))), listed);
        QCOMPARE(scalar("SELECT COUNT(*) FROM bill_payment WHERE DocNo = ?1", {receiptNo}), "1");
        QCOMPARE(told.contains(qtTrId("payment.StoredPayment").arg(QStringLiteral("230.00"),
                                                                   scalar("SELECT Description FROM bill_payment "
                                                                          "WHERE DocNo = ?1", {receiptNo}))),
                 listed);
        const bool closed =
            scalar("SELECT COUNT(*) FROM order_header WHERE TableNo = ?1 AND OrderStatus = 'A'", {table}) == "0";
        QCOMPARE(told.contains(qtTrId("bill.StoredTableClosed")), closed);
        QCOMPARE(told.contains(qtTrId("client.NoAnswerBeingChecked")), !listed);
        QCOMPARE(printed.count(), 0);
        QCOMPARE(m_printer->jobCount(), m_jobs);

        fault.clear();
        payAgainFinishes(dialog, receiptNo);
        if (QTest::currentTestFailed())
            return;
        QTRY_COMPARE_WITH_TIMEOUT(printed.count(), 1, 60000);
        QVERIFY(printed.first().first().toBool());
        const QStringList log = m_printer->waitForJobLog(++m_jobs);
        QCOMPARE(log.count(kDrawer), 1);
        // Told as printed under its number (a bar on the preview).
        const QString printedAs =
            qtTrId("printing.Printed").section(QStringLiteral("%2"), 0, 0).arg(qtTrId("printing.DocReceipt").arg(receiptNo));
        QStringList bars;
        for (QWidget *w : QApplication::allWidgets())
            if (auto *bar = qobject_cast<QLabel *>(w); bar && w->objectName() == u"SnackBar")
                bars << bar->text();
        QVERIFY2(bars.filter(printedAs).size() == 1, qPrintable(bars.join(u'\n')));
        QCOMPARE(scalar("SELECT COUNT(*) FROM bill_header WHERE TableNo = ?1", {table}), "1");
        QCOMPARE(scalar("SELECT COUNT(*) FROM bill_payment WHERE DocNo = ?1", {receiptNo}), "1");
        QCOMPARE(scalar("SELECT COUNT(*) FROM bill_detail WHERE DocNo = ?1", {receiptNo}), "3");
        QCOMPARE(scalar("SELECT COUNT(*) FROM order_header WHERE TableNo = ?1 AND OrderStatus = 'A'", {table}), "0");
        // Nothing is kept for a later start to print again.
        QVERIFY(!journal::SaveJournal::unfinished(QStringLiteral("TableBill")).contains(table));
        QVERIFY(journal::SaveJournal::unfinished(PrintQueue::kJournalKind).isEmpty());
        QCOMPARE(m_printer->jobCount(), m_jobs);
    }

    // A bill whose lines could not be read says why on the bill until it is
    // read, nothing on it is payable, and its bar reads it again.
    void aBillNotReadSaysSoUntilReadAgain_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("lines refused") << "B01" << QStringLiteral("GetTable2BillGroupItem") << 500 << QByteArray();
        QTest::newRow("lines unreadable") << "B02" << QStringLiteral("GetTable2BillGroupItem") << 200 << QByteArray("[{");
        QTest::newRow("buffet flags refused") << "G01" << QStringLiteral("GetProductSearch") << 404 << QByteArray();
    }
    void aBillNotReadSaysSoUntilReadAgain()
    {
        QFETCH(QString, table);
        QFETCH(QString, script);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        seedTable(table);
        auto closing = closingTable(table);
        brontel::test::FaultProxy proxy(env().service());
        auto through = brontel::test::changedPreference(prefs::ServerName, proxy.base());
        proxy.answer(script, status, body);
        PreviewReceiptDialog *dialog = openPreview(table);
        QVERIFY(dialog);
        ReadAgainBar *bar = dialog->readAgainBar();
        QVERIFY(bar->isVisible());
        QVERIFY2(bar->message().contains(script + QStringLiteral(".php")), qPrintable(bar->message()));
        QPushButton *again = brontel::test::readAgainButton(dialog);
        QVERIFY(again && again->isEnabled());
        const auto start = brontel::test::run(dialog->state()->beginPay());
        QVERIFY(start.ok());
        QCOMPARE(*start.value, PreviewReceiptDialogState::PayStart::NothingToPay);
        QCOMPARE(dialog->state()->payMessage, bar->message());
        // Its totals are not known: none reads as an amount (0.00).
        auto *totals = dialog->findChild<QFrame *>(QStringLiteral("totals"));
        QVERIFY(totals);
        static const QRegularExpression amount(QStringLiteral("^-?[0-9,]+\\.[0-9]{2}$"));
        for (QLabel *l : totals->findChildren<QLabel *>())
            QVERIFY2(!amount.match(l->text()).hasMatch(), qPrintable(l->objectName() + QStringLiteral(": ") + l->text()));
        auto *total = dialog->findChild<QLabel *>(QStringLiteral("grandTotal"));
        QVERIFY(total);
        QCOMPARE(total->text(), QStringLiteral("?"));

        proxy.disarm();
        again->click();
        QTRY_VERIFY_WITH_TIMEOUT(!bar->isVisible(), 30000);
        QVERIFY(dialog->state()->loaded());
        QCOMPARE(dialog->state()->OrderGroupItem.size(), 3);
        QTRY_VERIFY(amount.match(total->text()).hasMatch());
        dialog->close();
    }

    // On a link that answers nothing (or trickles) the bill is told not read
    // at the first post left without an answer, one time-out after it went,
    // and nothing after it is sent; with the link back, Read again opens
    // the whole bill.
    void aDeadLinkIsToldAtItsFirstTimeout_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<bool>("trickles");
        QTest::newRow("no answer") << QStringLiteral("G03") << false;
        QTest::newRow("trickling") << QStringLiteral("G04") << true;
    }
    void aDeadLinkIsToldAtItsFirstTimeout()
    {
        QFETCH(QString, table);
        QFETCH(bool, trickles);
        seedTable(table);
        auto closing = closingTable(table);
        brontel::test::LocalResponder dead;
        if (trickles) {
            dead.trickleMs = 200;
            dead.body = QByteArray(2000, ' ') + "[]";
        } else {
            dead.mode = brontel::test::LocalResponder::Mode::Hold;
        }
        auto timeout = brontel::test::changedPreference(prefs::ServiceTimeoutMs, 1500);
        auto away = brontel::test::changedPreference(prefs::ServerName, dead.base());
        const QStringList args{table, QStringLiteral("โต๊ะ Table ") + table, QStringLiteral("C0000")};
        auto *dialog = qobject_cast<PreviewReceiptDialog *>(
            screens::openWith(QStringLiteral("PreviewReceiptDialog"), args, m_screen.get()));
        QVERIFY(dialog);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        qsizetype sentWhenTold = -1;
        connect(dialog->state(), &PreviewReceiptDialogState::loadFailed, this, [&] {
            if (sentWhenTold < 0)
                sentWhenTold = dead.requests.size();
        });
        QSignalSpy loading(dialog->state(), &PreviewReceiptDialogState::loadingChanged);
        dialog->open();
        QVERIFY2(spinUntil([&] { return loading.count() >= 2; }), "the bill's opening never ended");
        QCOMPARE(sentWhenTold, qsizetype(1));
        QCOMPARE(dead.requests.size(), 1);
        ReadAgainBar *bar = dialog->readAgainBar();
        QVERIFY(bar->isVisible());
        QVERIFY(!dialog->state()->loaded());

        away.now();
        QPushButton *again = brontel::test::readAgainButton(dialog);
        QVERIFY(again && again->isEnabled());
        again->click();
        QTRY_VERIFY_WITH_TIMEOUT(!bar->isVisible(), 30000);
        QVERIFY(dialog->state()->loaded());
        QCOMPARE(dialog->state()->OrderGroupItem.size(), 3);
        QCOMPARE(dead.requests.size(), 1);
        dialog->close();
    }

    // Another till's receipt for the table's order whose total is no number
    // is not paid by whatever payment it has: the bill is not read, told
    // with the receipt named, nothing payable; read again once the receipt
    // is cancelled, the bill shows whole.
    void aReceiptTotalThatIsNoNumberPaysNothing()
    {
        const QString table = QStringLiteral("G02");
        seedTable(table);
        auto closing = closingTable(table);
        const QString receipt = QStringLiteral("R-NAN-") + table;
        brontel::test::UndoOnExit removeReceipt(env().service(), QStringLiteral("DELETE FROM bill_header WHERE DocNo = ?1"),
                                                {receipt});
        BillHeaderModel h;
        h.docNo = receipt;
        h.updateType = QStringLiteral("RECEIPT");
        h.tableNo = table;
        h.orderNo = QStringLiteral("ODR-") + table;
        h.deviceID = QStringLiteral("OTHERTILL");
        h.grandTotalAmount = QStringLiteral("a lot");
        AWAIT_DONE(myAPI::addBillHeader(h));
        AWAIT_DONE(myAPI::saveBillPayment({}, receipt, QStringLiteral("RECEIPT"), QStringLiteral("CS"),
                                          QStringLiteral("Cash"), QStringLiteral("1.00")));
        PreviewReceiptDialog *dialog = openPreview(table);
        QVERIFY(dialog);
        ReadAgainBar *bar = dialog->readAgainBar();
        QVERIFY2(bar->isVisible(), qPrintable(dialog->state()->standingNotes().join(u'\n')));
        QVERIFY2(bar->message().contains(receipt) && bar->message().contains(QStringLiteral("a lot")),
                 qPrintable(bar->message()));
        const auto start = brontel::test::run(dialog->state()->beginPay());
        QVERIFY(start.ok());
        QCOMPARE(*start.value, PreviewReceiptDialogState::PayStart::NothingToPay);
        auto *total = dialog->findChild<QLabel *>(QStringLiteral("grandTotal"));
        QVERIFY(total);
        QCOMPARE(total->text(), QStringLiteral("?"));

        QVERIFY(env().service().exec("UPDATE bill_header SET Status = 'I' WHERE DocNo = ?1", {receipt}));
        QPushButton *again = brontel::test::readAgainButton(dialog);
        QVERIFY(again && again->isEnabled());
        again->click();
        QTRY_VERIFY_WITH_TIMEOUT(!bar->isVisible(), 30000);
        QCOMPARE(dialog->state()->OrderGroupItem.size(), 3);
        dialog->close();
    }

    // A receipt header the service refuses: nothing of the bill, the table's
    // orders stay open, the failure shows and Pay works again; the second
    // Pay finishes the same receipt.
    void refusedReceiptKeepsTheTableOpen()
    {
        seedTable("T04");
        const int billsBefore = tableBills("T04");
        brontel::test::UndoOnExit dropTrigger(env().service(), "DROP TRIGGER refuse_t04");
        QVERIFY(env().service().exec("CREATE TRIGGER refuse_t04 BEFORE INSERT ON bill_header "
                                     "WHEN NEW.TableNo = 'T04' BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        PreviewReceiptDialog *dialog = openPreview("T04");
        QVERIFY(dialog);
        PreviewReceiptDialogState *state = dialog->state();
        QSignalSpy failed(state, &PreviewReceiptDialogState::saveFailed);
        PaymentState *pay = openPayment(dialog);
        QVERIFY(pay);
        pay->doPayWith();
        QCOMPARE(pay->pay(), PaymentState::PayStep::Saved);
        QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, 60000);
        QVERIFY(failed.first().first().toString().startsWith(
            qtTrId("bill.BillNotSaved").section(QLatin1Char('('), 0, 0)));
        QVERIFY(!ScreenTest::waitForSnack().isEmpty());
        const QString receiptNo = state->receiptNo();
        QVERIFY(!receiptNo.isEmpty());
        QCOMPARE(tableBills("T04"), billsBefore);
        QCOMPARE(scalar("SELECT COUNT(*) FROM bill_detail WHERE DocNo = ?1", {receiptNo}), "0");
        QCOMPARE(scalar("SELECT COUNT(*) FROM order_header WHERE TableNo = 'T04' AND OrderStatus = 'A'"), "1");
        QCOMPARE(state->payTapCount, 0);
        QVERIFY(!dialog->receiptDialog());
        QVERIFY(dialog->isVisible());

        QVERIFY(dropTrigger.now());
        payAgainFinishes(dialog, receiptNo);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(tableBills("T04"), billsBefore + 1);
        QCOMPARE(scalar("SELECT COUNT(*) FROM bill_detail WHERE DocNo = ?1", {receiptNo}), "3");
        QCOMPARE(scalar("SELECT COUNT(*) FROM order_header WHERE TableNo = 'T04' AND OrderStatus = 'A'"), "0");
        m_printer->waitForJobLog(++m_jobs);
    }

    // A receipt half written (its payments refused), then the preview closed
    // instead of retried: its header is stored; the next preview of the table
    // finishes it as it was paid - no payment progress left over the bill -,
    // says so with the receipt number and offers its reprint, and the table's
    // orders are then billed and closed - no second receipt.
    void halfWrittenReceiptOfAClosedPreviewIsFinished()
    {
        seedTable("T05");
        brontel::test::UndoOnExit dropTrigger(env().service(), "DROP TRIGGER refuse_payment_t05");
        QVERIFY(env().service().exec("CREATE TRIGGER refuse_payment_t05 BEFORE INSERT ON bill_payment "
                                     "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        QString leftBehind;
        {
            PreviewReceiptDialog *dialog = openPreview("T05");
            QVERIFY(dialog);
            QSignalSpy failed(dialog->state(), &PreviewReceiptDialogState::saveFailed);
            PaymentState *pay = openPayment(dialog);
            QVERIFY(pay);
            pay->doPayWith();
            QCOMPARE(pay->pay(), PaymentState::PayStep::Saved);
            QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, 60000);
            leftBehind = dialog->state()->receiptNo();
            QSignalSpy finished(dialog, &QDialog::finished);
            dialog->doClose();
            QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 30000);
        }
        QVERIFY(dropTrigger.now());
        QCOMPARE(scalar("SELECT Status FROM bill_header WHERE DocNo = ?1", {leftBehind}), "A");
        QCOMPARE(scalar("SELECT COUNT(*) FROM order_header WHERE TableNo = 'T05' AND OrderStatus = 'A'"), "1");

        const int activeBefore =
            scalar("SELECT COUNT(*) FROM bill_header WHERE TableNo = 'T05' AND Status = 'A'").toInt();
        PreviewReceiptDialog *dialog = openPreview("T05");
        QVERIFY(dialog);
        QTRY_COMPARE(ScreenTest::snackText(), journal::toldFinished(leftBehind));
        QCOMPARE(dialog->state()->receiptNo(), leftBehind);
        QCOMPARE(scalar("SELECT Status FROM bill_header WHERE DocNo = ?1", {leftBehind}), "A");
        QCOMPARE(scalar("SELECT COUNT(*) FROM bill_header WHERE TableNo = 'T05' AND Status = 'A'").toInt(),
                 activeBefore);
        QCOMPARE(scalar("SELECT COUNT(*) FROM bill_payment WHERE DocNo = ?1", {leftBehind}), "1");
        QCOMPARE(scalar("SELECT COUNT(*) FROM bill_detail WHERE DocNo = ?1", {leftBehind}), "3");
        QCOMPARE(scalar("SELECT COUNT(*) FROM order_header WHERE TableNo = 'T05' AND OrderStatus = 'A'"), "0");
        QVERIFY(dialog->state()->OrderGroupItem.isEmpty());   // nothing left to pay
        // The opening's progress is over; no payment progress stays open.
        for (QWidget *w : QApplication::topLevelWidgets())
            QVERIFY(!w->isVisible() || w->objectName() != QLatin1String("progressDialogPerc"));
        // Its receipt prints once as the bill is finished, the drawer open
        // for cash.
        const QStringList first = m_printer->waitForJobLog(++m_jobs);
        QVERIFY2(first.contains(QStringLiteral("cut full")) && first.contains(kDrawer), qPrintable(first.join('\n')));
        // The cashier is told which receipt the earlier Pay became, and
        // reprints it: a reprint of a cash bill never opens the drawer.
        QDialog *note = dialog->finishedDialog();
        QVERIFY(note);
        QVERIFY(note->isVisible());
        QVERIFY(note->findChild<QLabel *>(QStringLiteral("text"))->text().contains(leftBehind));
        QCOMPARE(note->findChild<QLabel *>(QStringLiteral("title"))->text(), qtTrId("bill.BillFinishedTitle"));
        QSignalSpy printed(dialog, &PreviewReceiptDialog::receiptPrinted);
        note->findChild<QPushButton *>(QStringLiteral("reprint"))->click();
        QTRY_COMPARE_WITH_TIMEOUT(printed.count(), 1, 60000);
        QVERIFY(printed.first().first().toBool());
        QCOMPARE(scalar("SELECT PayType FROM bill_payment WHERE DocNo = ?1", {leftBehind}), "CS");
        const QStringList log = m_printer->waitForJobLog(++m_jobs);
        QVERIFY2(log.contains(QStringLiteral("cut full")), qPrintable(log.join('\n')));
        QVERIFY2(!log.contains(kDrawer), qPrintable(log.join('\n')));
        dialog->doClose();
    }
};

QTEST_MAIN(TestBillPreview)
#include "tst_bill_preview.moc"
