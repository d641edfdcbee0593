// A till that stops part-way through a table bill while another works on.
// Till K is a process of its own (till_peer on its own preference folder,
// journal and device) that is killed at a step of its save, its request
// held on the wire by its gate; till A is this process. Whatever K left:
// its receipt in progress is nobody's payment, no close resets a table over
// it, a kept bill never writes onto a cancelled receipt, and a paid order
// moved elsewhere is never offered again.
#include "GateProxy.h"
#include "PaidOrders.h"
#include "PeerTill.h"
#include "PreviewReceiptDialogState.h"
#include "SaveCase.h"

#include "CallRunner.h"
#include "client/BillApi.h"
#include "client/CartApi.h"
#include "documents/JournalStore.h"
#include "documents/SaveJournal.h"
#include "shell/AppSetting.h"
#include "shell/PreferenceStore.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using brontel::test::cashPayment;
using brontel::test::GateProxy;
using brontel::test::PeerTill;
using brontel::test::spinUntil;

namespace {

const QString kDeviceA = QStringLiteral("TILLA");
const QString kDeviceK = QStringLiteral("TILLK");
const QString kFirst = QStringLiteral("ODR-TS-1");
const QString kSecond = QStringLiteral("ODR-TS-2");

} // namespace

class TestTillsStopped : public brontel::test::SaveCase
{
    Q_OBJECT
    std::unique_ptr<GateProxy> m_gateK;
    // K's preference folder (its journal with it), new for every round.
    std::unique_ptr<QTemporaryDir> m_tillKDir;
    QString tillK() const { return m_tillKDir->path(); }

    void newTillK()
    {
        m_tillKDir = std::make_unique<QTemporaryDir>();
        preparePeerFolder(tillK(), m_gateK->base(), kDeviceK, QStringLiteral("02"));
    }

    // K's preview of `table` pays it and K is killed at the nth post of
    // `script` (held unsent), or right after it reached the service when
    // `replyLost`. False when K's save ended before.
    bool payOnKAndKill(const QString &table, const QString &script, int nth, bool replyLost)
    {
        m_gateK->clear();
        if (replyLost)
            m_gateK->holdReplyAt(script, nth);
        else
            m_gateK->holdAt(script, nth);
        PeerTill k(tillK(), {QStringLiteral("pay"), table});
        if (!k.waitFor(QStringLiteral("ORDERS")))
            return false;
        k.pay();
        if (!spinUntil([&] { return m_gateK->holding() || k.has(QStringLiteral("SAVED")); }))
            return false;
        const bool held = m_gateK->holding();
        k.kill();
        m_gateK->clear();
        return held;
    }

    // K starts again on its own folder: its journal settles what it left.
    QStringList restartK()
    {
        PeerTill k(tillK(), {QStringLiteral("finish")});
        if (!k.waitDone())
            return {QStringLiteral("(till K did not finish)")};
        return k.values(QStringLiteral("NOTE"));
    }

    QString receiptOfK() { return scalar("SELECT DocNo FROM bill_header WHERE DeviceID = ?1", {kDeviceK}); }

    void addOrder(const QString &table, const QString &order)
    {
        seedTable(table, order);
    }

