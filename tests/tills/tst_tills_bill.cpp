// One table's bill on two tills of one shop: till A here, till B a process
// of its own (its own preference store and journal) on the same stand-in
// service. Each till reaches the service through a gate that can stop it at
// one post, so B's Pay, a waiter's late order or a table move lands at a
// chosen step of A's save. Whatever the step: one standing receipt, charged
// and moved once, the table's orders closed, nothing offered again, and the
// cashier who was not charged told where the table was paid.
#include "FaultProxy.h"
#include "GateProxy.h"
#include "PeerTill.h"
#include "PreviewReceiptDialogState.h"
#include "SaveCase.h"

#include "CallRunner.h"
#include "DieWithParent.h"
#include "client/CartApi.h"
#include "documents/SaveJournal.h"
#include "shell/AppSetting.h"
#include "shell/PreferenceStore.h"

#include <QCoreApplication>
#include <QDebug>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>

using brontel::test::cashPayment;
using brontel::test::FaultProxy;
using brontel::test::GateProxy;
using brontel::test::PeerTill;
using brontel::test::spinUntil;
using brontel::test::start;

namespace {

const QString kDeviceA = QStringLiteral("TILLA");
const QString kDeviceB = QStringLiteral("TILLB");
const QString kOrder = QStringLiteral("ODR-TB-1");

} // namespace

Q_DECLARE_METATYPE(FaultProxy::Fault)

class TestTillsBill : public brontel::test::SaveCase
{
    Q_OBJECT
    std::unique_ptr<GateProxy> m_gateA;
    std::unique_ptr<GateProxy> m_gateB;
    QTemporaryDir m_tillB;

    void throughGate() { prefs::set(prefs::ServerName, m_gateA->base()); }

    template <class F>
    void onTillB(F f)
    {
        PreferenceStore::useFolder(m_tillB.path());
        f();
        PreferenceStore::useFolder(m_env->preferenceFolder());
    }

    // How the service names a till: its point-of-sale title.
    QString titleOf(const QString &device)
    {
        return scalar("SELECT Title FROM pos_device WHERE DeviceID = ?1", {device});
    }

    QStringList unfinishedOnA() const
    {
        return journal::SaveJournal::unfinished(QStringLiteral("TableBill"))
               + journal::SaveJournal::unfinished(QStringLiteral("TableClose"));
    }

    // The orders till B's preview of `table` offers now.
    QString offeredOnB(const QString &table)
    {
        PeerTill b(m_tillB.path(), {QStringLiteral("lines"), table});
        if (!b.waitDone())
            return QStringLiteral("(till B did not answer)");
        return b.value(QStringLiteral("ORDERS"));
    }

    // The table's one standing receipt of `order`, whole; every other
    // receipt of it taken back before anything was charged on it.
    void checkPaidOnce(const QString &table, const QString &order)
    {
        QCOMPARE(count("SELECT COUNT(*) FROM bill_header WHERE Status = 'A' AND TableNo = ?1", {table}), 1);
        const QString receipt = scalar("SELECT DocNo FROM bill_header WHERE Status = 'A' AND TableNo = ?1", {table});
        checkCompleteReceipt(receipt, 2);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(scalar("SELECT OrderNo FROM bill_header WHERE DocNo = ?1", {receipt}), order);
        QCOMPARE(count("SELECT COUNT(*) FROM bill_payment WHERE DocNo <> ?1", {receipt}), 0);
        QCOMPARE(count("SELECT COUNT(*) FROM bill_detail WHERE DocNo <> ?1", {receipt}), 0);
        QCOMPARE(count("SELECT COUNT(*) FROM stock_header WHERE DocRefer <> ?1", {receipt}), 0);
        QCOMPARE(onHand("9"), -1);
        QCOMPARE(onHand("7"), -1);
        QCOMPARE(scalar("SELECT OrderStatus FROM order_header WHERE OrderID = ?1", {order}), QStringLiteral("C"));
    }

