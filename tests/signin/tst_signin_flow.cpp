// Sign-in end to end against the stand-in shop service with the demo shop:
// start screen, lock-out, the home menu per user group, the start-up menu
// code, logout, server settings before sign-in, and no remembered password
// without a secret service.
#include "HomePage.h"
#include "ReadAgainButton.h"
#include "UndoOnExit.h"
#include "../sale/FaultProxy.h"
#include "../sale/GateProxy.h"
#include "shell/ReadAgainBar.h"
#include "HomePageState.h"
#include "LoginScreen.h"
#include "LoginScreenState.h"
#include "shell/ScreenRegistry.h"
#include "SecureStore.h"
#include "ServerSetting.h"
#include "SplashScreen.h"
#include "SplashScreenState.h"
#include "CallRunner.h"
#include "ReceiptInProgress.h"
#include "ServiceFixture.h"
#include "SnackText.h"
#include "shell/ConfirmDialog.h"
#include "shell/DynamicThemeManager.h"
#include "shell/Icons.h"
#include "shell/ThemeOptionCard.h"
#include "shell/ThemeSelectionDialog.h"
#include "shell/AppSetting.h"
#include "QuickAction.h"
#include "shell/MyApp.h"
#include "shell/Navigator.h"
#include "shell/RollingDigits.h"

#include <QApplication>
#include <QWindow>
#include <algorithm>
#include <QAbstractButton>
#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextBrowser>
#include "shell/PreferenceStore.h"
#include <QSignalSpy>
#include <QCoro/QCoroTask>
#include <QTest>
#include <QToolButton>

using brontel::test::PreferenceSandbox;
using brontel::test::ServiceFixture;

namespace {
// Upper limit in milliseconds for the waits that depend on the service or on animations. The QTRY
// macros poll and go on as soon as the condition holds, so a large value costs time only when a
// test fails.
constexpr int kWait = 30000;

// Whether the module's library is in this process.
bool moduleLoaded(const QString &name)
{
    // Linux lists each mapped file of the process here, so a plug-in library shows up by its path
    // once it is loaded. For "media" the text searched for is "/libbrontel_media.so"; if the list
    // cannot be opened the answer is false.
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(("/libbrontel_" + name + ".so").toUtf8());
}

QString snackText()
{
    return brontel::test::latestSnackText();
}
} // namespace

// One service, one preference sandbox and one application window serve all the test functions, so
// whatever a test changes in them is still there for the next one. init() resets the stored
// sign-in data before each test and each data row; a test that alters anything else, such as the
// window size, the theme or the language, puts it back itself.
class TestSignInFlow : public QObject
{
    Q_OBJECT
    std::unique_ptr<ServiceFixture> m_service;
    // Built from the running service and declared after it. Members are destroyed in reverse
    // order, so the sandbox goes before the service it was made from.
    std::unique_ptr<PreferenceSandbox> m_prefs;
    std::unique_ptr<MyApp> m_app;

    // Valid only between initTestCase() and cleanupTestCase(), while m_app exists.
    Navigator *nav() { return m_app->navigator(); }
    // Null when the top page is of another type, which is how the tests wait for a change of page:
    // they poll until the cast succeeds.
    template <class T>
    T *top() { return qobject_cast<T *>(nav()->top()); }
    // Unlike top(), this also finds a page that another one covers. It searches from index 0 and
    // returns the first match, or null when the stack holds no page of that type.
    template <class T>
    T *inStack()
    {
        for (int i = 0; i < nav()->count(); ++i)
            if (auto *page = qobject_cast<T *>(nav()->widget(i)))
                return page;
        return nullptr;
    }

    // A fresh sign-in screen as the only page.
    LoginScreen *freshLogin()
    {
        // Replacing the root drops whatever pages the previous test left, so a test does not
        // depend on where the one before it ended.
        nav()->setRoot(new LoginScreen);
        // The wait below sits in a lambda because the QTRY macros contain a plain return, which
        // would not compile in a function that returns a pointer. A timeout therefore marks the
        // test as failed but does not leave this helper.
        auto *login = top<LoginScreen>();
        // doInitial has run once the secure store was asked (it has no answer here).
        [&] { QTRY_VERIFY_WITH_TIMEOUT(!login->state()->serverName.isEmpty(), kWait); }();
        return login;
    }

    // Sets the texts directly instead of sending key strokes, so any earlier content is replaced
    // and not appended to.
    void type(LoginScreen *login, const QString &user, const QString &password)
    {
        auto *u = login->findChild<QLineEdit *>(QStringLiteral("userField"));
        auto *p = login->findChild<QLineEdit *>(QStringLiteral("passwordField"));
        u->setText(user);
        p->setText(password);
    }

