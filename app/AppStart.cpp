// The rest of the app, loaded by the executable once the first window has
// painted (main.cpp): the service client, the save journal, the secret store
// and every screen. Its one entry point takes the frame already on screen.
#include "admin/AdminScreens.h"
#include "documents/JournalQuit.h"
#include "catalogue/CatalogueScreens.h"
#include "checkout/CheckoutScreens.h"
#include "printing/PrintJobsImpl.h"
#include "printing/PrintNoticeArea.h"
#include "printing/PrintQueue.h"
#include "printing/TillQuit.h"
#include "printing/PrintingScreens.h"
#include "reports/ReportsScreens.h"
#include "sale/SaleScreens.h"
#include "shell/MyApp.h"
#include "signin/LoginScreen.h"
#include "signin/PreferenceNotice.h"
#include "signin/SplashScreen.h"
#include "stock/StockScreens.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QDebug>

namespace {

// While the quit waits, no tap, key or wheel reaches any window: a sale or
// a box answered now would be cut at the exit. Taken off at its end.
class NoInputWhileQuitting : public QObject
{
public:
    NoInputWhileQuitting() { qApp->installEventFilter(this); }
    ~NoInputWhileQuitting() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::NonClientAreaMouseButtonPress:
        case QEvent::NonClientAreaMouseButtonRelease:
        case QEvent::NonClientAreaMouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::InputMethod:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TouchCancel:
        case QEvent::TabletPress:
        case QEvent::TabletRelease:
        case QEvent::TabletMove:
        case QEvent::ContextMenu:
        case QEvent::Gesture:
        case QEvent::NativeGesture:
            return true;
        default:
            return false;
        }
    }
};

} // namespace

// The build this module belongs to, in a section of its own: the executable
// reads it from the file and starts only a module of its own build.
extern "C" Q_DECL_EXPORT __attribute__((section(".brontel.build"), used)) const char brontel_build_id[] =
    BRONTEL_BUILD_ID;

extern "C" Q_DECL_EXPORT void brontel_start(MyApp *frame)
{
    // The journal closes in brontel_stop, after what is in flight and the
    // screens, not as the event loop ends.
    journal::store::closedByTheApp();
    // The screens' logic prints through this.
    PrinterJobs::install();
    // A settings write the disk refuses is said at once, on any screen.
    prefsnotice::install();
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
    // The start page on screen gets its logic: the silent sign-in or the
    // sign-in screen after it.
    if (auto *view = frame->findChild<SplashView *>(QString(), Qt::FindChildrenRecursively))
        SplashScreen::attach(view);
    // What a closed app left of a counter sale is settled now, not at the
    // next sale screen; this opens the save journal's file.
    sale::settleAtStart();
    // The till's printouts are told above every screen; what the last run
    // left prints now, or is named. The strip is made with the first
    // notice: most starts have none, and the first window carries nothing
    // it does not show.
    QPointer<MyApp> where(frame);
    QObject::connect(PrintQueue::instance(), &PrintQueue::noticesChanged, frame, [where] {
        if (where && !PrintQueue::instance()->notices().isEmpty())
            PrintNoticeArea::attachTo(where);
    });
    PrintQueue::instance()->resume();
}

// The app's quit, before the screens go (main, after its event loop): the
// saves and printouts in flight finish, up to a bound, with what it waits
// for on screen; what is left stays in the journal for the next start.
extern "C" Q_DECL_EXPORT void brontel_finish()
{
    const NoInputWhileQuitting noInput;
    QLabel *shown = nullptr;
    tillquit::finishInFlight(tillquit::kBoundMs, [&shown](const QStringList &what) {
        const QString text = qtTrId("printing.QuitWaiting") + QLatin1Char('\n') + what.join(QLatin1Char('\n'));
        qWarning().noquote() << text;
        if (!shown) {
            // Above the window, which may still be on screen (a signal).
            shown = new QLabel(nullptr, Qt::Window | Qt::WindowStaysOnTopHint);
            shown->setObjectName(QStringLiteral("quitWaiting"));
            shown->setMargin(24);
            shown->setWindowTitle(QStringLiteral("Brontel"));
        }
        shown->setText(text);
        shown->setAccessibleName(text);
        // The app's window is gone: on a till without a window manager a
        // window of its own would open in the screen's corner.
        shown->adjustSize();
        if (QScreen *screen = QGuiApplication::primaryScreen()) {
            QRect place(QPoint(), shown->size());
            place.moveCenter(screen->availableGeometry().center());
            shown->move(place.topLeft());
        }
        shown->show();
    });
    delete shown;
}

// The app's quit (main, after its event loop, the window already gone):
// the journal's last commit and its close, while main still holds the
// one-app lock.
extern "C" Q_DECL_EXPORT void brontel_stop()
{
    journal::store::closeAll();
}
