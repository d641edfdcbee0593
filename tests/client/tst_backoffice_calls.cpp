// Back-office service calls against the real stand-in service with the demo shop.
#include "CallRunner.h"
#include "ServiceFixture.h"

#include "client/AdminApi.h"
#include "client/CatalogueApi.h"
#include "documents/DocNumbers.h"
#include "client/PrinterApi.h"
#include "client/ReportApi.h"
#include "client/SaleLookupApi.h"
#include "shell/PreferenceStore.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <functional>

using brontel::test::PreferenceSandbox;
using brontel::test::ServiceFixture;
using namespace brontel::test;

namespace {

using MasterSave = std::function<QCoro::Task<QString>(QString, QString)>;

// One row of the lookup behind masterSaveResultCodes. It pairs a save call with the place its rows
// land, so the same test body can run for seven kinds of record and check the database directly
// instead of trusting the reply.
struct MasterKind {
    // Takes the record id first and the name second, and yields the result code as text. The id
    // "-1" asks for a new row; any other id asks for an update of that row.
    MasterSave save;
    QString table;        // where the rows live
    QString nameColumn;   // the column the save writes
};

// Maps the kind column of the test data to its save call, table and name column. The last return
// is a fall-through: any text not matched above, including a misspelt kind, is treated as
// "option", so a new kind needs its own branch before that line.
MasterKind masterKind(const QString &kind)
{
    if (kind == "zone")
        return {myAPI::updateZone, "dining_zone", "Description"};
    if (kind == "table")
        return {myAPI::updateTable, "dining_table", "Description"};
    if (kind == "orderType")
        return {myAPI::updateOrderType, "order_type", "Description"};
    if (kind == "department")
        return {myAPI::updateDepartment, "department", "Description"};
    if (kind == "productType")
        return {myAPI::updateProductType, "product_type", "Description"};
    if (kind == "remark")
        return {myAPI::updateRemark, "remark", "Description"};
    // The one kind here whose name is not kept in a Description column, which is why the column is
    // carried along with the table.
    return {myAPI::updateOption, "option_group", "OptionName"};
}

} // namespace

// Runs the API calls through to the database of one service started in initTestCase, then checks
// both the answer and the stored rows. Slots run in the order they are declared and share that
// database, so rows added, retired or reordered by one test are still there for the next. That is
// why the tests use names of their own and compare with counts they have just read, not with fixed
// totals.
class BackofficeCalls : public QObject {
    Q_OBJECT

    std::unique_ptr<ServiceFixture> service;
    // Declared after the service, so it is destroyed first, before the service it was built from.
    // Its name does not clash with the prefs namespace: in prefs::UserName the lookup before the
    // double colon skips variables.
    std::unique_ptr<PreferenceSandbox> prefs;

    // Finds the id of a row by its name, for saves that answer a code and not an id. When several
    // rows share the name, as after an inactive one has been reused, the highest id wins. Gives
    // the fixture's empty result to the caller, which checks for it.
    QString idOf(const MasterKind &k, const QString &name)
    {
        // Table and column names cannot be bound as SQL parameters, so they are put in with arg();
        // they come from masterKind only. The searched name is bound as ?1.
        return service->scalar(QStringLiteral("SELECT RecordID FROM %1 WHERE %2 = ?1 ORDER BY RecordID DESC LIMIT 1")
                                   .arg(k.table, k.nameColumn),
                               {name});
    }

private slots:
    // Order matters here: the application names and the ini format are set before the sandbox or a
    // PreferenceStore exists, and the sandbox needs a service that is already running.
    void initTestCase()
    {
        QCoreApplication::setOrganizationName("Brontel");
        QCoreApplication::setApplicationName("Brontel");
        PreferenceStore::useIniFormat();
        service = std::make_unique<ServiceFixture>();
        // A failure here leaves the function before prefs is made. Qt Test then runs none of the
        // test functions, so init never meets a null prefs.
        QVERIFY2(service->isRunning(), qPrintable(service->errorText()));
        prefs = std::make_unique<PreferenceSandbox>(*service);
    }

    // Runs before every test function and every data row. Tests that switch the server, the shop
    // or the user do not put them back at their end; they count on this to restore the starting
    // point.
    void init()
    {
        prefs->pointAt(*service);
        PreferenceStore s;
        // The user and device that later checks expect: the cash book test returns to "cashier" by
        // name, and the printer test expects "TERM01" on local printers.
        s.set(prefs::UserName, "cashier");
        s.set(prefs::DeviceID, "TERM01");
    }

    // Every master save against every result code it can answer.
    void masterSaveResultCodes_data()
    {
        // Crosses 7 kinds with 8 operations into 56 rows, tagged like "zone/addNew". The expected
        // code depends on the operation alone, so all kinds have to answer alike.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("op");
        QTest::addColumn<QString>("expected");
        const QStringList kinds{"zone", "table", "orderType", "department", "productType", "remark", "option"};
        const QList<QPair<QString, QString>> ops{
            {"addNew", "ADD-COMPLETE"},
            {"addBlank", "ADD-NO-CHANGE"},
            {"addDuplicate", "ADD-ERROR-DUPLICATE"},
            {"addNameOfInactive", "ADD-COMPLETE"},
            {"rename", "UPDATE-COMPLETE"},
            {"renameSame", "UPDATE-NO-CHANGE"},
            {"renameToOther", "UPDATE-ERROR-DUPLICATE"},
            {"renameUnknown", ""},
        };
        for (const QString &k : kinds)
            for (const auto &[op, code] : ops)
                QTest::newRow(qPrintable(k + "/" + op)) << k << op << code;
    }

    // Adds two rows A and B, performs the one operation under test as a third save, then compares
    // the code, the row count and the name stored for A.
    void masterSaveResultCodes()
    {
        QFETCH(QString, kind);
        QFETCH(QString, op);
        QFETCH(QString, expected);
        const MasterKind k = masterKind(kind);
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        // The row tag is part of each name, so the 8 operations of one kind do not run into each
        // other's leftovers in the shared table. For "zone/rename" the names are "A zone/rename"
        // and "B zone/rename".
        const QString a = "A " + tag, b = "B " + tag;
        AWAIT(addA, k.save("-1", a));
        QCOMPARE(addA, QStringLiteral("ADD-COMPLETE"));
        AWAIT(addB, k.save("-1", b));
        QCOMPARE(addB, QStringLiteral("ADD-COMPLETE"));
        const QString idA = idOf(k, a);
        QVERIFY(!idA.isEmpty());
        // Taken after A and B are in, so the difference checked later comes from the third save
        // alone.
        const QString countBefore = service->scalar(QStringLiteral("SELECT count(*) FROM %1").arg(k.table));

        QString recordId = "-1", description;
        // Operations that add leave recordId at "-1" and differ only in the name they send; those
        // that update switch to the id of A or to an id that has no row.
        if (op == "addNew") description = "C " + tag;
        else if (op == "addBlank") description = "   ";
        else if (op == "addDuplicate") description = b;
        else if (op == "addNameOfInactive") {
            // Retires A directly in the database, then sends its name again. A duplicate is judged
            // against active rows, so this must be accepted as a new row and not as a revival of
            // A.
            QVERIFY(service->exec(QStringLiteral("UPDATE %1 SET Status = 'I' WHERE RecordID = ?1").arg(k.table), {idA}));
            description = a;
        } else if (op == "rename") { recordId = idA; description = "A2 " + tag; }
        else if (op == "renameSame") { recordId = idA; description = a; }
        else if (op == "renameToOther") { recordId = idA; description = b; }
        else { recordId = "987654"; description = "Z " + tag; }

        // The single call under test. An update of an id with no row answers an empty text, not
        // one of the UPDATE codes.
        AWAIT(code, k.save(recordId, description));
        QCOMPARE(code, expected);

        // The stored rows follow the answer: only a completed save changes them.
        const QString countAfter = service->scalar(QStringLiteral("SELECT count(*) FROM %1").arg(k.table));
        // Allows one extra row for "ADD-COMPLETE" and none otherwise. With 12 rows before, addNew
        // must leave 13, while rename and addDuplicate must leave 12.
        QCOMPARE(countAfter.toInt(), countBefore.toInt() + (expected == "ADD-COMPLETE" ? 1 : 0));
        // Read by id and not by name, so it still finds A after a rename, and is not misled by the
        // second row of the same name that addNameOfInactive creates.
        const QString nameOfA = service->scalar(QStringLiteral("SELECT %1 FROM %2 WHERE RecordID = ?1").arg(k.nameColumn, k.table), {idA});
        QCOMPARE(nameOfA, expected == "UPDATE-COMPLETE" ? description : a);
    }

