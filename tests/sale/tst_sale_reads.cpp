// The sale screen's reads that fail, against the stand-in shop behind a
// proxy that refuses one script: the screen opens, says which list could not
// be read and why, never shows an empty list as if read, keeps what it held
// before, and Read again fills the list once the read answers. What a
// decision needs (the customer, a table's customer count, the receipt's
// customer) stops it when it cannot be read.
#include "SaveCase.h"
#include "StandInPrinter.h"

#include "UndoOnExit.h"

#include "printing/PrintJobsImpl.h"
#include "printing/PrintQueue.h"
#include "sale/CounterSaleReceipt.h"
#include "sale/PreviewReceiptDialogState.h"
#include "sale/TakeOrder.h"
#include "sale/TakeOrderState.h"
#include "shell/ReadAgainBar.h"

#include <QAbstractItemModel>
#include <QLabel>
#include <QRegularExpression>
#include <QListView>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using brontel::test::cashPayment;
using brontel::test::FaultProxy;
using brontel::test::run;
using brontel::test::ScreenTest;

namespace {

const QString kDevice = QStringLiteral("SREADS1");

// The list a case reads.
enum class List { Products, DefaultCustomer, Customer, ProductTypes };

} // namespace

Q_DECLARE_METATYPE(List)

class TestSaleReads : public brontel::test::SaveCase
{
    Q_OBJECT

    int m_device = 0;

    // A fresh device in POS mode, the customer `customer` stored with no
    // discount (a customer's real one is read at the start).
    void newSale(const QString &customer)
    {
        usePlainTill(kDevice + QString::number(++m_device));
        PreferenceStore s;
        s.set(prefs::Mode, QStringLiteral("POS"));
        s.set(prefs::TableNo, QString());
        s.set(prefs::TableName, QString());
        s.set(prefs::DefaultTableNo, QString());
        s.set(prefs::CustomerCode, customer);
        s.set(prefs::CustomerName, customer.isEmpty() ? QString() : QStringLiteral("Somchai"));
        s.set(prefs::DiscountPercent, QStringLiteral("0"));
        s.set(prefs::PersonQty, 2);
        s.set(prefs::ProductType, QStringLiteral("ALL"));
        s.set(prefs::hasClosedTakeOrderLongPressHint, true);
    }

    void throughProxy() { prefs::set(prefs::ServerName, m_proxy->base()); }

    // What the case's list holds now, as one comparable text ("" when nothing).
    static QString held(const TakeOrderState &s, List list)
    {
        QStringList out;
        switch (list) {
        case List::Products:
            for (const auto &p : s.products()->productList())
                out << p.recordID;
            break;
        case List::DefaultCustomer:
        case List::Customer:
            if (!s.context()->customerCode().isEmpty())
                out << s.context()->customerCode() << s.context()->customerName() << s.context()->discountPercent();
            break;
        case List::ProductTypes:
            for (const auto &t : s.products()->productTypeList())
                out << t.productType;
            break;
        }
        return out.join(QLatin1Char('|'));
    }

    // The case's read once more, as the screen runs it.
    static QCoro::Task<void> readOnce(TakeOrderState &s, List list)
    {
        switch (list) {
        case List::Products:
            co_await s.products()->loadProduct(QStringLiteral("ALL"), QString());
            break;
        case List::DefaultCustomer:
            co_await s.context()->loadDefaultCustomer();
            break;
        case List::Customer:
            co_await s.context()->loadCustomerInfo(QStringLiteral("C0001"));
            break;
        case List::ProductTypes:
            co_await s.products()->loadTypes();
            break;
        }
    }

private slots:
    void initTestCase()
    {
        PrinterJobs::install();
        m_env = std::make_unique<ScreenTest>();
        QVERIFY2(m_env->isRunning(), qPrintable(m_env->errorText()));
        QVERIFY2(m_env->signInAs(QStringLiteral("owner")), qPrintable(m_env->errorText()));
        m_proxy = std::make_unique<FaultProxy>(svc());
        // No kitchen printer answers here.
        QVERIFY(svc().exec("UPDATE printer SET PrintAddress = '127.0.0.1:1' WHERE RecordID IN (2, 3)"));
    }

    void init()
    {
        clearSales();
        m_proxy->disarm();
        direct();
    }

    void cleanup()
    {
        ScreenTest::closeDialogs();
        m_proxy->disarm();
        direct();
    }

