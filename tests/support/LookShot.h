#pragma once
// For the look-by-eye programs: on a real display (xcb) the window takes the
// screen's area and a picture is what the display shows (dialogs, their
// places and what falls off the screen included); offscreen it stays the
// program's own size and the window's own picture.

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QString>
#include <QTest>
#include <QWidget>

namespace brontel::look {

inline bool onDisplay()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

// Shows `w` filling the screen on a display, at `fallback` offscreen.
inline void showWindow(QWidget *w, QSize fallback)
{
    if (onDisplay() && QGuiApplication::primaryScreen())
        w->setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
    else
        w->resize(fallback);
    w->show();
    if (!QTest::qWaitForWindowExposed(w))
        qWarning("the window was not shown; its picture may be empty");
}

// Waits until `cond` holds; a look goes on after `ms`, with a note.
template <class Cond>
void waitFor(Cond cond, int ms)
{
    if (!QTest::qWaitFor(cond, ms))
        qWarning("look: not there after %d ms; the picture may show it part-way", ms);
}

// "1920x1080" on a display, "" offscreen: a suffix for file names.
inline QString sizeTag()
{
    if (!onDisplay() || !QGuiApplication::primaryScreen())
        return {};
    const QSize s = QGuiApplication::primaryScreen()->size();
    return QString::number(s.width()) + u'x' + QString::number(s.height());
}

// The picture of `w`: on a display the whole screen (or only the window's
// area), offscreen the widget.
inline bool shoot(QWidget *w, const QString &path, bool wholeScreen = true)
{
    QTest::qWait(50);
    if (onDisplay() && QGuiApplication::primaryScreen()) {
        QScreen *s = QGuiApplication::primaryScreen();
        if (wholeScreen)
            return s->grabWindow(0).save(path);
        const QRect r = w->window()->frameGeometry();
        return s->grabWindow(0, r.x(), r.y(), r.width(), r.height()).save(path);
    }
    return w->grab().save(path);
}

} // namespace brontel::look
