// Shift closing, the cash-book close, stock adjustments and receipt cancels
// against the demo shop, each step made to fail once by a proxy in front of
// the service: refused (never passed on), not reached (refused, then sent
// again while the service cannot be reached), or stored with its reply lost.
// The checks count the rows the service stored. The retry
// runs on the same state, on a state made anew (the screen reopened) or
// after a new start (preferences read again, user signed in again). Each
// ends with exactly one complete document, stock moved exactly once and the
// user told what happened.
#include "CallRunner.h"
#include "StockReceipt.h"
#include "../sale/FaultProxy.h"
#include "ChangedPreference.h"
#include "UndoOnExit.h"
#include "OtherTill.h"
#include "ShiftRows.h"
#include "ScreenTest.h"

#include "checkout/CloseShiftState.h"
#include "checkout/LedgerState.h"
#include "tills/ReceiptCancel.h"
#include "checkout/ReceiptManState.h"
#include "checkout/ViewReceiptDialogState.h"
#include "client/BillApi.h"
#include "client/ReportApi.h"
#include "documents/JournalStore.h"
#include "documents/SaveJournal.h"
#include "checkout/ViewReceiptDialog.h"
#include "shell/DialogTitleBar.h"
#include "stock/StockAdjust.h"
#include "stock/StockAdjustState.h"
#include "stock/StockQuantityDialog.h"
#include "printing/PrintJobsImpl.h"
#include "shell/AppSetting.h"
#include "shell/PreferenceStore.h"

#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QToolButton>
#include <QSignalSpy>
#include <QTest>

using brontel::test::FaultProxy;
using brontel::test::OtherTill;
using brontel::test::run;
using brontel::test::seedShiftReceipts;
using brontel::test::ScreenTest;
using brontel::test::ServiceFixture;

namespace {

enum class Fault { Refused, NotReached, ReplyLost };
enum class Retry { SameState, Reopened, NewStart };

const QString kPadThai = QStringLiteral("8850001000011");  // product 1/1
const QString kMango = QStringLiteral("8850001000073");    // product 7/7

// A trigger that makes one step fail; dropped when it goes out of scope.
class FailingStep
{
public:
    FailingStep(ServiceFixture &svc, const QString &body) : m_svc(svc)
    {
        if (!body.isEmpty())
            m_ok = svc.exec(QStringLiteral("CREATE TRIGGER fault_step ") + body
                            + QStringLiteral(" BEGIN SELECT RAISE(ABORT, 'refused by the test'); END"));
    }
    ~FailingStep() { m_svc.exec(QStringLiteral("DROP TRIGGER IF EXISTS fault_step")); }
    bool ok() const { return m_ok; }

private:
    ServiceFixture &m_svc;
    bool m_ok = true;
};

// The service unreachable until it goes out of scope.
brontel::test::UndoOnExit serviceAway()
{
    return brontel::test::changedPreference(prefs::ServerName, QStringLiteral("http://127.0.0.1:9"));
}

struct Row {
    QString step;       // the journal step that fails
    QString script;     // the script its write posts
    int nth = 1;        // which post of that script, counted from the save's start
};

// The steps of each document, by the script each posts.
QList<Row> shiftRows()
{
    // The first SaveLedgerItemTemp is the close's claim on the books, the
    // second its renewal before its first write, the third the line that
    // keeps its dates for a taker.
    return {{"number", "GetDocNo", 1},           {"header", "AddSaleShifts", 1},
            {"stamp-RT01", "UpdateBillHeaderShifts", 1}, {"pay-RT02", "UpdateBillPaymentShifts", 2},
            {"book-1", "SaveLedgerItemTemp", 4},  {"book-2", "SaveLedgerItemTemp", 5}};
}
QList<Row> cashBookRows()
{
    return {{"number", "GetDocNo", 1},       {"header", "AddLedgerHeader", 1}, {"line-2", "AddLedgerDetail", 2},
            {"line-3", "AddLedgerDetail", 3}, {"clear-1", "DeleteLedgerItemTemp", 1}};
}
// An adjustment whose number draw is refused goes on without a number
// (tst_stock_numbers), so its number is no step that fails here.
QList<Row> stockRows()
{
    return {{"header", "AddStockHeader", 1}, {"line-1", "AddStockDetail", 1}, {"move-1", "UpdateOnHand", 1},
            {"move-2", "UpdateOnHand", 2},   {"clear", "DeleteStockFileTemp", 1}};
}
QList<Row> cancelRows()
{
    return {{"cancel", "UpdateCancelReceipt", 1}, {"number", "GetDocNo", 1}, {"header", "AddStockHeader", 1},
            {"line-2", "AddStockDetail", 2},        {"move-1", "UpdateOnHand", 1}};
}

} // namespace

Q_DECLARE_METATYPE(Fault)
Q_DECLARE_METATYPE(Retry)

class TestBooksStoredOnce : public QObject
{
    Q_OBJECT
    std::unique_ptr<ScreenTest> m_env;
    std::unique_ptr<FaultProxy> m_proxy;
    QString m_user = QStringLiteral("cashier");
    QString m_device;  // the terminal of the case, kept over a new start
    ServiceFixture &svc() { return m_env->service(); }

    // Signs in as `user` (a stock case also on a terminal of its own). Sign-in
    // takes the machine's identifier, so the terminal is set after it.
    void signIn(const QString &user, const QString &device = QString())
    {
        if (user != m_user || !device.isEmpty()) {
            m_user = user;
            QVERIFY2(m_env->signInAs(m_user), qPrintable(m_env->errorText()));
        }
        if (!device.isEmpty()) {
            m_device = device;
            m_env->useDevice(device);
        }
    }

    static void addColumns()
    {
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("nth");
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<Retry>("retry");
    }

    // Every step x every fault x every retry.
    static void addRows(const QList<Row> &rows)
    {
        const QList<QPair<const char *, Fault>> faults{
            {"refused", Fault::Refused}, {"not reached", Fault::NotReached}, {"reply lost", Fault::ReplyLost}};
        const QList<QPair<const char *, Retry>> retries{
            {"same state", Retry::SameState}, {"reopened", Retry::Reopened}, {"new start", Retry::NewStart}};
        for (const Row &r : rows)
            for (const auto &f : faults) {
                // A number is a read: the network layer sends it again by itself
                // when its connection closes, so only a refusal shows.
                if (f.second == Fault::ReplyLost && r.script == QLatin1String("GetDocNo"))
                    continue;
                for (const auto &t : retries)
                    QTest::newRow(qPrintable(r.step + QStringLiteral(", ") + QLatin1String(f.first) + QStringLiteral(", ")
                                             + QLatin1String(t.first)))
                        << r.step << r.script << r.nth << f.second << t.second;
            }
    }

