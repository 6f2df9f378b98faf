/*
 * Takes the program from its arguments to its exit status. Help, version and usage errors are
 * answered first, without opening a session. After that the signal handler is connected, the
 * session is opened and the request goes to its command. The handler shares the session pointer
 * and RunInProgress with the running command, and it leaves the process directly instead of
 * returning to it.
 */
#include "cli/cli_program.h"

#include "cli/cli_arguments.h"
#include "cli/cli_commands.h"
#include "cli/cli_help.h"
#include "cli/cli_output.h"
#include "cli/cli_session.h"
#include "cli/run_presenter.h"
#include "core/jobs/program_end.h"
#include "core/jobs/running_outputs.h"
#include "core/platform/platform.h"
#include "core/process/termination_signals.h"
#include "core/util/translation.h"

#include <QCoreApplication>
#include <QDir>

#include <unistd.h>
#include <cstdio>

namespace sonabrel::cli {

SONABREL_TRANSLATION_CONTEXT(CliProgramText)

namespace {

// Ended by a signal (Ctrl+C, SIGTERM, the session's end): every tool we started goes at once, the
// outputs they were writing are kept under a partial name as the windows keep them, and the
// program ends without waiting for anything else.
[[noreturn]] void end_on_signal(int signal_number, const Session* session, const RunInProgress& running) {
    // The tools go first, so that they no longer write to the outputs that are settled below.
    end_started_processes();
    if (running.presenter != nullptr) {
        running.presenter->interrupted();
    }
    // The session is still null when the signal is taken before it has been opened.
    if (session != nullptr) {
        for (const InterruptedOutput& output :
             settle_interrupted_outputs(running_outputs_folder(session->workspace().root()), true)) {
            if (!output.kept_as.isEmpty()) {
                complain(CliProgramText::tr("interrupted: what was written of %1 is kept as %2")
                             .arg(QDir::toNativeSeparators(output.output),
                                  QDir::toNativeSeparators(output.kept_as)));
            }
        }
    }
    // _exit runs no destructors, so the private queue cannot remove its own folder and it is done
    // here.
    if (!running.private_folder.isEmpty()) {
        QDir(running.private_folder).removeRecursively();
    }
    // _exit does not flush the C streams either.
    std::fflush(stdout);
    std::fflush(stderr);
    ::_exit(128 + signal_number);
}

}  // namespace

int cli_main(int argc, char* argv[]) {
    platform::keep_freed_memory_for_reuse();
    QCoreApplication app(argc, argv);
    QStringList arguments;
    for (int i = 1; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    const Parsed parsed = parse_arguments(arguments);
    if (!parsed.request) {
        complain(parsed.error);
        // Without a command name the joined text has two spaces before --help; simplified()
        // reduces them to one.
        write_err(
            CliProgramText::tr("Try \"%1 --help\".").arg(QStringLiteral("sonabrel-cli ") + parsed.command_name).simplified() +
            QLatin1Char('\n'));
        return 2;
    }
    const Request& request = *parsed.request;
    // Help is looked at before the missing command, so a bare --help succeeds while an empty
    // command line gives status 2.
    if (request.help) {
        write_out(help_text(request.command));
        return 0;
    }
    if (request.version) {
        write_out(version_text());
        return 0;
    }
    if (request.command == Command::None) {
        write_err(help_text(Command::None));
        return 2;
    }

    // Signals are taken from here on: nothing we start may outlive us.
    TerminationSignals termination;
    // Both variables are declared before the connection because the handler captures them by
    // reference. It reads them when the signal arrives, and so sees their state at that moment.
    std::unique_ptr<Session> session;
    RunInProgress running;
    QObject::connect(&termination, &TerminationSignals::received, &app,
                     [&](int signal_number) { end_on_signal(signal_number, session.get(), running); });

    session = Session::open(request);
    if (!session) {
        return 1;
    }
    switch (request.command) {
        case Command::None:
            return 2;
        case Command::Probe:
            return probe(*session, request);
        case Command::Convert:
            return convert(*session, request, running);
        case Command::QueueList:
            return queue_list(*session, request);
        case Command::QueueAdd:
            return queue_add(*session, request);
        case Command::QueueRun:
            return queue_run(*session, request, running);
        case Command::QueueClear:
            return queue_clear(*session);
        case Command::Plan:
            return plan(*session, request);
        case Command::RunJob:
            return run_job(*session, request, running);
    }
    // Only a value outside the enumeration gets here, and it counts as a usage error.
    return 2;
}

}  // namespace sonabrel::cli