    // Starts A's Pay of the open preview through the gate and runs it to
    // the held post. False when it ended first.
    std::shared_ptr<brontel::test::Outcome<bool>> payOnAUntilHeld(PreviewReceiptDialogState &a)
    {
        throughGate();
        auto paying = start(a.saveReceipt(cashPayment(QStringLiteral("100.0"))));
        spinUntil([&] { return m_gateA->holding() || paying->done; });
        return paying;
    }

private slots:
    void initTestCase()
    {
        m_env = std::make_unique<brontel::test::ScreenTest>();
        QVERIFY2(m_env->isRunning(), qPrintable(m_env->errorText()));
        QVERIFY2(m_env->signInAs(QStringLiteral("owner")), qPrintable(m_env->errorText()));
        usePlainTill(kDeviceA);
        m_proxy = std::make_unique<FaultProxy>(svc());
        m_gateA = std::make_unique<GateProxy>(svc());
        m_gateB = std::make_unique<GateProxy>(svc());
        QVERIFY(m_tillB.isValid());
        preparePeerFolder(m_tillB.path(), m_gateB->base(), kDeviceB, QStringLiteral("02"));
    }

    void init()
    {
        clearSales();
        PreferenceStore().remove(prefs::SaveJournal, QString());
        onTillB([] { PreferenceStore().remove(prefs::SaveJournal, QString()); });
        m_proxy->disarm();
        m_gateA->clear();
        m_gateB->clear();
        direct();
    }

    // What keeps two tills from both paying a table is the order of a
    // save's posts, counted on its gate's log (the widths of its windows are
    // measured by bench_table_bill): every read of the check before the
    // first write; the receipts read again between the receipt number and
    // the header; the header read back before anything is charged; the
    // close's reads after the last charge, and its read of the table's open
    // orders last before the reset, nothing written in between.
    void stepsOfOneSaveInOrder()
    {
        const QString table = QStringLiteral("G01");
        seedTable(table, kOrder);
        PreviewReceiptDialogState a(table, QStringLiteral("Garden 1"), QStringLiteral("C0000"));
        brontel::test::run(a.doInitial());
        QVERIFY(a.loaded());
        m_gateA->clear();
        throughGate();
        const auto paid = brontel::test::run(a.saveReceipt(cashPayment(QStringLiteral("100.0"))));
        direct();
        QVERIFY(paid.ok() && *paid.value);
        checkPaidOnce(table, kOrder);
        if (QTest::currentTestFailed())
            return;

        const QStringList posts = m_gateA->posts();
        const QByteArray seen = posts.join(QLatin1Char(' ')).toUtf8();
        const auto first = [&](const QStringList &scripts, qsizetype from = 0) {
            for (qsizetype i = from; i < posts.size(); ++i)
                if (scripts.contains(posts.at(i)))
                    return i;
            return qsizetype(-1);
        };
        const auto last = [&](const QStringList &scripts, qsizetype before) {
            for (qsizetype i = before - 1; i >= 0; --i)
                if (scripts.contains(posts.at(i)))
                    return i;
            return qsizetype(-1);
        };
        const QString receipts = QStringLiteral("GetBillHeaderTrans");
        const QString header = QStringLiteral("AddBillHeader");
        const QString number = QStringLiteral("GetPosNo");
        const QString openOrders = QStringLiteral("GetOrderHeaderTable");
        const QString reset = QStringLiteral("ResetOrderHeader");
        const QStringList charges{QStringLiteral("AddBillPayment"), QStringLiteral("AddBillDetail"),
                                  QStringLiteral("AddStockHeader"), QStringLiteral("AddStockDetail"),
                                  QStringLiteral("UpdateOnHand")};
        const QStringList writes = charges + QStringList{number, header, reset, QStringLiteral("UpdateCancelReceipt"),
                                                         QStringLiteral("UpdateMoveTableWithOrder")};

        // The check: the table's lines, its open orders and the receipts
        // covering them, all read before the first write.
        const qsizetype firstWrite = first(writes);
        QVERIFY2(firstWrite > 0, seen.constData());
        for (const QString &read : {QStringLiteral("GetTable2BillGroupItem"), openOrders, receipts})
            QVERIFY2(last({read}, firstWrite) >= 0,
                     qPrintable(read + QStringLiteral(" not before the first write: ") + seen));
        // The receipts read again after the number is drawn, before the header.
        const qsizetype headerAt = first({header});
        const qsizetype numberAt = first({number});
        QVERIFY2(numberAt >= 0 && headerAt > numberAt, seen.constData());
        QCOMPARE(posts.count(header), 1);
        QVERIFY2(first({receipts}, numberAt) < headerAt && first({receipts}, numberAt) > numberAt,
                 qPrintable(QStringLiteral("no read of the receipts between the number and the header: ") + seen));
        // The header read back before any charge.
        const qsizetype firstCharge = first(charges);
        QVERIFY2(firstCharge > headerAt, seen.constData());
        const qsizetype readBack = first({receipts}, headerAt);
        QVERIFY2(readBack > headerAt && readBack < firstCharge,
                 qPrintable(QStringLiteral("the header not read back before the first charge: ") + seen));
        // The close: each billed order's header read after the last charge,
        // the table's open orders read after it, then the reset with
        // nothing written between that read and it; the reset is the last
        // write of the save.
        const qsizetype resetAt = first({reset});
        QVERIFY2(resetAt > 0 && posts.count(reset) == 1, seen.constData());
        const qsizetype lastCharge = last(charges, resetAt);
        const qsizetype orderRead = first({QStringLiteral("GetOrderHeader")}, lastCharge);
        QVERIFY2(orderRead > lastCharge && orderRead < resetAt,
                 qPrintable(QStringLiteral("the billed order not read between the last charge and the reset: ")
                            + seen));
        const qsizetype closeRead = last({openOrders}, resetAt);
        QVERIFY2(closeRead > orderRead,
                 qPrintable(QStringLiteral("the table's open orders not read after the billed order's header: ")
                            + seen));
        QVERIFY2(last(writes, resetAt) < closeRead,
                 qPrintable(QStringLiteral("a write between the close's read and the reset: ") + seen));
        QCOMPARE(first(writes, resetAt + 1), qsizetype(-1));
    }