    void stockPosting()
    {
        QFETCH(QString, step);
        QFETCH(QString, script);
        QFETCH(int, nth);
        QFETCH(Fault, fault);
        QFETCH(Retry, retry);
        static int device = 0;
        signIn(QStringLiteral("owner"), QStringLiteral("FAULT%1").arg(++device));
        const double padThai = onHand("1").toDouble();
        const double mango = onHand("7").toDouble();
        const int documents = svc().scalar("SELECT count(*) FROM stock_header WHERE DocType = 'SIP'").toInt();
        auto state = std::make_unique<StockAdjustState>();
        openAdjustWithTwo(*state);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(run(state->editQuantity(1, 3)).value->ok());
        QSignalSpy messages(state.get(), &StockAdjustState::writeFailed);
        failOnce(*state, &post, state->journal(), step, script, nth, fault, messages);
        if (QTest::currentTestFailed())
            return;
        const bool started = state->hasUnfinishedDocument();
        QSignalSpy *posted = nullptr;
        std::unique_ptr<QSignalSpy> keep;
        if (retry == Retry::SameState) {
            QVERIFY(post(*state));
        } else {
            state.reset();
            if (retry == Retry::NewStart)
                newStart();
            state = std::make_unique<StockAdjustState>();
            state->setReloadPause(0);
            QSignalSpy told(state.get(), &StockAdjustState::told);
            keep = std::make_unique<QSignalSpy>(state.get(), &StockAdjustState::posted);
            posted = keep.get();
            run(state->doInitial());
            if (started)
                QCOMPARE(told.size(), 1);
            else
                QVERIFY(post(*state));
            QCOMPARE(posted->size(), 1);
        }
        QCOMPARE(svc().scalar("SELECT count(*) FROM stock_header WHERE DocType = 'SIP'").toInt(), documents + 1);
        const QString no = svc().scalar("SELECT DocNo FROM stock_header WHERE DocType = 'SIP' ORDER BY rowid DESC LIMIT 1");
        QCOMPARE(svc().scalar("SELECT group_concat(ItemNo || ':' || ProductItem || 'x' || Qty, ' ') FROM stock_detail WHERE DocNo = ?1", {no}),
                 QStringLiteral("1:1x1 2:7x3"));
        QCOMPARE(onHand("1").toDouble(), padThai + 1);
        QCOMPARE(onHand("7").toDouble(), mango + 3);
        QCOMPARE(svc().scalar("SELECT count(*) FROM stock_temp WHERE DeviceID = ?1", {prefs::get(prefs::DeviceID)}),
                 QStringLiteral("0"));
        QVERIFY(!state->hasUnfinishedDocument());
    }

    // As the app starts again: preferences read from disk, the user signed in again.
    void newStart()
    {
        PreferenceStore::flushNow();
        QVERIFY2(m_env->signInAs(m_user), qPrintable(m_env->errorText()));
        if (!m_device.isEmpty())
            m_env->useDevice(m_device);
    }

    // Makes `save` fail at the row's step the way the row says, through the
    // proxy. The user is told each time (`told` counts the messages).
    template <class State, class Save>
    void failOnce(State &state, Save save, journal::SaveJournal j, const QString &step, const QString &script, int nth,
                  Fault fault, QSignalSpy &told)
    {
        {
            auto viaProxy = brontel::test::changedPreference(prefs::ServerName, m_proxy->base());
            myAPI::dropKeptConnections();
            m_proxy->arm(script, nth,
                         fault == Fault::ReplyLost ? FaultProxy::Fault::ReplyLost : FaultProxy::Fault::Refused);
            QVERIFY(!save(state));
            QVERIFY2(m_proxy->fired(), qPrintable(script));
            m_proxy->disarm();
        }
        myAPI::dropKeptConnections();
        QVERIFY(!told.isEmpty());
        if (fault == Fault::ReplyLost) {
            // Stored, and the terminal never heard: the step waits for its read-back.
            QCOMPARE(j.state(step), journal::StepState::Begun);
            return;
        }
        if (fault == Fault::NotReached) {
            // The same step is sent again while the service cannot be reached.
            const int before = int(told.size());
            const auto away = serviceAway();
            QVERIFY(!save(state));
            QCOMPARE(told.size(), before + 1);
            // Not reached: a write says so, a read names itself.
            const QString said = told.last().first().toString();
            QVERIFY2(said.contains(qtTrId("client.ServiceNotReached")) || said.contains(QStringLiteral(".php")),
                     qPrintable(said));
        }
    }

    // --- shift closing

    // One shift: one record of 350.50, both active receipts and their
    // payments stamped with its number, one cash-book line per payment group.
    void verifyOneShift()
    {
        const auto shifts = svc().query("SELECT ShiftsNo, SaleAmount FROM sale_shift");
        QCOMPARE(shifts.size(), 1);
        const QString no = shifts.at(0).value("ShiftsNo");
        QCOMPARE(shifts.at(0).value("SaleAmount"), QStringLiteral("350.50"));
        brontel::test::checkShiftStamped(svc(), no);
    }

    static bool closeShift(CloseShiftState &s)
    {
        return run(s.doCloseShiftProcess()).value == CloseShiftState::CloseResult::Closed;
    }

    // --- the cash book

    // Working lines: 100.00 cash in, 30.00 cash out, 250 QR in.
    void seedCashBook()
    {
        svc().exec("DELETE FROM ledger_temp");
        svc().exec("INSERT INTO ledger_temp (UserName, UpdateType, PayType, Description, Amount) VALUES"
                   " ('cashier', '0', 'CS', 'Float', '100.00'), ('cashier', '1', 'CS', 'Ice', '-30.00'),"
                   " ('cashier', '2', 'QR', 'Sale QR', '250')");
    }