    // Needs an enabled button. The check also guards the click, since a disabled button ignores
    // the mouse and the caller would then wait for an answer to a request that was never sent. A
    // failed check returns from press() only; the caller runs on.
    void press(LoginScreen *login)
    {
        auto *button = login->findChild<QPushButton *>(QStringLiteral("loginButton"));
        QVERIFY(button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // Signs in through the real form; the same demo password serves the owner, the cashier and the
    // waiter. Returns null if no home page came up in time, which is why the callers check the
    // result before using it.
    HomePage *signIn(const QString &user)
    {
        auto *login = freshLogin();
        type(login, user, m_service->demoPassword());
        press(login);
        // The home page, wherever it is in the stack: a start-up screen may
        // already cover it on a busy machine.
        [&] { QTRY_VERIFY_WITH_TIMEOUT(inStack<HomePage>() != nullptr, kWait); }();
        // Looked up again because the wait above only proves that a page exists. After a timeout
        // this is null, and the wait for the menu entries is skipped.
        auto *home = inStack<HomePage>();
        if (home)
            [&] { QTRY_VERIFY_WITH_TIMEOUT(!home->state()->menuListData.isEmpty(), kWait); }();
        return home;
    }

    // The page's read-again bar, found by its name as a screen reader does.
    static QWidget *barNamedListsNotRead(QWidget *page)
    {
        // The comparison uses the translated text, so it works in whichever language is active.
        // The result stays null when no widget below the page carries the name.
        QWidget *bar = nullptr;
        for (QWidget *w : page->findChildren<QWidget *>())
            if (w->accessibleName() == qtTrId("shell.ListsNotRead"))
                bar = w;
        return bar;
    }

private slots:
    void initTestCase()
    {
        // The service comes first because the sandbox and the stored server address are taken from
        // it. If it does not run, the failed check here makes Qt Test skip all the test functions.
        m_service = std::make_unique<ServiceFixture>();
        QVERIFY2(m_service->isRunning(), qPrintable(m_service->errorText()));
        m_prefs = std::make_unique<PreferenceSandbox>(*m_service);
        // Well below kWait, so a store that does not answer is given up long before a waiting test
        // would time out.
        secureStore::setTimeoutMs(3000);
        SplashScreenState::setDelays(50, 50);
        // Both factories are installed before the application object is built: start() shows the
        // splash screen as first page, and the sign-in screen follows it.
        MyApp::setFirstPageFactory([] { return new SplashScreen; });
        MyApp::setHomeRouteFactory([] { return new LoginScreen; });
        m_app = std::make_unique<MyApp>();
        // titleBandCollapses() shrinks the window and returns it to this size, so the two places
        // must agree.
        m_app->resize(1024, 768);
        m_app->show();
    }

    // Qt Test calls this before each test function and again before each data row.
    void init()
    {
        // Removes the screens that earlier tests registered. This matters beyond tidiness:
        // startUpMenuCodeOpensItsScreen() registers an opener that refers to a local variable of
        // that test, so the entry must be gone before the next sign-in could call it.
        screens::clear();
        PreferenceStore s;
        // Without these two lines the lock left by fiveWrongPasswordsLock() would keep the button
        // disabled, and press() would fail in the tests that follow.
        s.remove(prefs::failedAttempts);
        s.remove(prefs::lockUntilMillis);
        // Several tests point the server name at a proxy or a dead port, or change the cloud ID;
        // each test starts from the real values again.
        s.set(prefs::ServerName, m_service->baseUrl());
        s.set(prefs::CloudID, m_service->cloudId());
        // The service counts failures on its own side, so clearing the local count is not enough:
        // after five it refuses the right password as well.
        m_service->exec(QStringLiteral("DELETE FROM login_failure"));
    }

    void cleanupTestCase()
    {
        // Takes the window down while the service and the sandbox still exist.
        m_app.reset();
    }

    // Has to stay the first test. Qt Test runs the functions in the order they are declared, and
    // the check for unloaded modules at the end only means something before the first sign-in of
    // the process.
    void startScreenLeadsToSignIn()
    {
        m_app->start();
        QVERIFY(top<SplashScreen>());
        // The logo is drawn for the first window, and in the frame's icon
        // once the first frame is out.
        const auto *logo = top<SplashScreen>()->findChild<QLabel *>(QStringLiteral("splashLogo"));
        QVERIFY(logo);
        // Converted to a format with an alpha channel so that qAlpha() below reads real
        // transparency, whatever format the pixmap had.
        const QImage drawn = logo->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
        QVERIFY(!drawn.isNull());
        // Counts the pixels that are not fully transparent. A label with an empty or missing
        // drawing would still have a size, so the size alone proves nothing.
        int inked = 0;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x)
                inked += qAlpha(drawn.pixel(x, y)) > 0;
        // More than a tenth of the area must be drawn: an image of 100 by 100 pixels needs at
        // least 1001 such pixels.
        QVERIFY2(inked > drawn.width() * drawn.height() / 10, qPrintable(QString::number(inked)));
        // The version under the logo carries its number, not the word alone.
        const QString version = top<SplashScreen>()->state()->version;
        // The text has to begin with digits, a dot and digits. "2.5 beta" would pass; a word in
        // front of the number would not.
        QVERIFY2(version.contains(QRegularExpression(QStringLiteral("^\\d+\\.\\d+"))), qPrintable(version));
        QTRY_VERIFY_WITH_TIMEOUT(m_app->windowIcon().availableSizes().contains(QSize(32, 32)), kWait);
        QTRY_VERIFY_WITH_TIMEOUT(top<LoginScreen>() != nullptr, kWait);
        // The sign-in screen replaces the splash screen and does not lie on top of it, so there is
        // no way back to the splash.
        QCOMPARE(nav()->depth(), 1);
        // Sounds and speech come after sign-in: their modules wait until then.
        QVERIFY(!moduleLoaded(QStringLiteral("media")));
        QVERIFY(!moduleLoaded(QStringLiteral("speech")));
    }

    void silentSignInRequest_data()
    {
        // Covers the start-up check that signs in without the form. The empty strings in the first
        // and fifth columns are markers that the test body resolves: the service's own address,
        // and a key that must be absent.
        QTest::addColumn<QString>("server"); // "" = the stand-in service
        QTest::addColumn<QString>("user");
        QTest::addColumn<bool>("rightPassword");
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QString>("startApp"); // "" = not written
        QTest::addColumn<QString>("startUp");
        QTest::newRow("cashier starts on the counter") << "" << "cashier" << true << true << "Y" << "POS";
        QTest::newRow("owner has no start-up screen") << "" << "owner" << true << true << "N" << "";
        // Compare with the row below: a service that answers with a refusal leaves "N" behind,
        // while one that does not answer leaves the key unwritten.
        QTest::newRow("refusal still stores the start-up keys") << "" << "cashier" << false << false << "N" << "";
        QTest::newRow("no service") << "http://127.0.0.1:9" << "cashier" << true << false << "" << "";
    }
    void silentSignInRequest()
    {
        QFETCH(QString, server);
        QFETCH(QString, user);
        QFETCH(bool, rightPassword);
        QFETCH(bool, signedIn);
        QFETCH(QString, startApp);
        QFETCH(QString, startUp);
        {
            // Clears the keys so that values left by an earlier row or sign-in cannot satisfy the
            // checks. The inner block ends this store before the call, and the results are read
            // through a new one.
            PreferenceStore s;
            s.remove(prefs::StartApp);
            s.remove(prefs::StartUp);
            s.remove(prefs::UserGroup);
            s.remove(prefs::AccessReceipt);
        }
        const auto ok = brontel::test::run(SplashScreenState::tryAutoLogin(
            server.isEmpty() ? m_service->baseUrl() : server, m_service->cloudId(), user,
            rightPassword ? m_service->demoPassword() : QStringLiteral("nope")));
        // Has to hold in all four rows, also without a service: a refusal or a missing connection
        // is told by the value false, not by a call that fails.
        QVERIFY2(ok.ok(), qPrintable(ok.why()));
        QCOMPARE(*ok.value, signedIn);
        PreferenceStore s;
        // stored() tells an absent key from a written one, and value_or() turns absence into the
        // empty string the table uses. The row without a service therefore expects "" where the
        // refused row expects "N".
        QCOMPARE(s.stored(prefs::StartApp).value_or(QString()), startApp);
        QCOMPARE(s.get(prefs::StartUp), startUp);
        // Proving the credentials is all it does: no rights are written.
        QVERIFY(!s.contains(prefs::UserGroup));
        QVERIFY(!s.contains(prefs::AccessReceipt));
    }

    void fiveWrongPasswordsLock()
    {
        auto *login = freshLogin();
        auto *button = login->findChild<QPushButton *>(QStringLiteral("loginButton"));
        // Typed once for all five tries. The loop relies on the form keeping both texts after a
        // refusal, since a blank user name would be refused locally and would not raise the count.
        type(login, QStringLiteral("owner"), QStringLiteral("wrong-password"));
        for (int n = 1; n <= 5; ++n) {
            press(login);
            // Two waits are needed: the count shows that this refusal was handled, and the end of
            // busy shows that the form is ready for the next press. For n = 3 the message checked
            // below ends in " (3)".
            QTRY_COMPARE_WITH_TIMEOUT(login->state()->lockOut.count(), n, kWait);
            QTRY_VERIFY_WITH_TIMEOUT(!login->state()->busy, kWait);
            // The service refuses with "01" whether the user exists or not:
            // the count shows every time, also on the fourth and fifth.
            QCOMPARE(snackText(), qtTrId("error.InvalidUserNameOrPassword") + QStringLiteral(" (%1)").arg(n));
        }
        QVERIFY(!button->isEnabled());
        // Only the beginning is compared, so the test does not depend on what follows the caption.
        QVERIFY(button->text().startsWith(qtTrId("error.TryAgainLater")));
        QVERIFY(login->state()->lockTimerRunning());
        PreferenceStore s;
        // The count and the end of the lock must be in the preferences, not just in the screen's
        // state, because the new sign-in screen built below has nothing else to learn them from.
        QCOMPARE(s.get(prefs::failedAttempts), 5);
        const qint64 until = s.get(prefs::lockUntilMillis);
        // The lock must have more than 50 seconds left at this moment. It is a lower bound, which
        // leaves room for the time spent since the fifth refusal.
        QVERIFY(until > QDateTime::currentMSecsSinceEpoch() + 50000);

        // A restart keeps the lock; the right password cannot be sent.
        login = freshLogin();
        // Looked up again because the earlier pointer belongs to the screen that freshLogin() has
        // just replaced.
        button = login->findChild<QPushButton *>(QStringLiteral("loginButton"));
        QVERIFY(!button->isEnabled());
        type(login, QStringLiteral("owner"), m_service->demoPassword());
        // The Return key is a second way to submit that does not go through the disabled button.
        // press() cannot be used here, as it demands an enabled button.
        QTest::keyClick(login->findChild<QLineEdit *>(QStringLiteral("passwordField")), Qt::Key_Return);
        // A sign-in sets busy before it posts anything; a locked one never does.
        QVERIFY(!login->state()->busy);
        QVERIFY(top<LoginScreen>());

        // The service keeps its own count: it refuses the right password too.
        const QString failures = m_service->scalar(QStringLiteral("SELECT Failures FROM login_failure WHERE UserKey = 'owner'"));
        // One failure for each of the five wrong presses. scalar() hands the number back as text,
        // so it is compared as text.
        QCOMPARE(failures, QStringLiteral("5"));
    }

    void blankUserIsRefusedLocally()
    {
        auto *login = freshLogin();
        // Three spaces instead of an empty field: the name has to be judged blank, not merely
        // tested for length. The password is filled so that the user name alone causes the
        // refusal.
        type(login, QStringLiteral("   "), QStringLiteral("x"));
        press(login);
        QTRY_COMPARE_WITH_TIMEOUT(snackText(), qtTrId("signin.EnterUserAndPassword"), kWait);
        // A refusal made on the spot is no wrong password and must not bring the user closer to
        // the lock.
        QCOMPARE(login->state()->lockOut.count(), 0);
    }

    void rightPasswordReachesHomeMenu_data()
    {
        QTest::addColumn<QString>("user");
        // The codes in both lists become object names, so "POS" is looked for as "menu_POS". A
        // code that stands in neither list is not checked, such as ReceiptMan for the waiter.
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("hidden");
        QTest::addColumn<bool>("ownerLink");
        QTest::newRow("owner") << "owner"
                               << QStringList{"Order", "POS", "Receipt", "ReceiptMan", "ReportMenu", "StockMenu", "SettingMenu"}
                               << QStringList{} << true;
        QTest::newRow("cashier") << "cashier"
                                 << QStringList{"Order", "POS", "Receipt", "ReceiptMan", "ReportMenu", "SettingMenu"}
                                 << QStringList{"StockMenu"} << false;
        QTest::newRow("waiter") << "waiter" << QStringList{"Order", "SettingMenu"}
                                << QStringList{"POS", "Receipt", "ReportMenu", "StockMenu"} << false;
    }
    void rightPasswordReachesHomeMenu()
    {
        QFETCH(QString, user);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, hidden);
        QFETCH(bool, ownerLink);
        HomePage *home = signIn(user);
        QVERIFY(home);
        // Stop the start-up screen of the user: nothing is registered, so a
        // "not available" bar may show; the page itself stays.
        for (const QString &code : shown)
            QVERIFY2(home->findChild<QWidget *>("menu_" + code), qPrintable(code));
        for (const QString &code : hidden)
            QVERIFY2(!home->findChild<QWidget *>("menu_" + code), qPrintable(code));
        // The link to the owner's view is tied to the user, so of the three rows only the owner
        // expects it.
        QCOMPARE(home->state()->showsOwnerViewLink(), ownerLink);
        PreferenceStore s;
        // From here on the traces of a successful sign-in are checked: the stored user, the value
        // held in memory, a cleared failure count and a device ID.
        QCOMPARE(s.get(prefs::UserName), user);
        QCOMPARE(s.get(prefs::IsLoggedIn), true);
        QCOMPARE(appSetting.userName, user);
        QCOMPARE(s.get(prefs::failedAttempts), 0);
        QVERIFY(!s.get(prefs::DeviceID).isEmpty());
        QCOMPARE(s.get(prefs::OwnerName), QStringLiteral("ครัวบ้านสวน Baan Suan Kitchen"));
        // The timer that refreshes the figures runs while the home page is shown; opening another
        // screen stops it, as startUpMenuCodeOpensItsScreen() checks.
        QVERIFY(home->state()->timerRunning());
        // The dashboard shows the shop's own figures for today.
        const QString day = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
        // Asks the service directly, past the application, so that the page is compared with an
        // independent answer. The fields are taken by value because the shop's ID is put in front
        // of them. No rows counts as "0".
        auto shopFigure = [&](const QString &script, brontel::test::FormFields fields, const QString &key) {
            fields.prepend({QStringLiteral("sDBF"), m_service->cloudId()});
            const QJsonArray rows = QJsonDocument::fromJson(m_service->post(script, fields).body).array();
            return rows.isEmpty() ? QStringLiteral("0") : rows.first().toObject().value(key).toString();
        };
        // The expected values are fetched, not written down, because the demo shop's figures for
        // today depend on the day the test runs.
        const QString orders = shopFigure(QStringLiteral("GetAllOrderAmount.php"), {}, QStringLiteral("OrderAmount"));
        const QString sales = shopFigure(QStringLiteral("GetDailySale.php"),
                                         {{QStringLiteral("sDateFrom"), day + QStringLiteral(" 00:00:00")},
                                          {QStringLiteral("sDateTo"), day + QStringLiteral(" 23:59:59")}},
                                         QStringLiteral("SALE"));
        QTRY_COMPARE_WITH_TIMEOUT(home->state()->orderAmountText, orders, kWait);
        QTRY_COMPARE_WITH_TIMEOUT(home->state()->saleAmountText, sales, kWait);
        // The state holds the total with two decimals and no thousands separators: orders of 12.50
        // and sales of 100.00 give "112.50". Grouping as in "1,234.50" appears in the page's label
        // only.
        QTRY_COMPARE_WITH_TIMEOUT(home->state()->totalAmountText,
                                  QString::number(orders.toDouble() + sales.toDouble(), 'f', 2), kWait);
    }