    void startWithAReadFailing_data()
    {
        QTest::addColumn<List>("list");
        QTest::addColumn<QString>("customer");
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("told");
        QTest::addColumn<QString>("why");
        QTest::newRow("products refused") << List::Products << QString() << "GetProductSearch" << 500 << QByteArray()
                                          << "sale.ProductsNotRead" << "500";
        QTest::newRow("default customer refused")
            << List::DefaultCustomer << QString() << "GetDefaultCustomer" << 500 << QByteArray()
            << "sale.DefaultCustomerNotRead" << "500";
        QTest::newRow("customer not found") << List::Customer << "C0001" << "GetCustomer" << 404 << QByteArray()
                                            << "sale.CustomerNotRead" << "404";
        QTest::newRow("product types unreadable")
            << List::ProductTypes << QString() << "GetProductType" << 200
            << QByteArray("[{\"RecordID\":\"1\",\"Descr") << "sale.ProductTypesNotRead" << "GetProductType.php";
    }

    // The screen opens with the read failing, says which list and why, and
    // shows no empty list as if read; Read again while it still fails keeps
    // the failure, and once it answers fills the list and clears it. A list
    // read once stays when a later read of it fails.
    void startWithAReadFailing()
    {
        QFETCH(List, list);
        QFETCH(QString, customer);
        QFETCH(QString, script);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, told);
        QFETCH(QString, why);
        newSale(customer);
        throughProxy();
        m_proxy->answer(script, status, body);

        TakeOrderState s;
        QSignalSpy changed(s.reads(), &ReadState::changed);
        QVERIFY(run(s.start()).done);
        QVERIFY2(s.isStarted(), "the screen did not open");
        QVERIFY(s.reads()->any());
        QVERIFY(!changed.isEmpty());
        const QString text = s.reads()->text();
        QVERIFY2(text.contains(qtTrId(told.toLatin1().constData())), qPrintable(text));
        QVERIFY2(text.contains(script + QStringLiteral(".php")), qPrintable(text));
        QVERIFY2(text.contains(why), qPrintable(text));
        // Nothing of that list is shown as read.
        if (list == List::Customer) {
            // The name stored stays, with the discount held before: told, and
            // nothing ordered or paid on it.
            QCOMPARE(s.context()->discountPercent(), QStringLiteral("0"));
            QVERIFY(!s.blockedByReads(false).isEmpty());
            QVERIFY(!s.blockedByReads(true).isEmpty());
        } else if (list == List::DefaultCustomer) {
            QVERIFY(s.context()->customerCode().isEmpty());
            QVERIFY(!s.blockedByReads(true).isEmpty());
        } else {
            QVERIFY(held(s, list).isEmpty());
            QVERIFY(s.blockedByReads(true).isEmpty());   // a sale goes on without it
        }

        // Still refused: still told.
        QVERIFY(run(s.reads()->readAgain()).done);
        QVERIFY(s.reads()->text().contains(qtTrId(told.toLatin1().constData())));

        m_proxy->disarm();
        QVERIFY(run(s.reads()->readAgain()).done);
        QVERIFY2(!s.reads()->any(), qPrintable(s.reads()->text()));
        QVERIFY(s.reads()->text().isEmpty());
        QVERIFY(s.blockedByReads(true).isEmpty());
        const QString read = held(s, list);
        QVERIFY2(!read.isEmpty(), "Read again did not fill the list");
        if (list == List::Customer)
            QCOMPARE(s.context()->discountPercent(), QStringLiteral("10"));
        if (list == List::DefaultCustomer)
            QCOMPARE(s.context()->customerCode(), QStringLiteral("C0000"));

