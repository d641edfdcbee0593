// The till killed at each write of a counter sale, a table bill and a shift
// closing, while that write's call is on its way: either it never reaches the
// service, or the service stores it and the reply is lost. The kill is taken
// where it happens: the proxy in front of the service keeps the till's
// journal as it stands on disk at that instant (or, killed with the request
// on the wire, as it stood when the request left the till, before anything
// the till committed after) and lets nothing the till still sends through;
// then the till starts again from that journal, the
// cashier signs in and the sale screen (or shift closing) opens. Each case
// ends with one complete document, stock moved once and the cashier told.
#include "CounterSaleReceipt.h"
#include "FaultProxy.h"
#include "PreviewReceiptDialogState.h"
#include "SaveCase.h"
#include "ShiftRows.h"
#include "TakeOrderState.h"

#include "CallRunner.h"
#include "checkout/CloseShiftState.h"
#include "client/ApiCore.h"
#include "client/BillApi.h"
#include "client/CartApi.h"
#include "documents/JournalStore.h"
#include "documents/SaveJournal.h"
#include "shell/AppSetting.h"
#include "shell/PreferenceStore.h"

#include <QDate>
#include <QSignalSpy>
#include <QTest>

using brontel::test::cashPayment;
using brontel::test::coconutAndMango;
using brontel::test::FaultProxy;
using brontel::test::run;
using brontel::test::seedShiftReceipts;
using brontel::test::ScreenTest;

namespace {

const QString kDevice = QStringLiteral("KILLED1");

enum class Doc { CounterSale, TableBill, ShiftClose };

using Snapshot = QByteArray;

// Every journal the till has on disk.
Snapshot journalOnDisk()
{
    return journal::store::onDisk();
}

void putBack(const Snapshot &journal)
{
    journal::store::restartFrom(journal);
}

struct Write {
    Doc doc;
    const char *script;
    int nth;
};

const char *docName(Doc d)
{
    switch (d) {
    case Doc::CounterSale:
        return "counter sale";
    case Doc::TableBill:
        return "table bill";
    case Doc::ShiftClose:
        return "shift closing";
    }
    return "";
}

} // namespace

Q_DECLARE_METATYPE(Doc)
Q_DECLARE_METATYPE(FaultProxy::Fault)

class TestKilledSaves : public brontel::test::SaveCase
{
    Q_OBJECT
    Snapshot m_atKill;
    Snapshot m_atLeave;   // as the last step's request left the till
    QString m_user;

    // As the app starts: the preferences read again, the cashier signed in.
    void signIn(const QString &user)
    {
        PreferenceStore::flushNow();
        QVERIFY2(m_env->signInAs(user), qPrintable(m_env->errorText()));
        m_user = user;
        usePlainTill(kDevice);
        appSetting.loadSaleConfig();
    }

    // The next save runs through the proxy and the till dies at the armed call.
    // `onTheWire`: killed as the request left, before the till's later
    // commits (a queued one) reached the disk.
    void killAt(const QString &script, int nth, FaultProxy::Fault fault, bool onTheWire = false)
    {
        m_atKill.clear();
        m_atLeave.clear();
        if (onTheWire)
            journal::setLeaving([this](const journal::SaveJournal &, const QString &) { m_atLeave = journalOnDisk(); });
        m_proxy->atFault = [this, onTheWire] {
            m_atKill = onTheWire ? m_atLeave : journalOnDisk();
            journal::setLeaving({});
            m_proxy->setDead(true);
        };
        m_proxy->arm(script, nth, fault);
        myAPI::dropKeptConnections();
        prefs::set(prefs::ServerName, m_proxy->base());
    }

    // The till starts again from what it had on disk when it died.
    void restart(const QString &user)
    {
        QVERIFY(m_proxy->fired());
        QVERIFY(!m_atKill.isEmpty());
        journal::setLeaving({});
        m_proxy->atFault = nullptr;
        m_proxy->disarm();
        m_proxy->setDead(false);
        myAPI::dropKeptConnections();
        putBack(m_atKill);
        direct();
        signIn(user);
    }

