#include "core/jobs/terminal_launch.h"

#include "core/process/program_lookup.h"
#include "core/util/translation.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStandardPaths>

namespace sonabrel {

SONABREL_TRANSLATION_CONTEXT(TerminalLaunchText)

namespace {

// The words that come before the program for each terminal: the option that keeps the window open
// after the tool ends (like "cmd /k") where the terminal has one, then the option after which every
// word is one argument of the program, executed directly.
QStringList words_before_program(const QString& terminal_name) {
    if (terminal_name == QLatin1String("xterm") || terminal_name == QLatin1String("uxterm") ||
        terminal_name == QLatin1String("urxvt") || terminal_name == QLatin1String("rxvt-unicode")) {
        return {QStringLiteral("-hold"), QStringLiteral("-e")};
    }
    if (terminal_name == QLatin1String("konsole") || terminal_name == QLatin1String("alacritty")) {
        return {QStringLiteral("--hold"), QStringLiteral("-e")};
    }
    if (terminal_name == QLatin1String("xfce4-terminal")) {
        return {QStringLiteral("--hold"), QStringLiteral("-x")};
    }
    if (terminal_name == QLatin1String("mate-terminal") || terminal_name == QLatin1String("terminator")) {
        return {QStringLiteral("-x")};
    }
    if (terminal_name == QLatin1String("gnome-terminal")) {
        return {QStringLiteral("--")};
    }
    if (terminal_name == QLatin1String("kitty")) {
        return {QStringLiteral("--hold")};
    }
    // x-terminal-emulator and anything it points to that is not listed above: the Debian contract
    // of "-e program arguments...".
    return {QStringLiteral("-e")};
}

}  // namespace

QStringList terminal_candidates() {
    return {QStringLiteral("x-terminal-emulator"), QStringLiteral("xterm"),
            QStringLiteral("gnome-terminal"),      QStringLiteral("konsole"),
            QStringLiteral("xfce4-terminal"),      QStringLiteral("mate-terminal"),
            QStringLiteral("terminator"),          QStringLiteral("kitty"),
            QStringLiteral("alacritty"),           QStringLiteral("urxvt")};
}

QString find_terminal(const QStringList& search_folders) {
    for (const QString& name : terminal_candidates()) {
        const QString path = QStandardPaths::findExecutable(name, search_folders);
        if (!path.isEmpty()) {
            return path;
        }
    }
    return QString();
}

TerminalLaunch terminal_launch(const CommandModeRequest& request, const QString& runner,
                               const QString& working_directory, const QStringList& search_folders) {
    const ParsedCommand command = parse_command(request.command);
    if (!command.ok()) {
        return TerminalLaunch{QString(), {}, command.error};
    }
    if (const Status allowed = check_programs(command, request.allowed, working_directory); !allowed) {
        return TerminalLaunch{QString(), {}, allowed.error()};
    }
    for (const CommandStage& stage : command.stages) {
        const ProgramLookup program = find_program(stage.program, working_directory);
        if (!program.ok()) {
            return TerminalLaunch{QString(), {}, program.error};
        }
    }
    const QString terminal = find_terminal(search_folders);
    if (terminal.isEmpty()) {
        return TerminalLaunch{QString(),
                              {},
                              TerminalLaunchText::tr("No terminal emulator was found on the search path (tried %1).")
                                  .arg(terminal_candidates().join(QStringLiteral(", ")))};
    }
    // x-terminal-emulator is a link to the terminal the system prefers; its options are that one's.
    const QString target = QFileInfo(terminal).canonicalFilePath();
    const QString name = QFileInfo(target.isEmpty() ? terminal : target).fileName();
    return TerminalLaunch{terminal,
                          words_before_program(name) + QStringList{runner} + command_mode_arguments(request),
                          QString()};
}

}  // namespace sonabrel
