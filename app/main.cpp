#include "admin/AdminScreens.h"
#include "catalogue/CatalogueScreens.h"
#include "checkout/CheckoutScreens.h"
#include "printing/PrintJobsImpl.h"
#include "printing/PrintingScreens.h"
#include "reports/ReportsScreens.h"
#include "sale/SaleScreens.h"
#include "shell/AppTheme.h"
#include "shell/Application.h"
#include "shell/DynamicThemeManager.h"
#include "shell/MyApp.h"
#include "shell/PreferenceStore.h"
#include "shell/Translation.h"
#include "signin/LoginScreen.h"
#include "signin/SplashScreen.h"
#include "stock/StockScreens.h"

#ifdef BRONTEL_STARTUP_PROBE
#include "StartupProbe.h"
#include <QWidget>
#endif

#include <QApplication>
#include <QDebug>

int main(int argc, char *argv[])
{
    // No Qt::AA_ShareOpenGLContexts: it would load the GL stack with the first
    // window. The web module makes the shared GL context when a page first
    // needs it (app/modules/web).
    Application app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Brontel"));
    QCoreApplication::setApplicationName(QStringLiteral("Brontel"));
    PreferenceStore::useIniFormat();

    AppTheme::loadFonts();
    auto &theme = DynamicThemeManager::instance();
    theme.loadTheme();
    qInfo().noquote() << QStringLiteral("🎨 [main] Loaded theme: ") + theme.themeId();
    Translation::instance().init();

    // The screens' logic prints through this.
    PrinterJobs::install();
    // Each subsystem lists its screens once; the home menu opens them by menu code.
    printing::registerScreens();
    sale::registerScreens();
    checkout::registerScreens();
    catalogue::registerScreens();
    admin::registerScreens();
    stock::registerScreens();
    reports::registerScreens();
    MyApp::setFirstPageFactory([] { return new SplashScreen; });
    MyApp::setHomeRouteFactory([] { return new LoginScreen; });

#ifdef BRONTEL_STARTUP_PROBE
    startupProbe::watch([] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *login = w->findChild<QWidget *>(QStringLiteral("LoginScreen")); login && login->isVisible())
                return true;
        return false;
    });
#endif
    MyApp frame;
    frame.start();
    frame.showOnScreen();
    // What a closed app left of a counter sale is settled now, not at the next sale screen.
    sale::settleAtStart();
    return app.exec();
}
