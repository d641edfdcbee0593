#include "AppDriver.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QByteArray>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QList>
#include <QMenu>
#include <QSocketNotifier>
#include <QTest>
#include <QTimer>
#include <QWidget>

#ifdef BRONTEL_XCB
#include <QGuiApplication>
#include <xcb/xcb.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <unistd.h>

namespace {

// A step is tried again until it says it is done.
QList<std::function<bool()>> g_steps;
QByteArray g_input;

// The visible widget of that object name, in any window.
template <class W = QWidget>
W *shown(const QString &name)
{
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (!top->isVisible())
            continue;
        if (top->objectName() == name && qobject_cast<W *>(top))
            return qobject_cast<W *>(top);
        for (W *w : top->findChildren<W *>(name))
            if (w->isVisible())
                return w;
    }
    return nullptr;
}

void say(const QString &line)
{
    std::fprintf(stderr, "driver: %s\n", qPrintable(line));
    std::fflush(stderr);
}

// The row of a visible view whose text holds `text`; invalid when none.
QModelIndex rowHolding(QAbstractItemView *view, const QString &text)
{
    const QAbstractItemModel *m = view ? view->model() : nullptr;
    for (int r = 0; m && r < m->rowCount(view->rootIndex()); ++r) {
        const QModelIndex i = m->index(r, 0, view->rootIndex());
        if (i.data().toString().contains(text))
            return i;
    }
    return {};
}

// Asks `window` to close as a window manager does (X11's WM_DELETE_WINDOW),
// which Qt refuses to a window under a box.
void wmClose(QWidget *window)
{
#ifdef BRONTEL_XCB
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11) {
        say(QStringLiteral("wmclose: not on X11"));
        return;
    }
    xcb_connection_t *c = x11->connection();
    const auto atom = [c](const char *name) {
        xcb_intern_atom_reply_t *r = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
        const xcb_atom_t a = r ? r->atom : XCB_ATOM_NONE;
        std::free(r);
        return a;
    };
    xcb_client_message_event_t e = {};
    e.response_type = XCB_CLIENT_MESSAGE;
    e.format = 32;
    e.window = xcb_window_t(window->winId());
    e.type = atom("WM_PROTOCOLS");
    e.data.data32[0] = atom("WM_DELETE_WINDOW");
    e.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(c, 0, e.window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&e));
    xcb_flush(c);
#else
    Q_UNUSED(window);
    say(QStringLiteral("wmclose: built without X11"));
#endif
}

