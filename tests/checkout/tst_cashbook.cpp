// The cash book and shift closing against the demo shop: the sign rule,
// the totals, closing into one "LGN" document, a shift closed once, and
// another till's stale claim on the books taken over only on the cashier's yes.
#include "CallRunner.h"
#include "ChangedPreference.h"
#include "FullDisk.h"
#include "../sale/FaultProxy.h"
#include "ReceiptInProgress.h"
#include "UndoOnExit.h"
#include "ScreenTest.h"
#include "ShiftRows.h"

#include "checkout/CloseShift.h"
#include "checkout/CloseShiftState.h"
#include "checkout/Ledger.h"
#include "checkout/LedgerItemDialog.h"
#include "checkout/LedgerState.h"
#include "client/ReportApi.h"
#include "documents/JournalStore.h"
#include "documents/SaveJournal.h"
#include "shell/ConfirmDialog.h"

#include <QAbstractItemView>
#include <QDate>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include <optional>

using brontel::test::run;
using brontel::test::seedShiftReceipts;
using brontel::test::ScreenTest;
using brontel::test::ServiceFixture;

class TestCashBook : public QObject
{
    Q_OBJECT
    std::unique_ptr<ScreenTest> m_env;

    ServiceFixture &svc() { return m_env->service(); }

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
        ConfirmDialog::setNextAnswers({});
    }

    void signRule_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("stored"); // "" = refused
        QTest::newRow("in, typed negative") << "0" << "-50" << "50.00";
        QTest::newRow("out") << "1" << "50" << "-50.00";
        QTest::newRow("out, three decimals") << "1" << "12.345" << "-12.35";
        QTest::newRow("sales, as shift closing writes it") << "2" << "550" << "550.00";
        QTest::newRow("sales, typed negative") << "2" << "-550" << "550.00";
        QTest::newRow("not a number") << "0" << "12abc" << "";
        QTest::newRow("empty") << "1" << "" << "";
    }
    void signRule()
    {
        QFETCH(QString, type);
        QFETCH(QString, amount);
        QFETCH(QString, stored);
        const auto out = LedgerState::signedAmount(type, amount);
        QCOMPARE(out.value_or(QString()), stored);
    }

    // Lines of 100.00 and -30.00 in cash plus a shift line of 250 in QR give
    // income 320.00 and cash 70.00; the closed header carries 320.0 and 70.0.
    void totalsAndClosing()
    {
        LedgerState s;
        run(s.doInitial());
        QVERIFY(s.ledgerTempList.isEmpty());
        // The sales type comes from shift closing only.
        QCOMPARE(s.updateTypeDropdownItems.size(), 2);
        const QString in = myAPI::seekLedgerUpdateType(s.dataUpdateTypeList, "0");
        const QString out = myAPI::seekLedgerUpdateType(s.dataUpdateTypeList, "1");
        QVERIFY(run(s.saveData("Add", "", -1, "Float", "100", "", in)).value.value_or(false));
        QVERIFY(run(s.saveData("Add", "", -1, "Ice", "30", "", out)).value.value_or(false));
        QVERIFY(run(myAPI::saveLedgerItemTemp("", "2", "QR", "Sale QR", "250")).value->ok());
        QVERIFY(run(s.loadData()).value.value_or(false));
        QCOMPARE(s.ledgerTempList.size(), 3);
        QCOMPARE(s.ledgerTempList.at(1).amount, QStringLiteral("-30.00"));
        QCOMPARE(s.totalIncome.postText(), QStringLiteral("320.00"));
        QCOMPARE(s.totalCash.postText(), QStringLiteral("70.00"));

        // Editing opens the amount without its sign; the shift line's type is known too.
        const auto edit = s.tapLine(1);
        QVERIFY(edit);
        QCOMPARE(edit->amount, QStringLiteral("30.00"));
        QCOMPARE(edit->mode, QStringLiteral("Edit"));

        QSignalSpy messages(&s, &LedgerState::message);
        const auto closed = run(s.doSaveLedger());
        QCOMPARE(closed.value.value_or(LedgerState::CloseResult::Failed), LedgerState::CloseResult::Closed);
        QVERIFY2(messages.isEmpty(), messages.isEmpty() ? "" : qPrintable(messages.first().first().toString()));
        const auto header = svc().query(QStringLiteral("SELECT DocNo, Income, Cash FROM ledger_header ORDER BY rowid DESC LIMIT 1"));
        QCOMPARE(header.size(), 1);
        QVERIFY(header.at(0).value("DocNo").startsWith(QStringLiteral("LGN")));
        QCOMPARE(header.at(0).value("Income"), QStringLiteral("320.00"));
        QCOMPARE(header.at(0).value("Cash"), QStringLiteral("70.00"));
        QCOMPARE(svc().scalar(QStringLiteral("SELECT group_concat(ItemNo || ':' || Amount, ' ') FROM ledger_detail WHERE DocNo = ?1"),
                              {header.at(0).value("DocNo")}),
                 QStringLiteral("1:100.00 2:-30.00 3:250"));
        QCOMPARE(svc().scalar(QStringLiteral("SELECT count(*) FROM ledger_temp")), QStringLiteral("0"));
    }

    // Lines of 10.10, 20.20 and 30.30 close with header totals of 60.60,
    // not the 60.599999999999994 of summed doubles.
    void headerTotalsAreExact()
    {
        LedgerState s;
        run(s.doInitial());
        const QString in = myAPI::seekLedgerUpdateType(s.dataUpdateTypeList, "0");
        for (const char *amount : {"10.10", "20.20", "30.30"})
            QVERIFY(run(s.saveData("Add", "", -1, "Float", QString::fromLatin1(amount), "", in)).value.value_or(false));
        QCOMPARE(s.totalIncome.postText(), QStringLiteral("60.60"));
        QCOMPARE(run(s.doSaveLedger()).value, LedgerState::CloseResult::Closed);
        const auto header = svc().query(QStringLiteral("SELECT Income, Cash FROM ledger_header ORDER BY rowid DESC LIMIT 1"));
        QCOMPARE(header.at(0).value("Income"), QStringLiteral("60.60"));
        QCOMPARE(header.at(0).value("Cash"), QStringLiteral("60.60"));
    }

    // The sales line shift closing wrote opens no editor and cannot be saved
    // over or deleted: its income of 550 stays 550.
    void shiftSalesLineStaysAsWritten()
    {
        QVERIFY(run(myAPI::saveLedgerItemTemp("", "2", "CS", "Sale Cash", "550")).value->ok());
        LedgerState s;
        run(s.doInitial());
        QCOMPARE(s.ledgerTempList.size(), 1);
        const QString recordID = s.ledgerTempList.at(0).recordID;
        QSignalSpy messages(&s, &LedgerState::message);
        QVERIFY(!s.tapLine(0));
        QCOMPARE(messages.takeFirst().first().toString(), qtTrId("checkout.ShiftLineNotEditable"));
        const QString sale = myAPI::seekLedgerUpdateType(s.dataUpdateTypeList, "2");
        QVERIFY(!run(s.saveData("Edit", recordID, 0, "Sale Cash", "550", "CS", sale)).value.value_or(true));
        QVERIFY(!run(s.deleteData(recordID, "Sale Cash")).value.value_or(true));
        QCOMPARE(svc().scalar(QStringLiteral("SELECT group_concat(Amount) FROM ledger_temp")), QStringLiteral("550"));
        QCOMPARE(s.totalIncome.postText(), QStringLiteral("550.00"));
    }

    // A refused or unreadable amount, no lines, and a refused write all say so
    // and keep the lines.
    void failuresSaySoAndKeepTheLines()
    {
        LedgerState s;
        run(s.doInitial());
        QSignalSpy messages(&s, &LedgerState::message);
        QCOMPARE(run(s.doSaveLedger()).value, LedgerState::CloseResult::NoData);
        QCOMPARE(messages.takeFirst().first().toString(), qtTrId("msg.NoData"));

        QVERIFY(!run(s.saveData("Add", "", -1, "Tips", "ten", "", s.updateTypeDropdownValue)).value.value_or(true));
        QVERIFY(!messages.isEmpty());
        QVERIFY(messages.takeFirst().first().toString().contains(QStringLiteral("ten")));
        QCOMPARE(svc().scalar(QStringLiteral("SELECT count(*) FROM ledger_temp")), QStringLiteral("0"));

        QVERIFY(run(s.saveData("Add", "", -1, "Tips", "10", "", s.updateTypeDropdownValue)).value.value_or(false));
        // The document numbers cannot be drawn: nothing is stored, the lines stay.
        brontel::test::UndoOnExit putBack(svc(), QStringLiteral("ALTER TABLE ledger_header_away RENAME TO ledger_header"));
        svc().exec(QStringLiteral("ALTER TABLE ledger_header RENAME TO ledger_header_away"));
        QCOMPARE(run(s.doSaveLedger()).value, LedgerState::CloseResult::Failed);
        QVERIFY(!messages.isEmpty());
        putBack.now();
        QCOMPARE(svc().scalar(QStringLiteral("SELECT count(*) FROM ledger_temp")), QStringLiteral("1"));
        QCOMPARE(s.ledgerTempList.size(), 1);
        // The retry closes with the same number, once.
        const QString before = svc().scalar(QStringLiteral("SELECT count(*) FROM ledger_header"));
        QCOMPARE(run(s.doSaveLedger()).value, LedgerState::CloseResult::Closed);
        QCOMPARE(svc().scalar(QStringLiteral("SELECT count(*) FROM ledger_header")).toInt(), before.toInt() + 1);
    }

    // A cash-book line whose amount is no number is a read that failed,
    // never a line of 0: the screen says so with the script, shows no total
    // and closes nothing from it.
    void aLineAmountThatIsNoNumberIsNotRead()
    {
        brontel::test::FaultProxy proxy(svc());
        auto through = brontel::test::changedPreference(prefs::ServerName, proxy.base());
        proxy.answer(QStringLiteral("GetLedgerTemp"), 200,
                     QByteArrayLiteral(R"([{"RecordID":"1","UpdateType":"0","PayType":"CS","Description":"Float","Amount":"100"},)"
                                       R"({"RecordID":"2","UpdateType":"1","PayType":"CS","Description":"Ice","Amount":"a lot"}])"));
        const QString closes = svc().scalar(QStringLiteral("SELECT count(*) FROM ledger_header"));
        Ledger ledger;
        ledger.resize(800, 600);
        ledger.show();
        QTRY_COMPARE(ledger.state()->updateTypeDropdownItems.size(), 2);
        QTRY_VERIFY(!ledger.state()->reads()->text().isEmpty());
        QVERIFY2(ledger.state()->reads()->text().contains(QStringLiteral("GetLedgerTemp.php")),
                 qPrintable(ledger.state()->reads()->text()));
        QVERIFY(!ledger.findChild<QLabel *>(QStringLiteral("income"))->text().contains(QStringLiteral("100.00")));
        QVERIFY(run(ledger.state()->doSaveLedger()).value != LedgerState::CloseResult::Closed);
        QCOMPARE(svc().scalar(QStringLiteral("SELECT count(*) FROM ledger_header")), closes);
    }

    // Receipts of 100, 250.50 and a cancelled 40: a total of 350.50, one
    // cash-book line per payment group, one shift record, the two active
    // receipts stamped; a second close of the same range does nothing.
    void shiftClosesOnce()
    {
        QVERIFY(seedShiftReceipts(svc()));
        brontel::test::UndoOnExit clearShifts(svc(), QStringLiteral("DELETE FROM sale_shift"));
        CloseShiftState s;
        QVERIFY(run(s.loadPrepareCloseShift()).value.value_or(false));
        QCOMPARE(s.PrepareShiftCloseData.size(), 3);
        QCOMPARE(s.buildSummary(), QStringLiteral("350.50"));
        QCOMPARE(s.totalText(), QStringLiteral("350.50"));
        QCOMPARE(s.paymentGroupList.size(), 2);

        QCOMPARE(run(s.doCloseShiftProcess()).value, CloseShiftState::CloseResult::Closed);
        const auto shift = svc().query(QStringLiteral("SELECT ShiftsNo, SaleAmount FROM sale_shift WHERE UserID = 'cashier'"));
        QCOMPARE(shift.size(), 1);
        QVERIFY(shift.at(0).value("ShiftsNo").startsWith(QStringLiteral("CST")));
        QCOMPARE(shift.at(0).value("SaleAmount"), QStringLiteral("350.50"));
        QCOMPARE(svc().scalar(QStringLiteral("SELECT group_concat(DocNo) FROM bill_header WHERE ShiftsNo = ?1"), {shift.at(0).value("ShiftsNo")}),
                 QStringLiteral("RT01,RT02"));
        QCOMPARE(svc().scalar(QStringLiteral("SELECT count(*) FROM bill_payment WHERE ShiftsNo = ?1"), {shift.at(0).value("ShiftsNo")}),
                 QStringLiteral("2"));
        QCOMPARE(svc().scalar(QStringLiteral("SELECT group_concat(UpdateType || '/' || PayType || '/' || Amount, ' ') FROM ledger_temp")),
                 QStringLiteral("2/CS/100.00 2/QR/250.50"));

        // Again: only the cancelled receipt is listed, and nothing is closed.
        QVERIFY(run(s.loadPrepareCloseShift()).value.value_or(false));
        QCOMPARE(s.PrepareShiftCloseData.size(), 1);
        QCOMPARE(s.PrepareShiftCloseData.at(0).status, QStringLiteral("I"));
        QCOMPARE(run(s.doCloseShiftProcess()).value, CloseShiftState::CloseResult::NoData);
        QCOMPARE(svc().scalar(QStringLiteral("SELECT count(*) FROM sale_shift WHERE UserID = 'cashier'")), QStringLiteral("1"));
        QCOMPARE(svc().scalar(QStringLiteral("SELECT count(*) FROM ledger_temp")), QStringLiteral("2"));
        clearShifts.now();
    }

    // A receipt a stopped till left in progress (its header stored, its
    // payment not) is listed as in progress at that till, and the shift's
    // total counts only the receipts paid.
    void shiftListShowsAReceiptInProgress()
    {
        QVERIFY(seedShiftReceipts(svc()));
        brontel::test::UndoOnExit removeHeader(svc(), QStringLiteral("DELETE FROM bill_header WHERE DocNo = 'RT09'"));
        brontel::test::UndoOnExit removePayment(svc(), QStringLiteral("DELETE FROM bill_payment WHERE DocNo = 'RT09'"));
        const QString till = brontel::test::leaveReceiptInProgress(QStringLiteral("RT09"), QStringLiteral("253.00"),
                                                                   QStringLiteral("cashier"));
        QVERIFY(!till.isEmpty());
        CloseShiftState s;
        QVERIFY(run(s.loadPrepareCloseShift()).value.value_or(false));
        QCOMPARE(s.PrepareShiftCloseData.size(), 4);
        QCOMPARE(s.buildSummary(), QStringLiteral("350.50"));
        QCOMPARE(s.totalText(), QStringLiteral("350.50"));
        int row = -1;
        for (int i = 0; i < s.PrepareShiftCloseData.size(); ++i)
            if (s.PrepareShiftCloseData.at(i).docNo == u"RT09")
                row = i;
        QVERIFY(row >= 0);
        QVERIFY(s.inProgress(row));
        const QString since = s.PrepareShiftCloseData.at(row).docDate.mid(11, 5);
        const QString where = qtTrId("receipt.InProgressAt").arg(till, since);
        QCOMPARE(s.paymentText(row), where);

        CloseShift shift;
        shift.resize(1024, 768);
        shift.show();
        QTRY_COMPARE(shift.receipts()->model()->rowCount(), 4);
        QTRY_COMPARE(shift.findChild<QLabel *>(QStringLiteral("total"))->text(), QStringLiteral("350.50"));
        const QString card = shift.receipts()->model()->index(row, 0).data(Qt::AccessibleTextRole).toString();
        QVERIFY2(card.contains(where) && card.contains(qtTrId("checkout.NotCountedYet")), qPrintable(card));

        // Paid by its till: counted.
        QVERIFY(brontel::test::payReceiptInProgress(QStringLiteral("RT09"), QStringLiteral("253.00")));
        QVERIFY(run(s.loadPrepareCloseShift()).value.value_or(false));
        QCOMPARE(s.buildSummary(), QStringLiteral("603.50"));
        QVERIFY(!s.inProgress(row));
    }

    // A failure part-way is reported; the retry resumes with the same shift
    // number and books nothing twice.
    void shiftCloseResumesAfterAFailure()
    {
        QVERIFY(seedShiftReceipts(svc()));
        CloseShiftState s;
        QVERIFY(run(s.loadPrepareCloseShift()).value.value_or(false));
        QSignalSpy messages(&s, &CloseShiftState::message);
        brontel::test::UndoOnExit putBack(svc(), QStringLiteral("ALTER TABLE ledger_temp_away RENAME TO ledger_temp"));
        svc().exec(QStringLiteral("ALTER TABLE ledger_temp RENAME TO ledger_temp_away"));
        QCOMPARE(run(s.doCloseShiftProcess()).value, CloseShiftState::CloseResult::Failed);
        QVERIFY(!messages.isEmpty());
        putBack.now();
        QCOMPARE(run(s.doCloseShiftProcess()).value, CloseShiftState::CloseResult::Closed);
        QCOMPARE(svc().scalar(QStringLiteral("SELECT count(*) FROM sale_shift")), QStringLiteral("1"));
        QCOMPARE(svc().scalar(QStringLiteral("SELECT count(*) FROM ledger_temp")), QStringLiteral("2"));
        QCOMPARE(svc().scalar(QStringLiteral("SELECT count(DISTINCT ShiftsNo) FROM bill_header WHERE DocNo IN ('RT01','RT02')")),
                 QStringLiteral("1"));
    }

    // The till's own disk fills once the first receipt's stamp has left:
    // the close stops there and says what the service holds, counted. With
    // space back, Close again goes on from that step at once (no restart):
    // one shift record, each receipt stamped once, each group booked once.
    void shiftCloseGoesOnOnceTheDiskTakesWritesAgain()
    {
        QVERIFY(seedShiftReceipts(svc()));
        brontel::test::UndoOnExit clearShifts(svc(), QStringLiteral("DELETE FROM sale_shift"));
        CloseShiftState s;
        QVERIFY(run(s.loadPrepareCloseShift()).value.value_or(false));
        QSignalSpy messages(&s, &CloseShiftState::message);
        const QString folder = QFileInfo(journal::store::fileName()).absolutePath();
        std::optional<FullDisk> full;
        journal::setLeaving([&](const journal::SaveJournal &, const QString &step) {
            if (step == QLatin1String("stamp-RT01") && !full)
                full.emplace(folder);
        });
        const auto unhook = qScopeGuard([] { journal::setLeaving({}); });
        QCOMPARE(run(s.doCloseShiftProcess()).value, CloseShiftState::CloseResult::Failed);
        QVERIFY(full);
        QCOMPARE(messages.size(), 1);
        const QString told = messages.first().first().toString();
        QVERIFY2(told.contains(QDir::toNativeSeparators(folder)), qPrintable(told));
        // The writes stored before the stop are counted, every placeholder filled.
        const QRegularExpression counted(
            QRegularExpression::escape(qtTrId("client.StepsStored")).replace(QStringLiteral("\\%1"), QStringLiteral("\\d+")));
        QVERIFY2(told.contains(counted), qPrintable(told));
        static const QRegularExpression placeholder(QStringLiteral("%\\d"));
        QVERIFY2(!told.contains(placeholder), qPrintable(told));
        QCOMPARE(svc().scalar(QStringLiteral("SELECT count(*) FROM bill_header WHERE DocNo = 'RT01' AND ShiftsNo LIKE 'CST%'")),
                 QStringLiteral("1"));
        QCOMPARE(svc().scalar(QStringLiteral("SELECT count(*) FROM sale_shift")), QStringLiteral("0"));

        full.reset();
        messages.clear();
        QSignalSpy notes(&s, &CloseShiftState::told);
        const auto again = run(s.doCloseShiftProcess());
        QVERIFY2(again.ok(), qPrintable(again.why()));
        QVERIFY2(messages.isEmpty(), qPrintable(messages.value(0).value(0).toString()));
        QCOMPARE(*again.value, CloseShiftState::CloseResult::Closed);
        QCOMPARE(notes.size(), 1);
        const QString shiftNo = svc().scalar(QStringLiteral("SELECT ShiftsNo FROM sale_shift"));
        QCOMPARE(svc().scalar(QStringLiteral("SELECT count(*) FROM sale_shift")), QStringLiteral("1"));
        QVERIFY(shiftNo.startsWith(QStringLiteral("CST")));
        brontel::test::checkShiftStamped(svc(), shiftNo);
        QVERIFY(journal::SaveJournal::unfinished(QStringLiteral("shift-close")).isEmpty());
        clearShifts.now();
    }

    // The screens: the footer follows the lines; the line dialog hands what
    // was typed to the save; closing asks first.
    void screens()
    {
        svc().exec(QStringLiteral("DELETE FROM ledger_temp"));
        Ledger ledger;
        ledger.resize(800, 600);
        ledger.show();
        QTRY_COMPARE(ledger.state()->updateTypeDropdownItems.size(), 2);
        QVERIFY(!ledger.findChild<QWidget *>(QStringLiteral("ledgerFooter"))->isVisible());
        ledger.doEntryData(-1);
        auto *dialog = ledger.findChild<LedgerItemDialog *>();
        QVERIFY(dialog);
        dialog->descriptionField()->setText(QStringLiteral("Float"));
        dialog->amountField()->setText(QStringLiteral("500"));
        dialog->saveDialog();
        QTRY_COMPARE(ledger.list()->model()->rowCount(), 1);
        QTRY_VERIFY(ledger.findChild<QWidget *>(QStringLiteral("ledgerFooter"))->isVisible());
        QVERIFY(ledger.findChild<QLabel *>(QStringLiteral("income"))->text().endsWith(QStringLiteral("500.00")));
        for (QWidget *w : ledger.findChildren<QWidget *>())
            if (w->inherits("QAbstractButton") && w->isVisible())
                QVERIFY2(!w->accessibleName().isEmpty(), qPrintable(w->objectName()));

        ConfirmDialog::setNextAnswers({false});
        run(ledger.closeLedger());
        QCOMPARE(svc().scalar(QStringLiteral("SELECT count(*) FROM ledger_temp")), QStringLiteral("1"));

        QVERIFY(seedShiftReceipts(svc()));
        CloseShift shift;
        shift.resize(900, 600);
        shift.show();
        QTRY_COMPARE(shift.receipts()->model()->rowCount(), 3);
        QCOMPARE(shift.findChild<QLabel *>(QStringLiteral("total"))->text(), QStringLiteral("350.50"));
        // The period by payment group, with the shift's total handed in.
        shift.showDialogGroupPayment();
        auto *groups = shift.window()->findChild<QDialog *>(QString(), Qt::FindDirectChildrenOnly);
        QVERIFY(groups);
        bool totalShown = false;
        QTRY_VERIFY((totalShown = [&] {
            for (QLabel *l : groups->findChildren<QLabel *>())
                if (l->text() == QStringLiteral("350.50"))
                    return true;
            return false;
        }()));
        groups->close();
    }

    // Lines and receipts stored behind the screen's back show after a pull,
    // the refresh button or F5.
    void refreshShowsWhatChangedElsewhere_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("how");
        for (const char *screen : {"ledger", "shift"})
            for (const char *how : {"drag", "button", "F5"})
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(screen, how))) << screen << how;
    }
    void refreshShowsWhatChangedElsewhere()
    {
        QFETCH(QString, screen);
        QFETCH(QString, how);
        svc().exec(QStringLiteral("DELETE FROM bill_header WHERE DocNo = 'RT04'"));
        brontel::test::UndoOnExit removeReceipt(svc(), QStringLiteral("DELETE FROM bill_header WHERE DocNo = 'RT04'"));
        QVERIFY(seedShiftReceipts(svc()));
        std::unique_ptr<QWidget> page;
        QAbstractItemView *list = nullptr;
        std::unique_ptr<QSignalSpy> loads;
        if (screen == u"ledger") {
            auto *ledger = new Ledger;
            page.reset(ledger);
            list = ledger->list();
            loads = std::make_unique<QSignalSpy>(ledger->state(), &LedgerState::loading);
        } else {
            auto *shift = new CloseShift;
            page.reset(shift);
            list = shift->receipts();
            loads = std::make_unique<QSignalSpy>(shift->state(), &CloseShiftState::loading);
        }
        page->resize(900, 600);
        page->show();
        // The first load has ended before anything changes behind its back.
        QTRY_VERIFY(std::any_of(loads->cbegin(), loads->cend(), [](const QList<QVariant> &a) { return !a.value(0).toBool(); }));
        QAbstractItemModel *model = list->model();
        const int loaded = screen == u"ledger" ? 0 : 3;
        QCOMPARE(model->rowCount(), loaded);
        if (screen == u"ledger")
            svc().exec(QStringLiteral("INSERT INTO ledger_temp (UserName, UpdateType, Description, Amount)"
                                      " VALUES ('cashier', 'IN', 'Float', '300')"));
        else
            svc().exec(QStringLiteral("INSERT INTO bill_header (DocNo, Status, UpdateType, DocDate, UserID, GrandTotalAmount)"
                                      " VALUES ('RT04', 'A', 'POS', ?1, 'cashier', '12')"),
                       {QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 13:00:00")});
        ScreenTest::refreshAs(how, list);
        QTRY_COMPARE(model->rowCount(), loaded + 1);
        removeReceipt.now();
    }

    // Another till's claim on the books, left stale: after the close finds
    // it, the screen asks whether to take it over; yes closes the books over
    // it, no leaves the claim and what was to be closed.
    void takeOverIsAskedOnTheScreen_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<bool>("yes");
        for (const char *screen : {"ledger", "shift"})
            for (const bool yes : {true, false})
                QTest::addRow("%s, %s", screen, yes ? "yes" : "no") << QString::fromLatin1(screen) << yes;
    }
    void takeOverIsAskedOnTheScreen()
    {
        QFETCH(QString, screen);
        QFETCH(bool, yes);
        const bool shift = screen == u"shift";
        const QString type = shift ? QStringLiteral("CST") : QStringLiteral("LGN");
        // Claims; a take-over's note (" >" and the close it took over) waits
        // for the stopped till to come back.
        const QString claims =
            QStringLiteral("SELECT count(*) FROM ledger_temp WHERE UpdateType = ?1 AND Description NOT LIKE '% >%'");
        const QString closed = shift ? QStringLiteral("SELECT count(*) FROM sale_shift")
                                     : QStringLiteral("SELECT count(*) FROM ledger_header");
        if (shift)
            QVERIFY(seedShiftReceipts(svc()));
        else
            QVERIFY(svc().exec(QStringLiteral("INSERT INTO ledger_temp (UserName, UpdateType, PayType, Description, Amount)"
                                              " VALUES ('cashier', '0', 'CS', 'Float', '100.00')")));
        brontel::test::UndoOnExit undo(svc(), QStringLiteral("DELETE FROM ledger_temp"));
        // Claimed ten minutes ago by a till that never came back.
        QVERIFY(svc().exec(QStringLiteral("INSERT INTO ledger_temp (UserName, UpdateType, PayType, Description, Amount)"
                                          " VALUES ('cashier', ?1, '', ?1 || '-9901 @' ||"
                                          " (CAST(strftime('%s', 'now') AS INTEGER) - 600) || '@TILL-B', '0')"),
                           {type}));
        const int before = svc().scalar(closed).toInt();
        // Asked at once: this till first sees the claim as it asks.
        booksclaim::takeOverAfterMs = 0;
        const auto restoreAge = qScopeGuard([] { booksclaim::takeOverAfterMs = booksclaim::kTakeOverAfterSeconds * 1000; });

        std::unique_ptr<CloseShift> shiftPage;
        std::unique_ptr<Ledger> bookPage;
        // A close through the state alone, as the screen's own would run.
        const auto closeAgain = [&] {
            return int(shift ? run(shiftPage->state()->doCloseShiftProcess()).value.value_or(booksclaim::Closed::Failed)
                             : run(bookPage->state()->doSaveLedger()).value.value_or(booksclaim::Closed::Failed));
        };
        if (shift) {
            shiftPage = std::make_unique<CloseShift>();
            shiftPage->resize(900, 600);
            shiftPage->show();
            QTRY_COMPARE(shiftPage->receipts()->model()->rowCount(), 3);
            ConfirmDialog::setNextAnswers({true, yes});
            run(shiftPage->closeShift());
        } else {
            bookPage = std::make_unique<Ledger>();
            bookPage->resize(800, 600);
            bookPage->show();
            QTRY_COMPARE(bookPage->list()->model()->rowCount(), 1);
            ConfirmDialog::setNextAnswers({true, yes});
            run(bookPage->closeLedger());
        }
        // The close was refused and the question asked after it.
        QTRY_COMPARE(ConfirmDialog::pendingAnswers(), 0);
        if (yes) {
            QTRY_COMPARE(svc().scalar(closed).toInt(), before + 1);
            QTRY_COMPARE(svc().scalar(claims, {type}), QStringLiteral("0"));
            // The close runs on after its record: the next row starts only
            // once it ended.
            QTRY_VERIFY(shift ? !shiftPage->state()->busy() : !bookPage->state()->busy());
        } else {
            // Nothing runs or ran: the next close finds the books held as
            // before (and is answered no again).
            ConfirmDialog::setNextAnswers({false});
            QCOMPARE(closeAgain(), int(booksclaim::Closed::Held));
            QTRY_COMPARE(ConfirmDialog::pendingAnswers(), 0);
            QCOMPARE(svc().scalar(claims, {type}), QStringLiteral("1"));
            QCOMPARE(svc().scalar(closed).toInt(), before);
        }
    }
};

QTEST_MAIN(TestCashBook)
#include "tst_cashbook.moc"
