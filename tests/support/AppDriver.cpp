#include "AppDriver.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QByteArray>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QList>
#include <QMenu>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>

#include <cstdio>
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
            addCommand(g_input.left(end).simplified().split(' '));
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
