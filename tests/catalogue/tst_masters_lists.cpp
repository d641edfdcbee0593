// Product types, remarks and departments against the real stand-in service:
// what each save's answer does to the list, the order a drag stores, and the
// product types a department serves.
#include "ScreenTest.h"
#include "ChangedPreference.h"
#include "UndoOnExit.h"
#include "CallRunner.h"
#include "MasterLists.h"

#include "catalogue/DepartmentItemDialogState.h"
#include "catalogue/DepartmentState.h"
#include "catalogue/ProductTypeState.h"
#include "catalogue/RemarkState.h"
#include "shell/ReorderListModel.h"
#include "shell/PreferenceStore.h"

#include <QSignalSpy>
#include <QTest>

using brontel::test::descriptions;
using brontel::test::Messages;
using brontel::test::run;
using brontel::test::Unreachable;
using brontel::test::spinUntil;

namespace {

// Works the list states of the master screens directly: a test reads a list from the service,
// changes it through the state, and compares the state's rows, the messages sent and the database.
// Refusals are produced in the database with SQL triggers, and a lost connection by an Unreachable
// object that lives for one block. One service is shared and its data carries over from test to
// test, so tests that need a known list clear or add rows first, and triggers must be gone before
// the next test starts.
QStringList shown(const ReorderListModel &m)
{
    QStringList out;
    for (const auto &r : m.rows())
        out << r.text;
    return out;
}

} // namespace

// Qt Test runs the slots in the order they are declared. The test of the demo types has to stay
// first, because it expects the six types of the demo data and productTypesAre deletes them all in
// later tests.
class TestMastersLists : public QObject
{
    Q_OBJECT
    std::unique_ptr<brontel::test::ScreenTest> m_env;

    brontel::test::ServiceFixture &svc() { return m_env->service(); }

    // Exactly the product types named, in this order, added through the screen.
    void productTypesAre(ProductTypeState &state, const QStringList &names)
    {
        QVERIFY(svc().exec("DELETE FROM product_type"));
        // The links go with the types, so no department is left with a tick for a type that is
        // gone.
        QVERIFY(svc().exec("DELETE FROM department_product_type"));
        // A new entry has the record id "-1" and the row -1. They are added one by one, so the
        // order of the names becomes the order of the list.
        for (const QString &n : names)
            QVERIFY(run(state.saveData("Add", "-1", -1, n)).done);
        QCOMPARE(descriptions(state.rows()), names);
    }

private slots:
    void initTestCase()
    {
        m_env = std::make_unique<brontel::test::ScreenTest>();
        QVERIFY2(m_env->isRunning(), qPrintable(m_env->errorText()));
        QVERIFY2(m_env->signInAs("owner"), qPrintable(m_env->errorText()));
    }

    void loadsTheDemoTypesInTheirOrder()
    {
        ProductTypeState state;
        QVERIFY(run(state.doInitial()).done);
        QCOMPARE(state.rows().size(), 6);
        QCOMPARE(state.rows().first().description, QStringLiteral("อาหารจานเดียว Single dish"));
        // Positions count from 0 without gaps.
        QCOMPARE(state.positions(), (QList<int>{0, 1, 2, 3, 4, 5}));
        // The model behind the list on screen is separate from the state's rows, so the two are
        // compared wherever the order matters.
        QCOMPARE(shown(*state.model()), descriptions(state.rows()));
        QVERIFY(state.model()->reorderable());
    }

