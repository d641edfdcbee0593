// Remembered credentials with a real secret service (a private keyring):
// a ticked box stores them there and nowhere else, the start screen signs
// in with them, and logout removes them. Signed in by the start screen, the
// till still says what its journal's start found.
#include "shell/ConfirmDialog.h"
#include "HomePage.h"
#include "LoginScreen.h"
#include "LoginScreenState.h"
#include "SecureStore.h"
#include "ServiceFixture.h"
#include "SplashScreen.h"
#include "SplashScreenState.h"
#include "StartNotices.h"
#include "documents/JournalStore.h"
#include "shell/MyApp.h"
#include "shell/Navigator.h"
#include "shell/PreferenceStore.h"
#include "shell/Translation.h"

#include <QCheckBox>
#include <QCoro/QCoroTask>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using brontel::test::PreferenceSandbox;
using brontel::test::ServiceFixture;

namespace {
constexpr int kWait = 30000;
// The start's notices kept for the next start.
QString keptNotices()
{
    QFile f(startnotices::keptFile());
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}
std::optional<QString> readSecret(const char *key)
{
    return QCoro::waitFor(secureStore::read(QString::fromLatin1(key)));
}
} // namespace

class TestSignInKeychain : public QObject
{
    Q_OBJECT
    std::unique_ptr<ServiceFixture> m_service;
    std::unique_ptr<PreferenceSandbox> m_prefs;
    std::unique_ptr<MyApp> m_app;

private slots:
    void initTestCase()
    {
        m_service = std::make_unique<ServiceFixture>();
        QVERIFY2(m_service->isRunning(), qPrintable(m_service->errorText()));
        m_prefs = std::make_unique<PreferenceSandbox>(*m_service);
        secureStore::setTimeoutMs(10000);
        if (!QCoro::waitFor(secureStore::available()))
            QSKIP("no secret service in this session");
        SplashScreenState::setDelays(50, 50);
        MyApp::setHomeRouteFactory([] { return new LoginScreen; });
        m_app = std::make_unique<MyApp>();
        m_app->show();
    }

    void rememberedCredentialsSignInSilently()
    {
        Navigator *nav = m_app->navigator();
        nav->setRoot(new LoginScreen);
        auto *login = qobject_cast<LoginScreen *>(nav->top());
        QTRY_VERIFY_WITH_TIMEOUT(login->state()->secureStoreAvailable, kWait);
        auto *remember = login->findChild<QCheckBox *>(QStringLiteral("rememberBox"));
        QVERIFY(remember->isEnabled());
        remember->setChecked(true);
        login->findChild<QLineEdit *>(QStringLiteral("userField"))->setText(QStringLiteral("owner"));
        login->findChild<QLineEdit *>(QStringLiteral("passwordField"))->setText(m_service->demoPassword());
        login->findChild<QPushButton *>(QStringLiteral("loginButton"))->click();
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<HomePage *>(nav->top()), kWait);

        QCOMPARE(readSecret("saved_username"), std::optional<QString>(QStringLiteral("owner")));
        QCOMPARE(readSecret("user_password"), std::optional<QString>(m_service->demoPassword()));
        PreferenceStore s;
        PreferenceStore::flushNow();
        QCOMPARE(s.get(prefs::RememberPassword), true);
        QFile ini(s.fileName());
        QVERIFY(ini.open(QIODevice::ReadOnly));
        QVERIFY(!ini.readAll().contains(m_service->demoPassword().toUtf8()));