    // Table 8's waiter order paid in cash, the till killed at the armed call
    // and started again; `receipt` is the number the bill had.
    void killedPayingTable8(const QString &script, int nth, FaultProxy::Fault fault, QString &receipt,
                            bool onTheWire = false)
    {
        const QString table = QStringLiteral("T08");
        seedTable(table, QStringLiteral("ODR-T08"));
        {
            PreviewReceiptDialogState state(table, QStringLiteral("Table 8"), QStringLiteral("C0000"));
            run(state.doInitial());
            QVERIFY(state.loaded());
            killAt(script, nth, fault, onTheWire);
            AWAIT(stored, state.saveReceipt(cashPayment(QStringLiteral("100.0"))));
            QVERIFY(!stored);
            receipt = state.receiptNo();
        }
        restart(QStringLiteral("owner"));
    }

    // What the sale screen's start says about documents left behind (its
    // part that settles them; the menu it then loads plays no part).
    QStringList saleScreenStart()
    {
        TakeOrderState atStart;
        QStringList notes;
        connect(&atStart, &TakeOrderState::unfinishedHandled, &atStart, [&notes](const QString &m) { notes << m; });
        run(atStart.undoUnfinished());
        return notes;
    }

private slots:
    void initTestCase()
    {
        qRegisterMetaType<Doc>();
        m_env = std::make_unique<ScreenTest>();
        QVERIFY2(m_env->isRunning(), qPrintable(m_env->errorText()));
        signIn(QStringLiteral("owner"));
        // No kitchen printer answers: order tickets fail fast.
        QVERIFY(svc().exec("UPDATE printer SET PrintAddress = '127.0.0.1:1' WHERE RecordID IN (2, 3)"));
        m_proxy = std::make_unique<FaultProxy>(svc());
    }

