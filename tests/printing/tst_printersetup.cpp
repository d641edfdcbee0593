// The printer list, the printer editor and the print paths, against the
// demo shop and stand-in printers.
#include "PrintOrder.h"
#include "ChangedPreference.h"
#include "UndoOnExit.h"
#include "printing/PrintQueue.h"
#include "PrintReceipt.h"
#include "PrinterItemEditDialog.h"
#include "PrinterItemEditDialogState.h"
#include "PrinterSetting.h"
#include "PrinterSettingDialog.h"
#include "PrinterSettingState.h"
#include "PrintingScreens.h"
#include "QtBluetoothLayer.h"
#include "ScanScreen.h"

#include "CallRunner.h"
#include "../sale/FaultProxy.h"
#include "ScreenTest.h"
#include "StandInPrinter.h"

#include "client/CartApi.h"
#include "documents/SaveSequence.h"
#include "client/PrinterApi.h"
#include "shell/AppSetting.h"
#include "shell/ConfirmDialog.h"
#include "shell/DialogTitleBar.h"
#include "shell/ScreenRegistry.h"
#include "shell/PreferenceStore.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

using brontel::test::FaultProxy;
using brontel::test::HttpReply;
using brontel::test::LocalResponder;
using brontel::test::Request;
using brontel::test::run;

namespace {

// The editor's form filled as a user would, ready to save.
struct NewPrinter {
    QString name;
    QString address;
    // Matched against the recordID of the editor's departments, so an id that is not in the loaded
    // list is passed over without an error. An empty list also leaves the printer's printOrder
    // off.
    QStringList departmentIds;  // ticked
    bool receipt = false;
    // The defaults let a test name the first three values and leave the rest: {"Bar two", address,
    // {"3"}} is a printer for 58 paper that takes no receipts.
    QString paper = QStringLiteral("58");
};

// Goes over the editor's loaded departments, so doInitial must have run before; with no
// departments loaded no tick would be set. The result is empty both when the save step did not
// come through and when the editor held the record back, and a caller cannot tell these apart from
// it.
std::optional<PrinterModel> fillEditor(PrinterItemEditDialogState &editor, const NewPrinter &p)
{
    editor.isActive = true;
    editor.printerName = p.name;
    editor.setPrinterType(QStringLiteral("3"));
    editor.printerAddress = p.address;
    editor.paperSize = p.paper;
    editor.printOrder = !p.departmentIds.isEmpty();
    editor.printReceipt = p.receipt;
    // Each row is set to true or false, not just the wanted ones ticked, so filling the same
    // editor a second time leaves no tick from before. With ids 1 and 3 wanted out of 1, 2, 3 the
    // calls are (0, true), (1, false), (2, true).
    for (int i = 0; i < editor.departmentList().size(); ++i)
        editor.setDepartmentChecked(i, p.departmentIds.contains(editor.departmentList().at(i).recordID));
    // Two layers are unpacked here: ok() tells whether the call came through, and the value inside
    // is itself optional, empty when no record was handed over. The value is touched after ok()
    // alone.
    auto out = run(editor.doSaveData());
    return out.ok() ? *out.value : std::nullopt;
}

} // namespace

// Lets a fault travel in a QVariant, which is how Qt Test carries the columns of a data row to
// QFETCH. The macro has to stand at global scope, outside the namespaces.
Q_DECLARE_METATYPE(FaultProxy::Fault)

class TestPrinterSetup : public QObject
{
    Q_OBJECT
    std::unique_ptr<brontel::test::ScreenTest> m_env;

    // Valid from initTestCase on, which creates the environment; Qt Test calls that slot before
    // the first test.
    brontel::test::ScreenTest &env() { return *m_env; }

    // A printer's links as the service holds them, every stored row.
    QString links(const QString &id)
    {
        // The rows come out as department:tick pairs in department order, so "1:1,2:0,3:1" means 1
        // and 3 ticked and 2 stored unticked. A link stored twice would show as a repeated pair,
        // so comparing this string also catches duplicates. The ordering sits in the inner select
        // so that the rows reach group_concat already sorted.
        return env().service().scalar("SELECT group_concat(DepartmentID || ':' || SelectCheck) FROM "
                                      "(SELECT * FROM printer_departments WHERE PrinterID = ?1 "
                                      "ORDER BY DepartmentID)", {id});
    }

    // Adds a printer to the list of `path` through the editor's state; the new record id.
    QString addPrinter(PrinterSettingState &list, const NewPrinter &p)
    {
        // The editor takes the list's own path, so the new record belongs to the same printer pool
        // as the list it is added to.
        PrinterItemEditDialogState editor(QStringLiteral("Add"), list.printPath(), QString());
        if (!run(editor.doInitial()).done)
            return QString();
        const auto record = fillEditor(editor, p);
        if (!record)
            return QString();
        // The departments and itemCheck must come from the same editor, as the ticks are matched
        // to the departments by position. Two checks follow: ok() on the outer result for the
        // call, and ok() on its value for the write itself.
        const auto saved = run(list.saveData(QStringLiteral("Add"), {*record}, editor.departmentList(), editor.itemCheck));
        if (!saved.ok() || !saved.value->ok())
            return QString();
        // The id is already in the record the editor handed over, before anything was posted, so
        // it need not be read back from the service. Since the checks above have passed, a
        // returned id also means that the whole save, links included, was reported done.
        return record->recordID;
    }

private slots:
    // Runs once ahead of the tests. When a check fails here Qt Test runs none of the test
    // functions, so they may count on a running service and a signed-in owner.
    void initTestCase()
    {
        m_env = std::make_unique<brontel::test::ScreenTest>();
        QVERIFY2(env().isRunning(), qPrintable(env().errorText()));
        QVERIFY2(env().signInAs(QStringLiteral("owner")), qPrintable(env().errorText()));
        // A static setting, so the value given once here holds for the tickets printed by the
        // tests that follow.
        PrintQueue::pauseAfterTicketMs = 50;
    }

    void init()
    {
        // Runs before each test and each data row. The prepared dialog answers are static, so
        // without this an answer left over by one test could be taken by a dialog of the next.
        ConfirmDialog::setNextAnswers({});
    }

