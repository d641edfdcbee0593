// The parts of sign-in that need no service: lock-out arithmetic and its
// persistence, the device identifier rules, the secure store without a
// secret service, and the menu-code dispatcher's decisions.
#include "CallRunner.h"
#include "ChangedPreference.h"
#include "DeviceIdentity.h"
#include "LocalResponder.h"
#include "LoginScreenState.h"
#include "HomePageState.h"
#include "LoginLockOut.h"
#include "shell/ScreenRegistry.h"
#include "SecureStore.h"
#include "shell/PreferenceStore.h"
#include "shell/Translation.h"
#include "StartNotices.h"
#include "documents/JournalQuit.h"
#include "documents/JournalStore.h"

#include <QCoro/QCoroTask>
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

namespace {
// Runs an event loop until the task has finished, so a test can use a coroutine's result in plain
// sequential code. Queued signals and timers are handled while it waits.
template <class T>
T wait(QCoro::Task<T> task)
{
    // The task is handed over by move: a QCoro task cannot be copied.
    return QCoro::waitFor(std::move(task));
}
} // namespace

// The tests share only the temporary folder and the clock below. Qt Test calls init() before each
// test function and each data row, so a row starts with empty preferences at 12:00:00 whatever the
// previous one left. The screen registry and the chosen language are not reset there, so a test
// that changes or needs them sets them itself.
class TestSignInLogic : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    // A clock that stands still until a test moves it, which makes the remaining-time texts exact
    // instead of dependent on how fast the machine is.
    QDateTime m_now = QDateTime(QDate(2024, 5, 1), QTime(12, 0, 0));

    // Builds a lock-out on the test's clock. The lambda keeps the pointer to this object and reads
    // m_now at each call, so a lock-out that already exists sees a later change of m_now.
    LoginLockOut lockOut()
    {
        return LoginLockOut([this] { return m_now; });
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // The names must be set before the store is used. refusalNotStoredIsSaid puts a file
        // called "Brontel" where the preference folder would go, so a change of name here has to
        // be made there too.
        QCoreApplication::setOrganizationName(QStringLiteral("Brontel"));
        QCoreApplication::setApplicationName(QStringLiteral("Brontel"));
        // Sends the preferences to the temporary folder, so that the clear() in init() empties
        // that and not the settings of whoever runs the tests.
        PreferenceStore::useFolder(m_dir.path());
    }
    // Clears what an earlier row stored, above all a failed-attempt count: one left over would
    // shift the numbers the lock-out tests expect.
    void init()
    {
        PreferenceStore().clear();
        m_now = QDateTime(QDate(2024, 5, 1), QTime(12, 0, 0));
    }

    // Walks one lock from the first failure to its end. Failures one to four only count; the
    // fifth, at 12:00:00, locks until 12:01:00.
    void fifthFailureLocksForSixtySeconds()
    {
        PreferenceStore store;
        auto lock = lockOut();
        for (int i = 1; i <= 4; ++i) {
            QCOMPARE(lock.handleFailedAttempt(store), i);
            QVERIFY(!lock.isLocked(store));
            QCOMPARE(lock.remainingLockText(), QString());
        }
        QCOMPARE(lock.handleFailedAttempt(store), 5);
        QVERIFY(lock.isLocked(store));
        QCOMPARE(lock.remainingLockText(), QStringLiteral("1m 0s"));
        // 58.5 seconds are left now, and the text cuts the fraction off instead of rounding: "0m
        // 58s".
        m_now = m_now.addMSecs(1500);
        QCOMPARE(lock.remainingLockText(), QStringLiteral("0m 58s"));
        // 60.5 seconds have passed in all, half a second beyond the lock. The isLocked() call
        // comes first on purpose: it is the call that is given the store after the end, and the
        // checks below expect the count and both stored keys to be back at 0 after it.
        m_now = m_now.addSecs(59);
        QVERIFY(!lock.isLocked(store));
        QCOMPARE(lock.count(), 0);
        QCOMPARE(store.get(prefs::failedAttempts), 0);
        QCOMPARE(store.get(prefs::lockUntilMillis), 0);
    }

    // With a lock of 60 seconds, a restart after 20 leaves 40 and keeps the count of 5. A restart
    // after 61 finds the lock over: no text, and the count starts again from 0.
    void lockSurvivesRestart_data()
    {
        QTest::addColumn<int>("secondsLater");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<QString>("remaining");
        QTest::addColumn<int>("count");
        QTest::newRow("20 s later") << 20 << true << "0m 40s" << 5;
        QTest::newRow("after the end") << 61 << false << "" << 0;
    }
    // The inner block plays the till before the restart. Its store and lock-out are gone before
    // the clock moves, so the second lock-out can know about the five failures only through what
    // load() reads from the preferences.
    void lockSurvivesRestart()
    {
        QFETCH(int, secondsLater);
        QFETCH(bool, locked);
        QFETCH(QString, remaining);
        QFETCH(int, count);
        {
            PreferenceStore store;
            auto lock = lockOut();
            for (int i = 0; i < 5; ++i)
                lock.handleFailedAttempt(store);
        }
        m_now = m_now.addSecs(secondsLater);
        PreferenceStore store;
        auto restarted = lockOut();
        restarted.load(store);
        QCOMPARE(restarted.isLocked(store), locked);
        QCOMPARE(restarted.remainingLockText(), remaining);
        QCOMPARE(restarted.count(), count);
    }

    void brokenLockKeysMeanNoLock()
    {
        PreferenceStore store;
        // Written through the untyped setValue(), because the key holds a number and the text
        // "abc" is to stand in its place, as in a damaged settings file. The expected reading is a
        // count of 0.
        store.setValue(*prefs::keyNamed(QLatin1String(prefs::failedAttempts.name)), QStringLiteral("abc"));
        // A negative end time is a valid number but no usable moment; it must load as "not
        // locked".
        store.set(prefs::lockUntilMillis, -5);
        auto lock = lockOut();
        lock.load(store);
        QCOMPARE(lock.count(), 0);
        QVERIFY(!lock.isLocked(store));
    }

    // A refusal counts as a failed attempt before anything else of the answer
    // is read: an answer without a picture name still counts, then fails.
    void refusalCountsBeforeThePicture_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<QString>("picture");
        QTest::newRow("02 with a picture") << QByteArray(R"({"STATUS":"02","ImageFileName":"u.png"})") << true
                                           << "u.png";
        // The row that fixes the order: the answer cannot be used, so the call fails, yet the
        // count must still be 1. If the picture were read first, such an answer would give a free
        // attempt.
        QTest::newRow("02 without a picture name") << QByteArray(R"({"STATUS":"02"})") << false << "";
        // Status 01 needs no picture name, so the same lack of one is no error here.
        QTest::newRow("01") << QByteArray(R"({"STATUS":"01"})") << true << "";
    }
    void refusalCountsBeforeThePicture()
    {
        QFETCH(QByteArray, answer);
        QFETCH(bool, readable);
        QFETCH(QString, picture);
        brontel::test::LocalResponder service;
        service.body = answer;
        LoginScreenState state;
        state.serverName = service.base();
        state.cloudID = QStringLiteral("kq47208");
        // The picture address is this folder with the name from the answer put straight after it,
        // so the folder has to end in a slash: ".../Profile/" and "u.png" give
        // ".../Profile/u.png".
        state.profileFolder = service.base() + QStringLiteral("/Profile/");
        const auto out = brontel::test::run(state.fetchLogin(QStringLiteral("owner"), QStringLiteral("wrong")));
        // done holds in each row, also where the answer is unreadable; ok() is what tells a usable
        // answer from a failed one.
        QVERIFY(out.done);
        QCOMPARE(out.ok(), readable);
        // The count is checked twice, in the lock-out in memory and in the preferences, since only
        // the stored one outlives a restart.
        QCOMPARE(state.lockOut.count(), 1);
        QCOMPARE(prefs::get(prefs::failedAttempts), 1);
        if (readable)
            QCOMPARE(state.profileImage, picture.isEmpty() ? QString() : state.profileFolder + picture);
        // The password is posted as typed, after the cloud and the user id.
        QCOMPARE(service.requests.size(), 1);
        QCOMPARE(service.requests.first().path, QByteArray("/Restaurant/v01-01/Scripts/Login.php"));
        QCOMPARE(service.requests.first().body, QByteArray("sDBF=kq47208&sUserID=owner&sPassword=wrong"));
    }

    // A sign-in that gets no whole answer in time (a reply trickling a byte
    // at a time, or none at all) is told in the language chosen, never in
    // the client's own English.
    void signInWithoutAnAnswerIsToldTranslated_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QByteArray>("told");
        // The same failure runs in two languages, so a text that is fixed in one of them shows up
        // as a mismatch in the other.
        QTest::newRow("th, trickling") << QStringLiteral("th") << QStringLiteral("trickling") << QByteArray("signin.NoAnswer");
        QTest::newRow("en, trickling") << QStringLiteral("en") << QStringLiteral("trickling") << QByteArray("signin.NoAnswer");
        QTest::newRow("th, unreadable") << QStringLiteral("th") << QStringLiteral("unreadable")
                                        << QByteArray("signin.AnswerUnreadable");
        QTest::newRow("th, refused") << QStringLiteral("th") << QStringLiteral("refused") << QByteArray("signin.NotReached");
    }
    // Each way of failing has its own source: a valid answer sent too slowly, a page that is not
    // JSON sent at once, and a port where no service is expected to listen. All three must end in
    // one translated message and leave the screen state ready for another try.
    void signInWithoutAnAnswerIsToldTranslated()
    {
        QFETCH(QString, language);
        QFETCH(QString, how);
        QFETCH(QByteArray, told);
        const bool trickles = how == u"trickling";
        Translation::instance().switchLanguage(language);
        // A failed check returns from the test at once, so English is restored by a guard; a line
        // at the end would be skipped and leave the language changed for later tests.
        const auto english = qScopeGuard([] { Translation::instance().switchLanguage(QStringLiteral("en")); });
        // 400 ms for the whole answer. The trickled body has 34 bytes, which at 100 ms each take
        // about 3.4 seconds. Bytes keep arriving well within 400 ms of each other, so a limit on
        // silence alone would not end this call; the total time has to be limited.
        auto timeout = brontel::test::changedPreference(prefs::ServiceTimeoutMs, 400);
        brontel::test::LocalResponder service;
        service.body = trickles ? QByteArray(R"({"STATUS":"00","UserName":"owner"})") : QByteArray("<html>busy</html>");
        service.trickleMs = trickles ? 100 : 0;
        LoginScreenState state;
        state.serverName = how == u"refused" ? QStringLiteral("http://127.0.0.1:1") : service.base();
        state.cloudID = QStringLiteral("kq47208");
        QStringList said;
        connect(&state, &LoginScreenState::message, this, [&](const QString &m) { said << m; });
        QVERIFY(brontel::test::run(state.signIn(QStringLiteral("owner"), QStringLiteral("1234"))).done);
        // Exactly one message: neither silence nor a second text for the same failure.
        QCOMPARE(said.size(), 1);
        // The expected text is put together while the chosen language is still active, so both
        // sides come from the same translation.
        QCOMPARE(said.first(), qtTrId("signin.ErrorPrefix") + qtTrId(told.constData()));
        QVERIFY2(!said.first().contains(QStringLiteral("unreachable")), qPrintable(said.first()));
        // The busy mark must come down on the failing paths too, not only after a successful
        // sign-in.
        QVERIFY(!state.busy);
    }

    // The refusal is answered only once its count is on disk, however slow
    // the disk: a till stopped right after the answer still counts it.
    void refusalIsAnsweredOnceCounted()
    {
        // Makes storing slow by 200 ms. An answer given without waiting for the disk would then
        // come before the count is in the file, and the check at the end would fail.
        PreferenceStore::setSyncDelayForBench(200, false);
        const auto fast = qScopeGuard([] { PreferenceStore::setSyncDelayForBench(0, false); });
        brontel::test::LocalResponder service;
        service.body = R"({"STATUS":"01"})";
        LoginScreenState state;
        state.serverName = service.base();
        state.cloudID = QStringLiteral("kq47208");
        QByteArray fileAtAnswer;
        // The file is read inside the slot, at the moment the message is given. Reading it after
        // the call returned would prove nothing, because the count could have reached the disk in
        // between.
        connect(&state, &LoginScreenState::message, this, [&] {
            QFile file(PreferenceStore::currentFileName());
            if (file.open(QIODevice::ReadOnly))
                fileAtAnswer = file.readAll();
        });
        const auto out = brontel::test::run(state.fetchLogin(QStringLiteral("owner"), QStringLiteral("wrong")));
        QVERIFY(out.ok());
        // The leading line break ties the match to the start of a line, so a longer key that
        // merely ends in the same word does not pass.
        QVERIFY2(fileAtAnswer.contains("\nfailedAttempts=1"), fileAtAnswer.constData());
    }

    // A refusal whose count cannot be stored (the preference folder is not
    // writable) says so, and what to do: the lock-out would be lost at the
    // next start.
    void refusalNotStoredIsSaid_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::newRow("01") << QByteArray(R"({"STATUS":"01"})");
        // The picture name is there but empty, so the answer itself is readable and the message
        // can only be about the storing.
        QTest::newRow("02") << QByteArray(R"({"STATUS":"02","ImageFileName":""})");
        // A status the till does not know is held to the same rule as 01 and 02.
        QTest::newRow("unknown status") << QByteArray(R"({"STATUS":"99"})");
    }
    void refusalNotStoredIsSaid()
    {
        QFETCH(QByteArray, answer);
        Translation::instance().switchLanguage(QStringLiteral("en"));
        // A file where the app's preference folder goes: nothing can be written.
        QTemporaryDir root;
        // A plain file in the folder's place stops the folder from being created even for a user
        // whom permission bits would not hold back, such as root.
        QFile blocker(root.filePath(QStringLiteral("Brontel")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        PreferenceStore::useFolder(root.path());
        // Declared after root, so it runs before root is deleted: the store is back on the shared
        // folder before the blocked one disappears, also when a check fails.
        const auto back = qScopeGuard([this] { PreferenceStore::useFolder(m_dir.path()); });

        brontel::test::LocalResponder service;
        service.body = answer;
        LoginScreenState state;
        state.serverName = service.base();
        state.cloudID = QStringLiteral("kq47208");
        QStringList said;
        connect(&state, &LoginScreenState::message, this, [&](const QString &m) { said << m; });
        brontel::test::run(state.fetchLogin(QStringLiteral("owner"), QStringLiteral("wrong")));
        QCOMPARE(said.size(), 1);
        QVERIFY2(said.first().contains(QStringLiteral("cannot store its settings")), qPrintable(said.first()));
        // The message has to name the folder as the platform writes paths, since this is what the
        // user must go and look for.
        QVERIFY2(said.first().contains(QDir::toNativeSeparators(root.filePath(QStringLiteral("Brontel")))),
                 qPrintable(said.first()));

        // Stored, the answer is the usual one.
        PreferenceStore::useFolder(m_dir.path());
        // The same state object goes on with a store that can be written. The first message is
        // dropped so that the count of 1 below speaks of the second refusal alone, which is still
        // far from the five that lock.
        said.clear();
        brontel::test::run(state.fetchLogin(QStringLiteral("owner"), QStringLiteral("wrong")));
        QCOMPARE(said.size(), 1);
        QVERIFY2(!said.first().contains(QStringLiteral("cannot store its settings")), qPrintable(said.first()));
    }

    // A journal notice of the start waits in the preferences until a screen
    // has shown it: a till stopped before says it again at its next start.
    void journalNoticeWaitsUntilShown()
    {
        // Puts bytes that are no journal in the journal's place. This has to come before
        // newStart() and pending(), which then report what this start found.
        journal::store::restartFrom(QByteArray("these bytes are no journal ").repeated(300));
        startnotices::newStart();
        const QStringList first = startnotices::pending();
        QCOMPARE(first.size(), 1);
        QVERIFY2(first.first().contains(QStringLiteral(".unreadable-")), qPrintable(first.first()));
        QCOMPARE(startnotices::pending(), first);   // asked of the journal once

        // The next start, the journal now a good one: the notice again.
        journal::store::closeAll();
        startnotices::newStart();
        QCOMPARE(startnotices::pending(), first);
        // The notice is acknowledged with the very list that pending() gave. It must be gone for
        // the running till and, after the next newStart(), for later starts as well.
        startnotices::shown(first);
        QVERIFY(startnotices::pending().isEmpty());
        journal::store::closeAll();
        startnotices::newStart();
        QVERIFY(startnotices::pending().isEmpty());
    }

    void normalizeDeviceId_data()
    {
        QTest::addColumn<QString>("raw");
        QTest::addColumn<bool>("braces");
        QTest::addColumn<QString>("expected");
        // Braces and dashes go, letters become capitals and the rest is cut to 20 characters. Of
        // this id the groups of 8, 4, 4 and 4 digits remain, and the last group of 12 falls away.
        QTest::newRow("braced guid") << "{ab12cd34-ef56-ab78-cd90-ef12ab34cd56}" << true << "AB12CD34EF56AB78CD90";
        QTest::newRow("machine id") << "3d1219c7c4c5404aaa1f6d2a48adfda4" << false << "3D1219C7C4C5404AAA1F";
        QTest::newRow("exactly 20") << "abcdefghij0123456789" << false << "ABCDEFGHIJ0123456789";
        // Nothing usable is left, and the result is an empty text; choosing a fallback is up to
        // refresh(), not to this step.
        QTest::newRow("punctuation only") << "_-._" << false << "";
        QTest::newRow("braces kept off windows") << "{a.b}" << false << "{AB}";
    }
    void normalizeDeviceId()
    {
        QFETCH(QString, raw);
        QFETCH(bool, braces);
        QFETCH(QString, expected);
        QCOMPARE(deviceIdentity::normalizeId(raw, braces), expected);
    }

    // The rows set out which id wins. One the platform gives is normalized and used. If the
    // platform call fails, the stored id stays. If it works but gives none, Linux keeps a stored
    // id while Windows replaces it with the fallback. The web uses the fallback even when an id is
    // offered. An empty deviceName means that the name is not checked in that row.
    void deviceIdRefresh_data()
    {
        QTest::addColumn<QString>("os");
        QTest::addColumn<bool>("platformOk");
        QTest::addColumn<QString>("machineId");
        QTest::addColumn<QString>("storedBefore");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("deviceName");
        const QString fb = deviceIdentity::kFallbackId;
        QTest::newRow("linux machine id") << "linux" << true << "3d1219c7-c4c5" << "" << "3D1219C7C4C5" << "";
        QTest::newRow("linux none, fresh") << "linux" << true << "" << "" << fb << "";
        QTest::newRow("linux none, stored kept") << "linux" << true << "" << "OLDID" << "OLDID" << "";
        QTest::newRow("linux call fails, stored kept") << "linux" << false << "" << "OLDID" << "OLDID" << "";
        QTest::newRow("windows guid") << "windows" << true << "{ab12cd34-ef56-ab78-cd90-ef12ab34cd56}" << ""
                                      << "AB12CD34EF56AB78CD90" << "host1";
        // Only the id changes here. The computer name is offered as well, but without a machine id
        // the stored name must stay "keep".
        QTest::newRow("windows empty id replaces stored") << "windows" << true << "" << "OLDID" << fb << "keep";
        QTest::newRow("windows fails keeps stored") << "windows" << false << "" << "OLDID" << "OLDID" << "keep";
        QTest::newRow("web goes to fallback") << "web" << true << "abc" << "" << fb << "";
    }
    void deviceIdRefresh()
    {
        QFETCH(QString, os);
        QFETCH(bool, platformOk);
        QFETCH(QString, machineId);
        QFETCH(QString, storedBefore);
        QFETCH(QString, expected);
        QFETCH(QString, deviceName);
        PreferenceStore store;
        // A marker: a row that expects "keep" shows that refresh() left the name alone, one that
        // expects "host1" that it replaced it.
        store.set(prefs::DeviceName, "keep");
        if (!storedBefore.isEmpty())
            store.set(prefs::DeviceID, storedBefore);
        // The lambda takes the place of the real platform query, so the Windows and web rows run
        // on any machine. It offers "host1" in each row, even where the call is said to have
        // failed, so a name taken wrongly would be noticed.
        const QString id = deviceIdentity::refresh(store, os, storedBefore, [&] {
            deviceIdentity::PlatformInfo p;
            p.ok = platformOk;
            p.machineId = machineId;
            p.computerName = QStringLiteral("host1");
            return p;
        });
        QCOMPARE(id, expected);
        // The returned id and the stored one must agree, otherwise the till would use another id
        // after a restart than in this run.
        QCOMPARE(store.get(prefs::DeviceID), expected);
        if (!deviceName.isEmpty())
            QCOMPARE(store.get(prefs::DeviceName), deviceName);
    }

    // Two tills on one machine: the one started with BRONTEL_DEVICE_ID is a
    // terminal of its own; without it the machine's id stands.
    void secondTillOnOneMachineNamesItself()
    {
        // Read before the variable is set, to compare with a later reading: the variable may
        // change what refresh() decides, but not what the machine reports.
        const deviceIdentity::PlatformInfo machine = deviceIdentity::readPlatform();
        qputenv("BRONTEL_DEVICE_ID", "till-2.b");
        PreferenceStore store;
        // Without a query of its own, refresh() asks the real platform. The variable must win over
        // that and over "OLDID", and it passes through the same normalizing: "till-2.b" loses its
        // dash and dot and becomes "TILL2B".
        const QString id = deviceIdentity::refresh(store, QStringLiteral("linux"), QStringLiteral("OLDID"));
        // Unset before the first check, because a failing check leaves the function at once and
        // later tests would inherit the terminal name.
        qunsetenv("BRONTEL_DEVICE_ID");
        QCOMPARE(id, QStringLiteral("TILL2B"));
        QCOMPARE(store.get(prefs::DeviceID), QStringLiteral("TILL2B"));
        QCOMPARE(deviceIdentity::readPlatform().machineId, machine.machineId);
        QVERIFY(machine.machineId != QLatin1String("till-2.b"));
    }

    void secureStoreWithoutSecretServiceSaysSo()
    {
        // The test runs without a session bus: no store may answer, and
        // nothing may land in the preference store instead.
        secureStore::setTimeoutMs(8000);
        QVERIFY(!wait(secureStore::available()));
        QVERIFY(!wait(secureStore::write(QStringLiteral("user_password"), QStringLiteral("s3cret"))));
        // No value at all means that the store could not be asked. That differs from an empty
        // text, so a caller can tell a missing service from a missing password.
        QVERIFY(!wait(secureStore::read(QStringLiteral("user_password"))).has_value());
        PreferenceStore store;
        // Writes out whatever is still waiting, so that a password put there by mistake would be
        // in the file when it is read. If there is no file, nothing was stored and there is
        // nothing to search.
        PreferenceStore::flushNow();
        QFile file(store.fileName());
        if (file.open(QIODevice::ReadOnly))
            QVERIFY(!file.readAll().contains("s3cret"));
    }

    // A right counts only as a capital "Y"; "y", "N" and an empty text refuse. Order looks at the
    // order right, POS and Receipt at the receipt right, and codes registered without a right open
    // under "N" and "N". The section menus, About and CloseShiftsList are decided without an entry
    // in the registry, while an unknown code, or a known one in other letter case, is unavailable.
    void dispatcherDecisions_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("accessOrder");
        QTest::addColumn<QString>("accessReceipt");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("detail"); // section, opener or refusal
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("mode");
        QTest::newRow("order allowed") << "Order" << "Y" << "N" << int(MenuAction::Slide) << "Order" << QStringList() << "ORDER";
        // The entry is registered with the mode "ORDER", but a refusal must carry neither mode nor
        // arguments.
        QTest::newRow("order lower-case y") << "Order" << "y" << "Y" << int(MenuAction::Refuse) << "app.NotAllowOrderAccess" << QStringList() << "";
        QTest::newRow("pos refused") << "POS" << "Y" << "N" << int(MenuAction::Refuse) << "app.NotAllowReceiptAccess" << QStringList() << "";
        QTest::newRow("pos allowed") << "POS" << "N" << "Y" << int(MenuAction::Slide) << "POS" << QStringList() << "POS";
        QTest::newRow("receipt refused") << "Receipt" << "Y" << "" << int(MenuAction::Refuse) << "app.NotAllowReceiptAccess" << QStringList() << "";
        QTest::newRow("receipt manager unchecked") << "ReceiptMan" << "N" << "N" << int(MenuAction::Slide) << "ReceiptMan" << QStringList() << "";
        QTest::newRow("settings") << "SettingMenu" << "N" << "N" << int(MenuAction::Section) << "settings" << QStringList() << "";
        QTest::newRow("system") << "SystemMenu" << "N" << "N" << int(MenuAction::Section) << "systemMenus" << QStringList() << "";
        QTest::newRow("doc formats") << "DocFormatMenu" << "N" << "N" << int(MenuAction::Section) << "docFormatMenu" << QStringList() << "";
        QTest::newRow("printers") << "Printers" << "N" << "N" << int(MenuAction::Fade) << "Printers" << QStringList{"NETWORK"} << "";
        QTest::newRow("pos format") << "PosFormat" << "N" << "N" << int(MenuAction::Dialog) << "PosFormat" << QStringList{"58", "POS"} << "";
        QTest::newRow("check format") << "CheckListFormat" << "N" << "N" << int(MenuAction::Dialog) << "CheckListFormat" << QStringList{"58", "CHECK"} << "";
        QTest::newRow("order format") << "OrderFormat" << "N" << "N" << int(MenuAction::Dialog) << "OrderFormat" << QStringList{"58"} << "";
        QTest::newRow("table master") << "Table" << "N" << "N" << int(MenuAction::Fade) << "Table" << QStringList() << "";
        QTest::newRow("about") << "About" << "N" << "N" << int(MenuAction::About) << "" << QStringList() << "";
        QTest::newRow("close shifts does nothing") << "CloseShiftsList" << "Y" << "Y" << int(MenuAction::Nothing) << "" << QStringList() << "";
        QTest::newRow("no screen registered") << "Nope" << "Y" << "Y" << int(MenuAction::Unavailable) << "" << QStringList() << "";
        QTest::newRow("case matters") << "pos" << "Y" << "Y" << int(MenuAction::Unavailable) << "" << QStringList() << "";
    }
    void dispatcherDecisions()
    {
        QFETCH(QString, code);
        QFETCH(QString, accessOrder);
        QFETCH(QString, accessReceipt);
        QFETCH(int, kind);
        QFETCH(QString, detail);
        QFETCH(QStringList, args);
        QFETCH(QString, mode);
        // Has to come before actionFor(): without the entries, the codes that open a screen would
        // come out as unavailable.
        registerLikeTheApp();
        HomePageState s;
        s.accessOrder = accessOrder;
        s.accessReceipt = accessReceipt;
        const MenuAction a = s.actionFor(code);
        QCOMPARE(int(a.kind), kind);
        // The detail column is compared with the one field that belongs to the kind. About,
        // Nothing and Unavailable have no such field and are covered by the kind, args and mode
        // checks.
        if (a.kind == MenuAction::Section)
            QCOMPARE(a.section, detail);
        else if (a.kind == MenuAction::Refuse)
            QCOMPARE(a.refusal, detail);
        else if (a.kind == MenuAction::Slide || a.kind == MenuAction::Fade || a.kind == MenuAction::Dialog)
            QCOMPARE(a.opener, detail);
        QCOMPARE(a.args, args);
        QCOMPARE(a.mode, mode);
    }

    void homeGroupsKeepFirstOccurrenceOrder()
    {
        HomePageState s;
        // The first field names the group. A, B, A gives two groups, A with codes 1 and 3 and B
        // with code 2: the late A joins the first group and does not open a third.
        s.menuListData = {{"A", "1", "", ""}, {"B", "2", "", ""}, {"A", "3", "", ""}};
        const auto groups = s.homeGroups();
        QCOMPARE(groups.size(), 2);
        QCOMPARE(groups[0].size(), 2);
        QCOMPARE(groups[0][1].appCode, QStringLiteral("3"));
        QCOMPARE(groups[1][0].appCode, QStringLiteral("2"));
        // The two widths on either side of the step: 959 still gives 7 columns, 960 gives 8.
        QCOMPARE(HomePageState::gridColumns(959), 7);
        QCOMPARE(HomePageState::gridColumns(960), 8);
    }

    void amountsAndOwnerLink_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        // The comma separates thousands and is dropped before the number is read. Empty text, the
        // word "null" and other words count as 0 instead of failing.
        QTest::newRow("thousands") << "1,234.50" << 1234.5;
        QTest::newRow("plain") << "100" << 100.0;
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("null") << "null" << 0.0;
        QTest::newRow("words") << "abc" << 0.0;
    }
    void amountsAndOwnerLink()
    {
        QFETCH(QString, text);
        QFETCH(double, value);
        QCOMPARE(HomePageState::amountOf(text), value);
        HomePageState s;
        // Level 8 shows the link and 7 does not; an empty or non-numeric level is treated as too
        // low, so a missing level never opens the owner's view.
        for (const auto &[level, shown] : QList<QPair<QString, bool>>{{"8", true}, {"7", false}, {"", false}, {"abc", false}}) {
            s.userLevel = level;
            QCOMPARE(s.showsOwnerViewLink(), shown);
        }
    }

    void registryOpensWhatWasRegistered()
    {
        // Starts from an empty registry, since the dispatcher rows leave their entries behind.
        screens::clear();
        QStringList seen;
        screens::Entry e;
        e.menuCode = QStringLiteral("PosFormat");
        e.args = QStringList{"58", "POS"};
        // Records the arguments it is called with, so the test can see that open() passes on those
        // of the entry although the caller gives none.
        e.open = [&](const QStringList &args, QWidget *parent) {
            seen = args;
            return new QWidget(parent);
        };
        screens::add(e);
        QVERIFY(screens::find(QStringLiteral("PosFormat")));
        // A code without an entry gives a null result, not a crash or an empty window.
        QVERIFY(!screens::open(QStringLiteral("Zone")));
        // The widget is opened without a parent, so nothing else deletes it and the test has to
        // own it.
        std::unique_ptr<QWidget> w(screens::open(QStringLiteral("PosFormat")));
        QVERIFY(w);
        QCOMPARE(seen, (QStringList{"58", "POS"}));
        // An entry without an opener withdraws the code.
        e.open = nullptr;
        screens::add(e);
        QVERIFY(!screens::find(QStringLiteral("PosFormat")));
        // Leaves no opener behind: the one above refers to the local list "seen", which ends with
        // this function.
        screens::clear();
    }

