// The real app, signed in, quits cleanly every way a till is ended: by its
// window, by signing out and closing it, and on SIGTERM (a shutdown, a
// service manager), SIGINT and SIGHUP. Each exits 0, with no report of the
// allocator or the sanitizers (a global of the first window's code, built
// twice into the process, was destroyed twice at every quit), its save
// journal closed, and the one-app lock free for the next start.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "AppProcess.h"
#include "ServiceFixture.h"

#include <csignal>
#include <memory>

using brontel::test::ServiceFixture;

namespace {

constexpr int kWait = 90000;

QString folderOf(const QTemporaryDir &home) { return QDir(home.path()).filePath(QStringLiteral("Brontel")); }

void writePreferences(const QTemporaryDir &home, const ServiceFixture &service)
{
    QDir().mkpath(folderOf(home));
    QFile ini(QDir(folderOf(home)).filePath(QStringLiteral("Brontel.ini")));
    if (ini.open(QIODevice::WriteOnly))
        ini.write("[General]\nlanguageCode=en\nServerName=" + service.baseUrl().toUtf8() + "\nCloudID="
                  + service.cloudId().toUtf8() + "\n");
}

// What the process wrote on standard error so far.
QString &errorsOf(QProcess &p, QString &seen)
{
    seen += QString::fromLocal8Bit(p.readAllStandardError());
    return seen;
}

// What no clean quit prints: the allocator's and the sanitizers' reports.
const QStringList kFaults = {QStringLiteral("corrupted"), QStringLiteral("double free"), QStringLiteral("free():"),
                             QStringLiteral("AddressSanitizer"), QStringLiteral("runtime error"),
                             QStringLiteral("LeakSanitizer")};

} // namespace

class TestAppQuit : public QObject
{
    Q_OBJECT
    std::unique_ptr<ServiceFixture> m_service;

private slots:
    void initTestCase()
    {
        m_service = std::make_unique<ServiceFixture>();
        QVERIFY2(m_service->isRunning(), qPrintable(m_service->errorText()));
    }

    void quitsCleanly_data()
    {
        QTest::addColumn<QByteArrayList>("commands");   // after the sign-in
        QTest::addColumn<int>("signal");                 // 0: none
        QTest::newRow("the window closed") << QByteArrayList{"close"} << 0;
        QTest::newRow("signed out, then closed") << QByteArrayList{"signout", "close"} << 0;
        QTest::newRow("SIGTERM") << QByteArrayList{} << int(SIGTERM);
        QTest::newRow("SIGINT") << QByteArrayList{} << int(SIGINT);
        QTest::newRow("SIGHUP") << QByteArrayList{} << int(SIGHUP);
    }
    void quitsCleanly()
    {
        QFETCH(QByteArrayList, commands);
        QFETCH(int, signal);
        QTemporaryDir home;
        writePreferences(home, *m_service);
        auto app = startAppProcess(QStringLiteral(BRONTEL_DRIVEN_PATH), home);
        QVERIFY(app->waitForStarted(10000));
        app->write("signin owner " + m_service->demoPassword().toUtf8() + "\n");
        QString err;
        QTRY_VERIFY2_WITH_TIMEOUT(errorsOf(*app, err).contains(QStringLiteral("driver: page HomePage"))
                                      || app->state() == QProcess::NotRunning,
                                  qPrintable(err), kWait);
        QVERIFY2(app->state() == QProcess::Running, qPrintable(err));

        for (const QByteArray &c : commands) {
            app->write(c + "\n");
            // Signed out: the sign-in screen comes back before the close.
            if (c == "signout") {
                QTRY_VERIFY2_WITH_TIMEOUT(errorsOf(*app, err).count(QStringLiteral("driver: page LoginScreen")) >= 2
                                              || app->state() == QProcess::NotRunning,
                                          qPrintable(err), kWait);
            }
        }
        if (signal)
            ::kill(pid_t(app->processId()), signal);
        QVERIFY2(app->waitForFinished(kWait), qPrintable(err));
        errorsOf(*app, err);
        QVERIFY2(app->exitStatus() == QProcess::NormalExit, qPrintable(err));
        QVERIFY2(app->exitCode() == 0, qPrintable(err));
        for (const QString &fault : kFaults)
            QVERIFY2(!err.contains(fault), qPrintable(err));
        // The journal was open (the start settles what a closed app left)
        // and is closed: its log copied into it and gone.
        const QString journal = QDir(folderOf(home)).filePath(QStringLiteral("Brontel.journal.sqlite"));
        QVERIFY(QFile::exists(journal));
        QVERIFY2(!QFile::exists(journal + QStringLiteral("-wal")), qPrintable(err));

        // The next start is not refused.
        auto next = startAppProcess(QStringLiteral(BRONTEL_APP_PATH), home);
        QString nextErr;
        QTRY_VERIFY2_WITH_TIMEOUT(errorsOf(*next, nextErr).contains(QStringLiteral("[main] Loaded the rest of the app"))
                                      || next->state() == QProcess::NotRunning,
                                  qPrintable(nextErr), kWait);
        QVERIFY2(next->state() == QProcess::Running, qPrintable(nextErr));
        // Ended by SIGTERM, it quits as cleanly before any sign-in.
        ::kill(pid_t(next->processId()), SIGTERM);
        QVERIFY(next->waitForFinished(kWait));
        errorsOf(*next, nextErr);
        QCOMPARE(next->exitStatus(), QProcess::NormalExit);
        QVERIFY2(next->exitCode() == 0, qPrintable(nextErr));
    }
};

QTEST_GUILESS_MAIN(TestAppQuit)
#include "tst_app_quit.moc"
