#include "shell/AppTheme.h"
#include "shell/DynamicThemeManager.h"
#include "shell/MyApp.h"
#include "shell/Translation.h"
#include "signin/LoginScreen.h"
#include "signin/MenuRegistry.h"
#include "signin/SplashScreen.h"

#include <QApplication>
#include <QDebug>
#include <QSettings>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Brontel"));
    QCoreApplication::setApplicationName(QStringLiteral("Brontel"));
    QSettings::setDefaultFormat(QSettings::IniFormat);

    AppTheme::loadFonts();
    auto &theme = DynamicThemeManager::instance();
    theme.loadTheme();
    qInfo().noquote() << QStringLiteral("🎨 [main] Loaded theme: ") + theme.themeId();
    Translation::instance().init();

    // Each subsystem registers its screens here: the home menu opens them by
    // menu code, e.g. menuRegistry::registerOpener("Zone", [](auto &, QWidget *p) { return new Zone(p); });
    MyApp::setFirstPageFactory([] { return new SplashScreen; });
    MyApp::setHomeRouteFactory([] { return new LoginScreen; });

    MyApp frame;
    frame.start();
    frame.show();
    return app.exec();
}
