// Store administration states against the demo shop: the shop record's
// checks and its way to the terminals, payment types, rights and accounts.
#include "ScreenTest.h"
#include "UndoOnExit.h"
#include "ChangedPreference.h"
#include "LocalResponder.h"

#include "CallRunner.h"
#include "../sale/FaultProxy.h"

#include "admin/CustomerState.h"
#include "admin/OwnerInfoState.h"
#include "admin/PaymentTypeItemEditDialogState.h"
#include "admin/PaymentTypeState.h"
#include "admin/UserAccountState.h"
#include "admin/UserGroupItemDialogState.h"
#include "admin/UserGroupState.h"
#include "client/AdminApi.h"
#include "client/ApiCore.h"
#include "client/PromptPay.h"
#include "client/StoreAdminApi.h"
#include "shell/AppSetting.h"
#include "signin/HomePageState.h"
#include "signin/LoginScreenState.h"
#include "shell/PreferenceStore.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QSignalSpy>
#include <QTest>

using namespace brontel::test;

namespace {

// Signs in through the sign-in steps with any password; true when it succeeded.
bool signInWith(const QString &user, const QString &password)
{
    // The result is false both for a refusal and for a wait that runs out, so a caller expecting
    // false should also show that some sign-in works.
    LoginScreenState state;
    state.termsAccepted = true;
    run(state.doInitial());
    // Both spies exist before signIn runs, so a signal sent during the call is not missed.
    QSignalSpy done(&state, &LoginScreenState::signedIn);
    QSignalSpy refused(&state, &LoginScreenState::message);
    run(state.signIn(user, password));
    // Either signal ends the wait, so a refused password does not cost the full 30 seconds.
    spinUntil([&] { return !done.isEmpty() || !refused.isEmpty(); }, 30000);
    return !done.isEmpty();
}

// Reads one group of the menu with a new HomePageState on each call, so nothing read under an
// earlier sign-in is carried over.
QStringList menuCodes(const QString &group)
{
    HomePageState home;
    home.copySettings();
    const auto entries = run(home.getMenuListWithoutDialog(group));
    QStringList codes;
    // A failed read gives an empty list. A check that a code is absent would then pass by itself,
    // so it needs a second check that another code is present.
    if (entries.value)
        for (const auto &e : *entries.value)
            codes.append(e.appCode);
    return codes;
}

// Fills the fields that save() checks with values it accepts, so a test can spoil just the one it
// is about. The switches and the drawer choice are left as they are.
void fillOwner(OwnerInfoState &s)
{
    // The outer blanks matter: ownerSaveReachesTheNextSignIn expects them stored as typed, and
    // ownerSavedAsTheServiceKeepsIt expects a save to succeed although the service trims them.
    s.ownerName = QStringLiteral("  ร้านทดสอบ Test Shop  ");
    s.address1 = QStringLiteral("1 Road");
    s.address2 = QStringLiteral("Chiang Mai");
    s.zipCode = QStringLiteral("50200");
    s.phone = QStringLiteral("053-111-222");
    s.fax = QStringLiteral("053-111-223");
    s.email = QStringLiteral("shop@example.test");
    s.taxID = QStringLiteral("0105561000000");
    s.taxType = QStringLiteral("E");
    s.taxRate = QStringLiteral("7");
    s.dateFormat = QStringLiteral("1");
    s.serviceCharge = QStringLiteral("5");
}

} // namespace

// Runs the administration states without any page: a test fills or loads a state, runs its
// coroutine to the end, listens to its signals with spies and checks the rows in the service's
// database. All tests share one fixture, one database and one sign-in. A test that signs in as
// someone else therefore ends by signing in as the owner again, and one that redirects the server
// name or adds a trigger has to undo that, or the tests after it would run against the wrong
// service or altered tables.
class TestAdminStates : public QObject
{
    Q_OBJECT
    std::unique_ptr<ScreenTest> m_env;

    ServiceFixture &svc() { return m_env->service(); }

private slots:
    void initTestCase()
    {
        m_env = std::make_unique<ScreenTest>();
        QVERIFY2(m_env->isRunning(), qPrintable(m_env->errorText()));
        QVERIFY2(m_env->signInAs(QStringLiteral("owner")), qPrintable(m_env->errorText()));
    }

    // --- Shop record

    void ownerRecordLoadsWithItsLists()
    {
        // Stores values the editor itself would not offer: a lower-case y, to see that the switch
        // needs an exact Y, and a 7, to see that an unknown choice is not replaced on loading.
        QVERIFY(svc().exec("UPDATE owner SET SelfOrder = 'y', OpenDrawer = '7' WHERE OwnerID = '1'"));
        OwnerInfoState s;
        QVERIFY(run(s.doInitial()).ok());
        QVERIFY(!s.loading());
        QCOMPARE(s.ownerName, svc().scalar("SELECT Name FROM owner"));
        QVERIFY2(!s.selfOrder, "only an exact Y turns a switch on");
        QVERIFY(s.printOrder);
        QCOMPARE(s.openDrawer, QStringLiteral("7"));  // neither choice, kept as loaded
        QCOMPARE(s.taxTypes.size(), 3);
        QCOMPARE(s.dateFormats.size(), 3);
        QCOMPARE(OwnerInfoState::dateFormatLabel(s.dateFormats.first()), qtTrId("app.ic_1"));
        // A code without a text of ours shows the service's own description.
        QCOMPARE(OwnerInfoState::dateFormatLabel({QStringLiteral("XYZ"), QStringLiteral("วว-ดด")}), QStringLiteral("วว-ดด"));
    }

