// The stand-in shop service under hostile or heavy use: body and range
// limits, slow sockets, sign-in guesses across device ids and addresses,
// shared pictures, the logo, day totals, exact on-hand moves, the payment
// gateway's links and a first start killed part-way.
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QUrl>

#include <sqlite3.h>

#include "DieWithParent.h"
#include "ServiceFixture.h"

using namespace brontel::test;

namespace {

// A body that is not JSON gives a null document, whose object() is empty, so a later
// value("STATUS").toString() reads as an empty string. A failed request therefore shows up as a
// plain comparison mismatch in the test.
QJsonDocument parse(const HttpReply &r) { return QJsonDocument::fromJson(r.body); }

// Encodes names and values separately and then joins them, so a '&' or '=' inside a value cannot
// split a field: {"a", "x&y"} becomes a=x%26y. Fields keep the order of the list, and a space is
// sent as %20.
QByteArray formBody(const FormFields &fields) {
    QByteArray body;
    for (const auto &[k, v] : fields) {
        if (!body.isEmpty())
            body += '&';
        body += QUrl::toPercentEncoding(k) + '=' + QUrl::toPercentEncoding(v);
    }
    return body;
}

// One whole request from a chosen loopback address (Connection: close); the
// reply is read until the service closes.
HttpReply requestFrom(quint16 port, const QByteArray &request, const QString &from = QStringLiteral("127.0.0.1")) {
    // Handed back as constructed when the bind, the connection or the parsing of the reply's head
    // fails. Callers get no separate error, only a status that does not match.
    HttpReply out;
    QTcpSocket s;
    if (!s.bind(QHostAddress(from)))
        return out;
    s.connectToHost(QHostAddress(QStringLiteral("127.0.0.1")), port);
    if (!s.waitForConnected(5000))
        return out;
    s.write(request);
    QByteArray all;
    QElapsedTimer t;
    t.start();
    // No event loop runs here: waitForReadyRead both sends the pending request and takes in the
    // reply. Its 500 ms limit only lets the loop look again at the state and at the 30 s cap. A
    // service that keeps the connection open costs the full 30 s, so requests must carry
    // Connection: close.
    while (s.state() == QAbstractSocket::ConnectedState && t.elapsed() < 30000) {
        s.waitForReadyRead(500);
        all += s.readAll();
    }
    // What arrived together with the close is still in the socket's buffer after the loop has
    // ended.
    all += s.readAll();
    const int end = all.indexOf("\r\n\r\n");
    // "HTTP/1.1 200 OK" splits into three words and the second is the status. A reply without a
    // blank line after its headers counts as no reply at all.
    const QList<QByteArray> first = all.left(all.indexOf("\r\n")).split(' ');
    if (end < 0 || first.size() < 2)
        return out;
    out.status = first[1].toInt();
    // The bytes after the blank line are taken as they stand; no transfer coding is undone, so
    // size comparisons rely on a plain body.
    out.body = all.mid(end + 4);
    return out;
}

// Builds the request in the form requestFrom needs. Content-Length is the body's size in bytes.
// extraHeaders must be empty or end in CRLF, because the blank line that closes the headers
// follows it directly.
QByteArray postRequest(const QByteArray &path, const QByteArray &contentType, const QByteArray &body,
                       const QByteArray &extraHeaders = {}) {
    return "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\nContent-Type: " + contentType +
           "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n" + extraHeaders + "\r\n" + body;
}

// Builds a form-data body from (name, filename, content) parts. An empty filename makes a plain
// text field, any other a file part. Content is copied in unescaped, so the boundary must not
// occur in it, and the caller has to give the same boundary in its Content-Type.
QByteArray multipart(const QList<std::tuple<QByteArray, QByteArray, QByteArray>> &parts, const QByteArray &boundary) {
    QByteArray body;
    for (const auto &[name, filename, content] : parts) {
        body += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + name + "\"";
        if (!filename.isEmpty())
            body += "; filename=\"" + filename + "\"\r\nContent-Type: application/octet-stream";
        body += "\r\n\r\n" + content + "\r\n";
    }
    return body + "--" + boundary + "--\r\n";
}

// Only the three leading bytes are those of a JPEG; the rest is filler up to the wanted size, and
// no decoder would accept it. size must be at least 3, as those bytes are written by index.
QByteArray jpeg(int size) {
    QByteArray b(size, 'j');
    b[0] = char(0xFF);
    b[1] = char(0xD8);
    b[2] = char(0xFF);
    return b;
}

// SQL against the maker's database (the gateway's links).
bool makerExec(const QString &dataDir, const QString &sql) {
    sqlite3 *db = nullptr;
    const QByteArray file = QFile::encodeName(dataDir + QStringLiteral("/maker.sqlite"));
    // Without SQLITE_OPEN_CREATE a missing file is an error, not a new empty database. A failed
    // open may still hand back a handle, which is why it is closed on this path too.
    if (sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return false;
    }
    // The running service works on the same database, so a lock it holds is waited for up to 10 s
    // before the statement fails.
    sqlite3_busy_timeout(db, 10000);
    // True means that the SQL ran, not that it matched a row: an UPDATE that finds nothing
    // succeeds as well.
    const bool ok = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

// The service binary started on a data folder of the caller's, seeding the
// demo shop when it has none.
bool launchService(QProcess &p, const QString &data, const QString &password) {
    dieWithParent(p);
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert("BRONTEL_DEMO_PASSWORD", password);
    p.setProcessEnvironment(env);
    // Only the error output passes through to the test's own. Standard output stays readable on
    // the QProcess, where startService looks for the port.
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Port 0 lets the system pick a free port, so a service started here cannot collide with
    // another one; the number has to be read from its output.
    p.start(QStringLiteral(BRONTEL_SERVICE_BIN), {"--listen", "127.0.0.1:0", "--data", data, "--seed-demo"});
    // Says that the process runs, not that it listens yet. firstStartKilled kills it within that
    // gap, while startService waits for the port.
    return p.waitForStarted(10000);
}

// Started as above: the port it listens on, 0 when it did not start.
quint16 startService(QProcess &p, const QString &data, const QString &password) {
    if (!launchService(p, data, password))
        return 0;
    static const QRegularExpression re("^listening 127\\.0\\.0\\.1:(\\d+)");
    QElapsedTimer t;
    t.start();
    // Waits in short steps so that a service that exits early ends the loop at once instead of
    // using up the 60 s. Only whole lines are read, so a port number cannot be cut in half; lines
    // that do not match are dropped.
    while (t.elapsed() < 60000 && p.state() == QProcess::Running) {
        p.waitForReadyRead(200);
        while (p.canReadLine()) {
            const auto m = re.match(QString::fromUtf8(p.readLine()).trimmed());
            if (m.hasMatch())
                return quint16(m.captured(1).toUInt());
        }
    }
    return 0;
}

// Every shop and maker script of the protocol's list, posted with the shop's
// cloud identifier alone: the status each answers.
QMap<QString, int> answerEveryScript(quint16 port) {
    QFile list(QStringLiteral(BRONTEL_SOURCE_DIR "/service/protocol/scripts.txt"));
    QMap<QString, int> statuses;
    // The empty map is caught by the caller's check on the number of scripts.
    if (!list.open(QIODevice::ReadOnly))
        return statuses;
    QString section;
    const QByteArray body = formBody({{"sDBF", "kq47208"}});
    for (const QString &raw : QString::fromUtf8(list.readAll()).split('\n')) {
        const QString line = raw.trimmed();
        // A bracketed line opens a section that holds until the next one. The section decides the
        // folder a script is posted to, and scripts under any section but the two below are
        // skipped.
        if (line.startsWith('['))
            section = line;
        if (line.isEmpty() || line.startsWith('#') || line.startsWith('[') || !line.endsWith(".php"))
            continue;
        QByteArray path;
        if (section == QLatin1String("[shop]"))
            path = "/Restaurant/v01-01/Scripts/";
        else if (section == QLatin1String("[maker]"))
            path = "/kxSec/Scripts/";
        else
            continue;
        const HttpReply r =
            requestFrom(port, postRequest(path + line.toUtf8(), "application/x-www-form-urlencoded", body));
        // The section is part of the key, as in "[maker]GetBankList.php", so a name listed for
        // both shop and maker keeps two entries.
        statuses.insert(section + line, r.status);
    }
    return statuses;
}

// Used on both sides: put into the environment before the service starts and sent by gateway() as
// the apikey header.
const QString kGatewayKey = QStringLiteral("gw-limits-key-4410");

}  // namespace

// All tests share one running service and its data folder, and what they store stays there for
// those that follow; init() clears the sign-in failures and nothing else. A new test should
// therefore pick ids, dates or references of its own, or reset its rows first, as the day totals
// test does. Tests that look at a first or second start launch their own service on a temporary
// folder.
class ServiceLimitsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ServiceFixture> svc;