    // Each order is paid by exactly one standing receipt, stored whole, and
    // closed; every other receipt has nothing charged on it.
    void checkEachPaidOnce(const QStringList &orders)
    {
        QStringList paying;
        for (const QString &order : orders) {
            const int covering = count("SELECT COUNT(*) FROM bill_header WHERE Status = 'A' AND "
                                       "(',' || OrderNo || ',') LIKE ('%,' || ?1 || ',%')",
                                       {order});
            QCOMPARE(covering, 1);
            const QString receipt = scalar("SELECT DocNo FROM bill_header WHERE Status = 'A' AND "
                                           "(',' || OrderNo || ',') LIKE ('%,' || ?1 || ',%')",
                                           {order});
            checkCompleteReceipt(receipt, 2 * count("SELECT COUNT(*) FROM order_header WHERE "
                                                    "(',' || ?1 || ',') LIKE ('%,' || OrderID || ',%')",
                                                    {scalar("SELECT OrderNo FROM bill_header WHERE DocNo = ?1",
                                                            {receipt})}));
            if (QTest::currentTestFailed())
                return;
            QCOMPARE(scalar("SELECT OrderStatus FROM order_header WHERE OrderID = ?1", {order}), QStringLiteral("C"));
            if (!paying.contains(receipt))
                paying << receipt;
        }
        QCOMPARE(count("SELECT COUNT(*) FROM bill_header WHERE Status = 'A'"), paying.size());
        for (const char *table : {"bill_payment", "bill_detail"})
            QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE DocNo NOT IN "
                                          "(SELECT DocNo FROM bill_header WHERE Status = 'A')")
                               .arg(QLatin1String(table))),
                     0);
        QCOMPARE(count("SELECT COUNT(*) FROM stock_header WHERE DocRefer NOT IN "
                       "(SELECT DocNo FROM bill_header WHERE Status = 'A')"),
                 0);
        // Two stock lines per order, each moved once.
        QCOMPARE(onHand("9"), -orders.size());
        QCOMPARE(onHand("7"), -orders.size());
    }

