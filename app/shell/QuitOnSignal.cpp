/*
 * Turns a termination signal into an ordinary exit from the event loop. The handler puts the
 * signal's number in a pipe, and a notifier on the other end wakes the loop, logs the number and
 * asks for the exit. The pipe and the notifier are made before the handlers are set, so a handler
 * always has an open pipe to write to.
 */
#include "QuitOnSignal.h"

#include <QCoreApplication>
#include <QDebug>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

// -1 means not installed; a second install() sees an open read end and returns.
int g_signalPipe[2] = {-1, -1};

// Only what is safe in a signal handler: one write, errno kept.
void onQuitSignal(int signal)
{
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t n = ::write(g_signalPipe[1], &byte, 1);
    errno = saved;
}

} // namespace

namespace quitonsignal {

void install()
{
    if (g_signalPipe[0] >= 0)
        return;
    // Non-blocking at both ends: the handler can't hang on a full pipe, and the read loop below
    // stops once the pipe is empty.
    if (::pipe2(g_signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        qWarning() << "quit on signal: no pipe:" << strerror(errno);
        return;
    }
    auto *notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
        unsigned char byte = 0;
        while (::read(g_signalPipe[0], &byte, 1) == 1)
            qInfo().noquote() << QStringLiteral("[main] Signal %1: quitting").arg(int(byte));
        // Every event loop, a dialog's too, and then exec() returns 0.
        QCoreApplication::exit(0);
    });
    struct sigaction action = {};
    action.sa_handler = onQuitSignal;
    sigemptyset(&action.sa_mask);
    // Lets an interrupted system call such as read() carry on instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    for (const int s : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(s, &action, nullptr);
}

} // namespace quitonsignal
