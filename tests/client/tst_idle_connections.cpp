// Writes against services that close kept-alive connections left idle, with
// requests overlapping as a till makes them: two writes side by side, reads
// every 300 ms, then two writes side by side again. Every write must arrive
// exactly once. A kept connection is reused only while it is fresh. And a
// write whose connection closed before all of it went out is sent once more;
// one that went out whole is never sent again, whichever call posts it.
#include "CallRunner.h"
#include "KeptAliveServer.h"
#include "ServiceFixture.h"   // PreferenceSandbox

#include "client/AdminApi.h"
#include "client/ApiCore.h"
#include "client/ConnectionLanes.h"
#include "client/PaymentApi.h"
#include "client/ProductEditApi.h"
#include "client/StoreAdminApi.h"
#include "shell/PreferenceStore.h"

#include <QElapsedTimer>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QTest>
#include <QUrlQuery>

#include <qcoro/qcorotimer.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <vector>

using namespace brontel::test;
using namespace std::chrono_literals;
using myAPI::Fields;
using myAPI::PostOptions;
using myAPI::WriteResult;

namespace {

// Kept-alive HTTP services on a thread of their own, each on its own port.
// Like a shop's web server, a service closes a connection once it has been
// idle its `idleMs`. A request whose first bytes reach it on a connection idle
// that long crossed the close: it is cut and lost. With `Close::OnTimer` the
// idle connection is also closed at once, as a server does; with
// `Close::WhenUsed` only the request that comes is cut, the worst moment of
// that race, every time. It stores "Write.php" posts by their field "id" and
// answers every complete request at once.
class IdleClosingServers
{
public:
    enum class Close { OnTimer, WhenUsed };

    // A new service closing idle connections after idleMs; its base address.
    QString add(int idleMs, Close close)
    {
        KeptAliveServer::Options o;
        o.idleMs = idleMs;
        o.closeOnTimer = close == Close::OnTimer;
        o.answer = [this](const Request &r) -> std::optional<QByteArray> {
            if (r.method == "POST" && r.path.toLower() == "/write.php") {
                const QString id = QUrlQuery(QString::fromUtf8(r.body)).queryItemValue(QStringLiteral("id"));
                QMutexLocker lock(&m_mutex);
                ++m_stored[id];
            }
            return KeptAliveServer::reply(200, "[]");
        };
        m_servers.push_back(std::make_unique<KeptAliveServer>(std::move(o), m_thread.get()));
        return m_servers.back()->base() + QLatin1Char('/');
    }

    // How often each id was stored, over every service.
    QHash<QString, int> stored() const
    {
        QMutexLocker lock(&m_mutex);
        return m_stored;
    }
    // Requests lost in a close.
    int cut() const
    {
        int n = 0;
        for (const auto &s : m_servers)
            n += s->cut();
        return n;
    }
    // Connections accepted, over every service.
    int connections() const
    {
        int n = 0;
        for (const auto &s : m_servers)
            n += s->connections();
        return n;
    }

private:
    mutable QMutex m_mutex;
    QHash<QString, int> m_stored;
    ServerThread m_thread;
    std::vector<std::unique_ptr<KeptAliveServer>> m_servers;
};

// A kept-alive HTTP server on a thread of its own that cuts the connection
// of the first request it gets: after `cutAfter` bytes of its body, or once
// the whole request is in (its reply lost). Later requests are answered.
// It counts the requests that reached it whole.
class CuttingServer
{
public:
    explicit CuttingServer(qsizetype cutAfter) : m_cutAfter(cutAfter) {}
    QString base() const { return m_server.base() + QLatin1Char('/'); }
    int whole() const { return m_server.requests(); }
    int cut() const { return m_cut.load(); }

private:
    bool arrived(const QByteArray &pending)
    {
        const qsizetype headEnd = pending.indexOf("\r\n\r\n");
        if (m_cut.load() == 0 && m_cutAfter > 0 && headEnd >= 0 && pending.size() - headEnd - 4 >= m_cutAfter) {
            ++m_cut;
            return false;
        }
        return true;
    }
    std::optional<QByteArray> answer()
    {
        if (m_cut.load() == 0) {
            ++m_cut;   // stored, and its reply lost
            return std::nullopt;
        }
        return KeptAliveServer::reply(200, "[]");
    }