    // Text that looks like SQL is stored as text and changes nothing else.
    void masterSaveKeepsHostileTextAsText()
    {
        // If this text were pasted into the statement, the quote and bracket would end the value
        // and the rest would run as a second statement. Finding exactly one row with the full text
        // shows it was stored whole.
        const QString evil = QStringLiteral("x'); DROP TABLE dining_zone; --");
        AWAIT(code, myAPI::updateZone("-1", evil));
        QCOMPARE(code, QStringLiteral("ADD-COMPLETE"));
        QCOMPARE(service->scalar("SELECT count(*) FROM dining_zone WHERE Description = ?1", {evil}), QStringLiteral("1"));
        // Does the same with a position that should be a number. The answer itself is not checked,
        // only that the tables are still there afterwards.
        AWAIT(badSort, myAPI::sortTable("2", "1; DELETE FROM dining_table"));
        Q_UNUSED(badSort);
        QVERIFY(service->scalar("SELECT count(*) FROM dining_table").toInt() > 5);
    }

    // A product with three choice levels, its rows saved the way the product
    // dialog saves them and read back with their item ids.
    void productWithThreeChoiceLevels()
    {
        myAPI::ProductSaveFields p;
        // The product code is asked from the service first, since the save sends it as an ordinary
        // field and the read at the end of the round trip compares it.
        AWAIT(code, myAPI::getProductRunning());
        QVERIFY(!code.isEmpty());
        p.recordID = "-1";
        p.productCode = code;
        p.productName = "ก๋วยเตี๋ยว Noodle soup";
        // Takes any active product type of the demo shop, so the test does not depend on a
        // particular id.
        p.productTypeID = service->scalar("SELECT RecordID FROM product_type WHERE Status = 'A' LIMIT 1");
        p.cost = "20"; p.netPrice = "50"; p.price = "50";
        p.discountAble = "1"; p.qrSelfOrder = "Y"; p.stock = "N"; p.onHand = "999"; p.minimumStock = "0";
        p.selfOrder = "Y"; p.buffet = "N"; p.rank = "N"; p.unitRate = "1";
        p.choiceStatus = "A"; p.optionID = "0"; p.favorites = "0";
        const QStringList levels{"Size", "Noodle", "Soup"};
        const QList<QStringList> values{{"S", "L"}, {"Thin", "Wide"}, {"Clear", "Tom yum"}};
        // Each level travels as a name and a comma-joined list of values, for example "Size" and
        // "S,L". A value containing a comma could not be told from two values.
        p.choiceLevel1 = levels[0]; p.choiceList1 = values[0].join(',');
        p.choiceLevel2 = levels[1]; p.choiceList2 = values[1].join(',');
        p.choiceLevel3 = levels[2]; p.choiceList3 = values[2].join(',');
        AWAIT(saved, myAPI::updateProduct(p));
        QVERIFY(saved.ok());
        // The body of a product save is the record id as text. A rejected save answers "0", so the
        // number has to be checked as well as the status; toInt() also gives 0 for text that is no
        // number.
        const QString id = QString::fromUtf8(saved.body).trimmed();
        QVERIFY2(id.toInt() > 0, qPrintable(id));

        AWAIT(choiceReply, myAPI::updateProductChoice(id, p.choiceLevel1, p.choiceList1, p.choiceLevel2,
                                                         p.choiceList2, p.choiceLevel3, p.choiceList3));
        QVERIFY(choiceReply.ok());
        QCOMPARE(QString::fromUtf8(choiceReply.body).trimmed(), QStringLiteral("UPDATE-COMPLETE"));
        // Adding a choice always makes a new row and never replaces one, so the rows are cleared
        // first. The counts of 8 and 9 further down depend on it.
        AWAIT_DONE(myAPI::deleteAllChoice(id));
        QStringList expectedItems;
        int index = 0;
        // The last level turns fastest, so the index is 4 times the size, plus 2 times the noodle,
        // plus the soup, each counted from 0. "S", "Wide", "Tom yum" is 0 + 2 + 1 = 3.
        for (const QString &v1 : values[0])
            for (const QString &v2 : values[1])
                for (const QString &v3 : values[2]) {
                    // The first combination carries the bare product id and the others a
                    // three-digit suffix. For product 41 the ids run 41, 41-001 and so on up to
                    // 41-007.
                    const QString rowId = myAPI::choiceRowId(id, index);
                    // Gives each combination a price of its own, from 50 for index 0 to 120 for
                    // index 7.
                    const QString price = QString::number(50 + 10 * index);
                    AWAIT_DONE(myAPI::addChoiceItem(id, rowId, levels[0], v1, levels[1], v2, levels[2], v3,
                                                    price, "20", "", "0"));
                    expectedItems << rowId;
                    ++index;
                }
        QCOMPARE(expectedItems.first(), id);
        QCOMPARE(expectedItems.at(1), id + "-001");
        QCOMPARE(expectedItems.last(), id + "-007");

        // Reads the product back through the editor's own call, to show that the choice names and
        // lists survived beside the separately stored rows.
        AWAIT(read, myAPI::getProductWithRecordID(id));
        QCOMPARE(read.size(), 1);
        QCOMPARE(read.first().productName, p.productName);
        QCOMPARE(read.first().choiceStatus, QStringLiteral("A"));
        QCOMPARE(read.first().choiceLevel3, QStringLiteral("Soup"));
        QCOMPARE(read.first().choiceList2, QStringLiteral("Thin,Wide"));
        QCOMPARE(read.first().productCode, code);

        // The selling side reads the same rows with their item ids.
        AWAIT(choices, myAPI::fetchGetProductChoices(id));
        QStringList items;
        for (const auto &c : choices)
            items << c.item;
        // Both lists are sorted before comparing, because the test checks which ids come back and
        // not the order they come in.
        items.sort();
        QStringList sortedExpected = expectedItems;
        sortedExpected.sort();
        QCOMPARE(items, sortedExpected);

        // A row id that is not this product's is not kept; every other post adds a row
        // (the editor clears the rows first).
        AWAIT_DONE(myAPI::addChoiceItem(id, "1-001", "", "", "", "", "", "", "1", "1", "", "0"));
        QCOMPARE(service->scalar("SELECT count(*) FROM product_choice WHERE ProductID = ?1", {id}), QStringLiteral("8"));
        // Row id -003 is already taken by the same combination, yet the count goes from 8 to 9.
        // Posting it twice duplicates the choice, it does not update the price.
        AWAIT_DONE(myAPI::addChoiceItem(id, id + "-003", levels[0], "S", levels[1], "Wide", levels[2], "Tom yum",
                                        "99", "20", "", "0"));
        QCOMPARE(service->scalar("SELECT count(*) FROM product_choice WHERE ProductID = ?1", {id}), QStringLiteral("9"));

        // Editing keeps the id; a blank name is a failed save ("0").
        p.recordID = id;
        p.productName = "ก๋วยเตี๋ยวเรือ Boat noodles";
        AWAIT(edited, myAPI::updateProduct(p));
        QCOMPARE(QString::fromUtf8(edited.body).trimmed(), id);
        // A single space counts as blank, so the check is made on the trimmed name.
        p.productName = " ";
        AWAIT(blank, myAPI::updateProduct(p));
        QCOMPARE(QString::fromUtf8(blank.body).trimmed(), QStringLiteral("0"));

        // Deleting a product keeps the row and sets its Status to "I", so records that refer to it
        // can still find it.
        AWAIT(gone, myAPI::deleteProductMaster(id));
        Q_UNUSED(gone);
        QCOMPARE(service->scalar("SELECT Status FROM product WHERE RecordID = ?1", {id}), QStringLiteral("I"));
    }

