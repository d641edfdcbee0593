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
#include "shell/InstanceLock.h"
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

#include <optional>

int main(int argc, char *argv[])
{
    // No Qt::AA_ShareOpenGLContexts: it would load the GL stack with the first
    // window. The web module makes the shared GL context when a page first
    // needs it (app/modules/web).
    // Made before the application and so let go after it: the journal's
    // last commit at exit is still under the lock.
    std::optional<InstanceLock> lock;
    Application app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Brontel"));
    QCoreApplication::setApplicationName(QStringLiteral("Brontel"));
    PreferenceStore::useIniFormat();

    // Up to the first frame, only what the start screen draws with: the rest
    // waits until it has painted (frame.afterFirstPaint below).
    AppTheme::loadFirstWindowFonts();
    auto &theme = DynamicThemeManager::instance();
    theme.loadTheme();
    qInfo().noquote() << QStringLiteral("🎨 [main] Loaded theme: ") + theme.themeId();
    Translation::instance().init();

    // One app per preference folder: a second would finish the same
    // unfinished documents of the save journal. Held until the app ends.
    lock.emplace();
    if (!lock->take()) {
        MyApp::refuseToStart(lock->refusal());
        return 1;
    }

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
    frame.afterFirstPaint([] {
        AppTheme::loadOtherFonts();
        // What a closed app left of a counter sale is settled now, not at the
        // next sale screen; this opens the save journal's file.
        sale::settleAtStart();
    });
    return app.exec();
}
