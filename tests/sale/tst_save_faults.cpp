// Each step of the counter sale, the table order, the table bill and its
// check list made to fail once - refused, lost on its way, or stored with
// its reply lost - then retried on the same state, on a new state (the
// screen closed and reopened), or after a new start; every case must end
// with exactly one complete document, stock moved once, the table's orders
// closed only when billed, and the user told what happened.
#include "CounterSaleReceipt.h"
#include "FaultProxy.h"
#include "PreviewReceiptDialogState.h"
#include "OtherTill.h"
#include "SaveCase.h"
#include "TakeOrderState.h"

#include "CallRunner.h"
#include "client/CartApi.h"
#include "client/BillApi.h"
#include "documents/JournalStore.h"
#include "documents/JournalRecords.h"
#include "documents/SaveJournal.h"
#include "shell/AppSetting.h"
#include "printing/PrintJobsImpl.h"
#include "shell/PreferenceStore.h"
#include "shell/Translation.h"

#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

using brontel::test::cashPayment;
using brontel::test::coconutAndMango;
using brontel::test::FaultProxy;
using brontel::test::oneOf;
using brontel::test::OtherTill;
using brontel::test::run;
using brontel::test::ScreenTest;
using brontel::test::waiterOrder;

namespace {

const QString kDevice = QStringLiteral("FAULTS1");
const QString kDeviceB = QStringLiteral("FAULTS2");  // till B, point of sale "02"

enum class Retry { Same, Reopened, Restart };

struct StepAt {
    const char *script;
    int nth;
};

// A number drawn is read like a list: the network layer may draw again by
// itself after a lost connection (a gap in the numbers, nothing stored
// twice), so only a refusal can stop that step; the same for a read.
bool applies(const char *script, FaultProxy::Fault f)
{
    const QLatin1String s(script);
    return f == FaultProxy::Fault::Refused
           || (s != QLatin1String("GetDocNo") && s != QLatin1String("GetPosNo")
               && s != QLatin1String("GetOrderHeaderTable"));
}

const char *retryName(Retry r)
{
    switch (r) {
    case Retry::Same:
        return "same state";
    case Retry::Reopened:
        return "reopened";
    case Retry::Restart:
        return "new start";
    }
    return "";
}

// Every step x fault x retry, with the on-hand change expected for the
// products of the two stock lines. An on-hand move whose reply never came is
// settled from its stock line (the on-hand it started from): sent when it
// never arrived, never sent twice. A counter sale undone at a new start and
// paid anew moves again; one whose every step is stored is finished there.
void faultTable(const QList<StepAt> &steps, bool counterSale)
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("nth");
    QTest::addColumn<FaultProxy::Fault>("fault");
    QTest::addColumn<Retry>("retry");
    QTest::addColumn<int>("firstMoved");
    QTest::addColumn<int>("secondMoved");
    QTest::addColumn<bool>("finishedAtStart");
    for (const StepAt &s : steps)
        for (const auto &[name, f] : FaultProxy::faults())
            for (Retry r : {Retry::Same, Retry::Reopened, Retry::Restart}) {
                if (!applies(s.script, f))
                    continue;
                const bool lastStored = QLatin1String(s.script) == QLatin1String("UpdateOnHand") && s.nth == 2
                                        && f == FaultProxy::Fault::ReplyLost;
                QTest::addRow("%s #%d %s, %s", s.script, s.nth, name, retryName(r))
                    << QString::fromLatin1(s.script) << s.nth << f << r << -1 << -1
                    << (counterSale && r == Retry::Restart && lastStored);
            }
}

// The steps of a counter sale and of a table bill, by the script each posts.
QList<StepAt> counterSaleSteps()
{
    return {{"GetDocNo", 1},       {"AddOrderHeader", 1}, {"AddOrderDetail", 2}, {"GetPosNo", 1},
            {"AddBillHeader", 1},  {"UpdatePaymentCDS", 1}, {"AddBillPayment", 1}, {"AddBillDetail", 2},
            {"GetDocNo", 2},       {"AddStockHeader", 1}, {"AddStockDetail", 2}, {"UpdateOnHand", 1},
            {"UpdateOnHand", 2}};
}

QList<StepAt> tableBillSteps()
{
    return {{"GetPosNo", 1},       {"AddBillHeader", 1},  {"UpdatePaymentCDS", 1}, {"AddBillPayment", 1},
            {"AddBillDetail", 2},  {"GetDocNo", 1},       {"AddStockHeader", 1},   {"AddStockDetail", 2},
            {"UpdateOnHand", 1},   {"UpdateOnHand", 2},   {"GetOrderHeaderTable", 2}, {"ResetOrderHeader", 1}};
}

// Each step once, its reply lost where the step can lose one (else
// refused), for a second client working beside the save left part-way.
void secondClientTable(const QList<StepAt> &steps)
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("nth");
    QTest::addColumn<FaultProxy::Fault>("fault");
    for (const StepAt &s : steps) {
        const FaultProxy::Fault chosen =
            applies(s.script, FaultProxy::Fault::ReplyLost) ? FaultProxy::Fault::ReplyLost : FaultProxy::Fault::Refused;
        for (const auto &[name, f] : FaultProxy::faults())
            if (f == chosen)
                QTest::addRow("%s #%d %s", s.script, s.nth, name) << QString::fromLatin1(s.script) << s.nth << f;
    }
}

} // namespace

Q_DECLARE_METATYPE(FaultProxy::Fault)
Q_DECLARE_METATYPE(Retry)

class TestSaveFaults : public brontel::test::SaveCase
{
    Q_OBJECT
    void throughProxy() { prefs::set(prefs::ServerName, m_proxy->base()); }

    // The Nth post of `script` made to fail as `fault` while `save` runs
    // through the proxy: it fires and nothing is reported stored; then the
    // till goes to the service directly again.
    template <class Save>
    void failThroughProxy(const QString &script, int nth, FaultProxy::Fault fault, Save save)
    {
        m_proxy->arm(script, nth, fault);
        throughProxy();
        AWAIT(stored, save());
        QVERIFY(m_proxy->fired());
        QVERIFY(!stored);
        direct();
    }

    void failCounterSale(CounterSaleReceipt &sale, const CounterSaleInput &in, const PaymentOutcome &pay,
                         const QString &script, int nth, FaultProxy::Fault fault)
    {
        failThroughProxy(script, nth, fault, [&] { return sale.savePOS(in, pay); });
    }

    // Till B's coconut and mango sold at the counter and stored.
    void sellOnTill(OtherTill &till, CounterSaleReceipt &sale, const QString &showKds = QStringLiteral("N"))
    {
        CounterSaleInput in = coconutAndMango(QStringLiteral("POS"), kDeviceB);
        in.posCheckoutShowKds = showKds;
        QSignalSpy failed(&sale, &CounterSaleReceipt::failed);
        till.enter();
        AWAIT(stored, sale.savePOS(in, cashPayment(QStringLiteral("100.0"))));
        till.leave();
        QVERIFY2(stored, failed.isEmpty() ? "" : qPrintable(failed.first().first().toString()));
    }

    // The table's bill paid 100 in cash.
    void failTableBill(PreviewReceiptDialogState &state, const QString &script, int nth, FaultProxy::Fault fault)
    {
        failThroughProxy(script, nth, fault, [&] { return state.saveReceipt(cashPayment(QStringLiteral("100.0"))); });
    }

