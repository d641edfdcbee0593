// Option groups with their charged items, and coupons, against the real
// stand-in service.
#include "ScreenTest.h"
#include "ReadAgainButton.h"
#include "CallRunner.h"
#include "ChangedPreference.h"
#include "../sale/FaultProxy.h"
#include "MasterLists.h"

#include "catalogue/CouponItemEditDialogState.h"
#include "catalogue/CouponState.h"
#include "catalogue/EditOptionItemDialogState.h"
#include "catalogue/OptionItemDialog.h"
#include "catalogue/OptionItemDialogState.h"
#include "catalogue/OptionState.h"
#include "shell/ReorderListModel.h"
#include "shell/PreferenceStore.h"
#include "shell/ReadAgainBar.h"

#include <QAbstractItemView>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using brontel::test::Messages;
using brontel::test::run;
using brontel::test::spinUntil;

namespace {

// Flattens groups to their names and keeps their order, so an index found in the result is also a
// valid index into options(). Comparing two such lists checks the names, their number and their
// order at once.
QStringList names(const QList<OptionModel> &rows)
{
    QStringList out;
    for (const auto &r : rows)
        out << r.optionName;
    return out;
}

} // namespace

// Drives the dialog and list states directly, without widgets, except in
// optionDialogBarReadsAgain, which shows a real dialog. The slots run in the order they are
// declared and share one service with its database, so what one slot stores the next ones find.
// Keep optionGroups first: it expects exactly the two groups of the demo data, while
// aSecondTapDoesNotSaveTwice leaves its group "Double" behind. Later slots therefore count from
// what they find at their start, or look up one name or id.
class TestMastersOptions : public QObject
{
    Q_OBJECT
    std::unique_ptr<brontel::test::ScreenTest> m_env;
    // Valid only once initTestCase has built m_env. Its scalar() and exec() run SQL straight on
    // the tables, so a check through it does not depend on the state object being tested.
    brontel::test::ServiceFixture &svc() { return m_env->service(); }

private slots:
    // QtTest runs this first and skips the other slots when it fails, so a service that does not
    // start, or a refused sign-in, shows as one failure with its errorText.
    void initTestCase()
    {
        m_env = std::make_unique<brontel::test::ScreenTest>();
        QVERIFY2(m_env->isRunning(), qPrintable(m_env->errorText()));
        QVERIFY2(m_env->signInAs("owner"), qPrintable(m_env->errorText()));
    }