    // One more cash book, agreeing with its three lines, listed once; the
    // working lines gone.
    void verifyOneCashBook(int headersBefore, int headersListed)
    {
        QCOMPARE(svc().scalar("SELECT count(*) FROM ledger_header").toInt(), headersBefore + 1);
        const auto header = svc().query("SELECT DocNo, Income, Cash FROM ledger_header WHERE UserName = 'cashier'"
                                        " ORDER BY rowid DESC LIMIT 1");
        const QString no = header.at(0).value("DocNo");
        QCOMPARE(header.at(0).value("Income"), QStringLiteral("320.00"));
        QCOMPARE(header.at(0).value("Cash"), QStringLiteral("70.00"));
        QCOMPARE(svc().scalar("SELECT group_concat(ItemNo || ':' || Amount, ' ') FROM ledger_detail WHERE DocNo = ?1", {no}),
                 QStringLiteral("1:100.00 2:-30.00 3:250"));
        QCOMPARE(svc().scalar("SELECT count(*) FROM ledger_temp"), QStringLiteral("0"));
        // The cash-book list shows it once, and no partial document beside it.
        const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
        const auto listed = svc().post("GetLedgerList.php", {{"sDBF", svc().cloudId()}, {"sUserID", "cashier"},
                                                             {"sDateFrom", today}, {"sDateTo", today}});
        QCOMPARE(listed.status, 200);
        QCOMPARE(QString::fromUtf8(listed.body).count(QStringLiteral("\"DocNo\"")), headersListed + 1);
        QCOMPARE(QString::fromUtf8(listed.body).count(no), 1);
    }

    // The cashier's cash books the list shows for today.
    int cashBooksListedToday()
    {
        return svc()
            .scalar("SELECT count(*) FROM ledger_header WHERE UserName = 'cashier' AND Status = 'A'"
                    " AND substr(DocDate, 1, 10) = date('now', 'localtime')")
            .toInt();
    }

    static bool closeCashBook(LedgerState &s)
    {
        return run(s.doSaveLedger()).value == LedgerState::CloseResult::Closed;
    }

    // --- stock

    QString onHand(const QString &item)
    {
        return svc().scalar("SELECT COALESCE(SUM(Qty), 0) FROM stock_onhand WHERE ProductItem = ?1", {item});
    }

    // A stock adjustment opened with one Pad Thai and one mango scanned.
    static void openAdjustWithTwo(StockAdjustState &s)
    {
        s.setReloadPause(0);
        run(s.doInitial());
        QVERIFY(run(s.enterBarcode(kPadThai)).value == StockAdjustState::ScanOutcome::Added);
        QVERIFY(run(s.enterBarcode(kMango)).value == StockAdjustState::ScanOutcome::Added);
    }

    static bool post(StockAdjustState &s)
    {
        return run(s.doSaveTrans()).value == StockAdjustState::PostOutcome::Posted;
    }

    // --- receipt cancel