    // The table's one order billed, the first post of `script` failing as
    // `fault`; the receipt left (empty when it went otherwise, and said).
    QString billLeftAt(const QString &table, const QString &script, FaultProxy::Fault fault)
    {
        seedTable(table, QStringLiteral("ODR-") + table);
        PreviewReceiptDialogState state(table, QStringLiteral("Table ") + table, QStringLiteral("C0000"));
        run(state.doInitial());
        failTableBill(state, script, 1, fault);
        return QTest::currentTestFailed() ? QString() : state.receiptNo();
    }

private slots:
    void initTestCase()
    {
        PrinterJobs::install();
        m_env = std::make_unique<ScreenTest>();
        QVERIFY2(m_env->isRunning(), qPrintable(m_env->errorText()));
        QVERIFY2(m_env->signInAs(QStringLiteral("owner")), qPrintable(m_env->errorText()));
        usePlainTill(kDevice);
        // No kitchen printer answers: order tickets fail fast.
        QVERIFY(svc().exec("UPDATE printer SET PrintAddress = '127.0.0.1:1' WHERE RecordID IN (2, 3)"));
        m_proxy = std::make_unique<FaultProxy>(svc());
    }

    // Each case starts from an empty day and no journal.
    void init()
    {
        for (const char *table : {"bill_header", "bill_detail", "bill_payment", "order_header", "order_detail",
                                  "order_kds", "stock_header", "stock_detail", "stock_onhand", "sale_item_temp",
                                  "preview_bill_header", "preview_bill_detail", "preview_bill_payment"})
            QVERIFY(svc().exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table))));
        journal::store::clear();
        m_proxy->disarm();
        direct();
    }

    void cleanup()
    {
        m_proxy->disarm();
        direct();
    }

    // --- counter sale (rule: the same sale finishes, a new start undoes)

    // Up to the payment here, the lines and the stock in an entry of their own.
    void counterSale_data()
    {
        faultTable(counterSaleSteps().mid(0, 7), true);
    }
    void counterSaleLinesAndStock_data() { faultTable(counterSaleSteps().mid(7), true); }
    void counterSaleLinesAndStock() { counterSale(); }

    void counterSale()
    {
        QFETCH(QString, script);
        QFETCH(int, nth);
        QFETCH(FaultProxy::Fault, fault);
        QFETCH(Retry, retry);
        QFETCH(int, firstMoved);
        QFETCH(int, secondMoved);
        QFETCH(bool, finishedAtStart);

        const CounterSaleInput in = coconutAndMango(QStringLiteral("POS"), kDevice);
        const PaymentOutcome pay = cashPayment(QStringLiteral("100.0"));
        auto first = std::make_unique<CounterSaleReceipt>();
        QSignalSpy failed(first.get(), &CounterSaleReceipt::failed);
        failCounterSale(*first, in, pay, script, nth, fault);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(failed.count(), 1);   // the cashier is told it is not saved
        const QString leftOrder = first->orderNo;
        const QString leftReceipt = first->receiptNo;

        bool saved = false;
        if (retry == Retry::Same) {
            AWAIT(again, first->savePOS(in, pay));
            saved = again;
        } else {
            first.reset();   // the screen closes
            CounterSaleReceipt next;
            QSignalSpy told(&next, &CounterSaleReceipt::unfinishedHandled);
            if (retry == Retry::Restart) {
                AWAIT(settled, next.undoUnfinished());
                QVERIFY(settled);
                QVERIFY(journal::SaveJournal::unfinished(CounterSaleReceipt::kJournalKind).isEmpty());
                QStringList notes;
                for (const QList<QVariant> &signal : told)
                    notes << signal.first().toString();
                if (finishedAtStart) {
                    // Every step stored, the last move read back: paid, never undone.
                    QCOMPARE(notes, QStringList{journal::toldFinished(leftReceipt)});
                    saved = true;
                } else {
                    QStringList expected;
                    if (!leftOrder.isEmpty())
                        expected << toldSaleUndone(leftReceipt, leftOrder);
                    QCOMPARE(notes, expected);
                    // The day counts nothing of the sale left behind.
                    QCOMPARE(count("SELECT COUNT(*) FROM bill_header WHERE Status = 'A'"), 0);
                    QCOMPARE(count("SELECT COUNT(*) FROM order_header WHERE OrderStatus = 'A'"), 0);
                }
            }
            if (!saved) {
                AWAIT(again, next.savePOS(in, pay));
                saved = again;
            }
        }
        QVERIFY(saved);
        QVERIFY(journal::SaveJournal::unfinished(CounterSaleReceipt::kJournalKind).isEmpty());
        checkOneCompleteReceipt(QStringLiteral("POS"), firstMoved, secondMoved);
        QCOMPARE(count("SELECT COUNT(*) FROM order_header WHERE OrderStatus = 'A'"), 1);
        const QString order = scalar("SELECT OrderID FROM order_header WHERE OrderStatus = 'A'");
        QCOMPARE(count("SELECT COUNT(*) FROM order_header WHERE OrderID = ?1", {order}), 1);
        QCOMPARE(count("SELECT COUNT(*) FROM order_detail WHERE OrderID = ?1", {order}), 2);
        QCOMPARE(scalar("SELECT OrderNo FROM bill_header WHERE Status = 'A'"), order);
    }

    // A stock line records the on-hand before it as read: an answer to
    // GetQtyForward that is no number stops the save at that line (nothing
    // of it posted), says which read, and the same sale finishes once the
    // service answers a number.
    void aQuantityBeforeThatIsNoNumberStopsTheSale_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("a page") << QByteArray("<html>busy</html>");
        QTest::newRow("nothing") << QByteArray();
    }
    void aQuantityBeforeThatIsNoNumberStopsTheSale()
    {
        QFETCH(QByteArray, body);
        const CounterSaleInput in = coconutAndMango(QStringLiteral("POS"), kDevice);
        const PaymentOutcome pay = cashPayment(QStringLiteral("100.0"));
        CounterSaleReceipt sale;
        QSignalSpy failed(&sale, &CounterSaleReceipt::failed);
        m_proxy->answer(QStringLiteral("GetQtyForward"), 200, body);
        throughProxy();
        AWAIT(stored, sale.savePOS(in, pay));
        direct();
        m_proxy->disarm();
        QVERIFY(!stored);
        QCOMPARE(failed.count(), 1);
        const QString told = failed.first().first().toString();
        QVERIFY2(told.contains(QLatin1String("GetQtyForward.php")), qPrintable(told));
        QCOMPARE(count("SELECT COUNT(*) FROM stock_detail"), 0);
        QVERIFY(!journal::SaveJournal::unfinished(CounterSaleReceipt::kJournalKind).isEmpty());

        AWAIT(again, sale.savePOS(in, pay));
        QVERIFY(again);
        QVERIFY(journal::SaveJournal::unfinished(CounterSaleReceipt::kJournalKind).isEmpty());
        checkOneCompleteReceipt(QStringLiteral("POS"), -1, -1);
        QCOMPARE(count("SELECT COUNT(*) FROM stock_detail WHERE BefQty = '' OR BefQty GLOB '*[^0-9.-]*'"), 0);
    }

    // The sale's kitchen rows (Pad Thai's department 1, the tea's 3), one
    // post per department, one of them failing once: the same sale paid again posts each department at most once (the
    // service keeps a repeat as a second row and has no read of them); a
    // department sent without a reply is taken as shown.
    void kitchenRowsPostedOnceEach_data()
    {
        QTest::addColumn<int>("nth");
        QTest::addColumn<FaultProxy::Fault>("fault");
        QTest::addColumn<QString>("departments");
        for (int nth : {1, 2})
            for (const auto &f : FaultProxy::faults()) {
                const bool maybeLost = f.second == FaultProxy::Fault::RequestLost;
                QTest::addRow("AddOrderKDS #%d %s", nth, f.first)
                    << nth << f.second << (maybeLost ? (nth == 1 ? QStringLiteral("3") : QStringLiteral("1"))
                                                     : QStringLiteral("1,3"));
            }
    }
    void kitchenRowsPostedOnceEach()
    {
        QFETCH(int, nth);
        QFETCH(FaultProxy::Fault, fault);
        QFETCH(QString, departments);
        using brontel::test::cartRow;
        const CounterSaleInput in = brontel::test::plainCounterSale(
            {cartRow("1", QStringLiteral("Pad Thai"), "1", "120"), cartRow("8", QStringLiteral("Thai iced tea"), "1", "40")},
            QStringLiteral("160.0"), QStringLiteral("POS"), kDevice);
        const PaymentOutcome pay = cashPayment(QStringLiteral("160.0"));
        CounterSaleReceipt sale;
        failCounterSale(sale, in, pay, QStringLiteral("AddOrderKDS"), nth, fault);
        if (QTest::currentTestFailed())
            return;
        AWAIT(again, sale.savePOS(in, pay));
        QVERIFY(again);
        const QString order = scalar("SELECT OrderID FROM order_header WHERE OrderStatus = 'A'");
        QCOMPARE(scalar("SELECT group_concat(DepartmentID) FROM (SELECT DepartmentID FROM order_kds "
                        "WHERE OrderID = ?1 ORDER BY DepartmentID)", {order}),
                 departments);
    }

    // --- table bill (rule: finish as first paid)

    // Up to the lines here, the stock and the table's close in an entry of their own.
    void tableBill_data()
    {
        faultTable(tableBillSteps().mid(0, 5), false);
    }
    void tableBillStockAndClose_data() { faultTable(tableBillSteps().mid(5), false); }
    void tableBillStockAndClose() { tableBill(); }

    void tableBill()
    {
        QFETCH(QString, script);
        QFETCH(int, nth);
        QFETCH(FaultProxy::Fault, fault);
        QFETCH(Retry, retry);
        QFETCH(int, firstMoved);
        QFETCH(int, secondMoved);

        const QString table = QStringLiteral("T08");
        seedTable(table, QStringLiteral("ODR-T08-A"));
        auto state = std::make_unique<PreviewReceiptDialogState>(table, QStringLiteral("Table 8"),
                                                                 QStringLiteral("C0000"));
        run(state->doInitial());
        QVERIFY(state->loaded());
        QCOMPARE(state->grandTotal.toDouble(), 100.0);

        QSignalSpy failed(state.get(), &PreviewReceiptDialogState::saveFailed);
        failTableBill(*state, script, nth, fault);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(failed.count(), 1);
        const QString leftReceipt = state->receiptNo();

        // Without a receipt number nothing of the bill was kept: the retry
        // is a new bill of what is open then.
        const bool nothingKept = script == QLatin1String("GetPosNo");
        QString received = QStringLiteral("100.0");
        if (retry == Retry::Same) {
            // Paid again with another amount: the receipt is finished as first paid.
            QSignalSpy saved(state.get(), &PreviewReceiptDialogState::receiptSaved);
            AWAIT(again, state->saveReceipt(cashPayment(QStringLiteral("500.0"))));
            QVERIFY(again);
            QCOMPARE(saved.count(), 1);
            if (nothingKept)
                received = QStringLiteral("500.0");
            QCOMPARE(state->savedHeader().receiveAmount, received);
        } else if (retry == Retry::Restart && !nothingKept) {
            state.reset();
            appSetting.loadSaleConfig();
            // What the sale screen's start runs, in the start's language.
            QVERIFY(Translation::instance().switchLanguage(QStringLiteral("en")));
            AWAIT(notes, PreviewReceiptDialogState::finishAllUnfinished());
            QCOMPARE(notes.size(), 1);
            QCOMPARE(notes.first().text(), journal::toldFinished(leftReceipt));
            // Shown after the cashier chose a language: in that language,
            // not the start's.
            const QString atStart = notes.first().text();
            QVERIFY(Translation::instance().switchLanguage(QStringLiteral("th")));
            QVERIFY2(notes.first().text() != atStart, qPrintable(atStart));
            QCOMPARE(notes.first().text(), journal::toldFinished(leftReceipt));
        } else {
            state.reset();
            PreviewReceiptDialogState reopened(table, QStringLiteral("Table 8"), QStringLiteral("C0000"));
            QSignalSpy told(&reopened, &PreviewReceiptDialogState::unfinishedHandled);
            QSignalSpy finished(&reopened, &PreviewReceiptDialogState::unfinishedFinished);
            QSignalSpy progress(&reopened, &PreviewReceiptDialogState::progress);
            run(reopened.doInitial());
            if (nothingKept) {
                QCOMPARE(told.count(), 0);
                QCOMPARE(reopened.OrderGroupItem.size(), 2);
                AWAIT(paid, reopened.saveReceipt(cashPayment(QStringLiteral("100.0"))));
                QVERIFY(paid);
            } else {
                QCOMPARE(told.count(), 1);   // nothing left for the stock card
                QCOMPARE(told.first().first().toString(), journal::toldFinished(reopened.receiptNo()));
                QCOMPARE(finished.count(), 1);
                QCOMPARE(finished.first().first().toString(), leftReceipt);
                QCOMPARE(progress.count(), 0);   // no payment progress over the opening
                QVERIFY(reopened.OrderGroupItem.isEmpty());   // nothing left to pay
            }
        }
        QVERIFY(journal::SaveJournal::unfinished(QStringLiteral("TableBill")).isEmpty());
        checkOneCompleteReceipt(QStringLiteral("RECEIPT"), firstMoved, secondMoved);
        QCOMPARE(scalar("SELECT ReceiveAmount FROM bill_header WHERE Status = 'A'"), received);
        QCOMPARE(scalar("SELECT OrderStatus FROM order_header WHERE OrderID = 'ODR-T08-A'"), QStringLiteral("C"));
    }

    // A bill left part-way whose receipt a manager cancelled meanwhile, or
    // whose table another till paid: the start ends it and tells why, in the
    // language chosen after the start, every word of it.
    void startNoteOfAnEndedBillIsTranslatedWhenShown_data()
    {
        QTest::addColumn<bool>("paidElsewhere");
        QTest::addColumn<QString>("said");
        QTest::newRow("cancelled by a manager") << false << "cancelled";
        QTest::newRow("paid on another till") << true << "already paid";
    }
    void startNoteOfAnEndedBillIsTranslatedWhenShown()
    {
        QFETCH(bool, paidElsewhere);
        QFETCH(QString, said);
        const QString table = QStringLiteral("T08");
        const QString left = paidElsewhere
                                 ? billLeftAt(table, QStringLiteral("AddBillHeader"), FaultProxy::Fault::RequestLost)
                                 : billLeftAt(table, QStringLiteral("AddBillPayment"), FaultProxy::Fault::Refused);
        QVERIFY(!left.isEmpty());
        if (paidElsewhere) {
            OtherTill tillB(*m_env, kDeviceB, QStringLiteral("02"));
            tillB.enter();
            PreviewReceiptDialogState b(table, QStringLiteral("Table 8"), QStringLiteral("C0000"));
            run(b.doInitial());
            AWAIT(paid, b.saveReceipt(cashPayment(QStringLiteral("100.0"))));
            tillB.leave();
            QVERIFY(paid);
        } else {
            AWAIT_DONE(myAPI::cancelReceipt(left));
        }

        QVERIFY(Translation::instance().switchLanguage(QStringLiteral("en")));
        AWAIT(notes, PreviewReceiptDialogState::finishAllUnfinished());
        const auto restoreEnglish = qScopeGuard([] { Translation::instance().switchLanguage(QStringLiteral("en")); });
        QCOMPARE(notes.size(), 1);
        const QString atStart = notes.first().text();
        QVERIFY2(atStart.contains(said), qPrintable(atStart));
        QVERIFY(Translation::instance().switchLanguage(QStringLiteral("th")));
        const QString shown = notes.first().text();
        // Receipt and table numbers stay; no English word is left.
        const QRegularExpressionMatch english = QRegularExpression(QStringLiteral("[a-z]{4,}")).match(shown);
        QVERIFY2(!english.hasMatch(), qPrintable(shown));
        QVERIFY(journal::SaveJournal::unfinished(QStringLiteral("TableBill")).isEmpty());
        QCOMPARE(count("SELECT COUNT(*) FROM bill_payment WHERE DocNo = ?1", {left}), 0);
    }

    // Till B sells at the counter while A's sale is left part-way, then A
    // pays again: two receipts, each stored once, stock moved once for each,
    // and B's order neither closed nor cancelled by A.
    void counterSaleBesideASecondTill_data() { secondClientTable(counterSaleSteps()); }
    void counterSaleBesideASecondTill()
    {
        QFETCH(QString, script);
        QFETCH(int, nth);
        QFETCH(FaultProxy::Fault, fault);
        OtherTill tillB(*m_env, kDeviceB, QStringLiteral("02"));
        const CounterSaleInput in = coconutAndMango(QStringLiteral("POS"), kDevice);
        const PaymentOutcome pay = cashPayment(QStringLiteral("100.0"));
        CounterSaleReceipt saleA;
        failCounterSale(saleA, in, pay, script, nth, fault);
        if (QTest::currentTestFailed())
            return;

        CounterSaleReceipt saleB;
        sellOnTill(tillB, saleB);
        if (QTest::currentTestFailed())
            return;

        AWAIT(again, saleA.savePOS(in, pay));
        QVERIFY(again);
        QVERIFY(journal::SaveJournal::unfinished(CounterSaleReceipt::kJournalKind).isEmpty());
        QCOMPARE(count("SELECT COUNT(*) FROM bill_header WHERE Status = 'A' AND UpdateType = 'POS'"), 2);
        for (const QString &order : {saleA.orderNo, saleB.orderNo}) {
            QCOMPARE(count("SELECT COUNT(*) FROM order_header WHERE OrderID = ?1", {order}), 1);
            QCOMPARE(scalar("SELECT OrderStatus FROM order_header WHERE OrderID = ?1", {order}), QStringLiteral("A"));
            QCOMPARE(count("SELECT COUNT(*) FROM order_detail WHERE OrderID = ?1", {order}), 2);
            QCOMPARE(count("SELECT COUNT(*) FROM bill_header WHERE OrderNo = ?1 AND Status = 'A'", {order}), 1);
            checkCompleteReceipt(scalar("SELECT DocNo FROM bill_header WHERE OrderNo = ?1 AND Status = 'A'", {order}), 2);
        }
        QCOMPARE(count("SELECT COUNT(*) FROM order_header"), 2);
        QCOMPARE(onHand("9"), -2);
        QCOMPARE(onHand("7"), -2);
    }

    // Another terminal puts an order on the zone's next table while A's
    // bill of table 8 is left part-way; A's retry finishes its bill once and
    // closes only table 8.
    void tableBillBesideASecondClient_data() { secondClientTable(tableBillSteps()); }
    void tableBillBesideASecondClient()
    {
        QFETCH(QString, script);
        QFETCH(int, nth);
        QFETCH(FaultProxy::Fault, fault);
        OtherTill tillB(*m_env, kDeviceB, QStringLiteral("02"));
        const QString table = QStringLiteral("T08");
        seedTable(table, QStringLiteral("ODR-T08-A"));
        PreviewReceiptDialogState state(table, QStringLiteral("Table 8"), QStringLiteral("C0000"));
        run(state.doInitial());
        QVERIFY(state.loaded());
        failTableBill(state, script, nth, fault);
        if (QTest::currentTestFailed())
            return;

        tillB.enter();
        seedTable(QStringLiteral("T09"), QStringLiteral("ODR-T09-B"));
        tillB.leave();
        if (QTest::currentTestFailed())
            return;

        AWAIT(again, state.saveReceipt(cashPayment(QStringLiteral("100.0"))));
        QVERIFY(again);
        QVERIFY(journal::SaveJournal::unfinished(QStringLiteral("TableBill")).isEmpty());
        QVERIFY(journal::SaveJournal::unfinished(QStringLiteral("TableClose")).isEmpty());
        checkOneCompleteReceipt(QStringLiteral("RECEIPT"), -1, -1);
        QCOMPARE(scalar("SELECT OrderStatus FROM order_header WHERE OrderID = 'ODR-T08-A'"), QStringLiteral("C"));
        QCOMPARE(scalar("SELECT OrderStatus FROM order_header WHERE OrderID = 'ODR-T09-B'"), QStringLiteral("A"));
        QCOMPARE(count("SELECT COUNT(*) FROM order_detail WHERE OrderID = 'ODR-T09-B'"), 2);
    }

    // --- check list (rule: the same bill's check list finishes under its number)

    void checkList_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("nth");
        QTest::addColumn<FaultProxy::Fault>("fault");
        const StepAt steps[] = {{"GetDocNo", 1},
                                {"BuildPreviewBillDetailTemp", 1},
                                {"AddPreviewBillHeaderTemp", 1},
                                {"AddPreviewBillDetailTemp", 2},
                                {"AddPreviewBillHeaderTemp", 2},
                                {"AddPreviewBillPaymentTemp", 1}};
        for (const StepAt &s : steps)
            for (const auto &[name, f] : FaultProxy::faults())
                if (applies(s.script, f))
                    QTest::addRow("%s #%d %s", s.script, s.nth, name)
                    << QString::fromLatin1(s.script) << s.nth << f;
    }

    void checkList()
    {
        QFETCH(QString, script);
        QFETCH(int, nth);
        QFETCH(FaultProxy::Fault, fault);
        const QString table = QStringLiteral("T09");
        seedTable(table, QStringLiteral("ODR-T09-A"));
        PreviewReceiptDialogState state(table, QStringLiteral("Table 9"), QStringLiteral("C0000"));
        run(state.doInitial());
        QVERIFY(state.loaded());
        QSignalSpy failed(&state, &PreviewReceiptDialogState::checkListFailed);
        m_proxy->arm(script, nth, fault);
        throughProxy();
        AWAIT(none, state.saveCheckList(cashPayment(QStringLiteral("100.0"))));
        QVERIFY(m_proxy->fired());
        QCOMPARE(none, QString());
        QCOMPARE(failed.count(), 1);
        direct();

        AWAIT(no, state.saveCheckList(cashPayment(QStringLiteral("100.0"))));
        QVERIFY(!no.isEmpty());
        QCOMPARE(count("SELECT COUNT(*) FROM preview_bill_header WHERE DocNo = ?1", {no}), 1);
        QCOMPARE(count("SELECT COUNT(*) FROM preview_bill_detail WHERE DocNo = ?1", {no}), 2);
        QCOMPARE(count("SELECT COUNT(*) FROM preview_bill_payment WHERE DocNo = ?1", {no}), 1);
        QCOMPARE(scalar("SELECT UpdateType FROM preview_bill_detail WHERE DocNo = ?1 LIMIT 1", {no}),
                 QStringLiteral("CHECK_LIST"));
        // Only this check list on the terminal: nothing of a half one left.
        QCOMPARE(count("SELECT COUNT(DISTINCT DocNo) FROM preview_bill_detail"), 1);
        QVERIFY(journal::SaveJournal::unfinished(QStringLiteral("CheckList")).isEmpty());
        // The table is not billed by a check list.
        QCOMPARE(scalar("SELECT OrderStatus FROM order_header WHERE OrderID = 'ODR-T09-A'"), QStringLiteral("A"));
    }

    // The table's reset closes every open order of the table. A counter
    // sale on a waiter's table that holds an order is refused before
    // anything is written, saying where to pay it; a waiter's order that
    // comes after the sale was paid stays open: the sale's own order, paid,
    // is never cancelled but closed on the counter table.
    void counterSaleNeverClosesAWaitersOrder_data()
    {
        QTest::addColumn<QString>("showKds");
        QTest::addColumn<bool>("waiterFirst");
        QTest::newRow("order before the sale") << QStringLiteral("N") << true;
        QTest::newRow("order before the sale, kitchen display kept") << QStringLiteral("Y") << true;
        QTest::newRow("order after the sale was paid") << QStringLiteral("N") << false;
        QTest::newRow("order after the sale was paid, kitchen display kept") << QStringLiteral("Y") << false;
    }

    void counterSaleNeverClosesAWaitersOrder()
    {
        QFETCH(QString, showKds);
        QFETCH(bool, waiterFirst);
        if (waiterFirst)
            seedTable(QStringLiteral("T05"), QStringLiteral("ODR-WAITER"));
        CounterSaleReceipt sale;
        QSignalSpy failed(&sale, &CounterSaleReceipt::failed);
        CounterSaleInput in = coconutAndMango(QStringLiteral("T05"), kDevice);
        in.posCheckoutShowKds = showKds;
        AWAIT(stored, sale.savePOS(in, cashPayment(QStringLiteral("100.0"))));
        if (waiterFirst) {
            QVERIFY(!stored);
            QCOMPARE(failed.count(), 1);
            QVERIFY2(failed.first().first().toString().contains(
                         qtTrId("payment.TableHasOrders").arg(QStringLiteral("T05"), QStringLiteral("ODR-WAITER"))),
                     qPrintable(failed.first().first().toString()));
            QCOMPARE(count("SELECT COUNT(*) FROM bill_header"), 0);
            QCOMPARE(count("SELECT COUNT(*) FROM order_header"), 1);
            QVERIFY(journal::SaveJournal::unfinished(CounterSaleReceipt::kJournalKind).isEmpty());
        } else {
            QVERIFY(stored);
            seedTable(QStringLiteral("T05"), QStringLiteral("ODR-WAITER"));
            AWAIT_DONE(sale.resetTable(showKds, QStringLiteral("T05"), sale.orderNo));
            QCOMPARE(scalar("SELECT OrderStatus FROM order_header WHERE OrderID = ?1", {sale.orderNo}),
                     QStringLiteral("C"));
            QCOMPARE(scalar("SELECT TableNo FROM order_header WHERE OrderID = ?1", {sale.orderNo}),
                     QStringLiteral("POS"));
            QCOMPARE(count("SELECT COUNT(*) FROM bill_header WHERE OrderNo = ?1 AND Status = 'A'", {sale.orderNo}), 1);
            QVERIFY(journal::SaveJournal::unfinished(CounterSaleReceipt::kResetKind).isEmpty());
        }
        QCOMPARE(scalar("SELECT OrderStatus FROM order_header WHERE OrderID = 'ODR-WAITER'"), QStringLiteral("A"));
    }

    // The till dies while a counter sale's on-hand move waits for its reply.
    // The next start undoes the sale (its rule); the move is settled from
    // its stock line first (the on-hand it started from), so a move that
    // arrived is returned once and one that never arrived is not returned.
    void undoSettlesAMoveFromItsStockLine_data()
    {
        QTest::addColumn<FaultProxy::Fault>("fault");
        QTest::addColumn<int>("onHandLeft");
        QTest::newRow("move never reached the service") << FaultProxy::Fault::RequestLost << 24;
        QTest::newRow("move stored, reply lost") << FaultProxy::Fault::ReplyLost << 23;
    }

    void undoSettlesAMoveFromItsStockLine()
    {
        QFETCH(FaultProxy::Fault, fault);
        QFETCH(int, onHandLeft);
        QVERIFY(svc().exec("INSERT INTO stock_onhand (ProductID, ProductItem, Qty) VALUES ('9', '9', 24)"));
        QString receipt;
        {
            CounterSaleReceipt sale;
            failCounterSale(sale, coconutAndMango(QStringLiteral("POS"), kDevice), cashPayment(QStringLiteral("100.0")),
                            QStringLiteral("UpdateOnHand"), 1, fault);
            if (QTest::currentTestFailed())
                return;
            receipt = sale.receiptNo;
        }   // the till dies
        QCOMPARE(onHand("9"), onHandLeft);
        CounterSaleReceipt atStart;
        QSignalSpy told(&atStart, &CounterSaleReceipt::unfinishedHandled);
        AWAIT(settled, atStart.undoUnfinished());
        QVERIFY(settled);
        QCOMPARE(onHand("9"), 24);   // back where it started, moved back once at most
        QCOMPARE(onHand("7"), 0);    // never reached
        QCOMPARE(told.count(), 1);
        QCOMPARE(told.at(0).first().toString(), toldSaleUndone(receipt, QString()));
        QCOMPARE(scalar("SELECT Status FROM bill_header WHERE DocNo = ?1", {receipt}), QStringLiteral("I"));
        QCOMPARE(count("SELECT COUNT(*) FROM order_header WHERE OrderStatus = 'A'"), 0);
        QVERIFY(journal::SaveJournal::unfinished(CounterSaleReceipt::kJournalKind).isEmpty());
    }

    // A counter sale whose every step is stored but the app died before it
    // recorded the last reply is finished by the next start, never undone.
    void storedSaleIsNeverUndone()
    {
        QString receipt;
        {
            CounterSaleReceipt sale;
            failCounterSale(sale, coconutAndMango(QStringLiteral("POS"), kDevice), cashPayment(QStringLiteral("100.0")),
                            QStringLiteral("AddStockDetail"), 2, FaultProxy::Fault::ReplyLost);
            if (QTest::currentTestFailed())
                return;
            receipt = sale.receiptNo;
        }
        // The rest of the sale stored by hand as the app would have sent it:
        // the journal only lacks the replies.
        journal::SaveJournal j(CounterSaleReceipt::kJournalKind,
                               journal::SaveJournal::unfinished(CounterSaleReceipt::kJournalKind).value(0));
        AWAIT_DONE(myAPI::updateOnHand(QStringLiteral("D"), QStringLiteral("7"), QStringLiteral("7"), QStringLiteral("1")));
        j.setState(QStringLiteral("stock.move/2"), journal::StepState::Done);

        CounterSaleReceipt atStart;
        QSignalSpy told(&atStart, &CounterSaleReceipt::unfinishedHandled);
        AWAIT(settled, atStart.undoUnfinished());
        QVERIFY(settled);
        QCOMPARE(told.count(), 1);
        QCOMPARE(told.first().first().toString(), journal::toldFinished(receipt));
        checkOneCompleteReceipt(QStringLiteral("POS"), -1, -1);
        QCOMPARE(journal::SaveJournal::unfinished(CounterSaleReceipt::kResetKind).size(), 1);
    }

    // The table's reset closes every open order of the table: a bill is
    // paid only for what the table holds, and closes the table only when no
    // order came onto it that the bill does not include.
    void tableBillNeverClosesAnOrderUnbilled()
    {
        const QString table = QStringLiteral("T13");
        seedTable(table, QStringLiteral("ODR-T13-A"));
        PreviewReceiptDialogState state(table, QStringLiteral("Table 13"), QStringLiteral("C0000"));
        run(state.doInitial());
        QVERIFY(state.loaded());
        // A waiter adds an order while the bill is open: the Pay is refused
        // before anything is written, and the bill read again.
        AWAIT_DONE(myAPI::addOrderHeader(waiterOrder(QStringLiteral("ODR-T13-B"), table, QStringLiteral("180.0"))));
        AWAIT_DONE(myAPI::addOrderDetail(oneOf(QStringLiteral("ODR-T13-B"), 1, "4", "180", "N")));
        QSignalSpy failed(&state, &PreviewReceiptDialogState::saveFailed);
        AWAIT(stored, state.saveReceipt(cashPayment(QStringLiteral("100.0"))));
        QVERIFY(!stored);
        QCOMPARE(failed.count(), 1);
        QCOMPARE(failed.first().first().toString(), qtTrId("bill.BillChanged"));
        QCOMPARE(count("SELECT COUNT(*) FROM bill_header"), 0);
        QVERIFY(journal::SaveJournal::unfinished(QStringLiteral("TableBill")).isEmpty());
        QCOMPARE(state.OrderGroupItem.size(), 3);
        QCOMPARE(state.grandTotal.toDouble(), 280.0);
        AWAIT(paid, state.saveReceipt(cashPayment(QStringLiteral("280.0"))));
        QVERIFY(paid);
        checkOneCompleteReceipt(QStringLiteral("RECEIPT"), -1, -1, 3, QStringLiteral("280.00"));
        QCOMPARE(count("SELECT COUNT(*) FROM order_header WHERE TableNo = ?1 AND OrderStatus = 'A'", {table}), 0);
    }

    // A bill stopped before its close, then an order comes onto the table:
    // the reopened preview finishes the stored bill, says its table stays
    // open, and shows the new order to pay; paying it closes the table with
    // both bills' orders. Cancelled instead, the next opening closes the
    // paid orders alone.
    void orderNotOnAKeptBillIsPaidFromThePreview_data()
    {
        QTest::addColumn<bool>("paid");
        QTest::newRow("the other order paid from the preview") << true;
        QTest::newRow("the other order cancelled") << false;
    }

    void orderNotOnAKeptBillIsPaidFromThePreview()
    {
        QFETCH(bool, paid);
        const QString table = QStringLiteral("T14");
        seedTable(table, QStringLiteral("ODR-T14-A"));
        QString receipt;
        {
            PreviewReceiptDialogState state(table, QStringLiteral("Table 14"), QStringLiteral("C0000"));
            run(state.doInitial());
            failTableBill(state, QStringLiteral("ResetOrderHeader"), 1, FaultProxy::Fault::Refused);
            if (QTest::currentTestFailed())
                return;
            receipt = state.receiptNo();
        }
        AWAIT_DONE(myAPI::addOrderHeader(waiterOrder(QStringLiteral("ODR-T14-B"), table, QStringLiteral("180.0"))));
        AWAIT_DONE(myAPI::addOrderDetail(oneOf(QStringLiteral("ODR-T14-B"), 1, "4", "180", "N")));
        {
            PreviewReceiptDialogState reopened(table, QStringLiteral("Table 14"), QStringLiteral("C0000"));
            QSignalSpy told(&reopened, &PreviewReceiptDialogState::unfinishedHandled);
            QSignalSpy failed(&reopened, &PreviewReceiptDialogState::saveFailed);
            run(reopened.doInitial());
            QCOMPARE(failed.count(), 0);
            QCOMPARE(told.count(), 2);
            QCOMPARE(told.at(0).first().toString(), journal::toldFinished(receipt));
            QCOMPARE(told.at(1).first().toString(),
                     qtTrId("bill.TableHasOtherOrders").arg(receipt, QStringLiteral("ODR-T14-B")));
            // The bill shown is the order not on the stored one.
            QVERIFY(reopened.loaded());
            QCOMPARE(reopened.OrderGroupItem.size(), 1);
            QCOMPARE(reopened.OrderGroupItem.first().orderID, QStringLiteral("ODR-T14-B"));
            QCOMPARE(reopened.grandTotal.toDouble(), 180.0);
            QVERIFY(journal::SaveJournal::unfinished(QStringLiteral("TableBill")).isEmpty());
            QCOMPARE(count("SELECT COUNT(*) FROM order_header WHERE TableNo = ?1 AND OrderStatus = 'A'", {table}), 2);
            if (paid) {
                AWAIT(start, reopened.beginPay());
                QCOMPARE(start, PreviewReceiptDialogState::PayStart::Open);
                reopened.releasePay();
                AWAIT(second, reopened.saveReceipt(cashPayment(QStringLiteral("200.0"))));
                QVERIFY(second);
                QCOMPARE(count("SELECT COUNT(*) FROM bill_header WHERE Status = 'A'"), 2);
                QCOMPARE(scalar("SELECT GrandTotalAmount FROM bill_header WHERE DocNo = ?1", {reopened.receiptNo()})
                             .toDouble(),
                         180.0);
                QCOMPARE(count("SELECT COUNT(*) FROM bill_detail WHERE DocNo = ?1", {reopened.receiptNo()}), 1);
            }
        }
        if (!paid) {
            AWAIT_DONE(myAPI::cancelOrder(QStringLiteral("ODR-T14-B")));
            PreviewReceiptDialogState again(table, QStringLiteral("Table 14"), QStringLiteral("C0000"));
            QSignalSpy told(&again, &PreviewReceiptDialogState::unfinishedHandled);
            run(again.doInitial());
            QCOMPARE(told.count(), 1);
            QCOMPARE(told.first().first().toString(), qtTrId("bill.TableClosedForPaidBills").arg(receipt));
            QVERIFY(again.OrderGroupItem.isEmpty());
            QCOMPARE(count("SELECT COUNT(*) FROM bill_header WHERE Status = 'A'"), 1);
        }
        // The first receipt stored once, and the table closed.
        QCOMPARE(count("SELECT COUNT(*) FROM bill_header WHERE DocNo = ?1", {receipt}), 1);
        QCOMPARE(count("SELECT COUNT(*) FROM bill_detail WHERE DocNo = ?1", {receipt}), 2);
        QCOMPARE(count("SELECT COUNT(*) FROM bill_payment WHERE DocNo = ?1", {receipt}), 1);
        QCOMPARE(count("SELECT COUNT(*) FROM order_header WHERE TableNo = ?1 AND OrderStatus = 'A'", {table}), 0);
        QCOMPARE(scalar("SELECT OrderStatus FROM order_header WHERE OrderID = 'ODR-T14-A'"), QStringLiteral("C"));
        QCOMPARE(scalar("SELECT OrderStatus FROM order_header WHERE OrderID = 'ODR-T14-B'"),
                 paid ? QStringLiteral("C") : QStringLiteral("I"));
        QCOMPARE(onHand("9"), -1);
        QCOMPARE(onHand("7"), -1);
        QVERIFY(journal::SaveJournal::unfinished(QStringLiteral("TableBill")).isEmpty());
        QVERIFY(journal::SaveJournal::unfinished(QStringLiteral("TableClose")).isEmpty());
    }

    // Two runs coming to one kept document at once - the sale screen's
    // start, whose finish-all runs on after its screen closed, beside the
    // bill preview's opening, or two quick starts - store one set of rows
    // and tell the cashier once. Rounds, as the two interleave differently.
    void oneRunPerKeptDocument_data()
    {
        QTest::addColumn<bool>("counterSale");
        QTest::addColumn<bool>("twoStarts");
        QTest::newRow("kept bill: the start's finish-all and the preview's opening") << false << false;
        QTest::newRow("kept bill: two sale-screen starts") << false << true;
        QTest::newRow("counter sale left after its first move: two sale-screen starts") << true << true;
    }

    void oneRunPerKeptDocument()
    {
        QFETCH(bool, counterSale);
        QFETCH(bool, twoStarts);
        const QString table = QStringLiteral("T15");
        for (int round = 0; round < 4; ++round) {
            init();
            QString left;
            if (counterSale) {
                CounterSaleReceipt sale;
                failCounterSale(sale, coconutAndMango(QStringLiteral("POS"), kDevice),
                                cashPayment(QStringLiteral("100.0")), QStringLiteral("UpdateOnHand"), 2,
                                FaultProxy::Fault::Refused);
                left = sale.receiptNo;
                QCOMPARE(onHand("9"), -1);
            } else {
                seedTable(table, QStringLiteral("ODR-T15-%1").arg(round));
                PreviewReceiptDialogState state(table, QStringLiteral("Table 15"), QStringLiteral("C0000"));
                run(state.doInitial());
                failTableBill(state, QStringLiteral("AddBillPayment"), 1, FaultProxy::Fault::RequestLost);
                left = state.receiptNo();
            }
            if (QTest::currentTestFailed())
                return;
            QVERIFY(!left.isEmpty());

            QStringList told;
            prefs::set(prefs::Mode, "ORDER");
            TakeOrderState first;
            connect(&first, &TakeOrderState::unfinishedHandled, this, [&told](const QString &m) { told << m; });
            const auto a = brontel::test::start(first.start());
            std::unique_ptr<TakeOrderState> second;
            std::unique_ptr<PreviewReceiptDialogState> preview;
            std::shared_ptr<brontel::test::Outcome<brontel::test::Done>> b;
            if (twoStarts) {
                second = std::make_unique<TakeOrderState>();
                connect(second.get(), &TakeOrderState::unfinishedHandled, this,
                        [&told](const QString &m) { told << m; });
                b = brontel::test::start(second->start());
            } else {
                preview = std::make_unique<PreviewReceiptDialogState>(table, QStringLiteral("Table 15"),
                                                                      QStringLiteral("C0000"));
                connect(preview.get(), &PreviewReceiptDialogState::unfinishedHandled, this,
                        [&told](const QString &m) { told << m; });
                b = brontel::test::start(preview->doInitial());
            }
            QVERIFY(brontel::test::spinUntil([&] { return a->done && b->done; }));

            if (counterSale) {
                // Undone once: the receipt cancelled, the one move known
                // stored returned once, the order cancelled.
                QCOMPARE(told, QStringList{toldSaleUndone(left, QString())});
                QCOMPARE(count("SELECT COUNT(*) FROM bill_header WHERE Status = 'A'"), 0);
                QCOMPARE(scalar("SELECT Status FROM bill_header WHERE DocNo = ?1", {left}), QStringLiteral("I"));
                QCOMPARE(onHand("9"), 0);
                QCOMPARE(onHand("7"), 0);
                QCOMPARE(count("SELECT COUNT(*) FROM order_header WHERE OrderStatus = 'A'"), 0);
                QVERIFY(journal::SaveJournal::unfinished(CounterSaleReceipt::kJournalKind).isEmpty());
            } else {
                QCOMPARE(told, QStringList{journal::toldFinished(left)});
                checkOneCompleteReceipt(QStringLiteral("RECEIPT"), -1, -1);
                QCOMPARE(count("SELECT COUNT(*) FROM order_header WHERE TableNo = ?1 AND OrderStatus = 'A'", {table}),
                         0);
                QVERIFY(journal::SaveJournal::unfinished(QStringLiteral("TableBill")).isEmpty());
            }
        }
    }

    // Two tills selling on the shop's counter table ("POS"): till A's
    // receipt dialog is still open when till B pays. Neither is refused,
    // both receipts stand, and closing the dialogs (the counter table's
    // reset) cancels no order and takes none off the kitchen display.
    void twoTillsSellAtTheCounter_data()
    {
        QTest::addColumn<QString>("showKds");
        QTest::addColumn<bool>("bClosesFirst");
        QTest::newRow("kitchen display kept, A closes first") << QStringLiteral("Y") << false;
        QTest::newRow("kitchen display kept, B closes first") << QStringLiteral("Y") << true;
        QTest::newRow("kitchen display cleared by the reset") << QStringLiteral("N") << false;
    }

    void twoTillsSellAtTheCounter()
    {
        QFETCH(QString, showKds);
        QFETCH(bool, bClosesFirst);
        OtherTill tillB(*m_env, kDeviceB, QStringLiteral("02"));
        CounterSaleInput inA = coconutAndMango(QStringLiteral("POS"), kDevice);
        inA.posCheckoutShowKds = showKds;
        CounterSaleReceipt saleA;
        AWAIT(storedA, saleA.savePOS(inA, cashPayment(QStringLiteral("100.0"))));
        QVERIFY(storedA);   // A's receipt dialog stays open: its order is on the counter table

        CounterSaleReceipt saleB;
        sellOnTill(tillB, saleB, showKds);
        if (QTest::currentTestFailed())
            return;
        const QStringList orders{saleA.orderNo, saleB.orderNo};
        const int kitchenRows = count("SELECT COUNT(*) FROM order_kds WHERE Status = 'A'");
        QVERIFY(kitchenRows > 0);

        for (int i = 0; i < 2; ++i) {
            if ((i == 0) == bClosesFirst) {
                tillB.enter();
                AWAIT_DONE(saleB.resetTable(showKds, QStringLiteral("POS"), saleB.orderNo));
                tillB.leave();
            } else {
                AWAIT_DONE(saleA.resetTable(showKds, QStringLiteral("POS"), saleA.orderNo));
            }
        }
        QCOMPARE(count("SELECT COUNT(*) FROM bill_header WHERE Status = 'A' AND UpdateType = 'POS'"), 2);
        for (const QString &order : orders) {
            QCOMPARE(scalar("SELECT OrderStatus FROM order_header WHERE OrderID = ?1", {order}), QStringLiteral("C"));
            QCOMPARE(count("SELECT COUNT(*) FROM bill_header WHERE OrderNo = ?1 AND Status = 'A'", {order}), 1);
        }
        QCOMPARE(count("SELECT COUNT(*) FROM order_header WHERE OrderStatus = 'I'"), 0);
        // With the kitchen display kept, every row of both orders is still on it.
        QCOMPARE(count("SELECT COUNT(*) FROM order_kds WHERE Status = 'A'"),
                 showKds == QLatin1String("Y") ? kitchenRows : 0);
        QVERIFY(journal::SaveJournal::unfinished(CounterSaleReceipt::kResetKind).isEmpty());
        tillB.enter();
        QVERIFY(journal::SaveJournal::unfinished(CounterSaleReceipt::kResetKind).isEmpty());
        tillB.leave();
    }

    // A paid sale's order is closed by the receipt dialog's close. Left open
    // by an app closed on the dialog, or by a close the service did not
    // take, it is closed by the next start, once.
    void paidSaleOrderClosedAfterAClosedApp_data()
    {
        QTest::addColumn<bool>("serviceDownAtClose");
        QTest::newRow("app closed on the receipt dialog") << false;
        QTest::newRow("service down when the dialog closed") << true;
    }

    void paidSaleOrderClosedAfterAClosedApp()
    {
        QFETCH(bool, serviceDownAtClose);
        {
            CounterSaleReceipt earlier;   // sales of earlier cases, never reset
            AWAIT(clean, earlier.finishResets());
            QVERIFY(clean);
        }
        QString orderNo;
        {
            CounterSaleReceipt sale;
            const CounterSaleInput in = coconutAndMango(QStringLiteral("POS"), kDevice);
            AWAIT(stored, sale.savePOS(in, cashPayment(QStringLiteral("100.0"))));
            QVERIFY(stored);
            orderNo = sale.orderNo;
            if (serviceDownAtClose) {
                prefs::set(prefs::ServerName, QStringLiteral("http://127.0.0.1:9"));
                AWAIT(closed, sale.resetTable(in.posCheckoutShowKds, in.tableNo, orderNo));
                direct();
                QVERIFY(!closed);
            }
        }   // the app closes
        QCOMPARE(scalar("SELECT OrderStatus FROM order_header WHERE OrderID = ?1", {orderNo}), QStringLiteral("A"));
        QCOMPARE(journal::SaveJournal::unfinished(CounterSaleReceipt::kResetKind), QStringList{orderNo});

        CounterSaleReceipt atStart;   // what the sale screen's start runs
        AWAIT(finished, atStart.finishResets());
        QVERIFY(finished);
        QCOMPARE(scalar("SELECT OrderStatus FROM order_header WHERE OrderID = ?1", {orderNo}), QStringLiteral("C"));
        QVERIFY(journal::SaveJournal::unfinished(CounterSaleReceipt::kResetKind).isEmpty());
        QCOMPARE(count("SELECT COUNT(*) FROM bill_header WHERE OrderNo = ?1 AND Status = 'A'", {orderNo}), 1);
    }

    // A bill stopped after its header (the service gone before its
    // payments) counts as a sale: the sale screen's next start finishes it
    // and says so; the table is then free.
    void billStoppedAfterItsHeaderIsFinishedAtStart()
    {
        const QString receipt =
            billLeftAt(QStringLiteral("T12"), QStringLiteral("AddBillPayment"), FaultProxy::Fault::RequestLost);
        QVERIFY(!receipt.isEmpty());
        QCOMPARE(scalar("SELECT Status FROM bill_header WHERE DocNo = ?1", {receipt}), QStringLiteral("A"));
        prefs::set(prefs::Mode, "ORDER");
        TakeOrderState atStart;
        QSignalSpy told(&atStart, &TakeOrderState::unfinishedHandled);
        run(atStart.start());
        QCOMPARE(told.count(), 1);
        QCOMPARE(told.first().first().toString(), journal::toldFinished(receipt));
        checkOneCompleteReceipt(QStringLiteral("RECEIPT"), -1, -1);
        QCOMPARE(scalar("SELECT OrderStatus FROM order_header WHERE OrderID = 'ODR-T12'"), QStringLiteral("C"));
        QVERIFY(journal::SaveJournal::unfinished(QStringLiteral("TableBill")).isEmpty());
    }

    // --- table order (rule: undo)

    void tableOrder_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("nth");
        QTest::addColumn<FaultProxy::Fault>("fault");
        QTest::addColumn<Retry>("retry");
        const StepAt steps[] = {{"GetDocNo", 1}, {"AddOrderHeader", 1}, {"AddOrderDetail", 1}, {"AddOrderDetail", 2}};
        for (const StepAt &s : steps)
            for (const auto &[name, f] : FaultProxy::faults())
                for (Retry r : {Retry::Same, Retry::Reopened, Retry::Restart})
                    if (applies(s.script, f))
                        QTest::addRow("%s #%d %s, %s", s.script, s.nth, name, retryName(r))
                        << QString::fromLatin1(s.script) << s.nth << f << r;
    }

    void tableOrder()
    {
        QFETCH(QString, script);
        QFETCH(int, nth);
        QFETCH(FaultProxy::Fault, fault);
        QFETCH(Retry, retry);
        PreferenceStore s;
        s.set(prefs::Mode, "ORDER");
        s.set(prefs::TableNo, "T10");
        s.set(prefs::TableName, "Table 10");
        s.set(prefs::ProductType, "ALL");
        s.set(prefs::PersonQty, 2);

        auto state = std::make_unique<TakeOrderState>();
        run(state->start());
        QVERIFY(state->isStarted());
        QList<myAPI::Product> products;
        for (const auto &p : state->products()->productList())
            if (p.recordID == QLatin1String("4") || p.recordID == QLatin1String("9"))
                products << p;
        QCOMPARE(products.size(), 2);
        run(state->cart()->addProductToSaleItemList(products.at(0), std::nullopt, std::nullopt, -1, "1", "-9999",
                                                    "", ""));
        run(state->cart()->addProductToSaleItemList(products.at(1), std::nullopt, std::nullopt, -1, "1", "-9999",
                                                    "", ""));
        QCOMPARE(state->cart()->saleItemCount(), 2);

        m_proxy->arm(script, nth, fault);
        throughProxy();
        AWAIT(first, state->saveOrder());
        QVERIFY(m_proxy->fired());
        QVERIFY(first.status != sale::OrderOutcome::Status::Saved);
        QVERIFY(!first.message.isEmpty());   // the waiter is told
        QCOMPARE(state->cart()->saleItemCount(), 2);  // the cart stays for the retry
        direct();

        if (retry != Retry::Same) {
            state = std::make_unique<TakeOrderState>();
            QSignalSpy told(state.get(), &TakeOrderState::unfinishedHandled);
            run(state->start());
            QVERIFY(state->isStarted());
            // The undo ran at once after the failure; nothing is left to say.
            QCOMPARE(told.count(), 0);
            QCOMPARE(count("SELECT COUNT(*) FROM order_header WHERE OrderStatus = 'A'"), 0);
            run(state->cart()->addProductToSaleItemList(products.at(0), std::nullopt, std::nullopt, -1, "1", "-9999",
                                                    "", ""));
            run(state->cart()->addProductToSaleItemList(products.at(1), std::nullopt, std::nullopt, -1, "1", "-9999",
                                                    "", ""));
        }
        AWAIT(again, state->saveOrder());
        QCOMPARE(again.status, sale::OrderOutcome::Status::Saved);
        QVERIFY(journal::SaveJournal::unfinished(OrderWriter::kOrderJournalKind).isEmpty());
        QCOMPARE(count("SELECT COUNT(*) FROM order_header WHERE OrderStatus = 'A' AND TableNo = 'T10'"), 1);
        QCOMPARE(count("SELECT COUNT(*) FROM order_detail WHERE OrderID = ?1", {again.orderNo}), 2);
        QCOMPARE(count("SELECT COUNT(*) FROM order_detail d JOIN order_header h ON h.OrderID = d.OrderID "
                       "WHERE h.OrderStatus = 'A'"),
                 2);
    }

    // An order the undo could not reach at once is undone by the sale
    // screen's next start, which says so.
    void orderLeftByAClosedAppIsUndoneAtStart()
    {
        journal::SaveJournal j(OrderWriter::kOrderJournalKind, QStringLiteral("left"));
        j.open(journal::Rule::Undo);
        AWAIT_DONE(myAPI::addOrderHeader(waiterOrder(QStringLiteral("ODR-LEFT"), QStringLiteral("T11"),
                                                     QStringLiteral("60.0"))));
        j.put(journal::KitchenOrderRecord{QStringLiteral("ODR-LEFT")});
        j.setState(QStringLiteral("order.header"), journal::StepState::Done);
        prefs::set(prefs::Mode, "ORDER");
        TakeOrderState state;
        QSignalSpy told(&state, &TakeOrderState::unfinishedHandled);
        run(state.start());
        QCOMPARE(told.count(), 1);
        QCOMPARE(told.first().first().toString(), journal::toldUndone(QStringLiteral("ODR-LEFT")));
        QCOMPARE(scalar("SELECT OrderStatus FROM order_header WHERE OrderID = 'ODR-LEFT'"), QStringLiteral("I"));
        QVERIFY(!j.exists());
    }
};

QTEST_MAIN(TestSaveFaults)
#include "tst_save_faults.moc"
