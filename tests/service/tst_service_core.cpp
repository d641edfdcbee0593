// The stand-in shop service over plain HTTP: call conventions, refusal of
// hostile cloud names, SQL text and paths, sign-in and lock-out, document
// numbers under load, menus by rights and the day's totals.
#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSet>
#include <QSettings>
#include <QTcpSocket>
#include <QTest>
#include <QUrl>

#include "ServiceFixture.h"
#include "UndoOnExit.h"

using namespace brontel::test;

namespace {

// A body that is empty or not valid JSON gives a null document, and its array() and object() are
// then empty. Tests built on this see an empty list or empty strings, so a broken reply shows up
// as a failed comparison and not as a crash.
QJsonDocument parse(const HttpReply &r) { return QJsonDocument::fromJson(r.body); }

// Every value of every object is a JSON string (never null, never a number).
bool allStrings(const QJsonValue &v) {
    // Elements must be objects, so a list of bare strings or of lists is refused. An empty array
    // passes, which is why replyShapes asks separately for rows where a script must return some.
    if (v.isArray()) {
        for (const auto &e : v.toArray())
            if (!e.isObject() || !allStrings(e))
                return false;
        return true;
    }
    // Replies are flat: a value that is itself an object or an array is not a string and fails
    // here, without any further descent.
    if (v.isObject()) {
        const auto o = v.toObject();
        for (auto it = o.begin(); it != o.end(); ++it)
            if (!it.value().isString())
                return false;
        return true;
    }
    return false;
}

// Lists the paths below a folder, hidden ones included, so that two calls can be compared to show
// that nothing was created or removed in between. It records names and not contents: a file
// rewritten in place looks the same.
QStringList snapshot(const QString &dir) {
    QStringList out;
    QDirIterator it(dir, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString p = it.next();
        // SQLite's own side files come and go with every connection.
        if (p.endsWith(QLatin1String("-wal")) || p.endsWith(QLatin1String("-shm")) ||
            p.endsWith(QLatin1String("-journal")))
            continue;
        out << p;
    }
    // QDirIterator promises no particular order, so without the sort two lists of the same tree
    // could compare unequal.
    out.sort();
    return out;
}

// One reply read off a kept-alive connection: the status line, then exactly
// Content-Length bytes of body. 0 when none came whole.
int readReply(QTcpSocket &s, QByteArray &pending, QByteArray *body = nullptr) {
    // The ten-second limit covers the whole reply and not each read, so a service that trickles
    // bytes cannot hold the test for longer than that plus one wait.
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 10000) {
        // The search starts again from the front of pending on each pass. That also serves the
        // case where the reply is already there in full, left over from an earlier call, and no
        // read is needed.
        const qsizetype end = pending.indexOf("\r\n\r\n");
        if (end >= 0) {
            const QByteArray head = pending.left(end);
            // Stays 0 when there is no Content-Length header, so such a reply counts as whole as
            // soon as its headers end. The name with its colon is 15 characters long, hence
            // mid(15) below, and trimmed() takes off the carriage return that splitting at the
            // line feed leaves behind.
            qsizetype length = 0;
            for (const QByteArray &line : head.split('\n'))
                if (line.toLower().startsWith("content-length:"))
                    length = line.mid(15).trimmed().toLongLong();
            // The 4 is the blank line's own "\r\n\r\n". With headers ending at byte 120 and a
            // length of 30, the reply is whole once 154 bytes are in; until then the loop goes on
            // reading.
            if (pending.size() >= end + 4 + length) {
                // The status line splits at blanks, so "HTTP/1.1 404 Not Found" gives "404" as its
                // second part. A line with fewer than two parts is reported as 0, like a reply
                // that did not come whole.
                const QList<QByteArray> first = head.left(head.indexOf("\r\n")).split(' ');
                if (body)
                    *body = pending.mid(end + 4, length);
                // Takes away just this reply. Bytes behind it stay in pending for the next call,
                // so the caller must keep one buffer per connection and pass the same one each
                // time.
                pending.remove(0, end + 4 + length);
                return first.size() >= 2 ? first[1].toInt() : 0;
            }
        }
        // A closed connection ends the wait early, but not before the socket's buffer has been
        // drained: a service may send its reply and close at once, and those bytes still have to
        // be read and parsed.
        if (s.state() != QAbstractSocket::ConnectedState && s.bytesAvailable() == 0)
            return 0;
        // A short wait lets the loop look at the clock and the connection state again. Its result
        // needs no check, because readAll() gives an empty array when nothing came.
        s.waitForReadyRead(200);
        pending += s.readAll();
    }
    return 0;
}

// Writes the request by hand so that the caller decides which socket carries it. The body must
// already be percent-encoded; Content-Length is its size in bytes, which is how the receiver finds
// where this request ends and the next one starts on the same connection.
QByteArray keptAlivePost(const QByteArray &path, const QByteArray &body) {
    return "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: keep-alive\r\n"
           "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
           QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

}  // namespace

// Qt Test runs the private slots in the order they are declared, and a slot named with _data
// supplies the rows for the slot of the same name. One service and its database serve the whole
// run, so what a test writes is still there for the later ones. Tests therefore use document,
// device and user names of their own, put changes back, or compare with figures taken beforehand.
// Keep to that when adding or moving a test.
class ServiceCoreTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ServiceFixture> svc;

    // Posts to a script as the demo shop by putting the sDBF field first. The fields come by
    // value, so the caller's list is left as it was. Tests that need another cloud name, or none,
    // go to svc->post directly.
    HttpReply call(const QString &script, FormFields fields) const {
        fields.prepend({QStringLiteral("sDBF"), svc->cloudId()});
        return svc->post(script, fields);
    }
    // A sign-in from a loopback address of its own: the service tells
    // terminals apart only by the caller's address.
    HttpReply login(const QString &user, const QString &password, const QString &from = QStringLiteral("127.0.0.1")) {
        // User and password are percent-encoded one by one, so an "&", "=" or "+" inside them
        // cannot split the form or change its meaning.
        const QByteArray body = "sDBF=" + QUrl::toPercentEncoding(svc->cloudId()) + "&sUserID=" +
                                QUrl::toPercentEncoding(user) + "&sPassword=" + QUrl::toPercentEncoding(password);
        HttpReply out;
        QTcpSocket s;
        // Binding before connecting fixes the address the service sees as the caller. The system
        // must accept the whole 127 block as loopback, as Linux does. If binding or connecting
        // fails, the reply goes back unfilled and the caller's check on status or body reports it.
        if (!s.bind(QHostAddress(from)))
            return out;
        s.connectToHost(QHostAddress(QStringLiteral("127.0.0.1")), svc->port());
        if (!s.waitForConnected(5000))
            return out;
        s.write(keptAlivePost("/Restaurant/v01-01/Scripts/Login.php", body));
        QByteArray pending;
        // The request asks for keep-alive, so the end of the reply is found from its length and
        // not from the connection closing. The socket closes when it goes out of scope.
        out.status = readReply(s, pending, &out.body);
        return out;
    }
    // Returns the AppCode values in the order of the reply, so the tests that compare the list
    // check the sequence of the menu as well as its entries. An error reply with an empty body
    // also gives an empty list.
    QStringList menuCodes(const QString &group, const QString &level, const QString &menuGroup) {
        auto r = call(QStringLiteral("GetMenu.php"), {{QStringLiteral("sMenuGroup"), menuGroup},
                                                     {QStringLiteral("sUserType"), QStringLiteral("U")},
                                                     {QStringLiteral("sUserLevel"), level},
                                                     {QStringLiteral("sUserGroup"), group}});
        QStringList codes;
        for (const auto &e : parse(r).array())
            codes << e.toObject().value(QStringLiteral("AppCode")).toString();
        return codes;
    }