private:
    // Entries shaped as the subsystems register them, with dummy openers.
    static void registerLikeTheApp()
    {
        // Cleared for each row, so that the entries are exactly the ones below and none is left
        // from another test.
        screens::clear();
        // The defaults stand for the plain case: no arguments, no mode and no right to check. An
        // entry names a right only where access can be refused.
        auto add = [](const char *code, screens::Opening how, QStringList args = {}, const char *mode = "",
                      screens::Right right = screens::Right::None) {
            screens::Entry e;
            e.menuCode = QString::fromLatin1(code);
            e.opening = how;
            e.args = args;
            e.mode = QString::fromLatin1(mode);
            e.right = right;
            // An entry needs an opener to count as registered, so each gets one, though the
            // dispatcher rows only look at the decision and open nothing.
            e.open = [](const QStringList &, QWidget *parent) { return new QWidget(parent); };
            screens::add(e);
        };
        using O = screens::Opening;
        add("Order", O::Slide, {}, "ORDER", screens::Right::AccessOrder);
        add("POS", O::Slide, {}, "POS", screens::Right::AccessReceipt);
        add("Receipt", O::Slide, {}, "", screens::Right::AccessReceipt);
        add("ReceiptMan", O::Slide);
        add("Printers", O::Fade, {"NETWORK"});
        add("PosFormat", O::Dialog, {"58", "POS"});
        add("CheckListFormat", O::Dialog, {"58", "CHECK"});
        add("OrderFormat", O::Dialog, {"58"});
        add("Table", O::Fade);
    }
};

// Supplies the main function with the application object, which has to exist before the QWidgets
// in these tests can be created.
QTEST_MAIN(TestSignInLogic)
#include "tst_signin_logic.moc"
