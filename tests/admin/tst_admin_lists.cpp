// Zones with their tables, and the sortable table and order-type lists,
// against the demo shop.
#include "ScreenTest.h"
#include "UndoOnExit.h"

#include "CallRunner.h"
#include "MasterLists.h"

#include "admin/OrderType.h"
#include "admin/OrderTypeState.h"
#include "admin/Seat.h"
#include "admin/SeatState.h"
#include "admin/Zone.h"
#include "admin/ZoneItemDialog.h"
#include "admin/ZoneState.h"
#include "client/CartApi.h"
#include "shell/ConfirmDialog.h"
#include "shell/DataItemDialog.h"
#include "shell/ReorderListModel.h"

#include <QListWidget>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

using namespace brontel::test;

// Exercises the zone, table and order-type lists through their state objects and their pages, and
// compares what the screen holds with what the service has stored. One environment is started and
// signed in as owner before the first test, and all tests share it, so rows added, renamed or
// moved by one are still there for the next. Tests therefore find their rows by name or read them
// afresh. Calls on the states go through run(), whose result tells apart a call that failed (ok())
// and one that answered no (value).
class TestAdminLists : public QObject
{
    Q_OBJECT
    std::unique_ptr<ScreenTest> m_env;
    // Lets a test read or change stored rows behind the screen's back.
    ServiceFixture &svc() { return m_env->service(); }

private slots:
    // Qt Test runs this first and skips the tests if it fails, so they use m_env without checking
    // it.
    void initTestCase()
    {
        m_env = std::make_unique<ScreenTest>();
        QVERIFY2(m_env->isRunning(), qPrintable(m_env->errorText()));
        QVERIFY2(m_env->signInAs(QStringLiteral("owner")), qPrintable(m_env->errorText()));
    }

    // The ticks are read back through a second ZoneState, so they must come from the service and
    // not from the memory of the state that set them.
    void zoneWithThreeTickedTablesReadsThemBack()
    {
        ZoneState s;
        QVERIFY(run(s.doInitial()).ok());
        QVERIFY(!s.tables.isEmpty());
        // Row -1 and record "-1" go with "Add", as the zone has neither yet; its real id is read
        // from the list afterwards.
        QVERIFY(*run(s.saveZone(QStringLiteral("Add"), -1, QStringLiteral("-1"), QStringLiteral("ห้องวีไอพี VIP"))).value);
        const int index = int(descriptions(s.rows()).indexOf(QStringLiteral("ห้องวีไอพี VIP")));
        QVERIFY(index >= 0);
        QVERIFY(*run(s.doEditProcess(index)).value);
        // There is one link for each table, ticked or not; selectCheck "1" marks the ticked ones.
        QCOMPARE(s.links.size(), s.tables.size());
        QStringList ticked;
        for (int i = 0; i < 3; ++i) {
            s.links[i].selectCheck = QStringLiteral("1");
            ticked.append(s.links[i].tableID);
        }
        const QString id = s.rows()[index].recordID;
        // saveZone takes no ticks as an argument: they travel in s.links, which doEditProcess
        // filled and the loop above changed.
        QVERIFY(*run(s.saveZone(QStringLiteral("Edit"), index, id, QStringLiteral("ห้องวีไอพี VIP"))).value);

        ZoneState again;
        QVERIFY(run(again.doInitial()).ok());
        QVERIFY(*run(again.doEditProcess(index)).value);
        QStringList read;
        for (const auto &l : again.links)
            if (l.selectCheck == "1")
                read.append(l.tableID);
        // Both lists follow the order of the links, so this compares order as well as content.
        QCOMPARE(read, ticked);
        // Order taking lists those three for the zone.
        const auto board = run(myAPI::getTableOrder(id, QStringLiteral("1")));
        QVERIFY(board.ok());
        QCOMPARE(board.value->size(), 3);
    }