    // Puts the shop's cloud identifier first, so tests list only the fields they are about. The
    // list is taken by value and the caller's copy is left alone.
    HttpReply call(const QString &script, FormFields fields) const {
        fields.prepend({QStringLiteral("sDBF"), svc->cloudId()});
        return svc->post(script, fields);
    }
    // Goes through requestFrom, because the sign-in limits depend on the address the request comes
    // from.
    HttpReply loginFrom(const QString &from, const QString &user, const QString &password) {
        const FormFields f{{"sDBF", svc->cloudId()}, {"sUserID", user}, {"sPassword", password}};
        return requestFrom(svc->port(),
                           postRequest("/Restaurant/v01-01/Scripts/Login.php", "application/x-www-form-urlencoded",
                                       formBody(f)),
                           from);
    }
    // "00" is a sign-in and "01" a refusal. A wrong password and a lock both read "01", so the
    // tests detect a lock by sending the right password and still being refused.
    QString statusFrom(const QString &from, const QString &user, const QString &password) {
        return parse(loginFrom(from, user, password)).object().value("STATUS").toString();
    }
    // The CRLF after the key is required, as postRequest adds extra headers without a line end of
    // its own.
    HttpReply gateway(const QString &path, const QJsonObject &o) const {
        return requestFrom(svc->port(), postRequest(path.toUtf8(), "application/json",
                                                    QJsonDocument(o).toJson(QJsonDocument::Compact),
                                                    "apikey: " + kGatewayKey.toUtf8() + "\r\n"));
    }

private slots:
    void initTestCase() {
        // Must come before the fixture is built: a child process gets the environment as it stands
        // when it is started, so a later change would not reach it.
        qputenv("BRONTEL_GATEWAY_APIKEY", kGatewayKey.toUtf8());
        svc = std::make_unique<ServiceFixture>();
        QVERIFY2(svc->isRunning(), qPrintable(svc->errorText()));
    }