        // A restart: the start screen signs the remembered user in by itself,
        // greeting with the stored picture (here one that cannot load).
        prefs::set(prefs::imageProfile, QStringLiteral("http://127.0.0.1:9/none.jpg"));
        SplashScreenState::setDelays(50, 3000);
        QPointer<SplashScreen> splash = new SplashScreen;
        nav->setRoot(splash);
        QTRY_VERIFY_WITH_TIMEOUT(splash && splash->greetingShown(), kWait);
        // The logo and name have cross-faded to the avatar and user id.
        QTRY_VERIFY_WITH_TIMEOUT(!splash->findChild<QLabel *>(QStringLiteral("splashFadeOut")), kWait);
        QVERIFY(!splash->findChild<QWidget *>(QStringLiteral("splashHead"))->graphicsEffect());
        QVERIFY(!splash->findChild<QLabel *>(QStringLiteral("splashLogo"))->isVisible());
        QCOMPARE(splash->findChild<QLabel *>(QStringLiteral("splashName"))->text(), QStringLiteral("owner"));
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<HomePage *>(nav->top()), kWait);
        SplashScreenState::setDelays(50, 50);
        prefs::remove(prefs::imageProfile);

        // Logout forgets the credentials.
        auto *home = qobject_cast<HomePage *>(nav->top());
        ConfirmDialog::setNextAnswers({true});
        home->logout();
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<LoginScreen *>(nav->top()), kWait);
        QCOMPARE(readSecret("saved_username"), std::optional<QString>(QString()));
        QCOMPARE(readSecret("user_password"), std::optional<QString>(QString()));

        // And the next start goes to the sign-in screen.
        nav->setRoot(new SplashScreen);
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<LoginScreen *>(nav->top()), kWait);
    }

    // The start screen's state alone, no window: what a stored session leads to.
    void splashStateSignsInSilently_data()
    {
        QTest::addColumn<bool>("remembered");
        QTest::addColumn<bool>("rightPassword");
        QTest::addColumn<bool>("serviceUp");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<bool>("signedIn");
        QTest::newRow("stored session signs in") << true << true << true << "" << true;
        QTest::newRow("greets with the stored picture first") << true << true << true << "http://127.0.0.1:9/me.jpg" << true;
        QTest::newRow("password changed since") << true << false << true << "" << false;
        QTest::newRow("service down") << true << true << false << "" << false;
        QTest::newRow("remembering switched off") << false << true << true << "" << false;
    }
    void splashStateSignsInSilently()
    {
        QFETCH(bool, remembered);
        QFETCH(bool, rightPassword);
        QFETCH(bool, serviceUp);
        QFETCH(QString, picture);
        QFETCH(bool, signedIn);
        // The window's own sign-in screen must not act on the session stored here.
        QPointer<QWidget> before = m_app->navigator()->top();
        m_app->navigator()->setRoot(new QWidget);
        QTRY_VERIFY_WITH_TIMEOUT(!before, kWait);
        prefs::set(prefs::ServerName, serviceUp ? m_service->baseUrl() : QStringLiteral("http://127.0.0.1:9"));
        prefs::set(prefs::RememberPassword, remembered);
        prefs::set(prefs::imageProfile, picture);
        const QString password = rightPassword ? m_service->demoPassword() : QStringLiteral("changed-since");
        QVERIFY(QCoro::waitFor(secureStore::write(QStringLiteral("saved_username"), QStringLiteral("cashier"))));
        QVERIFY(QCoro::waitFor(secureStore::write(QStringLiteral("user_password"), password)));

        SplashScreenState state;
        QSignalSpy greeting(&state, &SplashScreenState::greeting);
        QSignalSpy home(&state, &SplashScreenState::signedIn);
        QSignalSpy signIn(&state, &SplashScreenState::signInNeeded);
        state.run();
        QTRY_COMPARE_WITH_TIMEOUT(home.count() + signIn.count(), 1, kWait);
        QCOMPARE(home.count(), signedIn ? 1 : 0);
        const bool greets = signedIn && !picture.isEmpty();
        QCOMPARE(greeting.count(), greets ? 1 : 0);
        if (greets)
            QCOMPARE(greeting.first(), (QVariantList{picture, QStringLiteral("cashier")}));
        QCOMPARE(state.greetingUser, greets ? QStringLiteral("cashier") : QString());
        // Nothing more follows the verdict.
        QTest::qWait(200);
        QCOMPARE(home.count() + signIn.count(), 1);

        QCoro::waitFor(secureStore::remove(QStringLiteral("saved_username")));
        QCoro::waitFor(secureStore::remove(QStringLiteral("user_password")));
        prefs::remove(prefs::RememberPassword);
        prefs::remove(prefs::imageProfile);
        prefs::set(prefs::ServerName, m_service->baseUrl());
    }

    // A till whose remembered user the start screen signs in never builds
    // the sign-in screen: a journal file found unreadable at this start is
    // said over the home page, naming the file kept aside and the
    // unfinished document that may be in it, and kept for the next start
    // until it has been seen.
    void unreadableJournalSaidOverHome()
    {
        Translation::instance().switchLanguage(QStringLiteral("en"));
        prefs::set(prefs::RememberPassword, true);
        QVERIFY(QCoro::waitFor(secureStore::write(QStringLiteral("saved_username"), QStringLiteral("cashier"))));
        QVERIFY(QCoro::waitFor(secureStore::write(QStringLiteral("user_password"), m_service->demoPassword())));
        // The till starts on a journal file that is no journal.
        journal::store::restartFrom(QByteArray("these bytes are no journal ").repeated(300));
        startnotices::newStart();
        const QString aside = QDir::toNativeSeparators(journal::store::fileName()) + QStringLiteral(".unreadable-");

        m_app->navigator()->setRoot(new SplashScreen);
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<HomePage *>(m_app->navigator()->top()), kWait);
        QVERIFY(!m_app->findChild<LoginScreen *>());
        QPointer<QMessageBox> box;
        QTRY_VERIFY_WITH_TIMEOUT((box = m_app->findChild<QMessageBox *>(QStringLiteral("MessageDialog"))) && box->isVisible(),
                                 kWait);
        QVERIFY2(box->informativeText().contains(aside), qPrintable(box->informativeText()));
        QVERIFY2(box->informativeText().contains(QStringLiteral("left unfinished")), qPrintable(box->informativeText()));
        // Not seen yet: a till stopped now says it again at its next start.
        QVERIFY(keptNotices().contains(aside));
        startnotices::newStart();
        QVERIFY(startnotices::pending().join(u' ').contains(aside));

        box->buttons().first()->click();
        QTRY_VERIFY_WITH_TIMEOUT(keptNotices().isEmpty(), kWait);
        startnotices::newStart();
        QVERIFY(startnotices::pending().isEmpty());

        QCoro::waitFor(secureStore::remove(QStringLiteral("saved_username")));
        QCoro::waitFor(secureStore::remove(QStringLiteral("user_password")));
        prefs::remove(prefs::RememberPassword);
        m_app->navigator()->setRoot(new QWidget);
    }

    void cleanupTestCase() { m_app.reset(); }
};

QTEST_MAIN(TestSignInKeychain)
#include "tst_signin_keychain.moc"
