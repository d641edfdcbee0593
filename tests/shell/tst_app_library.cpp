// The app executable shows its first window with Qt Widgets alone and then
// starts the rest of the app from the module beside itself, only when that
// module comes from its own build. A module that is missing, not one, or of
// another build is said, in the user's language, and never run (no other
// path is tried); the app stays up on that message instead of crashing.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "../support/AppProcess.h"

#include <memory>

namespace {

constexpr int kWait = 60000;

void writeLanguage(const QTemporaryDir &home, const QString &language)
{
    const QString folder = QDir(home.path()).filePath(QStringLiteral("Brontel"));
    QDir().mkpath(folder);
    QFile ini(QDir(folder).filePath(QStringLiteral("Brontel.ini")));
    if (ini.open(QIODevice::WriteOnly))
        ini.write("[General]\nlanguageCode=" + language.toLatin1() + "\n");
}


// Standard error so far, read as it comes.
QString errorsOf(QProcess &p, QString &seen)
{
    seen += QString::fromLocal8Bit(p.readAllStandardError());
    return seen;
}

void stop(QProcess &p)
{
    if (p.state() == QProcess::NotRunning)
        return;
    p.kill();
    p.waitForFinished(10000);
}

} // namespace

class TestAppLibrary : public QObject
{
    Q_OBJECT

private slots:
    void loadsTheRest()
    {
        QTemporaryDir home;
        writeLanguage(home, QStringLiteral("en"));
        auto app = startAppProcess(QStringLiteral(BRONTEL_APP_PATH), home);
        QVERIFY(app->waitForStarted(10000));
        QString err;
        QTRY_VERIFY2_WITH_TIMEOUT(errorsOf(*app, err).contains(QStringLiteral("[main] Loaded the rest of the app"))
                                      || app->state() == QProcess::NotRunning,
                                  qPrintable(err), kWait);
        QVERIFY2(err.contains(QStringLiteral("[main] Loaded the rest of the app")), qPrintable(err));
        QCOMPARE(app->state(), QProcess::Running);
        stop(*app);
    }

    void moduleNotOfThisBuildIsRefused_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("module");   // beside the copy: "" none, "junk", or another build's
        QTest::addColumn<QString>("said");
        const QString other = QStringLiteral(BRONTEL_OTHER_BUILD_MODULE);
        QTest::newRow("none, en") << QStringLiteral("en") << QString() << QStringLiteral("is not beside the program");
        QTest::newRow("none, th") << QStringLiteral("th") << QString() << QStringLiteral("ไม่พบส่วนที่เหลือของโปรแกรม");
        QTest::newRow("not a library, en") << QStringLiteral("en") << QStringLiteral("junk")
                                           << QStringLiteral("comes from another build of Brontel (none;");
        QTest::newRow("another build, en") << QStringLiteral("en") << other
                                           << QStringLiteral("comes from another build of Brontel (another-build;");
        QTest::newRow("another build, th") << QStringLiteral("th") << other
                                           << QStringLiteral("มาจาก Brontel คนละรุ่นกัน (another-build");
    }
    void moduleNotOfThisBuildIsRefused()
    {
        QFETCH(QString, language);
        QFETCH(QString, module);
        QFETCH(QString, said);
        QTemporaryDir home;
        writeLanguage(home, language);
        // A copy of the executable, as an install would put it, with the
        // module beside it (or none); the build's own module is not taken.
        QTemporaryDir install;
        const QString program = QDir(install.path()).filePath(QStringLiteral("brontel"));
        QVERIFY(QFile::copy(QStringLiteral(BRONTEL_APP_PATH), program));
        const QString beside = QDir(install.path()).filePath(QStringLiteral(BRONTEL_APP_LIBRARY_NAME));
        if (module == u"junk") {
            QFile broken(beside);
            QVERIFY(broken.open(QIODevice::WriteOnly));
            broken.write("not a library\n");
        } else if (!module.isEmpty()) {
            QVERIFY(QFile::copy(module, beside));
        }
        auto app = startAppProcess(program, home);
        QVERIFY(app->waitForStarted(10000));
        QString err;
        QTRY_VERIFY2_WITH_TIMEOUT(errorsOf(*app, err).contains(said) || app->state() == QProcess::NotRunning,
                                  qPrintable(err), kWait);
        QVERIFY2(err.contains(said), qPrintable(err));
        QVERIFY2(err.contains(QStringLiteral(BRONTEL_APP_LIBRARY_NAME)), qPrintable(err));
        // Not one line of it ran.
        QVERIFY2(!err.contains(QStringLiteral("other build:")), qPrintable(err));
        QVERIFY2(!err.contains(QStringLiteral("[main] Loaded the rest of the app")), qPrintable(err));
        // Still up, on the message.
        QCOMPARE(app->state(), QProcess::Running);
        stop(*app);
    }
};

QTEST_GUILESS_MAIN(TestAppLibrary)
#include "tst_app_library.moc"