    void startUpMenuCodeOpensItsScreen()
    {
        // The waiter starts on the order board.
        QPointer<QWidget> opened;
        // Set by the opener below, so a value other than null proves that the start-up code really
        // led to this entry. The guarded pointer returns to null if the widget is deleted.
        screens::Entry board;
        board.menuCode = QStringLiteral("Order");
        board.opening = screens::Opening::Slide;
        // Entering the board must store this mode in the preferences, which is checked once the
        // board is on top.
        board.mode = QStringLiteral("ORDER");
        board.right = screens::Right::AccessOrder;
        // Refers to the local variable above, so the entry may be called only while this test
        // runs; init() clears the registry before the next one.
        board.open = [&](const QStringList &args, QWidget *parent) {
            auto *w = new QWidget(parent);
            w->setObjectName(QStringLiteral("testOrderBoard"));
            w->setProperty("args", args);
            opened = w;
            return w;
        };
        screens::add(board);
        HomePage *home = signIn(QStringLiteral("waiter"));
        QVERIFY(home);
        QTRY_VERIFY_WITH_TIMEOUT(opened != nullptr, kWait);
        // Creating the widget and having it on top of the stack are awaited separately, since the
        // screen is opened with a slide.
        QTRY_COMPARE_WITH_TIMEOUT(nav()->top()->objectName(), QStringLiteral("testOrderBoard"), kWait);
        QCOMPARE(prefs::get(prefs::Mode), QStringLiteral("ORDER"));
        QVERIFY(!home->state()->timerRunning());
        // Leaving the board refreshes the totals and restarts the timer.
        QVERIFY(nav()->pop());
        // Awaited rather than checked at once, because the refresh of the totals comes before the
        // restart.
        QTRY_VERIFY_WITH_TIMEOUT(home->state()->timerRunning(), kWait);
        QCOMPARE(nav()->top(), home);
    }

