// How long a service call takes through the app's own client against the
// stand-in service on loopback: 100 sequential calls on one kept-alive
// connection beside the same 100 calls each on a new connection.
#include "CallRunner.h"
#include "ServiceFixture.h"

#include "client/ApiCore.h"
#include "shell/PreferenceStore.h"

#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QTest>

using brontel::test::PreferenceSandbox;
using brontel::test::ServiceFixture;

namespace {

constexpr int kCalls = 100;

// One small read, as a product tap makes several of.
QCoro::Task<int> oneCall()
{
    myAPI::Fields none;
    const myAPI::Reply reply = co_await myAPI::post(QStringLiteral("GetPaymentTypeListAll.php"), none);
    co_return reply.status;
}

} // namespace

class BenchClient : public QObject
{
    Q_OBJECT
    std::unique_ptr<ServiceFixture> m_service;
    std::unique_ptr<PreferenceSandbox> m_prefs;

    // Runs the calls, each on a new connection when `fresh`; returns ms per call.
    double calls(bool fresh)
    {
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < kCalls; ++i) {
            if (fresh)
                myAPI::dropKeptConnections();
            const auto out = brontel::test::run(oneCall());
            if (!out.ok() || *out.value != 200) {
                qWarning() << "call failed:" << out.why();
                return -1;
            }
        }
        return double(t.nsecsElapsed()) / 1e6 / kCalls;
    }

private slots:
    void initTestCase()
    {
        m_service = std::make_unique<ServiceFixture>();
        QVERIFY2(m_service->isRunning(), qPrintable(m_service->errorText()));
        m_prefs = std::make_unique<PreferenceSandbox>(*m_service);
        // A call that hangs ends the run in 10 s rather than 30.
        prefs::set(prefs::ServiceTimeoutMs, 10000);
        QVERIFY(calls(false) > 0); // warm up the service's statement cache and the connection
    }

    void keptAlive()
    {
        double perCall = 0;
        QBENCHMARK { perCall = calls(false); }
        QVERIFY(perCall > 0);
        qInfo("kept-alive: %.3f ms per call (%d calls)", perCall, kCalls);
    }

    void freshConnections()
    {
        double perCall = 0;
        QBENCHMARK { perCall = calls(true); }
        QVERIFY(perCall > 0);
        qInfo("fresh connection: %.3f ms per call (%d calls)", perCall, kCalls);
    }

    void cleanupTestCase() { myAPI::dropKeptConnections(); }
};

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Brontel"));
    QCoreApplication::setApplicationName(QStringLiteral("Brontel"));
    PreferenceStore::useIniFormat();
    // The client writes every reply body to the console; keep the figures readable.
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
    BenchClient b;
    return QTest::qExec(&b, argc, argv);
}

#include "bench_client.moc"
