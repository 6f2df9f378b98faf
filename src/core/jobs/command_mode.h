#pragma once

#include <QString>
#include <QStringList>
#include <cstdio>
#include <optional>

namespace sonabrel {

// The program's terminal-only mode, which the "Debug" view starts inside a terminal emulator:
//
//     sonabrel --run-command <stored command> [--allow <program>]... [--output <path>]
//
// It parses the stored command and runs its pipeline exactly as a job does (the same parser, the
// same allow-list, FFmpeg piped into fdkaac or qaac64 without a shell) and prints the lines in the
// terminal. No window, no display needed.
struct CommandModeRequest {
    QString command;      // the stored command text, without its closing double quote
    QStringList allowed;  // allowed_programs() of the job
    QString output;       // the job's output, marked as running while the tools write it
};

inline const QString kRunCommandOption = QStringLiteral("--run-command");

// Reads the arguments after the program's own name; nothing (and `error` set) when they do not
// have the form above.
std::optional<CommandModeRequest> read_command_mode_arguments(const QStringList& arguments, QString& error);

// The arguments that start the mode for a request (the inverse of the reader).
QStringList command_mode_arguments(const CommandModeRequest& request);

// Runs the request in `working_directory` with a QCoreApplication already made, writing each line
// to `out` (FFmpeg's progress lines overwrite each other on one terminal line, as FFmpeg shows them).
// SIGTERM, SIGHUP (the terminal closed) and SIGINT (Ctrl+C) end the tools and keep a partial
// output under a partial name. Returns the exit status: 0 when every stage ran and ended with 0.
int run_command_mode(const CommandModeRequest& request, const QString& working_directory, std::FILE* out);

}  // namespace sonabrel