        // Fails again later: what was read stays, and the failure is told.
        m_proxy->answer(script, status, body);
        QVERIFY(run(readOnce(s, list)).done);
        QCOMPARE(held(s, list), read);
        QVERIFY(s.reads()->text().contains(qtTrId(told.toLatin1().constData())));
    }

    // A customer not read stops the kitchen order: nothing stored on a
    // discount that may be another customer's.
    void orderStopsOnACustomerNotRead()
    {
        newSale(QStringLiteral("C0001"));
        throughProxy();
        m_proxy->answer(QStringLiteral("GetCustomer"), 500);
        TakeOrderState s;
        QVERIFY(run(s.start()).done);
        QVERIFY(!s.products()->productList().isEmpty());
        const myAPI::Product p = s.products()->productList().first();
        const auto added = run(s.cart()->addProductToSaleItemList(p, std::nullopt, std::nullopt, -1,
                                                                  QStringLiteral("1"), p.price, QString(),
                                                                  QStringLiteral("tile")));
        QVERIFY(added.value && *added.value);
        const auto o = run(s.saveOrder());
        QVERIFY(o.value);
        QCOMPARE(o.value->status, sale::OrderOutcome::Status::NotRead);
        QVERIFY2(o.value->message.contains(qtTrId("sale.CustomerNotRead")), qPrintable(o.value->message));
        QCOMPARE(count("SELECT COUNT(*) FROM order_header"), 0);
        QVERIFY(!s.canPay());
    }

    // A barcode whose lookup failed is not "no product".
    void barcodeLookupFailed()
    {
        newSale(QString());
        TakeOrderState s;
        QVERIFY(run(s.start()).done);
        throughProxy();
        m_proxy->answer(QStringLiteral("GetProductWithBarCode"), 500);
        const auto failed = run(s.products()->doGetBarCode(QStringLiteral("8850001000042")));
        QVERIFY(failed.value);
        QVERIFY(!failed.value->ok());
        QVERIFY2(failed.value->failure.contains(QLatin1String("GetProductWithBarCode.php")),
                 qPrintable(failed.value->failure));
        m_proxy->disarm();
        const auto none = run(s.products()->doGetBarCode(QStringLiteral("0000000")));
        QVERIFY(none.value && none.value->ok());
        QCOMPARE(*none.value->value, false);
    }

    // On the screen: the bar at the top names the list, is found by its
    // accessible name, and its button reads again and hides it.
    void barOnTheScreenReadsAgain()
    {
        newSale(QString());
        throughProxy();
        m_proxy->answer(QStringLiteral("GetProductSearch"), 500);
        TakeOrder w;
        w.resize(1280, 800);
        w.show();
        QTRY_VERIFY_WITH_TIMEOUT(w.state()->isStarted(), 30000);
        ReadAgainBar *bar = nullptr;
        QPushButton *again = nullptr;
        for (QWidget *c : w.findChildren<QWidget *>()) {
            if (c->accessibleName() == qtTrId("shell.ListsNotRead"))
                bar = qobject_cast<ReadAgainBar *>(c);
            if (c->accessibleName() == qtTrId("shell.ReadAgain"))
                again = qobject_cast<QPushButton *>(c);
        }
        QVERIFY(bar);
        QVERIFY(again);
        QCOMPARE(bar, w.readAgainBar());
        QVERIFY(bar->isVisible());
        QVERIFY2(bar->message().contains(qtTrId("sale.ProductsNotRead")), qPrintable(bar->message()));
        QVERIFY(again->isVisible() && again->isEnabled());
        // Above the screen's content: right under the title row.
        QVERIFY(bar->geometry().bottom() < w.productView()->mapTo(&w, QPoint(0, 0)).y());
        QCOMPARE(w.productView()->model()->rowCount(), 0);

        m_proxy->disarm();
        QTest::mouseClick(again, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!bar->isVisible(), 30000);
        QVERIFY(w.productView()->model()->rowCount() > 0);
        QVERIFY(!w.state()->reads()->any());
    }

    // A cart that cannot be read has no totals: the footer shows them as
    // not known, never 0.00, until the cart is read.
    void aCartNotReadShowsNoTotals()
    {
        newSale(QString());
        throughProxy();
        m_proxy->answer(QStringLiteral("GetSaleItemTemp"), 500);
        TakeOrder w;
        w.resize(1280, 800);
        w.show();
        QTRY_VERIFY_WITH_TIMEOUT(w.state()->isStarted(), 30000);
        QTRY_VERIFY(!m_proxy->bodiesOf(QStringLiteral("GetSaleItemTemp")).isEmpty());
        auto *footer = w.findChild<QWidget *>(QStringLiteral("TotalsFooter"));
        auto *grand = w.findChild<QLabel *>(QStringLiteral("GrandTotal"));
        QVERIFY(footer && grand);
        QTRY_COMPARE(grand->text(), QStringLiteral("?"));
        static const QRegularExpression amount(QStringLiteral("^-?[0-9,]+\\.[0-9]{2}$"));
        for (QLabel *l : footer->findChildren<QLabel *>())
            QVERIFY2(!amount.match(l->text()).hasMatch(), qPrintable(l->objectName() + QStringLiteral(": ") + l->text()));

        m_proxy->disarm();
        QVERIFY(run(w.state()->cart()->loadSaleItem()).done);
        QTRY_VERIFY(amount.match(grand->text()).hasMatch());
    }

    // A table bill's Pay counts the table's customers first: a count that
    // cannot be read (refused, or a body that is no whole number) stops it
    // and says so, never paid as no customers.
    void payStopsWhenCustomersCannotBeCounted_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("why");
        QTest::newRow("refused") << 500 << QByteArray() << QStringLiteral("500");
        QTest::newRow("no number") << 200 << QByteArray("<html>busy</html>") << QString();
        QTest::newRow("no whole number") << 200 << QByteArray("1.5") << QString();
        QTest::newRow("nothing") << 200 << QByteArray() << QString();
    }
    void payStopsWhenCustomersCannotBeCounted()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, why);
        usePlainTill(QStringLiteral("SREADSPAY"));
        const QString table = QStringLiteral("15");
        seedTable(table, QStringLiteral("ODR-T15-READ"));
        PreviewReceiptDialogState state(table, QStringLiteral("Table 15"), QStringLiteral("C0000"));
        QVERIFY(run(state.doInitial()).done);
        QVERIFY(state.loaded());
        throughProxy();
        m_proxy->answer(QStringLiteral("GroupCustomerTable"), status, body);
        const auto start = run(state.beginPay());
        QVERIFY(start.value);
        QCOMPARE(*start.value, PreviewReceiptDialogState::PayStart::Failed);
        QVERIFY2(state.payMessage.contains(QLatin1String("GroupCustomerTable.php")), qPrintable(state.payMessage));
        QVERIFY2(state.payMessage.contains(why), qPrintable(state.payMessage));
        QCOMPARE(count("SELECT COUNT(*) FROM bill_header"), 0);

        m_proxy->disarm();
        const auto again = run(state.beginPay());
        QVERIFY(again.value);
        // Past the count: on to the payment (this device has no POS number yet).
        QVERIFY(*again.value == PreviewReceiptDialogState::PayStart::Open
                || *again.value == PreviewReceiptDialogState::PayStart::AskPosID);
        state.releasePay();
    }

    // A receipt whose customer's name cannot be read is not printed without
    // it: the cashier is told which read failed.
    void receiptWithoutItsCustomerIsNotPrinted()
    {
        StandInPrinter printer(QStringLiteral("127.0.0.97"));
        QVERIFY2(printer.isRunning(), qPrintable(printer.errorText()));
        const QString before = scalar("SELECT PrintAddress FROM printer WHERE RecordID = 1");
        brontel::test::UndoOnExit back(svc(), "UPDATE printer SET PrintAddress = ?1 WHERE RecordID = 1", {before});
        QVERIFY(svc().exec("UPDATE printer SET PrintAddress = ?1 WHERE RecordID = 1", {printer.address()}));
        usePlainTill(QStringLiteral("SREADSRCPT"));
        appSetting.printReceiptPath = QStringLiteral("NETWORK");
        const CounterSaleInput in = brontel::test::coconutAndMango(QStringLiteral("POS"), QStringLiteral("SREADSRCPT"));
        CounterSaleReceipt sale;
        AWAIT(saved, sale.savePOS(in, cashPayment(QStringLiteral("100.0"))));
        QVERIFY(saved);
        const QString receipt = sale.receiptNo;
        QVERIFY(!receipt.isEmpty());

        throughProxy();
        m_proxy->answer(QStringLiteral("GetCustomer"), 500);
        AWAIT(printed, sale.doPrintReceipt(receipt, {}));
        QVERIFY(printed.hadPrinter);
        QVERIFY(!printed.printed);
        QVERIFY2(printed.message.contains(QLatin1String("GetCustomer.php")), qPrintable(printed.message));
        QCOMPARE(printer.jobCount(), 0);

        // Tried again as a cashier does: its notice's Print again.
        m_proxy->disarm();
        QString key;
        for (const PrintQueue::Notice &n : PrintQueue::instance()->eachNotice())
            if (n.printAgain && n.text().contains(receipt))
                key = n.key;
        QVERIFY2(!key.isEmpty(), "the receipt that did not print is told with a Print again");
        AWAIT(again, PrintQueue::instance()->printAgain(key));
        QVERIFY(again);
        printer.waitForJobLog(1);
        QCOMPARE(printer.jobCount(), 1);
    }
};

QTEST_MAIN(TestSaleReads)
#include "tst_sale_reads.moc"
