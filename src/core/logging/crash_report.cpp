#include "core/logging/crash_report.h"

#include <execinfo.h>
#include <unistd.h>
#include <atomic>
#include <csignal>
#include <cstring>

namespace sonabrel::crash_report {

namespace {

struct Fatal {
    int number;
    const char* line;
};

// The texts are ready before any crash: a handler may not format or allocate.
constexpr Fatal kFatal[] = {
    {SIGSEGV, "\nFatal signal 11 (SIGSEGV): the program crashed.\n"},
    {SIGABRT, "\nFatal signal 6 (SIGABRT): the program crashed.\n"},
    {SIGBUS, "\nFatal signal 7 (SIGBUS): the program crashed.\n"},
    {SIGFPE, "\nFatal signal 8 (SIGFPE): the program crashed.\n"},
    {SIGILL, "\nFatal signal 4 (SIGILL): the program crashed.\n"},
};
constexpr int kCount = sizeof kFatal / sizeof kFatal[0];
constexpr char kTraceHeader[] = "Stack trace:\n";

std::atomic<int> log_descriptor{-1};
std::atomic<int> terminal_descriptor{-1};
struct sigaction previous[kCount];
bool installed = false;
// The handler runs here, so that a crash by stack overflow can still be reported.
alignas(16) char alternate_stack[64 * 1024];

void write_text(int fd, const char* text, size_t size) {
    while (fd >= 0 && size > 0) {
        const ssize_t written = ::write(fd, text, size);
        if (written <= 0) {
            return;
        }
        text += written;
        size -= static_cast<size_t>(written);
    }
}

void on_fatal_signal(int number) {
    const char* line = report_line(number);
    const size_t size = std::strlen(line);
    void* frames[64];
    const int depth = ::backtrace(frames, 64);
    for (const int fd : {log_descriptor.load(), terminal_descriptor.load()}) {
        write_text(fd, line, size);
        if (fd >= 0) {
            write_text(fd, kTraceHeader, sizeof kTraceHeader - 1);
            ::backtrace_symbols_fd(frames, depth, fd);
        }
    }
    // SA_RESETHAND already put the default action back; raising again ends the program with the
    // signal, as if no handler had been there.
    ::signal(number, SIG_DFL);
    ::raise(number);
}

}  // namespace

const char* report_line(int signal_number) {
    for (const Fatal& fatal : kFatal) {
        if (fatal.number == signal_number) {
            return fatal.line;
        }
    }
    return "\nFatal signal: the program crashed.\n";
}

void install(int log_fd, int terminal_fd) {
    // glibc loads the unwinder on the first stack trace; doing it now keeps that out of the handler.
    void* warm_up[1];
    ::backtrace(warm_up, 1);

    log_descriptor = log_fd;
    terminal_descriptor = terminal_fd;
    stack_t stack{};
    stack.ss_sp = alternate_stack;
    stack.ss_size = sizeof alternate_stack;
    ::sigaltstack(&stack, nullptr);

    struct sigaction action {};
    action.sa_handler = on_fatal_signal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND | SA_NODEFER | SA_ONSTACK;
    for (int i = 0; i < kCount; ++i) {
        ::sigaction(kFatal[i].number, &action, installed ? nullptr : &previous[i]);
    }
    installed = true;
}

void uninstall() {
    if (!installed) {
        return;
    }
    for (int i = 0; i < kCount; ++i) {
        ::sigaction(kFatal[i].number, &previous[i], nullptr);
    }
    log_descriptor = -1;
    terminal_descriptor = -1;
    installed = false;
}

}  // namespace sonabrel::crash_report
