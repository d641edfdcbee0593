// A counter close that another till's close overtook. Two tills close the
// counter table at once, each finding the other's paid order there; the
// other's reset lands first and closes both, and the other till's next sale
// (given up after its kitchen order) comes onto the table while this till's
// close is still between its reads and its reset. This till must then send
// no reset: its order is closed already, and a reset could only close the
// newcomer, unpaid, which then could not be cancelled.
//
// Till A is the test's till, reaching the service through a gate that stops
// its close at a chosen post; till B is a second preference store.
#include "GateProxy.h"
#include "OtherTill.h"
#include "SaveCase.h"

#include "documents/SaveJournal.h"
#include "sale/CounterSaleReceipt.h"

#include <QTest>

using namespace brontel::test;

namespace {

const QString kDevice = QStringLiteral("COUNTERA");
const QString kDeviceB = QStringLiteral("COUNTERB");
const QString kCounter = QStringLiteral("POS");

// Where till B's next sale comes onto the counter table within A's close.
enum class Newcomer { BeforeReRead, BeforeReset };

} // namespace

Q_DECLARE_METATYPE(Newcomer)

class TestCounterCloseBehind : public SaveCase
{
    Q_OBJECT
    std::unique_ptr<GateProxy> m_gate;

    QString statusOf(const QString &order)
    {
        return scalar("SELECT OrderStatus FROM order_header WHERE OrderID = ?1", {order});
    }

    // A paid counter sale of the till that is current, its close still to come.
    void paidSale(CounterSaleReceipt &sale, const QString &device, const QString &showKds)
    {
        CounterSaleInput in = coconutAndMango(kCounter, device);
        in.posCheckoutShowKds = showKds;
        AWAIT(stored, sale.savePOS(in, cashPayment(QStringLiteral("100.0"))));
        QVERIFY(stored);
        AWAIT_DONE(sale.clearSale(device));
    }

    // A counter sale of the till that is current refused at its receipt
    // number, after its kitchen order.
    void refusedSale(CounterSaleReceipt &sale, const QString &device, const QString &showKds)
    {
        CounterSaleInput in = coconutAndMango(kCounter, device);
        in.posCheckoutShowKds = showKds;
        m_proxy->arm(QStringLiteral("GetPosNo"), 1, FaultProxy::Fault::Refused);
        prefs::set(prefs::ServerName, m_proxy->base());
        AWAIT(stored, sale.savePOS(in, cashPayment(QStringLiteral("100.0"))));
        direct();
        QVERIFY(m_proxy->fired());
        QVERIFY(!stored);
        QVERIFY(!sale.orderNo.isEmpty());
        QCOMPARE(statusOf(sale.orderNo), QStringLiteral("A"));
    }

private slots:
    void initTestCase()
    {
        m_env = std::make_unique<ScreenTest>();
        QVERIFY2(m_env->isRunning(), qPrintable(m_env->errorText()));
        QVERIFY2(m_env->signInAs(QStringLiteral("owner")), qPrintable(m_env->errorText()));
        usePlainTill(kDevice);
        m_proxy = std::make_unique<FaultProxy>(svc());
        CounterSaleReceipt::retryAfterMs = 0;   // tries are the test's
    }