    void init()
    {
        for (const char *table : {"bill_header", "bill_detail", "bill_payment", "order_header", "order_detail",
                                  "order_kds", "stock_header", "stock_detail", "stock_onhand", "sale_item_temp",
                                  "sale_shift", "ledger_temp"})
            QVERIFY(svc().exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table))));
        journal::store::clear();
        journal::setLeaving({});
        m_proxy->atFault = nullptr;
        m_proxy->disarm();
        m_proxy->setDead(false);
        direct();
        if (m_user != QLatin1String("owner"))
            signIn(QStringLiteral("owner"));
    }

    // --- every write of the three documents, never reached or its reply lost
    // (the paid bill's steps among them, in the counter sale and the table bill)

    // One function per document, so each runs as an entry of its own.
    void killedCounterSaleAtAWrite_data() { writesTable(Doc::CounterSale); }
    void killedCounterSaleAtAWrite() { killed(false); }
    void killedTableBillAtAWrite_data() { writesTable(Doc::TableBill); }
    void killedTableBillAtAWrite() { killed(false); }
    void killedShiftCloseAtAWrite_data() { writesTable(Doc::ShiftClose); }
    void killedShiftCloseAtAWrite() { killed(false); }

    // The same, killed as the request left the till: the journal on disk is
    // as it stood then, before any commit the till made after. A number
    // drawn just before (the stock document's) is on disk with the write
    // that carries it, so the restart stores one document.
    void killedCounterSaleOnTheWire_data() { writesTable(Doc::CounterSale); }
    void killedCounterSaleOnTheWire() { killed(true); }
    void killedTableBillOnTheWire_data() { writesTable(Doc::TableBill); }
    void killedTableBillOnTheWire() { killed(true); }
    void killedShiftCloseOnTheWire_data() { writesTable(Doc::ShiftClose); }
    void killedShiftCloseOnTheWire() { killed(true); }

    // A move whose call never came back, with another move of the same item
    // made by another till before the restart: the on-hand cannot tell, so
    // the move is not sent again (nor taken back) and the cashier is told to
    // check the stock card. A move of another item changes nothing.
    void moveInDoubtBesideAnotherTill_data()
    {
        QTest::addColumn<FaultProxy::Fault>("fault");
        QTest::addColumn<QString>("otherItem");
        QTest::addColumn<bool>("listedBefore");   // the other till's line listed before ours
        QTest::addColumn<int>("coconutAfter");
        QTest::addColumn<bool>("stockCard");
        using F = FaultProxy::Fault;
        QTest::newRow("never reached, same item sold since") << F::RequestLost << "9" << false << -1 << true;
        QTest::newRow("reply lost, same item sold since") << F::ReplyLost << "9" << false << -2 << true;
        QTest::newRow("never reached, same item's line before ours, moved since")
            << F::RequestLost << "9" << true << -1 << true;
        QTest::newRow("never reached, another item sold since") << F::RequestLost << "4" << false << -1 << false;
        QTest::newRow("reply lost, another item sold since") << F::ReplyLost << "4" << false << -1 << false;
    }

    void moveInDoubtBesideAnotherTill()
    {
        QFETCH(FaultProxy::Fault, fault);
        QFETCH(QString, otherItem);
        QFETCH(bool, listedBefore);
        QFETCH(int, coconutAfter);
        QFETCH(bool, stockCard);
        QString receipt;
        killedPayingTable8(QStringLiteral("UpdateOnHand"), 1, fault, receipt);
        if (QTest::currentTestFailed())
            return;
        // Another till takes one of an item off the stock, as a sale does:
        // the quantity before, its stock line, then the move.
        const QString otherDoc = QStringLiteral("SDP-OTHER");
        // Listed before ours (a header of earlier today) or after it (tomorrow's).
        const QString otherDate = listedBefore
                                      ? QDate::currentDate().toString(Qt::ISODate) + QStringLiteral(" 00:00:00")
                                      : QDate::currentDate().addDays(1).toString(Qt::ISODate) + QStringLiteral(" 00:00:01");
        AWAIT(before, myAPI::getQuantityForward(otherItem, otherItem));
        QVERIFY(svc().exec("INSERT INTO stock_header (DocNo, DocType, DocDate, DocRefer, UserName, DeviceID)"
                           " VALUES (?1, 'SDP', ?2, 'R-OTHER', 'cashier', 'TILL2')",
                           {otherDoc, otherDate}));
        StockDetailModel line;
        line.status = QStringLiteral("A");
        line.docType = QStringLiteral("SDP");
        line.docNo = otherDoc;
        line.item = QStringLiteral("1");
        line.productID = otherItem;
        line.productItem = otherItem;
        line.description = QStringLiteral("Other till");
        line.befQty = before;
        line.qty = QStringLiteral("1");
        line.cost = QStringLiteral("0");
        line.price = QStringLiteral("10");
        AWAIT_DONE(myAPI::addStockDetail(line));
        AWAIT_DONE(myAPI::updateOnHand(QStringLiteral("D"), otherItem, otherItem, QStringLiteral("1")));

        const QStringList notes = saleScreenStart();
        QStringList expected{journal::toldFinished(receipt)};
        if (stockCard)
            expected << qtTrId("payment.CheckStockCard").arg(QStringLiteral("Product 9"), receipt);
        QCOMPARE(notes, expected);
        QVERIFY(journal::SaveJournal::unfinished(QStringLiteral("TableBill")).isEmpty());
        QCOMPARE(onHand("9"), coconutAfter);
        QCOMPARE(onHand("7"), -1);
        QCOMPARE(count("SELECT COUNT(*) FROM bill_header WHERE Status = 'A' AND DocNo = ?1", {receipt}), 1);
        QCOMPARE(scalar("SELECT OrderStatus FROM order_header WHERE OrderID = 'ODR-T08'"), QStringLiteral("C"));
    }

