// The reference: a bare Qt Widgets window, nothing else.
#include "StartupProbe.h"

#include <QApplication>
#include <QLabel>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    startupProbe::watch();
    QLabel w(QStringLiteral("Brontel"));
    w.resize(1024, 768);
    w.show();
    return app.exec();
}
