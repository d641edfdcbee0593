/*
 * Keeps dialogs within the part of their application window that is on the screen. install puts
 * one event filter on the application; when a dialog is shown, the filter waits for the event
 * loop, then passes the dialog and the visible area of its outermost window to keepInside.
 */
#include "ScreenFit.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>

namespace screenfit {

namespace {

QRect screenArea(const QWidget *w)
{
    QScreen *s = w ? w->screen() : nullptr;
    if (!s)
        s = QGuiApplication::primaryScreen();
    return s ? s->availableGeometry() : QRect();
}

// The window a dialog belongs to: a dialog opened from another dialog (the
// QR from the payment) belongs to the app's window under both, not inside
// the dialog that opened it.
const QWidget *appWindowOf(const QWidget *dialog)
{
    // Climbs parent by parent: QR dialog, payment dialog, app window. A dialog without a parent is
    // returned itself.
    const QWidget *w = dialog;
    while (w->parentWidget())
        w = w->parentWidget()->window();
    return w;
}

class DialogKeeper : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() != QEvent::Show)
            return false;
        auto *dialog = qobject_cast<QDialog *>(o);
        if (!dialog || !dialog->isWindow())
            return false;
        // After the dialog's own show handling, which may place it first.
        QPointer<QDialog> d(dialog);
        QTimer::singleShot(0, dialog, [d] {
            if (d && d->isVisible())
                keepInside(d, visibleArea(appWindowOf(d)));
        });
        // The event is only observed; returning true would keep the dialog from receiving its own
        // Show.
        return false;
    }
};

} // namespace

QRect visibleArea(const QWidget *w)
{
    const QRect screen = screenArea(w);
    const QWidget *window = w ? w->window() : nullptr;
    if (!window || !window->isVisible())
        return screen;
    const QRect frame(window->mapToGlobal(QPoint(0, 0)), window->size());
    const QRect seen = screen.isEmpty() ? frame : frame.intersected(screen);
    // A window entirely off the screen leaves an empty intersection, and the whole screen area is
    // used.
    return seen.isEmpty() ? screen : seen;
}

void keepInside(QWidget *w, const QRect &area)
{
    if (!w || area.isEmpty())
        return;
    // The minimum size is respected only as far as the area allows: in an 800 wide area a 900 wide
    // dialog becomes 800, even with a minimum of 850.
    const QSize size = w->size().boundedTo(area.size()).expandedTo(w->minimumSize().boundedTo(area.size()));
    if (size != w->size())
        w->resize(size);
    QRect g(w->mapToGlobal(QPoint(0, 0)), size);
    if (area.contains(g))
        return;
    // The size was bounded above, so the upper limit is not below the lower one, as clamp
    // requires. For an area from 0 to 799 and a width of 300 the largest left is 500.
    g.moveLeft(std::clamp(g.left(), area.left(), area.right() + 1 - g.width()));
    g.moveTop(std::clamp(g.top(), area.top(), area.bottom() + 1 - g.height()));
    // g is the content without the window frame, but move() places the frame, so the offset
    // between the two is taken off.
    w->move(g.topLeft() - (w->mapToGlobal(QPoint(0, 0)) - w->pos()));
}

void install()
{
    static bool installed = false;
    // Without an application nothing is marked as installed, so a later call can still succeed.
    if (installed || !qApp)
        return;
    installed = true;
    qApp->installEventFilter(new DialogKeeper(qApp));
}

} // namespace screenfit