private:
    // Every write of one of the three documents, never reached or its reply lost.
    static void writesTable(Doc only)
    {
        QTest::addColumn<Doc>("doc");
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("nth");
        QTest::addColumn<FaultProxy::Fault>("fault");
        const Write writes[] = {
            {Doc::CounterSale, "AddOrderHeader", 1}, {Doc::CounterSale, "AddOrderDetail", 1},
            {Doc::CounterSale, "AddOrderDetail", 2}, {Doc::CounterSale, "AddBillHeader", 1},
            {Doc::CounterSale, "UpdatePaymentCDS", 1}, {Doc::CounterSale, "AddBillPayment", 1},
            {Doc::CounterSale, "AddBillDetail", 1}, {Doc::CounterSale, "AddBillDetail", 2},
            {Doc::CounterSale, "AddStockHeader", 1}, {Doc::CounterSale, "AddStockDetail", 1},
            {Doc::CounterSale, "AddStockDetail", 2}, {Doc::CounterSale, "UpdateOnHand", 1},
            {Doc::CounterSale, "UpdateOnHand", 2},
            {Doc::TableBill, "AddBillHeader", 1}, {Doc::TableBill, "UpdatePaymentCDS", 1},
            {Doc::TableBill, "AddBillPayment", 1}, {Doc::TableBill, "AddBillDetail", 1},
            {Doc::TableBill, "AddBillDetail", 2}, {Doc::TableBill, "AddStockHeader", 1},
            {Doc::TableBill, "AddStockDetail", 1}, {Doc::TableBill, "AddStockDetail", 2},
            {Doc::TableBill, "UpdateOnHand", 1}, {Doc::TableBill, "UpdateOnHand", 2},
            {Doc::TableBill, "ResetOrderHeader", 1},
            {Doc::ShiftClose, "AddSaleShifts", 1}, {Doc::ShiftClose, "UpdateBillHeaderShifts", 1},
            {Doc::ShiftClose, "UpdateBillPaymentShifts", 1}, {Doc::ShiftClose, "UpdateBillHeaderShifts", 2},
            {Doc::ShiftClose, "UpdateBillPaymentShifts", 2},
            // The close's claim, its renewal read back before the first
            // stamp, then its two bookings (cash, QR).
            {Doc::ShiftClose, "SaveLedgerItemTemp", 1}, {Doc::ShiftClose, "SaveLedgerItemTemp", 2},
            {Doc::ShiftClose, "SaveLedgerItemTemp", 3}, {Doc::ShiftClose, "SaveLedgerItemTemp", 4}};
        for (const Write &w : writes)
            for (const auto &[name, f] : FaultProxy::faults())
                if (w.doc == only && f != FaultProxy::Fault::Refused)   // a kill needs the call on its way
                    QTest::addRow("%s, %s #%d %s", docName(w.doc), w.script, w.nth, name)
                        << w.doc << QString::fromLatin1(w.script) << w.nth << f;
    }

    void killed(bool onTheWire)
    {
        QFETCH(Doc, doc);
        QFETCH(QString, script);
        QFETCH(int, nth);
        QFETCH(FaultProxy::Fault, fault);
        switch (doc) {
        case Doc::CounterSale:
            killedCounterSale(script, nth, fault, onTheWire);
            break;
        case Doc::TableBill:
            killedTableBill(script, nth, fault, onTheWire);
            break;
        case Doc::ShiftClose:
            killedShiftClose(script, nth, fault, onTheWire);
            break;
        }
    }


    void killedCounterSale(const QString &script, int nth, FaultProxy::Fault fault, bool onTheWire)
    {
        const CounterSaleInput in = coconutAndMango(QStringLiteral("POS"), kDevice);
        QString leftReceipt;
        QString leftOrder;
        {
            CounterSaleReceipt sale;
            killAt(script, nth, fault, onTheWire);
            AWAIT(stored, sale.savePOS(in, cashPayment(QStringLiteral("100.0"))));
            QVERIFY(!stored);
            leftReceipt = sale.receiptNo;
            leftOrder = sale.orderNo;
        }
        restart(QStringLiteral("owner"));
        const QStringList notes = saleScreenStart();
        QVERIFY(journal::SaveJournal::unfinished(CounterSaleReceipt::kJournalKind).isEmpty());
        // Finished only when every write is stored; otherwise undone (the
        // counter sale's rule at a new start) and paid again.
        const bool allStored = script == QLatin1String("UpdateOnHand") && nth == 2
                               && fault == FaultProxy::Fault::ReplyLost;
        if (allStored) {
            QCOMPARE(notes, QStringList{journal::toldFinished(leftReceipt)});
        } else {
            QCOMPARE(notes.size(), 1);
            QVERIFY2(notes.first() == toldSaleUndone(leftReceipt, leftOrder),
                     qPrintable(notes.first()));
            QCOMPARE(count("SELECT COUNT(*) FROM bill_header WHERE Status = 'A'"), 0);
            QCOMPARE(count("SELECT COUNT(*) FROM order_header WHERE OrderStatus = 'A'"), 0);
            QCOMPARE(onHand("9"), 0);
            QCOMPARE(onHand("7"), 0);
            CounterSaleReceipt again;
            AWAIT(paid, again.savePOS(in, cashPayment(QStringLiteral("100.0"))));
            QVERIFY(paid);
            QVERIFY(again.notes.isEmpty());
        }
        checkOneCompleteReceipt(QStringLiteral("POS"));
        // The paid sale's order: closed by the start when it finished the
        // sale (its receipt dialog never closed), open until then otherwise.
        const QString order = scalar("SELECT OrderNo FROM bill_header WHERE Status = 'A'");
        QCOMPARE(count("SELECT COUNT(*) FROM order_header WHERE OrderID = ?1", {order}), 1);
        QCOMPARE(count("SELECT COUNT(*) FROM order_header WHERE OrderStatus = 'A'"), allStored ? 0 : 1);
        QCOMPARE(scalar("SELECT OrderStatus FROM order_header WHERE OrderID = ?1", {order}),
                 allStored ? QStringLiteral("C") : QStringLiteral("A"));
    }

    void killedTableBill(const QString &script, int nth, FaultProxy::Fault fault, bool onTheWire)
    {
        QString receipt;
        killedPayingTable8(script, nth, fault, receipt, onTheWire);
        if (QTest::currentTestFailed())
            return;
        // Finished as first paid, and said so; no item left to the stock card.
        QCOMPARE(saleScreenStart(), QStringList{journal::toldFinished(receipt)});
        QVERIFY(journal::SaveJournal::unfinished(QStringLiteral("TableBill")).isEmpty());
        checkOneCompleteReceipt(QStringLiteral("RECEIPT"));
        QCOMPARE(scalar("SELECT DocNo FROM bill_header WHERE Status = 'A'"), receipt);
        QCOMPARE(scalar("SELECT OrderStatus FROM order_header WHERE OrderID = 'ODR-T08'"), QStringLiteral("C"));
    }

    void killedShiftClose(const QString &script, int nth, FaultProxy::Fault fault, bool onTheWire)
    {
        QVERIFY(seedShiftReceipts(svc()));
        signIn(QStringLiteral("cashier"));
        QString shiftNo;
        {
            CloseShiftState state;
            QVERIFY(run(state.loadPrepareCloseShift()).value.value_or(false));
            killAt(script, nth, fault, onTheWire);
            const auto closed = run(state.doCloseShiftProcess());
            QVERIFY(closed.value != CloseShiftState::CloseResult::Closed);
            shiftNo = state.unfinishedShift();
        }
        restart(QStringLiteral("cashier"));
        CloseShiftState reopened;
        QSignalSpy told(&reopened, &CloseShiftState::told);
        QSignalSpy messages(&reopened, &CloseShiftState::message);
        run(reopened.doInitial());
        QVERIFY(reopened.unfinishedShift().isEmpty());
        QVERIFY(!shiftNo.isEmpty());
        brontel::test::checkShiftStamped(svc(), shiftNo);
        const int records = count("SELECT COUNT(*) FROM sale_shift WHERE ShiftsNo = ?1", {shiftNo});
        QCOMPARE(count("SELECT COUNT(*) FROM sale_shift"), records);
        if (script != QLatin1String("AddSaleShifts")) {
            QCOMPARE(records, 1);
            QCOMPARE(scalar("SELECT SaleAmount FROM sale_shift"), QStringLiteral("350.50"));
            QCOMPARE(told.size(), 1);
            QCOMPARE(told.first().first().toString(), journal::toldFinished(shiftNo));
            QCOMPARE(messages.size(), 0);
            return;
        }
        // The shift record has no read script: never sent twice, and never
        // reported saved; the cashier is told what to have checked.
        QCOMPARE(records, fault == FaultProxy::Fault::ReplyLost ? 1 : 0);
        QCOMPARE(told.size(), 0);
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.first().first().toString(),
                 qtTrId("checkout.ShiftRecordUnconfirmed").arg(shiftNo, QStringLiteral("350.50")));
    }
};

QTEST_MAIN(TestKilledSaves)
#include "tst_killed_saves.moc"