    void optionGroups()
    {
        // One group is followed from adding to deletion, and the row index and record id found
        // after the adding are used all the way down. The group is gone again at the end, so the
        // slot leaves the two it found.
        OptionState list;
        // done tells that the call came to its end, not that it succeeded: it is true below for
        // refused saves as well. The outcome is therefore read from the signals, the messages and
        // the table.
        QVERIFY(run(list.doInitial()).done);
        QCOMPARE(names(list.options()), (QStringList{QStringLiteral("เพิ่มเติม Extras"), QStringLiteral("ความหวาน Sweetness")}));

        // Added: the list reads its groups anew.
        OptionItemDialogState add("Add", -1, "-1", QString());
        // A spy records only what is emitted after it is made, so it has to exist before
        // saveDialog runs.
        QSignalSpy saved(&add, &OptionItemDialogState::saved);
        add.name = QStringLiteral("Toppings");
        QVERIFY(run(add.saveDialog()).done);
        QCOMPARE(saved.size(), 1);
        list.actionBack("Add", -1, "-1", add.name);
        // actionBack returns nothing to wait for, so the list is polled until the third group has
        // arrived.
        QVERIFY(spinUntil([&] { return list.options().size() == 3; }));
        // The place of the new group is looked up, not assumed. indexOf gives -1 for a missing
        // name, and the next check stops the slot before at() could be called with it.
        const int toppings = int(names(list.options()).indexOf("Toppings"));
        QVERIFY(toppings >= 0);

        // Added twice: the duplicate said, the dialog closes, nothing saved.
        OptionItemDialogState twice("Add", -1, "-1", QString());
        Messages twiceSays(&twice);
        QSignalSpy twiceClosed(&twice, &OptionItemDialogState::closeRequested);
        QSignalSpy twiceSaved(&twice, &OptionItemDialogState::saved);
        twice.name = QStringLiteral("Toppings");
        QVERIFY(run(twice.saveDialog()).done);
        QCOMPARE(twiceSays.last(), qtTrId("error.FoundDuplicateData"));
        QCOMPARE(twiceClosed.size(), 1);
        QCOMPARE(twiceSaved.size(), 0);
        // Counted in the table, because a second row could be stored without any signal telling of
        // it.
        QCOMPARE(svc().scalar("SELECT COUNT(*) FROM option_group WHERE OptionName = 'Toppings'"), QStringLiteral("1"));

        // Renamed to a name that exists: said, the dialog stays with what was typed.
        const QString id = list.options().at(toppings).recordID;
        // This one dialog state serves for the refused rename, the unchanged save, the real rename
        // and the deletion, so the editSaved count runs on through them: 0, then 1, then 2.
        OptionItemDialogState edit("Edit", toppings, id, "Toppings");
        Messages editSays(&edit);
        QSignalSpy editSaved(&edit, &OptionItemDialogState::saved);
        QSignalSpy editClosed(&edit, &OptionItemDialogState::closeRequested);
        edit.name = QStringLiteral("ความหวาน Sweetness");
        QVERIFY(run(edit.saveDialog()).done);
        QCOMPARE(editSays.last(), qtTrId("error.FoundDuplicateData"));
        // Neither size can be negative, so a sum of 0 means that neither signal came.
        QCOMPARE(editSaved.size() + editClosed.size(), 0);
        QCOMPARE(edit.name, QStringLiteral("ความหวาน Sweetness"));

        // Saved unchanged: closes, the row keeps its name.
        edit.name = QStringLiteral("Toppings");
        // "Toppings" is in the table already, under this very id. The search for duplicates must
        // leave out the group being edited, or saving it unchanged would be refused like the
        // rename above.
        QVERIFY(run(edit.saveDialog()).done);
        QCOMPARE(editSaved.size(), 1);

        // Renamed: closes and the row is renamed in place.
        edit.name = QStringLiteral("Toppings+");
        QVERIFY(run(edit.saveDialog()).done);
        QCOMPARE(editSaved.size(), 2);
        // saved carries four values in the order actionBack takes them: the mode, the row, the
        // record id and the name. After "Edit" the row is checked at once, with no waiting, since
        // the rename needs no new read of the list; after "Add" it did.
        const QList<QVariant> back = editSaved.last();
        list.actionBack(back.at(0).toString(), back.at(1).toInt(), back.at(2).toString(), back.at(3).toString());
        QCOMPARE(list.options().at(toppings).optionName, QStringLiteral("Toppings+"));
        // The view's model holds its own text beside options(), and a rename has to reach both.
        QCOMPARE(list.model()->rows().at(toppings).text, QStringLiteral("Toppings+"));

        // A group the service no longer has answers "": said, the dialog stays.
        OptionItemDialogState gone("Edit", 0, "999999", "x");
        Messages goneSays(&gone);
        QSignalSpy goneSaved(&gone, &OptionItemDialogState::saved);
        QVERIFY(run(gone.saveDialog()).done);
        QCOMPARE(goneSays.last(), qtTrId("error.UnableSaveData"));
        QCOMPARE(goneSaved.size(), 0);

        // Deleted: out of the list with its items.
        QVERIFY(svc().exec("INSERT INTO option_item (OptionID, Item, Description, Charge, Status) VALUES (?1, '1', 'Cheese', '15', 'A')", {id}));
        // The state deletes by its record id, so it can be used here although it has been renamed
        // and saved since it was made. The list is not told of the deletion in this test, which is
        // why getData has to run before the names are looked at.
        QSignalSpy deleted(&edit, &OptionItemDialogState::deleted);
        QVERIFY(run(edit.deleteDialog()).done);
        QCOMPARE(deleted.size(), 1);
        QVERIFY(run(list.getData()).done);
        QVERIFY(!names(list.options()).contains("Toppings+"));
        // The item put in by SQL above gives this count something to lose: for a group that never
        // had items, 0 would prove nothing.
        QCOMPARE(svc().scalar("SELECT COUNT(*) FROM option_item WHERE OptionID = ?1", {id}), QStringLiteral("0"));
    }

