// Many counter sales in a row through the sale screen, leaving and reopening
// it between them, as a cashier does through a service. Run under the
// sanitizer build too: a freed closure or a screen that outlives its state
// shows up here.
#include "SaleScreenHelpers.h"
#include "ScreenTest.h"
#include "StandInPrinter.h"

#include "sale/Payment.h"
#include "sale/ProductGridModel.h"
#include "sale/PaymentState.h"
#include "sale/ReceiptNoDialog.h"
#include "sale/TakeOrder.h"
#include "sale/TakeOrderState.h"
#include "shell/AppSetting.h"
#include "shell/ConfirmDialog.h"
#include "printing/PrintJobsImpl.h"
#include "shell/PreferenceStore.h"

#include <QApplication>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using saletest::openDialog;
using saletest::rowOf;

class TestRepeatedSales : public QObject
{
    Q_OBJECT
    std::unique_ptr<brontel::test::ScreenTest> m_env;
    std::unique_ptr<StandInPrinter> m_printer;

    brontel::test::ServiceFixture &svc() { return m_env->service(); }
    int count(const QString &sql) { return svc().scalar(sql).toInt(); }

private slots:
    void initTestCase()
    {
        PrinterJobs::install();
        m_env = std::make_unique<brontel::test::ScreenTest>();
        QVERIFY2(m_env->isRunning(), qPrintable(m_env->errorText()));
        QVERIFY2(m_env->signInAs(QStringLiteral("cashier")), qPrintable(m_env->errorText()));
        m_env->useDevice(QStringLiteral("REPEAT1"));
        prefs::set(prefs::PosID, QStringLiteral("01"));
        m_printer = std::make_unique<StandInPrinter>(QStringLiteral("127.0.0.96"));
        QVERIFY2(m_printer->isRunning(), qPrintable(m_printer->errorText()));
        QVERIFY(svc().exec("UPDATE printer SET PrintAddress = ?1 WHERE RecordID = 1", {m_printer->address()}));
        appSetting.printReceiptPath = QStringLiteral("NETWORK");
    }

    // Eight sales, each on a freshly opened sale screen that is closed once
    // the receipt number is dismissed: every sale is stored once, with its
    // printed receipt, and the cart is empty for the next customer.
    void eightSalesReopeningTheScreen()
    {
        const int receiptsBefore = count("SELECT COUNT(*) FROM bill_header WHERE Status = 'A'");
        constexpr int kSales = 8;
        for (int sale = 1; sale <= kSales; ++sale) {
            PreferenceStore s;
            s.set(prefs::Mode, "POS");
            s.set(prefs::TableNo, QString());
            s.set(prefs::TableName, QString());
            s.set(prefs::CustomerCode, QString());
            s.set(prefs::ProductType, "ALL");
            s.set(prefs::hasClosedTakeOrderLongPressHint, true);
            s.set(prefs::ServiceCharge, "0");
            s.set(prefs::TaxType, "N");
            s.set(prefs::DiscountPercent, "0");

            auto screen = std::make_unique<TakeOrder>();
            screen->resize(1280, 800);
            screen->show();
            QVERIFY(QTest::qWaitFor([&] { return screen->state()->isStarted(); }, 30000));
            QTRY_COMPARE_WITH_TIMEOUT(screen->state()->cart()->saleItemCount(), 0, 10000);
            // One to three plain products (no choice, no option): each goes in at a tap.
            const QStringList products{QStringLiteral("4"), QStringLiteral("9"), QStringLiteral("6")};
            for (int i = 0; i < sale % 3 + 1; ++i) {
                screen->tapProduct(rowOf(*screen, products.at(i)));
                QTRY_COMPARE_WITH_TIMEOUT(screen->state()->cart()->saleItemCount(), i + 1, 10000);
            }

            QString why;
            ReceiptNoDialog *receipt = saletest::payCashAmountDue(*screen, &why);
            QVERIFY2(receipt, qPrintable(why));
            QTRY_COMPARE_WITH_TIMEOUT(m_printer->jobCount(), sale, 20000);
            QTest::mouseClick(receipt->closeButton(), Qt::LeftButton);
            QTRY_VERIFY_WITH_TIMEOUT(!openDialog<ReceiptNoDialog>(), 10000);
            QTRY_COMPARE_WITH_TIMEOUT(screen->state()->cart()->saleItemCount(), 0, 10000);

            QCOMPARE(count("SELECT COUNT(*) FROM bill_header WHERE Status = 'A'"), receiptsBefore + sale);
            // Leaving the screen as the back button does.
            screen.reset();
            QTest::qWait(50);
        }
        // One receipt per sale, each with an order of its own.
        QCOMPARE(count("SELECT COUNT(*) FROM bill_header WHERE DeviceID = 'REPEAT1' AND Status = 'A'"), kSales);
        QCOMPARE(count("SELECT COUNT(DISTINCT OrderNo) FROM bill_header WHERE DeviceID = 'REPEAT1' AND Status = 'A'"),
                 kSales);
    }
};

QTEST_MAIN(TestRepeatedSales)
#include "tst_repeated_sales.moc"