    // Covers two parent and child pairs: an option group with its numbered items, and a department
    // with its product-type links.
    void optionItemsAndDepartments()
    {
        AWAIT(g, myAPI::updateOption("-1", "Toppings test"));
        QCOMPARE(g, QStringLiteral("ADD-COMPLETE"));
        const QString gid = service->scalar("SELECT RecordID FROM option_group WHERE OptionName = 'Toppings test'");
        // The first argument chooses the mode, "A" to add and "E" to edit. When adding, the item
        // number is left empty and the service assigns it.
        AWAIT(i1, myAPI::updateOptionItem("A", gid, "", "Egg", "10"));
        QCOMPARE(i1, QStringLiteral("ADD-COMPLETE"));
        AWAIT(i2, myAPI::updateOptionItem("A", gid, "", "Pork", "20"));
        QCOMPARE(i2, QStringLiteral("ADD-COMPLETE"));
        // Only the description decides what a duplicate is within the group: "Egg" at 15 is
        // refused even though the stored one costs 10.
        AWAIT(dup, myAPI::updateOptionItem("A", gid, "", "Egg", "15"));
        QCOMPARE(dup, QStringLiteral("ADD-ERROR-DUPLICATE"));
        // Items are edited by their number within the group. "Pork" was added second and is
        // therefore item "2"; name and charge change while the number stays.
        AWAIT(edit, myAPI::updateOptionItem("E", gid, "2", "Crispy pork", "25"));
        QCOMPARE(edit, QStringLiteral("UPDATE-COMPLETE"));
        AWAIT(items, myAPI::getOptionItem(gid));
        QCOMPARE(items.size(), 2);
        QCOMPARE(items.at(1).item, QStringLiteral("2"));
        QCOMPARE(items.at(1).description, QStringLiteral("Crispy pork"));
        QCOMPARE(items.at(1).charge, QStringLiteral("25"));
        // Unlike an edit, a delete names the item by its description, so the text has to match the
        // stored one.
        AWAIT_DONE(myAPI::deleteOptionItem(gid, "Egg"));
        AWAIT(left, myAPI::getOptionItem(gid));
        QCOMPARE(left.size(), 1);

        // A department's product-type links: created for every type, then ticked.
        AWAIT(d, myAPI::updateDepartment("-1", "Dessert station"));
        QCOMPARE(d, QStringLiteral("ADD-COMPLETE"));
        const QString did = service->scalar("SELECT RecordID FROM department WHERE Description = 'Dessert station'");
        AWAIT(types, myAPI::getProductTypeListView());
        QVERIFY(types.size() >= 2);
        // A link row exists for every product type, ticked or not. They start unticked, and
        // ticking is a separate update of a row that must already be there.
        for (const auto &t : types)
            AWAIT_DONE(myAPI::addNotExistProductTypeItem(did, t.recordID));
        AWAIT_DONE(myAPI::addNotExistProductTypeItem(did, types.first().recordID));  // twice: still one link
        AWAIT_DONE(myAPI::updateDepartmentProductItem(did, types.at(1).recordID, "1"));
        AWAIT(links, myAPI::getDepartmentProductType(did));
        // Equal sizes show both that no type was left out and that the repeated call for the first
        // type added nothing.
        QCOMPARE(links.size(), types.size());
        for (const auto &l : links)
            QCOMPARE(l.selectCheck, l.productTypeID == types.at(1).recordID ? QStringLiteral("1") : QStringLiteral("0"));
    }

    // A coupon is never discountable, self-ordered, ranked or stocked,
    // whatever its record holds; it sells as a plain row at its price.
    void couponsAndProductTypes()
    {
        CouponModel c;
        c.recordID = "-1";
        c.productCode = "CP-10";
        c.barCode = "885000000010";
        c.productName = "คูปองลด 10 Coupon 10";
        // A coupon is a product with a negative price, so it lowers the bill when it is sold. The
        // sign has to survive the save.
        c.price = "-10";
        c.discountAble = "1";
        c.stock = "Y";
        c.rank = "Y";
        c.selfOrder = "Y";
        // The save gives back no id, so the coupon is found again in the list by its product code.
        AWAIT_DONE(myAPI::updateCoupon(c));
        AWAIT(coupons, myAPI::getCouponList());
        QString id;
        for (const auto &x : coupons)
            if (x.productCode == "CP-10") {
                id = x.recordID;
                QCOMPARE(x.price, QStringLiteral("-10"));
                QCOMPARE(x.discountAble, QStringLiteral("0"));
                QCOMPARE(x.stock, QStringLiteral("N"));
                QCOMPARE(x.rank, QStringLiteral("N"));
                // The item id equals the record id, the same form the first choice row of a
                // product has, so the selling side can treat a coupon as a product with one
                // choice.
                QCOMPARE(x.item, x.recordID);
            }
        // Without this the loop above would pass when the coupon is not in the list at all.
        QVERIFY(!id.isEmpty());
        AWAIT(choices, myAPI::fetchGetProductChoices(id));
        QCOMPARE(choices.size(), 1);
        QCOMPARE(choices.first().item, id);
        // The coupon and its choice row are removed by two calls, as the product dialog's calls
        // also keep products and choices apart.
        AWAIT_DONE(myAPI::deleteCoupon(id));
        AWAIT_DONE(myAPI::deleteAllChoice(id));
        AWAIT(after, myAPI::getCouponList());
        for (const auto &x : after)
            QVERIFY(x.recordID != id);

        // Product types: dragged into a new order, then one retired with its links.
        AWAIT(types, myAPI::getProductTypeList());
        QVERIFY(types.size() >= 3);
        // Sends the positions in reverse. With 3 types the first gets 2, the second 1 and the last
        // 0, so the list must come back turned round.
        for (int i = 0; i < types.size(); ++i)
            AWAIT_DONE(myAPI::sortProductType(types.at(i).recordID, QString::number(types.size() - 1 - i)));
        AWAIT(reordered, myAPI::getProductTypeListView());
        QCOMPARE(reordered.first().recordID, types.last().recordID);
        QCOMPARE(reordered.last().recordID, types.first().recordID);
        const QString retired = reordered.first().recordID;
        // Retiring a type does not stand alone: its department links are dropped by a second call,
        // after which no department refers to it.
        AWAIT_DONE(myAPI::inActiveProductType(retired));
        AWAIT_DONE(myAPI::deleteDepartmentProductType(retired));
        QCOMPARE(service->scalar("SELECT count(*) FROM department_product_type WHERE ProductTypeID = ?1", {retired}),
                 QStringLiteral("0"));
        AWAIT(left, myAPI::getProductTypeList());
        // A retired type leaves this list, so exactly one fewer is expected than before.
        QCOMPARE(left.size(), types.size() - 1);

        AWAIT(r, myAPI::updateRemark("-1", "ไม่ใส่ถั่วงอก No bean sprouts (test)"));
        QCOMPARE(r, QStringLiteral("ADD-COMPLETE"));
        const QString rid = service->scalar("SELECT RecordID FROM remark WHERE Description = ?1", {"ไม่ใส่ถั่วงอก No bean sprouts (test)"});
        AWAIT_DONE(myAPI::deleteRemark(rid));
        // Remarks are deleted outright, unlike products and product types, so the check is that no
        // row is left and not that Status has changed.
        QCOMPARE(service->scalar("SELECT count(*) FROM remark WHERE RecordID = ?1", {rid}), QStringLiteral("0"));
    }

