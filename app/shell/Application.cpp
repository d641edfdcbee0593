#include "Application.h"

#include "AccessibleTree.h"
#include "FormWheel.h"

#include <QLoggingCategory>

Application::Application(int &argc, char **argv) : QApplication(argc, argv)
{
    // The app's own qDebug and qInfo lines trace its work for whoever
    // develops it; a normal run prints warnings only.
    // QT_LOGGING_RULES="default.debug=true" brings them back.
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false\ndefault.info=false"));
    // After QApplication's constructor, which installs Qt's own factory for
    // the widgets' interfaces: the factory installed last is asked first.
    // Before any widget: Qt keeps an interface once made, so a scroll area
    // asked for earlier would keep Qt's interface for its whole life.
    accessibletree::install();
    // Before any widget is polished: the boxes' focus policy is set then.
    formwheel::install();
}