    // The rows with two blank fields fix the order of the checks: address 1 comes before email,
    // fax before tax ID, tax type before tax rate. The label is the one field the message may
    // name.
    void ownerChecksStopAtTheFirstMissingValue_data()
    {
        QTest::addColumn<QStringList>("blank");   // fields emptied (blanks only)
        QTest::addColumn<QString>("label");
        QTest::newRow("name of blanks") << QStringList{"ownerName"} << "app.OwnerName";
        QTest::newRow("address 1") << QStringList{"address1", "email"} << "app.Address1";
        QTest::newRow("address 2") << QStringList{"address2"} << "app.Address2";
        QTest::newRow("zip") << QStringList{"zipCode"} << "app.ZipCode";
        QTest::newRow("phone") << QStringList{"phone"} << "app.Phone";
        QTest::newRow("fax") << QStringList{"fax", "taxID"} << "app.Fax";
        QTest::newRow("email") << QStringList{"email"} << "app.Email";
        QTest::newRow("tax id") << QStringList{"taxID"} << "app.TaxID";
        QTest::newRow("tax type before rate") << QStringList{"taxType", "taxRate"} << "app.TaxType";
        QTest::newRow("tax rate") << QStringList{"taxRate"} << "app.TaxRate";
        QTest::newRow("date format") << QStringList{"dateFormat"} << "app.DateFormat";
        QTest::newRow("service charge") << QStringList{"serviceCharge"} << "app.ServiceCharge";
    }
    void ownerChecksStopAtTheFirstMissingValue()
    {
        QFETCH(QStringList, blank);
        QFETCH(QString, label);
        OwnerInfoState s;
        fillOwner(s);
        for (const QString &f : blank) {
            // Maps the field name from the table to the member. Whatever matches no name falls
            // through to serviceCharge, so a new row with a misspelt or unlisted field would blank
            // the service charge instead.
            QString *v = f == "ownerName" ? &s.ownerName : f == "address1" ? &s.address1 : f == "address2" ? &s.address2
                : f == "zipCode" ? &s.zipCode : f == "phone" ? &s.phone : f == "fax" ? &s.fax : f == "email" ? &s.email
                : f == "taxID" ? &s.taxID : f == "taxType" ? &s.taxType : f == "taxRate" ? &s.taxRate
                : f == "dateFormat" ? &s.dateFormat : &s.serviceCharge;
            *v = (f == "taxType" || f == "dateFormat") ? QString() : QStringLiteral("   ");
        }
        // Read before the attempt and compared at the end, to show that a refused record never
        // reached the service.
        const QString before = svc().scalar("SELECT Name FROM owner");
        QSignalSpy messages(&s, &OwnerInfoState::message);
        const auto saved = run(s.save());
        // Two results in one: ok() tells that the coroutine completed, the value whether the
        // record was saved. A refusal is a completed call with the value false.
        QVERIFY(saved.ok() && !*saved.value);
        // Exactly one message, even in the rows with two blank fields: the checks stop at the
        // first.
        QCOMPARE(messages.size(), 1);
        // qtTrId takes a char pointer and not a QString, so the bytes are kept in a variable of
        // their own.
        const QByteArray id = label.toLatin1();
        QCOMPARE(messages.first().first().toString(), qtTrId(id.constData()) + " " + qtTrId("app.MustBeEnter"));
        QCOMPARE(svc().scalar("SELECT Name FROM owner"), before);
    }

