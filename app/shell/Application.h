#pragma once
#include <QApplication>

// The app's QApplication. Its constructor runs as soon as Qt's own start is
// done and before anything else of ours can: no widget, and so no accessible
// interface of one, exists yet. What must be in place before the first
// widget is set up here, once, rather than by whichever part happens to
// start first.
class Application : public QApplication
{
public:
    Application(int &argc, char **argv);
};