void addCommand(const QList<QByteArray> &words)
{
    const QByteArray verb = words.value(0);
    if (verb == "signin") {
        const QString user = QString::fromUtf8(words.value(1));
        const QString password = QString::fromUtf8(words.value(2));
        // The screen reads its settings (the service's address) on its way
        // up, after it is shown: a press before that is answered as a
        // failure, and the next press, a while later, goes through. A few
        // at the most, well below the lock-out.
        auto pressed = std::make_shared<int>(0);
        auto since = std::make_shared<QElapsedTimer>();
        g_steps << [user, password, pressed, since] {
            if (shown(QStringLiteral("HomePage")))
                return true;
            auto *login = shown(QStringLiteral("LoginScreen"));
            auto *button = login ? login->findChild<QAbstractButton *>(QStringLiteral("loginButton")) : nullptr;
            auto *u = login ? login->findChild<QLineEdit *>(QStringLiteral("userField")) : nullptr;
            auto *p = login ? login->findChild<QLineEdit *>(QStringLiteral("passwordField")) : nullptr;
            if (!button || !u || !p || !button->isEnabled() || *pressed >= 3
                || (since->isValid() && since->elapsed() < 2000))
                return false;
            u->setText(user);
            p->setText(password);
            button->click();
            ++*pressed;
            since->start();
            return false;
        };
    } else if (verb == "signout") {
        g_steps << [] {
            auto *menuButton = shown<QAbstractButton>(QStringLiteral("commandMenuButton"));
            if (!menuButton)
                return false;
            // The menu runs a loop of its own: the next step runs inside it.
            QTimer::singleShot(0, menuButton, [menuButton] { menuButton->click(); });
            return true;
        };
        g_steps << [] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            auto *logout = menu ? menu->findChild<QAction *>(QStringLiteral("commandLogout")) : nullptr;
            if (!logout)
                return false;
            logout->trigger();
            menu->close();
            return true;
        };
        g_steps << [] {
            auto *confirm = shown(QStringLiteral("ConfirmDialog"));
            auto *yes = confirm ? confirm->findChild<QAbstractButton *>(QStringLiteral("yes")) : nullptr;
            if (!yes || !yes->isVisible())
                return false;
            yes->click();
            return true;
        };
    } else if (verb == "close") {
        g_steps << [] {
            auto *frame = shown(QStringLiteral("MyApp"));
            if (!frame)
                return false;
            frame->close();
            return true;
        };
    } else if (verb == "wmclose") {
        g_steps << [] {
            auto *frame = shown(QStringLiteral("MyApp"));
            if (!frame)
                return false;
            wmClose(frame);
            return true;
        };
    } else if (verb == "click") {
        const QString name = QString::fromUtf8(words.value(1));
        g_steps << [name] {
            auto *b = shown<QAbstractButton>(name);
            if (!b || !b->isEnabled())
                return false;
            b->click();
            return true;
        };
    } else if (verb == "tap") {
        // A row of a list, as a finger's tap on it.
        const QString name = QString::fromUtf8(words.value(1));
        const QString text = QString::fromUtf8(words.mid(2).join(' '));
        g_steps << [name, text] {
            auto *view = shown<QAbstractItemView>(name);
            const QModelIndex row = rowHolding(view, text);
            if (!row.isValid() || !view->isEnabled())
                return false;
            emit view->clicked(row);
            return true;
        };
    } else if (verb == "wait") {
        const QString name = QString::fromUtf8(words.value(1));
        const int rows = words.value(2).toInt();
        g_steps << [name, rows] {
            QWidget *w = shown(name);
            auto *view = qobject_cast<QAbstractItemView *>(w);
            if (!w || (rows > 0 && (!view || !view->model() || view->model()->rowCount() < rows)))
                return false;
            say(QStringLiteral("shown ") + name);
            return true;
        };
    } else if (verb == "press") {
        // A tap through the window system, as a finger's: the first button
        // of that name, or in the widget of that name. Says whether it
        // clicked.
        const QString name = QString::fromUtf8(words.value(1));
        g_steps << [name] {
            QWidget *w = shown(name);
            auto *b = qobject_cast<QAbstractButton *>(w);
            if (w && !b)
                for (QAbstractButton *c : w->findChildren<QAbstractButton *>())
                    if (c->isVisible()) {
                        b = c;
                        break;
                    }
            if (!b)
                return false;
            auto clicked = std::make_shared<bool>(false);
            const auto c = QObject::connect(b, &QAbstractButton::clicked, [clicked] { *clicked = true; });
            QTest::mouseClick(b, Qt::LeftButton);
            QObject::disconnect(c);
            say(QStringLiteral("pressed %1: %2").arg(name, *clicked ? QStringLiteral("clicked") : QStringLiteral("nothing")));
            return true;
        };
    } else if (verb == "texts") {
        // What each visible widget of that name says to a screen reader,
        // then "texts <name> done".
        const QString name = QString::fromUtf8(words.value(1));
        g_steps << [name] {
            for (QWidget *top : QApplication::topLevelWidgets())
                for (QWidget *w : top->findChildren<QWidget *>(name))
                    if (w->isVisible())
                        say(QStringLiteral("text ") + w->accessibleName().simplified());
            say(QStringLiteral("texts %1 done").arg(name));
            return true;
        };
    } else if (!verb.isEmpty()) {
        std::fprintf(stderr, "driver: unknown command %s\n", verb.constData());
    }
}

// Says which page came up, each time it changes.
class PageReporter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Show && o->isWidgetType() && o->objectName() != m_last
            && (o->objectName() == u"HomePage" || o->objectName() == u"LoginScreen")) {
            m_last = o->objectName();
            std::fprintf(stderr, "driver: page %s\n", qPrintable(m_last));
            std::fflush(stderr);
        }
        return false;
    }

private:
    // Said once per change of page.
    QString m_last;
};

} // namespace

namespace appdriver {

void install()
{
    qApp->installEventFilter(new PageReporter(qApp));
    auto *input = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, qApp);
    QObject::connect(input, &QSocketNotifier::activated, input, [input] {
        char buf[512];
        const ssize_t n = ::read(STDIN_FILENO, buf, sizeof buf);
        if (n <= 0) {
            input->setEnabled(false);
            return;
        }
        g_input.append(buf, n);
        qsizetype end;
        while ((end = g_input.indexOf('\n')) >= 0) {
            const QByteArray line = g_input.left(end).simplified();
            addCommand(line.split(' '));
            // Said once all its steps are done: where a test stopped.
            g_steps << [line] {
                say(QStringLiteral("did ") + QString::fromUtf8(line));
                return true;
            };
            g_input.remove(0, end + 1);
        }
    });
    // Steps wait for their screen by looking again, a few times a second.
    auto *steps = new QTimer(qApp);
    steps->setInterval(25);
    QObject::connect(steps, &QTimer::timeout, [] {
        while (!g_steps.isEmpty() && g_steps.first()())
            g_steps.removeFirst();
    });
    steps->start();
}

} // namespace appdriver
