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
#include "shell/QuitOnSignal.h"
#include "shell/Translation.h"
#include "signin/SplashView.h"

#ifdef BRONTEL_STARTUP_PROBE
#include "StartupProbe.h"
#include <QWidget>
#endif
#ifdef BRONTEL_APP_DRIVER
#include "AppDriver.h"
#endif
#ifdef BRONTEL_XCB
#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <xcb/xcb.h>
#endif

#include <QApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLibrary>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <elf.h>
#include <memory>
#include <optional>

namespace {

// The module beside the executable, as the build and an install put it;
// nowhere else, so a stray copy elsewhere is never started.
QString appLibraryPath()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral(BRONTEL_APP_LIBRARY_NAME));
}

// The build id a module file carries (AppStart.cpp), read from the file
// before it is loaded: a module's load runs its code, and one of another
// build must not run at all. nullopt when the file has none.
std::optional<QByteArray> buildIdOf(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    Elf64_Ehdr header;
    if (f.read(reinterpret_cast<char *>(&header), sizeof header) != qint64(sizeof header)
        || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != ELFCLASS64
        || header.e_shentsize != sizeof(Elf64_Shdr) || header.e_shstrndx >= header.e_shnum)
        return std::nullopt;
    auto sectionAt = [&f, &header](int i) -> std::optional<Elf64_Shdr> {
        Elf64_Shdr s;
        if (!f.seek(qint64(header.e_shoff + quint64(i) * sizeof s))
            || f.read(reinterpret_cast<char *>(&s), sizeof s) != qint64(sizeof s))
            return std::nullopt;
        return s;
    };
    auto bytesOf = [&f](const Elf64_Shdr &s) -> QByteArray {
        if (s.sh_size > (1u << 20) || !f.seek(qint64(s.sh_offset)))
            return {};
        return f.read(qint64(s.sh_size));
    };
    const auto names = sectionAt(header.e_shstrndx);
    if (!names)
        return std::nullopt;
    const QByteArray nameTable = bytesOf(*names);
    for (int i = 0; i < header.e_shnum; ++i) {
        const auto s = sectionAt(i);
        if (!s || s->sh_name >= quint64(nameTable.size()))
            return std::nullopt;
        if (qstrcmp(nameTable.constData() + s->sh_name, ".brontel.build") == 0)
            return bytesOf(*s).split('\0').value(0);
    }
    return std::nullopt;
}

// Why the module at `path` is not to be started; "" when it is.
QString refusalOf(const QString &path)
{
    if (!QFileInfo::exists(path))
        return qtTrId("app.ModuleMissing").arg(QDir::toNativeSeparators(path));
    const auto id = buildIdOf(path);
    if (!id || *id != BRONTEL_BUILD_ID)
        return qtTrId("app.ModuleOtherBuild")
            .arg(QDir::toNativeSeparators(path), id ? QString::fromLatin1(*id) : qtTrId("app.ModuleNoBuildId"),
                 QStringLiteral(BRONTEL_BUILD_ID));
    return {};
}

// The page and standard error say why the rest of the app did not start;
// the app stays on that page until closed.
void sayNotStarted(MyApp &frame, const QString &why)
{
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

// The rest of the app, once started: kept loaded to the end, and told
// when the app quits.
QLibrary *g_module = nullptr;

// Loads the rest of the app and hands it the frame.
void startTheRest(MyApp &frame)
{
    const QString path = appLibraryPath();
    if (const QString why = refusalOf(path); !why.isEmpty()) {
        sayNotStarted(frame, why);
        return;
    }
    auto library = std::make_unique<QLibrary>(path);
    using Start = void (*)(MyApp *);
    Start start = nullptr;
    if (library->load())
        start = reinterpret_cast<Start>(library->resolve("brontel_start"));
    if (!start) {
        sayNotStarted(frame, qtTrId("app.StartFailed").arg(library->fileName(), library->errorString()));
        return;
    }
    g_module = library.release();
    start(&frame);
    qInfo().noquote() << QStringLiteral("[main] Loaded the rest of the app from ") + g_module->fileName();
}

// Calls the rest of the app's entry `name` (void, no arguments), if loaded:
// brontel_finish (what it has in flight, saves and printouts, finishes up
// to a bound, before the screens go) and brontel_stop (the journal's last
// commit and its close, before the one-app lock is let go).
void callTheRest(const char *name)
{
    if (!g_module)
        return;
    using Entry = void (*)();
    if (auto entry = reinterpret_cast<Entry>(g_module->resolve(name)))
        entry();
}

// The window closed (its close button, a window manager, close()) quits,
// whatever box is open over it. The boxes are hidden with it, not closed:
// a box closed now would resume the code awaiting it, or free a box that
// code still holds, while the quit waits. Main's quit path then waits for
// what is in flight.
class QuitOnClose : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Close && o == parent()) {
            for (QWidget *w : static_cast<QWidget *>(o)->findChildren<QWidget *>())
                if (w->isWindow() && w->isVisible())
                    w->hide();
            QCoreApplication::exit(0);
        }
        return false;
    }
};

