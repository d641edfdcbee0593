// The reference: a bare Qt Widgets window, nothing else, filling the screen
// as the app's window does.
#include "StartupProbe.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    startupProbe::watch();
    QLabel w(QStringLiteral("Brontel"));
    // Without a window manager (a bare X server, as on many tills) "maximised"
    // is only a wish, and the window stays the label's size: a few dozen
    // pixels to paint and send against the app's whole screen.
    if (QScreen *s = w.screen())
        w.setGeometry(s->availableGeometry());
    w.showMaximized();
    return app.exec();
}