    // A rate every later sale must read as a number is refused with its
    // field named: "7%" would refuse Pay, "10%" would drop the service charge.
    void ownerRatesMustBeNumbers_data()
    {
        QTest::addColumn<QString>("taxRate");
        QTest::addColumn<QString>("serviceCharge");
        QTest::addColumn<QString>("label"); // "" = saved
        QTest::newRow("tax with a percent sign") << "7%" << "5" << "app.TaxRate";
        QTest::newRow("service with a percent sign") << "7" << "10%" << "app.ServiceCharge";
        QTest::newRow("tax in words") << "seven" << "5" << "app.TaxRate";
        // A negative number reads as a number and is refused all the same.
        QTest::newRow("negative service") << "7" << "-5" << "app.ServiceCharge";
        QTest::newRow("decimal rates") << "6.5" << "2.5" << "";
    }
    void ownerRatesMustBeNumbers()
    {
        QFETCH(QString, taxRate);
        QFETCH(QString, serviceCharge);
        QFETCH(QString, label);
        OwnerInfoState s;
        // Loaded before fillOwner, so the switches that fillOwner leaves alone go into the save
        // with their stored values.
        run(s.doInitial());
        fillOwner(s);
        s.taxRate = taxRate;
        s.serviceCharge = serviceCharge;
        // Joins both rates into one text, such as 6.5/2.5, so a single comparison shows whether
        // either of them changed.
        const QString before = svc().scalar("SELECT TaxRate || '/' || ServiceCharge FROM owner");
        QSignalSpy messages(&s, &OwnerInfoState::message);
        const auto saved = run(s.save());
        QVERIFY(saved.ok());
        // An empty label in the table stands for a save that succeeds, so the expected result
        // follows from it.
        QCOMPARE(*saved.value, label.isEmpty());
        if (label.isEmpty()) {
            QCOMPARE(svc().scalar("SELECT TaxRate || '/' || ServiceCharge FROM owner"), taxRate + "/" + serviceCharge);
            return;
        }
        QCOMPARE(messages.size(), 1);
        const QByteArray id = label.toLatin1();
        QCOMPARE(messages.first().first().toString(), qtTrId(id.constData()) + " " + qtTrId("admin.MustBeRate"));
        QCOMPARE(svc().scalar("SELECT TaxRate || '/' || ServiceCharge FROM owner"), before);
    }

    // Follows the record the whole way: saved by the state, checked in the database, still unknown
    // to this terminal, and then picked up by the next sign-in in both appSetting and the stored
    // preferences.
    void ownerSaveReachesTheNextSignIn()
    {
        OwnerInfoState s;
        QVERIFY(run(s.doInitial()).ok());
        fillOwner(s);
        s.receiptMixItem = true;
        s.openDrawer = QStringLiteral("1");
        QSignalSpy saved(&s, &OwnerInfoState::saved);
        const auto r = run(s.save());
        QVERIFY(r.ok() && *r.value);
        QCOMPARE(saved.size(), 1);
        const Row row = svc().query("SELECT * FROM owner WHERE OwnerID = '1'").value(0);
        QCOMPARE(row.value("Name"), QStringLiteral("  ร้านทดสอบ Test Shop  "));  // as typed, not trimmed
        QCOMPARE(row.value("Fax"), QStringLiteral("053-111-223"));
        QCOMPARE(row.value("ReceiptMixItem"), QStringLiteral("Y"));
        // A switch that is off is written as N. The lower-case y stored by
        // ownerRecordLoadsWithItsLists loads as off and so does not outlive a save.
        QCOMPARE(row.value("SelfOrder"), QStringLiteral("N"));
        QCOMPARE(row.value("OpenDrawer"), QStringLiteral("1"));

        // Nothing reaches this terminal before it signs in again.
        QVERIFY(prefs::stored(prefs::ServiceCharge).value_or(QString()) != QLatin1String("5"));
        // A different user signs in on purpose: the shop's settings arrive with the sign-in,
        // whoever it is.
        QVERIFY2(m_env->signInAs(QStringLiteral("cashier")), qPrintable(m_env->errorText()));
        QCOMPARE(appSetting.serviceCharge, QStringLiteral("5"));
        QCOMPARE(appSetting.taxRate, QStringLiteral("7"));
        QCOMPARE(appSetting.taxType, QStringLiteral("E"));
        QCOMPARE(prefs::get(prefs::ReceiptMixItem), QStringLiteral("Y"));
        // Later tests expect the owner to be signed in.
        QVERIFY(m_env->signInAs(QStringLiteral("owner")));
    }

    // A service without our own fax script: the record is saved all the
    // same, and the user is told the fax number was not stored.
    void ownerSaveWithoutTheFaxScript()
    {
        // Stands between the client and the real service. It answers the fax script with 404 and
        // passes the other requests on, so the rest of the save really happens.
        LocalResponder shop;
        shop.handler = [this](const Request &r) -> QPair<int, QByteArray> {
            if (r.path.endsWith("/UpdateOwnerFax.php"))
                return {404, QByteArray()};
            // The request is written out by hand, so Content-Length has to be the exact number of
            // body bytes; with a smaller number the service would read a cut-off form, with a
            // larger one it would wait for more. Connection: close asks the service to end the
            // connection after its reply.
            const QByteArray request = "POST " + r.path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                                       "Content-Type: application/x-www-form-urlencoded\r\n"
                                       "Content-Length: " + QByteArray::number(r.body.size()) + "\r\n"
                                       "Connection: close\r\n\r\n" + r.body;
            const HttpReply reply = svc().rawRequest(request, 30000);
            // A status of 0 means no HTTP answer was read. It is passed on as 502, since 0 is no
            // status a client could parse.
            return {reply.status == 0 ? 502 : reply.status, reply.body};
        };
        // The new number is the old one with a 9 added, so it surely differs and the last
        // comparison can tell a stored fax from one left alone.
        const QString faxBefore = svc().scalar("SELECT Fax FROM owner WHERE OwnerID = '1'");
        // Kept in a local variable to the end of the test and declared after shop, so it is
        // destroyed before the responder it points to.
        auto viaShop = changedPreference(prefs::ServerName, shop.base());
        OwnerInfoState s;
        fillOwner(s);
        s.phone = QStringLiteral("053-999-000");
        s.fax = faxBefore + QStringLiteral("9");
        QSignalSpy saved(&s, &OwnerInfoState::saved);
        QSignalSpy messages(&s, &OwnerInfoState::message);
        const auto r = run(s.save());
        // The missing fax does not turn the save into a failure: the value is true and saved is
        // sent, while the last message tells what was left out.
        QVERIFY(r.ok() && *r.value);
        QCOMPARE(saved.size(), 1);
        QCOMPARE(messages.last().first().toString(), qtTrId("admin.FaxNotStored"));
        QCOMPARE(svc().scalar("SELECT Phone FROM owner WHERE OwnerID = '1'"), QStringLiteral("053-999-000"));
        QCOMPARE(svc().scalar("SELECT Fax FROM owner WHERE OwnerID = '1'"), faxBefore);
    }

