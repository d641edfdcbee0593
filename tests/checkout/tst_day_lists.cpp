// The screens that list a day or a range read each receipt's state one way:
// the shift list and the shift close agree on a receipt of no amount without
// its payment row and on one whose payment is no amount; one receipt not
// read shows "?" while the rest of the list shows; overlapping shift-list
// loads show only the newer range; one dashboard refresh at a time.
#include "CallRunner.h"
#include "FaultProxy.h"
#include "GateProxy.h"
#include "ScreenTest.h"
#include "ShiftRows.h"
#include "UndoOnExit.h"

#include "checkout/CloseShift.h"
#include "checkout/CloseShiftState.h"
#include "checkout/ReceiptManState.h"
#include "documents/ReceiptStates.h"
#include "shell/PreferenceStore.h"
#include "signin/HomePageState.h"

#include <QAbstractButton>
#include <QDate>
#include <QListView>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTest>

using brontel::test::run;
using brontel::test::ScreenTest;
using brontel::test::seedShiftReceipts;
using brontel::test::ServiceFixture;

class TestDayLists : public QObject
{
    Q_OBJECT
    std::unique_ptr<ScreenTest> m_env;

    ServiceFixture &svc() { return m_env->service(); }

    static QString today() { return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")); }

    bool addReceipt(const QString &docNo, const QString &date, const QString &total, const QStringList &payments)
    {
        bool ok = svc().exec(QStringLiteral("INSERT INTO bill_header (DocNo, Status, UpdateType, DocDate, UserID, GrandTotalAmount)"
                                            " VALUES (?1, 'A', 'POS', ?2, 'cashier', ?3)"),
                             {docNo, date, total});
        for (int i = 0; i < payments.size(); ++i)
            ok = ok
                 && svc().exec(QStringLiteral("INSERT INTO bill_payment (UpdateType, DocNo, ItemNo, Status, PayType, Description,"
                                              " PayAmount) VALUES ('POS', ?1, ?2, 'A', 'CS', 'Cash', ?3)"),
                               {docNo, QString::number(i + 1), payments.at(i)});
        return ok;
    }

    void removeReceipts(const QString &like)
    {
        svc().exec(QStringLiteral("DELETE FROM bill_header WHERE DocNo LIKE ?1"), {like});
        svc().exec(QStringLiteral("DELETE FROM bill_payment WHERE DocNo LIKE ?1"), {like});
    }

    static int rowOf(const CloseShiftState &s, const QString &docNo)
    {
        for (int i = 0; i < s.PrepareShiftCloseData.size(); ++i)
            if (s.PrepareShiftCloseData.at(i).docNo == docNo)
                return i;
        return -1;
    }

private slots:
    void initTestCase()
    {
        m_env = std::make_unique<ScreenTest>();
        QVERIFY2(m_env->isRunning(), qPrintable(m_env->errorText()));
        QVERIFY2(m_env->signInAs(QStringLiteral("cashier")), qPrintable(m_env->errorText()));
    }

    void init()
    {
        svc().exec(QStringLiteral("DELETE FROM ledger_temp"));
        receiptstates::forgetRead();
    }

    // A receipt of no amount whose payment row is not stored yet is in
    // progress on the list and left open by the close (its payment is always
    // written as a row, of 0 too); one whose payment is no amount is not
    // read: "?" on the list, not counted, left open by the close.
    void shiftListAndCloseReadAlike_data()
    {
        QTest::addColumn<QString>("total");
        QTest::addColumn<QStringList>("payments");
        QTest::addColumn<QString>("shown");     // "in progress", "?", "paid"
        QTest::addColumn<bool>("stamped");
        QTest::newRow("no amount, no payment row") << "0" << QStringList() << "in progress" << false;
        QTest::newRow("no amount, its payment of 0") << "0" << QStringList{"0"} << "paid" << true;
        QTest::newRow("payment no amount") << "50" << QStringList{"fifty"} << "?" << false;
        QTest::newRow("second payment no amount") << "50" << QStringList{"20", "thirty"} << "?" << false;
    }
    void shiftListAndCloseReadAlike()
    {
        QFETCH(QString, total);
        QFETCH(QStringList, payments);
        QFETCH(QString, shown);
        QFETCH(bool, stamped);
        QVERIFY(seedShiftReceipts(svc()));
        removeReceipts(QStringLiteral("RZ%"));
        const brontel::test::UndoOnExit remove([this] { removeReceipts(QStringLiteral("RZ%")); });
        QVERIFY(addReceipt(QStringLiteral("RZ01"), today() + QStringLiteral(" 12:30:00"), total, payments));

        CloseShiftState s;
        const bool loaded = run(s.loadPrepareCloseShift()).value.value_or(false);
        QVERIFY2(loaded, "the list was not shown for one receipt");
        QCOMPARE(s.PrepareShiftCloseData.size(), 4);
        const int row = rowOf(s, QStringLiteral("RZ01"));
        QVERIFY(row >= 0);
        QCOMPARE(s.inProgress(row), shown == u"in progress");
        if (shown == u"?")
            QCOMPARE(s.paymentText(row), QStringLiteral("?"));
        // Only paid receipts count: RT01 and RT02, and RZ01 when paid (of 0 here).
        QCOMPARE(s.buildSummary(), QStringLiteral("350.50"));
        if (shown == u"?")
            QVERIFY2(s.reads()->text().contains(QStringLiteral("RZ01")), qPrintable(s.reads()->text()));

        QCOMPARE(run(s.doCloseShiftProcess()).value, CloseShiftState::CloseResult::Closed);
        const QString shift = svc().scalar(QStringLiteral("SELECT ShiftsNo FROM bill_header WHERE DocNo = 'RT01'"));
        QVERIFY(!shift.isEmpty());
        QCOMPARE(svc().scalar(QStringLiteral("SELECT ShiftsNo FROM bill_header WHERE DocNo = 'RZ01'")),
                 stamped ? shift : QString());
        QCOMPARE(svc().scalar(QStringLiteral("SELECT SaleAmount FROM sale_shift WHERE ShiftsNo = ?1"), {shift}).toDouble(),
                 350.50);
    }

    // Among many receipts, one whose payments could not be read shows "?"
    // and stays out of the day's total; the rest of the day shows.
    void oneFailedReadLeavesTheRestShown()
    {
        removeReceipts(QStringLiteral("RF%"));
        const brontel::test::UndoOnExit remove([this] { removeReceipts(QStringLiteral("RF%")); });
        svc().exec(QStringLiteral("UPDATE bill_header SET DocDate = '2001-01-01 00:00:00' WHERE DocDate >= ?1"), {today()});
        constexpr int kReceipts = 12;
        for (int i = 1; i <= kReceipts; ++i)
            QVERIFY(addReceipt(QStringLiteral("RF%1").arg(i, 2, 10, QLatin1Char('0')),
                               today() + QStringLiteral(" 10:%1:00").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("10"),
                               {QStringLiteral("10")}));
        brontel::test::FaultProxy proxy(svc());
        const QString direct = prefs::get(prefs::ServerName);
        prefs::set(prefs::ServerName, proxy.base());
        const brontel::test::UndoOnExit back([direct] { prefs::set(prefs::ServerName, direct); });
        proxy.arm(QStringLiteral("GetBillPayment"), 5, brontel::test::FaultProxy::Fault::Refused);

        ReceiptManState s;
        run(s.loadBillHeaderList());
        QCOMPARE(s.receiptItemListData.size(), kReceipts);
        int unknown = 0;
        for (int i = 0; i < kReceipts; ++i)
            if (s.paymentLine(i).startsWith(QStringLiteral("? : ")))
                ++unknown;
        QCOMPARE(unknown, 1);
        QCOMPARE(s.totalSale, Money::fromBaht(10 * (kReceipts - 1)));
        QVERIFY2(!s.reads()->text().isEmpty(), "no note of the receipt not read");

        // Read again: the receipt is read, the note goes.
        proxy.disarm();
        run(s.reads()->readAgain());
        QCOMPARE(s.totalSale, Money::fromBaht(10 * kReceipts));
        QCOMPARE(s.reads()->text(), QString());
    }

    // A close that finds nothing it may close because its receipts'
    // payments could not be read says which read failed and why, not only
    // that receipts wait.
    void aCloseRefusedForReceiptsNotReadNamesTheRead()
    {
        removeReceipts(QStringLiteral("RC%"));
        const brontel::test::UndoOnExit remove([this] { removeReceipts(QStringLiteral("RC%")); });
        svc().exec(QStringLiteral("UPDATE bill_header SET DocDate = '2001-01-01 00:00:00' WHERE DocDate >= ?1"), {today()});
        QVERIFY(addReceipt(QStringLiteral("RC01"), today() + QStringLiteral(" 10:00:00"), QStringLiteral("10"),
                           {QStringLiteral("10")}));
        brontel::test::FaultProxy proxy(svc());
        const QString direct = prefs::get(prefs::ServerName);
        prefs::set(prefs::ServerName, proxy.base());
        const brontel::test::UndoOnExit back([direct] { prefs::set(prefs::ServerName, direct); });
        proxy.answer(QStringLiteral("GetBillPayment"), 500);

        CloseShiftState s;
        QVERIFY(run(s.loadPrepareCloseShift()).value.value_or(false));
        QCOMPARE(s.activeReceipts(), 1);
        QSignalSpy messages(&s, &CloseShiftState::message);
        run(s.doCloseShiftProcess());
        QString said;
        for (const QList<QVariant> &m : messages)
            said += m.value(0).toString();
        QVERIFY2(said.contains(QStringLiteral("GetBillPayment.php")), qPrintable(said));
        QCOMPARE(svc().scalar(QStringLiteral("SELECT IFNULL(ShiftsNo, '') FROM bill_header WHERE DocNo = 'RC01'")),
                 QString());
    }

    // On the screen, the same refusal is a message the cashier must read to
    // act on (which receipts, which read): it stays until dismissed, never a
    // bar that goes by itself.
    void aRefusedCloseStaysOnScreenUntilDismissed()
    {
        removeReceipts(QStringLiteral("RC%"));
        const brontel::test::UndoOnExit remove([this] { removeReceipts(QStringLiteral("RC%")); });
        svc().exec(QStringLiteral("UPDATE bill_header SET DocDate = '2001-01-01 00:00:00' WHERE DocDate >= ?1"), {today()});
        QVERIFY(addReceipt(QStringLiteral("RC02"), today() + QStringLiteral(" 10:00:00"), QStringLiteral("10"),
                           {QStringLiteral("10")}));
        brontel::test::FaultProxy proxy(svc());
        const QString direct = prefs::get(prefs::ServerName);
        prefs::set(prefs::ServerName, proxy.base());
        const brontel::test::UndoOnExit back([direct] { prefs::set(prefs::ServerName, direct); });

        CloseShift page;
        page.resize(1024, 768);
        page.show();
        QTRY_VERIFY_WITH_TIMEOUT(page.receipts()->model()->rowCount() > 0, 10000);
        QTRY_VERIFY(!page.state()->busy());
        proxy.answer(QStringLiteral("GetBillPayment"), 500);
        const auto closing = brontel::test::start(page.runClose(QString()));
        QMessageBox *box = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((box = page.findChild<QMessageBox *>(QStringLiteral("MessageDialog"))) != nullptr
                                     && box->isVisible(),
                                 30000);
        const QString said = box->informativeText();
        QVERIFY2(said.contains(QStringLiteral("GetBillPayment.php")), qPrintable(said));
        QVERIFY2(!ScreenTest::snackText().contains(QStringLiteral("GetBillPayment.php")),
                 qPrintable(ScreenTest::snackText()));
        // Up until its button is pressed: the close waits for it.
        QVERIFY(!closing->done);
        QCOMPARE(box->buttons().size(), 1);
        QTest::mouseClick(box->buttons().first(), Qt::LeftButton);
        QTRY_VERIFY(closing->done);
        QCOMPARE(svc().scalar(QStringLiteral("SELECT IFNULL(ShiftsNo, '') FROM bill_header WHERE DocNo = 'RC02'")),
                 QString());
    }

    // A load of another range started while an older one's read waits on
    // its way: the older reply lands last and shows nothing.
    void overlappingShiftListLoadsShowTheNewerRange()
    {
        QVERIFY(seedShiftReceipts(svc()));
        removeReceipts(QStringLiteral("RY%"));
        const brontel::test::UndoOnExit remove([this] { removeReceipts(QStringLiteral("RY%")); });
        const QDate yesterday = QDate::currentDate().addDays(-1);
        QVERIFY(addReceipt(QStringLiteral("RY01"), yesterday.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 12:00:00"),
                           QStringLiteral("70"), {QStringLiteral("70")}));
        brontel::test::GateProxy gate(svc());
        const QString direct = prefs::get(prefs::ServerName);
        prefs::set(prefs::ServerName, gate.base());
        const brontel::test::UndoOnExit back([direct] { prefs::set(prefs::ServerName, direct); });

        CloseShiftState s;
        s.dateFrom = yesterday;
        s.dateTo = yesterday;
        gate.holdAt(QStringLiteral("GetCloseShifts"), 1);
        auto older = brontel::test::start(s.loadPrepareCloseShift());
        QVERIFY2(brontel::test::spinUntil([&] { return gate.holding(); }), "the older load's read was not held");
        s.dateFrom = QDate::currentDate();
        s.dateTo = QDate::currentDate();
        QVERIFY(run(s.loadPrepareCloseShift()).value.value_or(false));
        QCOMPARE(s.PrepareShiftCloseData.size(), 3);
        QSignalSpy changed(&s, &CloseShiftState::receiptsChanged);
        gate.release();
        QVERIFY(brontel::test::spinUntil([&] { return older->done; }));
        QCOMPARE(older->value, std::optional<bool>(false));
        QCOMPARE(rowOf(s, QStringLiteral("RY01")), -1);
        QCOMPARE(s.PrepareShiftCloseData.size(), 3);
        QCOMPARE(s.buildSummary(), QStringLiteral("350.50"));
        QCOMPARE(changed.count(), 0);
        QCOMPARE(s.reads()->text(), QString());
    }

    // Refreshes asked for while one runs (returns to the home menu, the
    // refresh button) run once after it, never beside it, and each ask ends
    // with that one: what it waits for was read after it was asked.
    void dashboardRefreshesOneAtATime()
    {
        brontel::test::GateProxy gate(svc());
        const QString direct = prefs::get(prefs::ServerName);
        prefs::set(prefs::ServerName, gate.base());
        const brontel::test::UndoOnExit back([direct] { prefs::set(prefs::ServerName, direct); });
        HomePageState s;
        s.copySettings();
        gate.holdReplyAt(QStringLiteral("GetBillHeaderTrans"), 1);
        auto first = brontel::test::start(s.refreshIncome());
        QVERIFY2(brontel::test::spinUntil([&] { return gate.holding(); }), "the first refresh's read was not held");
        auto second = brontel::test::start(s.refreshIncome());
        auto third = brontel::test::start(s.refreshIncome());
        QVERIFY(!second->done && !third->done);   // they wait for the refresh after this one
        QCOMPARE(gate.passed(QStringLiteral("GetBillHeaderTrans")), 1);
        gate.release();
        QVERIFY(brontel::test::spinUntil([&] { return first->done && second->done && third->done; }));
        // The first, and one more for the two asked meanwhile.
        QCOMPARE(gate.passed(QStringLiteral("GetBillHeaderTrans")), 2);
        QCOMPARE(gate.passed(QStringLiteral("GetDailySale")), 2);
        QVERIFY(!s.refreshing());
    }
};

QTEST_MAIN(TestDayLists)
#include "tst_day_lists.moc"
