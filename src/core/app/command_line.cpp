/*
 * Sorts the program's arguments into one action plus the files and flags that go with it, and
 * supplies the texts printed when that action is help, version or a refusal. Parsing has no side
 * effects: it fills a CommandLine and leaves printing, exiting and opening to the caller. File
 * arguments are stored as typed, and file_argument_path() makes them absolute in a separate step.
 */
#include "core/app/command_line.h"

#include "core/app/version.h"
#include "core/jobs/command_mode.h"
#include "core/util/translation.h"

#include <QCoreApplication>
#include <QDir>
#include <QUrl>

namespace sonabrel {

SONABREL_TRANSLATION_CONTEXT(CommandLineText)

namespace {

bool is_help(const QString& argument) {
    return argument == QLatin1String("--help") || argument == QLatin1String("-h");
}

bool is_version(const QString& argument) {
    return argument == QLatin1String("--version") || argument == QLatin1String("-v");
}

}  // namespace

CommandLine parse_command_line(const QStringList& arguments) {
    CommandLine line;
    // Only the first argument selects this mode. Further along the line the same word is an
    // unknown option, or a file name after "--". The option itself stays in mode_arguments.
    if (!arguments.isEmpty() && arguments.first() == kRunCommandOption) {
        line.action = CommandLine::Action::run_command;
        line.mode_arguments = arguments;
        return line;
    }
    QStringList unknown;
    bool options_ended = false;
    bool help = false;
    bool version = false;
    for (const QString& argument : arguments) {
        // This test comes first so that after "--" even a second "--" or "--help" is a file. A
        // lone "-" counts as a file too.
        if (options_ended || !argument.startsWith(QLatin1Char('-')) || argument == QLatin1String("-")) {
            line.files.append(argument);
        } else if (argument == QLatin1String("--")) {
            options_ended = true;
        } else if (is_help(argument)) {
            help = true;
        } else if (is_version(argument)) {
            version = true;
        } else if (argument == QLatin1String("--portable")) {
            line.portable = true;
        } else {
            unknown.append(argument);
        }
    }
    // Unknown options are judged only after the whole line is read, so "--other --help" still
    // shows the help. Files and the portable flag stay filled in whichever action wins.
    if (help) {
        line.action = CommandLine::Action::show_help;
    } else if (version) {
        line.action = CommandLine::Action::show_version;
    } else if (!unknown.isEmpty()) {
        line.action = CommandLine::Action::refuse;
        line.problem = CommandLineText::tr("unknown option \"%1\"").arg(unknown.first());
    }
    return line;
}

QString version_text() {
    return QStringLiteral("Sonabrel ") + QStringLiteral(SONABREL_VERSION) + QLatin1Char('\n');
}

QString help_text() {
    return CommandLineText::tr(
        "Usage: sonabrel [--portable] [media file]\n"
        "Converts the audio of media files with FFmpeg. A media file named here is opened as\n"
        "Input > Open File opens it (only the first one when several are named).\n"
        "\n"
        "  --portable  keep Runtime/ and Apps/ in the folder Sonabrel is started in\n"
        "  --help      show this help and exit\n"
        "  --version   show the version and exit\n"
        "\n"
        "sonabrel --run-command <command> [--allow <program>]... [--output <path>]\n"
        "runs a stored job command in the terminal, as the Debug progress view does.\n");
}

QString refusal_text(const CommandLine& line) {
    return QStringLiteral("sonabrel: ") + line.problem + QLatin1Char('\n') +
           CommandLineText::tr("Try \"sonabrel --help\" for the options.") + QLatin1Char('\n');
}

QString file_argument_path(const QString& argument, const QString& start_folder) {
    QString path = argument;
    if (argument.startsWith(QLatin1String("file://"))) {
        const QUrl address(argument);
        if (address.isLocalFile()) {
            path = address.toLocalFile();
        }
    }
    // An absolute path ignores the start folder. absoluteFilePath() keeps ".." parts, and
    // cleanPath() folds them: ../a.mkv from /home/u/x gives /home/u/a.mkv.
    return QDir::cleanPath(QDir(start_folder).absoluteFilePath(path));
}

}  // namespace sonabrel