    // A new printer with two departments takes the kitchen tickets of both.
    void addedPrinterPrintsItsDepartmentsTickets()
    {
        StandInPrinter kitchen(QStringLiteral("127.0.0.111"));
        QVERIFY2(kitchen.isRunning(), qPrintable(kitchen.errorText()));
        // The demo's own kitchen printers step aside.
        brontel::test::UndoOnExit stepBack(env().service(), "UPDATE printer SET Status = 'A' WHERE RecordID IN (2, 3)");
        // The undo is built ahead of the change on purpose: a failing QVERIFY returns from the
        // test at once, and an undo declared further down would then never exist.
        QVERIFY(env().service().exec("UPDATE printer SET Status = 'I' WHERE RecordID IN (2, 3)"));

        PrinterSettingState list(QStringLiteral("NETWORK"));
        QVERIFY(run(list.doInitial()).done);
        const int before = list.printerList().size();
        const QString id = addPrinter(list, {QStringLiteral("Kitchen pass"), kitchen.address(), {"1", "3"}});
        QVERIFY(!id.isEmpty());
        // The list is compared without another doInitial, so saveData itself has to bring the new
        // printer into it, and at the end, as the next check shows.
        QCOMPARE(list.printerList().size(), before + 1);
        QCOMPARE(list.printerList().last().printName, QStringLiteral("Kitchen pass"));
        // The path the list was opened with is what the service stores as the printer's device
        // key.
        QCOMPARE(env().service().scalar("SELECT DeviceID FROM printer WHERE RecordID = ?1", {id}),
                 QStringLiteral("NETWORK"));
        // Department 2 was not ticked and still has a row with 0. A save writes a link for each
        // department, not just for the ticked ones.
        QCOMPARE(env().service().scalar("SELECT group_concat(DepartmentID || ':' || SelectCheck) FROM "
                                        "(SELECT * FROM printer_departments WHERE PrinterID = ?1 "
                                        "ORDER BY DepartmentID)", {id}),
                 QStringLiteral("1:1,2:0,3:1"));

        const QString orderNo = QStringLiteral("ODR-SETUP-1");
        // A coroutine that captures by reference: the captures live in the lambda object and not
        // in the coroutine, so setUp and orderNo must both stay alive until run has returned.
        auto setUp = [&]() -> QCoro::Task<myAPI::WriteResult> {
            OrderHeaderModel h;
            h.orderID = orderNo;
            h.orderStatus = "A";
            h.orderType = "1";
            h.personQTY = "2";
            h.tableNo = "T01";
            // The sum of the two lines below, one piece each: 120 + 40 = 160.
            h.orderAmount = "160.0";
            h.allowDiscountAmount = "160.0";
            h.discountPercent = "0";
            h.discountAmount = "0";
            h.userName = "owner";
            myAPI::WriteResult r = co_await myAPI::addOrderHeader(h);
            auto line = [&](int item, const char *code, const QString &name, const char *price) {
                OrderDetailModel d;
                d.orderID = orderNo;
                d.itemNo = QString::number(item);
                d.productCode = code;
                d.item = code;
                d.productName = name;
                d.orderQty = "1";
                d.orderPrice = price;
                d.orderCost = "10";
                d.discountAble = "1";
                d.stock = "N";
                return d;
            };
            const OrderDetailModel padThai = line(1, "1", QStringLiteral("ผัดไทย Pad Thai"), "120");
            // The post is awaited before andThen is entered, so the order line is sent whatever
            // the header's post gave; andThen receives its finished result.
            r = r.andThen(co_await myAPI::addOrderDetail(padThai));
            const OrderDetailModel tea = line(2, "8", QStringLiteral("ชาไทยเย็น Thai iced tea"), "40");
            r = r.andThen(co_await myAPI::addOrderDetail(tea));
            co_return r;
        };
        // An empty text stands for success. Kept in a variable so that the check and its message
        // use the same run of the posts.
        const QString stored = brontel::test::failure(run(setUp()));
        QVERIFY2(stored.isEmpty(), qPrintable(stored));

        PrintOrder job(orderNo);
        const auto tickets = run(job.getData(nullptr));
        QVERIFY2(tickets.ok(), qPrintable(tickets.why()));
        QCOMPARE(*tickets.value, 2);
        // The job log is waited for first because the tickets arrive over a socket; the count is
        // then compared exactly, so a third job already there would fail the test.
        kitchen.waitForJobLog(2);
        QCOMPARE(kitchen.jobCount(), 2);
        // Undoes the change now instead of at the end of the scope, so that a failing undo is seen
        // by this test and does not upset a later one.
        QVERIFY(stepBack.now());
    }

    // Editing keeps the record's device key and rewrites its links: the
    // printer's links cleared, then one per department.
    void editKeepsDeviceKeyAndLinks()
    {
        PrinterSettingState list(QStringLiteral("NETWORK"));
        QVERIFY(run(list.doInitial()).done);
        const QString id = addPrinter(list, {QStringLiteral("Bar two"), QStringLiteral("127.0.0.112:9100"), {"3"}});
        QVERIFY(!id.isEmpty());

        PrinterItemEditDialogState editor(QStringLiteral("Edit"), QStringLiteral("NETWORK"), id);
        QVERIFY(run(editor.doInitial()).done);
        QCOMPARE(editor.printerName, QStringLiteral("Bar two"));
        // The ticks are by position in departmentList, not by id: the third place is department 3,
        // the one that the printer was added with.
        QCOMPARE(editor.itemCheck, (QList<bool>{false, false, true}));
        QVERIFY(editor.printOrder && editor.isActive);
        editor.printerName = QStringLiteral("Bar two (renamed)");
        // Position 1 is department 2. With department 3 still ticked from loading, the links
        // expected at the end are 1:0, 2:1, 3:1.
        editor.setDepartmentChecked(1, true);
        auto record = run(editor.doSaveData());
        QVERIFY(record.ok() && record.value->has_value());
        // deviceID is optional in the model; value_or turns a missing key into an empty string,
        // which fails the comparison instead of reading an empty optional.
        QCOMPARE((*record.value)->deviceID.value_or(QString()), QStringLiteral("NETWORK"));
        // The first star takes the result's value and the second the record out of the optional,
        // which is why both were checked above.
        auto saved = run(list.saveData(QStringLiteral("Edit"), {**record.value}, editor.departmentList(), editor.itemCheck));
        QVERIFY(saved.ok() && saved.value->ok());
        QCOMPARE(env().service().scalar("SELECT PrintName FROM printer WHERE RecordID = ?1", {id}),
                 QStringLiteral("Bar two (renamed)"));
        QCOMPARE(links(id), QStringLiteral("1:0,2:1,3:1"));
    }