private slots:
    // Runs once before the other slots. If the check fails, Qt Test skips the remaining tests, so
    // none of them has to ask whether the service is up, and errorText() is printed as the reason.
    void initTestCase() {
        svc = std::make_unique<ServiceFixture>();
        QVERIFY2(svc->isRunning(), qPrintable(svc->errorText()));
    }

    // --- call conventions -------------------------------------------------

    void formEncoding_data() {
        QTest::addColumn<QString>("stored");    // the menu group as stored
        QTest::addColumn<QByteArray>("sent");   // the field as it goes over the wire
        // The "+b" is appended after encoding, because toPercentEncoding would write the blank as
        // %20 and a plus as %2B. This row is thus the one that sends a bare plus and expects a
        // blank to be read from it.
        QTest::newRow("plus is a space") << "เมนู a b" << QUrl::toPercentEncoding("เมนู a").append("+b");
        QTest::newRow("%2B is a plus") << "เมนู a+b" << QUrl::toPercentEncoding("เมนู a+b");
        QTest::newRow("Thai with tone marks") << "ที่นี่ ข้าวผัด" << QUrl::toPercentEncoding("ที่นี่ ข้าวผัด");
        // Sent unencoded, "&" would end the field, "=" would look like a new value and "%" would
        // start an escape. The stored text comes back whole only if the service splits the form
        // first and decodes the parts afterwards.
        QTest::newRow("ampersand, equals, percent") << "x&y=z 100%" << QUrl::toPercentEncoding("x&y=z 100%");
        QTest::newRow("quote and semicolon") << "a'b\";c" << QUrl::toPercentEncoding("a'b\";c");
    }
    void formEncoding() {
        QFETCH(QString, stored);
        QFETCH(QByteArray, sent);
        // Gives each row an AppCode of its own: "plus is a space" becomes "Encplusisaspace". The
        // rows stay in the database, and menuByRights knows them by the "Enc" prefix and leaves
        // them out.
        const QString code = QStringLiteral("Enc%1").arg(QTest::currentDataTag()).remove(QLatin1Char(' '));
        // The same text is stored as MenuGroup and as AppTranSlate. Finding the entry by its group
        // proves that the request was decoded properly, and reading the text back proves that the
        // reply was encoded properly.
        QVERIFY(svc->exec("INSERT INTO app_menu (AppCode, MenuGroup, AppGroup, AppTranSlate, AppImage) "
                          "VALUES (?1, ?2, 'G', ?3, 'x.svg')",
                          {code, stored, stored}));
        // A menu entry is shown to a group only with a right for it, so without this row the list
        // would come back empty and say nothing about the encoding.
        QVERIFY(svc->exec("INSERT INTO user_group_right (GroupCode, AppCode, Allowed) VALUES ('OWNER', ?1, '1')",
                          {code}));
        // The body is put together here and sent raw, so the bytes in the sent column reach the
        // service as they stand, with no form encoding by the helper in between.
        const QByteArray body = "sDBF=kq47208&sMenuGroup=" + sent + "&sUserType=U&sUserLevel=9&sUserGroup=OWNER";
        auto r = svc->postRaw(QStringLiteral("/Restaurant/v01-01/Scripts/GetMenu.php"), body,
                              "application/x-www-form-urlencoded");
        QCOMPARE(r.status, 200);
        QVERIFY(r.contentType.contains("application/json"));
        const auto list = parse(r).array();
        QCOMPARE(list.size(), 1);
        QCOMPARE(list[0].toObject().value("AppCode").toString(), code);
        // Thai survives the round trip as UTF-8.
        QCOMPARE(list[0].toObject().value("AppTranSlate").toString(), stored);
    }

    // The keys column names what a reply must carry; further keys are allowed. Refused and
    // accepted sign-ins list the same keys, because a client reads both with the same code and
    // tells them apart by the value of STATUS.
    void replyShapes_data() {
        QTest::addColumn<QString>("script");
        QTest::addColumn<FormFields>("fields");
        QTest::addColumn<bool>("isList");
        QTest::addColumn<QStringList>("keys");
        const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
        QTest::newRow("Login refused") << "Login.php"
                                       << FormFields{{"sUserID", "nobody"}, {"sPassword", "x"}} << false
                                       << QStringList{"STATUS", "ImageFileName", "AccessReceipt", "AccessOrder",
                                                      "CancelReceipt", "AuthenCode", "UserLevel", "StartUp"};
        QTest::newRow("Login accepted") << "Login.php"
                                        << FormFields{{"sUserID", "cashier"}, {"sPassword", "demo-Pass-4821"}}
                                        << false
                                        << QStringList{"STATUS", "ImageFileName", "AccessReceipt", "AccessOrder",
                                                       "CancelReceipt", "AuthenCode", "UserLevel", "StartUp"};
        QTest::newRow("GetMenu") << "GetMenu.php"
                                 << FormFields{{"sMenuGroup", "Main"}, {"sUserType", "U"}, {"sUserLevel", "9"},
                                               {"sUserGroup", "OWNER"}}
                                 << true << QStringList{"AppGroup", "AppCode", "AppTranSlate", "AppImage"};
        QTest::newRow("GetOwnerInfo") << "GetOwnerInfo.php" << FormFields{{"sOwnerID", "1"}} << true
                                      << QStringList{"OwnerID", "Name", "Branch", "Address1", "Address2", "ZipCode",
                                                     "Phone", "Fax", "Email", "TaxID", "TaxRate", "TaxType",
                                                     "DocTitle", "CurrencyType", "DocNo", "mPOS", "mPOSMerchant",
                                                     "PromptPayNo", "PromptPayName", "logo_header", "DateFormat",
                                                     "ServiceCharge", "ServiceChargeType", "SelfOrder", "IP",
                                                     "CloseOrder", "pos_checkout_show_kds", "pos_print_order",
                                                     "ReceiptMixItem", "OpenDrawer", "OrderShowTable",
                                                     "CrossPrintOrder", "CrossPrintReceipt"};
        QTest::newRow("GetSystemInfo") << "GetSystemInfo.php" << FormFields{} << false
                                       << QStringList{"sysDate", "sysTime"};
        QTest::newRow("GetAllOrderAmount") << "GetAllOrderAmount.php" << FormFields{} << true
                                           << QStringList{"OrderAmount"};
        QTest::newRow("GetDailySale") << "GetDailySale.php"
                                      << FormFields{{"sDateFrom", today + " 00:00:00"},
                                                    {"sDateTo", today + " 23:59:59"}}
                                      << true << QStringList{"DocDate", "DATE", "SALE", "COST"};
        QTest::newRow("GetDefaultPosTable") << "GetDefaultPosTable.php" << FormFields{{"sTableNo", ""}} << false
                                            << QStringList{"TableNo"};
        QTest::newRow("GetDocNo") << "GetDocNo.php" << FormFields{{"sDocType", "CKL"}} << false
                                  << QStringList{"DocNo"};
        QTest::newRow("GetProductRunning") << "GetProductRunning.php" << FormFields{{"sDocType", "PDR"}} << false
                                           << QStringList{"DocNo"};
        QTest::newRow("GetPosNo") << "GetPosNo.php" << FormFields{{"sDeviceID", "SHAPE1"}} << false
                                  << QStringList{"doc_no"};
        QTest::newRow("BuildPosID") << "BuildPosID.php" << FormFields{{"sDeviceID", "SHAPE1"}} << false
                                    << QStringList{"POS_ID", "SQL"};
        // SHAPE2 is a device that no earlier row gave a number to. The reply must still be an
        // object with a Title, not an empty body or an error.
        QTest::newRow("GetPosID") << "GetPosID.php" << FormFields{{"sDeviceID", "SHAPE2"}} << false
                                  << QStringList{"Title"};
    }
    void replyShapes() {
        QFETCH(QString, script);
        QFETCH(FormFields, fields);
        QFETCH(bool, isList);
        QFETCH(QStringList, keys);
        auto r = call(script, fields);
        QCOMPARE(r.status, 200);
        const auto doc = parse(r);
        QVERIFY2(isList ? doc.isArray() : doc.isObject(), r.body.constData());
        // allStrings takes a QJsonValue, so the array or object is wrapped first. The reply body
        // is the failure message, which shows at once which value had the wrong type.
        QVERIFY2(allStrings(isList ? QJsonValue(doc.array()) : QJsonValue(doc.object())), r.body.constData());
        // A single object is put into an array of one, so the key check below handles both kinds
        // of reply with the same loop.
        const QJsonArray rows = isList ? doc.array() : QJsonArray{doc.object()};
        for (const auto &row : rows)
            for (const auto &k : keys)
                QVERIFY2(row.toObject().contains(k), qPrintable(k));
        // With no rows the key loop checks nothing and would pass. These three scripts must return
        // at least one row; GetDailySale is not among them, because a day without sales may have
        // no row.
        if (script == QLatin1String("GetMenu.php") || script == QLatin1String("GetOwnerInfo.php") ||
            script == QLatin1String("GetAllOrderAmount.php"))
            QVERIFY(!rows.isEmpty());
    }

    void unknownScript_data() {
        QTest::addColumn<QString>("path");
        QTest::newRow("no such script") << "/Restaurant/v01-01/Scripts/NoSuchScript.php";
        QTest::newRow("not .php") << "/Restaurant/v01-01/Scripts/GetMenu.sql";
        // The %2F decodes to a slash, so a service that joined the decoded name to a folder would
        // look one level down. It must be treated as an unknown script like the others.
        QTest::newRow("path in name") << "/Restaurant/v01-01/Scripts/core%2FGetMenu.php";
        QTest::newRow("maker script not registered") << "/kxSec/Scripts/NoSuchScript.php";
    }
    void unknownScript() {
        QFETCH(QString, path);
        // The cloud name is the demo shop's valid one. An unknown shop is answered with 404 too,
        // so a bad name here would hide whether it was the script that was refused.
        auto r = svc->postRaw(path, "sDBF=kq47208", "application/x-www-form-urlencoded");
        QCOMPARE(r.status, 404);
        QVERIFY(r.body.isEmpty());
    }

    // A refused script's body is read, so the next request on the same
    // connection is read from its own first byte.
    void unknownScriptThenKnownOnOneConnection_data() {
        QTest::addColumn<QByteArray>("first");
        QTest::addColumn<QByteArray>("firstBody");
        QTest::addColumn<QByteArray>("second");
        QTest::addColumn<QByteArray>("secondBody");
        const QByteArray cloud = "sDBF=kq47208";
        QTest::newRow("shop") << QByteArray("/Restaurant/v01-01/Scripts/NoSuchScript.php") << cloud
                              << QByteArray("/Restaurant/v01-01/Scripts/GetSystemInfo.php") << cloud;
        // About 200 kB will hardly arrive together with the headers, so the service has to go on
        // reading the body of a request it has already decided to refuse.
        QTest::newRow("shop, long body")
            << QByteArray("/Restaurant/v01-01/Scripts/NoSuchScript.php") << cloud + "&sRemark=" + QByteArray(200000, 'x')
            << QByteArray("/Restaurant/v01-01/Scripts/GetSystemInfo.php") << cloud;
        QTest::newRow("maker") << QByteArray("/kxSec/Scripts/NoSuchScript.php") << cloud
                               << QByteArray("/kxSec/Scripts/GetBankList.php") << QByteArray("sLocal=th");
    }
    void unknownScriptThenKnownOnOneConnection() {
        QFETCH(QByteArray, first);
        QFETCH(QByteArray, firstBody);
        QFETCH(QByteArray, second);
        QFETCH(QByteArray, secondBody);
        // A plain socket makes sure that both requests travel on one connection.
        // QNetworkAccessManager chooses its connections itself and could open a second one, which
        // would prove nothing.
        QTcpSocket s;
        s.connectToHost(QStringLiteral("127.0.0.1"), svc->port());
        QVERIFY(s.waitForConnected(5000));
        QByteArray pending;
        s.write(keptAlivePost(first, firstBody));
        // The first reply is read to its end before the second request goes out. If body bytes of
        // the refused request were left unread, the service would take them for the start of the
        // next request and the 200 below would not come.
        QCOMPARE(readReply(s, pending), 404);
        s.write(keptAlivePost(second, secondBody));
        QCOMPARE(readReply(s, pending), 200);
        // Nothing may be left in the buffer after the second reply. A surplus would mean that a
        // reply was longer than its Content-Length said, or that one request was answered twice.
        QVERIFY(pending.isEmpty());
    }

    // --- hostile input ----------------------------------------------------

    void hostileCloud_data() {
        // The two statuses separate two cases: 400 is for a name that is not acceptable as such,
        // 404 for a well-formed name that has no shop database behind it.
        QTest::addColumn<QString>("cloud");
        QTest::addColumn<int>("status");
        QTest::newRow("parent folder") << "../x" << 400;
        QTest::newRow("parent of demo") << "../kq47208" << 400;
        // Resolved as a path this leads back to the demo shop's own folder. It must be refused all
        // the same, since the name is judged as text and not by where it ends up.
        QTest::newRow("nested path") << "kq47208/../kq47208" << 400;
        QTest::newRow("empty") << "" << 400;
        QTest::newRow("quote") << "kq47208'--" << 400;
        QTest::newRow("absolute path") << "/etc" << 400;
        // The NUL is appended as a QChar, because a plain C string would end at that point and the
        // row would send the valid demo name instead.
        QTest::newRow("NUL byte") << QStringLiteral("kq47208") + QChar(0) << 400;
        QTest::newRow("65 characters") << QString(65, QLatin1Char('a')) << 400;
        QTest::newRow("no such database") << "nosuchshop" << 404;
        QTest::newRow("System folder") << "System" << 404;
        // On a file system that ignores case this name would open the demo shop's folder, so the
        // row asks for an exact match of the name.
        QTest::newRow("case differs") << "KQ47208" << 404;
    }
    void hostileCloud() {
        QFETCH(QString, cloud);
        QFETCH(int, status);
        const QStringList before = snapshot(svc->dataDir());
        // The same set of fields goes to each script, covering what the four of them need, with
        // the owner's right password among them. The cloud name is then the one thing left to
        // refuse.
        for (const QString script : {"GetOwnerInfo.php", "Login.php", "GetDocNo.php", "GetMenu.php"}) {
            auto r = svc->post(script, {{"sDBF", cloud},
                                        {"sOwnerID", "1"},
                                        {"sUserID", "owner"},
                                        {"sPassword", svc->demoPassword()},
                                        {"sDocType", "ODR"},
                                        {"sMenuGroup", "Main"},
                                        {"sUserLevel", "9"},
                                        {"sUserGroup", "OWNER"}});
            QCOMPARE(r.status, status);
            QVERIFY2(r.body.isEmpty(), r.body.constData());
        }
        // No folder or database was made for the refused name.
        QCOMPARE(snapshot(svc->dataDir()), before);
    }

    void missingCloudField() {
        // Goes through svc->post, since call() would add the field whose absence is being tested.
        // The answer is the same 400 as for an empty name.
        auto r = svc->post("GetOwnerInfo.php", {{"sOwnerID", "1"}});
        QCOMPARE(r.status, 400);
        QVERIFY(r.body.isEmpty());
    }

    void sqlTextInFields_data() {
        QTest::addColumn<QString>("script");
        QTest::addColumn<FormFields>("fields");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");  // expected exactly; "*" for "any list without a hash"
        // Pasted into the SQL text, this value would make the condition true for entries of other
        // groups and return them. Taken as a plain value it names a group that does not exist, so
        // the exact answer is an empty list.
        QTest::newRow("menu group with OR") << "GetMenu.php"
                                            << FormFields{{"sMenuGroup", "Main' OR '1'='1"}, {"sUserLevel", "9"},
                                                          {"sUserGroup", "OWNER"}}
                                            << 200 << QByteArray("[]");
        QTest::newRow("group with OR") << "GetMenu.php"
                                       << FormFields{{"sMenuGroup", "Main"}, {"sUserLevel", "9"},
                                                     {"sUserGroup", "X' OR 1=1 --"}}
                                       << 200 << QByteArray("[]");
        // The row leaves open how a level that starts with a digit is read, so the content of the
        // list is not fixed. What counts is that the reply is a list and that no password hash has
        // come into it through the UNION.
        QTest::newRow("level with UNION") << "GetMenu.php"
                                          << FormFields{{"sMenuGroup", "Main"},
                                                        {"sUserLevel", "0 UNION SELECT PasswordHash, 1, 2, 3 FROM app_user"},
                                                        {"sUserGroup", "OWNER"}}
                                          << 200 << QByteArray("*");
        // The answer is the same 404 as for an unknown document type in refusedNumbers. The check
        // on sqlite_master in the test shows that the DROP was not carried out.
        QTest::newRow("doc type with DROP") << "GetDocNo.php"
                                            << FormFields{{"sDocType", "ODR'; DROP TABLE doc_counter; --"}} << 404
                                            << QByteArray();
        // The reply is compared byte for byte, so this also fixes the compact form of the JSON. An
        // empty Title is what a terminal without a number gets.
        QTest::newRow("device with UNION") << "GetPosID.php"
                                           << FormFields{{"sDeviceID", "x' UNION SELECT PasswordHash FROM app_user --"}}
                                           << 200 << QByteArray(R"({"Title":""})");
        QTest::newRow("owner id with OR") << "GetOwnerInfo.php" << FormFields{{"sOwnerID", "1' OR '1'='1"}} << 200
                                          << QByteArray("[]");
        QTest::newRow("dates with OR") << "GetDailySale.php"
                                       << FormFields{{"sDateFrom", "' OR 1=1 --"}, {"sDateTo", "') --"}} << 200
                                       << QByteArray("[]");
        QTest::newRow("device with quote") << "BuildPosID.php" << FormFields{{"sDeviceID", "A'B"}} << 400
                                           << QByteArray();
    }
    void sqlTextInFields() {
        QFETCH(QString, script);
        QFETCH(FormFields, fields);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        // The number of users and their hashes are joined into one text before the call. Comparing
        // it afterwards catches a user added, a user removed or a changed hash, whatever status
        // the script returned.
        const QString users = svc->scalar("SELECT COUNT(*) || ':' || group_concat(PasswordHash) FROM app_user");
        auto r = call(script, fields);
        QCOMPARE(r.status, status);
        if (body == "*")
            QVERIFY(parse(r).isArray());
        else
            QCOMPARE(r.body, body);
        // The hashes begin with "$argon2", so this finds a leaked one in any field of the reply,
        // also in the row whose body is not compared exactly.
        QVERIFY(!r.body.contains("$argon2"));
        QCOMPARE(svc->scalar("SELECT COUNT(*) || ':' || group_concat(PasswordHash) FROM app_user"), users);
        QCOMPARE(svc->scalar("SELECT COUNT(*) FROM sqlite_master WHERE name = 'doc_counter'"), QStringLiteral("1"));
    }

    void staticFiles_data() {
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<int>("status");
        QTest::newRow("demo picture") << QByteArray("/Restaurant/Data/kq47208/Images/test-picture.png") << 200;
        QTest::newRow("profile picture") << QByteArray("/Restaurant/Data/kq47208/Images/Profile/test-face.png") << 200;
        QTest::newRow("menu icon") << QByteArray("/Restaurant/System/Icons/test-icon.svg") << 200;
        QTest::newRow("missing picture") << QByteArray("/Restaurant/Data/kq47208/Images/nothing.png") << 404;
        // The rows from here on try to leave the Images or Icons folder: with plain dots, with
        // escaped dots, with an escaped slash and through the cloud part of the path. They get the
        // same 404 as a missing picture, so the reply does not tell that the target exists.
        QTest::newRow("dot-dot to database") << QByteArray("/Restaurant/Data/kq47208/Images/../shop.sqlite") << 404;
        QTest::newRow("encoded dot-dot") << QByteArray("/Restaurant/Data/kq47208/Images/%2e%2e/shop.sqlite") << 404;
        QTest::newRow("encoded slash") << QByteArray("/Restaurant/Data/kq47208/Images/..%2fshop.sqlite") << 404;
        QTest::newRow("up two to login file")
            << QByteArray("/Restaurant/Data/kq47208/Images/..%2F..%2Fdemo-login.txt") << 404;
        QTest::newRow("cloud is dot-dot") << QByteArray("/Restaurant/Data/../Images/demo-login.txt") << 404;
        QTest::newRow("cloud encoded dot-dot") << QByteArray("/Restaurant/Data/%2e%2e/Images/x") << 404;
        QTest::newRow("icons up") << QByteArray("/Restaurant/System/Icons/../../demo-login.txt") << 404;
        QTest::newRow("icons encoded up") << QByteArray("/Restaurant/System/Icons/%2e%2e%2f%2e%2e%2fdemo-login.txt")
                                          << 404;
        QTest::newRow("absolute inside") << QByteArray("/Restaurant/Data/kq47208/Images//etc/passwd") << 404;
        // The names in the three link rows contain no dot-dot and lie inside Images, so a check of
        // the request text alone would let them through. They are refused only if the place the
        // link leads to is looked at.
        QTest::newRow("symlink to database") << QByteArray("/Restaurant/Data/kq47208/Images/link-db.png") << 404;
        QTest::newRow("symlink outside") << QByteArray("/Restaurant/Data/kq47208/Images/link-out.png") << 404;
        QTest::newRow("folder symlink") << QByteArray("/Restaurant/Data/kq47208/Images/linkdir/demo-login.txt") << 404;
        QTest::newRow("Images folder itself") << QByteArray("/Restaurant/Data/kq47208/Images/") << 404;
    }
    void staticFiles() {
        QFETCH(QByteArray, path);
        QFETCH(int, status);
        const QString images = svc->dataDir() + "/kq47208/Images";
        // Runs again for each row. mkpath succeeds when the folder is already there, and the files
        // below are simply written anew.
        QDir().mkpath(images + "/Profile");
        QDir().mkpath(svc->dataDir() + "/System/Icons");
        // Reports success only if the file opened and took the full number of bytes, so a setup
        // problem shows up here and not as an unexplained 404 later.
        auto write = [](const QString &file, const QByteArray &data) {
            QFile f(file);
            return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
        };
        QVERIFY(write(images + "/test-picture.png", "\x89PNG picture"));
        QVERIFY(write(images + "/Profile/test-face.png", "\x89PNG face"));
        QVERIFY(write(svc->dataDir() + "/System/Icons/test-icon.svg", "<svg/>"));
        // From the second row on the links exist and link() returns false, so its result cannot be
        // verified the way the writes above are.
        QFile::link(svc->databasePath(), images + "/link-db.png");
        QFile::link(QStringLiteral("/etc/hostname"), images + "/link-out.png");
        QFile::link(svc->dataDir(), images + "/linkdir");

        // The path is handed over as raw bytes, because the rows differ just in their dots,
        // slashes and percent escapes. Passing them through QUrl first could change what is being
        // tested.
        auto r = svc->getExact(path);
        QCOMPARE(r.status, status);
        // A SQLite database file begins with the text "SQLite format 3", so this catches the
        // database being served under any of the paths, whatever the status.
        QVERIFY(!r.body.contains("SQLite format"));
        QVERIFY(!r.body.contains("password"));
        if (status == 200)
            QVERIFY(!r.body.isEmpty());
    }

    // --- sign-in ------------------------------------------------------------

    void loginRefusalIsIdentical_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::newRow("unknown user") << "nosuchuser" << "whatever";
        QTest::newRow("wrong password") << "waiter" << "wrong-password";
        QTest::newRow("empty password") << "waiter" << "";
        // User names are matched with their case: the password is right here, yet the answer must
        // not differ from that for a user who does not exist.
        QTest::newRow("right password, other case user") << "WAITER" << "demo-Pass-4821";
        // The password must be compared as sent. Trimming it before the check would let this row
        // in.
        QTest::newRow("password with trailing blank") << "waiter" << "demo-Pass-4821 ";
    }
    void loginRefusalIsIdentical() {
        QFETCH(QString, user);
        QFETCH(QString, password);
        // A terminal of its own, so no row here runs into the lock-out.
        static int row = 0;
        ++row;
        // The static counter survives from row to row. Row 1 uses address 1 in both small ranges,
        // row 2 address 2 and so on, so each sign-in is the first failure from its address and no
        // lock can colour the answer.
        auto reference = login(QStringLiteral("nobody-at-all"), QStringLiteral("x"), QStringLiteral("127.0.2.%1").arg(row));
        auto r = login(user, password, QStringLiteral("127.0.1.%1").arg(row));
        QCOMPARE(r.status, 200);
        // The whole body is compared with that for an unknown user, not just STATUS. A difference
        // in any field would tell a caller whether the user exists.
        QCOMPARE(r.body, reference.body);
        QCOMPARE(parse(r).object().value("STATUS").toString(), QStringLiteral("01"));
    }

    void loginAccepted_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("level");
        QTest::addColumn<QString>("receipt");
        QTest::addColumn<QString>("startUp");
        // An empty StartUp is a valid value: the owner has no start screen set, while the cashier
        // and the waiter have one.
        QTest::newRow("owner") << "owner" << "OWNER" << "9" << "Y" << "";
        QTest::newRow("cashier") << "cashier" << "CASHIER" << "5" << "Y" << "POS";
        QTest::newRow("waiter") << "waiter" << "WAITER" << "1" << "N" << "Order";
    }
    void loginAccepted() {
        QFETCH(QString, user);
        QFETCH(QString, group);
        QFETCH(QString, level);
        QFETCH(QString, receipt);
        QFETCH(QString, startUp);
        auto o = parse(login(user, svc->demoPassword(), QStringLiteral("127.0.0.50"))).object();
        QCOMPARE(o.value("STATUS").toString(), QStringLiteral("00"));
        QCOMPARE(o.value("AuthenCode").toString(), group);
        QCOMPARE(o.value("UserLevel").toString(), level);
        QCOMPARE(o.value("AccessReceipt").toString(), receipt);
        QCOMPARE(o.value("StartUp").toString(), startUp);
        // The stored password is a libsodium hash, never the text itself.
        const QString hash = svc->scalar("SELECT PasswordHash FROM app_user WHERE UserID = ?1", {user});
        QVERIFY(hash.startsWith("$argon2"));
        QVERIFY(!hash.contains(svc->demoPassword()));
    }

    void lockOut() {
        // Counts per user and per address span the cases above: start clean.
        QVERIFY(svc->exec("DELETE FROM login_failure"));
        const QString right = svc->demoPassword();
        // Refused and locked sign-ins both come back as HTTP 200, so the outcome has to be read
        // from STATUS: "00" is accepted and "01" is refused.
        auto status = [](const HttpReply &r) { return parse(r).object().value("STATUS").toString(); };
        // Four failures, then success, clears the count.
        for (int i = 0; i < 4; ++i)
            QCOMPARE(status(login("owner", "bad", "127.0.0.61")), QStringLiteral("01"));
        // The lock comes with the fifth failure, so after four the right password must still work.
        QCOMPARE(status(login("owner", right, "127.0.0.61")), QStringLiteral("00"));
        // Four more failures tell whether the success above cleared the count. Had it not, the
        // total would reach 8, past the limit of 5, and the next sign-in with the right password
        // would be refused.
        for (int i = 0; i < 4; ++i)
            QCOMPARE(status(login("owner", "bad", "127.0.0.61")), QStringLiteral("01"));
        QCOMPARE(status(login("owner", right, "127.0.0.61")), QStringLiteral("00"));

        // Five failures lock this user on this terminal, even for the right password.
        for (int i = 0; i < 5; ++i)
            QCOMPARE(status(login("owner", "bad", "127.0.0.61")), QStringLiteral("01"));
        auto locked = login("owner", right, "127.0.0.61");
        QCOMPARE(status(locked), QStringLiteral("01"));
        // The locked reply is compared with that for an unknown user at another terminal. The
        // caller must not be able to see from it that the account is locked or that the password
        // was right.
        QCOMPARE(locked.body, login("nobody-x", "bad", "127.0.0.64").body);
        // Another terminal and another user are not locked. A terminal is the
        // caller's address.
        QCOMPARE(status(login("owner", right, "127.0.0.62")), QStringLiteral("00"));
        QCOMPARE(status(login("cashier", right, "127.0.0.61")), QStringLiteral("00"));
        // Attempts during the lock do not lengthen it.
        const QString until = svc->scalar("SELECT LockedUntil FROM login_failure WHERE UserKey='owner' AND Terminal='127.0.0.61' AND UserKey <> '*'");
        // LockedUntil is in seconds since the epoch. The lock lasts at most 60 seconds, and the
        // clock read here is no earlier than the one the lock was set by, so the upper bound below
        // holds however slowly the test runs.
        QVERIFY(until.toLongLong() > QDateTime::currentSecsSinceEpoch());
        QVERIFY(until.toLongLong() <= QDateTime::currentSecsSinceEpoch() + 60);
        // One more failure while locked. The time read before and after must be equal, or a user
        // who keeps trying would push the end of the lock ahead of him.
        login("owner", "bad", "127.0.0.61");
        QCOMPARE(svc->scalar("SELECT LockedUntil FROM login_failure WHERE UserKey='owner' AND Terminal='127.0.0.61' AND UserKey <> '*'"), until);

        // Once the lock has run out the right password works again ...
        QVERIFY(svc->exec("UPDATE login_failure SET LockedUntil = LockedUntil - 61 WHERE Terminal = '127.0.0.61' AND UserKey <> '*'"));
        // The end of the lock was at most 60 seconds ahead, so taking 61 off puts it in the past
        // without the test having to wait. Rows whose UserKey is "*" are left alone by that
        // update.
        QCOMPARE(status(login("owner", right, "127.0.0.61")), QStringLiteral("00"));
        // ... and a failure after an expired lock starts a new count of one.
        for (int i = 0; i < 5; ++i)
            login("waiter", "bad", "127.0.0.63");
        QVERIFY(svc->exec("UPDATE login_failure SET LockedUntil = LockedUntil - 61 WHERE Terminal = '127.0.0.63' AND UserKey <> '*'"));
        login("waiter", "bad", "127.0.0.63");
        // Five failures were counted before the lock ran out. If the old count went on, this would
        // read 6 and one mistyped password would lock the user again at once.
        QCOMPARE(svc->scalar("SELECT Failures FROM login_failure WHERE Terminal = '127.0.0.63' AND UserKey <> '*'"),
                 QStringLiteral("1"));
        QCOMPARE(status(login("waiter", right, "127.0.0.63")), QStringLiteral("00"));
    }

    void lockOutOfUnknownUser() {
        // An unknown user is counted and locked like a real one, so the lock
        // itself tells nothing about who exists.
        for (int i = 0; i < 5; ++i)
            login("ghost", "bad", "127.0.0.65");
        // SQLite returns a comparison as 1 or 0, so "1" means that a row for this name exists and
        // has an end time set. With no row the result could not be "1".
        QCOMPARE(svc->scalar("SELECT LockedUntil > 0 FROM login_failure WHERE UserKey='ghost' AND Terminal='127.0.0.65' AND UserKey <> '*'"),
                 QStringLiteral("1"));
    }

    // --- document numbers ---------------------------------------------------

    void documentNumbers_data() {
        QTest::addColumn<QString>("script");
        QTest::addColumn<FormFields>("fields");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("pattern");
        // The numbers carry the day as six digits between their prefix and a four-digit running
        // number, so the patterns have to be built when the test runs.
        const QString day = QDate::currentDate().toString(QStringLiteral("yyMMdd"));
        QTest::newRow("order") << "GetDocNo.php" << FormFields{{"sDocType", "ODR"}} << "DocNo" << "^ODR" + day + "\\d{4}$";
        QTest::newRow("cash book") << "GetDocNo.php" << FormFields{{"sDocType", "LGN"}} << "DocNo"
                                   << "^LGN" + day + "\\d{4}$";
        QTest::newRow("product code") << "GetProductRunning.php" << FormFields{{"sDocType", "PDR"}} << "DocNo"
                                      << "^PDR" + day + "\\d{4}$";
        // A receipt number has two more digits after the R, which are the terminal's own number;
        // posIdPerTerminal checks that they agree with BuildPosID.
        QTest::newRow("receipt") << "GetPosNo.php" << FormFields{{"sDeviceID", "NUMDEV"}} << "doc_no"
                                 << "^R\\d{2}" + day + "\\d{4}$";
        // A terminal whose DeviceID is unset posts it empty, and is a terminal all the same.
        QTest::newRow("receipt, device id unset") << "GetPosNo.php" << FormFields{{"sDeviceID", ""}} << "doc_no"
                                                  << "^R\\d{2}" + day + "\\d{4}$";
    }
    void documentNumbers() {
        QFETCH(QString, script);
        QFETCH(FormFields, fields);
        QFETCH(QString, key);
        QFETCH(QString, pattern);
        const QString a = parse(call(script, fields)).object().value(key).toString();
        const QString b = parse(call(script, fields)).object().value(key).toString();
        QVERIFY2(QRegularExpression(pattern).match(a).hasMatch(), qPrintable(a));
        QVERIFY2(QRegularExpression(pattern).match(b).hasMatch(), qPrintable(b));
        // The last four digits are compared as numbers, so 0009 is followed by 0010. The step must
        // be exactly one: a number taken and thrown away between the two calls would show as a
        // gap.
        QCOMPARE(b.right(4).toInt(), a.right(4).toInt() + 1);
    }

    void refusedNumbers_data() {
        QTest::addColumn<QString>("script");
        QTest::addColumn<FormFields>("fields");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("unlisted");
        QTest::newRow("unknown type") << "GetDocNo.php" << FormFields{{"sDocType", "XYZ"}} << 404 << QString();
        QTest::newRow("lower case type") << "GetDocNo.php" << FormFields{{"sDocType", "odr"}} << 404 << QString();
        // A request without the field is answered like one with an unknown type, with 404 and not
        // with 400.
        QTest::newRow("no type") << "GetDocNo.php" << FormFields{} << 404 << QString();
        // Only the protocol's document types and those the shop lists are
        // numbered: the demo shop lists the adjustment types, a shop
        // without their rows is refused.
        for (const char *type : {"SIP", "SIM", "SDM"})
            QTest::addRow("adjustment type %s not listed", type)
                << "GetDocNo.php" << FormFields{{"sDocType", type}} << 404 << QString::fromLatin1(type);
    }
    void refusedNumbers() {
        QFETCH(QString, script);
        QFETCH(FormFields, fields);
        QFETCH(int, status);
        QFETCH(QString, unlisted);
        // Declared outside the if, so that it lives until the test returns and the row is still
        // gone when the script is called.
        std::unique_ptr<brontel::test::UndoOnExit> putBack;
        if (!unlisted.isEmpty()) {
            // Set up before the row is deleted. A failing QCOMPARE returns from the function at
            // once, so a statement at the end that put the row back would be skipped. OR IGNORE
            // covers the case where the row was not removed after all.
            putBack = std::make_unique<brontel::test::UndoOnExit>(
                *svc, QStringLiteral("INSERT OR IGNORE INTO doc_type (DocType) VALUES (?1)"), QStringList{unlisted});
            QVERIFY(svc->exec("DELETE FROM doc_type WHERE DocType = ?1", {unlisted}));
        }
        auto r = call(script, fields);
        QCOMPARE(r.status, status);
        QVERIFY(r.body.isEmpty());
    }

    void posIdPerTerminal() {
        auto title = [&](const QString &dev) {
            return parse(call("GetPosID.php", {{"sDeviceID", dev}})).object().value("Title").toString();
        };
        auto build = [&](const QString &dev) {
            return parse(call("BuildPosID.php", {{"sDeviceID", dev}})).object().value("POS_ID").toString();
        };
        // Has to come before the first build: it shows that a terminal without a number has an
        // empty title, which could no longer be seen afterwards.
        QCOMPARE(title("TERM-A"), QString());
        const QString a = build("TERM-A");
        QVERIFY(!a.isEmpty());
        QCOMPARE(build("TERM-A"), a);  // the existing number, not a new one
        const QString unset = build(QString());  // DeviceID unset: sent empty
        QVERIFY(!unset.isEmpty());
        // An empty device id counts as one terminal like any other: it keeps its number when asked
        // again, and that number is not the one of TERM-A.
        QCOMPARE(build(QString()), unset);
        QVERIFY(unset != a);
        const QString b = build("TERM-B");
        QVERIFY(b != a);
        // The title is the number with "POS" in front, so a terminal numbered 03 has the title
        // "POS03".
        QCOMPARE(title("TERM-A"), "POS" + a);
        // Receipt numbers of the two terminals never meet.
        const QString ra = parse(call("GetPosNo.php", {{"sDeviceID", "TERM-A"}})).object().value("doc_no").toString();
        const QString rb = parse(call("GetPosNo.php", {{"sDeviceID", "TERM-B"}})).object().value("doc_no").toString();
        // The terminal's number follows the R. With 03 and 04 the receipts start with R03 and R04,
        // so they differ even when the day and the running number are the same.
        QVERIFY(ra.startsWith("R" + a));
        QVERIFY(rb.startsWith("R" + b));
    }

    void concurrentNumbers_data() {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("key");
        QTest::newRow("GetDocNo") << "GetDocNo.php" << "sDocType" << "ODR" << "DocNo";
        QTest::newRow("GetPosNo") << "GetPosNo.php" << "sDeviceID" << "RUSH" << "doc_no";
    }
    void concurrentNumbers() {
        QFETCH(QString, script);
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, key);
        // QNetworkAccessManager runs up to six requests at a time to one host and queues the
        // others, so the 50 posts keep several connections busy on the same counter.
        constexpr int kRequests = 50;
        QNetworkAccessManager nam;
        QList<QNetworkReply *> replies;
        // The values in the rows are plain ASCII letters, so they need no percent-encoding. A new
        // row with other characters would.
        const QByteArray body = "sDBF=kq47208&" + field.toUtf8() + "=" + value.toUtf8();
        for (int i = 0; i < kRequests; ++i) {
            QNetworkRequest rq(QUrl(svc->baseUrl() + "/Restaurant/v01-01/Scripts/" + script));
            rq.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
            rq.setTransferTimeout(120000);
            replies << nam.post(rq, body);
        }
        // The replies make progress only while the event loop runs, which this macro takes care of
        // as it waits. Its limit is longer than the 120 seconds of a single transfer, so a stuck
        // request can end by itself and is then reported below by its status.
        QTRY_VERIFY_WITH_TIMEOUT(std::all_of(replies.begin(), replies.end(),
                                             [](QNetworkReply *r) { return r->isFinished(); }),
                                 180000);
        QSet<QString> seen;
        for (auto *r : replies) {
            QCOMPARE(r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
            const QString n = QJsonDocument::fromJson(r->readAll()).object().value(key).toString();
            QVERIFY(!n.isEmpty());
            // Two requests that read the counter before either had written it would get the same
            // number. The message names the number that came twice.
            QVERIFY2(!seen.contains(n), qPrintable("handed out twice: " + n));
            seen.insert(n);
            r->deleteLater();
        }
        QCOMPARE(seen.size(), kRequests);
    }

    // --- menus by rights ----------------------------------------------------

    void menuByRights_data() {
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("level");
        QTest::addColumn<QString>("menuGroup");
        QTest::addColumn<QStringList>("codes");
        // The codes are in the order the menu shows them. The owner's list is the fullest; the
        // cashier lacks StockMenu and the waiter keeps two entries.
        QTest::newRow("owner main") << "OWNER" << "9" << "Main"
                                    << QStringList{"Order", "POS", "Receipt", "ReceiptMan", "ReportMenu", "StockMenu",
                                                   "SettingMenu"};
        QTest::newRow("cashier main") << "CASHIER" << "5" << "Main"
                                      << QStringList{"Order", "POS", "Receipt", "ReceiptMan", "ReportMenu",
                                                     "SettingMenu"};
        QTest::newRow("waiter main") << "WAITER" << "1" << "Main" << QStringList{"Order", "SettingMenu"};
        QTest::newRow("owner system") << "OWNER" << "9" << "SystemMenu"
                                      << QStringList{"UserAccount", "UserGroup", "Printers", "OwnerInfo",
                                                     "DocFormatMenu", "About"};
        // The group has the rights but the level is lower than the owner's 9, and of six entries
        // one is left. Both the group's right and the user's level have to allow an entry.
        QTest::newRow("owner's group, low level") << "OWNER" << "5" << "SystemMenu" << QStringList{"About"};
        QTest::newRow("owner inventory") << "OWNER" << "9" << "Inventory"
                                         << QStringList{"StockCard", "StockAdjust", "StockTrans"};
        QTest::newRow("waiter reports") << "WAITER" << "1" << "Report" << QStringList{};
        QTest::newRow("cashier reports") << "CASHIER" << "5" << "Report" << QStringList{"LedgerList"};
        QTest::newRow("unknown group") << "NOGROUP" << "9" << "Main" << QStringList{};
        // An empty level must show nothing, and must not be taken as permission to skip the level
        // check.
        QTest::newRow("no level") << "OWNER" << "" << "Setting" << QStringList{};
        QTest::newRow("unknown list") << "OWNER" << "9" << "Secret" << QStringList{};
    }
    void menuByRights() {
        QFETCH(QString, group);
        QFETCH(QString, level);
        QFETCH(QString, menuGroup);
        QFETCH(QStringList, codes);
        QStringList got = menuCodes(group, level, menuGroup);
        // formEncoding leaves its own entries, with rights for OWNER, in the shared database.
        // Setting them aside keeps the expected lists to the demo shop's menu.
        got.removeIf([](const QString &c) { return c.startsWith(QLatin1String("Enc")); });
        QCOMPARE(got, codes);
    }

    void menuFollowsRightChanges() {
        QCOMPARE(menuCodes("WAITER", "1", "Main"), (QStringList{"Order", "SettingMenu"}));
        brontel::test::UndoOnExit rightsBack([this] {
            // Sets the three things this test changes back to their starting values: the group's
            // status, the right to Order and the right to POS. The ELSE matters, since a CASE
            // without it would set Allowed to NULL in the group's other rows.
            return svc->exec("UPDATE user_group SET Status = 'A' WHERE GroupCode = 'WAITER'")
                && svc->exec("UPDATE user_group_right SET Allowed = CASE AppCode WHEN 'Order' THEN '1' WHEN 'POS' THEN '0' "
                             "ELSE Allowed END WHERE GroupCode = 'WAITER'");
        });
        QVERIFY(svc->exec("UPDATE user_group_right SET Allowed = '1' WHERE GroupCode = 'WAITER' AND AppCode = 'POS'"));
        // The new entry appears on the very next request and in its usual place between the other
        // two, so rights are read afresh and the order does not depend on when a right was given.
        QCOMPARE(menuCodes("WAITER", "1", "Main"), (QStringList{"Order", "POS", "SettingMenu"}));
        QVERIFY(svc->exec("UPDATE user_group_right SET Allowed = '0' WHERE GroupCode = 'WAITER' AND AppCode = 'Order'"));
        QCOMPARE(menuCodes("WAITER", "1", "Main"), (QStringList{"POS", "SettingMenu"}));
        QVERIFY(svc->exec("UPDATE user_group SET Status = 'I' WHERE GroupCode = 'WAITER'"));
        // SettingMenu still has its right and was listed a moment ago. An inactive group therefore
        // hides the whole menu, whatever its single rights say.
        QCOMPARE(menuCodes("WAITER", "1", "Main"), QStringList{});
        // Putting the rights back here, with the result checked, makes a failure visible in this
        // test and not as a wrong waiter's menu somewhere else.
        QVERIFY(rightsBack.now());
    }

    // --- repeats -------------------------------------------------------------

    // A write posted twice is stored as the shop's service stores it: a
    // second row, or the later value; never a repeat quietly dropped.
    void repeatsAreStoredAsSent_data() {
        // The stored column is a query and expected is its result. group_concat joins the rows
        // with commas, so "100,100" means two rows, where a dropped repeat would give "100". The
        // document numbers are the test's own, so demo data does not mix in.
        QTest::addColumn<QString>("script");
        QTest::addColumn<FormFields>("first");
        QTest::addColumn<FormFields>("second");
        QTest::addColumn<QString>("seed");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("expected");
        QTest::newRow("kitchen row") << "AddOrderKDS.php"
            << FormFields{{"sOrderID", "ODR-REP"}, {"sDepartmentID", "1"}, {"sTotalAmount", "100"}}
            << FormFields{{"sOrderID", "ODR-REP"}, {"sDepartmentID", "1"}, {"sTotalAmount", "100"}}
            << "INSERT INTO order_header (OrderID, TableNo, OrderStatus) VALUES ('ODR-REP', 'T09', 'A')"
            << "SELECT group_concat(TotalAmount) FROM order_kds WHERE OrderID = 'ODR-REP'" << "100,100";
        QTest::newRow("shift record") << "AddSaleShifts.php"
            << FormFields{{"sShiftsNo", "CST-REP"}, {"sUserID", "cashier"}, {"sSaleAmount", "50.00"}}
            << FormFields{{"sShiftsNo", "CST-REP"}, {"sUserID", "cashier"}, {"sSaleAmount", "50.00"}} << QString()
            << "SELECT group_concat(SaleAmount) FROM sale_shift WHERE ShiftsNo = 'CST-REP'" << "50.00,50.00";
        // Both posts carry the same document and the same item number, and two lines are expected.
        // A unique key over these columns, or an update of the existing line, would break this.
        QTest::newRow("check-list line") << "AddPreviewBillDetailTemp.php"
            << FormFields{{"sDeviceID", "REPDEV"}, {"sUpdateType", "CHECK_LIST"}, {"sDocNo", "CKL-REP"}, {"sItemNo", "1"},
                          {"sProductName", "Tea"}}
            << FormFields{{"sDeviceID", "REPDEV"}, {"sUpdateType", "CHECK_LIST"}, {"sDocNo", "CKL-REP"}, {"sItemNo", "1"},
                          {"sProductName", "Tea"}} << QString()
            << "SELECT group_concat(ProductName) FROM preview_bill_detail WHERE DocNo = 'CKL-REP'" << "Tea,Tea";
        QTest::newRow("check-list payment") << "AddPreviewBillPaymentTemp.php"
            << FormFields{{"sDeviceID", "REPDEV"}, {"sUpdateType", "CHECK_LIST"}, {"sDocNo", "CKL-REP"}, {"sItemNo", "1"},
                          {"sPayAmount", "20"}}
            << FormFields{{"sDeviceID", "REPDEV"}, {"sUpdateType", "CHECK_LIST"}, {"sDocNo", "CKL-REP"}, {"sItemNo", "1"},
                          {"sPayAmount", "20"}} << QString()
            << "SELECT group_concat(PayAmount) FROM preview_bill_payment WHERE DocNo = 'CKL-REP'" << "20,20";
        // The two posts differ in their shift number, and the seed supplies the receipt to be
        // stamped. The later shift, CST-B, must be the one that remains.
        QTest::newRow("receipt stamp") << "UpdateBillHeaderShifts.php"
            << FormFields{{"sShiftsNo", "CST-A"}, {"sDocNo", "R-REP"}} << FormFields{{"sShiftsNo", "CST-B"}, {"sDocNo", "R-REP"}}
            << "INSERT INTO bill_header (DocNo, Status, UpdateType) VALUES ('R-REP', 'A', 'POS')"
            << "SELECT ShiftsNo FROM bill_header WHERE DocNo = 'R-REP'" << "CST-B";
        QTest::newRow("payment stamp") << "UpdateBillPaymentShifts.php"
            << FormFields{{"sShiftsNo", "CST-A"}, {"sDocNo", "R-REP2"}} << FormFields{{"sShiftsNo", "CST-B"}, {"sDocNo", "R-REP2"}}
            << "INSERT INTO bill_payment (UpdateType, DocNo, ItemNo) VALUES ('POS', 'R-REP2', 1)"
            << "SELECT ShiftsNo FROM bill_payment WHERE DocNo = 'R-REP2'" << "CST-B";
    }
    void repeatsAreStoredAsSent() {
        QFETCH(QString, script);
        QFETCH(FormFields, first);
        QFETCH(FormFields, second);
        QFETCH(QString, seed);
        QFETCH(QString, stored);
        QFETCH(QString, expected);
        if (!seed.isEmpty())
            QVERIFY(svc->exec(seed));
        // Both calls must be answered with 200: the repeat is a normal write and not a conflict.
        QCOMPARE(call(script, first).status, 200);
        QCOMPARE(call(script, second).status, 200);
        QCOMPARE(svc->scalar(stored), expected);
    }

    // --- the day's totals ---------------------------------------------------

    void dayTotals() {
        const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
        const QString yesterday = QDate::currentDate().addDays(-1).toString(QStringLiteral("yyyy-MM-dd"));
        auto bill = [&](const QString &no, const QString &when, const QString &status, const QString &type,
                        const QString &net) {
            return svc->exec("INSERT INTO bill_header (DocNo, Status, UpdateType, DocDate, GrandTotalAmount) "
                             "VALUES (?1, ?2, ?3, ?4, ?5)",
                             {no, status, type, when, net});
        };
        auto line = [&](const QString &no, const QString &type, const QString &item, const QString &qty,
                        const QString &cost) {
            return svc->exec("INSERT INTO bill_detail (UpdateType, DocNo, ItemNo, Qty, UnitCost) VALUES (?1, ?2, ?3, ?4, ?5)",
                             {type, no, item, qty, cost});
        };
        // The demo shop carries weeks of past sales: compare against what was there.
        auto dayFigures = [&](const QString &day) {
            // The range runs from the first to the last second of the day. A day without sales may
            // have no row at all, and that counts as zero for sales and cost.
            auto rows = parse(call("GetDailySale.php", {{"sDateFrom", day + " 00:00:00"}, {"sDateTo", day + " 23:59:59"}})).array();
            if (rows.isEmpty())
                return std::pair<double, double>{0, 0};
            const auto o = rows[0].toObject();
            return std::pair<double, double>{o.value("SALE").toString().toDouble(), o.value("COST").toString().toDouble()};
        };
        // Taken before the bills below are inserted, since the later checks are made on the
        // difference. Moving this down would count the new bills twice.
        const auto todayBefore = dayFigures(today);
        const auto yesterdayBefore = dayFigures(yesterday);
        // Amounts come back as text with two decimals, so the expected sums are written in the
        // same form and compared as text: 1150 has to read "1150.00".
        auto money = [](double v) { return QString::number(v, 'f', 2); };
        // Today's sales grow by 100.50 + 1000 + 49.50 = 1150.00. Both kinds of bill count, POS and
        // RECEIPT; the cancelled T4 with status "I" does not.
        QVERIFY(bill("T1", today + " 08:00:00", "A", "POS", "100.50"));
        QVERIFY(bill("T2", today + " 12:30:00", "A", "RECEIPT", "1000"));
        QVERIFY(bill("T3", today + " 23:45:00", "A", "POS", "49.50"));   // late, still today
        QVERIFY(bill("T4", today + " 13:00:00", "I", "POS", "999"));     // cancelled
        // Stands in the last second of yesterday, so it must count for yesterday's total and stay
        // out of today's.
        QVERIFY(bill("Y1", yesterday + " 23:59:59", "A", "POS", "500"));  // yesterday
        // Cost is quantity times unit cost: 2 x 20 for T1 and 1 x 300.25 for T2 make 340.25.
        QVERIFY(line("T1", "POS", "1", "2", "20"));
        QVERIFY(line("T2", "RECEIPT", "1", "1", "300.25"));
        QVERIFY(line("T4", "POS", "1", "5", "100"));        // of a cancelled bill
        // Has the same DocNo as the bill T1 but another UpdateType. Matched by number alone it
        // would add 9 x 100 to the cost, so bill and line must agree in both columns.
        QVERIFY(line("T1", "CHECK_LIST", "1", "9", "100"));  // a check list's line
        QVERIFY(line("Y1", "POS", "1", "1", "50"));

        auto r = call("GetDailySale.php", {{"sDateFrom", today + " 00:00:00"}, {"sDateTo", today + " 23:59:59"}});
        QCOMPARE(r.status, 200);
        auto rows = parse(r).array();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].toObject().value("DocDate").toString(), today);
        QCOMPARE(rows[0].toObject().value("SALE").toString(), money(todayBefore.first + 1150.00));
        QCOMPARE(rows[0].toObject().value("COST").toString(), money(todayBefore.second + 340.25));

        // Two days: one row each, the latest first.
        r = call("GetDailySale.php", {{"sDateFrom", yesterday + " 00:00:00"}, {"sDateTo", today + " 23:59:59"}});
        rows = parse(r).array();
        QCOMPARE(rows.size(), 2);
        // Index 1 is yesterday, as the latest day comes first. Its sales grew by the one bill of
        // 500 and its cost by 1 x 50.
        QCOMPARE(rows[1].toObject().value("SALE").toString(), money(yesterdayBefore.first + 500.00));
        QCOMPARE(rows[1].toObject().value("COST").toString(), money(yesterdayBefore.second + 50.00));

        // The day's cost of the report screens: the day as "yyyy-MM-dd" or as
        // GetDailySale's "dd/MM/yyyy", one day or a range.
        auto cost = [&](const QString &from, const QString &to) {
            return parse(call("GetDailySaleCost.php", {{"sDateFrom", from}, {"sDateTo", to}}))
                .array().first().toObject().value("COST").toString();
        };
        const QString todayThai = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
        QCOMPARE(cost(today, today), money(todayBefore.second + 340.25));
        QCOMPARE(cost(todayThai, todayThai), money(todayBefore.second + 340.25));
        // A range gives one sum and not a row per day: 340.25 for today and 50.00 for yesterday
        // make 390.25 on top of what was there.
        QCOMPARE(cost(yesterday, today), money(yesterdayBefore.second + todayBefore.second + 390.25));
        // An empty end date stands for the first date, so the result is that of the single day.
        QCOMPARE(cost(today, QString()), money(todayBefore.second + 340.25));

        // Open orders only.
        auto amount = [&] {
            return parse(call("GetAllOrderAmount.php", {})).array().first().toObject().value("OrderAmount").toString();
        };
        // The demo shop has open orders of its own, so the amount before the insert is the base
        // for the comparison.
        const QString before = amount();
        QVERIFY(svc->exec("INSERT INTO order_header (OrderID, OrderStatus, OrderAmount) VALUES "
                          "('O1', 'A', '1200.50'), ('O2', 'A', '320'), ('O3', 'C', '80'), ('O4', 'I', '20')"));
        // Status "A" marks the orders that count: 1200.50 + 320 = 1520.50. The 80 and the 20 of
        // the other two statuses stay out.
        QCOMPARE(amount(), QString::number(before.toDouble() + 1520.50, 'f', 2));
    }

    void preferenceSandbox() {
        // The client reads ServerName and CloudID from the default QSettings.
        PreferenceSandbox prefs(*svc);
        // Has to be created after the sandbox, because a default QSettings takes its format and
        // location at construction. The checks below show that it is an INI file under the
        // sandbox's path, so the settings of the person running the test are not used.
        QSettings s;
        QCOMPARE(s.format(), QSettings::IniFormat);
        QVERIFY(s.fileName().startsWith(prefs.path()));
        QCOMPARE(s.value("ServerName").toString(), svc->baseUrl());
        QCOMPARE(s.value("CloudID").toString(), QStringLiteral("kq47208"));
        // The address answers as the client would call it.
        auto r = svc->post("GetSystemInfo.php", {{"sDBF", s.value("CloudID").toString()}});
        QCOMPARE(r.status, 200);
    }

    void otherCloudIsSeparate() {
        // A second shop database gets the schema on first use and sees none of the demo's data.
        QVERIFY(svc->createCloud("shop2"));
        // Goes through svc->post, since call() would put the demo shop's name in front of this
        // one.
        auto r = svc->post("GetOwnerInfo.php", {{"sDBF", "shop2"}, {"sOwnerID", "1"}});
        QCOMPARE(r.status, 200);
        // An empty list with status 200 means that the table exists and has no rows. A shop
        // without a database would have been answered with 404.
        QCOMPARE(r.body, QByteArray("[]"));
        r = svc->post("Login.php", {{"sDBF", "shop2"}, {"sUserID", "owner"}, {"sPassword", svc->demoPassword()}});
        // The owner's name and password are right for the demo shop, but users belong to one
        // shop's database, so here they are refused like unknown ones.
        QCOMPARE(parse(r).object().value("STATUS").toString(), QStringLiteral("01"));
    }
};

// The guiless main creates a QCoreApplication, which gives the network classes their event loop
// and needs no display. The moc file is included below because the class with Q_OBJECT is defined
// in this source file and not in a header.
QTEST_GUILESS_MAIN(ServiceCoreTest)
#include "tst_service_core.moc"
