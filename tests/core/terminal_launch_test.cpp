/*
 * Checks how a stored command becomes a terminal program and its argument list, and which commands
 * are refused. The terminal is told to start this program again with --run-command, and the stored
 * command travels as one argument, so its quotes, pipes and special characters reach that mode
 * unchanged. The fixture builds a workspace and a terminal directory from temporary files. The
 * last test covers the words of that mode by writing and reading them back.
 */
#include "core/jobs/terminal_launch.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace sonabrel;

namespace {

const QString kRunner = QStringLiteral("/opt/sonabrel/sonabrel");

// Only the terminals directory is searched, so the result depends on the files a test puts there
// and not on what the machine has installed. A test must create a terminal before it can expect a
// launch to succeed.
class TerminalLaunchTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(workspace.isValid());
        ASSERT_TRUE(terminals.isValid());
        // The directory has to exist first, because QFile creates the file but not its parent
        // folders.
        QDir(workspace.path()).mkpath(QStringLiteral("Apps/FFMPEG"));
        ffmpeg = QDir(workspace.path()).filePath(QStringLiteral("Apps/FFMPEG/ffmpeg"));
        make_executable(ffmpeg);
    }

    static void make_executable(const QString& path) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/false\n");
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    QString terminal(const QString& name) const { return QDir(terminals.path()).filePath(name); }

    // An allowed tool is spelled as in the command: relative to the workspace and with its quotes.
    TerminalLaunch launch(const QString& command, const QStringList& allowed = {"\"Apps/FFMPEG/ffmpeg\""}) const {
        return terminal_launch(CommandModeRequest{command, allowed, "/o/a;b.flac"}, kRunner, workspace.path(),
                               {terminals.path()});
    }

    QTemporaryDir workspace;
    QTemporaryDir terminals;
    QString ffmpeg;
};

// One extra quote opens the command and one closes it, around the quoted program path. The space,
// $(x) and semicolon in the paths would mean something to a shell, so they show whether the text
// arrives untouched.
const QString kFlac = QStringLiteral(
    "\"\"Apps/FFMPEG/ffmpeg\" -y -i \"/m/$(x) a.mkv\" -c:a flac \"/o/a;b.flac\" -v error -hide_banner "
    "-stats\"");
// The terminal runs this program in its terminal-only mode, the stored command one argument.
const QStringList kModeArguments = {kRunner,    "--run-command", kFlac, "--allow", "\"Apps/FFMPEG/ffmpeg\"",
                                    "--output", "/o/a;b.flac"};

TEST_F(TerminalLaunchTest, RunsTheProgramsOwnModeDirectlyAndKeepsTheWindowOpen) {
    make_executable(terminal("gnome-terminal"));
    TerminalLaunch found = launch(kFlac);
    ASSERT_TRUE(found.ok()) << qPrintable(found.error);
    EXPECT_EQ(found.program, terminal("gnome-terminal"));
    EXPECT_EQ(found.arguments, QStringList({"--"}) + kModeArguments);

    // gnome-terminal is still there, so this also shows that xterm is preferred. The two need
    // different options before the command: -- for one, -hold and -e for the other.
    make_executable(terminal("xterm"));
    found = launch(kFlac);
    EXPECT_EQ(found.program, terminal("xterm"));
    EXPECT_EQ(found.arguments, QStringList({"-hold", "-e"}) + kModeArguments);

    // x-terminal-emulator comes first and speaks with the options of the terminal it points to.
    ASSERT_TRUE(QFile::link(terminal("xterm"), terminal("x-terminal-emulator")));
    found = launch(kFlac);
    EXPECT_EQ(found.program, terminal("x-terminal-emulator"));
    EXPECT_EQ(found.arguments.mid(0, 2), QStringList({"-hold", "-e"}));
}

// The pipe codecs run in the terminal too: the mode joins the stages, no shell does.
TEST_F(TerminalLaunchTest, PipedCommandsRunThroughTheMode) {
    make_executable(terminal("xterm"));
    QDir(workspace.path()).mkpath(QStringLiteral("Apps/fdkaac"));
    make_executable(QDir(workspace.path()).filePath(QStringLiteral("Apps/fdkaac/fdkaac")));
    // The extra opening quote has no partner at the end here, unlike in kFlac, and the command is
    // still accepted.
    const QString pipe = "\"\"Apps/FFMPEG/ffmpeg\" -i x -f caf - | \"Apps/fdkaac/fdkaac\" - -o \"y.m4a\"";
    const TerminalLaunch found = launch(pipe, {"\"Apps/FFMPEG/ffmpeg\"", "\"Apps/fdkaac/fdkaac\""});
    ASSERT_TRUE(found.ok()) << qPrintable(found.error);
    // Skipping two words passes over -hold and -e; the whole pipeline must then be a single
    // argument.
    EXPECT_EQ(found.arguments.mid(2, 3), QStringList({kRunner, "--run-command", pipe}));
}

TEST_F(TerminalLaunchTest, RefusesWhatItCannotRun) {
    // With a terminal present, the refusals below must come from the command or its allowed list.
    make_executable(terminal("xterm"));
    // A stage that is not one of the job's tools, a missing program, a broken quote.
    EXPECT_FALSE(launch(QStringLiteral("\"\"Apps/FFMPEG/ffmpeg\" -i x -f caf - | touch PWNED | true")).ok());
    EXPECT_FALSE(launch(kFlac, {}).ok());
    // Being on the allowed list is not enough: the program file must exist in the workspace too.
    EXPECT_FALSE(launch(QStringLiteral("\"\"Apps/FFMPEG/missing\" -i x"), {"\"Apps/FFMPEG/missing\""}).ok());
    EXPECT_FALSE(launch(QStringLiteral("\"\"Apps/FFMPEG/ffmpeg\" -i \"open")).ok());
}

TEST_F(TerminalLaunchTest, NoTerminalGivesAnError) {
    const TerminalLaunch none = launch(kFlac);
    EXPECT_FALSE(none.ok());
    EXPECT_TRUE(none.error.contains(QStringLiteral("xterm")));
    EXPECT_TRUE(find_terminal({terminals.path()}).isEmpty());
}

// The mode's own words: read back what the launch wrote, refuse anything else.
TEST(CommandModeArguments, RoundTripAndRefuseStrayWords) {
    const CommandModeRequest request{kFlac, {"\"a\"", "\"b\""}, "/o/x.flac"};
    QString error;
    const QStringList words = command_mode_arguments(request);
    const std::optional<CommandModeRequest> read = read_command_mode_arguments(words, error);
    ASSERT_TRUE(read.has_value()) << qPrintable(error);
    EXPECT_EQ(read->command, request.command);
    EXPECT_EQ(read->allowed, request.allowed);
    EXPECT_EQ(read->output, request.output);
    // In order: an option without its value, a second such option after a valid start, an unknown
    // option, and a word where an option should be.
    for (const QStringList& bad : {QStringList{"--run-command"}, QStringList{"--run-command", "x", "--allow"},
                                   QStringList{"--run-command", "x", "--shell", "sh"}, QStringList{"x"}}) {
        EXPECT_FALSE(read_command_mode_arguments(bad, error).has_value()) << qPrintable(bad.join(' '));
        EXPECT_FALSE(error.isEmpty());
    }
}

}  // namespace