    // The blank name is three spaces, not an empty text, so a check for emptiness alone would let
    // it through.
    void zoneSaveThatIsRefusedKeepsTheEditor_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        QTest::newRow("duplicate") << "สวน Garden" << "error.FoundDuplicateData";
        QTest::newRow("blank") << "   " << "app.MustBeEnter";
    }
    void zoneSaveThatIsRefusedKeepsTheEditor()
    {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        Zone page;
        page.show();
        QTRY_VERIFY(!page.state()->rows().isEmpty());
        const auto opened = run(page.doEditProcess(0));
        QVERIFY(opened.ok() && *opened.value);
        // QPointer turns null if the dialog is deleted, so the check after the save can notice a
        // closed editor without touching freed memory.
        QPointer<ZoneItemDialog> dialog = *opened.value;
        dialog->nameField()->setText(name);
        const auto saved = run(dialog->saveDialog());
        // The call itself succeeds and its answer is false: a refusal is a reply, not a failed
        // call.
        QVERIFY(saved.ok() && !*saved.value);
        QVERIFY(dialog && dialog->isVisible());
        const QByteArray id = expected.toLatin1();
        QVERIFY(ScreenTest::snackText().contains(qtTrId(id.constData())));
        QCOMPARE(dialog->nameField()->text(), name);
        dialog->reject();
    }

    // The zone's row is deleted directly in the database while the state still lists it. The
    // rename must then report an error and leave the old name in the list, since nothing was
    // stored.
    void zoneRenameOfAVanishedZoneIsNotShownAsSaved()
    {
        ZoneState s;
        QVERIFY(run(s.doInitial()).ok());
        QVERIFY(*run(s.saveZone(QStringLiteral("Add"), -1, QStringLiteral("-1"), QStringLiteral("ชั่วคราว Temp"))).value);
        const int index = int(descriptions(s.rows()).indexOf(QStringLiteral("ชั่วคราว Temp")));
        const QString id = s.rows()[index].recordID;
        QVERIFY(svc().exec("DELETE FROM dining_zone WHERE RecordID = ?1", {id}));
        QSignalSpy messages(&s, &SortableListState::message);
        QVERIFY(!*run(s.saveZone(QStringLiteral("Edit"), index, id, QStringLiteral("ใหม่ New"))).value);
        // last() is the latest signal and first() its first argument, the message text.
        QCOMPARE(messages.last().first().toString(), qtTrId("error.UnableSaveData"));
        QCOMPARE(s.rows()[index].description, QStringLiteral("ชั่วคราว Temp"));
    }

    // The dialog is built straight on the state, without a Zone page. The same delete is tried
    // twice, answered no and then yes, so only the answer can explain the different outcome.
    void zoneDeleteAsksFirst()
    {
        ZoneState s;
        QVERIFY(run(s.doInitial()).ok());
        QVERIFY(*run(s.saveZone(QStringLiteral("Add"), -1, QStringLiteral("-1"), QStringLiteral("ลบ Gone"))).value);
        const int index = int(descriptions(s.rows()).indexOf(QStringLiteral("ลบ Gone")));
        QVERIFY(*run(s.doEditProcess(index)).value);
        ZoneItemDialog dialog(&s, QStringLiteral("Edit"), index, s.rows()[index].recordID, QStringLiteral("ลบ Gone"));
        // The answer is set before the delete starts, so that the question does not wait for a
        // user.
        ConfirmDialog::setNextAnswers({false});
        QVERIFY(!*run(dialog.actionDelete()).value);
        QVERIFY(descriptions(s.rows()).contains(QStringLiteral("ลบ Gone")));
        ConfirmDialog::setNextAnswers({true});
        QVERIFY(*run(dialog.actionDelete()).value);
        QVERIFY(!descriptions(s.rows()).contains(QStringLiteral("ลบ Gone")));
    }

    // The name is taken from the list's own first row, so it is certain to exist. Neither the
    // duplicate nor the blank name may add a row to the list.
    void duplicateTableNameAnswersTheDuplicateCode()
    {
        SeatState s;
        QVERIFY(*run(s.getData()).value);
        const QString existing = s.rows().first().description;
        QSignalSpy messages(&s, &SortableListState::message);
        const int before = int(s.rows().size());
        QVERIFY(!*run(s.saveData(QStringLiteral("Add"), QStringLiteral("-1"), -1, existing)).value);
        QCOMPARE(messages.last().first().toString(), qtTrId("error.FoundDuplicateData") + " : " + existing);
        QCOMPARE(s.rows().size(), before);
        QVERIFY(!*run(s.saveData(QStringLiteral("Add"), QStringLiteral("-1"), -1, QStringLiteral("  "))).value);
        QCOMPARE(s.rows().size(), before);
    }

    void deleteThenDragPostsTheRemainingRowsOnly()
    {
        SeatState s;
        QVERIFY(*run(s.getData()).value);
        const ListViewModel gone = s.rows().at(1);
        QVERIFY(*run(s.deleteData(gone.recordID, gone.description)).value);
        // Deleting a table keeps its record and sets Status to "I", which is why later queries
        // filter on "A".
        QCOMPARE(svc().scalar("SELECT Status FROM dining_table WHERE RecordID = ?1", {gone.recordID}), QStringLiteral("I"));
        QVERIFY(!descriptions(s.rows()).contains(gone.description));
        // Counted after the delete, so n is both the number of rows left and the drop position
        // behind the last one.
        const int n = int(s.rows().size());
        const QString first = s.rows().first().recordID;
        // The first row dragged to the end.
        QVERIFY(*run(s.moveRow(0, n)).value);
        // Tables with IsPosDefault "Y" are left out here, so that the result has the same n rows
        // as the list.
        const auto order = svc().query("SELECT RecordID, SortID FROM dining_table WHERE Status = 'A' AND IsPosDefault <> 'Y' "
                                       "ORDER BY SortID");
        QCOMPARE(order.size(), n);
        // Positions must run from 0 without a gap. With four rows a, b, c, d, the move gives b, c,
        // d, a stored as 0, 1, 2, 3.
        for (int i = 0; i < n; ++i)
            QCOMPARE(order[i].value("SortID"), QString::number(i));
        QCOMPARE(order.last().value("RecordID"), first);
        QCOMPARE(s.rows().last().recordID, first);

        // The sale screen's table picker shows the new order.
        const auto board = run(myAPI::getTableOrder(QString(), QStringLiteral("1")));
        QVERIFY(board.ok());
        QStringList names;
        for (const auto &t : *board.value)
            names.append(t.tableName);
        // The picker may begin with tables that this list does not show, so only its last n names
        // are compared: with 6 names and n = 5, mid(1) drops the first.
        QCOMPARE(names.mid(names.size() - n), descriptions(s.rows()));
    }

    // A table with an open order stays in use and the user is told why; the
    // service refuses it too (an order opened between the check and the
    // write). Once its orders are closed it may go.
    void tableWithAnOpenOrderStaysInUse_data()
    {
        QTest::addColumn<QString>("orderStatus");
        QTest::addColumn<bool>("kept");
        QTest::newRow("open order") << "A" << true;
        QTest::newRow("closed order") << "C" << false;
    }
    // Runs once with an open order and once with a closed one; "kept" is the expected outcome and
    // turns each check below around.
    void tableWithAnOpenOrderStaysInUse()
    {
        QFETCH(QString, orderStatus);
        QFETCH(bool, kept);
        SeatState s;
        QVERIFY(*run(s.getData()).value);
        const ListViewModel table = s.rows().first();
        // Orders refer to a table by TableNo, not by RecordID, so the number is looked up for the
        // insert.
        const QString tableNo = svc().scalar("SELECT TableNo FROM dining_table WHERE RecordID = ?1", {table.recordID});
        svc().exec("DELETE FROM order_header WHERE OrderID = 'ODRKEEP'");
        // A failed check returns from the test at once, and the shop is shared, so the order must
        // be removed and the table made active again for later tests.
        brontel::test::UndoOnExit undo([&] {
            svc().exec("DELETE FROM order_header WHERE OrderID = 'ODRKEEP'");
            svc().exec("UPDATE dining_table SET Status = 'A' WHERE RecordID = ?1", {table.recordID});
        });
        QVERIFY(svc().exec("INSERT INTO order_header (OrderID, OrderStatus, TableNo, OrderAmount) VALUES ('ODRKEEP', ?1, ?2, '180')",
                           {orderStatus, tableNo}));
        if (kept) {
            // The service keeps a table with an open order in use.
            const HttpReply direct = svc().post("InActiveTable.php", {{"sDBF", svc().cloudId()}, {"sRecordID", table.recordID}});
            // The status is 200 although the table stays, so the refusal has to be read from the
            // stored row.
            QCOMPARE(direct.status, 200);
            QCOMPARE(svc().scalar("SELECT Status FROM dining_table WHERE RecordID = ?1", {table.recordID}), QStringLiteral("A"));
        }
        QSignalSpy messages(&s, &SortableListState::message);
        // deleteData answers true just when the table goes, hence the negation.
        QCOMPARE(*run(s.deleteData(table.recordID, table.description)).value, !kept);
        QCOMPARE(svc().scalar("SELECT Status FROM dining_table WHERE RecordID = ?1", {table.recordID}),
                 kept ? QStringLiteral("A") : QStringLiteral("I"));
        QVERIFY(!messages.isEmpty());
        QCOMPARE(messages.first().first().toString(),
                 kept ? qtTrId("admin.TableHasOpenOrder").arg(table.description)
                      : qtTrId("app.Delete") + QStringLiteral(" : ") + table.description);
        QCOMPARE(descriptions(s.rows()).contains(table.description), kept);
        undo.now();
    }

    void orderTypeDraggedToTheTop()
    {
        OrderTypeState s;
        QVERIFY(*run(s.getData()).value);
        QVERIFY(s.rows().size() >= 3);
        // The expected order is noted before the move: a, b, c with the third row dragged to the
        // top becomes c, a, b.
        const QStringList ids{s.rows()[2].recordID, s.rows()[0].recordID, s.rows()[1].recordID};
        QVERIFY(*run(s.moveRow(2, 0)).value);
        QStringList now;
        for (int i = 0; i < 3; ++i)
            now.append(s.rows()[i].recordID);
        QCOMPARE(now, ids);
        QCOMPARE(svc().scalar("SELECT SortID FROM order_type WHERE RecordID = ?1", {ids[0]}), QStringLiteral("0"));
    }

    void renameInPlaceAndRetryAfterARefusal()
    {
        Seat page;
        page.show();
        QTRY_VERIFY(!page.state()->rows().isEmpty());
        auto *state = page.state();
        const ListViewModel row = state->rows().first();
        QVERIFY(*run(state->saveData(QStringLiteral("Edit"), row.recordID, 0, QStringLiteral("โต๊ะริมหน้าต่าง Window"))).value);
        QCOMPARE(state->rows().first().description, QStringLiteral("โต๊ะริมหน้าต่าง Window"));
        // The state's rows and the model the view draws from are separate lists, and the rename
        // has to reach both.
        QCOMPARE(state->model()->rows().first().text, QStringLiteral("โต๊ะริมหน้าต่าง Window"));
        QCOMPARE(ScreenTest::snackText(), qtTrId("app.Save"));

        // A rename the service refuses comes back in the dialog as typed.
        const QString taken = state->rows().at(0).description;
        // Row 1 is given the name row 0 has just received, which makes it a sure duplicate.
        DataItemDialog *dialog = page.openItemDialog(1);
        dialog->field()->setText(taken);
        // Not wrapped in run(), so the outcome is awaited through the snack text below.
        dialog->saveDialog();
        QTRY_COMPARE(ScreenTest::snackText(), qtTrId("error.FoundDuplicateData") + " : " + taken);
        DataItemDialog *again = nullptr;
        // The dialog is looked up again on each try, since the one that comes back need not be the
        // object opened above.
        QTRY_VERIFY((again = page.findChild<DataItemDialog *>()) && again->isVisible());
        QCOMPARE(again->field()->text(), taken);
        again->reject();
    }

    // Goes through the model's moveRows, unlike the test that calls moveRow on the state, so it
    // also covers the link from a drop in the view to the save.
    void droppedRowStoresEveryPosition()
    {
        OrderType page;
        page.show();
        QTRY_VERIFY(page.state()->rows().size() >= 3);
        const QString moved = page.state()->rows().at(0).recordID;
        const int n = int(page.state()->rows().size());
        // What the list view does on a drop below the last row.
        QVERIFY(page.state()->model()->moveRows(QModelIndex(), 0, 1, QModelIndex(), n));
        // The drop returns before the save has finished; waiting for the snack keeps the SortID
        // query below from reading too early.
        QTRY_COMPARE(ScreenTest::snackText(), qtTrId("app.Save"));
        QTRY_COMPARE(page.state()->rows().last().recordID, moved);
        // Positions count from 0, so the last of n rows is stored as n - 1.
        QCOMPARE(svc().scalar("SELECT SortID FROM order_type WHERE RecordID = ?1", {moved}), QString::number(n - 1));
    }
};

QTEST_MAIN(TestAdminLists)
#include "tst_admin_lists.moc"