    void ownerSaveThatFailsKeepsTheInput()
    {
        OwnerInfoState s;
        fillOwner(s);
        const QString server = prefs::get(prefs::ServerName);
        // Nothing is expected to listen on port 1 of this machine, so the connection fails at once
        // and without any network.
        prefs::set(prefs::ServerName, QStringLiteral("http://127.0.0.1:1"));
        QSignalSpy messages(&s, &OwnerInfoState::message);
        const auto r = run(s.save());
        // Put back before the first check, because a failing check returns and would leave the
        // later tests with a dead address.
        prefs::set(prefs::ServerName, server);
        QVERIFY(r.ok() && !*r.value);
        // The failure path has to clear this too, or the state would stay busy after an error.
        QVERIFY(!s.saving());
        QCOMPARE(s.fax, QStringLiteral("053-111-223"));
        // Only the prefix is compared, as the rest of the text depends on the network error.
        QVERIFY(messages.first().first().toString().startsWith(qtTrId("admin.ErrorPrefix")));
    }

    // Covers a save the service accepts without an error although no row results. The state must
    // find out that the record is not there and must not send saved.
    void ownerSaveOfAnUnknownRecordIsNotReportedAsDone()
    {
        QVERIFY(svc().exec("DELETE FROM owner"));
        brontel::test::UndoOnExit dropTrigger(svc(), "DROP TRIGGER no_owner");
        // RAISE(IGNORE) drops the insert silently: the statement reports no error and the table
        // stays empty.
        QVERIFY(svc().exec("CREATE TRIGGER no_owner BEFORE INSERT ON owner BEGIN SELECT RAISE(IGNORE); END"));
        OwnerInfoState s;
        fillOwner(s);
        QSignalSpy saved(&s, &OwnerInfoState::saved);
        const auto r = run(s.save());
        // Dropped before the checks, and needed for the second save, which has to be able to
        // insert.
        QVERIFY(dropTrigger.now());
        QVERIFY(r.ok() && !*r.value);
        QCOMPARE(saved.size(), 0);
        // With the trigger gone the same values are saved. This also puts back the owner row that
        // was deleted above and that later tests read.
        OwnerInfoState again;
        fillOwner(again);
        QVERIFY(*run(again.save()).value);
    }

    // A service that keeps the shop's name and phone trimmed: the record
    // read back is the one sent, so the save is reported done.
    void ownerSavedAsTheServiceKeepsIt()
    {
        brontel::test::UndoOnExit dropTrigger(svc(), "DROP TRIGGER owner_trimmed");
        // The inner update sets Name again, but SQLite does not fire a trigger from within itself
        // unless recursive triggers are turned on. The row ends up trimmed within the same
        // statement, so a read straight after the save differs from what was sent by its outer
        // blanks.
        QVERIFY(svc().exec("CREATE TRIGGER owner_trimmed AFTER UPDATE OF Name ON owner BEGIN "
                           "UPDATE owner SET Name = trim(NEW.Name), Phone = trim(NEW.Phone) "
                           "WHERE OwnerID = NEW.OwnerID; END"));
        OwnerInfoState s;
        fillOwner(s);
        // Blanks around the phone as well, so both trimmed columns differ from what was sent.
        s.phone = QStringLiteral(" 053-111-222 ");
        QSignalSpy saved(&s, &OwnerInfoState::saved);
        QSignalSpy messages(&s, &OwnerInfoState::message);
        const auto r = run(s.save());
        QVERIFY(r.ok() && *r.value);
        QCOMPARE(saved.size(), 1);
        QCOMPARE(messages.last().first().toString(), qtTrId("app.Save"));
        QCOMPARE(svc().scalar("SELECT Name FROM owner WHERE OwnerID = '1'"), QStringLiteral("ร้านทดสอบ Test Shop"));
    }