private slots:
    void initTestCase()
    {
        m_env = std::make_unique<brontel::test::ScreenTest>();
        QVERIFY2(m_env->isRunning(), qPrintable(m_env->errorText()));
        QVERIFY2(m_env->signInAs(QStringLiteral("owner")), qPrintable(m_env->errorText()));
        usePlainTill(kDeviceA);
        m_gateK = std::make_unique<GateProxy>(svc());
    }

    void init()
    {
        clearSales();
        journal::store::clear();
        newTillK();
        paidorders::forgetRead();
        paidorders::takeOverAfterSecs = 5 * 60;
        m_gateK->clear();
        direct();
    }

    // K is killed once its header may be stored (before its read-back, or
    // after it, or with the header's reply on the wire) and stays down. A
    // waiter's second order lands; A pays it. K's order is never closed
    // unpaid: it waits until A takes K's receipt over (on a confirmation
    // naming K and its age) and pays it. K's return then writes nothing.
    void headerOnlyReceiptHoldsItsOrders_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("nth");
        QTest::addColumn<bool>("replyLost");
        // K's receipt reads: its preview, the check before the first
        // write, the check before the header, the read-back.
        QTest::newRow("header stored, its reply on the wire") << "AddBillHeader" << 1 << true;
        QTest::newRow("before the read-back") << "GetBillHeaderTrans" << 4 << false;
        QTest::newRow("after the read-back, payment on the wire") << "AddBillPayment" << 1 << false;
    }
    void headerOnlyReceiptHoldsItsOrders()
    {
        QFETCH(QString, script);
        QFETCH(int, nth);
        QFETCH(bool, replyLost);
        const QString table = QStringLiteral("S01");
        for (int round = 0; round < 2; ++round) {
            init();
            addOrder(table, kFirst);
            QVERIFY(payOnKAndKill(table, script, nth, replyLost));
            const QString kReceipt = receiptOfK();
            QVERIFY(!kReceipt.isEmpty());
            QCOMPARE(count("SELECT COUNT(*) FROM bill_payment"), 0);

            // A waiter's second order; A's preview offers only it, and says
            // which till holds the first.
            addOrder(table, kSecond);
            {
                PreviewReceiptDialogState a(table, QStringLiteral("Side 1"), QStringLiteral("C0000"));
                QSignalSpy told(&a, &PreviewReceiptDialogState::unfinishedHandled);
                QSignalSpy offered(&a, &PreviewReceiptDialogState::takeOverOffered);
                brontel::test::run(a.doInitial());
                QVERIFY(a.loaded());
                QCOMPARE(a.OrderGroupItem.size(), 2);
                QCOMPARE(a.OrderGroupItem.first().orderID, kSecond);
                QCOMPARE(a.heldReceipts().size(), 1);
                QCOMPARE(a.heldReceipts().first().docNo, kReceipt);
                QCOMPARE(a.heldReceipts().first().till,
                         scalar("SELECT Title FROM pos_device WHERE DeviceID = ?1", {kDeviceK}));
                QCOMPARE(offered.size(), 0);   // too young to be taken over
                QVERIFY(!told.isEmpty());
                const auto paid = brontel::test::run(a.saveReceipt(cashPayment(QStringLiteral("100.0"))));
                QVERIFY(paid.ok() && *paid.value);
            }
            // K's order is neither paid nor closed.
            QCOMPARE(scalar("SELECT OrderStatus FROM order_header WHERE OrderID = ?1", {kFirst}), QStringLiteral("A"));

            // Past the take-over age, A's preview offers it; A confirms.
            paidorders::takeOverAfterSecs = 0;
            {
                PreviewReceiptDialogState a(table, QStringLiteral("Side 1"), QStringLiteral("C0000"));
                QSignalSpy offered(&a, &PreviewReceiptDialogState::takeOverOffered);
                brontel::test::run(a.doInitial());
                QCOMPARE(offered.size(), 1);
                QCOMPARE(offered.first().first().toString(), kReceipt);
                const auto taken = brontel::test::run(a.takeOver(kReceipt));
                QVERIFY(taken.ok() && *taken.value);
                QCOMPARE(scalar("SELECT Status FROM bill_header WHERE DocNo = ?1", {kReceipt}), QStringLiteral("I"));
                QCOMPARE(a.OrderGroupItem.size(), 2);
                QCOMPARE(a.OrderGroupItem.first().orderID, kFirst);
                const auto paid = brontel::test::run(a.saveReceipt(cashPayment(QStringLiteral("100.0"))));
                QVERIFY(paid.ok() && *paid.value);
            }
            // K comes back: its receipt was cancelled (or, its header in
            // doubt, another receipt covers its order first): it writes
            // nothing more and its cashier is told.
            const QString notes = restartK().join(QLatin1Char('|'));
            QVERIFY2(notes.contains(QStringLiteral("bill.ReceiptCancelledElsewhere"))
                         || notes.contains(QStringLiteral("bill.PaidElsewhere")),
                     qPrintable(notes));
            QCOMPARE(count("SELECT COUNT(*) FROM bill_payment WHERE DocNo = ?1", {kReceipt}), 0);
            QCOMPARE(count("SELECT COUNT(*) FROM bill_detail WHERE DocNo = ?1", {kReceipt}), 0);
            QCOMPARE(count("SELECT COUNT(*) FROM stock_header WHERE DocRefer = ?1", {kReceipt}), 0);
            checkEachPaidOnce({kFirst, kSecond});
            if (QTest::currentTestFailed())
                return;
        }
    }

    // K's bill stops after its read-back; a manager cancels K's receipt;
    // A pays the table, or nobody does. K then comes back (its start, or
    // reopening the preview): it never writes onto the cancelled receipt,
    // is told so, and pays the table itself when nobody else did.
    void keptBillEndsOnACancelledReceipt_data()
    {
        QTest::addColumn<bool>("otherPays");
        QTest::addColumn<QString>("how");
        QTest::newRow("A pays, K restarts") << true << "finish";
        QTest::newRow("A pays, K reopens the preview") << true << "lines";
        QTest::newRow("nobody pays, K restarts and pays") << false << "finish";
    }
    void keptBillEndsOnACancelledReceipt()
    {
        QFETCH(bool, otherPays);
        QFETCH(QString, how);
        const QString table = QStringLiteral("S02");
        for (int round = 0; round < 2; ++round) {
            init();
            addOrder(table, kFirst);
            QVERIFY(payOnKAndKill(table, QStringLiteral("AddBillPayment"), 1, false));
            const QString kReceipt = receiptOfK();
            AWAIT_DONE(myAPI::cancelReceipt(kReceipt));
            if (otherPays) {
                PreviewReceiptDialogState a(table, QStringLiteral("Side 2"), QStringLiteral("C0000"));
                brontel::test::run(a.doInitial());
                QCOMPARE(a.OrderGroupItem.size(), 2);
                const auto paid = brontel::test::run(a.saveReceipt(cashPayment(QStringLiteral("100.0"))));
                QVERIFY(paid.ok() && *paid.value);
            }
            QStringList notes;
            if (how == QLatin1String("finish")) {
                notes = restartK();
            } else {
                PeerTill k(tillK(), {QStringLiteral("lines"), table});
                QVERIFY(k.waitDone());
                notes = k.values(QStringLiteral("NOTE"));
                QCOMPARE(k.value(QStringLiteral("ORDERS")), QString());
            }
            QVERIFY2(notes.join(QLatin1Char('|')).contains(QStringLiteral("bill.ReceiptCancelledElsewhere")),
                     qPrintable(notes.join(QLatin1Char('|'))));
            QCOMPARE(count("SELECT COUNT(*) FROM bill_payment WHERE DocNo = ?1", {kReceipt}), 0);
            QCOMPARE(count("SELECT COUNT(*) FROM stock_header WHERE DocRefer = ?1", {kReceipt}), 0);
            if (!otherPays) {
                // The table's guests are K's to pay again, on a new receipt.
                PeerTill k(tillK(), {QStringLiteral("pay"), table});
                QVERIFY(k.waitFor(QStringLiteral("ORDERS")));
                QCOMPARE(k.value(QStringLiteral("ORDERS")), kFirst);
                k.pay();
                QVERIFY(k.waitDone());
                QVERIFY2(k.has(QStringLiteral("SAVED")), qPrintable(k.lines().join(QLatin1Char('|'))));
            }
            checkEachPaidOnce({kFirst});
            if (QTest::currentTestFailed())
                return;
            const QString unfinished = PeerTill(tillK(), {QStringLiteral("finish")}).waitDone()
                                           ? QString()
                                           : QStringLiteral("?");
            QCOMPARE(unfinished, QString());
        }
    }

    // K is killed after its payment, before its lines and close. A waiter
    // moves the guests to another table, and minutes pass: another
    // receipt is stored meanwhile. That table's preview never offers the
    // paid order; its bill's close closes it with the table, and K's
    // return finishes its receipt once.
    void movedPaidOrderIsNeverOfferedAgain()
    {
        // Tables of the shop: a move goes only to an active one.
        const QString table = QStringLiteral("T03");
        const QString moved = QStringLiteral("T04");
        const QString elsewhere = QStringLiteral("T05");
        for (int round = 0; round < 2; ++round) {
            init();
            addOrder(table, kFirst);
            QVERIFY(payOnKAndKill(table, QStringLiteral("AddBillDetail"), 1, false));
            const QString kReceipt = receiptOfK();
            QCOMPARE(count("SELECT COUNT(*) FROM bill_payment WHERE DocNo = ?1", {kReceipt}), 1);
            AWAIT_DONE(myAPI::updateMoveTable(table, moved, QStringLiteral("Table 4")));
            QCOMPARE(scalar("SELECT TableNo FROM order_header WHERE OrderID = ?1", {kFirst}), moved);
            // Minutes on: a receipt of another table ten minutes after K's.
            const QString third = QStringLiteral("ODR-TS-3");
            addOrder(elsewhere, third);
            {
                PreviewReceiptDialogState a(elsewhere, QStringLiteral("Side 5"), QStringLiteral("C0000"));
                brontel::test::run(a.doInitial());
                const auto paid = brontel::test::run(a.saveReceipt(cashPayment(QStringLiteral("100.0"))));
                QVERIFY(paid.ok() && *paid.value);
            }
            QVERIFY(svc().exec(QStringLiteral("UPDATE bill_header SET DocDate = datetime(DocDate, '+10 minutes') "
                                              "WHERE TableNo = '%1'")
                                   .arg(elsewhere)));
            paidorders::forgetRead();   // as another till that never read them
            addOrder(moved, kSecond);
            {
                PreviewReceiptDialogState a(moved, QStringLiteral("Side 4"), QStringLiteral("C0000"));
                brontel::test::run(a.doInitial());
                QVERIFY(a.loaded());
                QCOMPARE(a.OrderGroupItem.size(), 2);
                QCOMPARE(a.OrderGroupItem.first().orderID, kSecond);
                const auto paid = brontel::test::run(a.saveReceipt(cashPayment(QStringLiteral("100.0"))));
                QVERIFY(paid.ok() && *paid.value);
            }
            restartK();
            checkEachPaidOnce({kFirst, kSecond, third});
            if (QTest::currentTestFailed())
                return;
        }
    }
};

QTEST_MAIN(TestTillsStopped)
#include "tst_tills_stopped.moc"
