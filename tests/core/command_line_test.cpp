/*
 * Checks how program arguments become an action, a portable flag and a list of files, and the
 * texts printed for help, version and refusal. One table drives parse_command_line() and compares
 * the three results for each row. The last test covers the next step, in which
 * file_argument_path() turns a file argument into an absolute path from a given start folder.
 */
#include "core/app/command_line.h"

#include <gtest/gtest.h>

#include <QDir>

namespace sonabrel {
namespace {

using Action = CommandLine::Action;

// The name becomes part of the GoogleTest test name, so it must be unique in the table and hold
// just letters, digits and underscores.
struct CommandLineCase {
    const char* name;
    QStringList arguments;
    Action action;
    bool portable;
    QStringList files;
};

class CommandLines : public ::testing::TestWithParam<CommandLineCase> {};

// Files are compared whatever the action is, so a refused line must still list its plain words.
TEST_P(CommandLines, ReadAsTheProgramActs) {
    const CommandLineCase& c = GetParam();
    const CommandLine line = parse_command_line(c.arguments);
    EXPECT_EQ(line.action, c.action);
    EXPECT_EQ(line.portable, c.portable);
    EXPECT_EQ(line.files, c.files);
}

// Words without a leading dash are collected even beside an option that decides the action:
// "-platform offscreen --version" shows the version and still lists "offscreen" as a file.
// "--run-command" counts as a mode in first place; after "film.mkv" it is refused, and its "x" is
// listed as a file.
INSTANTIATE_TEST_SUITE_P(
    Table, CommandLines,
    ::testing::Values(
        CommandLineCase{"nothing", {}, Action::start, false, {}},
        CommandLineCase{"one_file", {"film.mkv"}, Action::start, false, {"film.mkv"}},
        CommandLineCase{
            "files_keep_their_order", {"b.mkv", "a.mkv"}, Action::start, false, {"b.mkv", "a.mkv"}},
        CommandLineCase{
            "portable_with_file", {"--portable", "my film.mkv"}, Action::start, true, {"my film.mkv"}},
        CommandLineCase{"portable_after_file", {"x.mka", "--portable"}, Action::start, true, {"x.mka"}},
        CommandLineCase{"help_long", {"--help"}, Action::show_help, false, {}},
        CommandLineCase{"help_short", {"-h"}, Action::show_help, false, {}},
        CommandLineCase{"version_long", {"--version"}, Action::show_version, false, {}},
        CommandLineCase{"version_short", {"-v"}, Action::show_version, false, {}},
        // Help wins over version and over options the toolkit takes later (-platform offscreen).
        CommandLineCase{"help_beats_version", {"--version", "--help"}, Action::show_help, false, {}},
        CommandLineCase{"version_beside_toolkit_option",
                        {"-platform", "offscreen", "--version"},
                        Action::show_version,
                        false,
                        {"offscreen"}},
        CommandLineCase{"unknown_option", {"--bogus", "film.mkv"}, Action::refuse, false, {"film.mkv"}},
        CommandLineCase{"unknown_short_option", {"-x"}, Action::refuse, false, {}},
        // After "--" everything is a file, even names that look like options.
        CommandLineCase{"double_dash_ends_options",
                        {"--", "--help", "-film.mkv"},
                        Action::start,
                        false,
                        {"--help", "-film.mkv"}},
        CommandLineCase{"single_dash_is_a_name", {"-"}, Action::start, false, {"-"}},
        // The terminal-only mode's words are its own: a command and paths are no files or options.
        CommandLineCase{"run_command_mode",
                        {"--run-command", "\"\"ffmpeg\" -i \"a.mkv\" -help", "--allow", "\"ffmpeg\""},
                        Action::run_command,
                        false,
                        {}},
        CommandLineCase{"run_command_only_first",
                        {"film.mkv", "--run-command", "x"},
                        Action::refuse,
                        false,
                        {"film.mkv", "x"}}),
    [](const ::testing::TestParamInfo<CommandLineCase>& info) { return std::string(info.param.name); });

TEST(CommandLine, RefusalNamesTheOptionAndPointsAtHelp) {
    // The misspelling is intended. The parsed line has to carry the option as typed, because
    // refusal_text() gets nothing else to name it from.
    const CommandLine line = parse_command_line({"--portabel"});
    EXPECT_EQ(refusal_text(line),
              "sonabrel: unknown option \"--portabel\"\nTry \"sonabrel --help\" for the options.\n");
}

TEST(CommandLine, VersionAndHelpTexts) {
    // This is the full text, so a new program version must be entered here too.
    EXPECT_EQ(version_text(), "Sonabrel 4.11.2\n");
    const QString help = help_text();
    EXPECT_TRUE(help.startsWith("Usage: sonabrel [--portable] [media file]\n"));
    for (const char* option : {"--portable", "--help", "--version"}) {
        EXPECT_TRUE(help.contains(QString::fromLatin1(option))) << option;
    }
    // The closing line break lets the terminal's prompt start on a line of its own.
    EXPECT_TRUE(help.endsWith('\n'));
}

TEST(CommandLine, FileArgumentsBecomeAbsolutePathsFromTheStartFolder) {
    // The start folder is handed in, so the results do not depend on where the tests run. The
    // expected paths are worked out from the text alone: "../music" goes up from "videos" to
    // "/home/user/music".
    const QString start = QStringLiteral("/home/user/videos");
    EXPECT_EQ(file_argument_path("film.mkv", start), "/home/user/videos/film.mkv");
    EXPECT_EQ(file_argument_path("../music/a b.flac", start), "/home/user/music/a b.flac");
    // An absolute path ignores the start folder but is still tidied, here by dropping "./".
    EXPECT_EQ(file_argument_path("/media/disc/./film.m2ts", start), "/media/disc/film.m2ts");
    // "Open with" in some file managers hands over an address instead of a path.
    EXPECT_EQ(file_argument_path("file:///media/x/my%20film.mkv", start), "/media/x/my film.mkv");
    // A name that merely starts with "file" is a file in the start folder.
    EXPECT_EQ(file_argument_path("file:notes.mkv", start), "/home/user/videos/file:notes.mkv");
}

}  // namespace
}  // namespace sonabrel
