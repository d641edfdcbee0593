// The app as main() builds it (with the screens of these flows), against the demo shop and stand-in kitchen
// printers, driven through the flows staff use while an accessibility client
// reads the tree (tests/a11y/run starts both): the cashier signs in and lands
// on the sale screen, puts a dish in the cart and opens the screen's menu;
// the waiter signs in, lands on the table board, opens a table, puts two
// dishes in the cart and sends the order or goes back without it; the
// cashier follows each waiter. Each user signs out through the home menu.
//
//     a11y_rounds ROUNDS
//
// Exits 0 when every round went through; a crash or a step that did not
// come is the failure.
#include "ServiceFixture.h"
#include "SnackText.h"
#include "StandInPrinter.h"

#include "printing/PrintJobsImpl.h"
#include "printing/PrintQueue.h"
#include "printing/PrintingScreens.h"
#include "sale/Order.h"
#include "sale/OrderState.h"
#include "sale/ProductGridModel.h"
#include "sale/SaleScreens.h"
#include "sale/TakeOrder.h"
#include "sale/TakeOrderState.h"
#include "shell/AppTheme.h"
#include "shell/ConfirmDialog.h"
#include "shell/DynamicThemeManager.h"
#include "shell/Application.h"
#include "shell/MyApp.h"
#include "shell/Navigator.h"
#include "shell/PreferenceStore.h"
#include "shell/Translation.h"
#include "signin/HomePage.h"
#include "signin/HomePageState.h"
#include "signin/LoginScreen.h"
#include "signin/LoginScreenState.h"
#include "signin/SecureStore.h"
#include "signin/SplashScreen.h"
#include "signin/SplashScreenState.h"

#include <QAbstractItemModel>
#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTextStream>
#include <QToolButton>

#include <cstdio>
#include <functional>
#include <stdexcept>

namespace {

constexpr int kWait = 30000;

struct StepFailed : std::runtime_error {
    using std::runtime_error::runtime_error;
};

void waitFor(const char *what, const std::function<bool()> &done, int ms = kWait)
{
    if (!QTest::qWaitFor(done, ms))
        throw StepFailed(what);
}

void say(const QString &line)
{
    QTextStream(stdout) << line << Qt::endl;
}

Navigator *nav() { return MyApp::instance()->navigator(); }

template <class T>
T *top()
{
    return qobject_cast<T *>(nav()->top());
}

template <class T>
T *visible()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *t = qobject_cast<T *>(w); t && t->isVisible())
            return t;
    for (QWidget *w : QApplication::allWidgets())
        if (auto *t = qobject_cast<T *>(w); t && t->isVisible())
            return t;
    return nullptr;
}

// A press as the button's own (a display without a window manager may
// leave the window inactive, and a page in a scroll area may hide it).
void click(QAbstractButton *b)
{
    b->click();
}

// Answers the question on screen with Yes, as a finger would.
void confirm(const char *what)
{
    ConfirmDialog *dialog = nullptr;
    waitFor(what, [&] { return (dialog = visible<ConfirmDialog>()) != nullptr; });
    click(dialog->yesButton());
}

QString snackText()
{
    return brontel::test::latestSnackText();
}

// Types and presses as a user does. The screen's first look-ups (the secret
// store among them) may still run: a press they swallowed is made again.
void signIn(const QString &user, const QString &password)
{
    for (int attempt = 1;; ++attempt) {
        LoginScreen *login = nullptr;
        waitFor("the sign-in screen", [&] {
            login = top<LoginScreen>();
            return login && login->isVisible() && !login->state()->serverName.isEmpty() && !login->state()->busy;
        });
        auto *name = login->findChild<QLineEdit *>(QStringLiteral("userField"));
        auto *secret = login->findChild<QLineEdit *>(QStringLiteral("passwordField"));
        auto *button = login->findChild<QPushButton *>(QStringLiteral("loginButton"));
        if (!name || !secret || !button)
            throw StepFailed("the sign-in fields");
        name->setText(user);
        secret->setText(password);
        waitFor("the sign-in button enabled", [&] { return button->isEnabled(); });
        QObject::connect(login->state(), &LoginScreenState::message, login,
                         [](const QString &m) { say(QStringLiteral("a11y_rounds: sign-in says: ") + m); });
        click(button);
        if (QTest::qWaitFor([] { return top<LoginScreen>() == nullptr; }, 15000))
            return;
        say(QStringLiteral("a11y_rounds: still on the sign-in screen (%1; user \"%2\", %3 password characters, busy %4, window %5)")
                .arg(snackText(), name->text())
                .arg(secret->text().size())
                .arg(login->state()->busy)
                .arg(login->window()->isActiveWindow()));
        if (attempt == 3)
            throw StepFailed("the sign-in");
    }
}

// Back to the home page, then out through the home menu's logout.
void signOut()
{
    while (!top<HomePage>() && nav()->depth() > 1)
        nav()->pop();
    HomePage *home = nullptr;
    waitFor("the home page", [&] { return (home = top<HomePage>()) && home->isVisible(); });
    home->logout();
    confirm("the logout question");
    waitFor("the sign-in screen after logout", [] { return top<LoginScreen>() != nullptr; });
}

int productRow(TakeOrder *screen, const QString &recordId)
{
    const auto *model = static_cast<ProductGridModel *>(screen->productView()->model());
    for (int i = 0; i < model->rowCount(); ++i)
        if (model->product(i).recordID == recordId)
            return i;
    return -1;
}

