/*
 * Turns SIGINT, SIGTERM and SIGHUP into a normal quit of the event loop. The handler only writes a
 * byte into one end of a socket pair, and a QSocketNotifier on the other end reads it in the event
 * loop and calls QCoreApplication::quit.
 */
#include "app/TerminationSignals.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int SignalPipe[2] = {-1, -1};

// Only async-signal-safe work here: wake the event loop through the pipe.
void onSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(SignalPipe[0], &byte, 1);
}

} // namespace

void quitOnTerminationSignals(QObject *parent) {
    // A socket pair is two-way, so writing to end 0 and reading from end 1 works.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, SignalPipe) != 0) {
        qWarning("Termination signals cannot be watched; the program ends at once on them.");
        return;
    }
    auto *notifier = new QSocketNotifier(SignalPipe[1], QSocketNotifier::Read, parent);
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
        char byte = 0;
        // Drains the byte so the notifier does not fire again for the same signal.
        [[maybe_unused]] const ssize_t read = ::read(SignalPipe[1], &byte, 1);
        QCoreApplication::quit();
    });

    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART makes system calls interrupted by the signal resume instead of failing with
    // EINTR.
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGINT, SIGTERM, SIGHUP})
        ::sigaction(signal, &action, nullptr);
}
