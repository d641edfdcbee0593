// The executable shows the first window with Qt Widgets alone; the rest of
// the app (the service client, the save journal, the secret store, SQLite,
// Qt Network and every screen) is a library it loads once that window has
// painted (AppStart.cpp).
#include "shell/AppTheme.h"
#include "shell/Application.h"
#include "shell/DynamicThemeManager.h"
#include "shell/InstanceLock.h"
#include "shell/MyApp.h"
#include "shell/Navigator.h"
#include "shell/PreferenceStore.h"
#include "shell/Translation.h"
#include "signin/SplashView.h"

#ifdef BRONTEL_STARTUP_PROBE
#include "StartupProbe.h"
#include <QWidget>
#endif

#include <QApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLibrary>

#include <cstdio>
#include <optional>

namespace {

// Beside the executable first (an installed app), else where the build put it.
QString appLibraryPath()
{
    const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral(BRONTEL_APP_LIBRARY_NAME));
    if (QFileInfo::exists(beside))
        return beside;
    return QStringLiteral(BRONTEL_APP_LIBRARY);
}

// Loads the rest of the app and hands it the frame. A library that cannot
// be loaded is said on the screen and on standard error; the app stays on
// that page until closed.
void startTheRest(MyApp &frame)
{
    QLibrary library(appLibraryPath());
    using Start = void (*)(MyApp *);
    Start start = nullptr;
    if (library.load())
        start = reinterpret_cast<Start>(library.resolve("brontel_start"));
    if (start) {
        start(&frame);
        qInfo().noquote() << QStringLiteral("[main] Loaded the rest of the app from ") + library.fileName();
        return;
    }
    const QString why = qtTrId("app.StartFailed").arg(library.fileName(), library.errorString());
    std::fprintf(stderr, "%s\n", why.toLocal8Bit().constData());
    std::fflush(stderr);
    auto *page = new QLabel(why);
    page->setObjectName(QStringLiteral("startFailed"));
    page->setAccessibleName(why);
    page->setWordWrap(true);
    page->setAlignment(Qt::AlignCenter);
    page->setMargin(24);
    frame.navigator()->setRoot(page);
}

} // namespace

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
    // The start page's texts and the start's own messages; the other areas'
    // catalogues follow its first frame.
    Translation::instance().init({QStringLiteral("shell"), QStringLiteral("signin")});

    // One app per preference folder: a second would finish the same
    // unfinished documents of the save journal. Held until the app ends.
    // Taken beside the first window (the lock file is synced), and answered
    // before anything after it: nothing up to the first frame writes to
    // the folder.
    lock.emplace();
    lock->startTaking();

    MyApp::setFirstPageFactory([] { return new SplashView; });
    MyApp::setStyleSheetAfterFirstPaint(true);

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
    frame.afterFirstPaint([&frame, &lock] {
        if (!lock->taken()) {
            MyApp::refuseToStart(lock->refusal());
            QCoreApplication::exit(1);
            return;
        }
        AppTheme::loadOtherFonts();
        Translation::instance().loadOthers();
        startTheRest(frame);
    });
    return app.exec();
}
