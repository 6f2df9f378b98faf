/*
 * Carries termination signals from the handler to the event loop, one byte for each signal
 * written. A notifier on the read end wakes the loop, which empties the pipe and emits a Qt signal
 * for each byte. The pipe's ends are shared at file level because a handler is given no object.
 */
#include "core/process/termination_signals.h"

#include <QSocketNotifier>

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>

namespace sonabrel {

namespace {

// Written by the handler, read by the event loop. -1 while no object listens.
volatile sig_atomic_t write_end = -1;
int read_end = -1;

extern "C" void on_termination_signal(int signal_number) {
    // write() may change errno just before the interrupted code looks at it.
    const int saved_errno = errno;
    const int fd = write_end;
    if (fd >= 0) {
        const unsigned char number = static_cast<unsigned char>(signal_number);
        // A full pipe means a signal is already waiting to be handled: nothing is lost.
        [[maybe_unused]] const ssize_t written = ::write(fd, &number, 1);
    }
    errno = saved_errno;
}

}  // namespace

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent) {
    int ends[2];
    // O_NONBLOCK keeps the handler from hanging on a full pipe and lets read_pipe() stop at an
    // empty one.
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) {
        return;
    }
    // Both ends are stored before the handlers are installed, so the first signal already finds
    // the pipe.
    read_end = ends[0];
    write_end = ends[1];
    struct sigaction action {};
    action.sa_handler = on_termination_signal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal_number : {SIGTERM, SIGHUP, SIGINT}) {
        ::sigaction(signal_number, &action, nullptr);
    }
    notifier = new QSocketNotifier(read_end, QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &TerminationSignals::read_pipe);
}

TerminationSignals::~TerminationSignals() {
    // The default actions return before the pipe is closed, so no later signal writes to a closed
    // or reused descriptor.
    if (notifier != nullptr) {
        for (const int signal_number : {SIGTERM, SIGHUP, SIGINT}) {
            ::signal(signal_number, SIG_DFL);
        }
    }
    const int fd = write_end;
    write_end = -1;
    if (fd >= 0) {
        ::close(fd);
    }
    if (read_end >= 0) {
        // Deleted before the descriptor it watches is closed; left to the QObject parent, it would
        // go only afterwards.
        delete notifier;
        ::close(read_end);
        read_end = -1;
    }
}

void TerminationSignals::read_pipe() {
    unsigned char number = 0;
    while (::read(read_end, &number, 1) == 1) {
        emit received(number);
    }
}

}  // namespace sonabrel
