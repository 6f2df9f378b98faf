#pragma once

#include "core/commands/command_parser.h"
#include "core/util/status.h"

#include <QString>
#include <QStringList>

namespace sonabrel {

// The executable a command names, or why there is none.
struct ProgramLookup {
    QString path;
    QString error;

    bool ok() const { return error.isEmpty(); }
};

// Finds the file a command's program names: an absolute path as it is, a path with a folder in it
// relative to `working_directory` (tools live under the workspace, Apps/FFMPEG/ffmpeg), and a bare
// name on the search path only (never in the working folder).
ProgramLookup find_program(const QString& program, const QString& working_directory);

// Every stage of `command` must run one of `allowed` (the configured tool paths, quoted as stored
// or not): a job runs FFmpeg and the chosen encoder and nothing else, whatever its file names
// hold. Programs are compared as the files they resolve to.
Status check_programs(const ParsedCommand& command, const QStringList& allowed,
                      const QString& working_directory);

}  // namespace sonabrel