    void refusedAndMissingScreens()
    {
        HomePage *home = signIn(QStringLiteral("waiter"));
        QVERIFY(home);
        // Makes sure that the home page itself is on top before its menu is used, so the final
        // check can show that neither press opened anything.
        QTRY_VERIFY_WITH_TIMEOUT(nav()->top() == home, kWait);
        // "POS" without the receipt right: refusal, the timer keeps running.
        screens::Entry pos;
        // The screen is registered on purpose: with it in place the refusal can only come from the
        // missing right. Without it the test could not tell this case from the unregistered screen
        // below.
        pos.menuCode = QStringLiteral("POS");
        pos.opening = screens::Opening::Slide;
        pos.right = screens::Right::AccessReceipt;
        pos.open = [](const QStringList &, QWidget *parent) { return new QWidget(parent); };
        screens::add(pos);
        // Called directly because the waiter has no POS tile to click;
        // rightPasswordReachesHomeMenu() checks that it is hidden.
        home->onPressedMenu(QStringLiteral("POS"));
        QTRY_COMPARE_WITH_TIMEOUT(snackText(), qtTrId("app.NotAllowReceiptAccess"), kWait);
        QVERIFY(home->state()->timerRunning());
        // A code whose screen is not registered says so.
        home->onPressedMenu(QStringLiteral("Zone"));
        QTRY_COMPARE_WITH_TIMEOUT(snackText(), qtTrId("app.ScreenNotAvailable"), kWait);
        QCOMPARE(nav()->top(), home);
    }

    void dashboardSignalsChangesAfterTheFirst()
    {
        // Emptied before the sign-in, so the open orders start from zero on the page's very first
        // read.
        m_service->exec(QStringLiteral("DELETE FROM order_header"));
        // Runs the statement when the scope ends, also when a failed check returns early, so the
        // order inserted below does not reach later tests. now() at the end runs it at a known
        // point.
        brontel::test::UndoOnExit clearOrders(*m_service, QStringLiteral("DELETE FROM order_header"));
        HomePage *home = signIn(QStringLiteral("cashier"));
        QVERIFY(home);
        HomePageState *s = home->state();
        s->doStopTimer(); // refreshes are driven by hand here
        // Counts from here on only. The signal stands for a change worth a sound, so the first
        // figures after the start must not raise it.
        QSignalSpy sounds(s, &HomePageState::figuresChanged);
        // Waits for the whole refresh to finish, so the figures can be compared directly
        // afterwards. A failed check inside returns from the lambda, not from the test.
        auto refresh = [&] { QVERIFY(brontel::test::run(s->refreshIncome()).ok()); };
        refresh();
        QCOMPARE(s->orderAmountText, QStringLiteral("0.00"));
        // "0" -> "0.00" is a change of text: the first one, silent.
        QVERIFY(!s->firstChange);
        QCOMPARE(sounds.count(), 0);

        // An order with status 'A' counts as open, so the open total becomes exactly its amount.
        QVERIFY(m_service->exec(QStringLiteral("INSERT INTO order_header (OrderID, OrderStatus, OrderAmount) "
                                               "VALUES ('T1', 'A', '1234.50')")));
        refresh();
        QCOMPARE(s->orderAmountText, QStringLiteral("1234.50"));
        // One figure changed, so there is one signal, and the two flags tell which figure it was.
        QCOMPARE(sounds.count(), 1);
        QVERIFY(s->orderChanged);
        QVERIFY(!s->saleChanged);
        // 1234.50 of open orders plus a day's sale of nothing; the label adds the thousands
        // separator.
        QCOMPARE(home->findChild<QLabel *>(QStringLiteral("totalAmount"))->text(), QStringLiteral("1,234.50"));
        // The changed figure is raised and rolls slower; the other stays flat.
        auto *orderValue = home->findChild<RollingDigits *>(QStringLiteral("orderFigureValue"));
        auto *saleValue = home->findChild<RollingDigits *>(QStringLiteral("saleFigureValue"));
        QVERIFY(orderValue && saleValue);
        QCOMPARE(orderValue->text(), QStringLiteral("1,234.50"));
        // 600 against 300: the figure that changed rolls for twice as long as the one that did
        // not.
        QCOMPARE(orderValue->duration(), 600);
        QCOMPARE(saleValue->duration(), 300);
        // The elevation is read as a property of the card, 6 for raised and 2 for flat.
        QCOMPARE(home->findChild<QWidget *>(QStringLiteral("orderFigure"))->property("elevation").toInt(), 6);
        QCOMPARE(home->findChild<QWidget *>(QStringLiteral("saleFigure"))->property("elevation").toInt(), 2);
        // The highlight ends by itself.
        QTRY_VERIFY_WITH_TIMEOUT(!s->orderChanged, kWait);
        QCOMPARE(home->findChild<QWidget *>(QStringLiteral("orderFigure"))->property("elevation").toInt(), 2);
        QCOMPARE(orderValue->duration(), 300);
        // text() already gave the new amount right after the refresh; it has to be the same once
        // the digits have come to rest.
        QTRY_VERIFY_WITH_TIMEOUT(!orderValue->isRolling(), kWait);
        QCOMPARE(orderValue->text(), QStringLiteral("1,234.50"));

        // No change, no signal; a paid (closed) order leaves the open total.
        refresh();
        QCOMPARE(sounds.count(), 1);
        // Closing the order takes its 1234.50 out of the open total. Falling back to 0.00 is a
        // change like any other, so the second signal is expected.
        QVERIFY(m_service->exec(QStringLiteral("UPDATE order_header SET OrderStatus = 'C' WHERE OrderID = 'T1'")));
        refresh();
        QCOMPARE(s->orderAmountText, QStringLiteral("0.00"));
        QCOMPARE(sounds.count(), 2);
        clearOrders.now();
    }

    // A till stopped between its header and its payment: the day's sale
    // leaves that receipt out and the card names it (its till, since when,
    // its amount); once its till stores the payment, it counts.
    void dashboardLeavesAReceiptInProgressOut()
    {
        // Both removals are set up before the rows exist, so a check that fails halfway leaves
        // nothing behind. They run in reverse order at the end: the payment goes first, then its
        // header.
        brontel::test::UndoOnExit removeHeader(*m_service, QStringLiteral("DELETE FROM bill_header WHERE DocNo = 'RDIP'"));
        brontel::test::UndoOnExit removePayment(*m_service, QStringLiteral("DELETE FROM bill_payment WHERE DocNo = 'RDIP'"));
        HomePage *home = signIn(QStringLiteral("cashier"));
        QVERIFY(home);
        HomePageState *s = home->state();
        s->doStopTimer();
        auto refresh = [&] { QVERIFY(brontel::test::run(s->refreshIncome()).ok()); };
        refresh();
        // The day's sale may already hold receipts, so the test compares against this starting
        // value and does not assume zero.
        const double before = HomePageState::amountOf(s->saleAmountText);
        const double orders = HomePageState::amountOf(s->orderAmountText);
        QVERIFY(s->saleNote.isEmpty());
        auto *note = home->findChild<QLabel *>(QStringLiteral("saleNote"));
        QVERIFY(note);
        QVERIFY(!note->isVisible());

        // Returns the till that owns the unfinished receipt, which the note must name; an empty
        // text means that the receipt was not created.
        const QString till = brontel::test::leaveReceiptInProgress(QStringLiteral("RDIP"), QStringLiteral("253.00"),
                                                                   QStringLiteral("cashier"));
        QVERIFY(!till.isEmpty());
        refresh();
        // The 253.00 must be missing from the day's sale and from the total alike, as long as no
        // payment is stored.
        QCOMPARE(HomePageState::amountOf(s->saleAmountText), before);
        QCOMPARE(HomePageState::amountOf(s->totalAmountText), orders + before);
        QVERIFY2(s->saleNote.contains(QStringLiteral("RDIP")) && s->saleNote.contains(till)
                     && s->saleNote.contains(QStringLiteral("253.00")),
                 qPrintable(s->saleNote));
        QTRY_VERIFY(note->isVisible());
        QCOMPARE(note->text(), s->saleNote);

        QVERIFY(brontel::test::payReceiptInProgress(QStringLiteral("RDIP"), QStringLiteral("253.00")));
        refresh();
        // The payment matches the amount of the header, so the sale rises by exactly 253 and the
        // note has nothing left to tell.
        QCOMPARE(HomePageState::amountOf(s->saleAmountText), before + 253);
        QVERIFY(s->saleNote.isEmpty());
        QTRY_VERIFY(!note->isVisible());
    }