    // Runs before each test and each data row. Without it, the counts and locks left by one test's
    // guesses would refuse the sign-ins of the next.
    void init() { QVERIFY(svc->exec("DELETE FROM login_failure")); }

    // --- bodies ------------------------------------------------------------

    // A receipt layout beyond the old 8 KB form limit: every caption a long
    // Thai text, over 20 KB in all, is stored whole.
    void longFormIsRead() {
        FormFields f{{"sDBF", svc->cloudId()}, {"sDocType", "POS80"}};
        const QStringList texts{"sOwnerName", "sAddress", "sAddress2", "sAddress3", "sPhoneText", "sReceiptText",
                                "sReceiptText2", "sReceiptNoText", "sDateText", "sCashierText", "sSerialNoText",
                                "sTableNoText", "sFooterText", "sFooterText2", "sFooterText3"};
        for (const QString &name : texts)
            f.append({name, QStringLiteral("ขอบคุณที่ใช้บริการ %1 ").arg(name).repeated(12)});
        // A Thai letter is three bytes in UTF-8 and nine characters once percent-encoded. Fifteen
        // captions of twelve repeats each therefore pass 20,000 bytes easily, which the next check
        // confirms.
        const QByteArray body = formBody(f);
        QVERIFY(body.size() > 20000);
        auto r = svc->postRaw("/Restaurant/v01-01/Scripts/SaveBillFormat.php", body,
                              "application/x-www-form-urlencoded");
        QCOMPARE(r.status, 200);
        QCOMPARE(r.body, QByteArray("1"));
        // This caption is the last field of the body, so it would be the first to suffer if the
        // body were cut short. The match includes the trailing space.
        QCOMPARE(svc->scalar("SELECT FooterText3 FROM bill_formats WHERE DocType = 'POS80'"),
                 QStringLiteral("ขอบคุณที่ใช้บริการ sFooterText3 ").repeated(12));
    }

    // Each row is a whole raw request and the status it must get. The two plain form rows bracket
    // the form limit: 900 KB is accepted and 1100 KB refused.
    void bodyLimits_data() {
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<int>("status");
        const QByteArray script = "/Restaurant/v01-01/Scripts/GetDocNo.php";
        const QByteArray form = "application/x-www-form-urlencoded";
        QTest::newRow("form under the limit")
            << postRequest(script, form, "sDBF=kq47208&sDocType=ODR&sRemark=" + QByteArray(900 * 1024, 'a')) << 200;
        QTest::newRow("form over the limit")
            << postRequest(script, form, "sDBF=kq47208&sDocType=ODR&sRemark=" + QByteArray(1100 * 1024, 'a'))
            << 413;
        // There is no Content-Length here; the size stands in hexadecimal before the chunk,
        // 1126400 bytes as 113000. The limit has to hold for bodies whose length is not declared
        // in the headers.
        QTest::newRow("chunked form over the limit")
            << QByteArray("POST " + script + " HTTP/1.1\r\nHost: x\r\nConnection: close\r\nContent-Type: " + form +
                          "\r\nTransfer-Encoding: chunked\r\n\r\n" + QByteArray::number(1100 * 1024, 16) + "\r\n" +
                          QByteArray(1100 * 1024, 'a') + "\r\n0\r\n\r\n")
            << 413;
        const QByteArray b = "xYz0123";
        const QByteArray mp = "multipart/form-data; boundary=" + b;
        // 2 MB of text is refused although pictureUploadWithinLimit sends a 4 MB file the same
        // way. Text parts are held to the form limit, whatever the larger allowance for files.
        QTest::newRow("multipart text over the form limit")
            << postRequest(script, mp,
                           multipart({{"sDBF", {}, "kq47208"}, {"sDocType", {}, "ODR"}, {"sRemark", {}, QByteArray(2 << 20, 'r')}}, b))
            << 413;
        // 7 MB is refused here and 4 MB accepted in pictureUploadWithinLimit, so the body limit
        // lies between the two.
        QTest::newRow("multipart file over the body limit")
            << postRequest("/Restaurant/Data/kq47208/Images/UploadProduct.php", mp,
                           multipart({{"productId", {}, "1"}, {"filUpload", "1.jpg", jpeg(7 << 20)}}, b))
            << 413;
        // Announces 900,000,000 bytes but sends 12. The refusal has to come from the declared
        // length, since the rest of the body will not arrive.
        QTest::newRow("declared length over the body limit")
            << QByteArray("POST " + script + " HTTP/1.1\r\nHost: x\r\nConnection: close\r\nContent-Type: " + form +
                          "\r\nContent-Length: 900000000\r\n\r\nsDBF=kq47208")
            << 413;
    }
    void bodyLimits() {
        QFETCH(QByteArray, request);
        QFETCH(int, status);
        QCOMPARE(requestFrom(svc->port(), request).status, status);
        // The service goes on answering.
        QCOMPARE(call("GetDocNo.php", {{"sDocType", "ODR"}}).status, 200);
    }

