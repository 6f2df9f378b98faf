#pragma once

#include "core/commands/command_parser.h"
#include "core/jobs/command_mode.h"

#include <QString>
#include <QStringList>

namespace sonabrel {

// A terminal emulator and the arguments that make it run a command, or why there is none.
struct TerminalLaunch {
    QString program;
    QStringList arguments;
    QString error;

    bool ok() const { return error.isEmpty(); }
};

// The terminal emulators tried for the "Debug" view, in order.
QStringList terminal_candidates();

// The first terminal emulator of terminal_candidates() found in `search_folders` (the system search
// path when empty), as an absolute path; empty when there is none.
QString find_terminal(const QStringList& search_folders = {});

// How to show a job running in a visible terminal that stays open when the job has ended (the
// console of the "Debug" view), without a shell: the terminal is told to execute `runner` (this
// program) in its terminal-only mode with the request's words as separate arguments, and that mode
// runs the pipeline as a job does, the FDK-AAC and QAAC pipe included.
//
// The command is checked here first, so that the user hears at once why it cannot run: it must
// parse, run only the request's allowed programs, and every program must be found (resolved as
// find_program() does against `working_directory`; start the terminal in that folder).
TerminalLaunch terminal_launch(const CommandModeRequest& request, const QString& runner,
                               const QString& working_directory, const QStringList& search_folders = {});

}  // namespace sonabrel
