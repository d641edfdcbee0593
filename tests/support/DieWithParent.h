#pragma once
#include <QProcess>

#include <csignal>
#include <sys/prctl.h>

// A stand-in started by a test ends with the test, even when ctest kills the
// test on a time-out before its destructors run.
inline void dieWithParent(QProcess &process)
{
    process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
}
