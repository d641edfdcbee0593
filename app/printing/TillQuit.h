#pragma once
// The app's quit waits for what is in flight: the saves being written
// (save journal runs) and the printouts on their way (PrintQueue), up to a
// bound. What is left then stays in the journal for the next start, which
// finishes the saves and prints or names the printouts.

#include <QStringList>

#include <functional>

namespace tillquit {

constexpr int kBoundMs = 10000;

// What a quit now would wait for, named for the user; empty: nothing.
QStringList waitingFor();
// Runs the event loop until nothing is in flight or `boundMs` passed.
// `showing` hears what it waits for, each time that changes (never when
// nothing is). True when nothing was left.
bool finishInFlight(int boundMs, const std::function<void(const QStringList &)> &showing);

} // namespace tillquit
