#include "Application.h"

#include "AccessibleTree.h"

Application::Application(int &argc, char **argv) : QApplication(argc, argv)
{
    // After QApplication's constructor, which installs Qt's own factory for
    // the widgets' interfaces: the factory installed last is asked first.
    // Before any widget: Qt keeps an interface once made, so a scroll area
    // asked for earlier would keep Qt's interface for its whole life.
    accessibletree::install();
}
