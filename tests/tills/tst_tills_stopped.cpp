// A till that stops part-way through a table bill while another works on.
// Till K is a process of its own (till_peer on its own preference folder,
// journal and device) that is killed at a step of its save, its request
// held on the wire by its gate; till A is this process. Whatever K left:
// its receipt in progress is nobody's payment, no close resets a table over
// it, a kept bill never writes onto a cancelled receipt, and a paid order
// moved elsewhere is never offered again.
#include "FinishClaim.h"
#include "GateProxy.h"
#include "PaidOrders.h"
#include "PeerTill.h"
#include "PreviewReceiptDialog.h"
#include "PreviewReceiptDialogState.h"
#include "Payment.h"
#include "shell/ConfirmDialog.h"
#include "CounterSaleReceipt.h"
#include "SaveCase.h"
#include "TableBillSave.h"

#include "CallRunner.h"
#include "UndoOnExit.h"
#include "client/BillApi.h"
#include "checkout/ViewReceiptDialogState.h"
#include "client/CartApi.h"
#include "documents/Claim.h"
#include "documents/JournalStore.h"
#include "documents/SaveJournal.h"
#include "shell/AppSetting.h"
#include "shell/PreferenceStore.h"

#include <QAbstractButton>
#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QPointer>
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
        // The killed till's held connection is gone before anything else is held.
        spinUntil([&] { return !m_gateK->holding(); });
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


    // A receipt of K's paid and stopped before its lines, at 45 ms a call
    // on every till's way to the service (A through `gateA`).
    QString paidWithoutLinesOnK(const QString &table, GateProxy &gateA)
    {
        m_gateK->setLatencyMs(45);
        gateA.setLatencyMs(45);
        addOrder(table, kFirst);
        if (!payOnKAndKill(table, QStringLiteral("AddBillDetail"), 1, false))
            return QString();
        prefs::set(prefs::ServerName, gateA.base());
        paidorders::takeOverAfterSecs = 0;   // A is offered the finish at once
        return receiptOfK();
    }

    // A's bill preview of `table` offered to finish K's receipt, confirmed:
    // started, not waited for (`out` says when it ends); A's notes in `told`.
    struct Finishing {
        std::unique_ptr<PreviewReceiptDialogState> preview;
        std::shared_ptr<brontel::test::Outcome<bool>> out = std::make_shared<brontel::test::Outcome<bool>>();
        QStringList told;
        std::optional<QCoro::Task<>> task;
    };
    void startFinishOnA(Finishing &f, const QString &table, const QString &receipt)
    {
        openOnA(f, table);
        confirmOnA(f, receipt);
    }
    // A's preview of `table` opened; then the finish confirmed.
    void openOnA(Finishing &f, const QString &table)
    {
        f.preview = std::make_unique<PreviewReceiptDialogState>(table, table, QStringLiteral("C0000"));
        connect(f.preview.get(), &PreviewReceiptDialogState::unfinishedHandled, f.preview.get(),
                [&f](const QString &m) { f.told << m; });
        brontel::test::run(f.preview->doInitial());
    }
    static void confirmOnA(Finishing &f, const QString &receipt)
    {
        f.task.emplace(brontel::test::detail::keep(f.preview->takeOver(receipt), f.out));
    }

    // K's counter sale of a coconut water and a mango rung up on `table`,
    // paid, and K killed with its first line held unsent; at 45 ms a call on
    // every till's way (A through `gateA`), A offered the finish at once.
    QString counterSaleWithoutLinesOnK(const QString &table, GateProxy &gateA)
    {
        m_gateK->setLatencyMs(45);
        gateA.setLatencyMs(45);
        m_gateK->clear();
        m_gateK->holdAt(QStringLiteral("AddBillDetail"), 1);
        {
            PeerTill k(tillK(), {QStringLiteral("counter"), table});
            if (!spinUntil([&] { return m_gateK->holding() || !k.lines().isEmpty(); }) || !m_gateK->holding())
                return QString();
            k.kill();
        }
        m_gateK->clear();
        spinUntil([&] { return !m_gateK->holding(); });
        prefs::set(prefs::ServerName, gateA.base());
        paidorders::takeOverAfterSecs = 0;
        return receiptOfK();
    }

    // The counter sale's receipt stored once: two lines of its own kind,
    // one stock document of the counter sale's type, each item out once.
    void counterSaleStoredOnce(const QString &receipt)
    {
        QCOMPARE(count("SELECT COUNT(*) FROM bill_detail WHERE DocNo = ?1", {receipt}), 2);
        QCOMPARE(count("SELECT COUNT(*) FROM bill_detail WHERE DocNo = ?1 AND UpdateType = 'POS'", {receipt}), 2);
        QCOMPARE(count("SELECT COUNT(*) FROM stock_header WHERE DocRefer = ?1", {receipt}), 1);
        QCOMPARE(scalar("SELECT DocType FROM stock_header WHERE DocRefer = ?1", {receipt}), QStringLiteral("SDP"));
        QCOMPARE(count("SELECT COUNT(*) FROM stock_detail WHERE DocNo IN "
                       "(SELECT DocNo FROM stock_header WHERE DocRefer = ?1)",
                       {receipt}),
                 2);
        QCOMPARE(onHand("9"), -1);
        QCOMPARE(onHand("7"), -1);
    }

    // Of a receipt finished by one till among several: its lines and its
    // stock stored once, each order paid once; exactly one cashier told
    // "finished" (`finished`: A's, K's and any other till's were they).
    void finishedOnce(const QString &receipt, const QList<bool> &finished)
    {
        QCOMPARE(count("SELECT COUNT(*) FROM bill_detail WHERE DocNo = ?1", {receipt}), 2);
        QCOMPARE(count("SELECT COUNT(*) FROM stock_header WHERE DocRefer = ?1", {receipt}), 1);
        QCOMPARE(count("SELECT COUNT(*) FROM stock_detail WHERE DocNo IN "
                       "(SELECT DocNo FROM stock_header WHERE DocRefer = ?1)",
                       {receipt}),
                 2);
        QVERIFY2(std::count(finished.cbegin(), finished.cend(), true) == 1,
                 qPrintable(QStringLiteral("told finished: %1 of %2").arg(std::count(finished.cbegin(), finished.cend(), true)).arg(finished.size())));
        checkEachPaidOnce({kFirst});
    }

    // K's notes on starting again told it finished (only its own finish says so).
    static bool toldFinished(const QStringList &notes, const QString &receipt)
    {
        return notes.contains(QStringLiteral("client.UnfinishedFinished").arg(receipt))
               || notes.join(QLatin1Char('|')).contains(QStringLiteral("client.UnfinishedFinished"));
    }
    // A was told it finished the receipt here.
    static bool toldFinishedHere(const QStringList &told, const QString &receipt)
    {
        for (const QString &t : told)
            if (t.contains(receipt) && t.endsWith(qtTrId("bill.StoppedFinished").section(QStringLiteral("%2"), 1)))
                return true;
        return false;
    }
    // What a till that did not finish it is told: held by a till finishing
    // it now, finished elsewhere, or no longer waiting.
    static bool toldWhatHappened(const QString &notes)
    {
        for (const char *id : {"bill.FinishHeldByTill", "bill.FinishedElsewhere", "bill.FinishTakenOverSent",
                               "bill.TakeOverNotNeeded"})
            if (notes.contains(QLatin1String(id)) || notes.contains(qtTrId(id).section(QLatin1Char('%'), 0, 0).trimmed()))
                return true;
        return false;
    }

    // A and K both came to K's receipt: each cashier told it finished or
    // what happened; K, started again, writes nothing; the receipt stored once.
    void raceSettled(const QString &kReceipt, const Finishing &a, const QStringList &kNotes)
    {
        const bool aFinished = toldFinishedHere(a.told, kReceipt);
        const bool kFinished = toldFinished(kNotes, kReceipt);
        QVERIFY2(aFinished || toldWhatHappened(a.told.join(QLatin1Char('|'))), qPrintable(a.told.join(QLatin1Char('|'))));
        QVERIFY2(kFinished || toldWhatHappened(kNotes.join(QLatin1Char('|'))), qPrintable(kNotes.join(QLatin1Char('|'))));
        const QString again = restartK().join(QLatin1Char('|'));
        QVERIFY2(!again.contains(QStringLiteral("client.UnfinishedFinished")), qPrintable(again));
        finishedOnce(kReceipt, {aFinished, kFinished});
    }

    // A manager cancels `receipt` in the receipt view on A, as the owner does.
    void managerCancelsOnA(const QString &receipt)
    {
        const ViewReceiptDialogState::OnCancel cancel = [](QString docNo) { return myAPI::cancelReceipt(docNo); };
        ViewReceiptDialogState view(cancel, {QStringLiteral("A"), receipt});
        brontel::test::run(view.doInitial());
        QVERIFY(view.linesLoaded());
        QCOMPARE(brontel::test::run(view.doCancel()).value, ViewReceiptDialogState::CancelResult::Cancelled);
        QCOMPARE(scalar("SELECT Status FROM bill_header WHERE DocNo = ?1", {receipt}), QStringLiteral("I"));
    }

    static void holdOn(GateProxy &gate, const QString &script, int nth, bool replyHeld)
    {
        if (replyHeld)
            gate.holdReplyAt(script, nth);
        else
            gate.holdAt(script, nth);
    }

    static void raceOffsets()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("nth");
        QTest::addColumn<bool>("replyHeld");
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
        finishclaim::takeOverAfterSecs = 5 * 60;
        finishclaim::forgetSeen();
        claim::retryAfterMs = 30 * 1000;
        appSetting.cancelReceipt = QStringLiteral("Y");
        m_gateK->clear();
        m_gateK->setLatencyMs(GateProxy::latencyFromEnvironment());
        direct();
    }

    // K's bill of `table` stops with its header stored and nothing paid
    // (killed at its first post of `script`); its receipt.
    QString headerOnlyOnK(const QString &table, const QString &script = QStringLiteral("AddBillPayment"))
    {
        if (!payOnKAndKill(table, script, 1, false))
            return QString();
        return receiptOfK();
    }

    // A's preview of `table` takes `receipt` over (offered, confirmed) and
    // pays the table in cash.
    void takeOverAndPayOnA(const QString &table, const QString &receipt)
    {
        PreviewReceiptDialogState a(table, table, QStringLiteral("C0000"));
        QSignalSpy offered(&a, &PreviewReceiptDialogState::takeOverOffered);
        brontel::test::run(a.doInitial());
        QCOMPARE(offered.size(), 1);
        QCOMPARE(offered.first().first().toString(), receipt);
        const auto taken = brontel::test::run(a.takeOver(receipt));
        QVERIFY(taken.ok() && *taken.value);
        QCOMPARE(scalar("SELECT Status FROM bill_header WHERE DocNo = ?1", {receipt}), QStringLiteral("I"));
        const auto paid = brontel::test::run(a.saveReceipt(cashPayment(a.grandTotal)));
        QVERIFY(paid.ok() && *paid.value);
    }

    // A's preview takes K's receipt over while K, started again, stores its
    // payment between A's read and A's cancel; K then stops on the cancelled
    // receipt. A's Pay asks before charging again and its cashier answers No.
    void paymentLandsWhileATakesOver(const QString &table, const QString &kReceipt, GateProxy &gateA)
    {
        prefs::set(prefs::ServerName, gateA.base());
        PreviewReceiptDialogState a(table, table, QStringLiteral("C0000"));
        brontel::test::run(a.doInitial());
        gateA.holdAt(QStringLiteral("UpdateCancelReceipt"), 1);
        bool done = false;
        [](PreviewReceiptDialogState *bill, QString receipt, bool *finished) -> QCoro::Task<> {
            co_await bill->takeOver(receipt);
            *finished = true;
        }(&a, kReceipt, &done);
        QVERIFY(spinUntil([&] { return gateA.holding(); }));
        m_gateK->holdAt(QStringLiteral("AddBillDetail"), 1);
        PeerTill k(tillK(), {QStringLiteral("finish")});
        QVERIFY(spinUntil([&] { return m_gateK->holding(); }));
        gateA.release();
        QVERIFY(spinUntil([&] { return done; }));
        m_gateK->release();
        QVERIFY(k.waitDone());
        // K's line already on the wire lands on the cancelled receipt: only
        // what was paid on it matters here.
        QVERIFY(svc().exec(QStringLiteral("DELETE FROM bill_detail WHERE DocNo = ?1"), {kReceipt}));
        QCOMPARE(scalar("SELECT Status FROM bill_header WHERE DocNo = ?1", {kReceipt}), QStringLiteral("I"));
        QCOMPARE(count("SELECT COUNT(*) FROM bill_payment WHERE DocNo = ?1", {kReceipt}), 1);
        const auto start = brontel::test::run(a.beginPay());
        QVERIFY(start.ok());
        QCOMPARE(*start.value, PreviewReceiptDialogState::PayStart::ConfirmPayAgain);
        gateA.clear();
    }

    // A new bill preview of `table` on A, as the cashier taps it: Pay asks
    // in its real dialog (its text holds each of `names`), answered `yes`. No: no
    // payment opens; Yes: the payment opens and the bill is paid in cash.
    bool askedThroughTheBillPreview(const QString &table, bool yes, const QStringList &names)
    {
        QWidget screen;
        screen.resize(1024, 768);
        screen.show();
        QPointer<PreviewReceiptDialog> dialog = new PreviewReceiptDialog(table, table, QStringLiteral("C0000"), &screen);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->open();
        const auto payments = [&] {
            int open = 0;
            for (Payment *p : screen.window()->findChildren<Payment *>())
                open += p->isVisible() ? 1 : 0;
            return open;
        };
        bool ok = spinUntil([&] { return dialog->state()->loaded() && !dialog->state()->OrderGroupItem.isEmpty(); });
        QAbstractButton *pay = nullptr;
        for (QAbstractButton *b : dialog->findChildren<QAbstractButton *>())
            if (b->accessibleName() == qtTrId("app.Pay"))
                pay = b;
        QPointer<ConfirmDialog> asked;
        if (ok && pay) {
            pay->click();
            ok = spinUntil([&] {
                for (ConfirmDialog *d : screen.window()->findChildren<ConfirmDialog *>())
                    if (d->isVisible())
                        asked = d;
                return asked != nullptr;
            });
        }
        const QString text = asked ? asked->findChild<QLabel *>(QStringLiteral("text"))->text() : QString();
        bool named = asked != nullptr;
        for (const QString &n : names)
            named = named && text.contains(n);
        if (!named || !text.contains(qtTrId("bill.PayAgainQuestion"))) {
            qWarning().noquote() << "not asked:" << text << dialog->state()->payMessage;
            ok = false;
        } else {
            // A till without a POS number yet is asked for one: answered ahead.
            if (yes && dialog->state()->posID.isEmpty())
                ConfirmDialog::setNextAnswers({true});
            asked->findChild<QPushButton *>(yes ? QStringLiteral("yes") : QStringLiteral("no"))->click();
            // The answer arrives: the payment opens on Yes, never on No.
            ok = spinUntil([&] { return (!asked || !asked->isVisible()) && (!yes || payments() == 1); });
            QCoreApplication::processEvents();
            ok = ok && payments() == (yes ? 1 : 0);
        }
        if (ok && yes) {
            for (Payment *p : screen.window()->findChildren<Payment *>())
                p->reject();
            const auto paid = brontel::test::run(dialog->state()->saveReceipt(cashPayment(dialog->state()->grandTotal)));
            ok = paid.ok() && *paid.value;
        }
        dialog->close();
        return spinUntil([&] { return dialog.isNull(); }) && ok;
    }

    // Nothing of `receipt` (cancelled) but `payments` payment rows that
    // landed on it: no line, no stock out, and whatever stock moved came back.
    void nothingMoreOn(const QString &receipt, int payments)
    {
        QCOMPARE(scalar("SELECT Status FROM bill_header WHERE DocNo = ?1", {receipt}), QStringLiteral("I"));
        QCOMPARE(count("SELECT COUNT(*) FROM bill_payment WHERE DocNo = ?1", {receipt}), payments);
        QCOMPARE(count("SELECT COUNT(*) FROM bill_detail WHERE DocNo = ?1", {receipt}), 0);
        QCOMPARE(count("SELECT COUNT(*) FROM stock_header WHERE DocRefer = ?1", {receipt}), 0);
        // What landed is the returning till's cashier's to give back (told
        // so); the table is paid once, by the standing receipt.
        QVERIFY(svc().exec(QStringLiteral("DELETE FROM bill_payment WHERE DocNo = ?1"), {receipt}));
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
        // K's receipt reads: its preview's one (the standing receipts and
        // the cancelled ones with payments), the check before the first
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
            QVERIFY2(notes.contains(QStringLiteral("bill.KeptReceiptCancelled"))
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
    // Its receipt in progress, K cannot tell a manager's cancel from a
    // take-over: told taken over only when A's receipt pays its orders, and
    // never that they are paid elsewhere when none does.
    void keptBillEndsOnACancelledReceipt_data()
    {
        QTest::addColumn<bool>("otherPays");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("told");
        QTest::newRow("A pays, K restarts") << true << "finish" << "bill.NothingChargedOnCancelled";
        QTest::newRow("A pays, K reopens the preview") << true << "lines" << "bill.NothingChargedOnCancelled";
        QTest::newRow("nobody pays, K restarts and pays") << false << "finish" << "bill.KeptReceiptCancelledElsewhere";
    }
    void keptBillEndsOnACancelledReceipt()
    {
        QFETCH(bool, otherPays);
        QFETCH(QString, how);
        QFETCH(QString, told);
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
            const QString said = notes.join(QLatin1Char('|'));
            QVERIFY2(said.contains(QStringLiteral("bill.KeptReceiptCancelled")) && said.contains(told)
                         && (otherPays || !said.contains(QStringLiteral("bill.NothingChargedOnCancelled"))),
                     qPrintable(said));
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

    // K, stopped after its header, comes back (its start) while A takes its
    // receipt over: K's write is held on the wire until A's take-over and
    // Pay are done. K writes nothing more once its receipt is cancelled, a
    // payment already on its way is the only thing that lands, and K's
    // cashier is told: the receipt, the table, the till that took it over,
    // never "finished". Also at a shop link's pace (BRONTEL_TEST_LATENCY_MS).
    void returningTillStopsOnATakenOverReceipt_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("landed");
        // K stopped and comes back at the same write: its first on return.
        QTest::newRow("its first write held (the display's line)") << "UpdatePaymentCDS" << 0;
        QTest::newRow("its payment on the wire") << "AddBillPayment" << 1;
    }
    void returningTillStopsOnATakenOverReceipt()
    {
        QFETCH(QString, script);
        QFETCH(int, landed);
        const QString table = QStringLiteral("S03");
        for (int round = 0; round < 2; ++round) {
            init();
            addOrder(table, kFirst);
            const QString kReceipt = headerOnlyOnK(table, script);
            QVERIFY(!kReceipt.isEmpty());
            paidorders::takeOverAfterSecs = 0;

            m_gateK->holdAt(script, 1);
            PeerTill k(tillK(), {QStringLiteral("finish")});
            QVERIFY(spinUntil([&] { return m_gateK->holding(); }));
            takeOverAndPayOnA(table, kReceipt);
            if (QTest::currentTestFailed())
                return;
            m_gateK->release();
            QVERIFY(k.waitDone());
            const QString notes = k.values(QStringLiteral("NOTE")).join(QLatin1Char('|'));
            QVERIFY2(notes.contains(QStringLiteral("bill.KeptReceiptCancelled")), qPrintable(notes));
            QVERIFY2(notes.contains(landed ? QStringLiteral("bill.PaymentOnCancelled")
                                           : QStringLiteral("bill.NothingChargedOnCancelled")),
                     qPrintable(notes + QStringLiteral(" payments: ")
                                + scalar("SELECT COUNT(*) FROM bill_payment WHERE DocNo = ?1", {kReceipt})
                                + QStringLiteral(" posts: ") + m_gateK->posts().join(QLatin1Char(' '))));
            QVERIFY2(!notes.contains(QStringLiteral("client.UnfinishedFinished")), qPrintable(notes));
            nothingMoreOn(kReceipt, landed);
            checkEachPaidOnce({kFirst});
            if (QTest::currentTestFailed())
                return;
        }
    }

    // The mirror: A reads K's receipt in progress and cancels it, and K's
    // payment lands between the two. A's cashier is told (till, amount) and
    // asked again before the guests are charged; K, its next write after
    // the cancel, stops and says its payment does not count.
    void paymentLandingUnderATakeOverIsTold()
    {
        const QString table = QStringLiteral("S04");
        GateProxy gateA(svc());
        init();
        addOrder(table, kFirst);
        const QString kReceipt = headerOnlyOnK(table);
        QVERIFY(!kReceipt.isEmpty());
        paidorders::takeOverAfterSecs = 0;

        prefs::set(prefs::ServerName, gateA.base());
        PreviewReceiptDialogState a(table, table, QStringLiteral("C0000"));
        QSignalSpy offered(&a, &PreviewReceiptDialogState::takeOverOffered);
        brontel::test::run(a.doInitial());
        QCOMPARE(offered.size(), 1);
        gateA.holdAt(QStringLiteral("UpdateCancelReceipt"), 1);
        bool taken = false;
        bool takeOverDone = false;
        [](PreviewReceiptDialogState *bill, QString receipt, bool *out, bool *done) -> QCoro::Task<> {
            *out = co_await bill->takeOver(receipt);
            *done = true;
        }(&a, kReceipt, &taken, &takeOverDone);
        QVERIFY(spinUntil([&] { return gateA.holding(); }));

        // K comes back and pays while A's cancel is on the wire; K is held
        // at its first line.
        m_gateK->holdAt(QStringLiteral("AddBillDetail"), 1);
        PeerTill k(tillK(), {QStringLiteral("finish")});
        QVERIFY(spinUntil([&] { return m_gateK->holding(); }));
        QCOMPARE(count("SELECT COUNT(*) FROM bill_payment WHERE DocNo = ?1", {kReceipt}), 1);
        gateA.release();
        QVERIFY(spinUntil([&] { return takeOverDone; }));
        QVERIFY(taken);
        // Said on the bill (the take-over, then the payment found), not only
        // in a passing bar.
        QCOMPARE(a.standingNotes().size(), 2);
        QVERIFY2(a.standingNotes().at(1).contains(QStringLiteral("100.00")), qPrintable(a.standingNotes().at(1)));
        const auto start = brontel::test::run(a.beginPay());
        QVERIFY(start.ok());
        QCOMPARE(*start.value, PreviewReceiptDialogState::PayStart::ConfirmPayAgain);

        m_gateK->release();
        QVERIFY(k.waitDone());
        const QString notes = k.values(QStringLiteral("NOTE")).join(QLatin1Char('|'));
        QVERIFY2(notes.contains(QStringLiteral("bill.PaymentOnCancelled")), qPrintable(notes));
        QCOMPARE(count("SELECT COUNT(*) FROM stock_header WHERE DocRefer = ?1", {kReceipt}), 0);

        // Confirmed, A charges the guests; the table is paid once.
        a.confirmPayAgain();
        const auto again = brontel::test::run(a.beginPay());
        QVERIFY(again.ok());
        QVERIFY(*again.value != PreviewReceiptDialogState::PayStart::ConfirmPayAgain);
        a.releasePay();
        const auto paid = brontel::test::run(a.saveReceipt(cashPayment(a.grandTotal)));
        direct();
        QVERIFY(paid.ok() && *paid.value);
        QVERIFY(svc().exec(QStringLiteral("DELETE FROM bill_detail WHERE DocNo = ?1"), {kReceipt}));
        nothingMoreOn(kReceipt, 1);
        checkEachPaidOnce({kFirst});
    }

    // A payment that landed on K's receipt while A took it over is the
    // service's fact, not one preview's: A's cashier answers No, then the
    // same bill opened again (through the preview and its real question),
    // A started again (a process of its own on A's folder) and a third till
    // C each ask before charging, naming the receipt and the amount; No
    // charges nothing. The one answered Yes charges once; then the others
    // find nothing left to pay. At a shop link's pace: 45 ms a call.
    void paidOnATakenOverReceiptIsAskedOnEveryTill_data()
    {
        QTest::addColumn<QString>("charger");
        QTest::newRow("the same bill opened again") << "reopened";
        QTest::newRow("the same till started again") << "restarted";
        QTest::newRow("a third till") << "third";
    }
    void paidOnATakenOverReceiptIsAskedOnEveryTill()
    {
        QFETCH(QString, charger);
        const QString table = QStringLiteral("S09");
        GateProxy gateA(svc());
        GateProxy gateC(svc());
        init();
        for (GateProxy *g : {&gateA, &gateC, m_gateK.get()})
            g->setLatencyMs(45);
        addOrder(table, kFirst);
        const QString kReceipt = headerOnlyOnK(table);
        QVERIFY(!kReceipt.isEmpty());
        paidorders::takeOverAfterSecs = 0;
        paymentLandsWhileATakesOver(table, kReceipt, gateA);
        if (QTest::currentTestFailed())
            return;
        QTemporaryDir tillC;
        preparePeerFolder(tillC.path(), gateC.base(), QStringLiteral("TILLC"), QStringLiteral("03"));
        // Both tills' cashiers may take payments.
        PreferenceStore::useFolder(tillC.path());
        prefs::set(prefs::AccessReceipt, QStringLiteral("Y"));
        PreferenceStore::flushNow();
        PreferenceStore::useFolder(m_env->preferenceFolder());
        prefs::set(prefs::AccessReceipt, QStringLiteral("Y"));
        prefs::set(prefs::ServerName, gateA.base());
        PreferenceStore::flushNow();
        const QString tillA = m_env->preferenceFolder();
        const QStringList names{kReceipt, QStringLiteral("100.00")};
        auto namesIt = [&](const QString &text) { return text.contains(names.at(0)) && text.contains(names.at(1)); };

        // Each asks; No charges nothing.
        QVERIFY(askedThroughTheBillPreview(table, false, names));
        for (const QString &folder : {tillA, tillC.path()}) {
            PeerTill till(folder, {QStringLiteral("charge"), table, QStringLiteral("no")});
            QVERIFY(till.waitDone());
            QVERIFY2(namesIt(till.value(QStringLiteral("ASKED"))) && till.has(QStringLiteral("DECLINED")),
                     qPrintable(till.lines().join(QLatin1Char('|'))));
        }
        QCOMPARE(count("SELECT COUNT(*) FROM bill_payment WHERE DocNo <> ?1", {kReceipt}), 0);

        // Yes on one of them charges once.
        if (charger == u"reopened") {
            QVERIFY(askedThroughTheBillPreview(table, true, names));
        } else {
            PeerTill till(charger == u"third" ? tillC.path() : tillA,
                          {QStringLiteral("charge"), table, QStringLiteral("yes")});
            QVERIFY(till.waitDone());
            QVERIFY2(till.has(QStringLiteral("SAVED")), qPrintable(till.lines().join(QLatin1Char('|'))));
        }
        direct();
        nothingMoreOn(kReceipt, 1);
        checkEachPaidOnce({kFirst});
        if (QTest::currentTestFailed())
            return;
        // The others find the table paid: nothing to ask, nothing to charge.
        for (const QString &folder : {tillA, tillC.path()}) {
            PeerTill till(folder, {QStringLiteral("charge"), table, QStringLiteral("no")});
            QVERIFY(till.waitDone());
            QVERIFY2(till.has(QStringLiteral("NOTHING")) && !till.has(QStringLiteral("ASKED")),
                     qPrintable(till.lines().join(QLatin1Char('|'))));
        }
    }

    // K's payment is on the wire while A takes its receipt over, and lands
    // only after A's bill was read again: A's preview, still open, asks on
    // Pay (it reads the cancelled receipts again), naming the amount.
    void paymentLandingAfterATakeOverIsAskedOnPay()
    {
        const QString table = QStringLiteral("S10");
        init();
        m_gateK->setLatencyMs(45);
        addOrder(table, kFirst);
        const QString kReceipt = headerOnlyOnK(table);
        QVERIFY(!kReceipt.isEmpty());
        paidorders::takeOverAfterSecs = 0;
        m_gateK->holdAt(QStringLiteral("AddBillPayment"), 1);
        PeerTill k(tillK(), {QStringLiteral("finish")});
        QVERIFY(spinUntil([&] { return m_gateK->holding(); }));

        PreviewReceiptDialogState a(table, table, QStringLiteral("C0000"));
        brontel::test::run(a.doInitial());
        const auto taken = brontel::test::run(a.takeOver(kReceipt));
        QVERIFY(taken.ok() && *taken.value);
        QCOMPARE(count("SELECT COUNT(*) FROM bill_payment WHERE DocNo = ?1", {kReceipt}), 0);
        m_gateK->release();
        QVERIFY(k.waitDone());
        QCOMPARE(count("SELECT COUNT(*) FROM bill_payment WHERE DocNo = ?1", {kReceipt}), 1);

        const auto start = brontel::test::run(a.beginPay());
        QVERIFY(start.ok());
        QCOMPARE(*start.value, PreviewReceiptDialogState::PayStart::ConfirmPayAgain);
        QVERIFY2(a.payMessage.contains(kReceipt) && a.payMessage.contains(QStringLiteral("100.00")),
                 qPrintable(a.payMessage));
        QVERIFY(a.standingNotes().contains(a.payMessage));
        QCOMPARE(count("SELECT COUNT(*) FROM bill_payment WHERE DocNo <> ?1", {kReceipt}), 0);
    }

    // K's counter sale stops at its payment (its receipt in progress); A's
    // counter close is held by it and A's cashier takes it over. K's cashier
    // presses Pay again: nothing is written onto the cancelled receipt, the
    // sale counts for nothing and K is told, never "saved".
    void keptCounterSaleOnATakenOverReceipt()
    {
        const QString counter = QStringLiteral("POS");
        for (int round = 0; round < 2; ++round) {
            init();
            m_gateK->holdAt(QStringLiteral("AddBillPayment"), 1);
            {
                PeerTill k(tillK(), {QStringLiteral("counter"), counter});
                QVERIFY(spinUntil([&] { return m_gateK->holding(); }));
                k.kill();
            }
            m_gateK->clear();
            const QString kReceipt = receiptOfK();
            QVERIFY(!kReceipt.isEmpty());
            const QString kOrder = scalar("SELECT OrderNo FROM bill_header WHERE DocNo = ?1", {kReceipt});
            paidorders::takeOverAfterSecs = 0;

            QSignalSpy offered(CounterSaleReceipt::appWide(), &CounterSaleReceipt::takeOverOffered);
            CounterSaleReceipt saleA;
            const auto stored =
                brontel::test::run(saleA.savePOS(brontel::test::coconutAndMango(counter, kDeviceA),
                                                 cashPayment(QStringLiteral("100.0"))));
            QVERIFY(stored.ok() && *stored.value);
            AWAIT_DONE(saleA.clearSale(kDeviceA));
            AWAIT(closed, saleA.resetTable(QStringLiteral("N"), counter, saleA.orderNo));
            Q_UNUSED(closed)
            QVERIFY(!offered.isEmpty());
            QCOMPARE(offered.last().first().toString(), kReceipt);
            const auto taken = brontel::test::run(CounterSaleReceipt::takeOverAtCounter(kReceipt));
            QVERIFY(taken.ok() && *taken.value);

            PeerTill k(tillK(), {QStringLiteral("counter"), counter});
            QVERIFY(k.waitDone());
            QVERIFY2(!k.has(QStringLiteral("SAVED")), qPrintable(k.lines().join(QLatin1Char('|'))));
            QVERIFY2(k.value(QStringLiteral("FAILED")).contains(QStringLiteral("bill.KeptReceiptCancelled")),
                     qPrintable(k.lines().join(QLatin1Char('|'))));
            nothingMoreOn(kReceipt, 0);
            QVERIFY(scalar("SELECT OrderStatus FROM order_header WHERE OrderID = ?1", {kOrder}) != u"A");
            // A's sale stands whole, once.
            QCOMPARE(count("SELECT COUNT(*) FROM bill_header WHERE Status = 'A'"), 1);
            if (QTest::currentTestFailed())
                return;
        }
    }

    // The age that lets a receipt in progress be taken over is this till's
    // own: a service whose clock or time zone puts the receipt hours back
    // offers nothing until this till has seen it unchanged that long. And a
    // take-over is a receipt cancel: without the right to cancel receipts
    // the preview only says who may take it over.
    void takeOverAgeAndRight()
    {
        const QString table = QStringLiteral("S05");
        init();
        addOrder(table, kFirst);
        const QString kReceipt = headerOnlyOnK(table);
        QVERIFY(!kReceipt.isEmpty());
        // The service's clock two hours behind this till's (another zone).
        QVERIFY(svc().exec(QStringLiteral("UPDATE bill_header SET DocDate = datetime(DocDate, '-2 hours')")));
        QVERIFY(svc().exec(QStringLiteral("UPDATE order_header SET DocDate = datetime(DocDate, '-2 hours')")));
        {
            PreviewReceiptDialogState a(table, table, QStringLiteral("C0000"));
            QSignalSpy offered(&a, &PreviewReceiptDialogState::takeOverOffered);
            brontel::test::run(a.doInitial());
            QCOMPARE(a.heldReceipts().size(), 1);
            QCOMPARE(offered.size(), 0);
            QVERIFY(!paidorders::mayTakeOver(a.heldReceipts().first()));
        }

        paidorders::takeOverAfterSecs = 0;
        appSetting.cancelReceipt = QStringLiteral("N");
        {
            PreviewReceiptDialogState a(table, table, QStringLiteral("C0000"));
            QSignalSpy offered(&a, &PreviewReceiptDialogState::takeOverOffered);
            brontel::test::run(a.doInitial());
            QCOMPARE(offered.size(), 0);
            QVERIFY(a.standingNotes().join(QLatin1Char('|'))
                        .contains(paidorders::takeOverNeedsRight(a.heldReceipts().first())));
            const auto taken = brontel::test::run(a.takeOver(kReceipt));
            QVERIFY(taken.ok() && !*taken.value);
            QCOMPARE(scalar("SELECT Status FROM bill_header WHERE DocNo = ?1", {kReceipt}), QStringLiteral("A"));
        }
        appSetting.cancelReceipt = QStringLiteral("Y");
        takeOverAndPayOnA(table, kReceipt);
        restartK();
        checkEachPaidOnce({kFirst});
    }

    // K is killed after its payment, before its lines: the table's orders
    // are paid and stay open. Once this till has seen it so long enough, A
    // (confirmed, with the right) finishes it: its lines, stock out and the
    // table closed, charging nothing. K, back, finds it finished and writes
    // nothing twice.
    void paidReceiptOfAStoppedTillIsFinishedOnce()
    {
        const QString table = QStringLiteral("S06");
        init();
        addOrder(table, kFirst);
        QVERIFY(payOnKAndKill(table, QStringLiteral("AddBillDetail"), 1, false));
        const QString kReceipt = receiptOfK();
        QCOMPARE(count("SELECT COUNT(*) FROM bill_payment WHERE DocNo = ?1", {kReceipt}), 1);
        {
            PreviewReceiptDialogState a(table, table, QStringLiteral("C0000"));
            QSignalSpy offered(&a, &PreviewReceiptDialogState::takeOverOffered);
            brontel::test::run(a.doInitial());
            QVERIFY(a.OrderGroupItem.isEmpty());
            QCOMPARE(offered.size(), 0);   // seen so only just now
            QCOMPARE(a.standingNotes().size(), 1);
            const QString note = a.standingNotes().first();
            QVERIFY2(note.contains(kReceipt) && note.contains(kFirst)
                         && note.startsWith(qtTrId("bill.PaidWithoutLines").section(QLatin1Char('%'), 0, 0)),
                     qPrintable(note));
        }
        paidorders::takeOverAfterSecs = 0;
        {
            PreviewReceiptDialogState a(table, table, QStringLiteral("C0000"));
            QSignalSpy offered(&a, &PreviewReceiptDialogState::takeOverOffered);
            brontel::test::run(a.doInitial());
            QCOMPARE(offered.size(), 1);
            QVERIFY(offered.first().at(1).toString().startsWith(
                qtTrId("bill.FinishStoppedQuestion").section(QLatin1Char('%'), 0, 0)));
            const auto finished = brontel::test::run(a.takeOver(kReceipt));
            QVERIFY(finished.ok() && *finished.value);
        }
        QCOMPARE(count("SELECT COUNT(*) FROM bill_detail WHERE DocNo = ?1", {kReceipt}), 2);
        QCOMPARE(count("SELECT COUNT(*) FROM stock_header WHERE DocRefer = ?1", {kReceipt}), 1);
        QCOMPARE(scalar("SELECT OrderStatus FROM order_header WHERE OrderID = ?1", {kFirst}), QStringLiteral("C"));
        // K was killed with its first line sent and no answer: told it may be stored twice.
        const QString notes = restartK().join(QLatin1Char('|'));
        QVERIFY2(notes.contains(QStringLiteral("bill.FinishTakenOverSent")), qPrintable(notes));
        checkEachPaidOnce({kFirst});
    }

    // K, killed after its payment and before its lines, starts again and is
    // held at a step of its finish; meanwhile A finishes the receipt
    // (offered, confirmed); then K's step goes on. At 45 ms a call.
    void returningTillHeldWhileAnotherFinishes_data()
    {
        raceOffsets();
        QTest::newRow("K read no lines") << QStringLiteral("GetBillDetail") << 1 << true;
        QTest::newRow("K sends its first line") << QStringLiteral("AddBillDetail") << 1 << false;
        QTest::newRow("K reads the receipts") << QStringLiteral("GetBillPayment") << 1 << true;
    }
    void returningTillHeldWhileAnotherFinishes()
    {
        QFETCH(QString, script);
        QFETCH(int, nth);
        QFETCH(bool, replyHeld);
        const QString table = QStringLiteral("S10");
        GateProxy gateA(svc());
        const QString kReceipt = paidWithoutLinesOnK(table, gateA);
        QVERIFY(!kReceipt.isEmpty());
        holdOn(*m_gateK, script, nth, replyHeld);
        PeerTill k(tillK(), {QStringLiteral("finish")});
        QVERIFY2(spinUntil([&] { return m_gateK->holding(); }), "K never reached its held step");
        Finishing a;
        startFinishOnA(a, table, kReceipt);
        QVERIFY2(spinUntil([&] { return a.out->done; }), "A's finish never ended");
        m_gateK->release();
        QVERIFY(k.waitDone());
        const QStringList kNotes = k.values(QStringLiteral("NOTE"));
        raceSettled(kReceipt, a, kNotes);
    }

    // A finishes K's receipt and is held at a step of it; meanwhile K starts
    // again and runs to its end; then A's step goes on. At 45 ms a call.
    void anotherFinishesWhileTillReturns_data()
    {
        raceOffsets();
        QTest::newRow("A read no lines") << QStringLiteral("GetBillDetail") << 3 << true;
        QTest::newRow("A sends its first line") << QStringLiteral("AddBillDetail") << 1 << false;
        QTest::newRow("A sends its second line") << QStringLiteral("AddBillDetail") << 2 << false;
        QTest::newRow("A sends its stock") << QStringLiteral("AddStockHeader") << 1 << false;
    }
    void anotherFinishesWhileTillReturns()
    {
        QFETCH(QString, script);
        QFETCH(int, nth);
        QFETCH(bool, replyHeld);
        const QString table = QStringLiteral("S11");
        GateProxy gateA(svc());
        const QString kReceipt = paidWithoutLinesOnK(table, gateA);
        QVERIFY(!kReceipt.isEmpty());
        gateA.clear();
        holdOn(gateA, script, nth, replyHeld);
        Finishing a;
        startFinishOnA(a, table, kReceipt);
        QVERIFY2(spinUntil([&] { return gateA.holding() || a.out->done; }), "A's finish never started");
        QVERIFY2(gateA.holding(), qPrintable(a.told.join(QLatin1Char('|'))));
        const QStringList kNotes = restartK();
        gateA.release();
        QVERIFY2(spinUntil([&] { return a.out->done; }), "A's finish never ended");
        raceSettled(kReceipt, a, kNotes);
    }

    // K's counter sale rung up on a table stopped before its lines; A
    // finishes it: its lines and stock are a counter sale's, as K writes
    // them, so the service's best-seller report (joining lines to receipts
    // by kind) lists its items. K's Pay again then finds it finished.
    void counterSaleOnATableIsFinishedInItsOwnKind()
    {
        const QString table = QStringLiteral("S20");
        GateProxy gateA(svc());
        const QString kReceipt = counterSaleWithoutLinesOnK(table, gateA);
        QVERIFY(!kReceipt.isEmpty());
        QCOMPARE(scalar("SELECT UpdateType FROM bill_header WHERE DocNo = ?1", {kReceipt}), QStringLiteral("POS"));
        Finishing a;
        startFinishOnA(a, table, kReceipt);
        QVERIFY2(spinUntil([&] { return a.out->done; }), "A's finish never ended");
        QVERIFY2(toldFinishedHere(a.told, kReceipt), qPrintable(a.told.join(QLatin1Char('|'))));
        counterSaleStoredOnce(kReceipt);
        if (QTest::currentTestFailed())
            return;
        const QDate today = QDate::currentDate();
        const auto best = svc().post(QStringLiteral("GetProductBestSeller.php"),
                                     {{"sDBF", svc().cloudId()},
                                      {"sDateFrom", today.addDays(-1).toString("yyyy-MM-dd 00:00:00")},
                                      {"sDateTo", today.addDays(1).toString("yyyy-MM-dd 23:59:59")},
                                      {"sProductType", ""}, {"sProductTypeDesc", "ALL"}, {"sSort", "Qty"},
                                      {"sLimit", "10"}, {"sRank", "0"}});
        QCOMPARE(best.status, 200);
        QStringList sold;
        for (const QJsonValue &row : QJsonDocument::fromJson(best.body).array())
            sold << row.toObject().value(QStringLiteral("ProductFullName")).toString() + QLatin1Char('=')
                        + row.toObject().value(QStringLiteral("SumQTY")).toString();
        sold.sort();
        QCOMPARE(sold, QStringList({QStringLiteral("Coconut water=1"), QStringLiteral("Mango=1")}));

        // K sent its first line without an answer: that it may be stored twice.
        PeerTill k(tillK(), {QStringLiteral("counter"), table});
        QVERIFY(k.waitDone());
        QVERIFY2(!k.has(QStringLiteral("SAVED")) && k.value(QStringLiteral("FAILED")).contains(QStringLiteral("bill.FinishTakenOverSent")),
                 qPrintable(k.lines().join(QLatin1Char('|'))));
        counterSaleStoredOnce(kReceipt);
    }

    // K's counter sale on a table stopped before its lines; its cashier
    // presses Pay again while A confirms its finish, K first by 85 to 25 ms
    // (both at 45 ms a call), or K's read of its lines answered only after
    // A finished. One of them writes it, once; the other is told which
    // till finishes it or that it was finished, and K's next Pay writes
    // nothing more.
    void payAgainAgainstAnotherTillsFinish_data()
    {
        QTest::addColumn<int>("aheadMs");
        QTest::addColumn<bool>("linesReadLate");
        for (int ms : {85, 65, 45, 25})
            QTest::addRow("K pays %d ms ahead", ms) << ms << false;
        QTest::newRow("K's lines read answered after A finished") << 0 << true;
    }
    void payAgainAgainstAnotherTillsFinish()
    {
        QFETCH(int, aheadMs);
        QFETCH(bool, linesReadLate);
        const QString table = QStringLiteral("S21");
        GateProxy gateA(svc());
        const QString kReceipt = counterSaleWithoutLinesOnK(table, gateA);
        QVERIFY(!kReceipt.isEmpty());
        Finishing a;
        openOnA(a, table);
        if (linesReadLate)
            m_gateK->holdReplyAt(QStringLiteral("GetBillDetail"), 1);
        PeerTill k(tillK(), {QStringLiteral("counterwait"), table});
        QVERIFY(k.waitFor(QStringLiteral("READY")));
        k.pay();
        if (linesReadLate) {
            QVERIFY2(spinUntil([&] { return m_gateK->holding() || k.has(QStringLiteral("SAVED")) || k.has(QStringLiteral("FAILED")); })
                         && m_gateK->holding(),
                     qPrintable(k.lines().join(QLatin1Char('|'))));
        } else {
            QTest::qWait(aheadMs);   // the race's offset, not a wait for an outcome
        }
        confirmOnA(a, kReceipt);
        QVERIFY2(spinUntil([&] { return a.out->done; }), "A's finish never ended");
        m_gateK->release();
        QVERIFY(k.waitDone());
        const QString kTold = k.lines().join(QLatin1Char('|'));
        const bool kFinished = k.has(QStringLiteral("SAVED"));
        const bool aFinished = toldFinishedHere(a.told, kReceipt);
        QVERIFY2(kFinished != aFinished, qPrintable(kTold + QStringLiteral(" / ") + a.told.join(QLatin1Char('|'))));
        QVERIFY2(kFinished || toldWhatHappened(kTold), qPrintable(kTold));
        QVERIFY2(aFinished || toldWhatHappened(a.told.join(QLatin1Char('|'))), qPrintable(a.told.join(QLatin1Char('|'))));
        counterSaleStoredOnce(kReceipt);
        if (QTest::currentTestFailed())
            return;
        if (!kFinished) {
            PeerTill again(tillK(), {QStringLiteral("counter"), table});
            QVERIFY(again.waitDone());
            QVERIFY2(!again.has(QStringLiteral("SAVED")), qPrintable(again.lines().join(QLatin1Char('|'))));
            counterSaleStoredOnce(kReceipt);
        }
    }

    // A finishes K's counter sale on a table and is held at a step of it
    // while the receipt is cancelled: by a manager, or by K's own start
    // undoing its sale. A writes nothing after the cancel, and is told
    // the receipt was cancelled under its finish, never of a payment: it
    // took no money for it.
    void cancelDuringAnotherTillsFinish_data()
    {
        QTest::addColumn<QString>("by");
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("nth");
        QTest::addColumn<int>("linesBefore");
        for (const char *by : {"manager", "K's start"})
            QTest::addRow("%s, A putting its claim", by) << by << "SaveLedgerItemTemp" << 1 << 0;
        // Once A holds its claim only a manager cancels under it: K's start
        // waits for A (startWhileAnotherTillFinishes).
        QTest::addRow("manager, A reading the lines") << "manager" << "GetBillDetail" << 2 << 0;
        QTest::addRow("manager, A reading its claim before its stock") << "manager" << "GetLedgerTemp" << 3 << 2;
    }
    void cancelDuringAnotherTillsFinish()
    {
        QFETCH(QString, by);
        QFETCH(QString, script);
        QFETCH(int, nth);
        QFETCH(int, linesBefore);
        const QString table = QStringLiteral("S22");
        GateProxy gateA(svc());
        const QString kReceipt = counterSaleWithoutLinesOnK(table, gateA);
        QVERIFY(!kReceipt.isEmpty());
        Finishing a;
        openOnA(a, table);
        gateA.clear();
        gateA.holdAt(script, nth);
        confirmOnA(a, kReceipt);
        QVERIFY2(spinUntil([&] { return gateA.holding() || a.out->done; }) && gateA.holding(),
                 qPrintable(a.told.join(QLatin1Char('|'))));
        QStringList kTold;
        if (by == u"manager") {
            AWAIT_DONE(myAPI::cancelReceipt(kReceipt));
        } else {
            PeerTill k(tillK(), {QStringLiteral("start"), QStringLiteral("en")});
            QVERIFY(k.waitDone());
            kTold = k.values(QStringLiteral("NOTE"));
            // Its undo says the money K's cashier took for it.
            QVERIFY2(kTold.size() == 1 && kTold.first().contains(kReceipt)
                         && kTold.first().contains(QStringLiteral("(amount 100.00)"))
                         && kTold.first().contains(QStringLiteral("was cancelled: it does not count")),
                     qPrintable(k.lines().join(QLatin1Char('|'))));
        }
        QCOMPARE(scalar("SELECT Status FROM bill_header WHERE DocNo = ?1", {kReceipt}), QStringLiteral("I"));
        gateA.release();
        QVERIFY2(spinUntil([&] { return a.out->done; }), "A's finish never ended");
        const QString aTold = a.told.join(QLatin1Char('|'));
        const auto says = [&aTold](const char *id) {
            const QString text = qtTrId(id);
            return aTold.contains(text.contains(QStringLiteral("%3), ")) ? text.section(QStringLiteral("%3), "), 1)
                                                                        : text.section(QLatin1Char('%'), 0, 0));
        };
        QVERIFY2(says("bill.FinishOfOtherCancelled") && !says("bill.PaymentOnCancelled")
                     && !says("bill.PaymentInDoubtOnCancelled") && !says("bill.NothingChargedOnCancelled"),
                 qPrintable(aTold));
        QVERIFY2(!kTold.join(QLatin1Char('|')).contains(QStringLiteral("bill.Finish")), qPrintable(kTold.join(QLatin1Char('|'))));
        // Nothing written after the cancel: lines only if written before it,
        // no stock document, nothing out of stock.
        QCOMPARE(count("SELECT COUNT(*) FROM bill_detail WHERE DocNo = ?1", {kReceipt}), linesBefore);
        QCOMPARE(count("SELECT COUNT(*) FROM stock_header WHERE DocRefer = ?1", {kReceipt}), 0);
        QCOMPARE(onHand("9"), 0);
        QCOMPARE(onHand("7"), 0);
    }

    // K is killed after its payment, before its lines; a manager cancels
    // the receipt in the receipt view on A. K, back, is told a manager
    // cancelled it (a receipt paid in full is never taken over), with the
    // payment it took, and writes nothing more. At 45 ms a call.
    void managersCancelIsToldAsSuch()
    {
        const QString table = QStringLiteral("S27");
        GateProxy gateA(svc());
        const QString kReceipt = paidWithoutLinesOnK(table, gateA);
        QVERIFY(!kReceipt.isEmpty());
        managerCancelsOnA(kReceipt);
        if (QTest::currentTestFailed())
            return;
        const QString notes = restartK().join(QLatin1Char('|'));
        QVERIFY2(notes.contains(QStringLiteral("bill.KeptReceiptCancelledByManager"))
                     && notes.contains(QStringLiteral("bill.PaymentOnCancelled")),
                 qPrintable(notes));
        QCOMPARE(count("SELECT COUNT(*) FROM bill_detail WHERE DocNo = ?1", {kReceipt}), 0);
        QCOMPARE(count("SELECT COUNT(*) FROM stock_header WHERE DocRefer = ?1", {kReceipt}), 0);
        QCOMPARE(onHand("9"), 0);
        QCOMPARE(onHand("7"), 0);
    }

    // K's counter sale stopped before its lines; A finishes it and holds the
    // finish claim (at its lines' read, or before its stock with its lines
    // written) when K starts again. K's start cancels nothing and writes
    // nothing: it says A is finishing it. A finishes it; K, started again,
    // finds it finished there (nothing undone, its payment counting).
    void startWhileAnotherTillFinishes_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("nth");
        QTest::addRow("A reading the lines") << "GetBillDetail" << 2;
        QTest::addRow("A reading its claim before its stock") << "GetLedgerTemp" << 3;
    }
    void startWhileAnotherTillFinishes()
    {
        QFETCH(QString, script);
        QFETCH(int, nth);
        const QString table = QStringLiteral("S23");
        GateProxy gateA(svc());
        const QString kReceipt = counterSaleWithoutLinesOnK(table, gateA);
        QVERIFY(!kReceipt.isEmpty());
        Finishing a;
        openOnA(a, table);
        gateA.clear();
        gateA.holdAt(script, nth);
        confirmOnA(a, kReceipt);
        QVERIFY2(spinUntil([&] { return gateA.holding() || a.out->done; }) && gateA.holding(),
                 qPrintable(a.told.join(QLatin1Char('|'))));
        const auto startK = [this] {
            PeerTill k(tillK(), {QStringLiteral("start")});
            if (!k.waitDone())
                return QStringLiteral("(till K did not end)");
            return k.lines().join(QLatin1Char('|'));
        };
        const QString first = startK();
        QVERIFY2(first.contains(QStringLiteral("bill.FinishHeldByTill")) && !first.contains(QStringLiteral("client.Unfinished")),
                 qPrintable(first));
        QVERIFY(scalar("SELECT Status FROM bill_header WHERE DocNo = ?1", {kReceipt}) != QStringLiteral("I"));
        gateA.release();
        QVERIFY2(spinUntil([&] { return a.out->done; }), "A's finish never ended");
        const QString aTold = a.told.join(QLatin1Char('|'));
        QVERIFY2(toldFinishedHere(a.told, kReceipt), qPrintable(aTold));
        // Told only the offer and its finish: nothing of a cancel or of money.
        QCOMPARE(a.told.size(), 2);
        const QString again = startK();
        // Its first line went out unanswered when it stopped: it may be stored twice.
        QVERIFY2(again.contains(QStringLiteral("bill.FinishTakenOverSent")) && !again.contains(QStringLiteral("client.Unfinished")),
                 qPrintable(again));
        QCOMPARE(scalar("SELECT Status FROM bill_header WHERE DocNo = ?1", {kReceipt}), QStringLiteral("A"));
        counterSaleStoredOnce(kReceipt);
        QCOMPARE(count("SELECT COUNT(*) FROM bill_payment WHERE DocNo = ?1", {kReceipt}), 1);
        QCOMPARE(startK().contains(QStringLiteral("NOTE")), false);
    }

    // B (a process of its own) finishes K's receipt and is held at its first
    // line, holding the finish claim; A, asked to finish it too, finds B
    // first and its take-back of its own claim is refused. A keeps that
    // release and tries it again, so once B is done K, back, finds the
    // receipt finished instead of being told for minutes that A finishes it.
    // Or A's app ends with its release still refused, its claim left first:
    // K, back, sees the receipt finished and is told so, not held.
    void refusedTakeBackIsReleasedLater_data()
    {
        QTest::addColumn<bool>("retried");
        QTest::newRow("tried again") << true;
        QTest::newRow("still refused when A's app ends") << false;
    }
    void refusedTakeBackIsReleasedLater()
    {
        QFETCH(bool, retried);
        const QString table = QStringLiteral("S24");
        GateProxy gateA(svc());
        GateProxy gateB(svc());
        gateB.setLatencyMs(45);
        const QString kReceipt = paidWithoutLinesOnK(table, gateA);
        QVERIFY(!kReceipt.isEmpty());
        QTemporaryDir tillB;
        preparePeerFolder(tillB.path(), gateB.base(), QStringLiteral("TILLB"), QStringLiteral("03"));
        gateB.holdAt(QStringLiteral("AddBillDetail"), 1);
        PeerTill b(tillB.path(), {QStringLiteral("finishstopped"), table});
        QVERIFY(b.waitFor(QStringLiteral("OFFERED")));
        b.write("go");
        QVERIFY2(spinUntil([&] { return gateB.holding() || b.has(QStringLiteral("DONE")); }) && gateB.holding(),
                 qPrintable(b.lines().join(QLatin1Char('|'))));
        // The retry's wait is not what is tried here: at once, or never in this run.
        claim::retryAfterMs = retried ? 0 : 60 * 60 * 1000;
        gateA.clear();
        gateA.refuseAt(QStringLiteral("DeleteLedgerItemTemp"), 1);
        Finishing a;
        startFinishOnA(a, table, kReceipt);
        QVERIFY2(spinUntil([&] { return a.out->done; }), "A's finish never ended");
        const QString aTold = a.told.join(QLatin1Char('|'));
        QVERIFY2(aTold.contains(qtTrId("bill.FinishHeldByTill").section(QStringLiteral("%2"), 0, 0).arg(kReceipt)),
                 qPrintable(aTold));
        QVERIFY2(gateA.asked(QStringLiteral("DeleteLedgerItemTemp")) >= 1, "A never took its claim back");
        const QString aClaim = QStringLiteral("SIRF-TILLA %");
        brontel::test::UndoOnExit dropAClaim(svc(), QStringLiteral("DELETE FROM ledger_temp WHERE Description LIKE ?1"),
                                             {aClaim});
        if (retried)
            QVERIFY2(spinUntil([&] { return claim::releasesLeft() == 0; }), "A's release was never tried again");
        else
            QCOMPARE(claim::releasesLeft(), 1);
        QCOMPARE(count("SELECT COUNT(*) FROM ledger_temp WHERE Description LIKE ?1", {aClaim}), retried ? 0 : 1);
        gateB.release();
        QVERIFY(b.waitDone());
        const QString bNotes = b.values(QStringLiteral("NOTE")).join(QLatin1Char('|'));
        const bool bFinished = bNotes.contains(QStringLiteral("bill.StoppedFinished"));
        QVERIFY2(bFinished, qPrintable(bNotes));
        const QStringList kNotes = restartK();
        const QString kTold = kNotes.join(QLatin1Char('|'));
        QVERIFY2(!kTold.contains(QStringLiteral("bill.FinishHeldByTill")) && toldWhatHappened(kTold), qPrintable(kTold));
        // Only A's claim, left behind, is in the working list.
        QCOMPARE(count("SELECT COUNT(*) FROM ledger_temp WHERE UpdateType = 'SIR'"), retried ? 0 : 1);
        finishedOnce(kReceipt, {bFinished, toldFinishedHere(a.told, kReceipt), toldFinished(kNotes, kReceipt)});
        // K's bill is gone: a start after finds nothing left of it.
        QCOMPARE(restartK(), QStringList());
    }

    // A's finish claim whose release was refused is kept; its retry on the
    // timer is on the wire (its delete held) when A takes the same claim
    // again, and the take's own try of that release is refused. The take
    // waits for the retry and claims anew: the claim it answers "ours"
    // with stands on the service.
    void retryNeverRemovesAnAdoptedClaim()
    {
        GateProxy gateA(svc());
        gateA.setLatencyMs(45);
        prefs::set(prefs::ServerName, gateA.base());
        const QString receipt = QStringLiteral("R-ADOPT");
        const QString cashier = QStringLiteral("owner");
        const auto ours = [&] {
            return count("SELECT COUNT(*) FROM ledger_temp WHERE Description LIKE ?1",
                         {QStringLiteral("SIRF-TILLA ") + receipt + QStringLiteral(" finish %")});
        };
        using State = finishclaim::Claim::State;
        const auto first = brontel::test::run(finishclaim::take(receipt, cashier));
        QVERIFY(first.ok() && first.value->state == State::Ours);
        gateA.clear();
        gateA.refuseAt(QStringLiteral("DeleteLedgerItemTemp"), 1);
        const auto released = brontel::test::run(finishclaim::release(receipt, cashier));
        QVERIFY(released.ok() && !*released.value);
        QCOMPARE(claim::releasesLeft(), 1);
        QCOMPARE(ours(), 1);
        gateA.clear();
        gateA.holdAt(QStringLiteral("DeleteLedgerItemTemp"), 1);    // the timer's retry
        gateA.refuseAt(QStringLiteral("DeleteLedgerItemTemp"), 2);  // the take's own try
        const auto retry = brontel::test::start(claim::releaseLeft());
        QVERIFY2(spinUntil([&] { return gateA.holding() || retry->done; }) && gateA.holding(),
                 "the retry never sent its delete");
        const auto taking = brontel::test::start(finishclaim::take(receipt, cashier));
        // The take answers, or waits for the retry's turn on the claim.
        QVERIFY(spinUntil([&] { return taking->done || journal::heldKinds().contains(QStringLiteral("claim-release")); }));
        gateA.release();
        QVERIFY(spinUntil([&] { return retry->done && taking->done; }));
        QVERIFY(taking->ok() && taking->value->state == State::Ours);
        QCOMPARE(ours(), 1);
        gateA.clear();
        const auto back = brontel::test::run(finishclaim::release(receipt, cashier));
        QVERIFY(back.ok() && *back.value);
        QCOMPARE(ours(), 0);
    }

    // K, started again, claims its receipt and is killed at its first line;
    // started once more it finds its own claim first and adopts it: the
    // same line with a new stamp, so a till that watched the old text for
    // minutes starts its watch anew. K then finishes the receipt once.
    void adoptedClaimIsRenewed()
    {
        const QString table = QStringLiteral("S25");
        GateProxy gateA(svc());
        const QString kReceipt = paidWithoutLinesOnK(table, gateA);
        QVERIFY(!kReceipt.isEmpty());
        const auto killKAtFirstLine = [this] {
            m_gateK->clear();
            m_gateK->holdAt(QStringLiteral("AddBillDetail"), 1);
            PeerTill k(tillK(), {QStringLiteral("finish")});
            const bool held = spinUntil([&] { return m_gateK->holding(); });
            k.kill();
            m_gateK->clear();
            spinUntil([&] { return !m_gateK->holding(); });
            return held;
        };
        const auto kClaim = [this] {
            return svc().query(QStringLiteral("SELECT RecordID, Description FROM ledger_temp WHERE Description LIKE 'SIRF-TILLK %'"));
        };
        QVERIFY(killKAtFirstLine());
        const auto before = kClaim();
        QCOMPARE(before.size(), 1);
        QVERIFY(killKAtFirstLine());
        const auto after = kClaim();
        QCOMPARE(after.size(), 1);
        QCOMPARE(after.first().value(QStringLiteral("RecordID")), before.first().value(QStringLiteral("RecordID")));
        QVERIFY2(after.first().value(QStringLiteral("Description")) != before.first().value(QStringLiteral("Description")),
                 qPrintable(after.first().value(QStringLiteral("Description"))));
        const QStringList notes = restartK();
        QVERIFY2(toldFinished(notes, kReceipt), qPrintable(notes.join(QLatin1Char('|'))));
        QCOMPARE(count("SELECT COUNT(*) FROM ledger_temp WHERE UpdateType = 'SIR'"), 0);
        finishedOnce(kReceipt, {true});
    }

    // K's table bill stops after its lines: before its stock document,
    // part-way through it (between a stock line and its on-hand move too),
    // or with it whole. A manager cancels the receipt on A: only stock that
    // went out comes back, so on hand is where it was before the sale, and
    // the return holds only what went out.
    void cancelReturnsOnlyStockThatWentOut_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("nth");
        QTest::addColumn<bool>("replyLost");
        QTest::addColumn<int>("returned");
        QTest::addRow("before its stock document") << "AddStockHeader" << 1 << false << 0;
        QTest::addRow("between its first stock line and its move") << "UpdateOnHand" << 1 << false << 0;
        QTest::addRow("its first move's reply lost") << "UpdateOnHand" << 1 << true << 1;
        QTest::addRow("after its first stock line") << "AddStockDetail" << 2 << false << 1;
        QTest::addRow("its stock out whole") << "UpdateOnHand" << 2 << true << 2;
    }
    void cancelReturnsOnlyStockThatWentOut()
    {
        QFETCH(QString, script);
        QFETCH(int, nth);
        QFETCH(bool, replyLost);
        QFETCH(int, returned);
        const QString table = QStringLiteral("S26");
        m_gateK->setLatencyMs(45);
        addOrder(table, kFirst);
        QVERIFY(payOnKAndKill(table, script, nth, replyLost));
        const QString kReceipt = receiptOfK();
        QCOMPARE(count("SELECT COUNT(*) FROM bill_detail WHERE DocNo = ?1", {kReceipt}), 2);
        QCOMPARE(onHand("9") + onHand("7"), -returned);
        GateProxy gateA(svc());
        gateA.setLatencyMs(45);
        prefs::set(prefs::ServerName, gateA.base());
        managerCancelsOnA(kReceipt);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(onHand("9"), 0);
        QCOMPARE(onHand("7"), 0);
        QCOMPARE(count("SELECT COUNT(*) FROM stock_detail WHERE DocNo IN "
                       "(SELECT DocNo FROM stock_header WHERE DocType = 'SIR' AND DocRefer = ?1)",
                       {kReceipt}),
                 returned);
        QCOMPARE(count("SELECT COUNT(*) FROM stock_header WHERE DocType = 'SIR' AND DocRefer = ?1", {kReceipt}),
                 returned > 0 ? 1 : 0);
    }

    // Three tills: B (a process of its own) finishes K's receipt and is held
    // at its first line; K starts again and A finishes it too, each to its
    // end; then B goes on. One of them writes it, once.
    void threeTillsFinishOneReceipt()
    {
        const QString table = QStringLiteral("S12");
        GateProxy gateA(svc());
        GateProxy gateB(svc());
        gateB.setLatencyMs(45);
        const QString kReceipt = paidWithoutLinesOnK(table, gateA);
        QVERIFY(!kReceipt.isEmpty());
        QTemporaryDir tillB;
        preparePeerFolder(tillB.path(), gateB.base(), QStringLiteral("TILLB"), QStringLiteral("03"));
        gateB.holdAt(QStringLiteral("AddBillDetail"), 1);
        PeerTill b(tillB.path(), {QStringLiteral("finishstopped"), table});
        QVERIFY(b.waitFor(QStringLiteral("OFFERED")));
        QCOMPARE(b.value(QStringLiteral("OFFERED")), kReceipt);
        b.write("go");
        QVERIFY2(spinUntil([&] { return gateB.holding() || b.has(QStringLiteral("DONE")); }), "B never finished");
        QVERIFY2(gateB.holding(), qPrintable(b.lines().join(QLatin1Char('|'))));
        const QStringList kNotes = restartK();
        Finishing a;
        startFinishOnA(a, table, kReceipt);
        QVERIFY2(spinUntil([&] { return a.out->done; }), "A's finish never ended");
        gateB.release();
        QVERIFY(b.waitDone());
        const QStringList bNotes = b.values(QStringLiteral("NOTE"));
        const bool bFinished = bNotes.join(QLatin1Char('|')).contains(QStringLiteral("bill.StoppedFinished"));
        const bool aFinished = toldFinishedHere(a.told, kReceipt);
        const bool kFinished = toldFinished(kNotes, kReceipt);
        QVERIFY2(bFinished, qPrintable(bNotes.join(QLatin1Char('|'))));
        QVERIFY2(toldWhatHappened(kNotes.join(QLatin1Char('|'))), qPrintable(kNotes.join(QLatin1Char('|'))));
        const QString again = restartK().join(QLatin1Char('|'));
        QVERIFY2(!again.contains(QStringLiteral("client.UnfinishedFinished")), qPrintable(again));
        finishedOnce(kReceipt, {aFinished, kFinished, bFinished});
    }

    // K starts again, claims its receipt and is killed with its first line
    // on the wire. A asked to finish is told K holds it until A has seen
    // K's claim unchanged long enough (its own clock); then A finishes it.
    // K, back, writes nothing more and takes none of A's lines for its own.
    void claimOfAStoppedTillAgesOut()
    {
        const QString table = QStringLiteral("S13");
        GateProxy gateA(svc());
        const QString kReceipt = paidWithoutLinesOnK(table, gateA);
        QVERIFY(!kReceipt.isEmpty());
        m_gateK->holdAt(QStringLiteral("AddBillDetail"), 1);
        {
            PeerTill k(tillK(), {QStringLiteral("finish")});
            QVERIFY(spinUntil([&] { return m_gateK->holding(); }));
            k.kill();
        }
        m_gateK->clear();
        QVERIFY(spinUntil([&] { return !m_gateK->holding(); }));
        Finishing first;
        startFinishOnA(first, table, kReceipt);
        QVERIFY(spinUntil([&] { return first.out->done; }));
        QCOMPARE(count("SELECT COUNT(*) FROM bill_detail WHERE DocNo = ?1", {kReceipt}), 0);
        const QString held = first.told.join(QLatin1Char('|'));
        QVERIFY2(held.contains(qtTrId("bill.FinishHeldByTill").section(QStringLiteral("%2"), 0, 0).arg(kReceipt)),
                 qPrintable(held));
        finishclaim::takeOverAfterSecs = 0;
        Finishing second;
        startFinishOnA(second, table, kReceipt);
        QVERIFY(spinUntil([&] { return second.out->done; }));
        QVERIFY2(toldFinishedHere(second.told, kReceipt), qPrintable(second.told.join(QLatin1Char('|'))));
        const QString notes = restartK().join(QLatin1Char('|'));
        QVERIFY2(toldWhatHappened(notes) && !notes.contains(QStringLiteral("client.UnfinishedFinished")),
                 qPrintable(notes));
        finishedOnce(kReceipt, {true});
    }

    // A split payment whose first part reached the service without its
    // answer, K killed: the receipt holds that part and is taken over. K,
    // back, reads it back before telling what was stored on it.
    void splitPaymentTakenOverIsToldAsStored()
    {
        const QString table = QStringLiteral("S14");
        init();
        m_gateK->setLatencyMs(45);
        addOrder(table, kFirst);
        m_gateK->clear();
        m_gateK->holdReplyAt(QStringLiteral("AddBillPayment"), 1);
        {
            PeerTill k(tillK(), {QStringLiteral("paysplit"), table});
            QVERIFY(k.waitFor(QStringLiteral("ORDERS")));
            k.pay();
            QVERIFY(spinUntil([&] { return m_gateK->holding(); }));
            k.kill();
        }
        m_gateK->clear();
        QVERIFY(spinUntil([&] { return !m_gateK->holding(); }));
        const QString kReceipt = receiptOfK();
        QCOMPARE(count("SELECT COUNT(*) FROM bill_payment WHERE DocNo = ?1", {kReceipt}), 1);
        paidorders::takeOverAfterSecs = 0;
        takeOverAndPayOnA(table, kReceipt);
        if (QTest::currentTestFailed())
            return;
        const QString notes = restartK().join(QLatin1Char('|'));
        QVERIFY2(notes.contains(QStringLiteral("bill.PaymentOnCancelled"))
                     && !notes.contains(QStringLiteral("bill.NothingChargedOnCancelled")),
                 qPrintable(notes));
    }

    // A till asked to finish K's paid receipt while it keeps its own bill
    // of the table (left by a failure) says so and writes nothing.
    void finishWaitsForThisTillsOwnBill()
    {
        const QString table = QStringLiteral("S15");
        init();
        addOrder(table, kFirst);
        QVERIFY(payOnKAndKill(table, QStringLiteral("AddBillDetail"), 1, false));
        const QString kReceipt = receiptOfK();
        paidbill::PaidBill own;
        own.header.docNo = QStringLiteral("R-OWN-1");
        own.header.tableNo = table;
        journal::SaveJournal j(TableBillSave::kBillKind, table);
        j.open(journal::Rule::Finish);
        paidbill::keep(j, own);
        paidorders::Receipt paid;
        paid.docNo = kReceipt;
        paid.tableNo = table;
        paid.orders = {kFirst};
        TableBillSave save(table, table);
        QSignalSpy told(&save, &TableBillSave::unfinishedHandled);
        const auto finished = brontel::test::run(save.finishStopped(paid, {}, {}));
        QVERIFY(finished.ok() && !*finished.value);
        QCOMPARE(told.size(), 1);
        const QString text = told.first().first().toString();
        QVERIFY2(text.contains(QStringLiteral("R-OWN-1")) && text.contains(kReceipt), qPrintable(text));
        QCOMPARE(count("SELECT COUNT(*) FROM bill_detail WHERE DocNo = ?1", {kReceipt}), 0);
        j.forget();
    }

    // Through the bill preview as a cashier taps it: the take-over question
    // answered yes cancels K's receipt, and the bill says why it changed
    // for as long as it stands open (not only in a passing bar).
    void takeOverThroughTheBillPreview()
    {
        const QString table = QStringLiteral("S07");
        init();
        addOrder(table, kFirst);
        const QString kReceipt = headerOnlyOnK(table);
        QVERIFY(!kReceipt.isEmpty());
        paidorders::takeOverAfterSecs = 0;
        QWidget screen;
        screen.resize(1024, 768);
        screen.show();
        ConfirmDialog::setNextAnswers({true});
        QPointer<PreviewReceiptDialog> dialog = new PreviewReceiptDialog(table, table, QStringLiteral("C0000"), &screen);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->open();
        QVERIFY(spinUntil([&] { return scalar("SELECT Status FROM bill_header WHERE DocNo = ?1", {kReceipt}) == u"I"; }));
        auto *notes = dialog->findChild<QLabel *>(QStringLiteral("billNotes"));
        QVERIFY(notes);
        QVERIFY(spinUntil([&] { return notes->isVisible() && notes->text().contains(kReceipt); }));
        QCOMPARE(notes->accessibleName(), qtTrId("bill.Notes"));
        QVERIFY(spinUntil([&] { return !dialog->state()->OrderGroupItem.isEmpty(); }));
        dialog->close();
        QVERIFY(spinUntil([&] { return dialog.isNull(); }));
    }

    // The second question before charging guests, through the bill preview
    // and its real dialog: No leaves the guests uncharged and the question
    // standing for the next Pay; Yes goes on to the payment.
    void payAgainIsAskedThroughTheBillPreview()
    {
        const QString table = QStringLiteral("S08");
        GateProxy gateA(svc());
        init();
        addOrder(table, kFirst);
        const QString kReceipt = headerOnlyOnK(table);
        QVERIFY(!kReceipt.isEmpty());
        paidorders::takeOverAfterSecs = 0;
        prefs::set(prefs::ServerName, gateA.base());

        QWidget screen;
        screen.resize(1024, 768);
        screen.show();
        gateA.holdAt(QStringLiteral("UpdateCancelReceipt"), 1);
        ConfirmDialog::setNextAnswers({true});   // the take-over
        QPointer<PreviewReceiptDialog> dialog = new PreviewReceiptDialog(table, table, QStringLiteral("C0000"), &screen);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->open();
        QVERIFY(spinUntil([&] { return gateA.holding(); }));
        // K pays while A's cancel is on the wire.
        m_gateK->holdAt(QStringLiteral("AddBillDetail"), 1);
        PeerTill k(tillK(), {QStringLiteral("finish")});
        QVERIFY(spinUntil([&] { return m_gateK->holding(); }));
        gateA.release();
        QVERIFY(spinUntil([&] { return dialog->state()->standingNotes().size() == 2; }));

        QAbstractButton *pay = nullptr;
        for (QAbstractButton *b : dialog->findChildren<QAbstractButton *>())
            if (b->accessibleName() == qtTrId("app.Pay"))
                pay = b;
        QVERIFY(pay);
        auto question = [&]() -> ConfirmDialog * {
            ConfirmDialog *found = nullptr;
            (void)spinUntil([&] {
                for (ConfirmDialog *d : screen.window()->findChildren<ConfirmDialog *>())
                    if (d->isVisible())
                        found = d;
                return found != nullptr;
            });
            return found;
        };
        auto payments = [&] {
            int open = 0;
            for (Payment *p : screen.window()->findChildren<Payment *>())
                open += p->isVisible() ? 1 : 0;
            return open;
        };

        pay->click();
        ConfirmDialog *asked = question();
        QVERIFY(asked);
        const QString text = asked->findChild<QLabel *>(QStringLiteral("text"))->text();
        QVERIFY2(text.contains(QStringLiteral("100.00")) && text.contains(qtTrId("bill.PayAgainQuestion")), qPrintable(text));
        asked->findChild<QPushButton *>(QStringLiteral("no"))->click();
        QVERIFY(spinUntil([&] { return !asked->isVisible(); }));
        QCoreApplication::processEvents();
        QCOMPARE(payments(), 0);
        QCOMPARE(count("SELECT COUNT(*) FROM bill_payment WHERE DocNo <> ?1", {kReceipt}), 0);

        // Still to be confirmed: asked again, not charged.
        pay->click();
        asked = question();
        QVERIFY(asked);
        QVERIFY(asked->findChild<QLabel *>(QStringLiteral("text"))->text().contains(qtTrId("bill.PayAgainQuestion")));
        // This till has no POS number yet: its question is answered ahead.
        if (dialog->state()->posID.isEmpty())
            ConfirmDialog::setNextAnswers({true});
        asked->findChild<QPushButton *>(QStringLiteral("yes"))->click();
        QVERIFY2(spinUntil([&] { return payments() == 1; }), qPrintable(dialog->state()->payMessage));
        for (Payment *p : screen.window()->findChildren<Payment *>())
            p->reject();

        m_gateK->release();
        QVERIFY(k.waitDone());
        dialog->close();
        QVERIFY(spinUntil([&] { return dialog.isNull(); }));
    }
};

QTEST_MAIN(TestTillsStopped)
#include "tst_tills_stopped.moc"
