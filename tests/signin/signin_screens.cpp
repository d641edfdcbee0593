// Not a test: renders the sign-in screens against the demo shop into PNG
// files (both languages) for a look by eye. Usage: signin_screens OUTDIR
// On a real display (QT_QPA_PLATFORM=xcb) the frame fills the screen and the
// pictures are of the screen, named with its size.
#include "HomePage.h"
#include "ReceiptInProgress.h"
#include "HomePageState.h"
#include "LoginScreen.h"
#include "LoginScreenState.h"
#include "ServerSetting.h"
#include "ServiceFixture.h"
#include "SplashScreen.h"
#include "LookShot.h"
#include "About.h"
#include "shell/AppTheme.h"
#include "shell/MyApp.h"
#include "shell/Navigator.h"
#include "shell/Translation.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QToolButton>

using brontel::test::PreferenceSandbox;
using brontel::test::ServiceFixture;

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    ServiceFixture service;
    if (!service.isRunning())
        return 1;
    PreferenceSandbox prefs(service);
    AppTheme::loadFonts();
    MyApp frame;
    brontel::look::showWindow(&frame, QSize(1280, 800));
    const QSize full = frame.size();
    const QString tag = brontel::look::sizeTag();
    auto settle = [](int ms) { QTest::qWait(ms); };
    auto shot = [&](const QString &name) {
        brontel::look::shoot(&frame, out + "/" + name + (tag.isEmpty() ? QString() : u'_' + tag) + ".png");
    };

    // Figures with thousands on the dashboard.
    service.exec("INSERT INTO order_header (OrderID, OrderStatus, OrderAmount) VALUES ('S1', 'A', '12345.50')");
    for (const QString lang : {QStringLiteral("th"), QStringLiteral("en")}) {
        Translation::instance().switchLanguage(lang);
        // The first page, before it moves on to the sign-in.
        frame.navigator()->setRoot(new SplashScreen);
        settle(1000);
        shot("splash_" + lang);
        frame.navigator()->setRoot(new LoginScreen);
        settle(1500);
        shot("login_" + lang);
        auto *login = qobject_cast<LoginScreen *>(frame.navigator()->top());
        // The language menu, the language in use ticked.
        if (auto *button = login->findChild<QToolButton *>("languageButton"); button && button->menu()) {
            button->menu()->popup(button->mapToGlobal(QPoint(0, button->height())));
            settle(300);
            shot("login_language_" + lang);
            button->menu()->hide();
        }
        login->findChild<QLineEdit *>("userField")->setText("owner");
        login->findChild<QLineEdit *>("passwordField")->setText("wrong");
        login->findChild<QPushButton *>("loginButton")->click();
        // The refusal is back once the button takes taps again.
        for (int i = 0; i < 300 && !login->findChild<QPushButton *>("loginButton")->isEnabled(); ++i)
            settle(100);
        settle(300);
        shot("login_refused_" + lang);
        login->findChild<QLineEdit *>("passwordField")->setText(service.demoPassword());
        login->findChild<QPushButton *>("loginButton")->click();
        for (int i = 0; i < 300 && !qobject_cast<HomePage *>(frame.navigator()->top()); ++i)
            settle(100);
        if (!qobject_cast<HomePage *>(frame.navigator()->top()))
            return 2;
        auto *home = qobject_cast<HomePage *>(frame.navigator()->top());
        settle(3000);
        shot("home_" + lang);
        // A till stopped between its receipt's header and its payment: the
        // sale figure leaves it out and the card names it.
        brontel::test::leaveReceiptInProgress("RIP" + lang, QStringLiteral("253.00"), QStringLiteral("owner"));
        brontel::test::run(home->state()->refreshIncome());
        settle(800);
        shot("home_in_progress_" + lang);
        // The refresh button's tooltip, as a finger's long press or a pointer shows it.
        if (auto *refresh = home->findChild<QToolButton *>(QStringLiteral("refreshButton"))) {
            QToolTip::showText(refresh->mapToGlobal(refresh->rect().bottomLeft()), refresh->toolTip(), refresh);
            settle(300);
            shot("home_refresh_tip_" + lang);
            QToolTip::hideText();
        }
        // The home page's menus run their own loop: shot and closed from inside it.
        for (const char *name : {"languageButton", "commandMenuButton"}) {
            QTimer::singleShot(400, &frame, [&, name] {
                shot(QStringLiteral("home_%1_").arg(QLatin1String(name)) + lang);
                if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget()))
                    menu->close();
            });
            home->findChild<QToolButton *>(QLatin1String(name))->click();
        }
        // The order figure as it looks while highlighted.
        home->state()->orderChanged = true;
        emit home->state()->changed();
        settle(100);
        shot("home_highlight_" + lang);
        home->state()->orderChanged = false;
        emit home->state()->changed();
        home->onPressedMenu("SettingMenu");
        settle(1500);
        shot("home_settings_" + lang);
        // A short window scrolled down: the title band collapses to its bar.
        frame.resize(full.width(), 480);
        settle(300);
        if (auto *bar = home->findChild<QScrollArea *>("homeScroll")->verticalScrollBar())
            bar->setValue(bar->maximum());
        settle(300);
        shot("home_collapsed_" + lang);
        frame.resize(full);
        settle(300);
        home->onPressedMenu("SystemMenu");
        home->onPressedMenu("DocFormatMenu");
        settle(800);
        shot("home_docformat_" + lang);
        auto *about = new About(home);
        about->show();
        settle(800);
        about->grab().save(out + "/about_" + lang + ".png");
        delete about;
        frame.navigator()->setRoot(new ServerSetting);
        settle(500);
        shot("server_" + lang);
        service.exec("DELETE FROM login_failure");
    }
    return 0;
}