void tapProduct(TakeOrder *screen, const QString &recordId)
{
    int row = -1;
    waitFor("the product in the grid", [&] { return (row = productRow(screen, recordId)) >= 0; });
    screen->tapProduct(row);
}

TakeOrder *saleScreen(const char *what)
{
    TakeOrder *screen = nullptr;
    waitFor(what, [&] { return (screen = top<TakeOrder>()) && screen->isVisible() && screen->state()->isStarted(); });
    return screen;
}

QToolButton *buttonNamed(QWidget *in, const QString &name)
{
    for (auto *b : in->findChildren<QToolButton *>())
        if (b->accessibleName() == name && b->isVisible())
            return b;
    throw StepFailed("a button by its accessible name");
}

// The waiter opens a table and puts two dishes in the cart. Sent, the order
// leaves the table a bill for the cashier to finish; left through Back, the
// cart is emptied and nothing is kept.
void waiterRound(const QString &password, int round, bool send)
{
    signIn(QStringLiteral("waiter"), password);
    Order *board = nullptr;
    waitFor("the table board", [&] {
        return (board = top<Order>()) && board->isVisible() && !board->state()->orderTableList.isEmpty();
    });
    board->openTable(round % board->tiles()->model()->rowCount());
    TakeOrder *screen = saleScreen("the table's sale screen");
    tapProduct(screen, QStringLiteral("4"));
    waitFor("the first line", [&] { return screen->cartView()->model()->rowCount() == 1; });
    tapProduct(screen, QStringLiteral("9"));
    waitFor("the second line", [&] { return screen->cartView()->model()->rowCount() == 2; });
    if (send) {
        click(screen->orderButton());
        confirm("the order question");
        waitFor("the order sent", [&] { return screen->cartView()->model()->rowCount() == 0; });
    } else {
        click(buttonNamed(screen, qtTrId("shell.Back")));
        waitFor("the table board again", [] { return top<TakeOrder>() == nullptr; });
    }
    signOut();
}

void cashierRound(const QString &password)
{
    signIn(QStringLiteral("cashier"), password);
    TakeOrder *screen = saleScreen("the cashier's sale screen");
    tapProduct(screen, QStringLiteral("9"));
    waitFor("the line", [&] { return screen->cartView()->model()->rowCount() >= 1; });
    click(screen->menuButton());
    QMenu *menu = nullptr;
    waitFor("the screen's menu", [&] { return (menu = visible<QMenu>()) != nullptr; });
    QTest::qWait(400);
    menu->close();
    signOut();
}

} // namespace

int main(int argc, char *argv[])
{
    // As main() starts the app.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    Application app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Brontel"));
    QCoreApplication::setApplicationName(QStringLiteral("Brontel"));
    PreferenceStore::useIniFormat();
    const int rounds = argc > 1 ? QString::fromLatin1(argv[1]).toInt() : 3;

    brontel::test::ServiceFixture service;
    if (!service.isRunning()) {
        say(QStringLiteral("a11y_rounds: the shop service did not start: ") + service.errorText());
        return 2;
    }
    brontel::test::PreferenceSandbox preferences(service);
    StandInPrinter hot(QStringLiteral("127.0.0.81"));
    StandInPrinter bar(QStringLiteral("127.0.0.82"));
    if (!hot.isRunning() || !bar.isRunning()) {
        say(QStringLiteral("a11y_rounds: the stand-in printers did not start: ") + hot.errorText() + bar.errorText());
        return 2;
    }
    service.exec(QStringLiteral("UPDATE printer SET PrintAddress = ?1 WHERE RecordID = 2"), {hot.address()});
    service.exec(QStringLiteral("UPDATE printer SET PrintAddress = ?1 WHERE RecordID = 3"), {bar.address()});
    prefs::set(prefs::termsAccepted, true);
    prefs::set(prefs::hasClosedTakeOrderLongPressHint, true);
    PrintQueue::pauseAfterTicketMs = 20;
    // No secret service on the test's own bus: do not wait for one.
    secureStore::setTimeoutMs(2000);
    SplashScreenState::setDelays(50, 50);

    AppTheme::loadFonts();
    DynamicThemeManager::instance().loadTheme();
    Translation::instance().init();
    PrinterJobs::install();
    // The screens these flows open; the home menu says "not available" for the rest.
    printing::registerScreens();
    sale::registerScreens();
    MyApp::setFirstPageFactory([] { return new SplashScreen; });
    MyApp::setHomeRouteFactory([] { return new LoginScreen; });
    MyApp frame;
    frame.start();
    frame.showOnScreen();
    frame.activateWindow();

    try {
        for (int round = 1; round <= rounds; ++round) {
            // The cashier alone (the first sign-in of the day in round 1),
            // after a waiter's order that keeps a table bill, and after a
            // waiter who leaves without one.
            cashierRound(service.demoPassword());
            waiterRound(service.demoPassword(), round, true);
            cashierRound(service.demoPassword());
            waiterRound(service.demoPassword(), round, false);
            cashierRound(service.demoPassword());
            say(QStringLiteral("a11y_rounds: round %1 of %2 done").arg(round).arg(rounds));
        }
    } catch (const StepFailed &e) {
        const QWidget *page = nav()->top();
        say(QStringLiteral("a11y_rounds: waited in vain for %1 (on %2)")
                .arg(QString::fromLatin1(e.what()), page ? QString::fromLatin1(page->metaObject()->className())
                                                        : QStringLiteral("no page")));
        return 1;
    }
    return 0;
}