    const qsizetype m_cutAfter;
    std::atomic<int> m_cut{0};
    ServerThread m_thread;
    // Reads no further ahead than it must, so the sender's data waits in its
    // own buffers until the cut.
    KeptAliveServer m_server{{.readBufferSize = 64 * 1024,
                              .arrived = [this](const QByteArray &pending) { return arrived(pending); },
                              .answer = [this](const Request &) { return answer(); }},
                             m_thread.get()};
};

PostOptions at(const QString &base)
{
    PostOptions o;
    o.baseUrl = base;
    o.sendDbf = false;
    o.timeoutMs = 30000;
    return o;
}

QCoro::Task<WriteResult> write(QString base, QString id)
{
    Fields f;
    f.append({QStringLiteral("id"), id});
    co_return co_await myAPI::postWrite(QStringLiteral("Write.php"), f, at(base));
}

QCoro::Task<bool> read(QString base)
{
    try {
        Fields none;
        const myAPI::Reply r = co_await myAPI::post(QStringLiteral("Read.php"), none, at(base));
        co_return r.ok();
    } catch (const myAPI::ApiError &) {
        co_return false;
    }
}

// How a call that throws ApiError ended: "may be stored" when its request
// may have arrived, "not stored" when it never did, "returned" otherwise.
template <class T>
QCoro::Task<QString> howItEnded(QCoro::Task<T> task)
{
    try {
        co_await std::move(task);
    } catch (const myAPI::ApiError &e) {
        co_return e.mayHaveArrived ? QStringLiteral("may be stored") : QStringLiteral("not stored");
    }
    co_return QStringLiteral("returned");
}

// The same for a WriteResult.
QString howItEnded(const WriteResult &r)
{
    if (r.ok())
        return QStringLiteral("returned");
    if (r.notReached() && r.unanswered && r.mayBeStored
        && r.userMessage() == QLatin1String("client.NoAnswerMaybeStored"))
        return QStringLiteral("may be stored");
    return QStringLiteral("not stored");
}

struct TrialOutcome {
    QStringList failed;   // ids of writes that did not come back stored, with why
    int writes = 0;
    bool done = false;
};

// Two writes side by side; each that does not come back stored is noted.
QCoro::Task<> writeTwo(QString base, QString a, QString b, std::shared_ptr<TrialOutcome> out)
{
    auto first = write(base, a);
    auto second = write(base, b);
    const WriteResult ra = co_await std::move(first);
    const WriteResult rb = co_await std::move(second);
    out->writes += 2;
    if (!ra.ok())
        out->failed << a + QStringLiteral(": ") + ra.detail;
    if (!rb.ok())
        out->failed << b + QStringLiteral(": ") + rb.detail;
}

// Two writes side by side, reads every 300 ms for a little longer than the
// server's idle time, then two writes side by side again.
QCoro::Task<> trial(QString base, QString name, int idleMs, int startAfterMs, std::shared_ptr<TrialOutcome> out)
{
    co_await QCoro::sleepFor(std::chrono::milliseconds(startAfterMs));
    co_await writeTwo(base, name + QStringLiteral("/1"), name + QStringLiteral("/2"), out);
    QElapsedTimer reading;
    reading.start();
    while (reading.elapsed() < idleMs + 600) {
        co_await read(base);
        co_await QCoro::sleepFor(300ms);
    }
    co_await writeTwo(base, name + QStringLiteral("/3"), name + QStringLiteral("/4"), out);
    out->done = true;
}

} // namespace

class TestIdleConnections : public QObject
{
    Q_OBJECT

    std::unique_ptr<PreferenceSandbox> m_prefs;

private slots:
    void initTestCase()
    {
        m_prefs = std::make_unique<PreferenceSandbox>();
        QVERIFY(m_prefs->isValid());
    }
    void cleanup() { myAPI::dropKeptConnections(); }

    // The reuse age of a kept connection, pinned from both sides: a request
    // 100 ms after a reply rides the same connection, and one 650 ms after it
    // never meets a server that cuts requests arriving on a connection idle
    // 600 ms. A longer age (or none) loses that write; a much shorter one
    // opens a connection for every request.
    void keptConnectionIsReusedOnlyWhileFresh()
    {
        QVERIFY(myAPI::ConnectionLanes::kFreshForMs < 600);
        IdleClosingServers servers;
        const QString base = servers.add(600, IdleClosingServers::Close::WhenUsed);
        const auto first = run(write(base, QStringLiteral("first")));
        QVERIFY(first.ok() && first.value->ok());
        QTest::qWait(100);
        const auto soon = run(write(base, QStringLiteral("soon")));
        QVERIFY2(soon.ok() && soon.value->ok(), qPrintable(soon.ok() ? soon.value->detail : soon.why()));
        QCOMPARE(servers.connections(), 1);

        QTest::qWait(650);
        const auto later = run(write(base, QStringLiteral("later")));
        QVERIFY2(later.ok() && later.value->ok(), qPrintable(later.ok() ? later.value->detail : later.why()));
        QCOMPARE(servers.cut(), 0);
        QCOMPARE(servers.connections(), 2);
        const QHash<QString, int> stored = servers.stored();
        QCOMPARE(stored.size(), 3);
        for (auto it = stored.begin(); it != stored.end(); ++it)
            QCOMPARE(it.value(), 1);
    }

