#include "core/process/terminal_launch.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace sonabrel;

namespace {

class TerminalLaunchTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(workspace.isValid());
        ASSERT_TRUE(terminals.isValid());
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

    TerminalLaunch launch(const QString& command) const {
        return terminal_launch(parse_command(command), workspace.path(), {terminals.path()});
    }

    QTemporaryDir workspace;
    QTemporaryDir terminals;
    QString ffmpeg;
};

const QString kFlac = QStringLiteral(
    "\"\"Apps/FFMPEG/ffmpeg\" -y -i \"/m/$(x) a.mkv\" -c:a flac \"/o/a;b.flac\" -v error -hide_banner "
    "-stats\"");
const QStringList kFlacArguments = {"-y",          "-i", "/m/$(x) a.mkv", "-c:a",         "flac",
                                    "/o/a;b.flac", "-v", "error",         "-hide_banner", "-stats"};

TEST_F(TerminalLaunchTest, RunsTheProgramDirectlyAndKeepsTheWindowOpen) {
    make_executable(terminal("gnome-terminal"));
    TerminalLaunch found = launch(kFlac);
    ASSERT_TRUE(found.ok()) << qPrintable(found.error);
    EXPECT_EQ(found.program, terminal("gnome-terminal"));
    EXPECT_EQ(found.arguments, QStringList({"--", ffmpeg}) + kFlacArguments);

    make_executable(terminal("xterm"));
    found = launch(kFlac);
    EXPECT_EQ(found.program, terminal("xterm"));
    EXPECT_EQ(found.arguments, QStringList({"-hold", "-e", ffmpeg}) + kFlacArguments);

    // x-terminal-emulator comes first and speaks with the options of the terminal it points to.
    ASSERT_TRUE(QFile::link(terminal("xterm"), terminal("x-terminal-emulator")));
    found = launch(kFlac);
    EXPECT_EQ(found.program, terminal("x-terminal-emulator"));
    EXPECT_EQ(found.arguments.mid(0, 2), QStringList({"-hold", "-e"}));
}

TEST_F(TerminalLaunchTest, RefusesWhatItCannotShowSafely) {
    make_executable(terminal("xterm"));
    const TerminalLaunch pipe =
        launch(QStringLiteral("\"\"Apps/FFMPEG/ffmpeg\" -i x -f caf - | \"fdkaac\" - -o y"));
    EXPECT_FALSE(pipe.ok());
    EXPECT_TRUE(pipe.program.isEmpty());
    EXPECT_FALSE(launch(QStringLiteral("\"\"Apps/FFMPEG/ffmpeg\"")).ok());
    EXPECT_FALSE(launch(QStringLiteral("\"\"Apps/FFMPEG/missing\" -i x")).ok());
    EXPECT_FALSE(launch(QStringLiteral("\"\"Apps/FFMPEG/ffmpeg\" -i \"open")).ok());
}

TEST_F(TerminalLaunchTest, NoTerminalGivesAnError) {
    const TerminalLaunch none = launch(kFlac);
    EXPECT_FALSE(none.ok());
    EXPECT_TRUE(none.error.contains(QStringLiteral("xterm")));
    EXPECT_TRUE(find_terminal({terminals.path()}).isEmpty());
}

}  // namespace