    // A drop as the list reports it; every position is stored before the
    // list is read again, and the list then shows the service's order.
    void dragStoresTheNewOrder_data()
    {
        // "to" is the gap the row is dropped into, counted while the row is still in its old
        // place. In a list of three, 0 to 3 puts A behind C, and 1 to 3 turns A, B, C into A, C,
        // B; 2 as the target there would leave B where it is.
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QStringList>("readBack");
        QTest::newRow("first dragged to the end") << 0 << 3 << QStringList{"B", "C", "A"};
        QTest::newRow("last dragged to the top") << 2 << 0 << QStringList{"C", "A", "B"};
        QTest::newRow("middle dragged below the last") << 1 << 3 << QStringList{"A", "C", "B"};
    }
    void dragStoresTheNewOrder()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QStringList, readBack);
        ProductTypeState state;
        productTypesAre(state, {"A", "B", "C"});
        // Attached after the list is filled, so the messages and signals of the three adds are not
        // counted.
        Messages messages(&state);
        QSignalSpy posted(&state, &SortableListState::positionsPosted);
        QSignalSpy busy(&state, &SortableListState::processing);

        // The drop moves the row on screen at once and reports old and new.
        QVERIFY(state.model()->moveRow({}, from, {}, to));
        // Checked before the event loop has run again: the new order must show without waiting for
        // the service.
        QCOMPARE(shown(*state.model()), readBack);
        // The drop hands back nothing to wait on, so the test spins until the first message
        // arrives.
        QVERIFY(spinUntil([&] { return !messages.texts.isEmpty(); }));

        QCOMPARE(posted.size(), 1);
        QCOMPARE(posted.at(0).at(0).toInt(), 3);  // every row posted, moved or not
        QCOMPARE(posted.at(0).at(1).toInt(), 0);
        QCOMPARE(messages.texts, QStringList{qtTrId("app.Save")});
        // The same order is asked for again after the service's answer, which shows that the new
        // read did not undo the drop.
        QCOMPARE(descriptions(state.rows()), readBack);
        QCOMPARE(shown(*state.model()), readBack);
        // Exactly two signals, the last of them false: busy is not reported for each row, and it
        // is switched off at the end.
        QCOMPARE(busy.size(), 2);
        QCOMPARE(busy.last().at(0).toBool(), false);
        // For the first data row this asks that B is stored at 0, C at 1 and A at 2.
        for (int i = 0; i < 3; ++i)
            QCOMPARE(svc().scalar("SELECT SortID FROM product_type WHERE Description = ?1", {readBack.at(i)}),
                     QString::number(i));
        // A fresh screen reads the same order.
        ProductTypeState again;
        QVERIFY(run(again.doInitial()).done);
        QCOMPARE(descriptions(again.rows()), readBack);
    }

    void moveAfterADeletePostsOnlyTheRowsLeft()
    {
        ProductTypeState state;
        productTypesAre(state, {"A", "B", "C", "D"});
        const QString b = state.rows().at(1).recordID;
        QVERIFY(run(state.deleteData(b, "B")).done);
        QCOMPARE(descriptions(state.rows()), (QStringList{"A", "C", "D"}));
        // The rows left are counted anew: after B is gone the positions are 0, 1, 2 and not 0, 2,
        // 3.
        QCOMPARE(state.positions(), (QList<int>{0, 1, 2}));
        QSignalSpy posted(&state, &SortableListState::positionsPosted);
        // Calls the state's own move, which can be awaited, instead of a drop on the model. D goes
        // from place 2 to 0, and the 3 posted rows show that the deleted type is not sent.
        QVERIFY(run(state.moveRow(2, 0)).done);
        QCOMPARE(posted.at(0).at(0).toInt(), 3);
        QCOMPARE(descriptions(state.rows()), (QStringList{"D", "A", "C"}));
    }

    // A position the service refuses: the list goes back to what the service
    // holds, and the user is told the order was not saved.
    void refusedReorderPutsTheListBack()
    {
        ProductTypeState state;
        productTypesAre(state, {"A", "B", "C"});
        brontel::test::UndoOnExit dropTrigger(svc(), "DROP TRIGGER no_sort");
        // Only the row of A is refused. The writes for B and C go through, so the service ends up
        // with an order that is neither the old one nor the one dropped.
        QVERIFY(svc().exec("CREATE TRIGGER no_sort BEFORE UPDATE OF SortID ON product_type "
                           "WHEN NEW.Description = 'A' BEGIN SELECT RAISE(ABORT, 'locked'); END"));
        Messages messages(&state);
        QVERIFY(state.model()->moveRow({}, 0, {}, 3));
        // The screen shows the dropped order at first, because the refusal is not known yet.
        QCOMPARE(shown(*state.model()), (QStringList{"B", "C", "A"}));
        QVERIFY(spinUntil([&] { return !messages.texts.isEmpty(); }));
        // Only the start is fixed; the message may go on after it.
        QVERIFY2(messages.last().startsWith(qtTrId("masters.OrderNotSaved")), qPrintable(messages.last()));
        // Dropped here and the result checked, since a trigger left behind would refuse changes of
        // order in later tests.
        QVERIFY(dropTrigger.now());
        // B and C took places 0 and 1; A kept its old place 1 and sorts after B by its id.
        QStringList expected;
        // The expected order is read from the database and not written out, because the list must
        // follow what was really stored.
        for (const auto &row : svc().query("SELECT Description FROM product_type WHERE Status = 'A' "
                                           "ORDER BY SortID, RecordID"))
            expected << row.value("Description");
        QCOMPARE(descriptions(state.rows()), expected);
        QCOMPARE(shown(*state.model()), expected);
    }

    // What each answer of a save does: the table of result codes as the
    // product-type screen shows them.
    void saveAnswers()
    {
        ProductTypeState state;
        productTypesAre(state, {"A", "B"});
        Messages messages(&state);
        // The record id stays the same through the renames below, so one variable serves all of
        // them. The 1 passed along with it is the row in the list.
        const QString b = state.rows().at(1).recordID;

        // Added: "app.Add : text" and the list read anew.
        QVERIFY(run(state.saveData("Add", "-1", -1, "C")).done);
        QCOMPARE(messages.last(), qtTrId("app.Add") + " : C");
        QCOMPARE(descriptions(state.rows()), (QStringList{"A", "B", "C"}));

        // Added twice: the duplicate named, nothing stored, the list read anew.
        QVERIFY(run(state.saveData("Add", "-1", -1, "A")).done);
        QCOMPARE(messages.last(), qtTrId("error.FoundDuplicateData") + " : A");
        QCOMPARE(svc().scalar("SELECT COUNT(*) FROM product_type WHERE Description = 'A'"), QStringLiteral("1"));
        QCOMPARE(descriptions(state.rows()), (QStringList{"A", "B", "C"}));

        // Renamed: in place, "app.Save".
        QVERIFY(run(state.saveData("Edit", b, 1, "Bee")).done);
        QCOMPARE(messages.last(), qtTrId("app.Save"));
        QCOMPARE(descriptions(state.rows()), (QStringList{"A", "Bee", "C"}));

        // Renamed to a name another type has: said so, the row keeps its name.
        const int before = int(messages.texts.size());
        // Counting the messages from here shows that each save sends exactly one; last() alone
        // could not tell a new message from an older one with the same text.
        QVERIFY(run(state.saveData("Edit", b, 1, "A")).done);
        QCOMPARE(messages.texts.size(), before + 1);
        QCOMPARE(messages.last(), qtTrId("error.FoundDuplicateData") + " : A");
        QCOMPARE(descriptions(state.rows()), (QStringList{"A", "Bee", "C"}));

        // Renamed to the same text: the service holds it; told as saved.
        QVERIFY(run(state.saveData("Edit", b, 1, "Bee")).done);
        QCOMPARE(messages.texts.size(), before + 2);
        QCOMPARE(descriptions(state.rows()), (QStringList{"A", "Bee", "C"}));

        // A type another terminal deleted answers "": not saved.
        QVERIFY(run(state.saveData("Edit", "999999", 1, "Gone")).done);
        QCOMPARE(messages.last(), qtTrId("error.UnableSaveData"));
        // Row 1 was passed with the unknown id, and that row is Bee. It must keep its name, so a
        // failed save may not write its text into the list.
        QCOMPARE(descriptions(state.rows()), (QStringList{"A", "Bee", "C"}));

        // No service: said so, nothing changes.
        {
            // The service is out of reach for as long as this object lives. It needs a name, since
            // a temporary would be gone before the next statement, and the braces bring the
            // service back for what follows.
            const Unreachable down;
            // done says only that the call ran to its end. It is true for refused and unreachable
            // saves as well, so the outcome has to be read from the message and the rows.
            QVERIFY(run(state.saveData("Edit", b, 1, "Bumble")).done);
        }
        QCOMPARE(messages.last(), qtTrId("client.ServiceNotReached"));
        QCOMPARE(descriptions(state.rows()), (QStringList{"A", "Bee", "C"}));
    }

    void deletedTypeLeavesItsDepartments()
    {
        ProductTypeState state;
        productTypesAre(state, {"A", "B"});
        const QString a = state.rows().at(0).recordID;
        // Written by SQL with the tick set, so the delete has a link to clear.
        QVERIFY(svc().exec("INSERT INTO department_product_type (DepartmentID, ProductTypeID, SelectCheck) "
                           "VALUES (1, ?1, '1')", {a}));
        Messages messages(&state);
        QVERIFY(run(state.deleteData(a, "A")).done);
        QCOMPARE(messages.last(), qtTrId("app.Delete") + " : A");
        QCOMPARE(descriptions(state.rows()), QStringList{"B"});
        // The type's row is kept and marked "I", while its links are really removed, as the count
        // of 0 below shows.
        QCOMPARE(svc().scalar("SELECT Status FROM product_type WHERE RecordID = ?1", {a}), QStringLiteral("I"));
        QCOMPARE(svc().scalar("SELECT COUNT(*) FROM department_product_type WHERE ProductTypeID = ?1", {a}),
                 QStringLiteral("0"));

        // A delete the service refuses keeps the row and says why.
        const QString b = state.rows().at(0).recordID;
        brontel::test::UndoOnExit dropTrigger(svc(), "DROP TRIGGER keep_types");
        // Deleting a type is an update of its Status, so that is the change the trigger has to
        // refuse. Remarks are removed for good, and their test uses a trigger on DELETE instead.
        QVERIFY(svc().exec("CREATE TRIGGER keep_types BEFORE UPDATE OF Status ON product_type "
                           "BEGIN SELECT RAISE(ABORT, 'locked'); END"));
        QVERIFY(run(state.deleteData(b, "B")).done);
        QVERIFY(dropTrigger.now());
        QCOMPARE(descriptions(state.rows()), QStringList{"B"});
        // The expected text comes from the client's own handling of a 500 answer, so its wording
        // is not repeated here.
        QCOMPARE(messages.last(), myAPI::WriteResult::of({500, {}}).userMessage());
    }

    void remarks()
    {
        QVERIFY(svc().exec("DELETE FROM remark"));
        RemarkState state;
        QVERIFY(run(state.doInitial()).done);
        QVERIFY(state.rows().isEmpty());
        // An empty list and a failed read both leave rows() empty; this flag tells them apart.
        QVERIFY(!state.readFailed());
        Messages messages(&state);

        QVERIFY(run(state.saveData("Add", "-1", -1, QStringLiteral("ไม่เผ็ด"))).done);
        QVERIFY(run(state.saveData("Add", "-1", -1, QStringLiteral("No ice"))).done);
        QCOMPARE(descriptions(state.rows()), (QStringList{QStringLiteral("ไม่เผ็ด"), "No ice"}));
        QVERIFY(run(state.saveData("Add", "-1", -1, QStringLiteral("No ice"))).done);
        QCOMPARE(messages.last(), qtTrId("error.FoundDuplicateData") + " : No ice");
        // The duplicate was told to the user, and the table holds two remarks and not three.
        QCOMPARE(svc().scalar("SELECT COUNT(*) FROM remark"), QStringLiteral("2"));

        // A refused delete keeps the row; a stored one removes it.
        const QString noIce = state.rows().at(1).recordID;
        brontel::test::UndoOnExit dropTrigger(svc(), "DROP TRIGGER keep_remarks");
        QVERIFY(svc().exec("CREATE TRIGGER keep_remarks BEFORE DELETE ON remark "
                           "BEGIN SELECT RAISE(ABORT, 'locked'); END"));
        // The same remark is deleted three times: refused by the trigger, then with no service,
        // then for real. It must survive the first two tries, or the third would have nothing to
        // remove.
        QVERIFY(run(state.deleteData(noIce, "No ice")).done);
        QVERIFY(dropTrigger.now());
        QCOMPARE(state.rows().size(), 2);
        QCOMPARE(messages.last(), myAPI::WriteResult::of({500, {}}).userMessage());
        {
            const Unreachable down;
            QVERIFY(run(state.deleteData(noIce, "No ice")).done);
        }
        QCOMPARE(state.rows().size(), 2);
        QCOMPARE(messages.last(), qtTrId("client.ServiceNotReached"));

        QVERIFY(run(state.deleteData(noIce, "No ice")).done);
        QCOMPARE(messages.last(), qtTrId("app.Delete") + " : No ice");
        QCOMPARE(descriptions(state.rows()), QStringList{QStringLiteral("ไม่เผ็ด")});
        // Removing the last remark has to leave both the list and the table empty.
        QVERIFY(run(state.deleteData(state.rows().at(0).recordID, QStringLiteral("ไม่เผ็ด"))).done);
        QVERIFY(state.rows().isEmpty());
        QCOMPARE(svc().scalar("SELECT COUNT(*) FROM remark"), QStringLiteral("0"));
    }

    void listThatCannotBeReadSaysSo()
    {
        RemarkState state;
        // The spy sits on the read state and not on the list state, because that is where a failed
        // read is told.
        QSignalSpy failed(state.reads(), &ReadState::changed);
        {
            const Unreachable down;
            QVERIFY(run(state.doInitial()).done);
        }
        QVERIFY(state.readFailed());
        // Nothing was shown before: nothing is, with the failure told.
        QVERIFY(state.rows().isEmpty());
        QCOMPARE(failed.size(), 1);
        // The text names the request that failed, not just that something did.
        QCOMPARE(state.reads()->text(), qtTrId("client.ReadNotReached").arg(QStringLiteral("GetRemarkList.php")));
        // A read that works must clear both the flag and the text, or the screen would go on
        // showing an old failure.
        QVERIFY(run(state.getData()).done);
        QVERIFY(!state.readFailed());
        QCOMPARE(state.reads()->text(), QString());
    }

    // Opening a department gives it a link per product type (all answered
    // before the read); the ticks are stored with the name.
    void departmentServesTheTypesTicked()
    {
        // Three types of its own, whatever earlier cases left.
        QVERIFY(svc().exec("INSERT INTO product_type (Description, Status, SortID) VALUES "
                           "('Grill', 'A', 10), ('Wok', 'A', 11), ('Pastry', 'A', 12)"));
        // With the links of department 2 gone, opening it has to make every link anew, which is
        // why all of them are expected unticked below.
        QVERIFY(svc().exec("DELETE FROM department_product_type WHERE DepartmentID = 2"));
        DepartmentState state;
        QVERIFY(run(state.doInitial()).done);
        // Types deleted by earlier tests are still in the table with Status "I", so only the
        // active ones are counted.
        QCOMPARE(state.productTypes().size(),
                 svc().scalar("SELECT COUNT(*) FROM product_type WHERE Status = 'A'").toInt());
        // The test uses positions 0, 1 and 2, so three types are the least it can work with.
        QVERIFY(state.productTypes().size() >= 3);
        const int cold = int(descriptions(state.rows()).indexOf(QStringLiteral("ครัวเย็น Cold kitchen")));
        // indexOf gives -1 for a missing name, which must not be used as a row.
        QVERIFY(cold >= 0);
        QSignalSpy edit(&state, &DepartmentState::editRequested);
        QVERIFY(run(state.doEditProcess(cold)).done);
        QCOMPARE(edit.size(), 1);
        // The links are ready as soon as the call has ended, one for each active type.
        QCOMPARE(state.links().size(), state.productTypes().size());
        for (const auto &l : state.links())
            QCOMPARE(l.selectCheck, QStringLiteral("0"));

        DepartmentItemDialogState editor(state.rows().at(cold).recordID, cold, "Edit",
                                         state.rows().at(cold).description, state.links());
        // Positions 0 and 2 are ticked and 1 is left out, so a tick stored for the wrong type
        // shows. Position 1 stays unticked in the database for the two cases further down.
        editor.setServed(0, true);
        editor.setServed(2, true);
        editor.name = QStringLiteral("ครัวเย็น Cold kitchen 2");
        AWAIT(stay, editor.doUpdateDepartmentItem());
        QCOMPARE(stay, QStringLiteral("N"));
        QStringList served;
        for (const auto &row : svc().query("SELECT ProductTypeID FROM department_product_type "
                                           "WHERE DepartmentID = 2 AND SelectCheck = '1'"))
            served << row.value("ProductTypeID");
        // The query asks for no order, so both lists are sorted as text before they are compared.
        served.sort();
        QStringList ticked{state.links().at(0).productTypeID, state.links().at(2).productTypeID};
        ticked.sort();
        QCOMPARE(served, ticked);
        // Hands the editor's result to the list; the new name must be in the row at once, as the
        // next line does not wait.
        state.actionBack("Edit", cold, editor.recordID(), editor.name);
        QCOMPARE(state.rows().at(cold).description, editor.name);

        // A duplicate name stays open and writes no link.
        DepartmentItemDialogState dup(editor.recordID(), cold, "Edit", editor.name, state.links());
        Messages messages(&dup);
        // A tick is changed together with a name that another department has. The link still being
        // "0" in the database shows that a refused name keeps the ticks from being stored too.
        dup.setServed(1, true);
        dup.name = QStringLiteral("บาร์ Bar");
        AWAIT(again, dup.doUpdateDepartmentItem());
        QCOMPARE(again, QStringLiteral("Y"));
        QCOMPARE(messages.last(), qtTrId("error.FoundDuplicateData"));
        QCOMPARE(svc().scalar("SELECT SelectCheck FROM department_product_type WHERE DepartmentID = 2 "
                              "AND ProductTypeID = ?1", {state.links().at(1).productTypeID}),
                 QStringLiteral("0"));

        // A link the service refuses keeps the editor open and says so.
        brontel::test::UndoOnExit dropTrigger(svc(), "DROP TRIGGER keep_links");
        // The trigger guards only the links, and the name is left as it is, so the refusal can
        // only come from the tick changed below.
        QVERIFY(svc().exec("CREATE TRIGGER keep_links BEFORE UPDATE ON department_product_type "
                           "BEGIN SELECT RAISE(ABORT, 'locked'); END"));
        DepartmentItemDialogState locked(editor.recordID(), cold, "Edit", editor.name, state.links());
        Messages lockedMessages(&locked);
        locked.setServed(1, true);
        AWAIT(stayLocked, locked.doUpdateDepartmentItem());
        // Removed before the checks, so a failed one does not leave the links locked.
        QVERIFY(dropTrigger.now());
        QCOMPARE(stayLocked, QStringLiteral("Y"));
        QCOMPARE(lockedMessages.last(), myAPI::WriteResult::of({500, {}}).userMessage());

        // A name the service did not store stays open and says so.
        DepartmentItemDialogState gone("999999", 0, "Edit", "x", {});
        Messages goneMessages(&gone);
        // No department has this id and no links are passed, so the name alone decides the answer.
        AWAIT(stayGone, gone.doUpdateDepartmentItem());
        QCOMPARE(stayGone, QStringLiteral("Y"));
        QCOMPARE(goneMessages.last(), qtTrId("error.UnableSaveData"));
    }

    void departmentAddedThenDeactivated()
    {
        DepartmentState state;
        QVERIFY(run(state.doInitial()).done);
        // Also the row the new department will get: with four departments in rows 0 to 3, it lands
        // in row 4. The editor below is given this number.
        const int before = int(state.rows().size());
        DepartmentItemDialogState add("-1", -1, "Add", QString(), {});
        add.name = QStringLiteral("ย่าง Grill");
        AWAIT(stay, add.doAddDepartmentItem());
        QCOMPARE(stay, QStringLiteral("N"));
        state.actionBack("Add", -1, "-1", add.name);
        // The added row does not come with the call, so the test spins until the list has grown by
        // one.
        QVERIFY(spinUntil([&] { return state.rows().size() == before + 1; }));
        const ListViewModel grill = state.rows().last();
        QCOMPARE(grill.description, add.name);

        // The same name is sent again from the same editor state. It now meets the department just
        // added, and the editor has to stay open.
        AWAIT(twice, add.doAddDepartmentItem());
        QCOMPARE(twice, QStringLiteral("Y"));

        DepartmentItemDialogState editor(grill.recordID, before, "Edit", grill.description, {});
        AWAIT(gone, editor.deleteDialog());
        QVERIFY(gone);
        // The editor does not know this list, so the list is read again before its rows are
        // counted.
        QVERIFY(run(state.getData()).done);
        QCOMPARE(state.rows().size(), before);
        // As with product types, the row is kept and marked "I"; it only drops out of the list.
        QCOMPARE(svc().scalar("SELECT Status FROM department WHERE RecordID = ?1", {grill.recordID}),
                 QStringLiteral("I"));
    }
};

QTEST_MAIN(TestMastersLists)
#include "tst_masters_lists.moc"
