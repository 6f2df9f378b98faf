#pragma once

#include <QString>
#include <QStringList>

namespace sonabrel {

// What the program was asked to do on its command line.
struct CommandLine {
    enum class Action { start, show_version, show_help, refuse, run_command };
    Action action = Action::start;
    bool portable = false;  // keep Runtime/ and Apps/ in the folder the program is started in
    QStringList files;      // media files named on the line, in their order
    QString problem;        // why the line was refused (Action::refuse)
    // Action::run_command: the whole line, for read_command_mode_arguments() (core/jobs/command_mode.h).
    QStringList mode_arguments;
};

// Reads the arguments that follow the program's name. A line that starts with "--run-command" is
// the terminal-only mode's (the Debug view's terminal), read by that mode's own reader: its stored
// command and tool paths are never taken for options or files. Otherwise "--help" and "--version"
// win over anything else on the line, so they answer even beside options meant for the toolkit; "--" ends the options,
// so a file whose name starts with "-" can still be named.
CommandLine parse_command_line(const QStringList& arguments);

// The texts printed for --version, --help and a refused line (each ends with a line break).
QString version_text();
QString help_text();
QString refusal_text(const CommandLine& line);

// A file argument as the main window takes it: an absolute, clean path, resolved against the folder
// the program was started in; a file:// address becomes its local path.
QString file_argument_path(const QString& argument, const QString& start_folder);

}  // namespace sonabrel
