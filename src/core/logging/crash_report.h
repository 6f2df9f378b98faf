#pragma once

namespace sonabrel::crash_report {

// The fatal signals whose arrival is written to the error log before the program ends:
// SIGSEGV, SIGABRT, SIGBUS, SIGFPE and SIGILL.
//
// The handler uses only async-signal-safe calls (write, and the stack trace of glibc prepared
// beforehand), writes a line naming the signal and the stack trace to `log_fd` and `terminal_fd`,
// then puts the default action back and raises the signal again, so the program ends as it would
// have (a core dump where those are enabled, the same exit status for the parent).
void install(int log_fd, int terminal_fd);
// Restores the handlers that were in place before install().
void uninstall();

// The line written for a signal, e.g. "Fatal signal 11 (SIGSEGV): the program crashed." (for tests).
const char* report_line(int signal_number);

}  // namespace sonabrel::crash_report
