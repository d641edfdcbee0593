// The app executable shows its first window with Qt Widgets alone and then
// loads the rest of the app from its library: from the build, or from beside
// itself. A library that cannot be loaded is said, in the user's language,
// and the app stays up on that message instead of crashing.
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

    void brokenLibraryIsSaid_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("said");
        QTest::newRow("en") << QStringLiteral("en") << QStringLiteral("could not load the rest of the app");
        QTest::newRow("th") << QStringLiteral("th") << QStringLiteral("โหลดส่วนที่เหลือของโปรแกรม");
    }
    void brokenLibraryIsSaid()
    {
        QFETCH(QString, language);
        QFETCH(QString, said);
        QTemporaryDir home;
        writeLanguage(home, language);
        // A copy of the executable with a library beside it that is not one:
        // the one beside is taken before the build's.
        QTemporaryDir install;
        const QString program = QDir(install.path()).filePath(QStringLiteral("brontel"));
        QVERIFY(QFile::copy(QStringLiteral(BRONTEL_APP_PATH), program));
        {
            QFile broken(QDir(install.path()).filePath(QStringLiteral(BRONTEL_APP_LIBRARY_NAME)));
            QVERIFY(broken.open(QIODevice::WriteOnly));
            broken.write("not a library\n");
        }
        auto app = startAppProcess(program, home);
        QVERIFY(app->waitForStarted(10000));
        QString err;
        QTRY_VERIFY2_WITH_TIMEOUT(errorsOf(*app, err).contains(said) || app->state() == QProcess::NotRunning,
                                  qPrintable(err), kWait);
        QVERIFY2(err.contains(said), qPrintable(err));
        QVERIFY2(err.contains(QStringLiteral(BRONTEL_APP_LIBRARY_NAME)), qPrintable(err));
        QVERIFY2(!err.contains(QStringLiteral("[main] Loaded the rest of the app")), qPrintable(err));
        // Still up, on the message.
        QCOMPARE(app->state(), QProcess::Running);
        stop(*app);
    }
};

QTEST_GUILESS_MAIN(TestAppLibrary)
#include "tst_app_library.moc"