#ifdef BRONTEL_XCB
// A window manager's close of the window while a box is open over it: Qt
// refuses it to a window a box blocks, and the app would run on. The window
// is closed as close() does, which quits (QuitOnClose).
class CloseUnderABox : public QAbstractNativeEventFilter
{
public:
    explicit CloseUnderABox(QWidget *window)
        : m_window(window)
    {
    }

    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override
    {
        if (type != "xcb_generic_event_t" || !m_window || !QGuiApplication::modalWindow())
            return false;
        const auto *e = static_cast<const xcb_generic_event_t *>(message);
        if ((e->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
            return false;
        const auto *m = reinterpret_cast<const xcb_client_message_event_t *>(e);
        if (!m_protocols) {
            m_protocols = atom("WM_PROTOCOLS");
            m_delete = atom("WM_DELETE_WINDOW");
        }
        if (m->format != 32 || m->window != xcb_window_t(m_window->winId()) || m->type != m_protocols
            || m->data.data32[0] != m_delete)
            return false;
        QTimer::singleShot(0, m_window, [w = m_window] {
            if (w)
                w->close();
        });
        return true;
    }

private:
    xcb_atom_t atom(const char *name)
    {
        auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        if (!x11)
            return XCB_ATOM_NONE;
        xcb_connection_t *c = x11->connection();
        xcb_intern_atom_reply_t *reply =
            xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, uint16_t(std::strlen(name)), name), nullptr);
        const xcb_atom_t a = reply ? reply->atom : XCB_ATOM_NONE;
        std::free(reply);
        return a;
    }

    QPointer<QWidget> m_window;
    xcb_atom_t m_protocols = XCB_ATOM_NONE;
    xcb_atom_t m_delete = XCB_ATOM_NONE;
};
#endif

} // namespace

int main(int argc, char *argv[])
{
    // No Qt::AA_ShareOpenGLContexts: it would load the GL stack with the first
    // window. The web module makes the shared GL context when a page first
    // needs it (app/modules/web).
    // Made before the application and let go explicitly at the end, after
    // the journal's last commit and the last preference write.
    std::optional<InstanceLock> lock;
    Application app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Brontel"));
    QCoreApplication::setApplicationName(QStringLiteral("Brontel"));
    PreferenceStore::useIniFormat();
    // SIGTERM, SIGINT and SIGHUP quit as the window's close does.
    quitonsignal::install();
#ifdef BRONTEL_APP_DRIVER
    appdriver::install();
#endif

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
    // Taken beside the first window, and answered before anything after it:
    // nothing up to the first frame writes to the folder.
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
    auto frame = std::make_unique<MyApp>();
    app.setQuitOnLastWindowClosed(false);
    frame->installEventFilter(new QuitOnClose(frame.get()));
#ifdef BRONTEL_XCB
    CloseUnderABox closeUnderABox(frame.get());
    app.installNativeEventFilter(&closeUnderABox);
#endif
    frame->start();
    frame->showOnScreen();
    frame->afterFirstPaint([&frame, &lock] {
        if (!lock->taken()) {
            MyApp::refuseToStart(lock->refusal());
            QCoreApplication::exit(1);
            return;
        }
        AppTheme::loadOtherFonts();
        Translation::instance().loadOthers();
        startTheRest(*frame);
    });
    const int code = app.exec();

    // The quit path, whatever ended the loop (the window closed, a quit
    // from the home page, a signal): the saves and printouts in flight
    // finish first (up to a bound), then the screens go, so that nothing
    // they do on their way out comes after the journal's close; then the
    // journal and the preferences reach the disk while the lock is still
    // held, and only then is it let go.
    if (lock->taken())
        callTheRest("brontel_finish");
    frame.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (lock->taken()) {
        callTheRest("brontel_stop");
        PreferenceStore::flushNow();
    }
    lock.reset();
    return code;
}
