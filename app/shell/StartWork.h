#pragma once
// Work the app's start must end before anyone signs in: what a stopped run
// left half saved (an order live on its table with no ticket) is settled
// before a board can show it to be billed. The sign-in waits for it.

#include <QObject>

#include <qcoro/qcorotask.h>

namespace startwork {

// Held while such work runs (copies are not taken).
class Running
{
public:
    Running();
    ~Running();
    Running(const Running &) = delete;
    Running &operator=(const Running &) = delete;
};

// How many run now.
int running();
// Returns once none runs.
QCoro::Task<void> ended();

// Says when the last one ends.
class Gate : public QObject
{
    Q_OBJECT
public:
    static Gate *instance();
signals:
    void ended();
};

} // namespace startwork