    // A picture within the body limit still goes through as multipart.
    void pictureUploadWithinLimit() {
        const QByteArray b = "pIcB0und";
        auto r = requestFrom(svc->port(),
                             postRequest("/Restaurant/Data/kq47208/Images/UploadProduct.php",
                                         "multipart/form-data; boundary=" + b,
                                         multipart({{"productId", {}, "4"}, {"filUpload", "4.jpg", jpeg(4 << 20)}}, b)));
        QCOMPARE(r.status, 200);
        QCOMPARE(parse(r).object().value("StatusID").toString(), QStringLiteral("1"));
        // The size matches to the byte, so none of the multipart framing ended up in the stored
        // file.
        QCOMPARE(QFile(svc->dataDir() + "/kq47208/Images/Product/4.jpg").size(), qint64(4 << 20));
    }

    // A slow but steady link gets the time its picture needs (here ~13 s,
    // past the time allowed for a request's headers).
    void slowSteadyUpload() {
        const QByteArray b = "sl0w";
        const QByteArray rq = postRequest("/Restaurant/Data/kq47208/Images/UploadProduct.php",
                                          "multipart/form-data; boundary=" + b,
                                          multipart({{"productId", {}, "3"}, {"filUpload", "3.jpg", jpeg(1500 * 1024)}}, b));
        QTcpSocket s;
        s.connectToHost(QHostAddress(QStringLiteral("127.0.0.1")), svc->port());
        QVERIFY(s.waitForConnected(5000));
        // The picture is 1,536,000 bytes, which is 125 pieces of 12,288, and the framing adds one
        // more. With 100 ms after each piece that makes about 12.6 s. Changing the size, the piece
        // or the pause changes what the test proves.
        constexpr int kChunk = 12 * 1024;
        for (qsizetype at = 0; at < rq.size() && s.state() == QAbstractSocket::ConnectedState; at += kChunk) {
            s.write(rq.mid(at, kChunk));
            // Pushes the piece onto the network before the sleep. msleep runs no event loop, so
            // without this the pieces could pile up in the socket's buffer and leave in bursts.
            s.waitForBytesWritten(1000);
            QThread::msleep(100);
        }
        // Either a close or the first bytes of a reply ends the wait. The reply may still be
        // incomplete then, so the close is awaited before reading it.
        QTRY_VERIFY_WITH_TIMEOUT(s.state() != QAbstractSocket::ConnectedState || s.bytesAvailable() > 0, 30000);
        if (s.state() == QAbstractSocket::ConnectedState)
            s.waitForDisconnected(5000);
        const QByteArray reply = s.readAll();
        QVERIFY2(reply.startsWith("HTTP/1.1 200"), reply.left(40).constData());
        QVERIFY(reply.contains("\"StatusID\":\"1\""));
    }

    // A range includes both ends, so 0-9 is ten bytes. Each "0-" asks for the whole picture, so
    // the last row's thousand ranges would ask for it a thousand times over; more than one range
    // must get 416 with an empty body.
    void ranges_data() {
        QTest::addColumn<QByteArray>("range");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("bytes");   // -1: the whole picture
        QTest::newRow("no range") << QByteArray() << 200 << -1;
        QTest::newRow("one range") << QByteArray("bytes=0-9") << 206 << 10;
        QTest::newRow("two ranges") << QByteArray("bytes=0-,0-") << 416 << 0;
        QTest::newRow("many ranges") << ("bytes=0-" + QByteArray(",0-").repeated(999)) << 416 << 0;
    }
    void ranges() {
        QFETCH(QByteArray, range);
        QFETCH(int, status);
        QFETCH(int, bytes);
        const QByteArray path = "/Restaurant/Data/kq47208/Images/Product/pad_thai.jpg";
        // The expected size is read from the service's own data folder, so the test does not
        // depend on which picture is there.
        const qint64 whole = QFile(svc->dataDir() + "/kq47208/Images/Product/pad_thai.jpg").size();
        QByteArray rq = "GET " + path + " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n";
        if (!range.isEmpty())
            rq += "Range: " + range + "\r\n";
        auto r = requestFrom(svc->port(), rq + "\r\n");
        QCOMPARE(r.status, status);
        QCOMPARE(r.body.size(), bytes < 0 ? whole : bytes);
    }

