#pragma once

#include "core/commands/command_parser.h"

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

// How to show `command` running in a visible terminal that stays open when the tool has ended (the
// console of the "Debug" view), without a shell: the terminal is told to execute the program with
// its arguments as separate words. Programs are resolved as find_program() does against
// `working_directory`; start the terminal detached in that folder.
//
// A command of two stages (the FDK-AAC and QAAC pipe) gives an error: joining two programs with a
// pipe inside a terminal needs a shell, and a shell would read the file names as shell code.
TerminalLaunch terminal_launch(const ParsedCommand& command, const QString& working_directory,
                               const QStringList& search_folders = {});

}  // namespace sonabrel
