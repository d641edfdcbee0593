/*
 * Polls the save journal and the print queue while the event loop keeps running, so that pending
 * work can finish.
 */
#include "TillQuit.h"

#include "PrintQueue.h"
#include "documents/SaveJournal.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>

namespace tillquit {

QStringList waitingFor()
{
    QStringList what;
    // The larger count is taken, not the sum: 2 held kinds and 3 running saves show as 3.
    if (const qsizetype saves = std::max<qsizetype>(journal::heldKinds().size(), journal::InFlight::count()); saves > 0)
        what << qtTrId("printing.QuitSaves").arg(saves);
    what << PrintQueue::instance()->inFlight();
    return what;
}

bool finishInFlight(int boundMs, const std::function<void(const QStringList &)> &showing)
{
    QElapsedTimer clock;
    clock.start();
    // Wakes the loop to look again, whatever else happens.
    QTimer tick;
    // Without this timer WaitForMoreEvents could sleep past the bound when no other event comes.
    tick.start(50);
    QStringList shown;
    for (;;) {
        const QStringList now = waitingFor();
        if (now.isEmpty())
            return true;
        if (now != shown && showing) {
            shown = now;
            showing(now);
        }
        if (clock.elapsed() >= boundMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
}

} // namespace tillquit