    // Services closing idle connections after 1.0, 1.5 and 2.0 s, both ways,
    // nine trials against each, every trial on a service of its own and all
    // under way at once: 216 writes, each stored once.
    void overlappingWritesAreNeverLost()
    {
        constexpr int kTrials = 9;
        constexpr int kKinds = 6;
        IdleClosingServers servers;
        QList<std::shared_ptr<TrialOutcome>> outcomes;
        for (const auto close : {IdleClosingServers::Close::OnTimer, IdleClosingServers::Close::WhenUsed}) {
            for (const int idleMs : {1000, 1500, 2000}) {
                for (int i = 0; i < kTrials; ++i) {
                    auto out = std::make_shared<TrialOutcome>();
                    outcomes << out;
                    const QString name = QStringLiteral("%1%2-%3")
                                             .arg(close == IdleClosingServers::Close::OnTimer ? "timer" : "used")
                                             .arg(idleMs)
                                             .arg(i);
                    trial(servers.add(idleMs, close), name, idleMs, i * 20, out);
                }
            }
        }
        QVERIFY(spinUntil([&] {
            return std::all_of(outcomes.begin(), outcomes.end(), [](const auto &o) { return o->done; });
        }));

        int writes = 0;
        QStringList failed;
        for (const auto &o : std::as_const(outcomes)) {
            writes += o->writes;
            failed << o->failed;
        }
        QCOMPARE(writes, kKinds * kTrials * 4);
        QVERIFY2(failed.isEmpty(), qPrintable(QStringLiteral("%1 of %2 writes lost:\n").arg(failed.size()).arg(writes)
                                              + failed.join(QLatin1Char('\n'))));
        const QHash<QString, int> stored = servers.stored();
        QCOMPARE(stored.size(), writes);
        for (auto it = stored.begin(); it != stored.end(); ++it)
            QVERIFY2(it.value() == 1, qPrintable(it.key() + QStringLiteral(" stored %1 times").arg(it.value())));
        QCOMPARE(servers.cut(), 0);
    }

    // A write whose connection closed before all of it went out never
    // reached the service as a request: it is sent once more, on a new
    // connection. One that went out whole may be stored: it is never sent
    // again, and says so.
    void writeCutOnItsWay_data()
    {
        QTest::addColumn<qsizetype>("bodyBytes");
        QTest::addColumn<qsizetype>("cutAfter");   // 0: once the whole request is in
        QTest::addColumn<bool>("stored");
        QTest::addColumn<int>("whole");            // requests that reached the server whole
        // Larger than what the socket buffers on both ends hold, so part of
        // it is still with the client at the cut.
        QTest::newRow("cut part-way: sent again") << qsizetype(24 * 1024 * 1024) << qsizetype(64 * 1024) << true << 1;
        QTest::newRow("cut after it arrived: left in doubt") << qsizetype(1024) << qsizetype(0) << false << 1;
    }

    void writeCutOnItsWay()
    {
        QFETCH(qsizetype, bodyBytes);
        QFETCH(qsizetype, cutAfter);
        QFETCH(bool, stored);
        QFETCH(int, whole);
        CuttingServer server(cutAfter);
        Fields f;
        f.append({QStringLiteral("id"), QStringLiteral("big")});
        f.append({QStringLiteral("pad"), QString(bodyBytes, QLatin1Char('a'))});
        const auto out = run(myAPI::postWrite(QStringLiteral("Write.php"), f, at(server.base())));
        QVERIFY(out.ok());
        const WriteResult r = *out.value;
        QCOMPARE(server.cut(), 1);
        QCOMPARE(server.whole(), whole);
        QCOMPARE(r.ok(), stored);
        if (!stored) {
            QVERIFY(r.notReached());
            QVERIFY(r.mayBeStored);
            QCOMPARE(r.userMessage(), QStringLiteral("client.NoAnswerMaybeStored"));
        }
    }

