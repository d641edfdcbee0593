// The core's call conventions, failure results and errors, observed on a
// small local responder (field order, statuses, broken bodies, silence).
#include "CallRunner.h"
#include "KeptAliveServer.h"
#include "LocalResponder.h"
#include "ServiceFixture.h"
#include "SlowLink.h"

#include "client/ApiCore.h"
#include "client/CartApi.h"
#include "client/SaleReplyRecords.h"
#include "client/CatalogueApi.h"
#include "client/ProductEditApi.h"
#include "documents/DocNumbers.h"
#include "shell/Defaults.h"
#include "shell/PreferenceStore.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QTcpServer>
#include <QTest>
#include <QThread>

#include <atomic>
#include <QUrlQuery>
#include <QObject>

using namespace brontel::test;
using myAPI::Fields;
using myAPI::KeyRule;
using myAPI::PostOptions;
using myAPI::Reply;

namespace {

// Holds the message text of log lines since the last clear. init() empties it before each test
// row, and consoleLines() also empties it half-way, so what is found there belongs to the calls
// just made.
QStringList g_log;
// The handler that was active before keepLog was installed. It stays null until initTestCase()
// stores it, which is why keepLog checks it before forwarding.
QtMessageHandler g_previous = nullptr;

// Records the bare message without type or context, then passes it on unchanged, so the test's
// normal output still appears while consoleLines() can search the copy.
void keepLog(QtMsgType type, const QMessageLogContext &ctx, const QString &msg)
{
    g_log << msg;
    if (g_previous)
        g_previous(type, ctx, msg);
}

// A screen's state whose load may outlive it: it re-checks itself after the await.
class LoadingScreen : public QObject
{
public:
    // Written only after load() has found the screen still alive. A failed call leaves it empty,
    // because the error is swallowed and the local number is still empty.
    QString docNo;

    // Reports through state: 1 when the screen was still there, 2 when it was gone. The shared
    // pointer is taken by value so that it lives in the coroutine's frame; a result kept in the
    // screen itself could not be read after the screen is deleted.
    QCoro::Task<> load(std::shared_ptr<int> state)
    {
        // Must be taken before the await. It lives in the coroutine's frame, not in the screen,
        // and turns null when the QObject is destroyed, so it can still be asked once this is no
        // longer valid.
        QPointer<LoadingScreen> self(this);
        // The number is kept in a local across the await. Assigning the member directly from the
        // awaited call would write into a deleted screen.
        QString no;
        try {
            no = co_await myAPI::getDocNo(QStringLiteral("ODR"));
        } catch (const myAPI::ApiError &) {
        }
        if (!self) {
            *state = 2;  // gone: nothing of the screen is touched
            co_return;
        }
        docNo = no;
        *state = 1;
    }
};

// Lets the data tables name a call as text. It is a plain function that hands back the chosen
// call's own task, so errors reach the caller's await unchanged. docType matters only to getDocNo
// and dev only to the three device calls; a name not listed ends up at getProductRunning.
QCoro::Task<QString> callNumber(const QString &function, const QString &docType, const QString &dev)
{
    if (function == QLatin1String("getDocNo"))
        return myAPI::getDocNo(docType);
    if (function == QLatin1String("getPosNo"))
        return myAPI::getPosNo(dev);
    if (function == QLatin1String("buildPosID"))
        return myAPI::buildPosID(dev);
    if (function == QLatin1String("getPosID"))
        return myAPI::getPosID(dev);
    return myAPI::getProductRunning();
}

// Runs one post on the calling thread and reports through atomics.
QCoro::Task<> postFromWorker(QString base, std::shared_ptr<std::atomic<int>> status,
                             std::shared_ptr<std::atomic<bool>> done)
{
    PostOptions o;
    // The address comes in as an argument and is put in the options, so the script address does
    // not depend on the stored server name.
    o.baseUrl = base + QStringLiteral("/Restaurant/v01-01/Scripts/");
    try {
        const Reply r = co_await myAPI::post(QStringLiteral("Worker.php"), {}, o);
        status->store(r.status);
    } catch (const myAPI::ApiError &) {
        // Tells a failed call (-1) from one that has not finished (0, the value the test starts
        // with) and from a real HTTP status.
        status->store(-1);
    }
    // Stored last on both paths. The test thread waits for done and then reads status, so setting
    // it earlier could let the test see the initial 0.
    done->store(true);
}

} // namespace

// One preference sandbox serves the whole run, while each test row gets a new responder and
// cleared preferences. Tests therefore set up only what differs from the default: a body, a
// status, a mode or a preference. Most follow the same path: run a call to its end, then look at
// the outcome and at the requests the responder recorded.
class TestApiCore : public QObject
{
    Q_OBJECT

    std::unique_ptr<PreferenceSandbox> m_prefs;
    // Replaced in init() and destroyed in cleanup(), so its request list starts empty and a count
    // such as "one request" covers the current row alone.
    std::unique_ptr<LocalResponder> m_resp;

    // Only writes the preference. Calls made afterwards go to r, since the address is looked up
    // when a call is made.
    void pointAt(const LocalResponder &r)
    {
        prefs::set(prefs::ServerName, r.base());
    }

private slots:
    void initTestCase()
    {
        m_prefs = std::make_unique<PreferenceSandbox>();
        // A failure here makes Qt Test skip all the test functions, so none of them runs without a
        // working sandbox.
        QVERIFY(m_prefs->isValid());
        g_previous = qInstallMessageHandler(keepLog);
    }

