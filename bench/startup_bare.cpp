// The reference: a bare Qt Widgets window, nothing else.
#include "StartupProbe.h"

#include <QApplication>
#include <QLabel>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    startupProbe::watch();
    QLabel w(QStringLiteral("Brontel"));
    w.showMaximized();
    return app.exec();
}