    // Both previews are open on the table's one order; B's Pay lands at a
    // step of A's save (A held at its nth post of the script). Whoever
    // stored the earlier header keeps the bill; the other is never charged.
    void twoPaysOneTable_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("nth");
        QTest::addColumn<QString>("winner");
        // A's posts in its save, in order: the table's lines again, its
        // open orders, the receipts of the table (the check before the first
        // write), the receipt number, the receipts again, the header, the
        // receipts read back, the payment, the lines, the stock, the orders'
        // headers, the close.
        QTest::newRow("B pays before A's check") << "GetTable2BillGroupItem" << 1 << "B";
        QTest::newRow("B pays after A's check") << "GetPosNo" << 1 << "B";
        QTest::newRow("B pays as A writes its header") << "AddBillHeader" << 1 << "B";
        QTest::newRow("B pays before A reads its header back") << "GetBillHeaderTrans" << 3 << "A";
        QTest::newRow("B pays before A's payment") << "AddBillPayment" << 1 << "A";
        QTest::newRow("B pays before A's lines") << "AddBillDetail" << 2 << "A";
        QTest::newRow("B pays before A's stock") << "UpdateOnHand" << 1 << "A";
        QTest::newRow("B pays before A's close") << "GetOrderHeader" << 1 << "A";
        QTest::newRow("B pays as A resets the table") << "ResetOrderHeader" << 1 << "A";
    }
    void twoPaysOneTable()
    {
        QFETCH(QString, script);
        QFETCH(int, nth);
        QFETCH(QString, winner);
        const QString table = QStringLiteral("T01");
        // A few rounds: the service's clock second may fall anywhere.
        for (int round = 0; round < 3; ++round) {
            init();
            seedTable(table, kOrder);
            PreviewReceiptDialogState a(table, QStringLiteral("Table 1"), QStringLiteral("C0000"));
            QSignalSpy aFailed(&a, &PreviewReceiptDialogState::saveFailed);
            brontel::test::run(a.doInitial());
            QVERIFY(a.loaded());
            PeerTill b(m_tillB.path(), {QStringLiteral("pay"), table});
            QVERIFY(b.waitFor(QStringLiteral("ORDERS")));
            QCOMPARE(b.value(QStringLiteral("ORDERS")), kOrder);

            m_gateA->holdAt(script, nth);
            auto paying = payOnAUntilHeld(a);
            QVERIFY2(m_gateA->holding(), "A's save ended before the step");
            b.pay();
            QVERIFY(b.waitDone());
            m_gateA->release();
            QVERIFY(spinUntil([&] { return paying->done; }));
            direct();
            QVERIFY(paying->ok());

            checkPaidOnce(table, kOrder);
            if (QTest::currentTestFailed())
                return;
            const QString receipt = scalar("SELECT DocNo FROM bill_header WHERE Status = 'A'");
            if (winner == QLatin1String("A")) {
                QVERIFY(*paying->value);
                QCOMPARE(a.receiptNo(), receipt);
                // B was not charged and was told where the table was paid.
                QVERIFY(!b.has(QStringLiteral("SAVED")));
                // Told where it was paid, or where it is being paid when A's
                // receipt was still in progress as B checked.
                const QString told = b.value(QStringLiteral("FAILED"));
                QVERIFY2(told.startsWith(QStringLiteral("bill.PaidElsewhere"))
                             || told.startsWith(QStringLiteral("bill.ReceiptInProgress")),
                         qPrintable(b.lines().join(QLatin1Char('|'))));
            } else {
                QCOMPARE(b.value(QStringLiteral("SAVED")), receipt);
                QVERIFY(!*paying->value);
                QCOMPARE(aFailed.size(), 1);
                const QString told = aFailed.first().first().toString();
                QVERIFY2(told == qtTrId("bill.PaidElsewhere").arg(receipt, titleOf(kDeviceB))
                             || told == qtTrId("bill.PaidSameMoment").arg(receipt, titleOf(kDeviceB)),
                         qPrintable(told));
                // A's preview now offers nothing of the table.
                QVERIFY(a.OrderGroupItem.isEmpty());
            }
            QVERIFY(unfinishedOnA().isEmpty());
            QCOMPARE(offeredOnB(table), QString());
        }
    }

    // Both headers stored before either till reads back: both read both.
    // The earlier one stands. Stored in the same second, both are taken
    // back and the two tills pay again one after another, in the order of
    // their receipt numbers: one receipt stands and the other cashier is
    // told where, never asked to pay again. Never two.
    void twoHeadersBeforeEitherReadBack()
    {
        const QString table = QStringLiteral("T02");
        int kept = 0;
        int tied = 0;
        const QString sameMoment = qtTrId("bill.PaidSameMoment").section(QLatin1Char('%'), 0, 0);
        for (int round = 0; round < 4; ++round) {
            init();
            seedTable(table, kOrder);
            PreviewReceiptDialogState a(table, QStringLiteral("Table 2"), QStringLiteral("C0000"));
            QSignalSpy aFailed(&a, &PreviewReceiptDialogState::saveFailed);
            brontel::test::run(a.doInitial());
            QVERIFY(a.loaded());
            // B's posts: its preview's receipts read (the standing ones and
            // the cancelled ones with payments), then in its save the check,
            // the check before the header, the read-back.
            m_gateB->holdAt(QStringLiteral("GetBillHeaderTrans"), 4);
            PeerTill b(m_tillB.path(), {QStringLiteral("pay"), table});
            QVERIFY(b.waitFor(QStringLiteral("ORDERS")));
            m_gateA->holdAt(QStringLiteral("AddBillHeader"), 1);
            m_gateA->holdAt(QStringLiteral("GetBillHeaderTrans"), 3);
            auto paying = payOnAUntilHeld(a);
            QVERIFY(m_gateA->holding());
            b.pay();
            QVERIFY(spinUntil([&] { return m_gateB->holding(); }));
            m_gateA->release();   // A's header goes; A waits before its read-back
            QVERIFY(spinUntil([&] { return m_gateA->holding(); }));
            QCOMPARE(count("SELECT COUNT(*) FROM bill_header WHERE Status = 'A'"), 2);
            m_gateA->release();
            m_gateB->release();
            QVERIFY(b.waitDone());
            QVERIFY(spinUntil([&] { return paying->done; }));
            direct();
            QVERIFY(paying->ok());

            QVERIFY(unfinishedOnA().isEmpty());
            checkPaidOnce(table, kOrder);
            if (QTest::currentTestFailed())
                return;
            QCOMPARE(int(*paying->value) + int(b.has(QStringLiteral("SAVED"))), 1);
            if (count("SELECT COUNT(*) FROM bill_header WHERE Status = 'C'") >= 2)
                ++tied;
            else
                ++kept;
            // The cashier whose till did not keep it is told where it was
            // paid (or is being paid), never asked to pay again.
            QVERIFY(!b.value(QStringLiteral("FAILED")).startsWith(QStringLiteral("bill.PaidSameMoment")));
            for (const auto &f : aFailed)
                QVERIFY2(!f.first().toString().startsWith(sameMoment), qPrintable(f.first().toString()));
            QCOMPARE(aFailed.size() + int(b.has(QStringLiteral("FAILED"))), 1);
        }
        qInfo() << "headers stored side by side:" << kept << "rounds kept the earlier one," << tied
                << "rounds tied in one second and paid again in turn";
    }

    // A waiter's order lands on the table during A's save. A's bill is
    // stored and waits for the table's close; till B's preview offers only
    // the late order, and B's Pay of it closes the table with both.
    void lateOrderDuringTheSave_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("nth");
        QTest::newRow("as A writes its header") << "AddBillHeader" << 1;
        QTest::newRow("before A's lines") << "AddBillDetail" << 1;
        QTest::newRow("before A's close") << "GetOrderHeader" << 1;
    }
    void lateOrderDuringTheSave()
    {
        QFETCH(QString, script);
        QFETCH(int, nth);
        const QString table = QStringLiteral("T03");
        const QString late = QStringLiteral("ODR-TB-LATE");
        for (int round = 0; round < 2; ++round) {
            init();
            seedTable(table, kOrder);
            PreviewReceiptDialogState a(table, QStringLiteral("Table 3"), QStringLiteral("C0000"));
            QSignalSpy told(&a, &PreviewReceiptDialogState::unfinishedHandled);
            brontel::test::run(a.doInitial());
            m_gateA->holdAt(script, nth);
            auto paying = payOnAUntilHeld(a);
            QVERIFY(m_gateA->holding());
            direct();
            AWAIT_DONE(myAPI::addOrderHeader(brontel::test::waiterOrder(late, table, QStringLiteral("60.0"))));
            AWAIT_DONE(myAPI::addOrderDetail(brontel::test::oneOf(late, 1, "9", "60")));
            throughGate();
            m_gateA->release();
            QVERIFY(spinUntil([&] { return paying->done; }));
            direct();
            QVERIFY(paying->ok() && *paying->value);
            QCOMPARE(scalar("SELECT OrderStatus FROM order_header WHERE OrderID = ?1", {kOrder}), QStringLiteral("A"));
            QVERIFY(!told.isEmpty());

            // B never sees A's paid lines, only the late order.
            QCOMPARE(offeredOnB(table), late);
            PeerTill b(m_tillB.path(), {QStringLiteral("pay"), table});
            QVERIFY(b.waitFor(QStringLiteral("ORDERS")));
            QCOMPARE(b.value(QStringLiteral("ORDERS")), late);
            b.pay();
            QVERIFY(b.waitDone());
            QVERIFY2(b.has(QStringLiteral("SAVED")), qPrintable(b.lines().join(QLatin1Char('|'))));

            QCOMPARE(count("SELECT COUNT(*) FROM bill_header WHERE Status = 'A'"), 2);
            checkCompleteReceipt(a.receiptNo(), 2);
            QCOMPARE(scalar("SELECT OrderNo FROM bill_header WHERE DocNo = ?1", {a.receiptNo()}), kOrder);
            const QString bReceipt = b.value(QStringLiteral("SAVED"));
            QCOMPARE(scalar("SELECT OrderNo FROM bill_header WHERE DocNo = ?1", {bReceipt}), late);
            QCOMPARE(count("SELECT COUNT(*) FROM bill_detail WHERE DocNo = ?1", {bReceipt}), 1);
            QCOMPARE(onHand("9"), -2);
            QCOMPARE(onHand("7"), -1);
            for (const QString &o : {kOrder, late})
                QCOMPARE(scalar("SELECT OrderStatus FROM order_header WHERE OrderID = ?1", {o}), QStringLiteral("C"));
            // A's record of its orders waiting goes at its next opening.
            PreviewReceiptDialogState again(table, QStringLiteral("Table 3"), QStringLiteral("C0000"));
            brontel::test::run(again.doInitial());
            QVERIFY(again.OrderGroupItem.isEmpty());
            QVERIFY(unfinishedOnA().isEmpty());
        }
    }

    // Another terminal moves the whole table during A's save (to a table
    // that holds an order of its own). A's paid order is closed wherever it
    // stood, the other table's order stays open, and no preview offers the
    // paid order again.
    void tableMovedDuringTheSave_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("nth");
        QTest::addColumn<bool>("bPays");   // B pays the other table meanwhile
        QTest::newRow("before A's payment") << "AddBillPayment" << 1 << false;
        QTest::newRow("before A's stock") << "AddStockHeader" << 1 << false;
        QTest::newRow("before A's close") << "GetOrderHeader" << 1 << false;
        QTest::newRow("as A resets the table") << "ResetOrderHeader" << 1 << false;
        QTest::newRow("before A's payment, B pays there") << "AddBillPayment" << 1 << true;
        QTest::newRow("before A's close, B pays there") << "GetOrderHeader" << 1 << true;
    }
    void tableMovedDuringTheSave()
    {
        QFETCH(QString, script);
        QFETCH(int, nth);
        QFETCH(bool, bPays);
        const QString table = QStringLiteral("T04");
        const QString other = QStringLiteral("T05");
        const QString theirs = QStringLiteral("ODR-TB-T05");
        for (int round = 0; round < 2; ++round) {
            init();
            seedTable(table, kOrder);
            AWAIT_DONE(myAPI::addOrderHeader(brontel::test::waiterOrder(theirs, other, QStringLiteral("60.0"))));
            AWAIT_DONE(myAPI::addOrderDetail(brontel::test::oneOf(theirs, 1, "9", "60")));
            PreviewReceiptDialogState a(table, QStringLiteral("Table 4"), QStringLiteral("C0000"));
            brontel::test::run(a.doInitial());
            m_gateA->holdAt(script, nth);
            auto paying = payOnAUntilHeld(a);
            QVERIFY(m_gateA->holding());
            direct();
            AWAIT_DONE(myAPI::updateMoveTable(table, other, QStringLiteral("Table 5")));
            QCOMPARE(scalar("SELECT TableNo FROM order_header WHERE OrderID = ?1", {kOrder}), other);
            // While A's save runs, the other table's bill is only its own order.
            QCOMPARE(offeredOnB(other), theirs);
            if (bPays) {
                PeerTill b(m_tillB.path(), {QStringLiteral("pay"), other});
                QVERIFY(b.waitFor(QStringLiteral("ORDERS")));
                QCOMPARE(b.value(QStringLiteral("ORDERS")), theirs);
                b.pay();
                QVERIFY(b.waitDone());
                const QString bReceipt = b.value(QStringLiteral("SAVED"));
                QVERIFY2(!bReceipt.isEmpty(), qPrintable(b.lines().join(QLatin1Char('|'))));
                QCOMPARE(scalar("SELECT OrderNo FROM bill_header WHERE DocNo = ?1", {bReceipt}), theirs);
                // A's receipt still in progress holds A's order there: no
                // close resets the table over it, B's order waits for it.
                const bool held = script == QLatin1String("AddBillPayment");
                QCOMPARE(scalar("SELECT OrderStatus FROM order_header WHERE OrderID = ?1", {theirs}),
                         held ? QStringLiteral("A") : QStringLiteral("C"));
            }
            throughGate();
            m_gateA->release();
            QVERIFY(spinUntil([&] { return paying->done; }));
            direct();
            QVERIFY(paying->ok() && *paying->value);

            if (bPays) {
                // Two receipts, one per order, each whole; A's order closed where it stood.
                QCOMPARE(count("SELECT COUNT(*) FROM bill_header WHERE Status = 'A'"), 2);
                QCOMPARE(count("SELECT COUNT(*) FROM bill_header WHERE Status = 'A' AND OrderNo = ?1", {kOrder}), 1);
                checkCompleteReceipt(a.receiptNo(), 2);
                QCOMPARE(scalar("SELECT OrderNo FROM bill_header WHERE DocNo = ?1", {a.receiptNo()}), kOrder);
                QCOMPARE(onHand("9"), -2);
                QCOMPARE(onHand("7"), -1);
                QCOMPARE(scalar("SELECT OrderStatus FROM order_header WHERE OrderID = ?1", {kOrder}),
                         QStringLiteral("C"));
            } else {
                checkPaidOnce(table, kOrder);
            }
            if (QTest::currentTestFailed())
                return;
            QCOMPARE(scalar("SELECT TableNo FROM order_header WHERE OrderID = ?1", {theirs}), other);
            // B's next opening of its table closes what waited there.
            QCOMPARE(offeredOnB(other), bPays ? QString() : theirs);
            QCOMPARE(scalar("SELECT OrderStatus FROM order_header WHERE OrderID = ?1", {theirs}),
                     bPays ? QStringLiteral("C") : QStringLiteral("A"));
            QCOMPARE(offeredOnB(table), QString());
            QVERIFY(unfinishedOnA().isEmpty());
        }
    }

    // A read of what the service holds is refused during the save: the
    // save stops with a clear message before the next step, and Pay again
    // finishes the same receipt once.
    void readFailsDuringTheSave_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("nth");
        QTest::addColumn<FaultProxy::Fault>("fault");
        const struct {
            const char *script;
            int nth;
        } reads[] = {{"GetBillHeaderTrans", 1}, {"GetBillHeaderTrans", 2}, {"GetBillHeaderTrans", 3},
                     {"GetOrderHeader", 1}, {"GetOrderHeaderTable", 2}};
        // Refused only: Qt's client sends a post again by itself when its
        // kept-alive connection was cut before any answer, so a lost read
        // comes back answered.
        for (const auto &r : reads)
            QTest::addRow("%s #%d refused", r.script, r.nth)
                << QString::fromLatin1(r.script) << r.nth << FaultProxy::Fault::Refused;
    }
    void readFailsDuringTheSave()
    {
        QFETCH(QString, script);
        QFETCH(int, nth);
        QFETCH(FaultProxy::Fault, fault);
        const QString table = QStringLiteral("B01");
        seedTable(table, kOrder);
        PreviewReceiptDialogState a(table, QStringLiteral("Terrace 1"), QStringLiteral("C0000"));
        QSignalSpy failed(&a, &PreviewReceiptDialogState::saveFailed);
        brontel::test::run(a.doInitial());
        QVERIFY(a.loaded());
        m_proxy->arm(script, nth, fault);
        prefs::set(prefs::ServerName, m_proxy->base());
        const auto first = brontel::test::run(a.saveReceipt(cashPayment(QStringLiteral("100.0"))));
        direct();
        QVERIFY(m_proxy->fired());
        QVERIFY2(first.ok(), qPrintable(first.why()));
        QVERIFY(!*first.value);
        QCOMPARE(failed.size(), 1);
        // The cashier is told which read failed.
        QVERIFY2(failed.first().first().toString().contains(script + QStringLiteral(".php")),
                 qPrintable(failed.first().first().toString()));
        // A read before the header's verdict fails: nothing charged yet.
        if (script == QLatin1String("GetBillHeaderTrans"))
            QCOMPARE(count("SELECT COUNT(*) FROM bill_payment"), 0);

        const auto again = brontel::test::run(a.saveReceipt(cashPayment(QStringLiteral("100.0"))));
        QVERIFY(again.ok() && *again.value);
        checkPaidOnce(table, kOrder);
        QVERIFY(unfinishedOnA().isEmpty());
    }

    // A's bill is left part-way (the service refused, never saw, or never
    // answered a write); till B pays the table meanwhile if it is offered;
    // then A finishes what it kept. One complete receipt either way.
    void keptBillFinishedAfterTheOtherTill_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<FaultProxy::Fault>("fault");
        QTest::addColumn<QString>("winner");
        QTest::newRow("header refused") << "AddBillHeader" << FaultProxy::Fault::Refused << "B";
        QTest::newRow("header never reached") << "AddBillHeader" << FaultProxy::Fault::RequestLost << "B";
        QTest::newRow("header stored, reply lost") << "AddBillHeader" << FaultProxy::Fault::ReplyLost << "A";
        QTest::newRow("payment refused") << "AddBillPayment" << FaultProxy::Fault::Refused << "A";
        QTest::newRow("stock move reply lost") << "UpdateOnHand" << FaultProxy::Fault::ReplyLost << "A";
    }
    void keptBillFinishedAfterTheOtherTill()
    {
        QFETCH(QString, script);
        QFETCH(FaultProxy::Fault, fault);
        QFETCH(QString, winner);
        const QString table = QStringLiteral("T06");
        for (const bool reopened : {false, true}) {
            init();
            seedTable(table, kOrder);
            {
                PreviewReceiptDialogState a(table, QStringLiteral("Table 6"), QStringLiteral("C0000"));
                brontel::test::run(a.doInitial());
                m_proxy->arm(script, 1, fault);
                prefs::set(prefs::ServerName, m_proxy->base());
                const auto first = brontel::test::run(a.saveReceipt(cashPayment(QStringLiteral("100.0"))));
                direct();
                QVERIFY(m_proxy->fired());
                QVERIFY(first.ok() && !*first.value);
            }
            QCOMPARE(unfinishedOnA(), QStringList{table});

            PeerTill b(m_tillB.path(), {QStringLiteral("pay"), table});
            QVERIFY(b.waitFor(QStringLiteral("ORDERS")));
            const bool offered = b.value(QStringLiteral("ORDERS")) == kOrder;
            QCOMPARE(offered, winner == QLatin1String("B"));
            b.pay();
            QVERIFY(b.waitDone());
            QCOMPARE(b.has(QStringLiteral("SAVED")), winner == QLatin1String("B"));

            // A finishes its kept bill: reopening the preview, or Pay again.
            PreviewReceiptDialogState a(table, QStringLiteral("Table 6"), QStringLiteral("C0000"));
            QSignalSpy told(&a, &PreviewReceiptDialogState::unfinishedHandled);
            QSignalSpy failed(&a, &PreviewReceiptDialogState::saveFailed);
            QSignalSpy finished(&a, &PreviewReceiptDialogState::unfinishedFinished);
            bool aKept = false;
            if (reopened) {
                brontel::test::run(a.doInitial());
                aKept = finished.size() == 1;
                QVERIFY(a.OrderGroupItem.isEmpty());
            } else {
                const auto again = brontel::test::run(a.saveReceipt(cashPayment(QStringLiteral("100.0"))));
                QVERIFY(again.ok());
                aKept = *again.value;
            }
            QVERIFY(unfinishedOnA().isEmpty());
            checkPaidOnce(table, kOrder);
            if (QTest::currentTestFailed())
                return;
            const QString receipt = scalar("SELECT DocNo FROM bill_header WHERE Status = 'A'");
            QCOMPARE(aKept, winner == QLatin1String("A"));
            if (winner == QLatin1String("B")) {
                QCOMPARE(b.value(QStringLiteral("SAVED")), receipt);
                const QString where = qtTrId("bill.PaidElsewhere").arg(receipt, titleOf(kDeviceB));
                bool said = false;
                for (const auto &s : reopened ? told : failed)
                    said = said || s.first().toString() == where;
                QVERIFY2(said, reopened ? "the reopened preview did not say where" : "Pay did not say where");
            }
        }
    }
};

QTEST_MAIN(TestTillsBill)
#include "tst_tills_bill.moc"
