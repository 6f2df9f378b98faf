#pragma once

#include "core/logging/error_logger.h"
#include "core/logging/stderr_tee.h"
#include "core/settings/workspace.h"

#include <QString>
#include <exception>
#include <memory>

namespace sonabrel {

// The run's error reporting: the error log and every road by which a failure reaches it.
//
// - Qt messages: a message handler routes them (message_rules.h) to the terminal, the log or the
//   error window.
// - The error stream: descriptor 2 is tee'd through the logger, each line still reaching the
//   terminal; lines of the display stack's libraries are recorded only.
// - Exceptions that escape an event handler or a worker: report_exception() (the application's
//   notify() and run_reporting() call it), and std::terminate() for those that escape a thread.
// - A crash: the fatal-signal report of crash_report.h.
//
// One at a time per process. Ending it (the destructor) takes every hook back, closes the log and
// deletes the empty error logs, the run's own included when nothing was written.
class ErrorReporting {
public:
    struct Hooks {
        bool message_handler = true;
        bool error_stream = true;
        bool crash_report = true;
    };

    // Null when the error log cannot be made (`error` says why) or another one is active.
    static std::unique_ptr<ErrorReporting> start(const Workspace& workspace, const Hooks& hooks,
                                                 QString* error = nullptr);
    ~ErrorReporting();
    ErrorReporting(const ErrorReporting&) = delete;
    ErrorReporting& operator=(const ErrorReporting&) = delete;

    ErrorLogger& logger() { return *log; }
    QString log_path() const { return log->path(); }

private:
    ErrorReporting(const Workspace& workspace, std::unique_ptr<ErrorLogger> logger);

    Workspace workspace;
    std::unique_ptr<ErrorLogger> log;
    StderrTee tee;
    Hooks installed;
};

// Writes the report of an exception that escaped `where` (for example "an event handler of
// QPushButton") to the active error log and its window; without one, to the error stream.
void report_exception(std::exception_ptr exception, const QString& where);

// The text of an exception: what() of a std::exception (Qt's wrappers unwrapped), or a plain word.
QString exception_text(std::exception_ptr exception);

// Runs `work` (the body of a worker) and reports an exception that escapes it instead of letting it
// end the program or vanish in a future nobody reads. Returns false when one was reported.
template <typename Work>
bool run_reporting(Work&& work, const QString& where) {
    try {
        work();
        return true;
    } catch (...) {
        report_exception(std::current_exception(), where);
        return false;
    }
}

// The path of the active error log, empty when none is open.
QString active_error_log();

// The path that reopens the error stream the program started with ("/proc/self/fd/N") while the
// error stream is tee'd, else empty. Programs started detached get it as their error stream, so
// their own chatter goes to the terminal, not into this run's error log.
QString original_error_stream_path();

}  // namespace sonabrel
