// The check-out board against the demo shop: the tables with open orders,
// their sum, and a chime once per change but never on the first load.
#include "CallRunner.h"
#include "UndoOnExit.h"
#include "ScreenTest.h"

#include "checkout/Checkout.h"
#include "checkout/CheckoutState.h"
#include "shell/ScreenRegistry.h"

#include <QListView>
#include <QSignalSpy>
#include <QTest>

using brontel::test::run;
using brontel::test::ScreenTest;
using brontel::test::ServiceFixture;

class TestCheckoutBoard : public QObject
{
    Q_OBJECT
    std::unique_ptr<ScreenTest> m_env;
    ServiceFixture &svc() { return m_env->service(); }

    void openOrder(const QString &orderNo, const QString &table, const QString &amount)
    {
        svc().exec(QStringLiteral("INSERT INTO order_header (OrderID, TableNo, OrderStatus, OrderAmount, PersonQTY)"
                                  " VALUES (?1, ?2, 'A', ?3, '2')"),
                   {orderNo, table, amount});
    }

private slots:
    void initTestCase()
    {
        m_env = std::make_unique<ScreenTest>();
        QVERIFY2(m_env->isRunning(), qPrintable(m_env->errorText()));
        QVERIFY2(m_env->signInAs(QStringLiteral("cashier")), qPrintable(m_env->errorText()));
        svc().exec(QStringLiteral("UPDATE order_header SET OrderStatus = 'I'"));
    }

    void chimesOncePerChangeNotOnTheFirstLoad()
    {
        openOrder(QStringLiteral("ODRT1"), QStringLiteral("T01"), QStringLiteral("150"));
        CheckoutState s;
        QSignalSpy chimes(&s, &CheckoutState::chime);
        QVERIFY(run(s.getOrderTable()).value.value_or(false));
        QCOMPARE(s.listData.size(), 1);
        QCOMPARE(s.sumTotalAmount.postText(), QStringLiteral("150.00"));
        QCOMPARE(chimes.size(), 0);
        QVERIFY(run(s.getOrderTable()).value.value_or(false));
        QCOMPARE(chimes.size(), 0);  // the same sum
        openOrder(QStringLiteral("ODRT2"), QStringLiteral("T02"), QStringLiteral("80.50"));
        QVERIFY(run(s.getOrderTable()).value.value_or(false));
        QCOMPARE(s.listData.size(), 2);
        QCOMPARE(s.sumTotalAmount.postText(), QStringLiteral("230.50"));
        QCOMPARE(chimes.size(), 1);
        // A table paid: the sum falls, one more chime.
        svc().exec(QStringLiteral("UPDATE order_header SET OrderStatus = 'I' WHERE OrderID = 'ODRT1'"));
        QVERIFY(run(s.getOrderTable()).value.value_or(false));
        QCOMPARE(chimes.size(), 2);

        // A read that fails shows what was there and does not chime.
        brontel::test::UndoOnExit putBack(svc(), QStringLiteral("ALTER TABLE order_header_away RENAME TO order_header"));
        svc().exec(QStringLiteral("ALTER TABLE order_header RENAME TO order_header_away"));
        QSignalSpy messages(&s, &CheckoutState::message);
        QVERIFY(!run(s.getOrderTable()).value.value_or(true));
        putBack.now();
        QCOMPARE(s.listData.size(), 1);
        QCOMPARE(chimes.size(), 2);
        QCOMPARE(messages.size(), 1);
    }

    void boardOpensForTheReceiptRightOnly()
    {
        const auto entry = screens::find(QStringLiteral("Receipt"));
        QVERIFY(!entry);  // nothing registered until the subsystem does
        Checkout board;
        board.resize(700, 500);
        board.show();
        QTRY_COMPARE(board.tiles()->model()->rowCount(), 1);
        QVERIFY(board.state()->timerRunning());
        for (QWidget *w : board.findChildren<QWidget *>())
            if (w->inherits("QAbstractButton") && w->isVisible())
                QVERIFY2(!w->accessibleName().isEmpty(), qPrintable(w->objectName()));
        // With no bill preview registered the tap says so and the board keeps refreshing.
        run(board.doPreviewReceipt(0));
        QCOMPARE(ScreenTest::snackText(), qtTrId("app.ScreenNotAvailable"));
        QVERIFY(board.state()->timerRunning());
    }

    // A table opened on another terminal shows after a pull, the refresh
    // button or F5, without waiting for the board's own tick.
    void refreshShowsATableOpenedElsewhere_data()
    {
        ScreenTest::refreshRows();
    }
    void refreshShowsATableOpenedElsewhere()
    {
        QFETCH(QString, how);
        Checkout board;
        board.resize(700, 500);
        board.show();
        QTRY_VERIFY(board.state()->lastSumTotalAmount.has_value());
        board.state()->stopTimer();
        const int before = board.tiles()->model()->rowCount();
        // A demo table with no open order yet.
        const QString table = QStringLiteral("T0%1").arg(before + 2);
        openOrder(QStringLiteral("ODRP") + how, table, QStringLiteral("10"));
        ScreenTest::refreshAs(how, board.tiles());
        QTRY_COMPARE(board.tiles()->model()->rowCount(), before + 1);
    }
};

QTEST_MAIN(TestCheckoutBoard)
#include "tst_checkout_board.moc"