    // --- Customers

    void customersAreTheActiveOnes()
    {
        CustomerState s;
        QVERIFY(run(s.doInitial()).ok());
        // The expected number comes from the database, so customers with any other status must be
        // missing from the list.
        const int active = svc().scalar("SELECT count(*) FROM customer WHERE Status = 'A'").toInt();
        QCOMPARE(s.customers().size(), active);
        // The base ends with a slash, so a file name can be appended as it is.
        QVERIFY(s.pictureBase().endsWith("/Images/Customer/"));
        CustomerModel c;
        // A discount of 0 gives no line at all, while 10 gives the label followed by 10 %.
        c.discountPercent = QStringLiteral("0");
        QVERIFY(CustomerState::discountLine(c).isEmpty());
        c.discountPercent = QStringLiteral("10");
        QCOMPARE(CustomerState::discountLine(c), qtTrId("app.Discount") + " 10 %");
    }

    // --- Payment types

    void paymentTypeChecks_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("problem");
        // Only an empty description is refused here. Three blanks pass, unlike in the shop record,
        // where they count as missing.
        QTest::newRow("blanks are a description") << "CS" << "   " << "" << "" << "";
        // Everything is empty in this row and the description is named, so it is checked before
        // the account.
        QTest::newRow("no description") << "QR" << "" << "" << "" << "msg.PleaseEnterDescription";
        QTest::newRow("qr without account") << "QR" << "PromptPay" << "" << "x" << "msg.PleaseEnterAccountID";
        QTest::newRow("qr without name") << "QR" << "PromptPay" << "0812345678" << "" << "msg.PleaseEnterAccountName";
        // QM needs the account and the name just as QR does.
        QTest::newRow("stored qr without name") << "QM" << "QR" << "1" << "" << "msg.PleaseEnterAccountName";
        // AP may be saved without an account, so that check belongs to the QR kinds and not to
        // every kind but cash.
        QTest::newRow("online without account") << "AP" << "Online" << "" << "" << "";
    }
    void paymentTypeChecks()
    {
        QFETCH(QString, kind);
        QFETCH(QString, description);
        QFETCH(QString, account);
        QFETCH(QString, name);
        QFETCH(QString, problem);
        PaymentTypeModel record;
        record.recordID = "-1";
        PaymentTypeItemEditDialogState s(record, kind, QString(), QString());
        s.description = description;
        s.accountID = account;
        s.accountName = name;
        // validate() returns the ID of the text to show, and an empty string when there is no
        // problem.
        QCOMPARE(s.validate(), problem);
    }

    void cashTypeStoresNoHiddenFields()
    {
        PaymentTypeState list;
        QVERIFY(run(list.doInitial()).ok());
        QVERIFY(!list.kinds.isEmpty());
        PaymentTypeModel fresh = list.newRecord();
        // A new record takes the first kind of the loaded list, so doInitial has to run before
        // newRecord.
        QCOMPARE(fresh.type, list.kinds.first().referCode);
        QCOMPARE(fresh.recordID, QStringLiteral("-1"));
        // Starts as QR with a bank and a gateway and gets an account typed in, then turns to cash.
        // Those values are hidden from then on, and record() has to leave them out.
        PaymentTypeItemEditDialogState s(fresh, QStringLiteral("QR"), QStringLiteral("004"), QStringLiteral("PSN"));
        s.description = QStringLiteral("เงินสดสำรอง Spare cash");
        s.accountID = QStringLiteral("0812345678");
        s.accountName = QStringLiteral("typed then hidden");
        s.setKind(QStringLiteral("CS"));
        const PaymentTypeModel r = s.record();
        QCOMPARE(r.type, QStringLiteral("CS"));
        QVERIFY(r.sender.isEmpty() && r.paymentGateway.isEmpty() && r.accountID.isEmpty() && r.accountName.isEmpty());
        QVERIFY(*run(list.saveData(r)).value);
        // Found by its description, because the state's own record still carries -1 and not the ID
        // it was stored under.
        const Row row = svc().query("SELECT * FROM payment_type WHERE Description = ?1", {s.description}).value(0);
        QCOMPARE(row.value("Sender"), QString());
        QCOMPARE(row.value("PaymentGateway"), QString());
    }

    void qrPaymentTypeFeedsThePromptPayPayload()
    {
        PaymentTypeState list;
        QVERIFY(run(list.doInitial()).ok());
        PaymentTypeItemEditDialogState s(list.newRecord(), QStringLiteral("QR"), list.bankToPreselect(list.newRecord()),
                                         QString());
        s.description = QStringLiteral("พร้อมเพย์ร้าน Shop PromptPay");
        s.accountID = QStringLiteral("0812345678");
        s.accountName = QStringLiteral("ครัวบ้านสวน");
        QCOMPARE(s.validate(), QString());
        QVERIFY(*run(list.saveData(s.record())).value);

        // Read again through the API and not from the state's list, so the payload is built from
        // what the service stored.
        const auto read = run(myAPI::getPaymentTypeList());
        QVERIFY(read.ok());
        const auto it = std::find_if(read.value->begin(), read.value->end(),
                                     [&](const PaymentTypeModel &p) { return p.description == s.description; });
        // Has to come before the iterator is used, since end() must not be dereferenced.
        QVERIFY(it != read.value->end());
        QCOMPARE(it->type, QStringLiteral("QR"));
        QCOMPARE(it->accountID, QStringLiteral("0812345678"));
        QCOMPARE(it->sender, s.bankDropdownValue);
        const QString payload = myAPI::genQrCode(it->accountID, 120.0);
        // A mobile number goes into the payload in international form, 13 digits long: 0812345678
        // loses its leading 0, gets the country code 66 and is filled up with zeros to
        // 0066812345678.
        QVERIFY2(payload.contains("0066812345678"), qPrintable(payload));
        // The amount is written with two decimals, so 120.0 becomes 120.00.
        QVERIFY(payload.contains("120.00"));

        // Deactivated: gone from the list after the reload.
        const int row = int(std::distance(read.value->begin(), it));
        Q_UNUSED(row);
        QVERIFY(*run(list.deleteData(it->recordID)).value);
        // Looks at the state's own list without reading it again here: deleteData has to refresh
        // it.
        QVERIFY(std::none_of(list.paymentTypes.begin(), list.paymentTypes.end(),
                             [&](const PaymentTypeModel &p) { return p.description == s.description; }));
    }

    void refusedPaymentTypeSaveIsReported()
    {
        PaymentTypeState list;
        PaymentTypeModel ghost;
        ghost.recordID = QStringLiteral("99999");
        ghost.type = QStringLiteral("CS");
        ghost.description = QStringLiteral("nobody");
        QSignalSpy messages(&list, &PaymentTypeState::message);
        // The record has an ID the shop does not know, so the service changes nothing; the state
        // must tell this as a failure and not as a save.
        QVERIFY(!*run(list.saveData(ghost)).value);
        QCOMPARE(messages.first().first().toString(), qtTrId("admin.PaymentTypeNotSaved"));
    }

    // A payment type named with a trailing space is kept trimmed by the
    // service: the save is reported done and stored once, also when its
    // reply is lost on the way back (read back, never sent again).
    void paymentTypeStoredTrimmedIsSavedOnce_data()
    {
        QTest::addColumn<bool>("replyLost");
        QTest::newRow("answered") << false;
        QTest::newRow("reply lost") << true;
    }
    void paymentTypeStoredTrimmedIsSavedOnce()
    {
        QFETCH(bool, replyLost);
        PaymentTypeState list;
        QVERIFY(run(list.doInitial()).ok());
        FaultProxy proxy(svc());
        auto viaProxy = changedPreference(prefs::ServerName, proxy.base());
        // Connections still open to the service are dropped, so the save has to open a new one,
        // which goes through the proxy.
        myAPI::dropKeptConnections();
        // Armed for one row only; proxy.fired() below confirms that the fault really struck there
        // and did not in the other row.
        if (replyLost)
            proxy.arm(QStringLiteral("UpdatePaymentType"), 1, FaultProxy::Fault::ReplyLost);
        PaymentTypeModel voucher = list.newRecord();
        voucher.type = QStringLiteral("CS");
        // The two rows share one database, so each has its own description; with the same one the
        // second row would count two records.
        voucher.description = replyLost ? QStringLiteral("Voucher (lost reply) ") : QStringLiteral("Voucher ");
        QSignalSpy messages(&list, &PaymentTypeState::message);
        QVERIFY(*run(list.saveData(voucher)).value);
        QCOMPARE(proxy.fired(), replyLost);
        QCOMPARE(messages.first().first().toString(), qtTrId("app.Save"));
        // Counts by the trimmed text, so a second copy would be found with or without the trailing
        // space. A save sent again after the lost reply would give 2.
        QCOMPARE(svc().scalar("SELECT COUNT(*) FROM payment_type WHERE trim(Description) = ?1",
                              {voucher.description.trimmed()}),
                 QStringLiteral("1"));
        QVERIFY(std::any_of(list.paymentTypes.cbegin(), list.paymentTypes.cend(), [&](const PaymentTypeModel &p) {
            return p.description == voucher.description.trimmed();
        }));
    }

    // --- Rights

    void rightTurnedOffHidesTheTileAtTheNextSignIn()
    {
        QVERIFY(m_env->signInAs(QStringLiteral("cashier")));
        // The tile has to be there at the start, or its absence later would prove nothing.
        QVERIFY(menuCodes("Main").contains("POS"));

        UserGroupState groups;
        QVERIFY(*run(groups.getData()).value);
        const auto cashier = std::find_if(groups.groups.begin(), groups.groups.end(),
                                          [](const ListViewModel &g) { return g.recordID == "CASHIER"; });
        QVERIFY(cashier != groups.groups.end());
        // Fills groups.items with the rights of this one group, so it has to run before the dialog
        // state is built from them.
        QVERIFY(*run(groups.doGetUserGroupList(cashier->recordID)).value);
        UserGroupItemDialogState dialog(cashier->recordID, groups.items);
        int pos = -1;
        // selectedItems runs parallel to userGroupItems, so the position found here serves for
        // both.
        for (int i = 0; i < dialog.userGroupItems.size(); ++i)
            if (dialog.userGroupItems[i].value("jsAuthenApp") == "POS")
                pos = i;
        QVERIFY(pos >= 0);
        QVERIFY(dialog.selectedItems[pos]);
        dialog.setSelected(pos, false);
        const auto saved = run(dialog.doSaveUserGroupItem());
        QVERIFY(saved.ok() && saved.value->ok());
        // The right stays as a row with 0 and is not deleted.
        QCOMPARE(svc().scalar("SELECT Allowed FROM user_group_right WHERE GroupCode = 'CASHIER' AND AppCode = 'POS'"),
                 QStringLiteral("0"));

        // The terminal signed in before still has its menu; the next sign-in has not.
        QVERIFY(m_env->signInAs(QStringLiteral("cashier")));
        QVERIFY(!menuCodes("Main").contains("POS"));
        // Shows that the menu was really read: menuCodes also returns an empty list after a failed
        // read, which would satisfy the line above.
        QVERIFY(menuCodes("Main").contains("Order"));

        // Gives the right back through the same dialog state, which also shows that it can save
        // more than once.
        dialog.setSelected(pos, true);
        QVERIFY(run(dialog.doSaveUserGroupItem()).value->ok());
        QVERIFY(m_env->signInAs(QStringLiteral("owner")));
    }

    // --- Accounts

    void newAccountWithoutPasswordIsRefused()
    {
        UserAccountState s;
        QVERIFY(*run(s.doShowData()).value);
        // -1 asks for a new account with its defaults: group A800 and status A.
        UserAccountState::Account a = s.accountFor(-1);
        QCOMPARE(a.userGroup, QStringLiteral("A800"));
        QCOMPARE(a.status, QStringLiteral("A"));
        a.userName = QStringLiteral("nopass");
        QSignalSpy messages(&s, &UserAccountState::message);
        QVERIFY(!*run(s.doSaveProcess(a)).value);
        QCOMPARE(messages.first().first().toString(), qtTrId("admin.PasswordRequired"));
        QCOMPARE(svc().scalar("SELECT count(*) FROM app_user WHERE UserID = 'nopass'"), QStringLiteral("0"));
    }

    // Walks one account through three saves: created with a password, edited without one, then
    // given a new one. After each save a real sign-in shows which password counts.
    void passwordChangeSignsInWithTheNewOneOnly()
    {
        UserAccountState s;
        QVERIFY(*run(s.doShowData()).value);
        UserAccountState::Account a = s.accountFor(-1);
        a.userName = QStringLiteral("somsri");
        a.password = QStringLiteral("first-Pass-1");
        a.accessOrder = QStringLiteral("Y");
        QVERIFY(*run(s.doSaveProcess(a)).value);
        const QString hash = svc().scalar("SELECT PasswordHash FROM app_user WHERE UserID = 'somsri'");
        // An encoded Argon2 hash begins with its own name, so this shows that a hash was stored;
        // the next line shows that the password is not in it.
        QVERIFY(hash.startsWith("$argon2"));
        QVERIFY(!hash.contains("first-Pass-1"));
        QVERIFY(signInWith("somsri", "first-Pass-1"));

        // doSaveProcess has refreshed the list, so the new account is already in it. If it were
        // not found, the distance would equal the size, which the next check catches.
        const int row = int(std::find_if(s.accounts.begin(), s.accounts.end(),
                                         [](const auto &r) { return r.value("mUserName") == "somsri"; })
                            - s.accounts.begin());
        QVERIFY(row < s.accounts.size());
        UserAccountState::Account edit = s.accountFor(row);
        // The stored password is not brought back into the editor, so an empty field means
        // unchanged here, while a new account is refused with one.
        QVERIFY(edit.password.isEmpty());
        QCOMPARE(edit.accessOrder, QStringLiteral("Y"));
        // An edit without a password keeps the stored one.
        edit.remark = QStringLiteral("evening shift");
        QVERIFY(*run(s.doSaveProcess(edit)).value);
        QVERIFY(signInWith("somsri", "first-Pass-1"));
        // The remark comes back into the editor and survives the next save.
        QVERIFY(*run(s.doShowData()).value);
        QCOMPARE(s.accountFor(row).remark, QStringLiteral("evening shift"));
        // Taken from the list again, so the remark in the next save is the one that was read back.
        edit = s.accountFor(row);

        edit.password = QStringLiteral("second-Pass-2");
        QVERIFY(*run(s.doSaveProcess(edit)).value);
        // The old password is tried first and must fail. The sign-in after it shows that the
        // service was answering, so the failure was not just a wait that ran out.
        QVERIFY(!signInWith("somsri", "first-Pass-1"));
        QVERIFY(signInWith("somsri", "second-Pass-2"));
        // The remark is in a table of its own, joined by RecordID; a change of password must not
        // empty it.
        QCOMPARE(svc().scalar("SELECT r.Remark FROM bo_user_remark r JOIN app_user u ON u.RecordID = r.RecordID"
                              " WHERE u.UserID = 'somsri'"),
                 QStringLiteral("evening shift"));
        QVERIFY(m_env->signInAs(QStringLiteral("owner")));
    }

    void accountSaveAnsweredZeroKeepsTheEditor()
    {
        UserAccountState s;
        UserAccountState::Account a;
        a.userName = QStringLiteral("owner");  // taken: the service answers "0"
        a.password = QStringLiteral("x-Pass-3");
        QSignalSpy messages(&s, &UserAccountState::message);
        QVERIFY(!*run(s.doSaveProcess(a)).value);
        QCOMPARE(messages.first().first().toString(), qtTrId("admin.AccountNotSaved"));
        // Cleared after the refusal, so the editor can try again with another name.
        QVERIFY(!s.saving());
    }

    void pictureSizeLimit_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("taken");
        // The limit itself is still allowed: 1,024,000 bytes are taken and one more is refused.
        QTest::newRow("exactly the limit") << 1024000 << true;
        QTest::newRow("one byte more") << 1024001 << false;
    }
    void pictureSizeLimit()
    {
        QFETCH(int, size);
        QFETCH(bool, taken);
        UserAccountState s;
        UserAccountState::Account a = s.accountFor(-1);
        a.memberID = QStringLiteral("12");
        QSignalSpy messages(&s, &UserAccountState::message);
        // The bytes are plain x characters and no picture, so the size alone decides here. The
        // name has two dots to show that the extension starts at the last one.
        QCOMPARE(s.selectImage(a, QStringLiteral("photo.final.png"), QByteArray(size, 'x')), taken);
        // A refused picture leaves nothing in the account, so a later save cannot send it.
        QCOMPARE(a.chosenPicture.isEmpty(), !taken);
        QCOMPARE(messages.isEmpty(), taken);
        if (taken)
            QCOMPARE(a.chosenExtension, QStringLiteral(".png"));
        // A name without a dot has no extension.
        QCOMPARE(UserAccountState::extensionOf("photo"), QString());
    }

    // The picture is chosen while the account has no ID yet. The file can be named only after the
    // service has given one, so the expected name is built from the RecordID read back.
    void newAccountPictureIsNamedAfterItsMemberId()
    {
        UserAccountState s;
        UserAccountState::Account a = s.accountFor(-1);
        a.userName = QStringLiteral("pictured");
        a.password = QStringLiteral("pic-Pass-4");
        QImage image(40, 40, QImage::Format_RGB32);
        image.fill(Qt::red);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        QVERIFY(s.selectImage(a, QStringLiteral("me.png"), png));
        QVERIFY(*run(s.doSaveProcess(a)).value);
        const QString id = svc().scalar("SELECT RecordID FROM app_user WHERE UserID = 'pictured'");
        QCOMPARE(svc().scalar("SELECT ImageFileName FROM app_user WHERE RecordID = ?1", {id}), id + ".png");
        QFile stored(svc().dataDir() + "/" + svc().cloudId() + "/Images/Profile/" + id + ".png");
        QVERIFY(stored.open(QIODevice::ReadOnly));
        // The file is compared byte for byte: the picture given to selectImage is stored as it was
        // and not encoded again.
        QCOMPARE(stored.readAll(), png);
    }

    void serviceRefusesAnOversizedOrForeignPicture_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("size");
        // The service is asked directly, past the check in UserAccountState, so it has to keep the
        // same limit by itself.
        QTest::newRow("too large") << "1.png" << 1024001;
        QTest::newRow("a path") << "../1.png" << 100;
        QTest::newRow("unknown member") << "99999.png" << 100;
    }
    void serviceRefusesAnOversizedOrForeignPicture()
    {
        QFETCH(QString, name);
        QFETCH(int, size);
        QByteArray bytes(size, 'x');
        // Replaces eight bytes with eight, so the length under test stays exact.
        bytes.replace(0, 8, QByteArray::fromHex("89504E470D0A1A0A"));
        const auto r = run(myAPI::uploadProfilePicture(name, bytes));
        QVERIFY(r.ok());
        // The request itself completed; the refusal is in the service's answer.
        QVERIFY(!r.value->ok());
        // The name is appended as given, so for ../1.png this looks one folder up, where a file
        // written by that path would land.
        QVERIFY(!QFile::exists(svc().dataDir() + "/" + svc().cloudId() + "/Images/Profile/" + name));
    }
};

QTEST_MAIN(TestAdminStates)
#include "tst_admin_states.moc"