    // A printer saved with its departments, read back, found as the
    // department's kitchen printer, then deleted.
    void printerWithDepartments()
    {
        AWAIT(newId, myAPI::getRecordID());
        QVERIFY(newId.toInt() > 0);
        AWAIT(nextId, myAPI::getRecordID());
        // Drawing an id uses it up even though nothing has been saved under it yet, so two
        // printers being edited at once cannot get the same one.
        QCOMPARE(nextId.toInt(), newId.toInt() + 1);  // never the same id twice

        PrinterModel p;
        p.recordID = newId;
        p.deviceID = QStringLiteral("NETWORK");
        p.printerType = QStringLiteral("3");
        p.printAddress = QStringLiteral("127.0.0.9");
        p.printOrder = QStringLiteral("Y");
        p.printName = QStringLiteral("Grill");
        // paperSize, status, printReceipt left absent: the save sends its defaults.
        AWAIT_DONE(myAPI::savePrinter("Add", QList<PrinterModel>{p}));
        AWAIT(read, myAPI::getPrinter(newId));
        QCOMPARE(read.size(), 1);
        // The fallback "?" is no possible default, so an absent field fails the comparison with a
        // readable value instead of throwing on an empty optional.
        QCOMPARE(read.first().paperSize.value_or("?"), QStringLiteral("58"));
        QCOMPARE(read.first().status.value_or("?"), QStringLiteral("A"));
        QCOMPARE(read.first().printReceipt.value_or("?"), QStringLiteral("N"));
        QVERIFY(read.first().dateTime.has_value());

        AWAIT(departments, myAPI::getDepartmentList());
        QVERIFY(departments.size() >= 2);
        // Old links are cleared before new ones are written, the order in which a whole set of
        // ticks is replaced.
        AWAIT_DONE(myAPI::clearPrinterDepartment(newId, "NETWORK"));
        // Every department gets a link row, with only the first one ticked. The unticked rows
        // matter later: they must not make this printer a kitchen printer of the other
        // departments.
        for (int i = 0; i < departments.size(); ++i) {
            PrinterDepartmentCheckModel link{newId, departments.at(i).recordID, "NETWORK", i == 0 ? "1" : "0"};
            AWAIT_DONE(myAPI::savePrinterDepartment(link));
        }
        AWAIT(links, myAPI::getPrinterDepartment(newId));
        QCOMPARE(links.size(), departments.size());
        int ticked = 0;
        for (const auto &l : links) {
            QCOMPARE(l.deviceID, QStringLiteral("NETWORK"));
            if (l.selectCheck == "1") {
                ++ticked;
                QCOMPARE(l.departmentID, departments.first().recordID);
            }
        }
        // The loop proves that any ticked link belongs to the first department; the counter proves
        // that there is one and only one.
        QCOMPARE(ticked, 1);

        AWAIT(kitchen, myAPI::getDepartmentPrinter(departments.first().recordID));
        bool found = false;
        // Searches the whole answer, since the demo shop may have printers of its own for the same
        // department.
        for (const auto &k : kitchen)
            found = found || (k.printerID == newId && k.printAddress == "127.0.0.9" && k.paperSize == "58");
        QVERIFY(found);
        AWAIT(other, myAPI::getDepartmentPrinter(departments.at(1).recordID));
        // The second department does have a link row to this printer, but it is unticked, so the
        // printer must not appear.
        for (const auto &k : other)
            QVERIFY(k.printerID != newId);

        p.printName = QStringLiteral("Grill 2");
        p.paperSize = QStringLiteral("80");
        // Sends the same record again with two fields changed. The id decides which printer is
        // updated.
        AWAIT_DONE(myAPI::savePrinter("Edit", QList<PrinterModel>{p}));
        AWAIT(list, myAPI::getPrinterList("TERM01", "NETWORK"));
        bool listed = false;
        for (const auto &row : list)
            listed = listed || (row.recordID == newId && row.printName == "Grill 2" && row.paperSize == "80"
                                && !row.referDesc.isEmpty());
        QVERIFY(listed);
        // For local printers the device filter applies: rows may only belong to the device that
        // was asked for.
        AWAIT(local, myAPI::getPrinterList("TERM01", "LOCAL"));
        for (const auto &row : local)
            QCOMPARE(row.deviceID, QStringLiteral("TERM01"));

        // The printer and its links go in two calls, and both reads are checked for being empty.
        AWAIT_DONE(myAPI::deletePrinter(newId, "NETWORK"));
        AWAIT_DONE(myAPI::clearPrinterDepartment(newId, "NETWORK"));
        AWAIT(after, myAPI::getPrinter(newId));
        QVERIFY(after.isEmpty());
        AWAIT(afterLinks, myAPI::getPrinterDepartment(newId));
        QVERIFY(afterLinks.isEmpty());
    }

    // Sets nothing but the id, so the path is absent when the call builds its request. It has to
    // end in an error on the client side, leaving no row behind.
    void savePrinterWithoutPathFailsBeforePosting()
    {
        PrinterModel p;
        p.recordID = "4242";
        // Uses run() and not AWAIT because an error is the wanted outcome here and has to be
        // inspected.
        auto out = run(myAPI::savePrinter("Add", QList<PrinterModel>{p}));
        QVERIFY(out.error.has_value());
        QCOMPARE(service->scalar("SELECT count(*) FROM printer WHERE RecordID = 4242"), QStringLiteral("0"));
    }

    // What the print jobs read from the demo shop: layouts for every kind and
    // width, the receipt printer and the kitchen printers of the shared pool.
    void printDataOfTheDemoShop_data()
    {
        QTest::addColumn<QString>("docType");
        for (const char *t : {"POS58", "POS80", "RECEIPT58", "RECEIPT80", "CHECK58", "CHECK80", "ORDER58", "ORDER80"})
            QTest::newRow(t) << QString::fromLatin1(t);
    }

    // Kitchen layouts come from another call with other fields than bill and receipt layouts, so
    // the prefix "ORDER" picks the branch. The printer checks after it are the same for all eight
    // rows.
    void printDataOfTheDemoShop()
    {
        QFETCH(QString, docType);
        if (docType.startsWith("ORDER")) {
            AWAIT(formats, myAPI::getOrderFormat(docType));
            // One layout per kind is the rule; a second row would leave it open which one gets
            // printed.
            QCOMPARE(formats.size(), 1);
            QCOMPARE(formats.first().docType, docType);
            QVERIFY(!formats.first().orderText.isEmpty());
        } else {
            AWAIT(formats, myAPI::getBillFormat(docType));
            QCOMPARE(formats.size(), 1);
            QCOMPARE(formats.first().docType, docType);
            QCOMPARE(formats.first().ownerNamePrint, QStringLiteral("1"));
            QVERIFY(!formats.first().receiptText.isEmpty());
        }
        AWAIT(receipt, myAPI::getReceiptPrinter("NETWORK"));
        QVERIFY(!receipt.isEmpty());
        QCOMPARE(receipt.first().printAddress, QStringLiteral("127.0.0.2"));
        AWAIT(departments, myAPI::getDepartmentList());
        // Addresses are collected over all departments, so the test holds whichever department
        // owns which printer.
        QStringList kitchenAddresses;
        for (const auto &d : departments) {
            AWAIT(printers, myAPI::getDepartmentPrinter(d.recordID));
            for (const auto &p : printers)
                kitchenAddresses << p.printAddress;
        }
        QVERIFY2(kitchenAddresses.contains("127.0.0.3") && kitchenAddresses.contains("127.0.0.4"),
                 qPrintable(kitchenAddresses.join(',')));
        AWAIT(kinds, myAPI::getPrinterTypeNetwork());
        QVERIFY(!kinds.isEmpty());
    }

    // What the layout editors save is what the print jobs read.
    void layoutSavedThenReadByThePrintJobs_data()
    {
        QTest::addColumn<QString>("docType");
        QTest::addColumn<QString>("reply");
        QTest::newRow("receipt 80") << "RECEIPT80" << "1";
        QTest::newRow("check 58") << "CHECK58" << "1";
        QTest::newRow("kitchen 58") << "ORDER58" << "1";
        QTest::newRow("unknown kind") << "INVOICE58" << "-1";
        QTest::newRow("kitchen 99") << "ORDER99" << "-1";
    }

