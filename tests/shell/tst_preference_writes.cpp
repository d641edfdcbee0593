// Preferences are written off the UI thread: what is set is read back at
// once through any store object, reaches the file in the order it was set,
// is there after a flush and at the app's end, and a file that cannot be
// written is said, the values kept. The file is read by a second process,
// which has nothing of this one's in memory.

#include "shell/PreferenceStore.h"
#include "TestSettings.h"

#include <QCoro/QCoroTask>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

#include <cstdio>

namespace {

const QString kRule = QStringLiteral("Kind/k1/rule");

// The values a fresh start of the app reads from `folder`: one line per
// key, "-" for an absent one.
QStringList readInAnotherProcess(const QString &folder, const QList<QByteArray> &keys)
{
    QStringList args{QStringLiteral("--read"), folder};
    for (const QByteArray &k : keys)
        args << QString::fromLatin1(k);
    QProcess p;
    p.start(QCoreApplication::applicationFilePath(), args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {QStringLiteral("reader failed")};
    return QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QStringList readInAnotherProcess(const QList<QByteArray> &keys)
{
    return readInAnotherProcess(QFileInfo(QFileInfo(PreferenceStore::currentFileName()).path()).path(), keys);
}

const QByteArray kUser = prefs::UserName.name;
const QByteArray kJournalRule = QByteArray(prefs::SaveJournal.name) + '/' + kRule.toLatin1();

} // namespace

class TestPreferenceWrites : public QObject
{
    Q_OBJECT
    TestSettings settings;

private slots:
    void init() { TestSettings::clear(); }
    void cleanup() { PreferenceStore::setSyncDelayForBench(0, false); }

    void readBackAtOnceThenOnDisk()
    {
        // A slow disk: nothing below waits for it until the flush.
        PreferenceStore::setSyncDelayForBench(100, false);
        {
            PreferenceStore a;
            a.set(prefs::UserName, QStringLiteral("anna"));
            a.setValue(prefs::SaveJournal, kRule, QStringLiteral("undo"));
            // Another store object, and the one-off read, see it at once.
            const PreferenceStore b;
            QCOMPARE(b.get(prefs::UserName), QStringLiteral("anna"));
            QCOMPARE(b.childGroups(prefs::SaveJournal, QString()), QStringList{QStringLiteral("Kind")});
            QCOMPARE(b.childKeys(prefs::SaveJournal, QStringLiteral("Kind/k1")), QStringList{QStringLiteral("rule")});
        }
        QCOMPARE(prefs::get(prefs::UserName), QStringLiteral("anna"));
        QVERIFY(PreferenceStore::flushNow());
        QCOMPARE(readInAnotherProcess({kUser, kJournalRule}), (QStringList{"anna", "undo"}));

        // A removed group is gone from both.
        PreferenceStore().remove(prefs::SaveJournal, QString());
        QVERIFY(!PreferenceStore().value(prefs::SaveJournal, kRule).isValid());
        QVERIFY(PreferenceStore::flushNow());
        QCOMPARE(readInAnotherProcess({kUser, kJournalRule}), (QStringList{"anna", "-"}));
    }

    // Two store objects set and remove in turns while earlier writes are on
    // their way: the last change wins, in memory and on disk.
    void lastChangeWins_data()
    {
        QTest::addColumn<QStringList>("changes");   // "a=v" / "b=v" sets through store a / b, "a-" / "b-" removes
        QTest::addColumn<QString>("last");         // "-" when absent
        QStringList turns;
        for (int i = 0; i < 40; ++i)
            turns << QStringLiteral("%1=%2").arg(i % 2 ? QLatin1Char('b') : QLatin1Char('a')).arg(i);
        QTest::newRow("forty sets in turns") << turns << "39";
        QTest::newRow("set, then removed by the other") << QStringList{"a=1", "b=2", "a-"} << "-";
        QTest::newRow("removed, then set by the other") << QStringList{"a=1", "b-", "a-", "b=4"} << "4";
    }
    void lastChangeWins()
    {
        QFETCH(QStringList, changes);
        QFETCH(QString, last);
        PreferenceStore::setSyncDelayForBench(3, false);
        PreferenceStore a;
        PreferenceStore b;
        for (const QString &c : changes) {
            PreferenceStore &s = c.startsWith(QLatin1Char('a')) ? a : b;
            if (c.at(1) == QLatin1Char('-'))
                s.remove(prefs::UserName);
            else
                s.set(prefs::UserName, c.mid(2));
            // Lets the writes start, so later ones meet earlier ones on the way.
            QCoreApplication::processEvents();
        }
        QCOMPARE(b.stored(prefs::UserName).value_or(QStringLiteral("-")), last);
        QVERIFY(QCoro::waitFor(a.onDisk()));
        QCOMPARE(readInAnotherProcess({kUser}), QStringList{last});
    }

    // A write on its way never holds the event loop: a turn queued after
    // the value was set runs before the write is on disk.
    void theLoopTurnsWhileAWriteIsOnItsWay()
    {
        PreferenceStore::setSyncDelayForBench(300, false);
        QStringList order;
        PreferenceStore s;
        s.set(prefs::UserName, QStringLiteral("bo"));
        QTimer::singleShot(0, [&] { order << QStringLiteral("turn"); });
        const bool written = QCoro::waitFor([&]() -> QCoro::Task<bool> {
            const bool ok = co_await s.onDisk();
            order << QStringLiteral("on disk");
            co_return ok;
        }());
        QVERIFY(written);
        QCOMPARE(order, (QStringList{"turn", "on disk"}));
    }

    // A folder the file cannot be written in: the await says so, problem()
    // says why, the value is still read; once the folder is fixed, the next
    // await writes it.
    void unwritableFolderIsReported_data()
    {
        QTest::addColumn<bool>("readOnly");   // else the app's folder is a file
        QTest::newRow("read-only folder") << true;
        QTest::newRow("a file where the folder goes") << false;
    }
    void unwritableFolderIsReported()
    {
        QFETCH(bool, readOnly);
        QTemporaryDir root;
        const QString appFolder = root.filePath(QStringLiteral("Brontel"));
        if (readOnly) {
            QVERIFY(QDir().mkpath(appFolder));
            QVERIFY(QFile::setPermissions(appFolder, QFile::ReadOwner | QFile::ExeOwner));
            QFile probe(appFolder + QStringLiteral("/probe"));
            if (probe.open(QIODevice::WriteOnly))
                QSKIP("this user writes into a read-only folder");
        } else {
            QFile blocker(appFolder);
            QVERIFY(blocker.open(QIODevice::WriteOnly));
        }
        const auto back = qScopeGuard([&] {
            QFile::setPermissions(appFolder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            PreferenceStore::useFolder(settings.dir.path());
        });
        PreferenceStore::useFolder(root.path());

        PreferenceStore s;
        s.set(prefs::UserName, QStringLiteral("kept"));
        QVERIFY(!QCoro::waitFor(s.onDisk()));
        QCOMPARE(s.problem(), QStringLiteral("preference store not accessible"));
        QCOMPARE(PreferenceStore().get(prefs::UserName), QStringLiteral("kept"));
        QVERIFY(!PreferenceStore::flushNow());

        if (readOnly) {
            QVERIFY(QFile::setPermissions(appFolder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        } else {
            QVERIFY(QFile::remove(appFolder));
            QVERIFY(QDir().mkpath(appFolder));
        }
        QVERIFY(QCoro::waitFor(s.onDisk()));
        QCOMPARE(s.problem(), QString());
        QCOMPARE(readInAnotherProcess(root.path(), {kUser}), QStringList{"kept"});
    }

    // The app ends right after a value is set, its write not yet done: the
    // value is on disk all the same.
    void aValueSetJustBeforeTheEndIsWritten()
    {
        QTemporaryDir folder;
        QProcess p;
        p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--set-and-end"), folder.path()});
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 0);
        QCOMPARE(readInAnotherProcess(folder.path(), {kUser}), QStringList{"set at the end"});
    }
};

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.value(1) == QLatin1String("--read") || args.value(1) == QLatin1String("--set-and-end")) {
        QCoreApplication::setOrganizationName(QStringLiteral("Brontel"));
        QCoreApplication::setApplicationName(QStringLiteral("Brontel"));
        PreferenceStore::useFolder(args.at(2));
        if (args.at(1) == QLatin1String("--set-and-end")) {
            // Slow enough that the write is still on its way at the end.
            PreferenceStore::setSyncDelayForBench(300, false);
            prefs::set(prefs::UserName, QStringLiteral("set at the end"));
            return 0;
        }
        const PreferenceStore s;
        for (const QString &key : args.mid(3)) {
            const QByteArray name = key.toLatin1();
            const QVariant v = s.value(prefs::Group{name.constData()}, QString());
            std::printf("%s\n", v.isValid() ? qPrintable(v.toString()) : "-");
        }
        return 0;
    }
    TestPreferenceWrites test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_preference_writes.moc"