    void init()
    {
        // Clearing has to come before pointAt(), which stores the server name; the other way round
        // the new address would be wiped. It also makes CloudID absent again, which the first row
        // of the form test relies on.
        m_prefs->clear();
        m_resp = std::make_unique<LocalResponder>();
        pointAt(*m_resp);
        g_log.clear();
    }

    void cleanup() { m_resp.reset(); }

    // sDBF first, then the fields in order, each name and value percent-encoded.
    void formIsOrderedAndEncoded_data()
    {
        QTest::addColumn<QVariant>("cloud");       // invalid = key absent
        QTest::addColumn<QVariant>("database");    // invalid = no override
        QTest::addColumn<QStringList>("fields");   // name, value, name, value ...
        QTest::addColumn<QByteArray>("expected");

        QTest::newRow("absent cloud gives the default, no other field")
            << QVariant() << QVariant() << QStringList{}
            << QByteArray("sDBF=") + defaults::cloudId.toUtf8();
        // QVariant(QString()) is a valid variant holding an empty text, so the test stores the
        // key. QVariant() in the row above is invalid and leaves the key absent. The first must
        // send "sDBF=", the second the default id.
        QTest::newRow("stored empty cloud is sent empty")
            << QVariant(QString()) << QVariant() << QStringList{"sDocType", "ODR"}
            << QByteArray("sDBF=&sDocType=ODR");
        QTest::newRow("stored cloud, fields keep their order")
            << QVariant("shop_9") << QVariant()
            << QStringList{"sZ", "1", "sA", "2", "sM", "3"}
            << QByteArray("sDBF=shop_9&sZ=1&sA=2&sM=3");
        // A form decoder may read a bare "+" as a space, so plus must become %2B and the space
        // %20. Left as they are, "&" would start a new field and "%" would start an escape.
        QTest::newRow("plus, space, ampersand and equals are encoded")
            << QVariant("c") << QVariant() << QStringList{"sNote", "a+b c&d=e%"}
            << QByteArray("sDBF=c&sNote=a%2Bb%20c%26d%3De%25");
        QTest::newRow("Thai text travels as UTF-8")
            << QVariant("c") << QVariant() << QStringList{"sName", QStringLiteral("ต้มยำ")}
            << QByteArray("sDBF=c&sName=") + QUrl::toPercentEncoding(QStringLiteral("ต้มยำ"));
        // Both values are present here, so the row shows which wins: "c" is stored, yet
        // "report_db" is sent, still in first place.
        QTest::newRow("caller's database replaces CloudID")
            << QVariant("c") << QVariant("report_db") << QStringList{"sFrom", "2024-01-01"}
            << QByteArray("sDBF=report_db&sFrom=2024-01-01");
    }

    void formIsOrderedAndEncoded()
    {
        QFETCH(QVariant, cloud);
        QFETCH(QVariant, database);
        QFETCH(QStringList, fields);
        QFETCH(QByteArray, expected);
        if (cloud.isValid())
            prefs::set(prefs::CloudID, cloud.toString());
        Fields f;
        // Walks the flat list in pairs: {"sZ","1","sA","2"} gives two fields at i = 0 and i = 2.
        // The bound i + 1 keeps the value's index in range, and an empty list adds nothing.
        for (qsizetype i = 0; i + 1 < fields.size(); i += 2)
            f.append({fields[i], fields[i + 1]});
        PostOptions o;
        // Set only when the row gives one; an untouched option is what makes the call fall back to
        // the stored or default cloud id.
        if (database.isValid())
            o.database = database.toString();

        const auto out = run(myAPI::post(QStringLiteral("GetX.php"), f, o));
        QVERIFY2(out.value, qPrintable(out.why()));
        QCOMPARE(m_resp->requests.size(), 1);
        const Request &r = m_resp->requests.first();
        QCOMPARE(r.method, QByteArray("POST"));
        QCOMPARE(r.path, QByteArray("/Restaurant/v01-01/Scripts/GetX.php"));
        QVERIFY(r.headers.value("content-type").startsWith("application/x-www-form-urlencoded"));
        QCOMPARE(r.body, expected);
        // The service side decodes it back to the same pairs, '+' included.
        QUrlQuery decoded(QString::fromUtf8(r.body));
        const auto items = decoded.queryItems(QUrl::FullyDecoded);
        // One more than the caller's fields because sDBF takes index 0. That is also why field i
        // is compared with item i + 1 below.
        QCOMPARE(items.size(), f.size() + 1);
        for (qsizetype i = 0; i < f.size(); ++i) {
            QCOMPARE(items[i + 1].first, f[i].first);
            QCOMPARE(items[i + 1].second, f[i].second);
        }
    }

    // The maker's scripts: another base, and sDBF only when asked for.
    void baseUrlAndNoDbf()
    {
        PostOptions o;
        o.baseUrl = m_resp->base() + QStringLiteral("/kxSec/Scripts/");
        o.sendDbf = false;
        Fields f;
        f.append({QStringLiteral("sLocal"), QStringLiteral("th")});
        // Points the normal server at a port where no answer is expected. If the call ignored
        // baseUrl it would go there and fail, instead of passing by reaching the same responder.
        prefs::set(prefs::ServerName, QStringLiteral("http://127.0.0.1:1"));
        const auto out = run(myAPI::post(QStringLiteral("GetBankList.php"), f, o));
        QVERIFY2(out.value, qPrintable(out.why()));
        QCOMPARE(m_resp->requests.first().path, QByteArray("/kxSec/Scripts/GetBankList.php"));
        QCOMPARE(m_resp->requests.first().body, QByteArray("sLocal=th"));
    }