    // Posts a layout the way the editor does, straight to the script, and reads it through the
    // client calls used for printing. The two sides use different names for the same setting,
    // which is what this test ties together.
    void layoutSavedThenReadByThePrintJobs()
    {
        QFETCH(QString, docType);
        QFETCH(QString, reply);
        const bool kitchen = docType.startsWith("ORDER");
        // These three fields go with both kinds of layout. The branches below add the fields of
        // one kind only.
        QList<QPair<QString, QString>> f{{"sDBF", service->cloudId()}, {"sDocType", docType}, {"sLogoPrint", "1"}};
        if (kitchen)
            f.append({{"sSerialNoTextPrint", "1"}, {"sCustomerPrint", "yes"}, {"sOrderTextSize", "XL"},
                      {"sOrderText", "ใบสั่ง " + docType}, {"sSerialNoText", "Device"}});
        else
            f.append({{"sOpenDrawer", "1"}, {"sAlarmBuzzer", "Y"}, {"sQrPrint", "1"}, {"sQrPrintText", "https://x.test/r"},
                      {"sEcoPrint", "1"}, {"sOwnerName", "ร้าน " + docType}, {"sFooterText3", "bye"}});
        auto saved = service->post(kitchen ? "SaveOrderFormat.php" : "SaveBillFormat.php", f);
        QCOMPARE(QString::fromUtf8(saved.body), reply);
        // A refused kind must not leave a row. "ORDER99" has the right prefix but no such width,
        // so it is looked for in order_formats; "INVOICE58" is looked for in bill_formats.
        if (reply != "1") {
            QCOMPARE(service->scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE DocType = ?1")
                                         .arg(kitchen ? "order_formats" : "bill_formats"), {docType}),
                     QStringLiteral("0"));
            return;
        }
        if (kitchen) {
            AWAIT(formats, myAPI::getOrderFormat(docType));
            QCOMPARE(formats.size(), 1);
            QCOMPARE(formats.first().orderText, "ใบสั่ง " + docType);
            QCOMPARE(formats.first().orderTextSize, QStringLiteral("XL"));
            QCOMPARE(formats.first().deviceIDPrint, QStringLiteral("1"));
            QCOMPARE(formats.first().deviceIDText, QStringLiteral("Device"));
            QCOMPARE(formats.first().customerTextPrint, QStringLiteral("0"));  // only "1" switches on
        } else {
            AWAIT(formats, myAPI::getBillFormat(docType));
            QCOMPARE(formats.size(), 1);
            QCOMPARE(formats.first().ownerName, "ร้าน " + docType);
            QCOMPARE(formats.first().openDrawer, QStringLiteral("1"));
            QCOMPARE(formats.first().alarmBuzzer, QStringLiteral("0"));
            QCOMPARE(formats.first().qrCodePrint, QStringLiteral("1"));
            QCOMPARE(formats.first().qrCodeLink, QStringLiteral("https://x.test/r"));
            QCOMPARE(formats.first().footerText3, QStringLiteral("bye"));
            // Reads the reply itself for two keys, to check their exact spelling and that their
            // values are JSON strings.
            auto raw = service->post("GetBillFormat.php", {{"sDBF", service->cloudId()}, {"sDocType", docType}});
            const QJsonObject row = QJsonDocument::fromJson(raw.body).array().first().toObject();
            QCOMPARE(row.value("EcoPrint").toString(), QStringLiteral("1"));
            QCOMPARE(row.value("QrPrint").toString(), QStringLiteral("1"));
        }
    }

    // A group's right changed and read back, and the home menu follows it.
    void groupRightsChangedAndReadBack()
    {
        // Fetches the rights of a group as a map from right to flag. A right listed twice would
        // collapse to its last flag. A right not listed reads as an empty text, so comparing with
        // "0" also shows that it is there.
        auto items = [this](const QString &group) {
            auto reply = service->post("GetGroupItem.php", {{"sDBF", service->cloudId()}, {"sUserGroup", group}});
            QMap<QString, QString> flags;
            for (const auto &v : QJsonDocument::fromJson(reply.body).array())
                flags.insert(v.toObject().value("AuthenApp").toString(), v.toObject().value("flag").toString());
            return flags;
        };
        const QMap<QString, QString> before = items("WAITER");
        QVERIFY(before.size() > 10);
        QCOMPARE(before.value("Product"), QStringLiteral("0"));
        QCOMPARE(before.value("Order"), QStringLiteral("1"));

        // The third code does not exist. It is answered with status 200 like the others, so only
        // reading the rights back shows that nothing was added.
        for (const auto &[code, flag] : QList<QPair<QString, QString>>{{"Product", "1"}, {"Order", "0"}, {"NoSuchCode", "1"}}) {
            auto r = service->post("UpdateUserGroupItem.php",
                                   {{"sDBF", service->cloudId()}, {"sUserGroup", "WAITER"}, {"sAuthenApp", code}, {"sFlag", flag}});
            QCOMPARE(r.status, 200);
        }
        const QMap<QString, QString> after = items("WAITER");
        QCOMPARE(after.value("Product"), QStringLiteral("1"));
        QCOMPARE(after.value("Order"), QStringLiteral("0"));
        QVERIFY(!after.contains("NoSuchCode"));
        QCOMPARE(after.size(), before.size());
        // Other groups are untouched; an unknown group has no items.
        QCOMPARE(items("CASHIER").value("Product"), QStringLiteral("0"));
        QVERIFY(items("NOBODY").isEmpty());

        auto startup = service->post("GetStartupList.php", {{"sDBF", service->cloudId()}, {"sUserGroup", "WAITER"}});
        const QByteArray body = startup.body;
        // The quotes are part of the search, so a longer name that merely begins with "Order" does
        // not count as a match.
        QVERIFY(body.contains("\"Product\""));
        QVERIFY(!body.contains("\"Order\""));
    }

    // Accounts: saved with a hashed password that signs in; no reply of the
    // user scripts ever carries a password or a hash.
    void userAccountsNeverAnswerPasswords()
    {
        const QString secret = QStringLiteral("S3cret-pass-991");
        // Every save sends the editor's whole form; sPassword only when one was typed.
        auto save = [this](const QString &memberId, const QString &userName, std::optional<QString> password) {
            QList<QPair<QString, QString>> f{{"sDBF", service->cloudId()}, {"sMemberID", memberId},
                                             {"sStatus", "A"}, {"sUpdateIP", "N"}, {"sAccessOrder", "Y"},
                                             {"sAccessReceipt", "y"}, {"sCancelReceipt", "N"},
                                             {"sUserName", userName}};
            if (password)
                f.append({"sPassword", *password});
            f.append({{"sUserGroup", "CASHIER"}, {"sStartUp", "Receipt"}, {"sRemark", "night shift"},
                      {"sImageFileName", ""}});
            return service->post("SaveUserAccount.php", f);
        };
        auto added = save("-1", "newcashier", secret);
        QCOMPARE(added.status, 200);
        // As with products, the body is the id of the saved record, and "0" means the save was
        // refused.
        const QString memberId = QString::fromUtf8(added.body);
        QVERIFY2(memberId.toInt() > 0, added.body.constData());

        // The hash is read from the database because no reply shows it. The prefix marks the
        // Argon2 family of password hashes.
        const QString hash = service->scalar("SELECT PasswordHash FROM app_user WHERE RecordID = ?1", {memberId});
        QVERIFY2(hash.startsWith("$argon2"), qPrintable(hash));
        QVERIFY(!hash.contains(secret));
        // The form sent a small "y". Only the exact "Y" grants the right, and anything else is
        // stored as "N".
        QCOMPARE(service->scalar("SELECT AccessReceipt FROM app_user WHERE RecordID = ?1", {memberId}), QStringLiteral("N"));

        // Signs in with the real login script and returns its STATUS; "00" means accepted. This
        // proves that the stored hash matches the password, which looking at the hash cannot.
        auto login = [this](const QString &password) {
            auto r = service->post("Login.php", {{"sDBF", service->cloudId()}, {"sUserID", "newcashier"},
                                                 {"sPassword", password}, {"sDeviceID", "TERMBO"}});
            return QJsonDocument::fromJson(r.body).object().value("STATUS").toString();
        };
        QCOMPARE(login(secret), QStringLiteral("00"));

        // Saved again without a password: the stored hash stays.
        auto edited = save(memberId, "newcashier", std::nullopt);
        QCOMPARE(QString::fromUtf8(edited.body), memberId);
        QCOMPARE(service->scalar("SELECT PasswordHash FROM app_user WHERE RecordID = ?1", {memberId}), hash);
        QCOMPARE(login(secret), QStringLiteral("00"));
        // An empty password field keeps it too; a new one replaces it.
        save(memberId, "newcashier", QString());
        QCOMPARE(service->scalar("SELECT PasswordHash FROM app_user WHERE RecordID = ?1", {memberId}), hash);
        save(memberId, "newcashier", QStringLiteral("Other-pass-2"));
        // A changed hash alone could come from hashing the old password with a new salt, so the
        // next line signs in with the new one.
        QVERIFY(service->scalar("SELECT PasswordHash FROM app_user WHERE RecordID = ?1", {memberId}) != hash);
        QCOMPARE(login("Other-pass-2"), QStringLiteral("00"));

        // A second account under a taken sign-in name is refused.
        auto dup = save("-1", "newcashier", QStringLiteral("x"));
        QCOMPARE(QString::fromUtf8(dup.body), QStringLiteral("0"));

        const QStringList scripts{"GetUserAccountList.php", "GetUserGroupList.php", "GetGroupItem.php",
                                  "GetStartupList.php", "UpdateImageProfile.php", "DeleteUserAccount.php"};
        // Read again here because the save with "Other-pass-2" replaced the hash kept from the
        // start of the test.
        const QString storedHash = service->scalar("SELECT PasswordHash FROM app_user WHERE RecordID = ?1", {memberId});
        for (const QString &script : scripts) {
            // Left out of this loop because the account has to exist for the list check below; it
            // is deleted at the very end.
            if (script == "DeleteUserAccount.php")
                continue;
            // One set of fields serves all the scripts, each taking what it needs. The picture
            // script stores "p.png", which the account list is then expected to show.
            auto r = service->post(script, {{"sDBF", service->cloudId()}, {"sUserGroup", "CASHIER"},
                                            {"sRecordID", memberId}, {"sImageFile", "p.png"}});
            QVERIFY2(!r.body.contains("$argon2"), qPrintable(script));
            QVERIFY2(!r.body.contains(storedHash.toUtf8()), qPrintable(script));
            // Lower-casing the reply first catches the word in any spelling, so a key such as
            // PasswordHash would be found even with an empty value.
            QVERIFY2(!r.body.toLower().contains("password"), qPrintable(script));
            QVERIFY2(!r.body.contains(secret.toUtf8()), qPrintable(script));
        }
        auto list = service->post("GetUserAccountList.php", {{"sDBF", service->cloudId()}});
        bool seen = false;
        for (const auto &v : QJsonDocument::fromJson(list.body).array()) {
            const QJsonObject o = v.toObject();
            if (o.value("MemberID").toString() == memberId) {
                seen = true;
                QCOMPARE(o.value("Username").toString(), QStringLiteral("newcashier"));
                QCOMPARE(o.value("StartUp").toString(), QStringLiteral("Receipt"));
                QCOMPARE(o.value("ImageFileName").toString(), QStringLiteral("p.png"));
            }
        }
        // Guards the loop: the three comparisons inside it only run when the account is found in
        // the list.
        QVERIFY(seen);

        auto del = service->post("DeleteUserAccount.php", {{"sDBF", service->cloudId()}, {"sMemberID", memberId}});
        QCOMPARE(del.status, 200);
        QCOMPARE(service->scalar("SELECT count(*) FROM app_user WHERE RecordID = ?1", {memberId}), QStringLiteral("0"));
    }

    // A cash book kept as a working list, saved as a document, listed and dropped.
    void cashBookWrittenAndListed()
    {
        AWAIT(built, myAPI::buildLedgerTemp());
        // Success is a null string, as opposed to one that is merely empty; a failed call gives
        // "error".
        QVERIFY(built.isNull());
        AWAIT(types, myAPI::getReferCode());
        QVERIFY(types.size() >= 3);
        // Looks up the code "1" and turns the result back again, so the two lookups have to undo
        // each other. An unknown code gives an empty text.
        QCOMPARE(myAPI::seekLedgerUpdateTypeName(types, myAPI::seekLedgerUpdateType(types, "1")), QStringLiteral("1"));
        QCOMPARE(myAPI::seekLedgerUpdateType(types, "no-such"), QString());

        // Each entry holds the type, payment kind, description and amount in the order the save
        // takes them. Money going out is negative.
        const QList<QStringList> entries{{"0", "CS", "Float", "1000.00"},
                                         {"1", "CS", "Ice", "-85.50"},
                                         {"2", "QR", "Sale QR", "420.25"}};
        for (const auto &e : entries) {
            AWAIT_DONE(myAPI::saveLedgerItemTemp("", e[0], e[1], e[2], e[3]));
        }
        AWAIT_DONE(myAPI::saveLedgerItemTemp("", "1", "", "Broken", "12abc"));   // not a number: not kept
        AWAIT(list, myAPI::getLedgerTempList());
        QCOMPARE(list.size(), 3);
        QCOMPARE(list.at(1).description, QStringLiteral("Ice"));
        QCOMPARE(list.at(1).amount, QStringLiteral("-85.50"));

        // Another user's working list is separate.
        prefs::set(prefs::UserName, "waiter");
        AWAIT(otherList, myAPI::getLedgerTempList());
        QVERIFY(otherList.isEmpty());
        // Uses the real id of the cashier's "Float" row, so the id alone must not be enough to
        // change it. The later read still expects "Float".
        AWAIT_DONE(myAPI::saveLedgerItemTemp(list.at(0).recordID, "1", "CS", "stolen", "-1"));   // not theirs: not kept
        prefs::set(prefs::UserName, "cashier");

        // The payment kind is sent empty, and the later check expects "CS", so an empty kind
        // leaves the stored one as it was.
        AWAIT_DONE(myAPI::saveLedgerItemTemp(list.at(1).recordID, "1", "", "Ice and water", "-90.00"));
        AWAIT_DONE(myAPI::deleteLedgerItemTemp(list.at(2).recordID));
        AWAIT(now, myAPI::getLedgerTempList());
        QCOMPARE(now.size(), 2);
        QCOMPARE(now.at(0).description, QStringLiteral("Float"));
        QCOMPARE(now.at(1).description, QStringLiteral("Ice and water"));
        QCOMPARE(now.at(1).amount, QStringLiteral("-90.00"));
        QCOMPARE(now.at(1).payType, QStringLiteral("CS"));

        // The document number comes first, because the header and every line carry it.
        AWAIT(docNo, myAPI::getDocNo("LGN"));
        QVERIFY(!docNo.isEmpty());
        // The totals are worked out by the caller: 1000.00 comes in, and 1000.00 - 90.00 leaves
        // 910.
        AWAIT_DONE(myAPI::addLedgerHeader(docNo, "1000.0", "910.0"));
        // Line numbers start at 1, while the list index starts at 0.
        for (int i = 0; i < now.size(); ++i)
            AWAIT_DONE(myAPI::addLedgerDetail(docNo, QString::number(i + 1), now.at(i).payType, now.at(i).description,
                                           now.at(i).amount));
        AWAIT_DONE(myAPI::dropLedgerTemp());
        AWAIT(empty, myAPI::getLedgerTempList());
        QVERIFY(empty.isEmpty());

        // Read after the working list was dropped, which shows that the document holds its own
        // copy of the lines.
        AWAIT(lines, myAPI::getLedgerListDetail(docNo));
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines.at(0).itemNo.value_or(""), QStringLiteral("1"));
        QCOMPARE(lines.at(0).description.value_or(""), QStringLiteral("Float"));
        QCOMPARE(lines.at(1).amount.value_or(""), QStringLiteral("-90.00"));

        const QString today = QDate::currentDate().toString("yyyy-MM-dd");
        auto books = service->post("GetLedgerList.php", {{"sDBF", service->cloudId()}, {"sDateFrom", today + " 00:00:00"},
                                                         {"sDateTo", today + " 23:59:59"}, {"sUserID", "cashier"}});
        // The number is new, so finding it in the reply is enough to show that today's list
        // includes this document.
        QVERIFY(books.body.contains(docNo.toUtf8()));
        QVERIFY(books.body.contains("\"Income\":\"1000.0\""));

        // The other user's list kept what they had (nothing), and the stolen edit did not land.
        QCOMPARE(service->scalar("SELECT count(*) FROM ledger_detail WHERE Description = 'stolen'"), QStringLiteral("0"));
    }

    void buildLedgerTempAnswersErrorWhenUnreachable()
    {
        // Port 1 on the local machine is expected to refuse the connection, so the call fails
        // without reaching a service. It must turn that into the text "error" rather than let the
        // failure through.
        prefs::set(prefs::ServerName, "http://127.0.0.1:1");
        AWAIT(r, myAPI::buildLedgerTemp());
        QCOMPARE(r, QStringLiteral("error"));
    }

    // A range of days rebuilt and read back by month and year with the exact sums;
    // a day posted again keeps only its last total.
    void dayTotalsRebuiltAndSummed()
    {
        struct Day { const char *date, *sale, *cost; };
        // The amounts are chosen to show rounding: 0.10 + 0.20 in binary floating point gives
        // 0.30000000000000004, while the test wants exactly "0.30". The dates cover two months of
        // one year and one month of the next.
        const QList<Day> days{{"2031-01-30", "0.10", "0.05"}, {"2031-01-31", "0.20", "0.05"},
                              {"2031-02-01", "100.35", "40.10"}, {"2031-02-28", "1999.99", "0.01"},
                              {"2032-03-01", "0.30", "0.30"}};
        // Clears the range first, so totals from an earlier run cannot enter the sums.
        AWAIT_DONE(myAPI::deleteDailySaleAccumulate("2031-01-01", "2032-12-31"));
        for (const Day &d : days)
            AWAIT_DONE(myAPI::genDailySaleAccumulate(d.date, d.sale, d.cost));
        AWAIT_DONE(myAPI::genDailySaleAccumulate("2031-02-30", "5", "5"));   // no such day: not kept
        // The receipt manager posts its day at every load: one total per day, the last.
        AWAIT_DONE(myAPI::genDailySaleAccumulate("2031-02-01", "5", "1"));
        // The same day written day first, which has to land on the row of 2031-02-01. Its total
        // goes from 100.35 to 5 and then to 200.35, and only the last counts.
        AWAIT_DONE(myAPI::genDailySaleAccumulate("01/02/2031", "200.35", "40.10"));

        AWAIT(months, myAPI::getMonthlySaleAccumulate("2031-01", "2032-12"));
        QCOMPARE(months.size(), 3);
        QCOMPARE(months.at(0).date.value_or(""), QStringLiteral("2031-01"));
        QCOMPARE(months.at(0).sale.value_or(""), QStringLiteral("0.30"));
        QCOMPARE(months.at(0).cost.value_or(""), QStringLiteral("0.10"));
        // February is 200.35 + 1999.99 = 2200.34, with a cost of 40.10 + 0.01 = 40.11. Had the
        // earlier posts for the first day been added up, the sale would be higher by 105.35.
        QCOMPARE(months.at(1).sale.value_or(""), QStringLiteral("2200.34"));
        QCOMPARE(months.at(1).cost.value_or(""), QStringLiteral("40.11"));
        QCOMPARE(months.at(2).date.value_or(""), QStringLiteral("2032-03"));
        QVERIFY(!months.at(0).docDate.has_value());

        AWAIT(years, myAPI::getYearlySaleAccumulate("2031", "2032"));
        QCOMPARE(years.size(), 2);
        QCOMPARE(years.at(0).date.value_or(""), QStringLiteral("2031"));
        // The year is 0.30 from January plus 2200.34 from February, so 2200.64, and the cost is
        // 0.10 + 40.11 = 40.21.
        QCOMPARE(years.at(0).sale.value_or(""), QStringLiteral("2200.64"));
        QCOMPARE(years.at(0).cost.value_or(""), QStringLiteral("40.21"));
        QCOMPARE(years.at(1).sale.value_or(""), QStringLiteral("0.30"));
        QVERIFY(!years.at(0).docDate.has_value());

        // Rebuilding a part of the range drops only that part.
        AWAIT_DONE(myAPI::deleteDailySaleAccumulate("2031-02-01", "2031-02-28"));
        AWAIT(left, myAPI::getYearlySaleAccumulate("2031", "2031"));
        // With February gone only January is left of 2031, so the year falls back to 0.30.
        QCOMPARE(left.size(), 1);
        QCOMPARE(left.first().sale.value_or(""), QStringLiteral("0.30"));
    }

    // The demo shop's past weeks: the groups of a period add up to its bills.
    void periodGroupsMatchTheBills_data()
    {
        QTest::addColumn<QString>("period");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        const QDate today = QDate::currentDate();
        const QDate first = today.addDays(-42);
        // The zeros and nines in the format are not date codes and are copied as they stand, which
        // gives the first and last second of the day. Each period sends its bounds in its own
        // length: full time, month or year.
        QTest::newRow("Daily") << "Daily" << first.toString("yyyy-MM-dd 00:00:00") << today.toString("yyyy-MM-dd 23:59:59");
        QTest::newRow("Monthly") << "Monthly" << first.toString("yyyy-MM") << today.toString("yyyy-MM");
        QTest::newRow("Yearly") << "Yearly" << first.toString("yyyy") << today.toString("yyyy");
    }

    // Groups the same bills in two ways, by order type and by payment, and compares both sums with
    // one taken straight from the bill table.
    void periodGroupsMatchTheBills()
    {
        QFETCH(QString, period);
        QFETCH(QString, from);
        QFETCH(QString, to);
        AWAIT(byType, myAPI::getOrderTypeGroupList(period, from, to));
        AWAIT(byPayment, myAPI::getPaymentGroupList(period, from, to));
        QVERIFY(!byType.isEmpty());
        QVERIFY(!byPayment.isEmpty());
        // Adds up in whole hundredths. Rounding is needed before the cast, since 0.29 * 100 is
        // 28.999999999999996 in floating point and would otherwise be cut to 28.
        auto cents = [](const QList<ViewListPaymentGroupModel> &rows) {
            qint64 sum = 0;
            for (const auto &r : rows)
                sum += qRound64(r.sale.value_or("0").toDouble() * 100);
            return sum;
        };
        // Active bills of these two kinds are what the groups have to cover. The bounds are
        // compared as text, which works because the dates run from year to day; the substr lengths
        // 7 and 4 match "yyyy-MM" and "yyyy".
        QString where = "Status = 'A' AND UpdateType IN ('POS','RECEIPT') AND ";
        if (period == "Daily") where += "DocDate BETWEEN ?1 AND ?2";
        else if (period == "Monthly") where += "substr(DocDate,1,7) BETWEEN ?1 AND ?2";
        else where += "substr(DocDate,1,4) BETWEEN ?1 AND ?2";
        const qint64 expected = service->scalar(
            "SELECT CAST(round(sum(CAST(GrandTotalAmount AS REAL)) * 100) AS INTEGER) FROM bill_header WHERE " + where,
            {from, to}).toLongLong();
        // Keeps the test from passing on an empty period, where both sides would be 0.
        QVERIFY(expected > 0);
        QCOMPARE(cents(byType), expected);
        QCOMPARE(cents(byPayment), expected);
        for (const auto &r : byPayment)
            QVERIFY(!r.description.value_or("").isEmpty());
    }

    // The report screens' own scripts: limits and sort orders come from their
    // allow-lists, and the figures add up to the bills.
    void reportScriptsOfThePeriod_data()
    {
        QTest::addColumn<QString>("sort");
        QTest::addColumn<QString>("limit");
        // The most rows the reply may have, which for a limit that is not offered is the smallest
        // one, 10.
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("orderedBy");
        QTest::newRow("qty top 10") << "Qty" << "10" << 10 << "SumQTY";
        QTest::newRow("amount top 20") << "Amount" << "20" << 20 << "SumAmount";
        // Neither is offered: the first sort and the smallest count.
        QTest::newRow("not offered") << "Amount; DROP TABLE product" << "7 OR 1=1" << 10 << "SumQTY";
    }

    void reportScriptsOfThePeriod()
    {
        QFETCH(QString, sort);
        QFETCH(QString, limit);
        QFETCH(int, rows);
        QFETCH(QString, orderedBy);
        const QDate today = QDate::currentDate();
        const QString from = today.addDays(-42).toString("yyyy-MM-dd 00:00:00");
        const QString to = today.toString("yyyy-MM-dd 23:59:59");
        auto best = service->post("GetProductBestSeller.php",
                                  {{"sDBF", service->cloudId()}, {"sDateFrom", from}, {"sDateTo", to},
                                   {"sProductType", ""}, {"sProductTypeDesc", "ALL"}, {"sSort", sort},
                                   {"sLimit", limit}, {"sRank", "0"}});
        QCOMPARE(best.status, 200);
        const QJsonArray list = QJsonDocument::fromJson(best.body).array();
        QVERIFY(list.size() <= rows);
        // Asks for at least 5 rows, so the order check below has pairs to compare.
        QVERIFY(list.size() >= qMin(rows, 5));
        const QString key = orderedBy;
        // Compares each row with the one before it. Equal figures are allowed, since two products
        // may sell the same.
        for (int i = 1; i < list.size(); ++i)
            QVERIFY(list.at(i - 1).toObject().value(key).toString().toDouble()
                    >= list.at(i).toObject().value(key).toString().toDouble());
        // After the third data row this shows that the text in the sort field did not run as a
        // statement.
        QVERIFY(service->scalar("SELECT count(*) FROM product").toInt() > 0);

        auto report = service->post("GetSaleReport.php", {{"sDBF", service->cloudId()}, {"sLimit", "0"},
                                                          {"sDateFrom", from}, {"sDateTo", to}});
        qint64 cents = 0;
        // The report also lists bills that are not active, so they are left out here to match the
        // condition in the query below.
        for (const auto &v : QJsonDocument::fromJson(report.body).array())
            if (v.toObject().value("Status").toString() == "A")
                cents += qRound64(v.toObject().value("SALE").toString().toDouble() * 100);
        const qint64 expected = service->scalar(
            "SELECT CAST(round(sum(CAST(GrandTotalAmount AS REAL)) * 100) AS INTEGER) FROM bill_header "
            "WHERE Status = 'A' AND UpdateType IN ('POS','RECEIPT') AND DocDate BETWEEN ?1 AND ?2", {from, to}).toLongLong();
        QCOMPARE(cents, expected);
    }

    void unknownPeriodGivesNoGroups()
    {
        // The range would take in every year, so an empty answer can only come from the period
        // name being refused. The call still completes, it does not fail.
        AWAIT(rows, myAPI::getPaymentGroupList("Weekly' OR 1=1 --", "0000", "9999"));
        QVERIFY(rows.isEmpty());
    }

    // The two readers that name their database: the demo shop has sales, a
    // fresh shop has none, whatever CloudID says.
    void readersOfANamedDatabase()
    {
        // The second shop is created empty and made the current one, so a reader that followed
        // CloudID would find no sales for the demo shop.
        QVERIFY(service->createCloud("branch2"));
        prefs::set(prefs::CloudID, "branch2");
        const QDate today = QDate::currentDate();
        const QString from = today.addDays(-7).toString("yyyy-MM-dd 00:00:00");
        const QString to = today.toString("yyyy-MM-dd 23:59:59");
        AWAIT(demo, myAPI::getCloudDailySale(service->cloudId(), from, to));
        QVERIFY(!demo.isEmpty());
        AWAIT(fresh, myAPI::getCloudDailySale("branch2", from, to));
        QVERIFY(fresh.isEmpty());
        AWAIT(amount, myAPI::getCloudOrderAmount(service->cloudId()));
        QVERIFY(!amount.isEmpty());
        // A shop the service refuses is a failed read, not a shop without sales.
        const auto missing = brontel::test::run(myAPI::getCloudDailySale("no_such_shop", from, to));
        QVERIFY2(missing.error && !missing.value, qPrintable(missing.why()));
        QVERIFY2(missing.error->contains(QLatin1String("404")), qPrintable(*missing.error));
    }

    // Shop record, clock, tax kinds, zones and payment types.
    void storeAdministration()
    {
        myAPI::OwnerSaveFields o;
        o.ownerName = "ครัวบ้านสวน Test"; o.address1 = "1 Road"; o.address2 = "Bangkok"; o.zipCode = "10110";
        o.phone = "02-111"; o.email = "shop@example.com"; o.taxID = "0105500000000"; o.taxType = "I";
        o.taxRate = "7"; o.dateFormat = "1"; o.serviceCharge = "10"; o.selfOrder = "Y";
        o.crossPrintOrder = "N"; o.crossPrintReceipt = "Y"; o.receiptMixItem = "N"; o.printOrder = "Y";
        o.showKDS = "Y"; o.openDrawer = "1"; o.showTable = "0";
        // Read before the save, because the field set has no fax and the test has to show that the
        // old value is kept.
        const QString fax = service->scalar("SELECT Fax FROM owner WHERE OwnerID = '1'");
        AWAIT(saved, myAPI::saveOwnerInfo(o));
        // "1" means saved; a refused save gives "0".
        QCOMPARE(saved, QStringLiteral("1"));
        AWAIT(owner, myAPI::getOwnerInfo());
        QCOMPARE(owner.size(), 1);
        QCOMPARE(owner.first().name, o.ownerName);
        QCOMPARE(owner.first().posCheckoutShowKds, QStringLiteral("Y"));
        QCOMPARE(owner.first().crossPrintReceipt, QStringLiteral("Y"));
        QCOMPARE(owner.first().openDrawer, QStringLiteral("1"));
        QCOMPARE(owner.first().fax, fax);  // keys without a field stay as they were

        AWAIT(clock, myAPI::getSystemInfo());
        QCOMPARE(clock.size(), 1);
        AWAIT(taxes, myAPI::getTaxList());
        QCOMPARE(taxes.size(), 3);
        QCOMPARE(taxes.first().keys(), (QStringList{"code", "desc"}));

        AWAIT(z, myAPI::updateZone("-1", "Rooftop"));
        QCOMPARE(z, QStringLiteral("ADD-COMPLETE"));
        const QString zid = service->scalar("SELECT RecordID FROM dining_zone WHERE Description = 'Rooftop'");
        AWAIT(tables, myAPI::getTableList());
        QVERIFY(tables.size() >= 3);
        for (const auto &t : tables)
            AWAIT_DONE(myAPI::addNotExistZoneTable(zid, t.recordID));
        // Ticks the third table only, after each table has been given an unticked link to the new
        // zone.
        AWAIT_DONE(myAPI::updateZoneTableItem(zid, tables.at(2).recordID, "1"));
        AWAIT(links, myAPI::getZoneTableList(zid));
        QCOMPARE(links.size(), tables.size());
        for (const auto &l : links)
            QCOMPARE(l.selectCheck, l.tableID == tables.at(2).recordID ? QStringLiteral("1") : QStringLiteral("0"));
        // Deleting the zone takes its links with it, with no second call, unlike the printers and
        // product types.
        AWAIT_DONE(myAPI::deleteZone(zid));
        AWAIT(noLinks, myAPI::getZoneTableList(zid));
        QVERIFY(noLinks.isEmpty());

        // Table order follows the positions sent; an inactive table leaves the list.
        for (int i = 0; i < tables.size(); ++i)
            AWAIT_DONE(myAPI::sortTable(tables.at(i).recordID, QString::number(tables.size() - 1 - i)));
        AWAIT(reordered, myAPI::getTableList());
        QCOMPARE(reordered.first().recordID, tables.last().recordID);
        AWAIT_DONE(myAPI::inActiveTable(reordered.first().recordID));
        AWAIT(fewer, myAPI::getTableList());
        QCOMPARE(fewer.size(), tables.size() - 1);

        PaymentTypeModel p;
        p.recordID = "-1"; p.type = "QM"; p.description = "Wallet QR"; p.qrCode = "000201";
        p.paymentGateway = ""; p.sender = "004";
        AWAIT_DONE(myAPI::updatePaymentType(p));
        AWAIT(all, myAPI::getPaymentTypeListAll());
        QString pid;
        // The save gives no id, so the new payment type is found by its description in the list
        // that holds active and retired ones.
        for (const auto &t : all)
            if (t.description == "Wallet QR") { pid = t.recordID; QCOMPARE(t.sender, QStringLiteral("004")); }
        QVERIFY(!pid.isEmpty());
        AWAIT_DONE(myAPI::inActivePaymentType(pid));
        AWAIT(active, myAPI::getPaymentTypeList());
        for (const auto &t : active)
            QVERIFY(t.recordID != pid);
        AWAIT(allAgain, myAPI::getPaymentTypeListAll());
        // A retired payment type leaves the active list but stays in the full one, so the full
        // list keeps its size.
        QCOMPARE(allAgain.size(), all.size());
        AWAIT(kinds, myAPI::getReferCodeSort());
        QVERIFY(kinds.size() >= 5);
    }

    // The failure results of each kind of call when the service refuses the shop.
    void failureResultsWhenTheShopIsRefused()
    {
        prefs::set(prefs::CloudID, "no_such_shop");
        AWAIT_REFUSED(myAPI::updateProduct(myAPI::ProductSaveFields{}));
        AWAIT_REFUSED(myAPI::updateProductChoice("1", "", "", "", "", "", ""));
        AWAIT(owner, myAPI::saveOwnerInfo(myAPI::OwnerSaveFields{}));
        QCOMPARE(owner, QStringLiteral("0"));
        // An unknown record id gives the same empty text, so a caller cannot tell the two cases
        // apart from this result.
        AWAIT(zone, myAPI::updateZone("-1", "X"));
        QCOMPARE(zone, QString(""));  // the body, whatever the status
        // A refused read is a failure, never an empty answer.
        const auto id = brontel::test::run(myAPI::getRecordID());
        QVERIFY2(id.error && !id.value, qPrintable(id.why()));
        const auto printers = brontel::test::run(myAPI::getPrinterList("TERM01", "NETWORK"));
        QVERIFY2(printers.error && !printers.value, qPrintable(printers.why()));
        const auto running = brontel::test::run(myAPI::getProductRunning());
        QVERIFY2(running.error && !running.value, qPrintable(running.why()));
        AWAIT_REFUSED(myAPI::genDailySaleAccumulate("2031-01-01", "1", "1"));
    }
};

// Builds a main with QCoreApplication, so the tests need no display. The moc include after it is
// required because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(BackofficeCalls)
#include "tst_backoffice_calls.moc"