    // The title band shrinks with the scrolled distance, never below its bar,
    // and the bar keeps the title row's buttons.
    void titleBandCollapses()
    {
        HomePage *home = signIn(QStringLiteral("cashier"));
        QVERIFY(home);
        home->state()->doStopTimer();
        // Low enough that the content no longer fits, which gives the scroll bar a range to test
        // with.
        m_app->resize(1024, 420);
        auto *bar = home->findChild<QScrollArea *>(QStringLiteral("homeScroll"))->verticalScrollBar();
        // The range is worked out when the layout has run, some time after the resize.
        QTRY_VERIFY_WITH_TIMEOUT(bar->maximum() > 0, kWait);
        bar->setValue(0);
        const int full = home->titleBandHeight();
        QVERIFY(full >= 310);
        // The space kept free in the page must be as high as the unfolded band.
        QCOMPARE(home->findChild<QWidget *>(QStringLiteral("titleBandSpace"))->height(), full);

        // At most 30 pixels, or less if the page cannot scroll that far. With a full height of 310
        // and a scroll of 30 the band must be 280 high.
        const int part = std::min(bar->maximum(), 30);
        bar->setValue(part);
        QCOMPARE(home->titleBandHeight(), full - part);
        // A window too short to scroll the whole band away still leaves the bar.
        home->findChild<QWidget *>(QStringLiteral("menuBox"))->setMinimumHeight(2000);
        // The tall menu box makes the scroll range larger than the band. Subtracting the distance
        // alone would now give a negative height, so the lower limit really comes into play.
        QTRY_VERIFY_WITH_TIMEOUT(bar->maximum() > full, kWait);
        bar->setValue(bar->maximum());
        // The height of the bar that remains, however far the page is scrolled.
        QCOMPARE(home->titleBandHeight(), 56);
        auto *menu = home->findChild<QToolButton *>(QStringLiteral("commandMenuButton"));
        // visibleRegion() is used because isVisible() stays true for a widget that is merely
        // clipped or covered. The button must keep some area on screen while the total has lost
        // all of its own.
        QVERIFY(!menu->visibleRegion().isEmpty());
        QVERIFY(home->findChild<QLabel *>(QStringLiteral("totalAmount"))->visibleRegion().isEmpty());
        bar->setValue(0);
        QCOMPARE(home->titleBandHeight(), full);
        // The page and the window are set back, since the following tests use the same window.
        home->findChild<QWidget *>(QStringLiteral("menuBox"))->setMinimumHeight(0);
        m_app->resize(1024, 768);
    }

    void dashboardFailures_data()
    {
        QTest::addColumn<bool>("unreachable");
        QTest::addColumn<QString>("expected");
        // A refusal (status 400) is no figure: the figure keeps its last text.
        QTest::newRow("refused") << false << "0.00";
        // No service at all: the figure keeps its last text.
        QTest::newRow("unreachable") << true << "0.00";
    }
    void dashboardFailures()
    {
        QFETCH(bool, unreachable);
        QFETCH(QString, expected);
        // Gives the open orders a known last text of "0.00" to be kept through the failure.
        m_service->exec(QStringLiteral("DELETE FROM order_header"));
        HomePage *home = signIn(QStringLiteral("cashier"));
        QVERIFY(home);
        HomePageState *s = home->state();
        s->doStopTimer();
        QVERIFY(brontel::test::run(s->refreshIncome()).ok());
        QCOMPARE(s->orderAmountText, QStringLiteral("0.00"));
        const QString saleBefore = s->saleAmountText;
        // Puts the address back even when a check fails in between; further down it is run early
        // so that the second read meets a working service.
        brontel::test::UndoOnExit serviceBack([this] { prefs::set(prefs::ServerName, m_service->baseUrl()); });
        // Two ways to fail: a port where nothing listens, set through the preference that the next
        // read uses, or a shop ID that the service refuses.
        if (unreachable)
            prefs::set(prefs::ServerName, QStringLiteral("http://127.0.0.1:9"));
        else
            s->cloudID = QStringLiteral("no such shop!");
        // The refresh itself still ends normally. That its reads failed is told through
        // figuresFailed() and reads(), so a caller must look there.
        QVERIFY(brontel::test::run(s->refreshIncome()).ok());
        QCOMPARE(s->orderAmountText, expected);
        // Refused or unreachable: both keep their last text, and say why.
        QCOMPARE(s->saleAmountText, saleBefore);
        QVERIFY(s->figuresFailed());
        QVERIFY2(s->reads()->text().contains(QStringLiteral("GetAllOrderAmount.php"))
                     && s->reads()->text().contains(QStringLiteral("GetDailySale.php")),
                 qPrintable(s->reads()->text()));
        // Both causes are undone, whichever row is running, before the failed reads are repeated.
        serviceBack.now();
        s->cloudID = appSetting.cloudID;
        QVERIFY(brontel::test::run(s->reads()->readAgain()).ok());
        QVERIFY(!s->figuresFailed());
        QCOMPARE(s->reads()->text(), QString());
    }

    // A start whose receipt list cannot be read (refused, or no JSON), or
    // whose day's sale or open orders came as no number: the figure and the
    // total show "?", never 0.00, the bar names the read, and Read again,
    // once the service answers, fills the figure.
    void dashboardStartWithReceiptsNotRead_data()
    {
        // The name without its ".php" ending, which the test adds when it looks for the name in
        // the bar.
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("figure");
        const QString receipts = QStringLiteral("GetBillHeaderTrans");
        const QString sale = QStringLiteral("saleFigureValue");
        QTest::newRow("500") << receipts << 500 << QByteArray() << sale;
        QTest::newRow("no JSON") << receipts << 200 << QByteArray("<html>busy</html>") << sale;
        // A valid answer in valid JSON with one field that is no number, so the failure has to be
        // noticed when the amount is parsed.
        QTest::newRow("day's sale no number")
            << QStringLiteral("GetDailySale") << 200
            << QByteArray(R"([{"DocDate":"2024-06-15","DATE":"15/06/2024","SALE":"n/a","COST":"0.00"}])") << sale;
        // The third character is the letter O, not a zero. A parser that stopped at the first odd
        // character would read 12 and show a wrong amount in place of "?".
        QTest::newRow("open orders no number") << QStringLiteral("GetAllOrderAmount") << 200
                                               << QByteArray(R"([{"OrderAmount":"12O.00"}])")
                                               << QStringLiteral("orderFigureValue");
    }
    void dashboardStartWithReceiptsNotRead()
    {
        QFETCH(QString, script);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, figure);
        // The sign-in talks to the service itself, before the proxy is put in between, so the
        // altered answer is met by the page built below and not by the sign-in.
        QVERIFY(signIn(QStringLiteral("cashier")));
        brontel::test::FaultProxy proxy(*m_service);
        proxy.answer(script, status, body);
        // Declared after the proxy and therefore run before the proxy is destroyed, so the stored
        // address does not outlive the proxy it points to.
        brontel::test::UndoOnExit serviceBack([this] { prefs::set(prefs::ServerName, m_service->baseUrl()); });
        prefs::set(prefs::ServerName, proxy.base());

        // A second page with its own window, built while the answer is already altered. It has no
        // earlier figures to keep, unlike the page that the sign-in opened.
        HomePage start;
        start.resize(800, 900);
        start.show();
        QPushButton *again = nullptr;
        // The search is repeated on each poll and its result assigned inside the condition,
        // because the button appears only after the read has failed.
        QTRY_VERIFY2_WITH_TIMEOUT((again = brontel::test::readAgainButton(&start, true)) != nullptr,
                                  "no Read again for the figure not read", kWait);
        QString said;
        // Collects the texts of all the labels around the button, so the test does not depend on
        // which of them names the script.
        for (QLabel *l : again->parentWidget()->findChildren<QLabel *>())
            said += l->text();
        QVERIFY2(said.contains(script + QStringLiteral(".php")), qPrintable(said));
        auto *sale = start.findChild<RollingDigits *>(figure);
        QVERIFY(sale);
        auto *total = start.findChild<QLabel *>(QStringLiteral("totalAmount"));
        QVERIFY(total);
        // The other figure's read may still be on its way: the page's own
        // refresh ends first.
        QVERIFY(brontel::test::run(start.state()->refreshIncome()).ok());
        QCOMPARE(sale->text(), QStringLiteral("?"));
        // One unknown figure makes the sum unknown too, even though the other figure was read.
        QCOMPARE(total->text(), QStringLiteral("?"));