    // Every kind of write, whichever call posts it, arrives whole, its reply
    // is lost (the connection cut), and it is never sent again: exactly one
    // post reaches the server, and the caller hears that it may be stored
    // (or, where the call cannot say so, that it failed). A read is sent once
    // more and answered.
    void writeWithItsReplyLostGoesOutOnce_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<int>("whole");   // posts that reached the server whole
        for (const char *call : {"postWrite", "post", "shop record", "shop record (plain)", "payment link",
                                 "product picture", "profile picture", "picture removal", "json post",
                                 "multipart post"})
            QTest::newRow(call) << QString::fromLatin1(call) << 1;
        QTest::newRow("read") << QStringLiteral("read") << 2;
    }

    void writeWithItsReplyLostGoesOutOnce()
    {
        QFETCH(QString, call);
        QFETCH(int, whole);
        CuttingServer server(0);
        QString base = server.base();
        base.chop(1);
        m_prefs->clear();
        prefs::set(prefs::ServerName, base);
        prefs::set(prefs::CloudID, QStringLiteral("shop1"));
        prefs::set(prefs::PaymentGatewayUrl, base);

        Fields f;
        f.append({QStringLiteral("id"), QStringLiteral("one")});
        // "may be stored", or "failed" where the call can only say that.
        QString said;
        if (call == QLatin1String("postWrite")) {
            const auto r = run(myAPI::postWrite(QStringLiteral("AddThing.php"), f));
            QVERIFY(r.ok());
            said = howItEnded(*r.value);
        } else if (call == QLatin1String("post")) {
            const auto r = run(howItEnded(myAPI::post(QStringLiteral("UpdateZone.php"), f)));
            QVERIFY(r.ok());
            said = *r.value;
        } else if (call == QLatin1String("read")) {
            const auto r = run(myAPI::post(QStringLiteral("GetThing.php"), f));
            QVERIFY2(r.ok() && r.value->ok(), qPrintable(r.why()));
            said = QStringLiteral("answered");
        } else if (call == QLatin1String("shop record")) {
            myAPI::OwnerSaveFields o;
            o.ownerName = QStringLiteral("Shop");
            const auto r = run(myAPI::saveOwnerRecord(o, QString()));
            QVERIFY(r.ok());
            said = howItEnded(r.value->record);
        } else if (call == QLatin1String("shop record (plain)")) {
            const auto r = run(howItEnded(myAPI::saveOwnerInfo(myAPI::OwnerSaveFields{})));
            QVERIFY(r.ok());
            said = *r.value;
        } else if (call == QLatin1String("payment link")) {
            const auto r = run(myAPI::securePaymentLink(QStringLiteral("m"), QStringLiteral("k"), QStringLiteral("10"),
                                                        QStringLiteral("R1")));
            QVERIFY(r.ok());
            QVERIFY(!r.value->has_value());
            said = QStringLiteral("failed");
        } else if (call == QLatin1String("product picture")) {
            const auto r = run(howItEnded(myAPI::uploadProductImage(QStringLiteral("7"), QStringLiteral("P7"), "\xff\xd8\xff")));
            QVERIFY(r.ok());
            said = *r.value;
        } else if (call == QLatin1String("profile picture")) {
            const auto r = run(myAPI::uploadProfilePicture(QStringLiteral("m1.png"), "\x89PNG"));
            QVERIFY(r.ok());
            said = howItEnded(*r.value);
        } else if (call == QLatin1String("picture removal")) {
            const auto r = run(myAPI::removeProductImage(QStringLiteral("7.jpg")));
            QVERIFY(r.ok());
            QVERIFY(!*r.value);
            said = QStringLiteral("failed");
        } else if (call == QLatin1String("json post")) {
            const myAPI::Headers none;
            const auto r = run(howItEnded(myAPI::postJson(QUrl(base + QStringLiteral("/any")), "{}", none)));
            QVERIFY(r.ok());
            said = *r.value;
        } else if (call == QLatin1String("multipart post")) {
            myAPI::FilePart file;
            file.field = QStringLiteral("filUpload");
            file.fileName = QStringLiteral("logo.bmp");
            file.content = "BM";
            const auto r = run(howItEnded(myAPI::postMultipart(QUrl(base + QStringLiteral("/any")), f, file)));
            QVERIFY(r.ok());
            said = *r.value;
        } else {
            QFAIL("unknown call");
        }
        QCOMPARE(server.cut(), 1);
        QCOMPARE(server.whole(), whole);
        if (said != QLatin1String("failed") && said != QLatin1String("answered"))
            QCOMPARE(said, QStringLiteral("may be stored"));
    }
};

QTEST_GUILESS_MAIN(TestIdleConnections)
#include "tst_idle_connections.moc"