    // One post of a printer's save or delete fails once (refused, never
    // reaching the service, or stored with its reply lost): the save or
    // delete is not reported done, and the list opened again sends the
    // links again from their clear and says so. Each link is then stored
    // once; a deleted printer has none.
    void interruptedLinksAreSentAgainFromTheClear_data()
    {
        QTest::addColumn<bool>("remove");
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("nth");
        QTest::addColumn<FaultProxy::Fault>("fault");
        const auto faults = FaultProxy::faults();
        struct Post { bool remove; const char *script; int nth; };
        // nth counts the posts to that script. A save posts AddPrinterDepartment once for each of
        // the three departments, so 1 stops it right after the clear and 3 at the last link. Each
        // of these five posts is combined with each fault the proxy knows.
        const QList<Post> posts{{false, "ClearPrinterDepartment", 1}, {false, "AddPrinterDepartment", 1},
                                {false, "AddPrinterDepartment", 3}, {true, "DeletePrinter", 1},
                                {true, "ClearPrinterDepartment", 1}};
        for (const Post &p : posts)
            for (const auto &f : faults)
                QTest::newRow(qPrintable(QStringLiteral("%1: %2 #%3, %4")
                                             .arg(p.remove ? "delete" : "save", p.script).arg(p.nth).arg(f.first)))
                    << p.remove << QString::fromLatin1(p.script) << p.nth << f.second;
    }
    void interruptedLinksAreSentAgainFromTheClear()
    {
        QFETCH(bool, remove);
        QFETCH(QString, script);
        QFETCH(int, nth);
        QFETCH(FaultProxy::Fault, fault);
        PrinterSettingState direct(QStringLiteral("NETWORK"));
        QVERIFY(run(direct.doInitial()).done);
        // Added before the proxy comes into play, so the armed fault cannot hit the printer's
        // first save and each row starts from the same stored links.
        const QString id = addPrinter(direct, {QStringLiteral("Wok station"), QStringLiteral("127.0.0.115:9100"), {"1"}});
        QVERIFY(!id.isEmpty());
        QCOMPARE(links(id), QStringLiteral("1:1,2:0,3:0"));

        FaultProxy proxy(env().service());
        {
            auto viaProxy = brontel::test::changedPreference(prefs::ServerName, proxy.base());
            // A connection kept open from before would still lead straight to the service and pass
            // the proxy by. The same is done after the block, so that no kept connection leads to
            // the proxy any more.
            myAPI::dropKeptConnections();
            PrinterSettingState list(QStringLiteral("NETWORK"));
            QVERIFY(run(list.doInitial()).done);
            // Armed once the list has been read, so that the fault is left for the save or the
            // delete that follows.
            proxy.arm(script, nth, fault);
            myAPI::WriteResult result;
            if (remove) {
                auto r = run(list.deleteData(id));
                QVERIFY(r.ok());
                result = *r.value;
            } else {
                PrinterItemEditDialogState editor(QStringLiteral("Edit"), QStringLiteral("NETWORK"), id);
                QVERIFY(run(editor.doInitial()).done);
                // Position 2 is department 3. The wanted links are now 1:1, 2:0, 3:1 against the
                // stored 1:1, 2:0, 3:0, so the final comparison can tell a finished save from one
                // that never happened.
                editor.setDepartmentChecked(2, true);
                auto record = run(editor.doSaveData());
                QVERIFY(record.ok() && record.value->has_value());
                auto r = run(list.saveData(QStringLiteral("Edit"), {**record.value}, editor.departmentList(),
                                           editor.itemCheck));
                QVERIFY(r.ok());
                result = *r.value;
            }
            // Shows that the fault really struck; a script name that no longer matches would
            // otherwise go unnoticed as the cause of a wrong result.
            QVERIFY(proxy.fired());
            QVERIFY(!result.ok());
        }
        myAPI::dropKeptConnections();

        // A new state object knows nothing of the interrupted save from its own fields, so what it
        // sends again has to come from the journal. The spy must be in place before doInitial,
        // because the notice is given while that runs.
        PrinterSettingState reopened(QStringLiteral("NETWORK"));
        QSignalSpy told(&reopened, &PrinterSettingState::notice);
        QVERIFY(run(reopened.doInitial()).done);
        QCOMPARE(told.size(), 1);
        QCOMPARE(told.first().first().toString(),
                 journal::toldResent(QStringLiteral("Wok station")));
        // The entry has to be gone after a successful re-send. One left behind would be found by
        // the next list that is opened, which would send again and tell the user again.
        QVERIFY(journal::SaveJournal::unfinished(PrinterSettingState::kPrinterLinksKind).isEmpty());
        // This covers the row where the DeletePrinter post itself failed too: the printer must be
        // gone afterwards, so opening the list finishes the delete as a whole and not just the
        // clearing of links.
        if (remove) {
            QCOMPARE(env().service().scalar("SELECT count(*) FROM printer WHERE RecordID = ?1", {id}), QStringLiteral("0"));
            QCOMPARE(env().service().scalar("SELECT count(*) FROM printer_departments WHERE PrinterID = ?1", {id}),
                     QStringLiteral("0"));
        } else {
            QCOMPARE(links(id), QStringLiteral("1:1,2:0,3:1"));
        }
    }

    // A service that keeps a printer's name trimmed: the printer read back
    // is the one sent, so the save goes on to its kitchen departments.
    void printerStoredTrimmedGetsItsDepartments()
    {
        brontel::test::UndoOnExit dropTrigger(env().service(), "DROP TRIGGER printer_trimmed");
        // The trigger fires on INSERT alone, inside the service's database, so the client gets no
        // hint of it: it sends "Grill " with a trailing blank and reads back "Grill".
        QVERIFY(env().service().exec("CREATE TRIGGER printer_trimmed AFTER INSERT ON printer BEGIN "
                                     "UPDATE printer SET PrintName = trim(NEW.PrintName) "
                                     "WHERE RecordID = NEW.RecordID; END"));
        PrinterSettingState list(QStringLiteral("NETWORK"));
        QVERIFY(run(list.doInitial()).done);
        // addPrinter gives an id back only when the save is reported done, so a save that stopped
        // after the printer, taking the trimmed one for a stranger, would already fail at the next
        // line.
        const QString id = addPrinter(list, {QStringLiteral("Grill "), QStringLiteral("127.0.0.116:9100"), {"2"}});
        QVERIFY(!id.isEmpty());
        QCOMPARE(env().service().scalar("SELECT PrintName FROM printer WHERE RecordID = ?1", {id}),
                 QStringLiteral("Grill"));
        QCOMPARE(links(id), QStringLiteral("1:0,2:1,3:0"));
    }