    // Preferences are read at every call: a changed server is used at once.
    void serverReadAtEveryCall()
    {
        LocalResponder other;
        other.body = "\"other\"";
        m_resp->body = "\"first\"";
        auto a = run(myAPI::post(QStringLiteral("A.php"), {}));
        // Switches between the two calls with nothing restarted. Each responder must end with
        // exactly one request; a remembered address would give the first one two.
        pointAt(other);
        auto b = run(myAPI::post(QStringLiteral("B.php"), {}));
        QVERIFY(a.value && b.value);
        QCOMPARE(a.value->body, QByteArray("\"first\""));
        QCOMPARE(b.value->body, QByteArray("\"other\""));
        QCOMPARE(m_resp->requests.size(), 1);
        QCOMPARE(other.requests.size(), 1);
    }

    void absentServerUsesDefault()
    {
        // Removes the key rather than storing an empty text. The two differ: an absent key gives
        // the default server, while a stored empty one is an error, as invalidServerThrows()
        // checks.
        prefs::remove(prefs::ServerName);
        QCOMPARE(myAPI::scriptUrl(QStringLiteral("GetDocNo.php")).toString(),
                 defaults::serverName + QStringLiteral("/Restaurant/v01-01/Scripts/GetDocNo.php"));
    }

    // Addresses that cannot be posted to raise an error, never a default.
    void invalidServerThrows_data()
    {
        QTest::addColumn<QString>("server");
        QTest::newRow("stored empty") << QString();
        QTest::newRow("no scheme") << QStringLiteral("127.0.0.1:8085");
        QTest::newRow("not http") << QStringLiteral("ftp://127.0.0.1");
        QTest::newRow("garbage") << QStringLiteral("http://exa mple/");
    }

    void invalidServerThrows()
    {
        QFETCH(QString, server);
        prefs::set(prefs::ServerName, server);
        const auto out = run(myAPI::getDocNo(QStringLiteral("ODR")));
        QVERIFY(out.done);
        QVERIFY(!out.value);
        QVERIFY(out.error);
        // The call must fail before anything is sent. The responder is still listening, so a
        // request that fell back to it would show up here.
        QVERIFY(m_resp->requests.isEmpty());
    }