    void init()
    {
        for (const char *table : {"bill_header", "bill_detail", "bill_payment", "order_header", "order_detail",
                                  "order_kds", "stock_header", "stock_detail", "stock_onhand", "sale_item_temp"})
            QVERIFY(svc().exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table))));
        PreferenceStore().remove(prefs::SaveJournal, QString());
        m_proxy->disarm();
        m_gate = std::make_unique<GateProxy>(svc());
        direct();
    }

    void cleanup()
    {
        if (m_gate)
            m_gate->release();
        m_proxy->disarm();
        direct();
    }

    void overtakenCloseSendsNoReset_data()
    {
        QTest::addColumn<QString>("showKds");
        QTest::addColumn<Newcomer>("newcomer");
        for (const char *kds : {"N", "Y"}) {
            const QString showKds = QString::fromLatin1(kds);
            QTest::addRow("display %s, next sale before the re-read", kds) << showKds << Newcomer::BeforeReRead;
            QTest::addRow("display %s, next sale before the reset", kds) << showKds << Newcomer::BeforeReset;
        }
    }

    void overtakenCloseSendsNoReset()
    {
        QFETCH(QString, showKds);
        QFETCH(Newcomer, newcomer);
        const QString resetScript = showKds == QLatin1String("Y") ? QStringLiteral("ResetOrderHeaderN1")
                                                                 : QStringLiteral("ResetOrderHeader");
        OtherTill tillB(*m_env, kDeviceB, QStringLiteral("02"));

        // Both tills paid; each close will find the other's order there.
        CounterSaleReceipt saleB;
        tillB.enter();
        paidSale(saleB, kDeviceB, showKds);
        tillB.leave();
        if (QTest::currentTestFailed())
            return;
        CounterSaleReceipt saleA;
        paidSale(saleA, kDevice, showKds);
        if (QTest::currentTestFailed())
            return;

        // A's close stops at its second read of the open orders (after the
        // receipts), and at its reset should it get there.
        m_gate->holdAt(QStringLiteral("GetOrderHeaderTable"), 2);
        m_gate->holdAt(resetScript, 1);
        prefs::set(prefs::ServerName, m_gate->base());
        auto closingA = start(saleA.resetTable(showKds, kCounter, saleA.orderNo));
        QVERIFY(spinUntil([&] { return m_gate->holding() || closingA->done; }));
        QVERIFY2(m_gate->holding(), "A's close ended before its second read");
        QCOMPARE(m_gate->passed(QStringLiteral("GetOrderHeaderTable")), 1);

        // B's close goes through meanwhile: both paid orders closed.
        tillB.enter();
        AWAIT(closedB, saleB.resetTable(showKds, kCounter, saleB.orderNo));
        QVERIFY(closedB.ok());
        tillB.leave();
        QCOMPARE(statusOf(saleA.orderNo), QStringLiteral("C"));
        QCOMPARE(statusOf(saleB.orderNo), QStringLiteral("C"));

        // B's next sale is refused after its kitchen order, before A reads
        // again or between A's read and its reset.
        CounterSaleReceipt nextB;
        if (newcomer == Newcomer::BeforeReset) {
            m_gate->release();
            QVERIFY(spinUntil([&] { return m_gate->holding() || closingA->done; }));
        }
        tillB.enter();
        refusedSale(nextB, kDeviceB, showKds);
        tillB.leave();
        if (QTest::currentTestFailed())
            return;
        m_gate->release();
        QVERIFY(spinUntil([&] { return closingA->done; }));
        direct();
        QVERIFY2(closingA->ok(), qPrintable(closingA->why()));
        QVERIFY(closingA->value->ok());
        QCOMPARE(statusOf(nextB.orderNo), QStringLiteral("A"));
        QCOMPARE(m_gate->passed(resetScript), 0);
        QVERIFY(journal::SaveJournal::unfinished(CounterSaleReceipt::kResetKind).isEmpty());

        // B's cashier leaves the refused sale: it is cancelled, not closed.
        tillB.enter();
        AWAIT(settled, CounterSaleReceipt::settleLeft());
        const QStringList leftOnB = journal::SaveJournal::unfinished(CounterSaleReceipt::kJournalKind)
                                    + journal::SaveJournal::unfinished(CounterSaleReceipt::kResetKind);
        tillB.leave();
        QVERIFY(settled);
        QVERIFY(leftOnB.isEmpty());
        QCOMPARE(statusOf(nextB.orderNo), QStringLiteral("I"));
        QCOMPARE(count("SELECT COUNT(*) FROM order_kds WHERE OrderID = ?1 AND Status = 'A'", {nextB.orderNo}), 0);
        QCOMPARE(count("SELECT COUNT(*) FROM order_header WHERE TableNo = ?1 AND OrderStatus = 'A'", {kCounter}), 0);
    }
};

QTEST_MAIN(TestCounterCloseBehind)
#include "tst_counter_close_behind.moc"