    // Sockets that trickle their headers neither starve the others nor stay.
    void slowSockets() {
        // Holds 24 connections open at once, each with a request whose headers lack the closing
        // blank line, so that the service has to keep waiting for more.
        std::vector<std::unique_ptr<QTcpSocket>> slow;
        for (int i = 0; i < 24; ++i) {
            auto s = std::make_unique<QTcpSocket>();
            s->connectToHost(QHostAddress(QStringLiteral("127.0.0.1")), svc->port());
            QVERIFY(s->waitForConnected(5000));
            s->write("POST /Restaurant/v01-01/Scripts/GetDocNo.php HTTP/1.1\r\nHost: x\r\n");
            s->flush();
            slow.push_back(std::move(s));
        }
        // Ordinary requests must be answered while all the slow connections are still pending.
        for (int i = 0; i < 5; ++i)
            QCOMPARE(call("GetDocNo.php", {{"sDocType", "ODR"}}).status, 200);
        // Each keeps trickling a header line; the service closes them all.
        QElapsedTimer t;
        t.start();
        // Counts by the state each socket last learned. A close by the service is noticed only
        // while the socket is serviced, which waitForDisconnected and qWait do in the loop below.
        auto open = [&] {
            return std::count_if(slow.begin(), slow.end(), [](const auto &s) {
                return s->state() == QAbstractSocket::ConnectedState;
            });
        };
        // One pass takes at most about a second: up to 24 waits of 20 ms and then 500 ms. Each
        // open socket thus sends a line about once a second, so a timeout that starts afresh with
        // every byte would not close it; the time for all the headers has to be bounded.
        while (open() > 0 && t.elapsed() < 40000) {
            for (auto &s : slow) {
                if (s->state() == QAbstractSocket::ConnectedState) {
                    s->write("X-Slow: 1\r\n");
                    s->flush();
                    s->waitForDisconnected(20);
                }
            }
            QTest::qWait(500);
        }
        QCOMPARE(open(), 0);
    }

    // --- sign-in guesses ----------------------------------------------------

    // Guessing from address after address gains little: the user's count
    // spans addresses, and locks the user out of new terminals only.
    void guessesAcrossAddresses() {
        const QString right = svc->demoPassword();
        QCOMPARE(statusFrom("127.0.0.1", "cashier", right), QStringLiteral("00"));
        // Ten addresses with one failure each: no single address comes near its own limit of five,
        // so what locks is the count kept for the user over all addresses, in the row with
        // Terminal '*'.
        for (int i = 0; i < 10; ++i)
            QCOMPARE(statusFrom(QStringLiteral("127.0.3.%1").arg(i + 1), "cashier", "guess"), QStringLiteral("01"));
        // The right password is refused both at an address that guessed once and at one that did
        // not guess at all, so the lock belongs to the user and not to the address.
        QCOMPARE(statusFrom("127.0.3.1", "cashier", right), QStringLiteral("01"));
        QCOMPARE(statusFrom("127.0.0.23", "cashier", right), QStringLiteral("01"));
        // The till the cashier uses is not locked, nor is another user.
        QCOMPARE(statusFrom("127.0.0.1", "cashier", right), QStringLiteral("00"));
        QCOMPARE(statusFrom("127.0.3.1", "waiter", right), QStringLiteral("00"));
        // The lock runs out; the next ten failures lock twice as long.
        QVERIFY(svc->exec("UPDATE login_failure SET LockedUntil = LockedUntil - 61 WHERE Terminal = '*'"));
        QCOMPARE(statusFrom("127.0.3.1", "cashier", right), QStringLiteral("00"));
        // Fresh addresses again, so that only the user's overall count grows. The successful
        // sign-in just before must not take the lock's length back to its start.
        for (int i = 0; i < 10; ++i)
            statusFrom(QStringLiteral("127.0.4.%1").arg(i + 1), "cashier", "guess");
        const qint64 until = svc->scalar("SELECT LockedUntil FROM login_failure WHERE UserKey = 'cashier' AND Terminal = '*'")
                                 .toLongLong();
        // More than 100 s ahead is out of reach for a lock of one minute but within a doubled one
        // of about 120 s, with some 20 s to spare for a slow run.
        QVERIFY(until > QDateTime::currentSecsSinceEpoch() + 100);
    }

    // A stranger cannot lock a user out of the terminal the user signs in
    // on; an address guessing across users is locked out of new users.
    void strangerCannotLockATerminal() {
        const QString right = svc->demoPassword();
        QCOMPARE(statusFrom("127.0.0.1", "owner", right), QStringLiteral("00"));
        for (int i = 0; i < 10; ++i)
            statusFrom("127.0.0.31", "owner", "guess");
        QCOMPARE(statusFrom("127.0.0.1", "owner", right), QStringLiteral("00"));

        // Twenty names with one failure each, so no user's count grows; what builds up is the
        // count of the address.
        for (int i = 0; i < 20; ++i)
            statusFrom("127.0.0.32", QStringLiteral("user%1").arg(i), "guess");
        // The same user and password are refused at the guessing address and accepted at another
        // one, which shows that the lock is on the address and not on the waiter.
        QCOMPARE(statusFrom("127.0.0.32", "waiter", right), QStringLiteral("01"));
        QCOMPARE(statusFrom("127.0.0.33", "waiter", right), QStringLiteral("00"));
    }