    // A new printer's save whose reply never came, and the service not read
    // back just then: saved again from the same editor, it is read under the
    // id it drew and stored once, with its links.
    void newPrinterSavedAgainAfterALostReplyIsStoredOnce()
    {
        const QString before = env().service().scalar("SELECT count(*) FROM printer");
        // Passes every post on; SavePrinters is stored and its reply lost,
        // and the reads after it fail until the user saves again.
        bool lostOnce = false;
        // Both flags are captured by reference in the responder's callbacks. They are declared
        // before it, so they outlive it.
        bool readsDown = false;
        LocalResponder shop;
        // The slash and the ending are part of the comparison, so GetPrinter.php alone is refused;
        // GetPrinterDepartment.php and GetPrinterBrand.php still pass through and the editor can
        // load its lists.
        shop.handler = [&](const Request &r) -> QPair<int, QByteArray> {
            if (readsDown && r.path.endsWith("/GetPrinter.php"))
                return {500, QByteArray()};
            // The request is built anew from path and body. Content-Length counts the body's
            // bytes, and Connection: close has the service end the connection after its reply, so
            // none is left open between requests.
            const QByteArray request = "POST " + r.path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                                       "Content-Type: application/x-www-form-urlencoded\r\n"
                                       "Content-Length: " + QByteArray::number(r.body.size()) + "\r\n"
                                       "Connection: close\r\n\r\n" + r.body;
            const HttpReply reply = env().service().rawRequest(request, 30000);
            // Status 0 means that no reply was had from the service; it is passed on as 502, since
            // 0 is no HTTP status.
            return {reply.status == 0 ? 502 : reply.status, reply.body};
        };
        // Strikes once. The first SavePrinters sets both flags and loses its answer; the second
        // finds lostOnce set and is answered as usual, although it goes to the same script.
        shop.dropAnswer = [&](const Request &r) {
            if (lostOnce || !r.path.endsWith("/SavePrinters.php"))
                return false;
            lostOnce = readsDown = true;
            return true;
        };
        // Declared after the responder and therefore destroyed before it, in the reverse order of
        // declaration.
        auto viaShop = brontel::test::changedPreference(prefs::ServerName, shop.base());
        myAPI::dropKeptConnections();
        PrinterSettingState list(QStringLiteral("NETWORK"));
        QVERIFY(run(list.doInitial()).done);
        PrinterItemEditDialogState editor(QStringLiteral("Add"), list.printPath(), QString());
        QVERIFY(run(editor.doInitial()).done);
        const NewPrinter fryer{QStringLiteral("Fryer"), QStringLiteral("127.0.0.117:9100"), {"1"}};
        auto first = fillEditor(editor, fryer);
        QVERIFY(first);
        auto lost = run(list.saveData(QStringLiteral("Add"), {*first}, editor.departmentList(), editor.itemCheck));
        QVERIFY(lost.ok());
        QVERIFY(lostOnce);
        // The row is stored by now, yet the save may not be reported done: the client had no reply
        // and could not read the printer back, so it has no proof.
        QVERIFY(!lost.value->ok());
        // The service answers again; the user taps Save again.
        readsDown = false;
        auto second = fillEditor(editor, fryer);
        QVERIFY(second);
        auto saved = run(list.saveData(QStringLiteral("Add"), {*second}, editor.departmentList(), editor.itemCheck));
        QVERIFY(saved.ok() && saved.value->ok());
        // Counts all printers rather than those named "Fryer", so a second row would show under
        // whatever name or id it was stored.
        QCOMPARE(env().service().scalar("SELECT count(*) FROM printer").toInt(), before.toInt() + 1);
        QCOMPARE(links(second->recordID), QStringLiteral("1:1,2:0,3:0"));
    }

