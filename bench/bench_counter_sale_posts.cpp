// What a counter sale's save costs through the app's own client against the
// stand-in service on loopback: the whole save (order, kitchen rows, receipt,
// payment, lines, stock) of a two-item cash sale, run back to back and after
// a pause at the till of 0.7 s and 1.5 s, so the connection it finds is warm,
// a little idle, or closed. Prints the median and mean milliseconds per sale,
// the posts a sale made and the connections it opened (counted as the closed
// connections the kernel keeps in TIME_WAIT for the service's port; Linux).
#include "CallRunner.h"
#include "SaleRows.h"
#include "ServiceFixture.h"

#include "client/ApiCore.h"
#include "sale/CounterSaleReceipt.h"
#include "shell/PreferenceStore.h"
#include "shell/SettingKeys.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLoggingCategory>
#include <QTest>

#include <algorithm>

using brontel::test::PreferenceSandbox;
using brontel::test::ServiceFixture;

namespace {

constexpr int kSales = 15;
const QString kDevice = QStringLiteral("BENCHPOS");

int g_posts = 0;
QtMessageHandler g_previous = nullptr;

// Every post writes "res: " and its body; counting them counts the posts.
void countPosts(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.startsWith(QLatin1String("res: ")))
        ++g_posts;
    else if (type != QtDebugMsg && g_previous)
        g_previous(type, context, message);
}

// Closed connections to or from `port` still in TIME_WAIT: each connection
// closed leaves one, on the side that closed it first, for a minute.
int closedConnections(quint16 port)
{
    int n = 0;
    QFile f(QStringLiteral("/proc/net/tcp"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray hexPort = QByteArray::number(port, 16).toUpper().rightJustified(4, '0');
    for (const QByteArray &line : f.readAll().split('\n')) {
        const QList<QByteArray> cols = line.simplified().split(' ');
        if (cols.size() < 4 || cols.at(3) != "06")
            continue;
        if (cols.at(1).endsWith(":" + hexPort) || cols.at(2).endsWith(":" + hexPort))
            ++n;
    }
    return n;
}

} // namespace

class BenchCounterSalePosts : public QObject
{
    Q_OBJECT
    std::unique_ptr<ServiceFixture> m_service;
    std::unique_ptr<PreferenceSandbox> m_prefs;

    bool sale()
    {
        const CounterSaleInput in = brontel::test::plainCounterSale(
            {brontel::test::cartRow("9", QStringLiteral("Coconut water"), "1", "60"),
             brontel::test::cartRow("7", QStringLiteral("Mango sticky rice"), "1", "40")},
            QStringLiteral("100.0"), QStringLiteral("POS"), kDevice);
        CounterSaleReceipt receipt;
        const auto out = brontel::test::run(receipt.savePOS(in, brontel::test::cashPayment(QStringLiteral("100"))));
        return out.ok() && *out.value;
    }

private slots:
    void initTestCase()
    {
        m_service = std::make_unique<ServiceFixture>();
        QVERIFY2(m_service->isRunning(), qPrintable(m_service->errorText()));
        m_prefs = std::make_unique<PreferenceSandbox>(*m_service);
        prefs::set(prefs::ServiceTimeoutMs, 10000);
        prefs::set(prefs::DeviceID, kDevice);
        prefs::set(prefs::PosID, QStringLiteral("01"));
        g_previous = qInstallMessageHandler(countPosts);
        QVERIFY(sale());   // warms the service's statement cache
    }

    void perSale_data()
    {
        QTest::addColumn<int>("pauseMs");
        QTest::newRow("back to back") << 0;
        QTest::newRow("after 0.7 s") << 700;
        QTest::newRow("after 1.5 s") << 1500;
    }

    void perSale()
    {
        QFETCH(int, pauseMs);
        QList<double> ms;
        int posts = 0;
        // Whatever the last row left open closes first.
        myAPI::dropKeptConnections();
        QTest::qWait(100);
        const int closedBefore = closedConnections(m_service->port());
        for (int i = 0; i < kSales; ++i) {
            if (pauseMs > 0)
                QTest::qWait(pauseMs);
            g_posts = 0;
            QElapsedTimer t;
            t.start();
            QVERIFY(sale());
            ms << double(t.nsecsElapsed()) / 1e6;
            posts = g_posts;
        }
        myAPI::dropKeptConnections();
        QTest::qWait(100);
        const double opened = double(closedConnections(m_service->port()) - closedBefore) / kSales;
        std::sort(ms.begin(), ms.end());
        double sum = 0;
        for (double m : ms)
            sum += m;
        qInfo("%s: median %.2f ms, mean %.2f ms per sale, %d posts and %.1f connections a sale (%d sales)",
              QTest::currentDataTag(), ms.at(ms.size() / 2), sum / ms.size(), posts, opened, kSales);
    }

    void cleanupTestCase()
    {
        qInstallMessageHandler(g_previous);
        myAPI::dropKeptConnections();
    }
};

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Brontel"));
    QCoreApplication::setApplicationName(QStringLiteral("Brontel"));
    PreferenceStore::useIniFormat();
    BenchCounterSalePosts b;
    return QTest::qExec(&b, argc, argv);
}

#include "bench_counter_sale_posts.moc"