        proxy.disarm();
        // A click on a disabled button would be lost, so the test waits until it can be pressed.
        QTRY_VERIFY(again->isEnabled());
        QTest::mouseClick(again, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!again->isVisible(), kWait);
        // Only the question mark has to go; the amount itself depends on the day and is not
        // compared.
        QTRY_VERIFY(sale->text() != QStringLiteral("?"));
        QVERIFY(total->text() != QStringLiteral("?"));
    }

    // GetMenu.php refused or unreadable: no menu section goes missing as if
    // the user had no right to it. At the first open nothing shows and the
    // failure is told; a page that showed its menus keeps them and says so;
    // Read again, tapped on the bar found by its name, fills them once the
    // fault is lifted.
    void menusNotReadAreTold_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("told");
        const QString script = QStringLiteral("GetMenu.php");
        // A refusal is told with the script and the status, an unreadable answer with the script
        // alone, so the expected texts take two arguments or one.
        QTest::newRow("500") << 500 << qtTrId("client.ReadRefused").arg(script).arg(500);
        QTest::newRow("404") << 404 << qtTrId("client.ReadRefused").arg(script).arg(404);
        QTest::newRow("not JSON") << 200 << qtTrId("client.ReadUnreadable").arg(script);
    }
    void menusNotReadAreTold()
    {
        QFETCH(int, status);
        QFETCH(QString, told);
        HomePage *home = signIn(QStringLiteral("owner"));
        QVERIFY(home);
        HomePageState *s = home->state();
        s->doStopTimer();
        // signIn() waits for the main menu list only. Running the load to its end makes sure that
        // all five lists are complete before they are noted as the reference.
        QVERIFY(brontel::test::run(s->doInitial()).ok());
        // Gives one text for each menu list, with its codes joined by commas, as in "Order,POS",
        // in a fixed order. Position 2 is the settings list, which the check below relies on.
        const auto codes = [](const HomePageState &state) {
            QStringList out;
            for (const auto *list : {&state.menuListData, &state.menuListReports, &state.menuListSettings,
                                     &state.menuListSystemSettings, &state.menuListStocks}) {
                QStringList group;
                for (const HomeMenuEntry &e : *list)
                    group << e.appCode;
                out << group.join(QLatin1Char(','));
            }
            return out;
        };
        const QStringList shown = codes(*s);
        // Guards the later comparisons: if these lists were empty from the start, "the menus are
        // kept" would pass without proving anything.
        QVERIFY2(!shown.first().isEmpty() && !shown.at(2).isEmpty(), qPrintable(shown.join(QLatin1Char('|'))));

        brontel::test::FaultProxy proxy(*m_service);
        const QString server = appSetting.serverName;
        brontel::test::UndoOnExit serverBack([server] { appSetting.serverName = server; });
        // Changed in memory only, unlike in the tests of the figures, which change the stored
        // preference: the menu read takes its address from here.
        appSetting.serverName = proxy.base();
        proxy.answer(QStringLiteral("GetMenu"), status);

        // A state without a page that has not read any menus yet, so it has nothing to fall back
        // on. The signed-in page's state, used further down, covers the other case.
        HomePageState first;
        QVERIFY(brontel::test::run(first.doInitial()).ok());
        for (const QString &group : HomePageState::menuGroups())
            QVERIFY2(first.menuGroupFailed(group), qPrintable(group));
        QCOMPARE(first.reads()->text(), told);
        // The extra parentheses keep the commas inside the braces from being taken as separators
        // of the macro's arguments.
        QCOMPARE(codes(first), (QStringList{"", "", "", "", ""}));
        proxy.disarm();
        QVERIFY(brontel::test::run(first.reads()->readAgain()).ok());
        QCOMPARE(first.reads()->text(), QString());
        // The repeated read must bring back the same codes in the same order as an undisturbed
        // load.
        QCOMPARE(codes(first), shown);

        // The page read again while refused: every section stays, the bar says why.
        proxy.answer(QStringLiteral("GetMenu"), status);
        QVERIFY(brontel::test::run(s->doInitial()).ok());
        QCOMPARE(codes(*s), shown);
        QCOMPARE(s->reads()->text(), told);
        QVERIFY(home->findChild<QWidget *>(QStringLiteral("menu_SettingMenu")));
        QWidget *bar = barNamedListsNotRead(home);
        QVERIFY(bar);
        QTRY_VERIFY(bar->isVisible());
        // The bar was found by its accessible name; the cast gives access to its message, which
        // must be the same text as the state reports.
        QCOMPARE(qobject_cast<ReadAgainBar *>(bar)->message(), told);
        QPushButton *readAgain = brontel::test::readAgainButton(bar);
        QVERIFY(readAgain);
        proxy.disarm();
        QTest::mouseClick(readAgain, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!bar->isVisible(), kWait);
        QCOMPARE(codes(*s), shown);
        QCOMPARE(s->reads()->text(), QString());
    }

    // The home menu's menus read slowly (held on its way): no modal box
    // stands over the page, the read is said in place, and the page's
    // Read again, tapped through the window, reads a failed figure meanwhile.
    void slowMenusHoldNothing()
    {
        HomePage *home = signIn(QStringLiteral("owner"));
        QVERIFY(home);
        HomePageState *s = home->state();
        s->doStopTimer();
        brontel::test::GateProxy gate(*m_service);
        const QString server = appSetting.serverName;
        // The address is kept twice, in memory and in the preferences. Both are saved, because the
        // menus use one and the figures the other, and both kinds of read have to pass through the
        // gate.
        const QString stored = prefs::get(prefs::ServerName);
        brontel::test::UndoOnExit serverBack([server, stored] {
            appSetting.serverName = server;
            prefs::set(prefs::ServerName, stored);
        });
        appSetting.serverName = gate.base();
        prefs::set(prefs::ServerName, gate.base());
        // A figure not read first, so the page has a Read again to tap.
        gate.refuseAt(QStringLiteral("GetBillHeaderTrans"), 1);
        QVERIFY(brontel::test::run(s->refreshIncome()).ok());
        QWidget *bar = barNamedListsNotRead(home);
        QVERIFY(bar);
        QTRY_VERIFY(bar->isVisible());

        gate.holdAt(QStringLiteral("GetMenu"), 1);
        // Started without waiting for its end: run() would block here, as the read is held until
        // release() is called below.
        auto menus = brontel::test::start(s->doInitial());
        QTRY_VERIFY2_WITH_TIMEOUT(gate.holding(), "the menus' read was not held", kWait);
        QVERIFY2(!QApplication::activeModalWidget(), "a modal box stands over the home menu's read");
        auto *reading = home->findChild<QWidget *>(QStringLiteral("readingStrip"));
        QVERIFY2(reading && reading->isVisible(), "the read is not said in place");
        QPushButton *readAgain = brontel::test::readAgainButton(bar);
        QVERIFY(readAgain && readAgain->isEnabled());
        // Noted before the tap, so that the tap's own request can be told from the one refused
        // earlier.
        const int asked = gate.asked(QStringLiteral("GetBillHeaderTrans"));
        // Sent to the native window at the button's position, not to the button itself. The event
        // then takes the normal route through Qt, and a modal box or a widget lying over the
        // button would keep it from arriving.
        QTest::mouseClick(home->window()->windowHandle(), Qt::LeftButton, {},
                          readAgain->mapTo(home->window(), readAgain->rect().center()));
        QTRY_VERIFY_WITH_TIMEOUT(gate.asked(QStringLiteral("GetBillHeaderTrans")) > asked, kWait);
        // The bar goes while the menus are still held, which shows that the two reads do not wait
        // for each other.
        QTRY_VERIFY_WITH_TIMEOUT(!bar->isVisible(), kWait);
        gate.release();
        QTRY_VERIFY_WITH_TIMEOUT(menus->done, kWait);
        QTRY_VERIFY(!reading->isVisible());
        QVERIFY(!s->menuListData.isEmpty());
    }

    // Every button of the home page, the theme choice and the sign-in says
    // what it is to a screen reader: glyph and icon buttons by their
    // translated tooltip, the others by their text. The theme cards are drawn
    // widgets and name themselves.
    void everyButtonHasAnAccessibleName()
    {
        HomePage *home = signIn(QStringLiteral("owner"));
        QVERIFY(home);
        // The callback does nothing, since the dialog is built only to have its buttons and cards
        // inspected.
        ThemeSelectionDialog themes(DynamicThemeManager::instance().themeId(), [](const QString &) {}, home);
        themes.show();
        LoginScreen login;
        // Gives the page a name for the failure message below.
        login.setObjectName(QStringLiteral("login"));
        for (QWidget *page : {static_cast<QWidget *>(home), static_cast<QWidget *>(&themes),
                              static_cast<QWidget *>(&login)}) {
            const auto buttons = page->findChildren<QAbstractButton *>();
            // Without this check a page whose buttons were not found would pass the loop untested.
            QVERIFY(!buttons.isEmpty());
            for (QAbstractButton *b : buttons) {
                // Follows the usual rule for buttons: an explicit name wins, otherwise the caption
                // is what gets read out.
                const QString name = b->accessibleName().isEmpty() ? b->text() : b->accessibleName();
                // One letter is enough, in any script, Thai included. A name made of symbols or
                // digits alone is not.
                const bool words = std::any_of(name.begin(), name.end(), [](QChar c) { return c.isLetter(); });
                QVERIFY2(words, qPrintable(page->objectName() + ": " + b->objectName() + " \"" + name + "\""));
                if (qobject_cast<QToolButton *>(b)) {
                    QVERIFY2(!b->toolTip().isEmpty(), qPrintable(b->objectName()));
                    QCOMPARE(b->accessibleName(), b->toolTip());
                }
            }
        }
        const auto cards = themes.findChildren<ThemeOptionCard *>();
        QCOMPARE(cards.size(), 4);
        for (ThemeOptionCard *card : cards)
            QVERIFY2(card->accessibleName().contains(card->option().nameEn), qPrintable(card->objectName()));
    }

    // The command menu's entries all carry a drawn icon of one size (no
    // missing-glyph box, captions in one column).
    // A menu tile's caption: a word wider than the tile is drawn smaller (to
    // 70 % at most) instead of cut at both sides; captions whose words fit,
    // Thai ones included, keep the label size.
    void menuTileCaptionsFit_data()
    {
        QTest::addColumn<QString>("caption");
        // Given by hand because Thai is written without spaces between words, so the widest word
        // cannot be found by splitting the caption.
        QTest::addColumn<QString>("widestWord");
        QTest::newRow("long English word") << QStringLiteral("Kitchen departments") << QStringLiteral("departments");
        QTest::newRow("Thai, unspaced") << QStringLiteral("จัดการใบเสร็จ") << QStringLiteral("ใบเสร็จ");
        QTest::newRow("short words") << QStringLiteral("Menu items") << QStringLiteral("items");
    }
    void menuTileCaptionsFit()
    {
        QFETCH(QString, caption);
        QFETCH(QString, widestWord);
        constexpr int kLabel = 16;
        QuickAction tile(caption, QString(), QIcon());
        tile.setLabelSize(kLabel);
        // The tile is not placed in a layout here, so it is given its smallest size, the hardest
        // case for a long word.
        tile.resize(tile.minimumWidth(), tile.minimumHeight());
        // Four pixels of the width are not available to the text: a tile 100 pixels wide leaves
        // 96.
        const int room = tile.width() - 4;
        // The font the caption would have without any shrinking, used to decide which rule
        // applies.
        QFont full = tile.font();
        full.setPointSize(kLabel);
        const QFont drawn = tile.captionFont();
        QVERIFY(drawn.pointSizeF() <= kLabel);
        // Fonts differ between machines, so the branch is chosen by measuring. A word that fits
        // must keep size 16. Otherwise the drawn word must fit, or the font must be at its lower
        // limit: 16 times 0.7 is 11.2, and with the tolerance of 0.5 any size below 11.7 counts as
        // that limit.
        if (QFontMetrics(full).horizontalAdvance(widestWord) <= room)
            QCOMPARE(drawn.pointSizeF(), qreal(kLabel));
        else
            QVERIFY2(QFontMetrics(drawn).horizontalAdvance(widestWord) <= room || drawn.pointSizeF() < kLabel * 0.7 + 0.5,
                     qPrintable(QString::number(drawn.pointSizeF())));
    }

    void commandMenuIconsAreDrawn_data()
    {
        QTest::addColumn<QString>("icon");
        for (const char *name : {"refresh", "logout", "settings", "palette", "info", "help"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void commandMenuIconsAreDrawn()
    {
        QFETCH(QString, icon);
        const QImage img = Icons::pixmap(icon, Qt::black, 22).toImage();
        int inked = 0;
        // Counts pixels that are more than half opaque, which leaves out the faint edges of smooth
        // drawing. An icon 22 pixels wide needs at least 23 of them, so an empty image fails.
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                inked += qAlpha(img.pixel(x, y)) > 128;
        QVERIFY2(inked > img.width(), qPrintable(icon));
    }

    // A theme chosen on the home page recolours the page already built: the
    // title band and the dashboard's figures, not only the tiles.
    void themeChangeRecoloursBuiltPage()
    {
        HomePage *home = signIn(QStringLiteral("owner"));
        QVERIFY(home);
        // The theme manager is shared by the whole process, so the theme in use is noted here and
        // restored at the end.
        const QString before = DynamicThemeManager::instance().themeId();
        auto *band = home->findChild<QWidget *>(QStringLiteral("titleBand"));
        auto *total = home->findChild<QLabel *>(QStringLiteral("totalAmount"));
        QVERIFY(band && total);
        // The change is a coroutine; waitFor() runs the event loop until it has finished, so the
        // page can be inspected right after.
        QVERIFY(QCoro::waitFor(DynamicThemeManager::instance().changeTheme(QStringLiteral("option2"))));
        // The expected colour is taken from the theme's own table, in the "#rrggbb" form that the
        // style sheets and the pixel check below use.
        const QString terracotta = DynamicThemeManager::colorsFor(QStringLiteral("option2")).primary.name();
        QVERIFY(band->styleSheet().contains(terracotta));
        QVERIFY(total->styleSheet().contains(terracotta));
        // Checks a pixel that was really painted, near the corner, because a style sheet can hold
        // the right colour without being applied.
        QCOMPARE(band->grab().toImage().pixelColor(2, 2).name(), terracotta);
        QVERIFY(QCoro::waitFor(DynamicThemeManager::instance().changeTheme(before)));
        QVERIFY(!band->styleSheet().contains(terracotta));
    }

    void logoutReturnsToSignIn()
    {
        HomePage *home = signIn(QStringLiteral("owner"));
        QVERIFY(home);
        // Turns null when the page is deleted, which proves that logging out frees the home page
        // and does not just hide it.
        QPointer<HomePage> guard(home);
        // The answer is given in advance, as the confirmation would otherwise wait for a person.
        ConfirmDialog::setNextAnswers({true});
        home->logout();
        // Nothing left over means that the question was really asked. A logout that skipped it
        // would leave the answer for some later dialog.
        QCOMPARE(ConfirmDialog::pendingAnswers(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(top<LoginScreen>() != nullptr, kWait);
        QCOMPARE(nav()->depth(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(guard.isNull(), kWait);
        PreferenceStore s;
        // What belongs to the user has to go, while the device's ID and the shop's name stay for
        // the next sign-in.
        QVERIFY(!s.contains(prefs::UserName));
        QVERIFY(!s.contains(prefs::IsLoggedIn));
        QVERIFY(!s.contains(prefs::UserLevel));
        QVERIFY(s.contains(prefs::DeviceID));
        QVERIFY(s.contains(prefs::OwnerName));
    }

    void serverSettingsBeforeSignIn_data()
    {
        QTest::addColumn<bool>("save");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        // The trailing space is deliberate: the text must be stored without trimming, and the form
        // may not correct it silently.
        QTest::newRow("save keeps the text as typed") << true << "other_shop " << "other_shop ";
        QTest::newRow("back stores nothing") << false << "other_shop" << "kq47208";
    }
    void serverSettingsBeforeSignIn()
    {
        QFETCH(bool, save);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        brontel::test::UndoOnExit backToTheShop([this] { prefs::set(prefs::CloudID, m_service->cloudId()); });
        auto *login = freshLogin();
        QTest::mouseClick(login->findChild<QToolButton *>(QStringLiteral("serverSettingsButton")), Qt::LeftButton);
        auto *settings = top<ServerSetting>();
        QVERIFY(settings);
        // The form starts from the stored values, so saving without an edit would change nothing.
        QCOMPARE(settings->cloudID(), m_service->cloudId());
        QCOMPARE(settings->serverName(), m_service->baseUrl());
        settings->findChild<QLineEdit *>(QStringLiteral("cloudIdField"))->setText(typed);
        QTest::mouseClick(settings->findChild<QToolButton *>(save ? QStringLiteral("saveButton") : QStringLiteral("backButton")),
                          Qt::LeftButton);
        QVERIFY(top<LoginScreen>());
        PreferenceStore s;
        // Read from the store itself and compared exactly, including the space. In the second row
        // the typed text must be gone and the shop's own ID still be there.
        QCOMPARE(s.stored(prefs::CloudID).value_or(QString()), stored);
        QCOMPARE(s.stored(prefs::ServerName).value_or(QString()), m_service->baseUrl());
        backToTheShop.now();
    }

    void noSecretServiceMeansNoRememberedPassword()
    {
        auto *login = freshLogin();
        auto *remember = login->findChild<QCheckBox *>(QStringLiteral("rememberBox"));
        auto *note = login->findChild<QLabel *>(QStringLiteral("secureStoreNote"));
        // The note shows once the secure store has failed to answer, so this wait also covers the
        // limit set in initTestCase().
        QTRY_VERIFY_WITH_TIMEOUT(note->isVisible(), kWait);
        QVERIFY(!remember->isEnabled());
        QVERIFY(!remember->isChecked());
        // A clear-text password left by an old version is dropped.
        prefs::set(prefs::Password, m_service->demoPassword());
        // A new screen is needed because the old password is dropped while the screen starts up,
        // not when the preference is written.
        login = freshLogin();
        QTRY_VERIFY_WITH_TIMEOUT(!prefs::contains(prefs::Password), kWait);
        type(login, QStringLiteral("owner"), m_service->demoPassword());
        // Set in the state directly, since the disabled box cannot be ticked by a click.
        login->state()->remember = true; // even if something ticked it
        press(login);
        // The owner has no start-up screen, so the home page is expected on top here and not just
        // somewhere in the stack.
        QTRY_VERIFY_WITH_TIMEOUT(top<HomePage>() != nullptr, kWait);
        PreferenceStore s;
        // Forces pending values out to the file, as the check below reads the file itself and
        // would otherwise see an older content.
        PreferenceStore::flushNow();
        QCOMPARE(s.get(prefs::RememberPassword), false);
        QFile ini(s.fileName());
        QVERIFY(ini.open(QIODevice::ReadOnly));
        // Searches the raw bytes, so the password would be found under any key and not just under
        // the one meant for it.
        QVERIFY(!ini.readAll().contains(m_service->demoPassword().toUtf8()));
    }

    // The secure store answers seconds after the screen shows; its note
    // comes or goes without moving the fields or the button under a finger.
    void formStaysWhenTheStoreAnswers()
    {
        auto *login = freshLogin();
        // Lets the first layout settle, so that a later difference comes from the note and not
        // from the screen still being built.
        QTest::qWait(100);
        const auto places = [login] {
            QList<QRect> r;
            for (const char *name : {"userField", "passwordField", "rememberBox", "loginButton", "loginCard"}) {
                auto *w = login->findChild<QWidget *>(QLatin1String(name));
                // Positions are taken relative to the whole screen, so a shift of the surrounding
                // card is noticed as well as one inside it.
                r << QRect(w->mapTo(login, QPoint(0, 0)), w->size());
            }
            return r;
        };
        // Both values are worked out before the loop starts: first the opposite of the present
        // state, then the state itself. The note is thus tried in both directions, and the screen
        // ends as it began.
        for (bool available : {!login->state()->secureStoreAvailable, login->state()->secureStoreAvailable}) {
            const QList<QRect> before = places();
            login->state()->secureStoreAvailable = available;
            emit login->state()->changed();
            QTest::qWait(50);
            QCOMPARE(places(), before);
        }
    }

    // The language menu ticks the language in use, and only that one.
    void languageMenuTicksTheLanguage()
    {
        auto *login = freshLogin();
        const QString before = login->state()->languageCode;
        auto *menu = login->findChild<QMenu *>(QStringLiteral("languageMenu"));
        QVERIFY(menu);
        // With two languages in turn, at least one step is a real change, whichever language was
        // active before.
        for (const QString code : {QStringLiteral("en"), QStringLiteral("th")}) {
            menu->findChild<QAction *>(code == u"th" ? QStringLiteral("languageThai") : QStringLiteral("languageEnglish"))
                ->trigger();
            QCOMPARE(login->state()->languageCode, code);
            QStringList ticked;
            // Collects all the ticked entries, so the comparison fails for none and for two as
            // well as for the wrong one.
            for (QAction *a : menu->actions())
                if (a->isChecked())
                    ticked << a->data().toString();
            QCOMPARE(ticked, QStringList{code});
        }
        // The language would otherwise carry over into the tests that follow.
        login->state()->setLanguage(before);
    }

    void termsAcceptedOnlyAtTheEnd()
    {
        auto *login = freshLogin();
        // The call returns while the dialog is open, so the test can work on it from here.
        QDialog *dialog = login->showTermsDialog();
        auto *accept = dialog->findChild<QPushButton *>(QStringLiteral("acceptButton"));
        QVERIFY(accept);
        dialog->resize(400, 200); // short enough to need scrolling
        // The button's state follows the scroll range, which is only known after the resized
        // dialog has been laid out.
        QTRY_VERIFY_WITH_TIMEOUT(!accept->isEnabled(), kWait);
        auto *browser = dialog->findChild<QTextBrowser *>();
        QVERIFY(browser);
        // Goes to the very end of the text, the one position at which accepting has to become
        // possible.
        browser->verticalScrollBar()->setValue(browser->verticalScrollBar()->maximum());
        QTRY_VERIFY_WITH_TIMEOUT(accept->isEnabled(), kWait);
        QTest::mouseClick(accept, Qt::LeftButton);
        // The acceptance must be in the state for this screen and in the preferences for the next
        // start.
        QVERIFY(login->state()->termsAccepted);
        QCOMPARE(prefs::get(prefs::termsAccepted), true);
    }
};

// Creates the QApplication that the widgets need and runs the test slots in order. The include
// below brings in the generated meta-object code, which is needed because the class is declared in
// a source file and not in a header.
QTEST_MAIN(TestSignInFlow)
#include "tst_signin_flow.moc"