    // Guesses sent together still lock after five: each is counted against
    // what the others recorded, and none gets through after the lock.
    void parallelGuesses() {
        // Uses sockets directly because requestFrom waits for its reply, which would put the
        // guesses one after another. All sixteen requests are written before any reply is read.
        QList<QTcpSocket *> sockets;
        const FormFields f{{"sDBF", svc->cloudId()}, {"sUserID", "waiter"}, {"sPassword", "guess"}};
        const QByteArray rq = postRequest("/Restaurant/v01-01/Scripts/Login.php", "application/x-www-form-urlencoded",
                                          formBody(f));
        for (int i = 0; i < 16; ++i) {
            auto *s = new QTcpSocket(this);
            s->connectToHost(QHostAddress(QStringLiteral("127.0.0.1")), svc->port());
            QVERIFY(s->waitForConnected(5000));
            s->write(rq);
            s->flush();
            sockets << s;
        }
        for (auto *s : sockets) {
            // Spins the event loop until the service closes the connection; the reply can still be
            // read from the buffer after that.
            QTRY_VERIFY_WITH_TIMEOUT(s->state() != QAbstractSocket::ConnectedState, 60000);
            QVERIFY(s->readAll().contains("\"STATUS\":\"01\""));
            s->deleteLater();
        }
        // Exactly five of sixteen. Fewer would mean that simultaneous failures overwrote each
        // other's count, more that attempts went on being counted after the lock.
        QCOMPARE(svc->scalar("SELECT Failures FROM login_failure WHERE UserKey = 'waiter' AND Terminal = '127.0.0.1'"),
                 QStringLiteral("5"));
        QCOMPARE(statusFrom("127.0.0.1", "waiter", svc->demoPassword()), QStringLiteral("01"));
    }

    // --- stored data --------------------------------------------------------

    void sharedPictureStays() {
        const QString folder = svc->dataDir() + "/kq47208/Images/Product/";
        // QFile::copy does not overwrite, so this fails if shared.jpg is already in the folder.
        QVERIFY(QFile::copy(folder + "pad_thai.jpg", folder + "shared.jpg"));
        QVERIFY(svc->exec("UPDATE product SET ProductImageFile = 'shared.jpg' WHERE RecordID IN (5, 6)"));
        auto remove = [&] {
            return svc->postRaw("/Restaurant/Data/kq47208/Images/RemoveImageProductFile.php", "imageFileName=shared.jpg",
                                "application/x-www-form-urlencoded");
        };
        // Product 5 got its own picture; product 6 still shows the shared one.
        QVERIFY(svc->exec("UPDATE product SET ProductImageFile = '5.jpg' WHERE RecordID = 5"));
        // "0" means the file was kept: product 6 still names it. Once no product does, the same
        // request answers "1" and the file is gone.
        QCOMPARE(parse(remove()).object().value("StatusID").toString(), QStringLiteral("0"));
        QVERIFY(QFile::exists(folder + "shared.jpg"));
        QVERIFY(svc->exec("UPDATE product SET ProductImageFile = '6.jpg' WHERE RecordID = 6"));
        QCOMPARE(parse(remove()).object().value("StatusID").toString(), QStringLiteral("1"));
        QVERIFY(!QFile::exists(folder + "shared.jpg"));
    }