    // A standing receipt selling 2 of item 7 and 1 of item 8 from stock.
    void seedReceipt(const QString &docNo)
    {
        svc().exec("DELETE FROM bill_header WHERE DocNo = ?1", {docNo});
        svc().exec("DELETE FROM bill_detail WHERE DocNo = ?1", {docNo});
        svc().exec("INSERT INTO bill_header (DocNo, Status, UpdateType, DocDate, UserID, GrandTotalAmount, TaxType)"
                   " VALUES (?1, 'A', 'POS', ?2, 'cashier', '150', 'N')",
                   {docNo, QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 09:00:00")});
        const QList<QStringList> lines{{"1", "7", "2"}, {"2", "8", "1"}};
        for (const QStringList &l : lines)
            svc().exec("INSERT INTO bill_detail (UpdateType, DocNo, ItemNo, Status, ProductCode, Item, ProductName, Qty,"
                       " UnitCost, UnitPrice, DiscountAble, Buffet, Stock)"
                       " VALUES ('POS', ?1, ?2, 'A', ?3, ?3, 'Dish', ?4, '20', '50', '1', 'N', 'Y')",
                       {docNo, l[0], l[1], l[2]});
        brontel::test::seedStockOut(svc(), docNo,
                                    QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 09:00:00"),
                                    {{"7", "2"}, {"8", "1"}});
    }

    // The seeded receipt cancelled, and its two lines back in stock by one document.
    void verifyCancelledOnce(const QString &receipt)
    {
        QCOMPARE(svc().scalar("SELECT Status FROM bill_header WHERE DocNo = ?1", {receipt}), QStringLiteral("I"));
        const auto docs = svc().query("SELECT DocNo FROM stock_header WHERE DocType = 'SIR' AND DocRefer = ?1", {receipt});
        QCOMPARE(docs.size(), 1);
        QCOMPARE(svc().scalar("SELECT group_concat(ItemNo || ':' || ProductID || 'x' || Qty, ' ') FROM stock_detail"
                              " WHERE DocNo = ?1",
                              {docs.at(0).value("DocNo")}),
                 QStringLiteral("1:7x2 2:8x1"));
    }

    static bool cancel(ViewReceiptDialogState &s)
    {
        return run(s.doCancel()).value == ViewReceiptDialogState::CancelResult::Cancelled;
    }

    static ViewReceiptDialogState::OnCancel direct()
    {
        return [](QString docNo) { return myAPI::cancelReceipt(docNo); };
    }

private slots:
    void initTestCase()
    {
        PrinterJobs::install();
        qRegisterMetaType<Fault>();
        qRegisterMetaType<Retry>();
        m_env = std::make_unique<ScreenTest>();
        QVERIFY2(m_env->isRunning(), qPrintable(m_env->errorText()));
        QVERIFY2(m_env->signInAs(m_user), qPrintable(m_env->errorText()));
        m_proxy = std::make_unique<FaultProxy>(svc());
        // This shop's service numbers adjustments, so each one is found by its number.
        QVERIFY(svc().exec("INSERT OR IGNORE INTO doc_type (DocType, Description) "
                           "VALUES ('SIP', 'adjustment'), ('SIM', 'adjustment'), ('SDM', 'adjustment')"));
    }

    // Each case starts as the cashier, except those whose first step is to
    // sign in as the owner: a sign-in costs the service a password hash, and
    // a cashier's sign-in before each of their rows was thrown away.
    void init()
    {
        static const QStringList ownerFirst{"stockPostingFaults", "stockMovingFaults", "receiptCancelFaults",
                                            "stockLinesWaitForAnUnfinishedDocument",
                                            "stockRetryBeforeAnythingStoredTakesTheChanges",
                                            "stockScreenTakesNoEditsWhilePosting", "cancelWaitsForTheReceiptLines"};
        if (!ownerFirst.contains(QLatin1String(QTest::currentTestFunction())))
            signIn(QStringLiteral("cashier"));
    }

    void cleanup()
    {
        // Whatever a failed case left: no trigger, no journal, no terminal of
        // its own (signing in again takes the machine's identifier back).
        svc().exec("DROP TRIGGER IF EXISTS fault_step");
        m_proxy->disarm();
        journal::store::clear();
        if (!m_device.isEmpty()) {
            m_device.clear();
            signIn(QStringLiteral("cashier"));
        }
    }

    // --- the fault table

    void shiftCloseFaults_data()
    {
        addColumns();
        addRows(shiftRows());
    }
    void shiftCloseFaults()
    {
        QFETCH(QString, step);
        QFETCH(QString, script);
        QFETCH(int, nth);
        QFETCH(Fault, fault);
        QFETCH(Retry, retry);
        QVERIFY(seedShiftReceipts(svc()));
        auto state = std::make_unique<CloseShiftState>();
        QVERIFY(run(state->loadPrepareCloseShift()).value.value_or(false));
        QSignalSpy messages(state.get(), &CloseShiftState::message);
        failOnce(*state, &closeShift, state->journal(), step, script, nth, fault, messages);
        if (QTest::currentTestFailed())
            return;
        const QString shiftNo = state->unfinishedShift();
        const bool started = !shiftNo.isEmpty();
        if (retry == Retry::SameState) {
            QVERIFY(closeShift(*state));
        } else {
            state.reset();
            if (retry == Retry::NewStart)
                newStart();
            state = std::make_unique<CloseShiftState>();
            QSignalSpy told(state.get(), &CloseShiftState::told);
            QSignalSpy said(state.get(), &CloseShiftState::message);
            run(state->doInitial());
            if (started && step == QLatin1String("header") && fault == Fault::ReplyLost) {
                // A shift record without a reply is never read back: the
                // close is never told finished, and says what to check.
                QCOMPARE(told.size(), 0);
                QCOMPARE(said.size(), 1);
                QCOMPARE(said.first().first().toString(),
                         qtTrId("checkout.ShiftRecordUnconfirmed").arg(shiftNo, QStringLiteral("350.50")));
            } else if (started) {
                QCOMPARE(told.size(), 1);  // finished on opening, and said so
            } else {
                QVERIFY(closeShift(*state));
            }
        }
        verifyOneShift();
        QVERIFY(state->unfinishedShift().isEmpty());
    }

    // A service that keeps the cash-book working lines in its own form
    // (an amount as a number, "100.00" read back "100.0"; a description
    // trimmed): a booking whose reply was lost is found by its read-back
    // and booked once, never sent again.
    void shiftBookingReadBackAsTheServiceKeepsIt()
    {
        QVERIFY(seedShiftReceipts(svc()));
        svc().exec("UPDATE bill_payment SET Description = 'Cash ' WHERE DocNo = 'RT01'");
        brontel::test::UndoOnExit dropTrigger(svc(), "DROP TRIGGER ledger_kept");
        QVERIFY(svc().exec("CREATE TRIGGER ledger_kept AFTER INSERT ON ledger_temp BEGIN "
                           "UPDATE ledger_temp SET Amount = CAST(CAST(NEW.Amount AS REAL) AS TEXT), "
                           "Description = trim(NEW.Description) WHERE rowid = NEW.rowid; END"));
        CloseShiftState state;
        QVERIFY(run(state.loadPrepareCloseShift()).value.value_or(false));
        QSignalSpy messages(&state, &CloseShiftState::message);
        failOnce(state, &closeShift, state.journal(), QStringLiteral("book-1"), QStringLiteral("SaveLedgerItemTemp"), 4,
                 Fault::ReplyLost, messages);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(closeShift(state));
        QCOMPARE(svc().scalar("SELECT group_concat(UpdateType || '/' || PayType || '/' || Amount, ' ') FROM ledger_temp"),
                 QStringLiteral("2/CS/100.0 2/QR/250.5"));
        QCOMPARE(svc().scalar("SELECT count(*) FROM sale_shift"), QStringLiteral("1"));
        QVERIFY(state.unfinishedShift().isEmpty());
    }

    void cashBookCloseFaults_data()
    {
        addColumns();
        addRows(cashBookRows());
    }
    void cashBookCloseFaults()
    {
        QFETCH(QString, step);
        QFETCH(QString, script);
        QFETCH(int, nth);
        QFETCH(Fault, fault);
        QFETCH(Retry, retry);
        seedCashBook();
        const int headers = svc().scalar("SELECT count(*) FROM ledger_header").toInt();
        const int listed = cashBooksListedToday();
        auto state = std::make_unique<LedgerState>();
        run(state->doInitial());
        QCOMPARE(state->ledgerTempList.size(), 3);
        QSignalSpy messages(state.get(), &LedgerState::message);
        failOnce(*state, &closeCashBook, state->journal(), step, script, nth, fault, messages);
        if (QTest::currentTestFailed())
            return;
        const bool started = !state->unfinishedClose().isEmpty();
        if (retry == Retry::SameState) {
            QVERIFY(closeCashBook(*state));
        } else {
            state.reset();
            if (retry == Retry::NewStart)
                newStart();
            state = std::make_unique<LedgerState>();
            QSignalSpy told(state.get(), &LedgerState::told);
            run(state->doInitial());
            if (started)
                QCOMPARE(told.size(), 1);
            else
                QVERIFY(closeCashBook(*state));
        }
        verifyOneCashBook(headers, listed);
        QVERIFY(state->ledgerTempList.isEmpty());
    }

    // The document's header and line, then its moves and the clear, as two
    // entries of their own.
    void stockPostingFaults_data()
    {
        addColumns();
        addRows(stockRows().mid(0, 2));
    }
    void stockPostingFaults() { stockPosting(); }
    void stockMovingFaults_data()
    {
        addColumns();
        addRows(stockRows().mid(2));
    }
    void stockMovingFaults() { stockPosting(); }

    void receiptCancelFaults_data()
    {
        addColumns();
        addRows(cancelRows());
    }
    void receiptCancelFaults()
    {
        QFETCH(QString, step);
        QFETCH(QString, script);
        QFETCH(int, nth);
        QFETCH(Fault, fault);
        QFETCH(Retry, retry);
        signIn(QStringLiteral("owner"));  // has the right to cancel
        static int serial = 0;
        const QString receipt = QStringLiteral("RF%1").arg(++serial, 4, 10, QLatin1Char('0'));
        seedReceipt(receipt);
        const double seven = onHand("7").toDouble();
        const double eight = onHand("8").toDouble();
        auto state = std::make_unique<ViewReceiptDialogState>(direct(), ViewReceiptDialogState::Header{"A", receipt});
        run(state->doInitial());
        QVERIFY(state->canCancel());
        QSignalSpy messages(state.get(), &ViewReceiptDialogState::message);
        failOnce(*state, &cancel, receiptcancel::journalFor(receipt), step, script, nth, fault, messages);
        if (QTest::currentTestFailed())
            return;
        const bool started = receiptcancel::started(receiptcancel::journalFor(receipt));
        if (!started) {
            QCOMPARE(svc().scalar("SELECT Status FROM bill_header WHERE DocNo = ?1", {receipt}), QStringLiteral("A"));
        } else if (retry == Retry::SameState) {
            QVERIFY(cancel(*state));
        } else if (retry == Retry::Reopened) {
            // The receipt opened again from the manager's list (now cancelled).
            state = std::make_unique<ViewReceiptDialogState>(direct(), ViewReceiptDialogState::Header{"I", receipt});
            QSignalSpy told(state.get(), &ViewReceiptDialogState::message);
            run(state->doInitial());
            QVERIFY(told.contains(QVariantList{journal::toldFinished(receipt)}));
        } else {
            state.reset();
            newStart();
            ReceiptManState manager;
            QSignalSpy told(&manager, &ReceiptManState::message);
            run(manager.doInitial());
            QVERIFY(told.contains(QVariantList{journal::toldFinished(receipt)}));
        }
        if (!started) {
            // Nothing took effect: a cancel now is the first one.
            state = std::make_unique<ViewReceiptDialogState>(direct(), ViewReceiptDialogState::Header{"A", receipt});
            run(state->doInitial());
            QVERIFY(cancel(*state));
        }
        verifyCancelledOnce(receipt);
        QCOMPARE(onHand("7").toDouble(), seven + 2);
        QCOMPARE(onHand("8").toDouble(), eight + 1);
        QVERIFY(receiptcancel::unfinished().isEmpty());
    }

    // Each step of each document left part-way (its reply lost; a number
    // refused) while a second terminal, with its own preferences, does its
    // own work of the same kind: the owner closes its cash book, posts a
    // stock adjustment on its terminal, cancels another receipt. The retry
    // then finishes the first document once, and the other's stays whole.
    void booksBesideASecondClient_data()
    {
        QTest::addColumn<QString>("doc");
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("nth");
        const QList<QPair<const char *, QList<Row>>> docs{
            {"shift", shiftRows()}, {"cash book", cashBookRows()}, {"stock", stockRows()}, {"cancel", cancelRows()}};
        for (const auto &d : docs)
            for (const Row &r : d.second)
                QTest::addRow("%s, %s", d.first, qPrintable(r.step))
                    << QString::fromLatin1(d.first) << r.step << r.script << r.nth;
    }
    void booksBesideASecondClient()
    {
        QFETCH(QString, doc);
        QFETCH(QString, step);
        QFETCH(QString, script);
        QFETCH(int, nth);
        // A number is a read the network layer sends again by itself: only a refusal shows.
        const Fault fault = script == u"GetDocNo" ? Fault::Refused : Fault::ReplyLost;
        OtherTill other(*m_env, QStringLiteral("BESIDE"), QStringLiteral("02"));
        other.enter();
        prefs::set(prefs::UserName, QStringLiteral("owner"));
        other.leave();
        // The owner's own working lines: 10.00 cash in, 5.00 cash out.
        const auto seedOwnersCashBook = [this] {
            svc().exec("INSERT INTO ledger_temp (UserName, UpdateType, PayType, Description, Amount) VALUES"
                       " ('owner', '0', 'CS', 'Change', '10.00'), ('owner', '1', 'CS', 'Stamps', '-5.00')");
        };
        const auto closeOwnersCashBook = [&] {
            other.enter();
            LedgerState b;
            run(b.doInitial());
            const int lines = int(b.ledgerTempList.size());
            const bool closed = closeCashBook(b);
            other.leave();
            QCOMPARE(lines, 2);
            QVERIFY(closed);
        };
        const auto checkOwnersCashBook = [this] {
            const auto rows = svc().query("SELECT DocNo FROM ledger_header WHERE UserName = 'owner' ORDER BY rowid DESC LIMIT 1");
            QCOMPARE(rows.size(), 1);
            QCOMPARE(svc().scalar("SELECT group_concat(ItemNo || ':' || Amount, ' ') FROM ledger_detail WHERE DocNo = ?1",
                                  {rows.at(0).value("DocNo")}),
                     QStringLiteral("1:10.00 2:-5.00"));
        };
        if (doc == u"shift") {
            QVERIFY(seedShiftReceipts(svc()));
            seedOwnersCashBook();
            const int owners = svc().scalar("SELECT count(*) FROM ledger_header WHERE UserName = 'owner'").toInt();
            CloseShiftState a;
            QVERIFY(run(a.loadPrepareCloseShift()).value.value_or(false));
            QSignalSpy messages(&a, &CloseShiftState::message);
            failOnce(a, &closeShift, a.journal(), step, script, nth, fault, messages);
            if (QTest::currentTestFailed())
                return;
            closeOwnersCashBook();
            QVERIFY(closeShift(a));
            verifyOneShift();
            QCOMPARE(svc().scalar("SELECT count(*) FROM ledger_header WHERE UserName = 'owner'").toInt(), owners + 1);
            checkOwnersCashBook();
        } else if (doc == u"cash book") {
            seedCashBook();
            seedOwnersCashBook();
            const int headers = svc().scalar("SELECT count(*) FROM ledger_header").toInt();
            const int listed = cashBooksListedToday();
            LedgerState a;
            run(a.doInitial());
            QCOMPARE(a.ledgerTempList.size(), 3);
            QSignalSpy messages(&a, &LedgerState::message);
            failOnce(a, &closeCashBook, a.journal(), step, script, nth, fault, messages);
            if (QTest::currentTestFailed())
                return;
            closeOwnersCashBook();
            QVERIFY(closeCashBook(a));
            verifyOneCashBook(headers + 1, listed);  // and the owner's
            checkOwnersCashBook();
        } else if (doc == u"stock") {
            static int device = 0;
            signIn(QStringLiteral("owner"), QStringLiteral("BESIDEA%1").arg(++device));
            const double padThai = onHand("1").toDouble();
            const double mango = onHand("7").toDouble();
            const int documents = svc().scalar("SELECT count(*) FROM stock_header WHERE DocType = 'SIP'").toInt();
            StockAdjustState a;
            openAdjustWithTwo(a);
            if (QTest::currentTestFailed())
                return;
            QSignalSpy messages(&a, &StockAdjustState::writeFailed);
            failOnce(a, &post, a.journal(), step, script, nth, fault, messages);
            if (QTest::currentTestFailed())
                return;
            // The other terminal takes in one Pad Thai.
            const QString deviceB = QStringLiteral("BESIDEB%1").arg(device);
            const QString deviceA = appSetting.deviceID;
            other.enter();
            appSetting.deviceID = deviceB;
            bool postedB = false;
            {
                StockAdjustState b;
                b.setReloadPause(0);
                run(b.doInitial());
                const bool added = run(b.enterBarcode(kPadThai)).value == StockAdjustState::ScanOutcome::Added;
                postedB = added && post(b);
            }
            appSetting.deviceID = deviceA;
            other.leave();
            QVERIFY(postedB);
            QVERIFY(post(a));
            QCOMPARE(svc().scalar("SELECT count(*) FROM stock_header WHERE DocType = 'SIP'").toInt(), documents + 2);
            for (const QString &d : {deviceA, deviceB})
                QCOMPARE(svc().scalar("SELECT count(*) FROM stock_header WHERE DocType = 'SIP' AND DeviceID = ?1", {d}),
                         QStringLiteral("1"));
            const QString no = svc().scalar("SELECT DocNo FROM stock_header WHERE DeviceID = ?1", {deviceA});
            QCOMPARE(svc().scalar("SELECT group_concat(ItemNo || ':' || ProductItem || 'x' || Qty, ' ') FROM stock_detail"
                                  " WHERE DocNo = ?1", {no}),
                     QStringLiteral("1:1x1 2:7x1"));
            QCOMPARE(onHand("1").toDouble(), padThai + 2);
            QCOMPARE(onHand("7").toDouble(), mango + 1);
            QVERIFY(!a.hasUnfinishedDocument());
        } else {
            signIn(QStringLiteral("owner"));
            static int serial = 0;
            ++serial;
            const QString receipt = QStringLiteral("RB%1").arg(serial, 4, 10, QLatin1Char('0'));
            const QString otherReceipt = QStringLiteral("RO%1").arg(serial, 4, 10, QLatin1Char('0'));
            seedReceipt(receipt);
            seedReceipt(otherReceipt);
            const double seven = onHand("7").toDouble();
            const double eight = onHand("8").toDouble();
            ViewReceiptDialogState a(direct(), ViewReceiptDialogState::Header{"A", receipt});
            run(a.doInitial());
            QSignalSpy messages(&a, &ViewReceiptDialogState::message);
            failOnce(a, &cancel, receiptcancel::journalFor(receipt), step, script, nth, fault, messages);
            if (QTest::currentTestFailed())
                return;
            other.enter();
            bool cancelledB = false;
            {
                ViewReceiptDialogState b(direct(), ViewReceiptDialogState::Header{"A", otherReceipt});
                run(b.doInitial());
                cancelledB = cancel(b);
            }
            other.leave();
            QVERIFY(cancelledB);
            QVERIFY(cancel(a));
            for (const QString &r : {receipt, otherReceipt})
                verifyCancelledOnce(r);
            QCOMPARE(onHand("7").toDouble(), seven + 4);
            QCOMPARE(onHand("8").toDouble(), eight + 2);
            QVERIFY(receiptcancel::unfinished().isEmpty());
        }
    }

    // Two screens of one terminal retry one document left part-way at the
    // same moment: the second waits for the first's run, finds the document
    // finished by it, sends nothing and says no error.
    void twoScreensFinishOneDocumentOnce_data()
    {
        QTest::addColumn<QString>("doc");
        QTest::newRow("shift close") << QStringLiteral("shift");
        QTest::newRow("cash-book close") << QStringLiteral("cash book");
        QTest::newRow("stock adjustment") << QStringLiteral("stock");
        QTest::newRow("receipt cancel") << QStringLiteral("cancel");
    }
    void twoScreensFinishOneDocumentOnce()
    {
        QFETCH(QString, doc);
        using brontel::test::start;
        using brontel::test::spinUntil;
        if (doc == u"shift") {
            QVERIFY(seedShiftReceipts(svc()));
            CloseShiftState a, b;
            QVERIFY(run(a.loadPrepareCloseShift()).value.value_or(false));
            QSignalSpy messages(&a, &CloseShiftState::message);
            failOnce(a, &closeShift, a.journal(), QStringLiteral("stamp-RT01"), QStringLiteral("UpdateBillHeaderShifts"), 1,
                     Fault::ReplyLost, messages);
            if (QTest::currentTestFailed())
                return;
            QSignalSpy said(&b, &CloseShiftState::message);
            auto first = start(a.doCloseShiftProcess());
            auto second = start(b.doCloseShiftProcess());
            QVERIFY(spinUntil([&] { return first->done && second->done; }));
            QVERIFY(first->value == CloseShiftState::CloseResult::Closed);
            QVERIFY(second->value == CloseShiftState::CloseResult::SettledElsewhere);
            QCOMPARE(said.size(), 0);
            verifyOneShift();
            QVERIFY(b.unfinishedShift().isEmpty());
        } else if (doc == u"cash book") {
            seedCashBook();
            const int headers = svc().scalar("SELECT count(*) FROM ledger_header").toInt();
            const int listed = cashBooksListedToday();
            LedgerState a, b;
            run(a.doInitial());
            run(b.doInitial());
            QCOMPARE(b.ledgerTempList.size(), 3);
            QSignalSpy messages(&a, &LedgerState::message);
            failOnce(a, &closeCashBook, a.journal(), QStringLiteral("line-2"), QStringLiteral("AddLedgerDetail"), 2,
                     Fault::ReplyLost, messages);
            if (QTest::currentTestFailed())
                return;
            QSignalSpy said(&b, &LedgerState::message);
            auto first = start(a.doSaveLedger());
            auto second = start(b.doSaveLedger());
            QVERIFY(spinUntil([&] { return first->done && second->done; }));
            QVERIFY(first->value == LedgerState::CloseResult::Closed);
            QVERIFY(second->value == LedgerState::CloseResult::SettledElsewhere);
            QCOMPARE(said.size(), 0);
            verifyOneCashBook(headers, listed);
            QVERIFY(b.ledgerTempList.isEmpty());  // shown anew
        } else if (doc == u"stock") {
            signIn(QStringLiteral("owner"), QStringLiteral("TWOSCREENS"));
            const double padThai = onHand("1").toDouble();
            const double mango = onHand("7").toDouble();
            StockAdjustState a, b;
            openAdjustWithTwo(a);
            if (QTest::currentTestFailed())
                return;
            b.setReloadPause(0);
            run(b.doInitial());
            QSignalSpy messages(&a, &StockAdjustState::writeFailed);
            failOnce(a, &post, a.journal(), QStringLiteral("move-1"), QStringLiteral("UpdateOnHand"), 1, Fault::ReplyLost,
                     messages);
            if (QTest::currentTestFailed())
                return;
            QSignalSpy failed(&b, &StockAdjustState::writeFailed);
            QSignalSpy posted(&b, &StockAdjustState::posted);
            auto first = start(a.doSaveTrans());
            auto second = start(b.doSaveTrans());
            QVERIFY(spinUntil([&] { return first->done && second->done; }));
            QVERIFY(first->value == StockAdjustState::PostOutcome::Posted);
            QVERIFY(second->value == StockAdjustState::PostOutcome::SettledElsewhere);
            QCOMPARE(failed.size(), 0);
            QCOMPARE(posted.size(), 0);
            QCOMPARE(onHand("1").toDouble(), padThai + 1);
            QCOMPARE(onHand("7").toDouble(), mango + 1);
            QVERIFY(!b.hasUnfinishedDocument());
        } else {
            signIn(QStringLiteral("owner"));
            const QString receipt = QStringLiteral("RT2S01");
            seedReceipt(receipt);
            const double seven = onHand("7").toDouble();
            ViewReceiptDialogState a(direct(), ViewReceiptDialogState::Header{"A", receipt});
            ViewReceiptDialogState b(direct(), ViewReceiptDialogState::Header{"A", receipt});
            run(a.doInitial());
            run(b.doInitial());
            QSignalSpy messages(&a, &ViewReceiptDialogState::message);
            failOnce(a, &cancel, receiptcancel::journalFor(receipt), QStringLiteral("line-2"),
                     QStringLiteral("AddStockDetail"), 2, Fault::ReplyLost, messages);
            if (QTest::currentTestFailed())
                return;
            QSignalSpy said(&b, &ViewReceiptDialogState::message);
            auto first = start(a.doCancel());
            auto second = start(b.doCancel());
            QVERIFY(spinUntil([&] { return first->done && second->done; }));
            QVERIFY(first->value == ViewReceiptDialogState::CancelResult::Cancelled);
            QVERIFY(second->value == ViewReceiptDialogState::CancelResult::Cancelled);
            QCOMPARE(said.size(), 1);
            QCOMPARE(said.first().first().toString(), journal::toldSettledElsewhere());
            verifyCancelledOnce(receipt);
            QCOMPARE(onHand("7").toDouble(), seven + 2);
            QVERIFY(receiptcancel::unfinished().isEmpty());
        }
    }

    // --- what a posting owns cannot change under it

    // After a failure part-way, the lines, quantities and type belong to the
    // document: a change is refused and said, never dropped silently; the
    // retry finishes the document as it was started.
    void stockLinesWaitForAnUnfinishedDocument()
    {
        signIn(QStringLiteral("owner"), QStringLiteral("LOCK01"));
        const double padThai = onHand("1").toDouble();
        const double mango = onHand("7").toDouble();
        StockAdjustState s;
        openAdjustWithTwo(s);
        if (QTest::currentTestFailed())
            return;
        {
            FailingStep failing(svc(), "BEFORE INSERT ON stock_onhand WHEN new.ProductItem = '7'");
            QVERIFY(!post(s));
        }
        QVERIFY(s.hasUnfinishedDocument());
        QVERIFY(!s.editable());
        const QString no = s.lastDocNo();
        const QString refusal = qtTrId("stock.FinishDocumentFirst").arg(no);
        QSignalSpy messages(&s, &StockAdjustState::writeFailed);
        QVERIFY(!run(s.editQuantity(1, 5)).value->ok());
        QCOMPARE(messages.last().first().toString(), refusal);
        s.setSelectedType(2);
        QCOMPARE(s.selectedType(), 0);
        QCOMPARE(s.getUpdateTypeCode(), QStringLiteral("SIP"));
        QVERIFY(run(s.enterBarcode(kMango)).value == StockAdjustState::ScanOutcome::Locked);
        QVERIFY(!run(s.deleteAll()).value->ok());
        QCOMPARE(messages.size(), 4);
        QCOMPARE(svc().scalar("SELECT group_concat(ProductItem || 'x' || Qty, ' ') FROM stock_temp WHERE DeviceID = 'LOCK01'"),
                 QStringLiteral("1x1 7x1"));

        QVERIFY(post(s));
        QCOMPARE(s.lastDocNo(), no);
        QCOMPARE(onHand("1").toDouble(), padThai + 1);
        QCOMPARE(onHand("7").toDouble(), mango + 1);
        QVERIFY(s.editable());
        s.setSelectedType(2);
        QCOMPARE(s.getUpdateTypeCode(), QStringLiteral("SDM"));
    }

    // Nothing stored yet (the header refused): the retry takes the quantity
    // and the in/out type the user changed meanwhile.
    void stockRetryBeforeAnythingStoredTakesTheChanges()
    {
        signIn(QStringLiteral("owner"), QStringLiteral("LOCK02"));
        const double padThai = onHand("1").toDouble();
        StockAdjustState s;
        s.setReloadPause(0);
        run(s.doInitial());
        QVERIFY(run(s.enterBarcode(kPadThai)).value == StockAdjustState::ScanOutcome::Added);
        {
            FailingStep failing(svc(), "BEFORE INSERT ON stock_header");
            QVERIFY(!post(s));
        }
        QVERIFY(!s.hasUnfinishedDocument());
        QVERIFY(run(s.editQuantity(0, 4)).value->ok());
        s.setSelectedType(2);  // out
        QVERIFY(post(s));
        QVERIFY2(s.lastDocNo().startsWith(QStringLiteral("SDM")), qPrintable(s.lastDocNo()));
        QCOMPARE(svc().scalar("SELECT group_concat(ProductItem || 'x' || Qty) FROM stock_detail WHERE DocNo = ?1", {s.lastDocNo()}),
                 QStringLiteral("1x4"));
        QCOMPARE(onHand("1").toDouble(), padThai - 4);
    }

    // While a document posts (and while one is left part-way) the barcode
    // field, the type and the quantity dialog are closed to the user; a scan
    // that arrives anyway is refused, never erased by the posting.
    void stockScreenTakesNoEditsWhilePosting()
    {
        signIn(QStringLiteral("owner"), QStringLiteral("LOCK03"));
        StockAdjust screen;
        screen.state()->setReloadPause(0);
        screen.resize(600, 800);
        screen.show();
        QVERIFY(run(screen.state()->enterBarcode(kPadThai)).value == StockAdjustState::ScanOutcome::Added);
        QVERIFY(screen.barcodeField()->isEnabled());
        auto posting = brontel::test::start(screen.state()->doSaveTrans());
        QVERIFY(!posting->done);
        QVERIFY(!screen.barcodeField()->isEnabled());
        QVERIFY(!screen.typeBox()->isEnabled());
        screen.editLine(0);
        QVERIFY(!screen.findChild<StockQuantityDialog *>());
        QVERIFY(run(screen.state()->enterBarcode(kMango)).value == StockAdjustState::ScanOutcome::Locked);
        QVERIFY(brontel::test::spinUntil([&] { return posting->done; }));
        QVERIFY(*posting->value == StockAdjustState::PostOutcome::Posted);
        QVERIFY(screen.barcodeField()->isEnabled());
        QVERIFY(screen.typeBox()->isEnabled());
        QCOMPARE(svc().scalar("SELECT count(*) FROM stock_temp WHERE DeviceID = 'LOCK03'"), QStringLiteral("0"));

        // Left part-way: still closed until the document is finished.
        QVERIFY(run(screen.state()->enterBarcode(kPadThai)).value == StockAdjustState::ScanOutcome::Added);
        {
            FailingStep failing(svc(), "BEFORE INSERT ON stock_onhand");
            QVERIFY(!post(*screen.state()));
        }
        QVERIFY(!screen.barcodeField()->isEnabled());
        QVERIFY(post(*screen.state()));
        QVERIFY(screen.barcodeField()->isEnabled());
    }

    // After a failed close, editing or removing a line is refused and said:
    // the header then still agrees with the lines it was closed with.
    void cashBookLinesWaitForAnUnfinishedClose()
    {
        seedCashBook();
        LedgerState s;
        run(s.doInitial());
        QCOMPARE(s.ledgerTempList.size(), 3);
        {
            FailingStep failing(svc(), "BEFORE INSERT ON ledger_detail WHEN new.ItemNo = 2");
            QVERIFY(!closeCashBook(s));
        }
        const QString open = s.unfinishedClose();
        QVERIFY(!open.isEmpty());
        QSignalSpy messages(&s, &LedgerState::message);
        // The line whose copy was refused: still in the working list (each
        // line leaves it once stored in the cash book).
        const LedgerTempList first = s.ledgerTempList.at(1);
        QVERIFY(!run(s.saveData("Edit", first.recordID, 0, first.description, "50", "CS", s.updateTypeDropdownValue)).value.value_or(true));
        QVERIFY(!run(s.deleteData(first.recordID, first.description)).value.value_or(true));
        QCOMPARE(messages.size(), 2);
        QCOMPARE(messages.at(0).first().toString(), qtTrId("checkout.FinishCashBookFirst").arg(open));
        QCOMPARE(svc().scalar("SELECT Amount FROM ledger_temp WHERE RecordID = ?1", {first.recordID}), QStringLiteral("-30.00"));
        QVERIFY(closeCashBook(s));
        QCOMPARE(svc().scalar("SELECT Income FROM ledger_header WHERE DocNo = ?1", {open}), QStringLiteral("320.00"));
        QCOMPARE(svc().scalar("SELECT printf('%.2f', SUM(CAST(Amount AS REAL))) FROM ledger_detail WHERE DocNo = ?1", {open}),
                 QStringLiteral("320.00"));
    }

    // A line booked while a close is unfinished (a shift closed meanwhile)
    // is not swept away with the closed lines.
    void cashBookCloseKeepsALineBookedMeanwhile()
    {
        seedCashBook();
        LedgerState s;
        run(s.doInitial());
        {
            FailingStep failing(svc(), "BEFORE INSERT ON ledger_detail WHEN new.ItemNo = 3");
            QVERIFY(!closeCashBook(s));
        }
        QVERIFY(run(myAPI::saveLedgerItemTemp("", "2", "CS", "Sale Cash", "75.00")).value->ok());
        LedgerState reopened;
        run(reopened.doInitial());
        QVERIFY(reopened.unfinishedClose().isEmpty());
        QCOMPARE(svc().scalar("SELECT group_concat(Description || '/' || Amount) FROM ledger_temp"), QStringLiteral("Sale Cash/75.00"));
        QCOMPARE(reopened.ledgerTempList.size(), 1);
    }

    // Cancel is not offered, and refused, before the receipt's lines have
    // loaded: a cancel then would return no stock.
    void cancelWaitsForTheReceiptLines()
    {
        signIn(QStringLiteral("owner"));
        seedReceipt(QStringLiteral("RW0001"));
        ViewReceiptDialogState s(direct(), ViewReceiptDialogState::Header{"A", "RW0001"});
        QVERIFY(!s.canCancel());
        QSignalSpy messages(&s, &ViewReceiptDialogState::message);
        QCOMPARE(run(s.doCancel()).value, ViewReceiptDialogState::CancelResult::NotReady);
        QCOMPARE(messages.last().first().toString(), qtTrId("checkout.ReceiptLinesNotLoaded"));
        QCOMPARE(svc().scalar("SELECT Status FROM bill_header WHERE DocNo = 'RW0001'"), QStringLiteral("A"));

        ViewReceiptDialog view(direct(), ViewReceiptDialogState::Header{"A", "RW0001"});
        QToolButton *cancelButton = view.findChild<DialogTitleBar *>()->button(QStringLiteral("app.Cancel"));
        QVERIFY(cancelButton);
        QVERIFY(!cancelButton->isEnabled());
        QTRY_VERIFY(view.state()->linesLoaded());
        QVERIFY(cancelButton->isEnabled());
    }
};

QTEST_MAIN(TestBooksStoredOnce)
#include "tst_books_stored_once.moc"