    // Another terminal changes a printer's links after this terminal's save
    // of them stopped half-way: the list opened again leaves the newer links
    // and tells the user to check, instead of sending the older ones over.
    void interruptedLinksNeverOverwriteANewerSave()
    {
        PrinterSettingState direct(QStringLiteral("NETWORK"));
        QVERIFY(run(direct.doInitial()).done);
        const QString id = addPrinter(direct, {QStringLiteral("Soup pot"), QStringLiteral("127.0.0.118:9100"), {"1"}});
        QVERIFY(!id.isEmpty());
        FaultProxy proxy(env().service());
        {
            auto viaProxy = brontel::test::changedPreference(prefs::ServerName, proxy.base());
            myAPI::dropKeptConnections();
            PrinterSettingState list(QStringLiteral("NETWORK"));
            QVERIFY(run(list.doInitial()).done);
            PrinterItemEditDialogState editor(QStringLiteral("Edit"), QStringLiteral("NETWORK"), id);
            QVERIFY(run(editor.doInitial()).done);
            // The save that is about to stop wants 1:1, 2:0, 3:1. The other terminal will store
            // 1:0, 2:1, 3:0, which differs in each department, so the last check shows plainly
            // whose links survived.
            editor.setDepartmentChecked(2, true);
            auto record = run(editor.doSaveData());
            QVERIFY(record.ok() && record.value->has_value());
            // The second link is refused, so the clear and one link have already gone through and
            // the stored links are neither the old nor the wanted ones.
            proxy.arm(QStringLiteral("AddPrinterDepartment"), 2, FaultProxy::Fault::Refused);
            auto r = run(list.saveData(QStringLiteral("Edit"), {**record.value}, editor.departmentList(), editor.itemCheck));
            QVERIFY(r.ok() && !r.value->ok());
            QVERIFY(proxy.fired());
        }
        myAPI::dropKeptConnections();
        // The other terminal: department 2 only.
        const QString cloud = env().service().cloudId();
        // Posted straight to the service, past this client's own save code, so the journal here
        // learns nothing of it. The newer links can then be noticed only by looking at what the
        // service holds.
        QCOMPARE(env().service().post("ClearPrinterDepartment.php", {{"sDBF", cloud}, {"sPrinterID", id},
                                                                     {"sDeviceID", "NETWORK"}}).status, 200);
        // Follows the pattern of a normal save, a clear and then one post per department, with the
        // tick set for department 2 alone.
        for (const QString &dep : {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")})
            QCOMPARE(env().service().post("AddPrinterDepartment.php",
                                          {{"sDBF", cloud}, {"sDeviceID", "NETWORK"}, {"sPrinterID", id},
                                           {"sDepartmentID", dep}, {"sSelectCheck", dep == u"2" ? "1" : "0"}}).status,
                     200);

        PrinterSettingState reopened(QStringLiteral("NETWORK"));
        QSignalSpy told(&reopened, &PrinterSettingState::notice);
        QVERIFY(run(reopened.doInitial()).done);
        QCOMPARE(told.size(), 1);
        QCOMPARE(told.first().first().toString(), journal::toldSuperseded(QStringLiteral("Soup pot")));
        // Giving way to the newer links settles the entry as well; if it stayed, the user would be
        // told to check at each opening.
        QVERIFY(journal::SaveJournal::unfinished(PrinterSettingState::kPrinterLinksKind).isEmpty());
        QCOMPARE(links(id), QStringLiteral("1:0,2:1,3:0"));
    }

    // The list's re-send of an unfinished save is a save: while it runs,
    // the editor's save waits its turn (answered busy).
    void resendOnOpeningHoldsTheBusyFlag()
    {
        PrinterSettingState direct(QStringLiteral("NETWORK"));
        QVERIFY(run(direct.doInitial()).done);
        const QString id = addPrinter(direct, {QStringLiteral("Steamer"), QStringLiteral("127.0.0.119:9100"), {"3"}});
        QVERIFY(!id.isEmpty());
        PrinterItemEditDialogState editor(QStringLiteral("Edit"), QStringLiteral("NETWORK"), id);
        QVERIFY(run(editor.doInitial()).done);
        // The record is taken once and used for two saves: the one that is interrupted and the one
        // that meets the running re-send.
        auto record = run(editor.doSaveData());
        QVERIFY(record.ok() && record.value->has_value());
        FaultProxy proxy(env().service());
        {
            auto viaProxy = brontel::test::changedPreference(prefs::ServerName, proxy.base());
            myAPI::dropKeptConnections();
            proxy.arm(QStringLiteral("AddPrinterDepartment"), 1, FaultProxy::Fault::Refused);
            // This state was opened before the server preference changed, and its save still has
            // to go through the proxy, or the refusal would not strike and the check below would
            // fail.
            auto r = run(direct.saveData(QStringLiteral("Edit"), {**record.value}, editor.departmentList(),
                                         editor.itemCheck));
            QVERIFY(r.ok() && !r.value->ok());
        }
        myAPI::dropKeptConnections();
        PrinterSettingState reopened(QStringLiteral("NETWORK"));
        // Started and not waited for, unlike run. The next line finds the busy flag already up, so
        // it has to be taken before the opening first waits for the network; otherwise a save
        // could slip in between.
        auto opening = brontel::test::start(reopened.doInitial());
        QVERIFY(reopened.isBusy());
        auto meanwhile = run(reopened.saveData(QStringLiteral("Edit"), {**record.value}, editor.departmentList(),
                                               editor.itemCheck));
        QVERIFY(meanwhile.ok());
        // The call itself comes through and the refusal is in its value. The detail is compared so
        // that a save that failed for some other reason does not pass for one that was turned
        // away.
        QCOMPARE(meanwhile.value->detail, QStringLiteral("busy"));
        // Keeps the event loop running until the opening has ended. Only then is the flag expected
        // down and the links complete.
        QTRY_VERIFY_WITH_TIMEOUT(opening->done, 30000);
        QVERIFY(!reopened.isBusy());
        QCOMPARE(links(id), QStringLiteral("1:0,2:0,3:1"));
    }

    // A new printer whose save was stored with its reply lost is saved again
    // by the same dialog: the service stores every "Add" it gets, so the
    // printer is looked up first and rewritten, never added a second time.
    void newPrinterSavedAgainIsAddedOnce()
    {
        PrinterSettingState list(QStringLiteral("NETWORK"));
        QVERIFY(run(list.doInitial()).done);
        PrinterItemEditDialogState editor(QStringLiteral("Add"), list.printPath(), QString());
        QVERIFY(run(editor.doInitial()).done);
        const auto record = fillEditor(editor, {QStringLiteral("Charcoal grill"), QStringLiteral("127.0.0.120:9100"), {"2"}});
        QVERIFY(record);
        FaultProxy proxy(env().service());
        auto viaProxy = brontel::test::changedPreference(prefs::ServerName, proxy.base());
        myAPI::dropKeptConnections();
        // Unlike the test with the responder, reads go on working here after the lost reply, and
        // the first save is still expected not to be reported done.
        proxy.arm(QStringLiteral("SavePrinters"), 1, FaultProxy::Fault::ReplyLost);
        auto first = run(list.saveData(QStringLiteral("Add"), {*record}, editor.departmentList(), editor.itemCheck));
        QVERIFY(proxy.fired());
        QVERIFY(first.ok() && !first.value->ok());
        auto again = run(list.saveData(QStringLiteral("Add"), {*record}, editor.departmentList(), editor.itemCheck));
        QVERIFY(again.ok() && again.value->ok());
        // The proxy keeps the bodies it was sent. Both calls to saveData say "Add", so the change
        // to sMode=Edit in the second body is the list state's own decision after finding the
        // printer stored.
        const QList<QByteArray> saves = proxy.bodiesOf(QStringLiteral("SavePrinters"));
        QCOMPARE(saves.size(), 2);
        QVERIFY(saves.at(0).contains("sMode=Add"));
        QVERIFY(saves.at(1).contains("sMode=Edit"));
        QCOMPARE(env().service().scalar("SELECT count(*) FROM printer WHERE PrintName = 'Charcoal grill'"), QStringLiteral("1"));
        QCOMPARE(links(record->recordID), QStringLiteral("1:0,2:1,3:0"));
    }

    // Deleting takes the printer and its links.
    void deleteTakesTheLinks()
    {
        PrinterSettingState list(QStringLiteral("NETWORK"));
        QVERIFY(run(list.doInitial()).done);
        const QString id = addPrinter(list, {QStringLiteral("To go"), QStringLiteral("127.0.0.113:9100"), {"1"}});
        QVERIFY(!id.isEmpty());
        auto gone = run(list.deleteData(id));
        QVERIFY(gone.ok() && gone.value->ok());
        QCOMPARE(env().service().scalar("SELECT count(*) FROM printer WHERE RecordID = ?1", {id}), QStringLiteral("0"));
        QCOMPARE(env().service().scalar("SELECT count(*) FROM printer_departments WHERE PrinterID = ?1", {id}),
                 QStringLiteral("0"));
    }

    // A list of the editor that could not be read (500, broken JSON) is
    // told naming its read and keeps what it held; Save waits while the
    // record or its department links would be made from it; Read again
    // reads only what failed and fills it.
    void editorListNotRead_data()
    {
        // A script ending in ".json" marks a row whose answer is not valid JSON; the test cuts the
        // ending off. refusesSave is false for the brands of an existing printer: that unread list
        // must not hold the save back, while for a new printer it must.
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("script");
        QTest::addColumn<bool>("refusesSave");
        const QList<std::tuple<const char *, const char *, bool>> reads{
            {"Edit", "GetDepartment", true},         {"Edit", "GetPrinterDepartment", true},
            {"Add", "GetDepartment", true},          {"Add", "GetPrinterBrand", true},
            {"Add", "GetPrinterTypeNetwork", true},  {"Edit", "GetPrinterBrand", false},
        };
        for (const auto &[mode, script, refuses] : reads) {
            QTest::addRow("%s, %s, 500", mode, script) << QString::fromLatin1(mode) << QString::fromLatin1(script)
                                                        << refuses;
        }
        QTest::addRow("Edit, GetDepartment, broken JSON") << QStringLiteral("Edit") << QStringLiteral("GetDepartment.json")
                                                          << true;
        QTest::addRow("Add, GetPrinterBrand, broken JSON") << QStringLiteral("Add")
                                                           << QStringLiteral("GetPrinterBrand.json") << true;
    }

    void editorListNotRead()
    {
        QFETCH(QString, mode);
        QFETCH(QString, script);
        QFETCH(bool, refusesSave);
        const bool broken = script.endsWith(QLatin1String(".json"));
        // Five is the length of ".json": "GetDepartment.json" becomes "GetDepartment", the name
        // the proxy and the messages use.
        if (broken)
            script.chop(5);
        PrinterSettingState list(QStringLiteral("NETWORK"));
        QVERIFY(run(list.doInitial()).done);
        const QString id = addPrinter(list, {QStringLiteral("Linked"), QStringLiteral("127.0.0.116:9100"), {"1", "2"}});
        QVERIFY(!id.isEmpty());
        FaultProxy proxy(env().service());
        auto viaProxy = brontel::test::changedPreference(prefs::ServerName, proxy.base());
        PrinterItemEditDialogState editor(mode, QStringLiteral("NETWORK"), mode == u"Edit" ? id : QString());
        QVERIFY(run(editor.doInitial()).done);
        QVERIFY(editor.reads()->text().isEmpty());
        const auto departments = editor.departmentList().size();
        const auto brands = editor.brandList().size();
        const auto types = editor.printerTypeList().size();
        // A copy taken before the failing reads, so that it can be compared with what the editor
        // holds after them.
        const auto checks = editor.itemCheck;
        // The lists must hold something at this point. With empty ones, the later checks that
        // nothing was lost would pass without proving anything.
        QVERIFY(departments > 0 && brands > 0 && types > 0);
        if (mode == u"Edit")
            QCOMPARE(checks.count(true), 2);

        // Read again while refused: told, naming the read; what it held stays.
        proxy.answer(script, broken ? 200 : 500, broken ? QByteArray("<html>oops</html>") : QByteArray());
        QSignalSpy told(editor.reads(), &ReadState::changed);
        // Both loads are run because the rows cover the reference lists as well as the printer's
        // own links. The check on bodiesOf afterwards makes sure that the read in question really
        // went out.
        QVERIFY(run(editor.loadReferData()).done);
        QVERIFY(run(editor.loadData()).done);
        QVERIFY(!proxy.bodiesOf(script).isEmpty());
        QVERIFY(!told.isEmpty());
        QVERIFY2(editor.reads()->text().contains(script), qPrintable(editor.reads()->text()));
        QCOMPARE(editor.departmentList().size(), departments);
        QCOMPARE(editor.brandList().size(), brands);
        QCOMPARE(editor.printerTypeList().size(), types);
        if (mode == u"Edit")
            QCOMPARE(editor.itemCheck, checks);

        // Save waits with the reason, and no record is handed over.
        editor.printerName = QStringLiteral("Linked");
        QCOMPARE(editor.whyNotSave().isEmpty(), !refusesSave);
        if (refusesSave) {
            QVERIFY(editor.whyNotSave().contains(script));
            // Held back is not the same as failed: the call comes through and its optional record
            // is empty, so there is nothing for a caller to pass on to saveData.
            const auto handed = run(editor.doSaveData());
            QVERIFY(handed.ok() && !handed.value->has_value());
        }

        // Answered again: only what failed is read, and the failure goes.
        proxy.disarm();
        // The lists that were read are not read again.
        const auto otherReads = [&] {
            qsizetype n = 0;
            for (const char *list : {"GetPrinterTypeNetwork", "GetPrinterBrand", "GetDepartment"})
                if (script != QLatin1String(list))
                    n += proxy.bodiesOf(QLatin1String(list)).size();
            return n;
        };
        const auto before = otherReads();
        QVERIFY(run(editor.reads()->readAgain()).done);
        QVERIFY2(editor.reads()->text().isEmpty(), qPrintable(editor.reads()->text()));
        QCOMPARE(otherReads(), before);
        QCOMPARE(editor.departmentList().size(), departments);
        // The two ticks must be back in their places after reading again, since a list filled
        // without them would save the printer with no departments.
        if (mode == u"Edit")
            QCOMPARE(editor.itemCheck.count(true), 2);
        QVERIFY(editor.whyNotSave().isEmpty());
    }

    // The editor on screen: its departments not read, the bar says so (its
    // button found by name), Save keeps the form and posts nothing, and a
    // tap on Read again brings the departments with their ticks.
    void editorBarReadsAgain()
    {
        PrinterSettingState list(QStringLiteral("NETWORK"));
        QVERIFY(run(list.doInitial()).done);
        const QString id = addPrinter(list, {QStringLiteral("On screen"), QStringLiteral("127.0.0.117:9100"), {"1"}});
        QVERIFY(!id.isEmpty());
        FaultProxy proxy(env().service());
        auto viaProxy = brontel::test::changedPreference(prefs::ServerName, proxy.base());
        // Set before the editor opens, so its very first read of the departments fails and there
        // is no earlier list to fall back on.
        proxy.answer(QStringLiteral("GetDepartment"), 500);
        PrinterSetting page(QStringLiteral("NETWORK"));
        page.resize(800, 600);
        page.show();
        // A QPointer turns null when the dialog is deleted, so later checks can ask whether it
        // still exists without touching freed memory.
        QPointer<QDialog> dialog = page.openEditor(QStringLiteral("Edit"), id);
        auto *editor = qobject_cast<PrinterItemEditDialog *>(dialog.data());
        QVERIFY(editor);
        QPushButton *again = nullptr;
        // The search runs anew at each poll, because the button may be created or shown only after
        // the failed read has come in. The assignment inside the condition leaves the found button
        // in again for the steps below.
        QTRY_VERIFY_WITH_TIMEOUT((again = [&]() -> QPushButton * {
                                      for (QPushButton *b : editor->findChildren<QPushButton *>())
                                          if (b->accessibleName() == qtTrId("shell.ReadAgain") && b->isVisible())
                                              return b;
                                      return nullptr;
                                  }()) != nullptr,
                                 10000);
        QTRY_VERIFY(again->isEnabled());
        // The editor counts as ready although a read failed: ready means that loading has ended,
        // not that all of it succeeded.
        QTRY_VERIFY(editor->state()->isReady());

        editor->save();
        // The message must name the read that failed. Waiting for it also gives the save time to
        // take its course, so the check for SavePrinters posts below is not made too early.
        QTRY_VERIFY(brontel::test::ScreenTest::snackText().contains(QStringLiteral("GetDepartment")));
        QVERIFY(dialog && dialog->isVisible());
        QVERIFY(proxy.bodiesOf(QStringLiteral("SavePrinters")).isEmpty());

        proxy.disarm();
        QTest::mouseClick(again, Qt::LeftButton);
        // The button is hidden after a good read and not deleted, so the pointer found above may
        // still be used.
        QTRY_VERIFY_WITH_TIMEOUT(!again->isVisible(), 10000);
        QTRY_VERIFY(!editor->state()->departmentList().isEmpty());
        QCOMPARE(editor->state()->itemCheck.count(true), 1);
        dialog->reject();
    }

    // The page: a save through the editor shows "saved" only after the
    // service stored it; a service that is down keeps the editor for a retry.
    void pageSaveAndFailure()
    {
        StandInPrinter counter(QStringLiteral("127.0.0.114"));
        PrinterSetting page(QStringLiteral("NETWORK"));
        page.resize(800, 600);
        page.show();
        // The page fills its list after it is shown, once the service has answered, so the count
        // is polled.
        QTRY_VERIFY(page.listView()->count() > 0);
        QVERIFY(!page.settingsButton());
        QPointer<QDialog> dialog = page.openEditor(QStringLiteral("Add"), QString());
        auto *editor = qobject_cast<PrinterItemEditDialog *>(dialog.data());
        QVERIFY(editor);
        QTRY_VERIFY(editor->state()->isReady());
        editor->state()->printerName = QStringLiteral("Front counter");

        // Down: the red bar tells so and the editor comes back.
        auto serviceDown = brontel::test::changedPreference(prefs::ServerName, QStringLiteral("http://127.0.0.1:1"));
        myAPI::dropKeptConnections();
        editor->save();
        QTRY_VERIFY(!brontel::test::ScreenTest::snackText().isEmpty());
        // The pointer is tested before it is used, as the dialog may be hidden or gone while the
        // save is on its way.
        QTRY_VERIFY(dialog && dialog->isVisible());
        QVERIFY(brontel::test::ScreenTest::snackText() != qtTrId("app.Save"));
        // Puts the server preference back in the middle of the test, so the same dialog with the
        // same form can be saved again.
        serviceDown.now();

        // Up again: a double tap saves once.
        const QString count = env().service().scalar("SELECT count(*) FROM printer WHERE PrintName = 'Front counter'");
        // The two calls follow each other with no event loop in between, so the second comes while
        // the first is still under way. It must be ignored: the count may grow by exactly one.
        editor->save();
        editor->save();
        // After a good save the dialog is deleted, which the QPointer shows by turning null; a
        // dialog that was merely hidden would keep this waiting.
        QTRY_VERIFY(!dialog);
        QTRY_COMPARE(brontel::test::ScreenTest::snackText(), qtTrId("app.Save"));
        QCOMPARE(env().service().scalar("SELECT count(*) FROM printer WHERE PrintName = 'Front counter'"),
                 QString::number(count.toInt() + 1));
        QTRY_VERIFY(page.listView()->count() > 0);
    }

    // Receipt path "NETWORK": receipts go to the shared pool's receipt printer
    // added here; the stored paths survive a reload of the settings.
    void networkReceiptPath()
    {
        StandInPrinter counter(QStringLiteral("127.0.0.115"));
        QVERIFY2(counter.isRunning(), qPrintable(counter.errorText()));
        brontel::test::UndoOnExit stepBack(env().service(), "UPDATE printer SET Status = 'A' WHERE RecordID = 1");
        QVERIFY(env().service().exec("UPDATE printer SET Status = 'I' WHERE RecordID = 1"));
        prefs::set(prefs::PrintReceiptPath, QStringLiteral("LOCAL"));
        // Loads the stored path into appSetting, so the dialog opens on LOCAL and the switch to
        // NETWORK below is a real change.
        QVERIFY(appSetting.loadSystemConfig());

        PrinterSettingDialog paths;
        QCOMPARE(paths.receiptPathBox()->currentData().toInt(), int(PrinterPath::local));
        QCOMPARE(paths.orderPathBox()->currentData().toInt(), int(PrinterPath::network));
        paths.receiptPathBox()->setCurrentIndex(paths.receiptPathBox()->findData(int(PrinterPath::network)));
        // Setting the index from code does not emit activated, which QComboBox sends for a user's
        // choice, so the signal is sent by hand to stand for the tap.
        emit paths.receiptPathBox()->activated(paths.receiptPathBox()->currentIndex());
        QVERIFY(run(paths.save()).done);
        QCOMPARE(paths.result(), int(QDialog::Accepted));
        QCOMPARE(prefs::stored(prefs::PrintReceiptPath).value_or(QString()), QStringLiteral("NETWORK"));
        // The order path was not touched in the dialog and is stored all the same: saving writes
        // both paths.
        QCOMPARE(prefs::stored(prefs::PrintOrderPath).value_or(QString()), QStringLiteral("NETWORK"));
        // appSetting has the new path right after the save, with no further loadSystemConfig, so
        // the next receipt already follows it.
        QCOMPARE(appSetting.printReceiptPath, QStringLiteral("NETWORK"));

        PrinterSettingState list(QStringLiteral("NETWORK"));
        QVERIFY(run(list.doInitial()).done);
        // No departments, so fillEditor leaves printOrder off: this printer takes receipts and no
        // kitchen tickets.
        NewPrinter p{QStringLiteral("Counter"), counter.address(), {}};
        p.receipt = true;
        QVERIFY(!addPrinter(list, p).isEmpty());

        const QString device = appSetting.printReceiptPath == u"NETWORK" ? QStringLiteral("NETWORK") : appSetting.deviceID;
        const auto printers = run(myAPI::getReceiptPrinter(device));
        QVERIFY2(printers.ok(), qPrintable(printers.why()));
        QVERIFY(!printers.value->isEmpty());
        // A reference into the result, so printers must stay in scope as long as chosen is used.
        // The first entry is expected to be the new printer because printer 1 was set inactive
        // above.
        const ReceiptPrinterModel &chosen = printers.value->first();
        QCOMPARE(chosen.printAddress, counter.address());
        const QString docNo = env().service().scalar(
            "SELECT DocNo FROM bill_header WHERE UpdateType = 'RECEIPT' AND Status = 'A' ORDER BY DocNo LIMIT 1");
        QVERIFY(!docNo.isEmpty());
        PrintReceipt job(docNo, chosen.paperSize, chosen.printAddress, QStringLiteral("REPRINT"), QStringLiteral("Ethernet"));
        const auto printed = run(job.checkPrinterType(nullptr));
        QVERIFY2(printed.ok() && *printed.value, qPrintable(job.errorMessage()));
        // value(0) gives an empty string when no job came in, so a silent printer fails the
        // comparison instead of reading past the end of the list.
        QCOMPARE(counter.waitForJobLog(1).value(0), QStringLiteral("init"));
        QVERIFY(stepBack.now());
    }

    // Close after a change stores nothing; a local list has its settings button.
    void pathsCloseAndLocalList()
    {
        // Removed first, so that the key being present at the end could only mean that closing the
        // dialog had stored it.
        prefs::remove(prefs::PrintOrderPath);
        PrinterSettingDialog paths;
        emit paths.orderPathBox()->activated(paths.orderPathBox()->findData(int(PrinterPath::local)));
        paths.reject();
        QVERIFY(!prefs::contains(prefs::PrintOrderPath));

        PrinterSetting local(QStringLiteral("LOCAL"));
        QVERIFY(local.settingsButton());
        const QString device = prefs::get(prefs::DeviceID);
        QVERIFY(!device.isEmpty());
        // A local list belongs to this device: its key is the stored device id, where a shared
        // list uses the word NETWORK.
        QCOMPARE(local.state()->deviceKey(), device);
    }

    // Without an adapter the picker says so, lists nothing and stores nothing.
    void bluetoothPickerWithoutAdapter()
    {
        if (QtBluetoothLayer::hasAdapter())
            QSKIP("this machine has a Bluetooth adapter");
        // A leftover value from an earlier pick. It must be gone at the end, or the editor would
        // take the old address for a new choice.
        prefs::set(prefs::MacAddress, QStringLiteral("old"));
        PrinterItemEditDialogState::resetMacAddress();
        ScanScreen picker;
        picker.show();
        QCOMPARE(picker.notice()->text(), qtTrId("printsetup.NoBluetoothAdapter"));
        QTest::mouseClick(picker.scanButton(), Qt::LeftButton);
        QTRY_COMPARE(brontel::test::ScreenTest::snackText(),
                     QStringLiteral("Scan Error: ") + qtTrId("printsetup.NoBluetoothAdapter"));
        QVERIFY(!picker.state()->isScanning());
        QCOMPARE(picker.deviceList()->count(), 0);
        picker.reject();
        QCOMPARE(prefs::get(prefs::MacAddress), QString());
        QCOMPARE(prefs::get(prefs::PrinterName), QString());
        PrinterItemEditDialogState editor(QStringLiteral("Add"), QStringLiteral("LOCAL"), QString());
        editor.printerType = QStringLiteral("3");
        // With no address stored the call returns false and leaves the form as it was, so the type
        // set just above stays "3".
        QVERIFY(!editor.setMacAddress());
        QCOMPARE(editor.printerType, QStringLiteral("3"));
        // A picked device fills the MAC field and the type, and a typed name stays.
        prefs::set(prefs::PrinterName, QStringLiteral("MTP-II"));
        // The two preferences are how a picked device reaches the editor. setMacAddress reads
        // them, returns true and moves the type from "3" to "4"; the device's name does not
        // replace the one already typed.
        prefs::set(prefs::MacAddress, QStringLiteral("66:22:B3:10:4C:01"));
        editor.printerName = QStringLiteral("Bar printer");
        QVERIFY(editor.setMacAddress());
        QCOMPARE(editor.macAddress, QStringLiteral("66:22:B3:10:4C:01"));
        QCOMPARE(editor.printerType, QStringLiteral("4"));
        QCOMPARE(editor.printerName, QStringLiteral("Bar printer"));
    }

    void registered_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("opening");
        QTest::addColumn<QString>("objectName");
        // The opening kind is carried as a plain int, so the column needs no metatype of its own;
        // the test casts the entry's value the same way.
        const int fade = int(screens::Opening::Fade);
        const int dialog = int(screens::Opening::Dialog);
        QTest::newRow("Printers") << "Printers" << QStringList{"NETWORK"} << fade << "PrinterSetting";
        QTest::newRow("OrderFormat") << "OrderFormat" << QStringList{"58"} << dialog << "OrderFormat";
        QTest::newRow("ReceiptFormat") << "ReceiptFormat" << QStringList{"58", "RECEIPT"} << dialog << "ReceiptFormat";
        // The POS and check list formats open the same screen as the receipt format and differ in
        // the second argument, so the expected object name is ReceiptFormat for all three.
        QTest::newRow("PosFormat") << "PosFormat" << QStringList{"58", "POS"} << dialog << "ReceiptFormat";
        QTest::newRow("CheckListFormat") << "CheckListFormat" << QStringList{"58", "CHECK"} << dialog << "ReceiptFormat";
    }
    void registered()
    {
        QFETCH(QString, code);
        QFETCH(QStringList, args);
        QFETCH(int, opening);
        QFETCH(QString, objectName);
        // The registry is shared by the whole program. Emptying it first makes sure that the entry
        // found below was put there by registerScreens.
        screens::clear();
        printing::registerScreens();
        const auto entry = screens::find(code);
        QVERIFY(entry);
        QCOMPARE(entry->args, args);
        QCOMPARE(int(entry->opening), opening);
        // The opened screen is owned here and deleted at the end of each row, also when a check
        // below fails and returns early.
        std::unique_ptr<QWidget> screen(screens::open(code));
        QVERIFY(screen);
        QCOMPARE(screen->objectName(), objectName);
    }
};

// Provides main with the application object that the widgets need. The moc file is included after
// it because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestPrinterSetup)
#include "tst_printersetup.moc"