    // The accepted pictures carry nothing but their opening bytes, and the refused text has the
    // same 600 bytes in length. It is the start of the content that decides, as every row uploads
    // under the same .bmp name.
    void logoMustBeAPicture_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("statusId");
        QByteArray bmp(600, '\0');
        bmp[0] = 'B';
        bmp[1] = 'M';
        QTest::newRow("bitmap") << bmp << "1";
        QTest::newRow("jpeg") << jpeg(600) << "1";
        QTest::newRow("html") << QByteArray("<html><script>alert(1)</script></html>") << "0";
        QTest::newRow("text") << QByteArray(600, 'a') << "0";
    }
    void logoMustBeAPicture() {
        QFETCH(QByteArray, content);
        QFETCH(QString, statusId);
        const QByteArray b = "l0g0";
        const QString stored = svc->dataDir() + "/kq47208/Images/Logo/logo_header.bmp";
        // Clears what an earlier row stored; otherwise a refused upload would still find a logo in
        // place.
        QFile::remove(stored);
        auto r = requestFrom(svc->port(), postRequest("/Restaurant/v01-01/Data/kq47208/Images/UploadLogo.php",
                                                      "multipart/form-data; boundary=" + b,
                                                      multipart({{"filUpload", "logo_header.bmp", content}}, b)));
        // A refused picture is also answered with 200; StatusID tells the two apart.
        QCOMPARE(r.status, 200);
        QCOMPARE(parse(r).object().value("StatusID").toString(), statusId);
        QCOMPARE(QFile::exists(stored), statusId == "1");
    }

    void dayTotalsDeletedOnlyForARange_data() {
        QTest::addColumn<FormFields>("fields");
        QTest::addColumn<QString>("left");   // days left of 2025-03-01 .. 2025-03-05
        QTest::newRow("no dates") << FormFields{} << "5";
        QTest::newRow("no first day") << FormFields{{"sDateTo", "2025-03-05"}} << "5";
        QTest::newRow("no last day") << FormFields{{"sDateFrom", "2025-03-01"}} << "5";
        // 30 February has the shape of a date but is no day. Compared as plain text, this range
        // would take in all five days, so the day itself must be checked.
        QTest::newRow("not a day") << FormFields{{"sDateFrom", "2025-02-30"}, {"sDateTo", "2025-03-05"}} << "5";
        // A quote sorts before any digit, so a comparison of texts would cover every stored day
        // here as well.
        QTest::newRow("text") << FormFields{{"sDateFrom", "' OR 1=1 --"}, {"sDateTo", "2099-01-01"}} << "5";
        // Both ends are included: 2 and 3 March go, while 1, 4 and 5 March stay.
        QTest::newRow("two days") << FormFields{{"sDateFrom", "2025-03-02"}, {"sDateTo", "2025-03-03"}} << "3";
    }
    void dayTotalsDeletedOnlyForARange() {
        QFETCH(FormFields, fields);
        QFETCH(QString, left);
        // Every row starts again from the same five days, so the number left depends on that row's
        // request alone.
        QVERIFY(svc->exec("DELETE FROM daily_sale_accu WHERE SaleDate LIKE '2025-03-%'"));
        for (int d = 1; d <= 5; ++d)
            QVERIFY(svc->exec("INSERT INTO daily_sale_accu (SaleDate, SaleCents, CostCents) VALUES (?1, 100, 50)",
                              {QStringLiteral("2025-03-0%1").arg(d)}));
        auto r = call("DeleteDailySaleAccumulate.php", fields);
        QCOMPARE(r.status, 200);   // a range that is not two days removes nothing
        QCOMPARE(svc->scalar("SELECT count(*) FROM daily_sale_accu WHERE SaleDate LIKE '2025-03-%'"), left);
    }

    void onHandStaysExact_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("qty");
        QTest::addColumn<int>("moves");
        QTest::addColumn<QString>("onHand");
        QTest::newRow("640 tenths out") << "D" << "0.1" << 640 << "-64";
        QTest::newRow("tenths in") << "I" << "0.3" << 7 << "2.1";
        QTest::newRow("grams") << "I" << "0.005" << 3 << "0.015";
    }
    void onHandStaysExact() {
        QFETCH(QString, type);
        QFETCH(QString, qty);
        QFETCH(int, moves);
        QFETCH(QString, onHand);
        // The row's name is part of the item, so each row counts from an empty stock of its own.
        const QString item = QStringLiteral("EXACT-") + QTest::currentDataTag();
        for (int i = 0; i < moves; ++i)
            QCOMPARE(call("UpdateOnHand.php", {{"sProductID", "9"}, {"sProductItem", item}, {"sTransType", type},
                                               {"sQty", qty}})
                         .status,
                     200);
        auto r = call("GetQtyForward.php", {{"sProductID", "9"}, {"sProductItem", item}});
        // Compared as text, so the form counts too: -64.0 or 2.10 would fail.
        QCOMPARE(QString::fromUtf8(r.body), onHand);
    }

    // --- the payment gateway's links ----------------------------------------

    void gatewayLinks() {
        // Far enough ahead not to run out during the test. Links take their expiry in this dashed
        // form, while the database column written further down uses the usual date and time form.
        const QString later = QDateTime::currentDateTime().addDays(7).toString("yyyy-MM-dd-HH-mm-ss");
        auto link = [&](const QString &ref, const QString &expire, const QString &back) {
            return gateway("/secure/v3/secure/encryptz/Fenwarde",
                           QJsonObject{{"merchant", "m1"}, {"payValue", "100.00"}, {"refNo", ref},
                                       {"expireDate", expire}, {"returnURL", back}});
        };
        // The page's address repeats the merchant and amount given in link() and ends in the
        // orderDetail from the reply. Change either value there and it has to change here too.
        auto page = [&](const HttpReply &made) {
            return "/secure/v3/payment/m1/100.00/" + parse(made).object().value("orderDetail").toString().toUtf8();
        };
        auto settle = [&](const QByteArray &path) {
            return requestFrom(svc->port(), postRequest(path, "application/x-www-form-urlencoded", "result=paid"));
        };
        // What a link's page shows: PENDING while it takes payment, else its result.
        auto status = [&](const QByteArray &path) {
            const HttpReply shown =
                requestFrom(svc->port(), "GET " + path + " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
            static const QRegularExpression re("id='status'>([A-Z]+)<");
            // A page with neither the pay element nor a status yields an empty string, which
            // matches none of the expected results.
            const auto m = re.match(QString::fromUtf8(shown.body));
            return shown.body.contains("id='pay'") ? QStringLiteral("PENDING") : m.captured(1);
        };

        // The gateway answers nothing about a link but its page.
        QCOMPARE(gateway("/secure/v3/secure/status", QJsonObject{{"merchant", "m1"}, {"refNo", "R1"}}).status, 404);

        // Return addresses: the app's scheme or the web only.
        QCOMPARE(link("R1", later, "javascript:alert(1)").status, 400);
        // None of the refused requests may use up R1: the same reference is accepted further down.
        QCOMPARE(link("R1", later, "data:text/html,x").status, 400);
        QCOMPARE(link("R1", QDateTime::currentDateTime().addDays(-1).toString("yyyy-MM-dd-HH-mm-ss"), "").status, 400);
        QCOMPARE(link("R1", "soon", "").status, 400);

        // A paid reference takes no second link and its status stays PAID.
        const HttpReply first = link("R1", later, "brontel://payment");
        QCOMPARE(first.status, 201);
        // While nothing is paid, one reference may have several links. As soon as the first is
        // settled, the second can no longer be, and no further link is made for R1; both answer
        // 409.
        const HttpReply second = link("R1", later, "brontel://payment");   // a retry while pending
        QCOMPARE(second.status, 201);
        QCOMPARE(settle(page(first)).status, 200);
        QCOMPARE(status(page(first)), QStringLiteral("PAID"));
        QCOMPARE(settle(page(second)).status, 409);
        QCOMPARE(link("R1", later, "brontel://payment").status, 409);
        QCOMPARE(status(page(first)), QStringLiteral("PAID"));
        QCOMPARE(status(page(second)), QStringLiteral("PENDING"));

        // A link past its expiry is not settled.
        const HttpReply old = link("R2", later, "https://shop.example/back");
        QCOMPARE(old.status, 201);
        // The service refuses to make a link that has already expired, so a good one is made first
        // and then aged directly in the database.
        QVERIFY(makerExec(svc->dataDir(), "UPDATE payment_page SET expireAt = '2000-01-01 00:00:00' WHERE refNo = 'R2'"));
        QCOMPARE(settle(page(old)).status, 410);
        QCOMPARE(status(page(old)), QStringLiteral("EXPIRED"));
        auto shown = requestFrom(svc->port(), "GET " + page(old) + " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
        QVERIFY(shown.body.contains("EXPIRED"));
        // The expired page must not offer payment either, in line with the 410 that settling gets.
        QVERIFY(!shown.body.contains("id='pay'"));
    }

    // --- first start ----------------------------------------------------------

    // A first start killed at any moment leaves either no shop or a whole
    // one: the next start seeds what is missing and the demo users sign in.
    void firstStartKilled_data() {
        QTest::addColumn<int>("killAfterMs");
        // The delays spread the kill over the start, from immediately after launch to 600 ms
        // later. Where exactly each one lands depends on the machine, so the test must hold for
        // any point.
        for (int ms : {0, 40, 120, 250, 600})
            QTest::newRow(qPrintable(QStringLiteral("%1 ms").arg(ms))) << ms;
    }
    void firstStartKilled() {
        QFETCH(int, killAfterMs);
        QTemporaryDir dir;
        const QString data = dir.filePath("data");
        {
            QProcess first;
            QVERIFY(launchService(first, data, "first-Start-55"));
            QThread::msleep(killAfterMs);
            // On Unix this is SIGKILL, which gives the process no chance to tidy up. Waiting for
            // its end makes sure that two services do not work on the same folder.
            first.kill();
            QVERIFY(first.waitForFinished(10000));
        }
        QProcess second;
        // Uses the same password as the first start, because either of the two may be the one that
        // created the demo users.
        const quint16 port = startService(second, data, "first-Start-55");
        QVERIFY(port != 0);
        const FormFields f{{"sDBF", "kq47208"}, {"sUserID", "cashier"}, {"sPassword", "first-Start-55"}};
        const auto r = requestFrom(port, postRequest("/Restaurant/v01-01/Scripts/Login.php",
                                                     "application/x-www-form-urlencoded", formBody(f)));
        QCOMPARE(parse(r).object().value("STATUS").toString(), QStringLiteral("00"));
        // No seeding folder may be left behind once the second start is up, however far the first
        // one got.
        QVERIFY(!QDir(data + "/.kq47208.seeding").exists());
        second.kill();
        second.waitForFinished(10000);
    }

    // A second start on the same data folder applies the schema again over
    // the databases the first one made (columns added before are skipped)
    // and answers every script as the first start did.
    void secondStartAnswersAsTheFirst() {
        QTemporaryDir dir;
        const QString data = dir.filePath("data");
        QMap<QString, int> first;
        {
            QProcess p;
            const quint16 port = startService(p, data, "second-Start-71");
            QVERIFY(port != 0);
            first = answerEveryScript(port);
            p.kill();
            p.waitForFinished(10000);
        }
        // Guards against an empty comparison: if the list could not be read, both maps would be
        // empty and would agree.
        QVERIFY(first.size() > 150);
        QProcess p;
        const quint16 port = startService(p, data, "second-Start-71");
        QVERIFY(port != 0);
        const QMap<QString, int> second = answerEveryScript(port);
        p.kill();
        p.waitForFinished(10000);
        QStringList differ;
        // Goes by the first run's scripts; one missing from the second reads as status 0 and is
        // reported as a difference. All differences are gathered, so a single run names every
        // script affected.
        for (auto it = first.cbegin(); it != first.cend(); ++it)
            if (second.value(it.key()) != it.value())
                differ << QStringLiteral("%1: %2 then %3").arg(it.key()).arg(it.value()).arg(second.value(it.key()));
        QVERIFY2(differ.isEmpty(), qPrintable(differ.join("; ")));
        // Two starts that fail alike would also agree, so one script is held to a real 200.
        QCOMPARE(first.value("[maker]GetBankList.php"), 200);
    }
};

// Runs on QCoreApplication: sockets and processes need an event loop, but no display is required.
QTEST_GUILESS_MAIN(ServiceLimitsTest)
#include "tst_service_limits.moc"
