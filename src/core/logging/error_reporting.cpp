/*
 * Routes Qt messages, error stream lines, escaped exceptions and crashes to one error log and to
 * the terminal. The hooks are plain functions without an object, so they find the logger and the
 * terminal descriptor through the atomics below, which start() sets and the destructor resets.
 * start() opens the log first, then the tee, the message and terminate handlers, and last the
 * crash report; the destructor takes the hooks back before it closes the log.
 */
#include "core/logging/error_reporting.h"

#include "core/jobs/log_housekeeping.h"
#include "core/logging/crash_report.h"
#include "core/logging/message_rules.h"

#include <unistd.h>
#include <QDateTime>
#include <QException>
#include <atomic>
#include <cstdio>

namespace sonabrel {

namespace {

// The hooks are process-wide C callbacks, so the active reporting is found through these.
std::atomic<ErrorLogger*> active_logger{nullptr};
std::atomic<int> terminal_fd{2};
std::atomic<bool> stream_teed{false};
// Kept only so the destructor can put it back; on_qt_message() does not pass messages on to it.
QtMessageHandler previous_handler = nullptr;
std::terminate_handler previous_terminate = nullptr;

// Loops because write() may take only part of the bytes. A failure ends it silently: reporting it
// through Qt would come back to this function.
void write_terminal(const QString& text) {
    const QByteArray bytes = text.toLocal8Bit();
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(terminal_fd.load(), data, static_cast<size_t>(left));
        if (written <= 0) {
            return;
        }
        data += written;
        left -= written;
    }
}

// Every message reaches the terminal, whatever its route; the route only decides about the log and
// the window. Without an active logger the terminal is all there is.
void on_qt_message(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    const MessageRoute route = route_for(type, context.category);
    const QString formatted = format_message(type, context.category, text);
    // Straight to the terminal the program had, not through descriptor 2, which is the logger's.
    write_terminal(formatted);
    ErrorLogger* logger = active_logger.load();
    if (logger && route != MessageRoute::TerminalOnly) {
        logger->write(formatted, route == MessageRoute::Window ? ErrorShow::Window : ErrorShow::LogOnly);
    }
}

[[noreturn]] void on_terminate() {
    // An exception that left a thread's body: record what it said; the abort that follows is
    // reported as a crash.
    if (const std::exception_ptr pending = std::current_exception()) {
        report_exception(pending, QStringLiteral("a thread"));
    }
    std::abort();
}

void on_stream_line(const QString& line) {
    if (ErrorLogger* logger = active_logger.load()) {
        logger->write(line, is_library_chatter(line) ? ErrorShow::LogOnly : ErrorShow::Window);
    }
}

}  // namespace

ErrorReporting::ErrorReporting(const Workspace& space, std::unique_ptr<ErrorLogger> logger)
    : workspace(space), log(std::move(logger)) {}

std::unique_ptr<ErrorReporting> ErrorReporting::start(const Workspace& workspace, const Hooks& hooks,
                                                      QString* error) {
    // Checked before the log is created, so a refused second start leaves no extra file behind.
    if (active_logger.load()) {
        if (error) {
            *error = QStringLiteral("the error log of this run is already open");
        }
        return nullptr;
    }
    std::unique_ptr<ErrorLogger> logger = ErrorLogger::create(
        workspace.logs_folder(QStringLiteral("error_logs")), QDateTime::currentDateTime(), error);
    if (!logger) {
        return nullptr;
    }
    std::unique_ptr<ErrorReporting> reporting(new ErrorReporting(workspace, std::move(logger)));
    // Set before any hook is installed, so the first line or message caught already has a log to
    // go to.
    active_logger = reporting->log.get();

    reporting->installed = hooks;
    if (hooks.error_stream) {
        // Replaced by what the tee reports: if it did not start, the destructor will not stop it
        // and terminal_fd stays 2.
        reporting->installed.error_stream = reporting->tee.start(on_stream_line);
        if (reporting->installed.error_stream) {
            terminal_fd = reporting->tee.terminal_descriptor();
            stream_teed = true;
        }
    }
    if (hooks.message_handler) {
        previous_handler = qInstallMessageHandler(on_qt_message);
        previous_terminate = std::set_terminate(on_terminate);
    }
    // Comes after the tee because the crash report copies the descriptor numbers: taken earlier,
    // its terminal number would be 2, which by then leads into the tee.
    if (hooks.crash_report) {
        crash_report::install(reporting->log->file_descriptor(), terminal_fd.load());
    }
    return reporting;
}

ErrorReporting::~ErrorReporting() {
    // Goes first because its handler writes straight to the log's descriptor, which is closed
    // further down.
    if (installed.crash_report) {
        crash_report::uninstall();
    }
    if (installed.message_handler) {
        qInstallMessageHandler(previous_handler);
        std::set_terminate(previous_terminate);
    }
    if (installed.error_stream) {
        // Hands on what is still in the pipe before the logger goes.
        tee.stop();
        stream_teed = false;
        terminal_fd = 2;
    }
    // Cleared only after the tee has stopped, since on_stream_line() drops lines when there is no
    // logger, and before the log is closed and destroyed.
    active_logger = nullptr;
    log->close();
    delete_empty_logs(workspace.logs_folder(QStringLiteral("error_logs")));
}

// Rethrows the exception to learn its type, so `exception` must not be null. QUnhandledException
// is caught ahead of std::exception, its base, or the wrapper's own what() would be returned.
// Nested wrappers are opened by recursion.
QString exception_text(std::exception_ptr exception) {
    try {
        std::rethrow_exception(exception);
    } catch (const QUnhandledException& wrapped) {
        // QtConcurrent wraps what a task threw; the original is inside.
        if (wrapped.exception()) {
            return exception_text(wrapped.exception());
        }
        return QStringLiteral("an exception of unknown type");
    } catch (const std::exception& error) {
        return QString::fromLocal8Bit(error.what());
    } catch (...) {
        return QStringLiteral("an exception of unknown type");
    }
}

void report_exception(std::exception_ptr exception, const QString& where) {
    const QString text =
        QStringLiteral("Unhandled exception in %1:\n%2\n").arg(where, exception_text(exception));
    // The terminal comes first and needs no logger, so the text is written there even before
    // start() or after the destructor.
    write_terminal(text);
    if (ErrorLogger* logger = active_logger.load()) {
        logger->write(text);
    }
}

QString active_error_log() {
    ErrorLogger* logger = active_logger.load();
    return logger ? logger->path() : QString();
}

// With the terminal on descriptor 5 this gives /proc/self/fd/5. "self" is whichever process opens
// the path, so the descriptor must be open there.
QString original_error_stream_path() {
    return stream_teed.load() ? QStringLiteral("/proc/self/fd/%1").arg(terminal_fd.load()) : QString();
}

}  // namespace sonabrel
