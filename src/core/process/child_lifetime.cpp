#include "core/process/child_lifetime.h"

#include <QProcess>

#ifdef Q_OS_LINUX
#include <sys/prctl.h>
#include <unistd.h>
#include <csignal>
#endif

namespace sonabrel {

void end_with_this_program(QProcess& process) {
#ifdef Q_OS_LINUX
    const pid_t parent = ::getpid();
    // Runs in the child between fork and exec: only async-signal-safe calls.
    process.setChildProcessModifier([parent] {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent) {
            ::_exit(127);
        }
        // A session of its own puts the tool in its own scheduling group where the kernel groups
        // by session (Linux's autogroup): a busy encoder then shares the processors with the
        // program's window as one program with another, instead of outnumbering the window's
        // thread inside one group. Under load the window otherwise waits for a core for a tenth
        // of a second and more. Nothing here uses the session; the tool still ends with us.
        ::setsid();
    });
#else
    Q_UNUSED(process);
#endif
}

void end_with_parent(int signal_number) {
#ifdef Q_OS_LINUX
    const pid_t parent = ::getppid();
    ::prctl(PR_SET_PDEATHSIG, signal_number);
    if (::getppid() != parent) {
        ::raise(signal_number);
    }
#else
    Q_UNUSED(signal_number);
#endif
}

}  // namespace sonabrel
