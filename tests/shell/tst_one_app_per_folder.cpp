// One app per preference folder, with the app itself: a second copy on the
// same folder refuses to start, says why in the terminal's language and
// exits non-zero; a lock left by a killed app does not block the next start,
// and a lock held for long is not taken for a stale one. Nothing a gone
// process left in the lock file blocks a start: an empty file (a power cut
// between its creation and its write), a pid that is gone, a pid that is the
// new app's own (reused after a restart), or something that is no pid.
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#include "../support/AppProcess.h"

#include <memory>

namespace {

// The lock's file and the preference file, as main sets the store up under
// XDG_CONFIG_HOME.
QString folderOf(const QTemporaryDir &home) { return QDir(home.path()).filePath(QStringLiteral("Brontel")); }
QString lockOf(const QTemporaryDir &home) { return QDir(folderOf(home)).filePath(QStringLiteral("Brontel.lock")); }

// The pid the lock file names; 0 while there is none.
qint64 holder(const QTemporaryDir &home)
{
    QLockFile probe(lockOf(home));
    qint64 pid = 0;
    QString host, app;
    return probe.getLockInfo(&pid, &host, &app) ? pid : 0;
}

void stop(QProcess &p)
{
    if (p.state() == QProcess::NotRunning)
        return;
    p.kill();
    p.waitForFinished(10000);
}

} // namespace

class TestOneAppPerFolder : public QObject
{
    Q_OBJECT

private slots:
    void secondCopyRefuses_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("said");
        QTest::newRow("en") << QStringLiteral("en") << QStringLiteral("is already running on this terminal");
        QTest::newRow("th") << QStringLiteral("th") << QStringLiteral("เปิดอยู่แล้วบนเครื่องนี้");
    }
    void secondCopyRefuses()
    {
        QFETCH(QString, language);
        QFETCH(QString, said);
        QTemporaryDir home;
        QVERIFY(QDir().mkpath(folderOf(home)));
        {
            QFile ini(QDir(folderOf(home)).filePath(QStringLiteral("Brontel.ini")));
            QVERIFY(ini.open(QIODevice::WriteOnly));
            ini.write("[General]\nlanguageCode=" + language.toLatin1() + "\n");
        }

        auto first = startAppProcess(QStringLiteral(BRONTEL_APP_PATH), home);
        QVERIFY(first->waitForStarted(10000));
        QTRY_COMPARE_WITH_TIMEOUT(holder(home), first->processId(), 30000);
        // Held for an hour: age does not make a running app's lock stale.
        {
            QFile lock(lockOf(home));
            QVERIFY(lock.open(QIODevice::ReadWrite));
            QVERIFY(lock.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
        }

        auto second = startAppProcess(QStringLiteral(BRONTEL_APP_PATH), home);
        QVERIFY(second->waitForFinished(30000));
        QCOMPARE(second->exitStatus(), QProcess::NormalExit);
        QVERIFY(second->exitCode() != 0);
        const QString err = QString::fromLocal8Bit(second->readAllStandardError());
        QVERIFY2(err.contains(said), qPrintable(err));
        QVERIFY2(err.contains(QString::number(first->processId())), qPrintable(err));
        QCOMPARE(first->state(), QProcess::Running);
        QCOMPARE(holder(home), first->processId());

        // Killed: its lock stays behind, naming a process that is gone.
        first->kill();
        QVERIFY(first->waitForFinished(10000));
        QVERIFY(QFile::exists(lockOf(home)));

        auto third = startAppProcess(QStringLiteral(BRONTEL_APP_PATH), home);
        QVERIFY(third->waitForStarted(10000));
        QTRY_COMPARE_WITH_TIMEOUT(holder(home), third->processId(), 30000);
        QCOMPARE(third->state(), QProcess::Running);
        stop(*third);
    }

    void leftLockNeverBlocks_data()
    {
        QTest::addColumn<QByteArray>("left");   // "$$": the starting app's own pid; "dead": a gone one's
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("a gone process") << QByteArray("dead");
        QTest::newRow("the app's own pid") << QByteArray("$$");
        QTest::newRow("not a pid") << QByteArray("\x01\xfe garbage\n");
    }
    void leftLockNeverBlocks()
    {
        QFETCH(QByteArray, left);
        QTemporaryDir home;
        QVERIFY(QDir().mkpath(folderOf(home)));
        {
            QFile ini(QDir(folderOf(home)).filePath(QStringLiteral("Brontel.ini")));
            QVERIFY(ini.open(QIODevice::WriteOnly));
            ini.write("[General]\nlanguageCode=en\n");
        }
        QByteArray content = left;
        if (left == "dead") {
            QProcess gone;
            gone.start(QStringLiteral("/bin/true"), {});
            QVERIFY(gone.waitForFinished(10000));
            content = QByteArray::number(gone.processId()) + "\nBrontel\n" + QSysInfo::machineHostName().toUtf8() + "\n";
        }
        if (left != "$$") {
            QFile lock(lockOf(home));
            QVERIFY(lock.open(QIODevice::WriteOnly));
            lock.write(content);
        }
        // The shell writes its own pid into the lock and becomes the app:
        // the app starts on a lock naming itself.
        const QString script = left == "$$"
            ? QStringLiteral("printf '%s\\nBrontel\\n' $$ > \"$1\"; exec \"$2\"")
            : QStringLiteral("exec \"$2\"");
        auto app = startAppProcess(QStringLiteral("/bin/sh"), home,
                                   {QStringLiteral("-c"), script, QStringLiteral("sh"), lockOf(home),
                                    QStringLiteral(BRONTEL_APP_PATH)});
        QVERIFY(app->waitForStarted(10000));
        QString err;
        QTRY_VERIFY2_WITH_TIMEOUT((err += QString::fromLocal8Bit(app->readAllStandardError()))
                                          .contains(QStringLiteral("[main] Loaded the rest of the app"))
                                      || app->state() == QProcess::NotRunning,
                                  qPrintable(err), 60000);
        QVERIFY2(app->state() == QProcess::Running, qPrintable(err));
        QCOMPARE(holder(home), app->processId());

        // And it still keeps a second copy out, naming itself.
        auto second = startAppProcess(QStringLiteral(BRONTEL_APP_PATH), home);
        QVERIFY(second->waitForFinished(30000));
        QVERIFY(second->exitCode() != 0);
        const QString refused = QString::fromLocal8Bit(second->readAllStandardError());
        QVERIFY2(refused.contains(QStringLiteral("(process %1)").arg(app->processId())), qPrintable(refused));
        QCOMPARE(app->state(), QProcess::Running);
        stop(*app);
    }
};

QTEST_GUILESS_MAIN(TestOneAppPerFolder)
#include "tst_one_app_per_folder.moc"
