/*
 * Counts the living Running objects; the destructor that brings the count to zero emits the Gate's
 * signal, which wakes whoever waits in ended().
 */
#include "StartWork.h"

#include <QCoreApplication>
#include <QPointer>

#include <qcoro/qcorosignal.h>

namespace startwork {

namespace {
int g_running = 0;
}

Gate *Gate::instance()
{
    static QPointer<Gate> one;
    if (!one)
        one = new Gate;
    if (!one->parent() && QCoreApplication::instance())
        one->setParent(QCoreApplication::instance());
    return one;
}

Running::Running()
{
    ++g_running;
}

Running::~Running()
{
    if (--g_running == 0)
        emit Gate::instance()->ended();
}

int running()
{
    return g_running;
}

QCoro::Task<void> ended()
{
    // Tested again after each wake, since new work may have started before the waiter resumes.
    while (g_running > 0)
        co_await qCoro(Gate::instance(), &Gate::ended);
}

} // namespace startwork