    // Every status reaches the reader; only 200 is read.
    void onlyStatus200IsRead_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("docNo");
        QTest::newRow("200") << 200 << QByteArray(R"({"DocNo":"ODR0001"})") << "ODR0001";
        QTest::newRow("201 is not 200") << 201 << QByteArray(R"({"DocNo":"ODR0001"})") << "";
        QTest::newRow("404") << 404 << QByteArray(R"({"DocNo":"ODR0001"})") << "";
        QTest::newRow("500 with a valid body") << 500 << QByteArray(R"({"DocNo":"ODR0001"})") << "";
        QTest::newRow("500 with a broken body") << 500 << QByteArray("<html>oops") << "";
    }

    void onlyStatus200IsRead()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, docNo);
        m_resp->status = status;
        m_resp->body = body;
        // The first call goes through post(), which hands over any status and body as they came.
        // The second asks for the same reply through getDocNo(), which turns anything but 200 into
        // an error, even when the body holds a good number.
        const auto reply = run(myAPI::post(QStringLiteral("X.php"), {}));
        QVERIFY(reply.value);
        QCOMPARE(reply.value->status, status);
        QCOMPARE(reply.value->body, body);
        const auto out = run(myAPI::getDocNo(QStringLiteral("ODR")));
        // An empty docNo column marks the rows that must fail.
        if (docNo.isEmpty()) {
            // Any other status is a failed read, never an empty number.
            QVERIFY2(out.done && out.error && !out.value, qPrintable(out.why()));
            // The status has to be in the error text, for example "404", so that a refusal can be
            // told from a time-out or an unreadable body.
            QVERIFY2(out.error->contains(QString::number(status)), qPrintable(*out.error));
            return;
        }
        QVERIFY2(out.value, qPrintable(out.why()));
        QCOMPARE(*out.value, docNo);
    }

    // A write tells stored, refused and not reached apart, and never throws.
    void writesReportWhatBecameOfThem_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("outcome");
        QTest::newRow("stored") << 200 << int(myAPI::WriteResult::Outcome::Stored);
        QTest::newRow("404 refused") << 404 << int(myAPI::WriteResult::Outcome::Refused);
        QTest::newRow("500 refused") << 500 << int(myAPI::WriteResult::Outcome::Refused);
        QTest::newRow("201 is not 200") << 201 << int(myAPI::WriteResult::Outcome::Refused);
        // Status 0 is this table's own mark for "no server at all"; the test then redirects the
        // call instead of setting up a reply.
        QTest::newRow("not reached") << 0 << int(myAPI::WriteResult::Outcome::NotReached);
    }

    void writesReportWhatBecameOfThem()
    {
        QFETCH(int, status);
        QFETCH(int, outcome);
        if (status == 0) {
            prefs::set(prefs::ServerName, QStringLiteral("http://127.0.0.1:1"));
        } else {
            m_resp->status = status;
            // The same body is used for the stored row as for the refused ones. With status 200
            // the write still counts as stored, so for this call the status decides and not the
            // text.
            m_resp->body = QByteArrayLiteral("ERROR");
        }
        // Needs a value in all rows, the unreachable one included: a write's failure comes back as
        // a result and not as an ApiError.
        const auto out = run(myAPI::deleteSaleItem(QStringLiteral("7")));
        QVERIFY2(out.value, qPrintable(out.why()));
        QCOMPARE(int(out.value->outcome), outcome);
        QCOMPARE(out.value->ok(), status == 200);
        QCOMPARE(out.value->userMessage().isEmpty(), status == 200);
        // A sequence stops at its first failure.
        const myAPI::WriteResult stored;
        QCOMPARE(int(out.value->andThen(stored).outcome), outcome);
        QCOMPARE(int(stored.andThen(*out.value).outcome), outcome);
    }

    // A list read that must tell "failed" from "empty".
    void checkedListTellsFailedFromEmpty_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("rows"); // -1: failed
        QTest::newRow("empty") << 200 << QByteArray("[]") << 0;
        QTest::newRow("one") << 200 << QByteArray(R"([{"RecordID":"1","Description":"no ice"}])") << 1;
        // The body alone would read as an empty list. The row fails because of its status, which
        // is the very mix-up this read exists to prevent.
        QTest::newRow("500") << 500 << QByteArray("[]") << -1;
        QTest::newRow("broken JSON") << 200 << QByteArray("[{") << -1;
        QTest::newRow("not a list") << 200 << QByteArray("{}") << -1;
        // One row without its key fails the whole read; it is not dropped to leave a shorter list.
        QTest::newRow("a row without its key") << 200 << QByteArray(R"([{"Description":"x"}])") << -1;
    }

    void checkedListTellsFailedFromEmpty()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(int, rows);
        m_resp->status = status;
        m_resp->body = body;
        const auto out = run(myAPI::readListChecked<myAPI::RemarkList>(QStringLiteral("GetRemarkList.php"), {}));
        QVERIFY2(out.value, qPrintable(out.why()));
        // Two levels are checked. The outer value says the call ended without throwing, the inner
        // one says whether a list was read. For "[]" the inner value exists and has 0 rows; for
        // "[{" it does not exist.
        QCOMPARE(out.value->has_value(), rows >= 0);
        if (rows >= 0)
            QCOMPARE(out.value->value().size(), rows);
    }

    // A 200 whose body is not the expected object or key fails the call.
    void brokenBodiesThrow_data()
    {
        QTest::addColumn<QString>("function");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QVariant>("result");  // invalid = must throw
        // An invalid variant, which the test reads as "must throw". It is not the same as
        // QVariant(""), which expects a successful call that returns an empty text, as in the
        // "none yet" row.
        const QVariant throws;
        QTest::newRow("doc no: not JSON") << "getDocNo" << QByteArray("DocNo=1") << throws;
        QTest::newRow("doc no: empty body") << "getDocNo" << QByteArray() << throws;
        QTest::newRow("doc no: null") << "getDocNo" << QByteArray("null") << throws;
        QTest::newRow("doc no: list") << "getDocNo" << QByteArray(R"([{"DocNo":"1"}])") << throws;
        QTest::newRow("doc no: key missing") << "getDocNo" << QByteArray(R"({"docno":"1"})") << throws;
        QTest::newRow("doc no: number") << "getDocNo" << QByteArray(R"({"DocNo":5})") << throws;
        QTest::newRow("doc no: null value") << "getDocNo" << QByteArray(R"({"DocNo":null})") << throws;
        QTest::newRow("doc no: fine") << "getDocNo" << QByteArray(R"({"DocNo":"ODR7"})") << QVariant("ODR7");
        QTest::newRow("pos no: doc_no") << "getPosNo" << QByteArray(R"({"doc_no":"R-12"})") << QVariant("R-12");
        // The number calls do not share one key: getPosNo reads doc_no, getDocNo reads DocNo, and
        // neither name is accepted for the other.
        QTest::newRow("pos no: DocNo is not its key") << "getPosNo" << QByteArray(R"({"DocNo":"R-12"})") << throws;
        // buildPosID needs both keys as texts although it returns only POS_ID. An empty SQL is
        // enough, a missing or numeric one fails the call.
        QTest::newRow("pos id: POS_ID without SQL") << "buildPosID" << QByteArray(R"({"POS_ID":"P1"})") << throws;
        QTest::newRow("pos id: SQL not a text") << "buildPosID" << QByteArray(R"({"POS_ID":"P1","SQL":1})") << throws;
        QTest::newRow("pos id: both") << "buildPosID" << QByteArray(R"({"POS_ID":"P1","SQL":""})") << QVariant("P1");
        QTest::newRow("pos title") << "getPosID" << QByteArray(R"({"Title":"POS 1"})") << QVariant("POS 1");
        QTest::newRow("pos title: none yet") << "getPosID" << QByteArray(R"({"Title":""})") << QVariant("");
        QTest::newRow("pos title: missing") << "getPosID" << QByteArray(R"({})") << throws;
        QTest::newRow("product code") << "getProductRunning" << QByteArray(R"({"DocNo":"PDR3"})") << QVariant("PDR3");
        QTest::newRow("product code: number") << "getProductRunning" << QByteArray(R"({"DocNo":3})") << throws;
    }

    void brokenBodiesThrow()
    {
        QFETCH(QString, function);
        QFETCH(QByteArray, body);
        QFETCH(QVariant, result);
        m_resp->body = body;
        const auto out = run(callNumber(function, QStringLiteral("ODR"), QStringLiteral("dev-1")));
        QVERIFY(out.done);
        if (!result.isValid()) {
            QVERIFY2(out.error, qPrintable("no error, got " + out.value.value_or("?")));
        } else {
            QVERIFY2(out.value, qPrintable(out.error.value_or("?")));
            QCOMPARE(*out.value, result.toString());
        }
    }

    // Each call sends its own field under its own script name.
    void numberCallsSendTheirFields_data()
    {
        QTest::addColumn<QString>("function");
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("getDocNo") << "getDocNo" << QByteArray("GetDocNo.php") << QByteArray("sDBF=c&sDocType=SDP");
        QTest::newRow("getPosNo") << "getPosNo" << QByteArray("GetPosNo.php") << QByteArray("sDBF=c&sDeviceID=dev%201");
        QTest::newRow("buildPosID") << "buildPosID" << QByteArray("BuildPosID.php") << QByteArray("sDBF=c&sDeviceID=dev%201");
        QTest::newRow("getPosID") << "getPosID" << QByteArray("GetPosID.php") << QByteArray("sDBF=c&sDeviceID=dev%201");
        QTest::newRow("getProductRunning") << "getProductRunning" << QByteArray("GetProductRunning.php") << QByteArray("sDBF=c&sDocType=PDR");
    }

    void numberCallsSendTheirFields()
    {
        QFETCH(QString, function);
        QFETCH(QByteArray, path);
        QFETCH(QByteArray, body);
        prefs::set(prefs::CloudID, QStringLiteral("c"));
        // A refusal is used so that one setup serves all five functions: each would otherwise need
        // a body with its own key. The request has already been recorded by the time the call
        // fails.
        m_resp->status = 404;
        // The arguments are the same for all rows. "dev 1" has a space so that the encoding shows
        // as dev%201, and getProductRunning must send its own PDR although SDP is passed in.
        const auto out = run(callNumber(function, QStringLiteral("SDP"), QStringLiteral("dev 1")));
        QVERIFY2(out.done && out.error && !out.value, qPrintable(out.why()));   // refused: no number
        // A refused call is not tried again, so there is exactly one request to look at.
        QCOMPARE(m_resp->requests.size(), 1);
        QCOMPARE(m_resp->requests.first().path, "/Restaurant/v01-01/Scripts/" + path);
        QCOMPARE(m_resp->requests.first().body, body);
    }

    // Key rules of the readers.
    void keyRules_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("rule");
        QTest::addColumn<QVariant>("expected");  // invalid = throws
        // The rules travel through the table as int, and the test casts them back. Strict wants a
        // text; Lenient also takes a missing or null key as empty but still rejects a number;
        // AnyAsText turns numbers into text but rejects a missing key.
        const int strict = int(KeyRule::Strict), lenient = int(KeyRule::Lenient), any = int(KeyRule::AnyAsText);
        QTest::newRow("strict text") << QByteArray(R"({"K":"a"})") << strict << QVariant("a");
        QTest::newRow("strict missing") << QByteArray(R"({})") << strict << QVariant();
        QTest::newRow("strict null") << QByteArray(R"({"K":null})") << strict << QVariant();
        QTest::newRow("lenient missing") << QByteArray(R"({})") << lenient << QVariant("");
        QTest::newRow("lenient null") << QByteArray(R"({"K":null})") << lenient << QVariant("");
        QTest::newRow("lenient number") << QByteArray(R"({"K":5})") << lenient << QVariant();
        QTest::newRow("any: integer") << QByteArray(R"({"K":5})") << any << QVariant("5");
        // The value does not fit in 32 bits and has more digits than Qt's default number
        // formatting keeps, which would give something like 1.23457e+12. All thirteen digits must
        // come through.
        QTest::newRow("any: big integer") << QByteArray(R"({"K":1234567890123})") << any << QVariant("1234567890123");
        QTest::newRow("any: fraction") << QByteArray(R"({"K":0.1})") << any << QVariant("0.1");
        QTest::newRow("any: text") << QByteArray(R"({"K":"12"})") << any << QVariant("12");
        QTest::newRow("any: missing") << QByteArray(R"({})") << any << QVariant();
        // The body is the JSON text "K", not an object with that key. Even the lenient rule
        // forgives only a missing or null key, not a wrong outer shape.
        QTest::newRow("not an object") << QByteArray(R"("K")") << lenient << QVariant();
    }

    void keyRules()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, rule);
        QFETCH(QVariant, expected);
        // The reply is made by hand, so the reader is tested alone, without any request.
        Reply r{200, body};
        if (!expected.isValid()) {
            QVERIFY_THROWS_EXCEPTION(myAPI::ApiError, myAPI::readObjectKeyOrThrow(r, "K", KeyRule(rule)));
        } else {
            QCOMPARE(myAPI::readObjectKeyOrThrow(r, "K", KeyRule(rule)), expected.toString());
        }
    }

    void listShapes_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("count");  // -1 = throws
        QTest::newRow("empty list") << QByteArray("[]") << 0;
        QTest::newRow("two rows") << QByteArray(R"([{"a":"1"},{"a":"2"}])") << 2;
        QTest::newRow("null") << QByteArray("null") << -1;
        QTest::newRow("object") << QByteArray(R"({"a":"1"})") << -1;
        // A JSON text that merely contains brackets. It must not be unpacked a second time into an
        // empty list.
        QTest::newRow("text") << QByteArray(R"("[]")") << -1;
        // The good first row does not save the list: a single element of another kind makes the
        // whole read throw.
        QTest::newRow("element not an object") << QByteArray(R"([{"a":"1"},2])") << -1;
        QTest::newRow("truncated") << QByteArray(R"([{"a":"1"})") << -1;
    }

    void listShapes()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, count);
        Reply r{200, body};
        if (count < 0)
            QVERIFY_THROWS_EXCEPTION(myAPI::ApiError, myAPI::readJsonListOrThrow(r));
        else
            QCOMPARE(myAPI::readJsonListOrThrow(r).size(), count);
    }

    // A service that never answers ends in an ApiError, from the screen's
    // shorter time-out or from the default setting.
    void silentServiceTimesOut_data()
    {
        QTest::addColumn<int>("optionMs");
        QTest::addColumn<int>("settingMs");
        QTest::newRow("screen's own time-out") << 300 << 0;
        QTest::newRow("default from the preference") << 0 << 300;
        // Here both are set and only the shorter may count. If the preference won, the call would
        // hang for ten minutes instead of 300 ms.
        QTest::newRow("screen's shorter one wins") << 300 << 600000;
    }

    void silentServiceTimesOut()
    {
        QFETCH(int, optionMs);
        QFETCH(int, settingMs);
        // 0 in this column means that the preference is left absent, not that a time-out of zero
        // is stored.
        if (settingMs)
            prefs::set(prefs::ServiceTimeoutMs, settingMs);
        m_resp->mode = LocalResponder::Mode::Hold;
        PostOptions o;
        o.timeoutMs = optionMs;
        const auto out = run(myAPI::post(QStringLiteral("Slow.php"), {}, o));
        QVERIFY(out.done);
        QVERIFY(!out.value);
        // The wording is checked because other failures also end in an error; "in time" is what
        // sets a time-out apart from, say, a refused connection.
        QVERIFY2(out.error && out.error->contains("in time"), qPrintable(out.error.value_or("none")));
    }

    // A reply that trickles a byte at a time (never silent as long as the
    // time-out) ends when the time-out has passed for the reply as a whole:
    // a read fails with no answer, never repeated; a write is "sent, no
    // answer" (it may be stored), never "not sent". The responder counts
    // what of the reply had come when the till hung up: about a time-out's
    // worth, not a reply that ran on far past it.
    void tricklingReplyEndsAtTheTimeout_data()
    {
        QTest::addColumn<bool>("write");
        QTest::newRow("read") << false;
        QTest::newRow("write") << true;
    }
    void tricklingReplyEndsAtTheTimeout()
    {
        QFETCH(bool, write);
        m_resp->trickleMs = 50;
        // Leading blanks are legal before a JSON value, so the body would be a good empty list if
        // it ever arrived whole. The failure can then come only from the time-out.
        m_resp->body = QByteArray(4000, ' ') + "[]";   // 200 s a reply at that pace
        PostOptions o;
        o.timeoutMs = 600;
        constexpr int kGiveUpMs = 30000;   // far past the time-out: the reply never ended
        if (write) {
            // The long limit is for the test's own waiting. If the call only timed out on silence,
            // the steady bytes would keep it going past this limit and the next check would fail.
            const auto out = run(myAPI::postWrite(QStringLiteral("AddThing.php"), {}, o), kGiveUpMs);
            QVERIFY2(out.ok(), qPrintable(out.why()));
            QVERIFY(out.value->notReached());
            // Not reached by itself does not tell whether the request went out. Together,
            // unanswered and mayBeStored say that it did, and the user's message has to warn of
            // that rather than invite a blind repeat.
            QVERIFY(out.value->unanswered);
            QVERIFY(out.value->mayBeStored);
            QCOMPARE(out.value->userMessage(), qtTrId("client.NoAnswerMaybeStored"));
        } else {
            const auto out = run(myAPI::postRead(QStringLiteral("GetThing.php"), {}, o), kGiveUpMs);
            QVERIFY(out.done);
            QVERIFY2(out.error && out.error->contains("in time"), qPrintable(out.why()));
        }
        // Holds for the read as well: a time-out must not lead to a second request.
        QCOMPARE(m_resp->requests.size(), 1);
        // Retried because the responder learns of the closed connection through the event loop,
        // which may be after the call has already returned.
        QTRY_COMPARE(m_resp->trickledBeforeCut.size(), 1);
        // Allows half as much again as the time-out: 600 * 3 / 2 = 900 ms, and at 50 ms a byte
        // that is 18 bytes. About 12 are due by 600 ms, so 6 are left as slack for a slow machine.
        const qsizetype inTime = o.timeoutMs * 3 / 2 / m_resp->trickleMs;
        QVERIFY2(m_resp->trickledBeforeCut.first() <= inTime,
                 qPrintable(QStringLiteral("%1 bytes of the reply came before the till hung up, a time-out "
                                           "carries at most %2")
                                .arg(m_resp->trickledBeforeCut.first())
                                .arg(inTime)));
    }

    // A product picture on a link slower than the time-out (5 MB at 1.5 MB
    // a second, against 1.5 s): the reply's time counts from when the body
    // went out, so the picture is stored; a link that goes quiet mid-way
    // still ends the call at the time-out, as one never answered.
    void uploadOnASlowLink_data()
    {
        QTest::addColumn<bool>("quiet");
        QTest::newRow("slow but steady: stored") << false;
        QTest::newRow("quiet mid-way: ends") << true;
    }
    void uploadOnASlowLink()
    {
        QFETCH(bool, quiet);
        constexpr int kTimeoutMs = 1500;
        ServiceFixture svc;
        QVERIFY2(svc.isRunning(), qPrintable(svc.errorText()));
        SlowLink link(svc.port(), 1536 * 1024);
        QVERIFY(link.isListening());
        m_prefs->pointAt(svc);
        // Has to follow pointAt(): the link's address must be the last server name stored, or the
        // upload would go straight to the service at full speed.
        prefs::set(prefs::ServerName, link.base());
        // The time-out is given as a preference because uploadProductImage() is called here
        // without any options to carry one.
        prefs::set(prefs::ServiceTimeoutMs, kTimeoutMs);
        // Just under 5 MB. At 1.5 MB a second it takes about 3.3 s to carry, more than twice the
        // time-out, so a limit on the whole call would cut it off.
        QByteArray picture(5 * 1024 * 1024 - 4096, 'j');
        picture[0] = char(0xFF);
        picture[1] = char(0xD8);
        picture[2] = char(0xFF);
        QElapsedTimer took;
        took.start();
        // Started rather than run to its end, because the quiet row has to stall the link while
        // the upload is under way.
        auto out = start(myAPI::uploadProductImage(QStringLiteral("1"), QStringLiteral("P0001"), picture));
        if (quiet) {
            // Stalls only after more than 1 MB has passed, so the body is truly on its way and far
            // from complete. Checking done as well ends the wait at once if the call failed early.
            QVERIFY2(spinUntil([&] { return out->done || link.carried() > 1024 * 1024; }, 30000),
                     "the upload never got going");
            link.stall(true);
        }
        QVERIFY2(spinUntil([&] { return out->done; }, 60000), "the upload never ended");
        if (quiet) {
            QVERIFY2(out->error && out->error->contains("in time"), qPrintable(out->why()));
            return;
        }
        QVERIFY2(out->ok(), qPrintable(out->why()));
        QVERIFY2(out->value->stored(), qPrintable(out->value->error));
        // Guards the test itself. An upload quicker than 2250 ms would not have outlasted the 1500
        // ms time-out by a clear margin, and its success would prove nothing.
        QVERIFY2(took.elapsed() > kTimeoutMs * 3 / 2, "the link carried the picture too fast to show anything");
        // Compares the file the service wrote with what was sent, so a picture cut short on the
        // way is noticed even if the call reported it as stored.
        QCOMPARE(QFile(svc.dataDir() + QStringLiteral("/%1/Images/Product/1.jpg").arg(svc.cloudId())).size(),
                 picture.size());
    }

    void unreachableServiceThrows()
    {
        quint16 port;
        {
            QTcpServer probe;
            QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
            // The system picks a free port and the probe closes at the end of this block. The
            // number is kept, and a connection to it should then be refused, without relying on a
            // fixed port being unused.
            port = probe.serverPort();
        }
        prefs::set(prefs::ServerName, QStringLiteral("http://127.0.0.1:%1").arg(port));
        const auto out = run(myAPI::getDocNo(QStringLiteral("ODR")));
        QVERIFY(out.done);
        QVERIFY(out.error);
    }

    // A write sent once after a pause never goes out on a kept-alive
    // connection the server may be closing for idleness: it would be lost.
    void writeAfterAPauseTakesAFreshConnection()
    {
        // Closes a connection idle for 1.5 s at the moment the next request
        // arrives on it, as a server closing idle connections does when the
        // request crosses its close; answers everything else.
        KeptAliveServer server({.idleMs = 1500});
        PostOptions once;
        once.baseUrl = server.base() + QStringLiteral("/Restaurant/v01-01/Scripts/");
        once.sendOnce = true;
        for (int i = 0; i < 2; ++i) {
            if (i > 0)
                QTest::qWait(1600);   // longer than our keep-alive, shorter than nothing
            // The first round opens a connection and the second writes after the pause. Were the
            // old connection used again, the server would cut it and the second write would get no
            // status 200.
            const auto r = run(myAPI::post(QStringLiteral("Write.php"), {}, once));
            QVERIFY2(r.value.has_value(), qPrintable(r.error.value_or(QString())));
            QCOMPARE(r.value->status, 200);
        }
        QCOMPARE(server.requests(), 2);
        // Shows that no request arrived on a connection past its idle limit. Two answered requests
        // alone would not show that, since a repeat could hide a cut one.
        QCOMPARE(server.cut(), 0);
    }

    // "res: " + body on the console, except for replies that carry secrets;
    // sent values (a password) never appear in any line.
    void consoleLines()
    {
        m_resp->body = R"({"DocNo":"ODR42"})";
        Fields f;
        f.append({QStringLiteral("sPassword"), QStringLiteral("hunter2-secret")});
        QVERIFY(run(myAPI::post(QStringLiteral("A.php"), f)).value);
        // Looks for a whole line equal to the prefix plus the body, not for a part of a longer
        // line.
        QVERIFY(g_log.contains(QStringLiteral(R"(res: {"DocNo":"ODR42"})")));

        // Drops the first call's lines, so the loop below judges only what the call with logBody
        // off has written.
        g_log.clear();
        m_resp->body = R"([{"apiKey":"merchant-key-123"}])";
        PostOptions quiet;
        quiet.logBody = false;
        QVERIFY(run(myAPI::post(QStringLiteral("B.php"), f, quiet)).value);
        // Goes through all captured lines and not just those with the "res: " prefix, because a
        // secret could also slip out in a line about the request or an error.
        for (const QString &line : std::as_const(g_log)) {
            QVERIFY2(!line.contains("merchant-key-123"), qPrintable(line));
            QVERIFY2(!line.contains("hunter2"), qPrintable(line));
        }
    }

    // Calls in flight at once each keep their own form and reply.
    void concurrentCallsKeepTheirOwnForms()
    {
        // Builds the answer from the form it received: sDocType=SDP gives "SDP-no". A call that
        // sent another call's form, or was handed its reply, would therefore end with the wrong
        // number.
        m_resp->handler = [](const Request &r) {
            const QUrlQuery q(QString::fromUtf8(r.body));
            const QString type = q.queryItemValue(QStringLiteral("sDocType"));
            return qMakePair(200, QJsonDocument(QJsonObject{{"DocNo", type + "-no"}}).toJson());
        };
        const QStringList types{"ODR", "SDP", "SDS", "SIR", "CKL", "LGN", "CST"};
        QList<std::shared_ptr<Outcome<QString>>> outs;
        // All seven are started before the event loop is run to completion, so they overlap.
        // Running them one after another would not show forms or replies getting mixed.
        for (const QString &t : types)
            outs << start(myAPI::getDocNo(t));
        QVERIFY(spinUntil([&] {
            return std::all_of(outs.begin(), outs.end(), [](const auto &o) { return o->done; });
        }));
        for (qsizetype i = 0; i < types.size(); ++i) {
            QVERIFY(outs[i]->value);
            // The outcomes are in the order of the types, whatever order the replies came in, so
            // index i ties each call to its own answer.
            QCOMPARE(*outs[i]->value, types[i] + "-no");
        }
    }

    // A screen closed while its call runs: the reply still arrives, the
    // screen's coroutine sees it is gone and touches nothing.
    void screenClosedDuringCall()
    {
        m_resp->mode = LocalResponder::Mode::Hold;
        m_resp->body = R"({"DocNo":"ODR1"})";
        auto *screen = new LoadingScreen;
        auto state = std::make_shared<int>(0);
        // The returned task is dropped on purpose, as a screen would do it. The coroutine starts
        // at once and carries on without its task object; state is then the only way to see how it
        // ended.
        screen->load(state);
        // The request must have reached the responder before the screen is deleted, otherwise the
        // screen would not be closed in the middle of a call.
        QVERIFY(spinUntil([&] { return m_resp->heldCount() == 1; }));
        delete screen;
        m_resp->releaseHeld();
        QVERIFY(spinUntil([&] { return *state != 0; }));
        // 2 means the coroutine was resumed and took the early exit. A value of 1 would mean that
        // it had written to the deleted screen.
        QCOMPARE(*state, 2);

        // And one that stays open gets its number.
        m_resp->mode = LocalResponder::Mode::Answer;
        LoadingScreen open;
        auto state2 = std::make_shared<int>(0);
        open.load(state2);
        QVERIFY(spinUntil([&] { return *state2 != 0; }));
        QCOMPARE(*state2, 1);
        QCOMPARE(open.docNo, QStringLiteral("ODR1"));
    }

    // A call made on a worker thread uses that thread's own manager, which
    // goes away with the thread.
    void callFromWorkerThread()
    {
        m_resp->body = "{}";
        QThread worker;
        worker.start();
        // An object with no task but to live on the worker thread: invoking a function on it makes
        // that function run in the worker's event loop.
        QObject anchor;
        anchor.moveToThread(&worker);
        auto status = std::make_shared<std::atomic<int>>(0);
        auto done = std::make_shared<std::atomic<bool>>(false);
        const QString base = m_resp->base();
        // The values are captured by copy and passed by value, so the coroutine's frame owns them.
        // The lambda may be gone after the first await, while the post is still running.
        QMetaObject::invokeMethod(&anchor, [base, status, done] { postFromWorker(base, status, done); });
        // The test thread has to keep its event loop turning here, because the responder lives on
        // it and answers the worker's request. Simply blocking would leave the call without a
        // reply.
        QVERIFY(spinUntil([&] { return done->load(); }));
        QCOMPARE(status->load(), 200);
        QCOMPARE(m_resp->requests.size(), 1);
        // A QObject can be moved away only by the thread it lives on, so the worker does it, and
        // the blocking call waits until it is done. This must come before quit(): without a
        // running loop the worker would never take the call and the test would hang. Afterwards
        // anchor can be destroyed on this thread.
        QMetaObject::invokeMethod(&anchor, [&anchor] { anchor.moveToThread(QCoreApplication::instance()->thread()); },
                                  Qt::BlockingQueuedConnection);
        worker.quit();
        QVERIFY(worker.wait(30000));
    }

    // An error in a task nobody awaits is dropped, never thrown into the
    // event loop (the test would abort).
    void unawaitedErrorIsDropped()
    {
        // The stored empty address makes the next call fail without a request, which covers an
        // error raised before anything was awaited. The address is set right again below for the
        // second case.
        prefs::set(prefs::ServerName, QString());
        myAPI::getDocNo(QStringLiteral("ODR"));  // fails at once
        m_resp->mode = LocalResponder::Mode::Hold;
        pointAt(*m_resp);
        PostOptions o;
        // Short, since the test has to sit through it: the responder holds the request and only
        // this time-out ends the call.
        o.timeoutMs = 200;
        myAPI::post(QStringLiteral("Slow.php"), {}, o);  // fails later, from the event loop
        // Needed before the next wait. liveHeld() is also 0 while the request has not arrived yet,
        // so without this step that check could pass before anything had happened.
        QVERIFY(spinUntil([&] { return m_resp->heldCount() == 1; }));
        // The time-out drops the connection; the failed task is left alone.
        QVERIFY(spinUntil([&] { return m_resp->liveHeld() == 0; }));
        // One more round of events, so that anything still queued by the failed task runs inside
        // this test and not after it.
        QCoreApplication::processEvents();
    }
};

// Creates the application object before the test object, giving the coroutines, timers and sockets
// an event loop. The moc include that follows is needed because the Q_OBJECT class is defined in
// this .cpp and not in a header.
QTEST_MAIN(TestApiCore)
#include "tst_apicore.moc"