    // A second tap on Save while the first runs saves nothing more and says nothing.
    void aSecondTapDoesNotSaveTwice()
    {
        OptionItemDialogState add("Add", -1, "-1", QString());
        add.name = QStringLiteral("Double");
        Messages says(&add);
        QSignalSpy saved(&add, &OptionItemDialogState::saved);
        // start() is used because it does not wait. With run() the first save would be over before
        // the second began, and the overlap would never happen.
        auto first = brontel::test::start(add.saveDialog());
        auto second = brontel::test::start(add.saveDialog());
        // The second call must come to an end too, although it saves nothing; one left hanging
        // would run into the time limit here.
        QVERIFY(spinUntil([&] { return first->done && second->done; }));
        QCOMPARE(saved.size(), 1);
        QCOMPARE(says.texts, QStringList{});
        QCOMPARE(svc().scalar("SELECT COUNT(*) FROM option_group WHERE OptionName = 'Double'"), QStringLiteral("1"));
        // The busy flag has to be down again once both calls have ended.
        QVERIFY(!add.saving());
    }

    // The group's items refused or unreadable: at the open nothing stands in
    // and it is said; once shown, a read after an item's edit that fails
    // keeps them and says so; Read again fills them and clears the failure.
    void optionItemsNotReadAreTold_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("why");
        // Two failures with one outcome: a status that refuses the read, and a 200 whose body
        // cannot be read as JSON. The second shows that a good status alone is not taken for good
        // data. Only the refused text names the status, hence its second arg.
        QTest::newRow("500") << 500 << qtTrId("client.ReadRefused").arg(QStringLiteral("GetOptionItem.php")).arg(500);
        QTest::newRow("not JSON") << 200 << qtTrId("client.ReadUnreadable").arg(QStringLiteral("GetOptionItem.php"));
    }
    void optionItemsNotReadAreTold()
    {
        QFETCH(int, status);
        QFETCH(QString, why);
        // The expected text is the general sentence, one space, then the cause, so both what is
        // missing and why must reach the user.
        const QString told = qtTrId("catalogue.OptionItemsNotRead") + QLatin1Char(' ') + why;
        brontel::test::FaultProxy proxy(svc());
        // The server address is changed to the proxy's, so calls from the states pass through it.
        // viaProxy is declared after the proxy and so is destroyed before it, as C++ destroys
        // locals in reverse order.
        auto viaProxy = brontel::test::changedPreference(prefs::ServerName, proxy.base());
        // Comes after the change of address and before the first call, so that no connection kept
        // from an earlier slot is used here.
        myAPI::dropKeptConnections();

        // The fault is set for GetOptionItem alone, and disarm() takes it off before each read
        // that is meant to succeed.
        proxy.answer(QStringLiteral("GetOptionItem"), status);
        OptionItemDialogState group("Edit", 0, "2", QStringLiteral("ความหวาน Sweetness"));
        Messages says(&group);
        QVERIFY(run(group.doInitial()).done);
        QCOMPARE(group.reads()->text(), told);
        QVERIFY(group.itemList().isEmpty());
        QCOMPARE(group.itemModel()->rows().size(), 0);
        QVERIFY(says.texts.isEmpty());   // a bar that stays, not a passing message

        proxy.disarm();
        // An empty text is not enough: whatever shows the failure learns from changed that it is
        // over, so the signal itself must come.
        QSignalSpy changed(group.reads(), &ReadState::changed);
        QVERIFY(run(group.reads()->readAgain()).done);
        QVERIFY(!changed.isEmpty());
        QCOMPARE(group.reads()->text(), QString());
        // Group 2 has two items in the demo data. The same count is expected after the failed read
        // below, where it can only come from this one.
        QCOMPARE(group.itemList().size(), 2);

        // As after an item's edit: the items shown stay.
        proxy.answer(QStringLiteral("GetOptionItem"), status);
        QVERIFY(run(group.returnEditOptionItem()).done);
        QCOMPARE(group.reads()->text(), told);
        QCOMPARE(group.itemList().size(), 2);
        // The list and the model of its view are kept apart, so a failed read must leave both as
        // they were.
        QCOMPARE(group.itemModel()->rows().size(), 2);
        proxy.disarm();
        QVERIFY(run(group.reads()->readAgain()).done);
        QCOMPARE(group.reads()->text(), QString());
    }

    // Through the dialog: its bar under the title, found by its name, reads
    // the items again.
    void optionDialogBarReadsAgain()
    {
        brontel::test::FaultProxy proxy(svc());
        auto viaProxy = brontel::test::changedPreference(prefs::ServerName, proxy.base());
        myAPI::dropKeptConnections();
        // Set before the dialog is made, because the dialog starts reading its items by itself:
        // nothing in this slot calls doInitial.
        proxy.answer(QStringLiteral("GetOptionItem"), 500);
        OptionItemDialog dlg(QStringLiteral("Edit"), 0, QStringLiteral("2"), QStringLiteral("ความหวาน Sweetness"), {},
                             {});
        dlg.show();
        ReadAgainBar *bar = nullptr;
        for (ReadAgainBar *b : dlg.findChildren<ReadAgainBar *>())
            if (b->accessibleName() == qtTrId("shell.ListsNotRead"))
                bar = b;
        QVERIFY(bar);
        // The read ends in the event loop, so the bar shows up some time after show(). The macro
        // keeps events running and gives up after 30 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(bar->isVisible(), 30000);
        QVERIFY(bar->message().startsWith(qtTrId("catalogue.OptionItemsNotRead")));
        QPushButton *again = brontel::test::readAgainButton(bar);
        QVERIFY(again);
        proxy.disarm();
        QTest::mouseClick(again, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!bar->isVisible(), 30000);
        auto *items = dlg.findChild<QAbstractItemView *>(QStringLiteral("optionItems"));
        QVERIFY(items && items->model());
        // Checked without waiting, so the items must already be in the model by the time the bar
        // is hidden.
        QCOMPARE(items->model()->rowCount(), 2);
    }

    void optionItems()
    {
        // Group 1 is read, then gets one item that is added, repeated, edited and deleted. Sizes
        // are compared with the count at the start, and the slot ends on that same count.
        OptionItemDialogState group("Edit", 0, "1", QStringLiteral("เพิ่มเติม Extras"));
        QVERIFY(run(group.doInitial()).done);
        const int before = int(group.itemList().size());
        QVERIFY(before >= 3);
        // A row's text joins the description and the charge: "ไข่ดาว Fried egg" with a charge of
        // 10 reads "ไข่ดาว Fried egg +(10)".
        QCOMPARE(group.itemModel()->rows().at(0).text, QStringLiteral("ไข่ดาว Fried egg +(10)"));
        // Typed but not saved, so that the check after the new read can show that reading the
        // items leaves the group's name input alone.
        group.name = QStringLiteral("typed, not saved");

        // Added: the dialog closes and the group reads its items anew.
        EditOptionItemDialogState add("Add", -1, "1", {});
        QSignalSpy addDone(&add, &EditOptionItemDialogState::done);
        add.description = QStringLiteral("Cheese");
        // The leading zero is there on purpose. The charge must come back as the text "0150";
        // anything that turned it into a number on the way would give 150.
        add.charge = QStringLiteral("0150");
        QVERIFY(run(add.doSave()).done);
        QCOMPARE(addDone.size(), 1);
        QVERIFY(run(group.returnEditOptionItem()).done);
        QCOMPARE(group.itemList().size(), before + 1);
        QCOMPARE(group.itemList().last().charge, QStringLiteral("0150"));
        QCOMPARE(group.name, QStringLiteral("typed, not saved"));

        // A duplicate, added or renamed: said, the dialog stays open with the input.
        EditOptionItemDialogState again("Add", -1, "1", {});
        Messages againSays(&again);
        QSignalSpy againDone(&again, &EditOptionItemDialogState::done);
        // A repeated description is enough for a refusal; no charge is typed here.
        again.description = QStringLiteral("Cheese");
        QVERIFY(run(again.doSave()).done);
        QCOMPARE(againSays.last(), qtTrId("error.FoundDuplicateData"));
        QCOMPARE(againDone.size(), 0);

        // The new item is the last one, as the check of last() above has shown, so its index is
        // the size less one, which equals before.
        const int cheese = int(group.itemList().size()) - 1;
        // The index picks the item out of the list passed in, and the fields are filled by the
        // constructor, with no call to wait for. itemNo is held apart from the description, which
        // the user may change.
        EditOptionItemDialogState edit("Edit", cheese, "1", group.itemList());
        QCOMPARE(edit.description, QStringLiteral("Cheese"));
        QCOMPARE(edit.itemNo, group.itemList().at(cheese).item);
        Messages editSays(&edit);
        QSignalSpy editDone(&edit, &EditOptionItemDialogState::done);
        edit.description = QStringLiteral("ไข่ดาว Fried egg");
        QVERIFY(run(edit.doSave()).done);
        QCOMPARE(editSays.last(), qtTrId("error.FoundDuplicateData"));
        QCOMPARE(editDone.size(), 0);

        // Deleting after changing the input deletes the item the dialog opened for.
        edit.description = QStringLiteral("Something else");
        QVERIFY(run(edit.doDelete()).done);
        // done stands for a finished deletion as well as for a finished save. The count is 1
        // because the refused save before it emitted nothing.
        QCOMPARE(editDone.size(), 1);
        QVERIFY(run(group.returnEditOptionItem()).done);
        QCOMPARE(group.itemList().size(), before);
        // The size alone would also fit if a wrong item had been deleted, so the table is asked
        // for this one by group and description.
        QCOMPARE(svc().scalar("SELECT COUNT(*) FROM option_item WHERE OptionID = 1 AND Description = 'Cheese'"),
                 QStringLiteral("0"));
    }

    // The sign of a coupon's price: typed as a positive discount, stored negative.
    void couponSignRules_data()
    {
        // Each row makes a round trip: the stored price becomes the amount shown, and that amount
        // becomes the price stored back. "-20" is shown as "20.0" and stored again as "-20.0". An
        // empty priceAgain leaves out the way back.
        QTest::addColumn<QString>("storedPrice");
        QTest::addColumn<QString>("shownAmount");
        QTest::addColumn<QString>("priceAgain");  // the amount stored back
        QTest::newRow("whole") << "-50.0" << "50.0" << "-50.0";
        QTest::newRow("twenty") << "-20.0" << "20.0" << "-20.0";
        QTest::newRow("half") << "-0.5" << "0.5" << "-0.5";
        QTest::newRow("written without point") << "-20" << "20.0" << "-20.0";
        // The sign is dropped, not turned round: "30" shows as "30.0" and goes back as "-30.0".
        // Turning it round would show "-30.0" as the discount.
        QTest::newRow("positive by mistake") << "30" << "30.0" << "-30.0";
        // Text that is no number gives "0", while a stored zero gives "0.0", so the two can be
        // told apart.
        QTest::newRow("not a number") << "abc" << "0" << "";
        QTest::newRow("empty") << "" << "0" << "";
        QTest::newRow("zero") << "0" << "0.0" << "";
    }
    void couponSignRules()
    {
        QFETCH(QString, storedPrice);
        QFETCH(QString, shownAmount);
        QFETCH(QString, priceAgain);
        QCOMPARE(CouponItemEditDialogState::discountFromPrice(storedPrice), shownAmount);
        if (!priceAgain.isEmpty())
            QCOMPARE(CouponItemEditDialogState::priceFromDiscount(shownAmount), priceAgain);
    }

    void couponValidation_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("said");  // "" when valid
        QTest::addColumn<QString>("price");
        const QString noName = qtTrId("msg.PleaseInput").arg(qtTrId("app.Description"));
        const QString noAmount = qtTrId("msg.PleaseInput").arg(qtTrId("app.DiscountAmount"));
        const QString zero = qtTrId("msg.AmountMustMoreThanZero");
        QTest::newRow("half") << "Half off" << "0.5" << "" << "-0.5";
        QTest::newRow("fifty") << "Fifty" << "50" << "" << "-50.0";
        // "10." is read as 10 and gives "-10.0". A lone point has no digit, so it counts as no
        // amount given, not as zero.
        QTest::newRow("trailing point") << "Ten" << "10." << "" << "-10.0";
        QTest::newRow("zero") << "Zero" << "0" << zero << "";
        QTest::newRow("zero point zero") << "Zero" << "0.0" << zero << "";
        QTest::newRow("no amount") << "None" << "" << noAmount << "";
        QTest::newRow("only a point") << "Dot" << "." << noAmount << "";
        // The name and the amount are both wrong here, and only the name is told: checking starts
        // with the name and stops at the first failure.
        QTest::newRow("no name first") << "" << "0" << noName << "";
    }
    void couponValidation()
    {
        QFETCH(QString, name);
        QFETCH(QString, amount);
        QFETCH(QString, said);
        QFETCH(QString, price);
        CouponItemEditDialogState editor("Add", CouponState::newCoupon());
        Messages says(&editor);
        editor.name = name;
        editor.discountAmount = amount;
        QCOMPARE(editor.doValidate(), said.isEmpty());
        // The whole list of messages is compared, so a second message, or one for valid input,
        // fails as well.
        QCOMPARE(says.texts, said.isEmpty() ? QStringList{} : QStringList{said});
        // doSave only builds the coupon with its negative price and returns it; storing is left to
        // CouponState::saveData. It is called here only for input that doValidate has accepted.
        if (said.isEmpty())
            QCOMPARE(editor.doSave().price, price);
    }

    void couponStoredAndDeleted()
    {
        CouponState state;
        QVERIFY(run(state.doInitial()).done);
        const int before = int(state.coupons().size());

        // The id "-1" marks a coupon that is not stored yet. The record id used further down is
        // read from the list after the save.
        CouponModel fresh = CouponState::newCoupon();
        QCOMPARE(fresh.recordID, QStringLiteral("-1"));
        QCOMPARE(fresh.price, QStringLiteral("0"));
        QCOMPARE(fresh.productCode, QString());
        CouponItemEditDialogState editor("Add", fresh);
        QCOMPARE(editor.discountAmount, QStringLiteral("0.0"));  // "0" is a number
        editor.name = QStringLiteral("ลด 50 สตางค์");
        editor.discountAmount = QStringLiteral("0.5");
        editor.barCode = QStringLiteral("C0001");
        QVERIFY(editor.doValidate());
        // saveData takes the coupon the editor built, and its answer tells whether it was stored.
        // The list is checked straight afterwards, so it must be up to date when the answer comes.
        AWAIT(stored, state.saveData(editor.doSave()));
        QVERIFY(stored);
        QCOMPARE(state.coupons().size(), before + 1);
        // A copy, because the list changes with the later saves and the record id is still needed
        // after the coupon is deleted.
        const CouponModel saved = state.coupons().last();
        QCOMPARE(saved.productName, editor.name);
        QCOMPARE(saved.price, QStringLiteral("-0.5"));
        QCOMPARE(saved.barCode, QStringLiteral("C0001"));
        // || joins the four columns into one text, so a single comparison covers them all:
        // DiscountAble is 0, and SelfOrder, Rank and Stock are N each.
        QCOMPARE(svc().scalar("SELECT DiscountAble || SelfOrder || Rank || Stock FROM product WHERE RecordID = ?1",
                              {saved.recordID}),
                 QStringLiteral("0NNN"));

        // Opened again: the discount shows positive; changed to 20.
        CouponItemEditDialogState edit("Edit", saved);
        QCOMPARE(edit.discountAmount, QStringLiteral("0.5"));
        edit.discountAmount = QStringLiteral("20");
        // The editor was opened with the stored coupon, so this must replace it. Had it added a
        // second one, the count after the single deletion below would be one above before.
        AWAIT(changed, state.saveData(edit.doSave()));
        QVERIFY(changed);
        QCOMPARE(state.coupons().last().price, QStringLiteral("-20.0"));
        CouponItemEditDialogState reopened("Edit", state.coupons().last());
        QCOMPARE(reopened.discountAmount, QStringLiteral("20.0"));

        // A save the service does not take keeps the editor open and says so.
        Messages says(&state);
        // Made by hand and given straight to saveData, without doValidate, so that the refusal
        // comes from the save and not from the editor's own check of the name.
        CouponModel nameless = state.coupons().last();
        nameless.productName = QStringLiteral("   ");
        AWAIT(refused, state.saveData(nameless));
        QVERIFY(!refused);
        QCOMPARE(says.last(), qtTrId("error.UnableSaveData"));

        AWAIT(deleted, state.deleteData(state.coupons().last()));
        QVERIFY(deleted);
        QCOMPARE(state.coupons().size(), before);
        QCOMPARE(svc().scalar("SELECT COUNT(*) FROM product_choice WHERE ProductID = ?1", {saved.recordID}),
                 QStringLiteral("0"));
    }

    // A coupon named with a trailing space is kept trimmed by the service:
    // the save is reported done and stored once, also when its reply is
    // lost on the way back (read back, never sent again).
    void couponStoredTrimmedIsSavedOnce_data()
    {
        QTest::addColumn<bool>("replyLost");
        QTest::newRow("answered") << false;
        QTest::newRow("reply lost") << true;
    }
    void couponStoredTrimmedIsSavedOnce()
    {
        QFETCH(bool, replyLost);
        CouponState state;
        // The coupons are read before the address changes, so this first read does not pass
        // through the proxy.
        QVERIFY(run(state.doInitial()).done);
        brontel::test::FaultProxy proxy(svc());
        auto viaProxy = brontel::test::changedPreference(prefs::ServerName, proxy.base());
        myAPI::dropKeptConnections();
        if (replyLost)
            proxy.arm(QStringLiteral("UpdateCoupon"), 1, brontel::test::FaultProxy::Fault::ReplyLost);
        CouponItemEditDialogState editor("Add", CouponState::newCoupon());
        // Both rows store into the same database and delete nothing, so each needs its own name
        // for its count to come out as 1. The space at the end is the point of the test.
        editor.name = replyLost ? QStringLiteral("Promo (lost reply) ") : QStringLiteral("Promo ");
        editor.discountAmount = QStringLiteral("10");
        QVERIFY(editor.doValidate());
        Messages says(&state);
        AWAIT(stored, state.saveData(editor.doSave()));
        QVERIFY(stored);
        // Checked for both rows. Without it the "reply lost" row could pass as an ordinary save in
        // which the fault never struck.
        QCOMPARE(proxy.fired(), replyLost);
        QCOMPARE(says.texts, QStringList{});
        // The editor still holds the name with its space, so it is trimmed before the search. The
        // join counts only products with a coupon row of the same id, and a save sent twice would
        // give 2.
        QCOMPARE(svc().scalar("SELECT COUNT(*) FROM product p JOIN bo_coupon c ON c.RecordID = p.RecordID "
                              "WHERE p.ProductName = ?1", {editor.name.trimmed()}),
                 QStringLiteral("1"));
    }
};

// Makes a QApplication, not just a core application, which the slot showing a dialog needs. The
// moc file is included below because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestMastersOptions)
#include "tst_masters_options.moc"
