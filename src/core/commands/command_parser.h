#pragma once

// quoted_argument(), the rule the parser reads back, comes with it.
#include "core/util/quoting.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace sonabrel {

// One program of a command and the arguments it receives, quotes already removed.
struct CommandStage {
    QString program;
    QStringList arguments;

    bool operator==(const CommandStage&) const = default;
};

// A stored command turned into the processes it stands for: one stage, or two joined by a pipe
// (FFmpeg's output fed to fdkaac or qaac64). `error` is empty when the text could be read.
struct ParsedCommand {
    QList<CommandStage> stages;
    QString error;

    bool ok() const { return error.isEmpty(); }
};

// The line a stored command is launched as: the command and the one closing double quote that
// pairs with its opening quote.
QString launch_text(const QString& command);

// Reads a launch line the way the Windows command interpreter and the C runtime would, but without
// running anything: the first and the last double quote of the line go (when the line starts with
// one), an unquoted "|" separates stages, blanks outside quotes separate arguments, double quotes
// group text and are removed, and "" inside quoted text stands for one literal double quote.
// Every other character ($, `, ;, &, backslashes, any letter) is plain text.
// A quote still open at the end of the line is accepted only when nothing follows it (the FLAC and
// ALAC forms end in -stats"); anything else unbalanced, an empty stage, a stage without a program or
// a line break outside quotes gives an error instead of stages.
ParsedCommand parse_launch_text(const QString& line);

// parse_launch_text(launch_text(command)): what a stored command runs.
ParsedCommand parse_command(const QString& command);

// The command with the program of each stage written as `programs` says (one text per stage, as
// it stands in a command: a stored tool path in its double quotes), everything else unchanged; a
// job line made on another machine then runs this machine's tools. Nothing when the command cannot
// be read or has another number of stages.
std::optional<QString> with_programs(const QString& command, const QStringList& programs);

}  // namespace sonabrel
