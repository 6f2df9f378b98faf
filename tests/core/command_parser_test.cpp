/*
 * Checks how a stored command line is split into stages, each a program with its argument list,
 * with no shell reading the text. Most tests build a line in one of the stored forms, parse it and
 * compare the words with a list written out by hand. The rules under test are that double quotes
 * hold an argument together, that a bar outside quotes starts a new stage, and that an unreadable
 * line gives an error and no stages. The last part covers with_programs(), which swaps the
 * programs in a line, and parses its result again to compare the stages.
 */
#include "core/commands/command_parser.h"

#include <gtest/gtest.h>

#include <ostream>

using sonabrel::CommandStage;
using sonabrel::launch_text;
using sonabrel::parse_command;
using sonabrel::parse_launch_text;
using sonabrel::ParsedCommand;
using sonabrel::quoted_argument;
using sonabrel::with_programs;

namespace {

// The blank in the folder name makes each command built from this also test a program path that
// needs its quotes.
const QString kFfmpeg = QStringLiteral("\"/opt/My Tools/ffmpeg\"");
// The blanks at the edges of kPrefix and kSuffix let the pieces be joined directly. The word lists
// below are the same texts split up, so a change to one needs the same change to the other.
const QString kPrefix = QStringLiteral(" -y -analyzeduration 100M -probesize 50M -i ");
const QString kSuffix = QStringLiteral(" -v error -hide_banner -stats");
const QStringList kPrefixWords = {"-y", "-analyzeduration", "100M", "-probesize", "50M", "-i"};
const QStringList kSuffixWords = {"-v", "error", "-hide_banner", "-stats"};

// A single-job command as the assembly builds it: outer quote, quoted FFmpeg path, quoted input,
// a codec segment, quoted output, suffix.
QString ac3_command(const QString& input, const QString& output) {
    // The names go between the quotes unchanged, so a double quote inside a name ends the argument
    // early. The outer quote at the start stays open, as in the AC3 form.
    return QStringLiteral("\"") + kFfmpeg + kPrefix + QStringLiteral("\"") + input +
           QStringLiteral("\" -map 0:a:0 -c:a ac3 -b:a 640k \"") + output + QStringLiteral("\"") + kSuffix;
}

// The arguments expected from ac3_command() for the same names. The program is not among them,
// since a stage holds it separately.
QStringList ac3_words(const QString& input, const QString& output) {
    return kPrefixWords + QStringList{input, "-map", "0:a:0", "-c:a", "ac3", "-b:a", "640k", output} +
           kSuffixWords;
}

struct ParseCase {
    const char* name;
    QString input;
    QString output;
};

// GoogleTest finds this by the parameter's type and uses it to print a failing case by name. It
// has to stay in the namespace of ParseCase to be found.
void PrintTo(const ParseCase& c, std::ostream* os) {
    *os << c.name;
}

class FileNamesStayOneArgument : public ::testing::TestWithParam<ParseCase> {};

TEST_P(FileNamesStayOneArgument, InputAndOutputReachFfmpegUnchanged) {
    const ParseCase& c = GetParam();
    const ParsedCommand parsed = parse_command(ac3_command(c.input, c.output));
    ASSERT_TRUE(parsed.ok()) << qPrintable(parsed.error);
    // The count comes first because the lines below index stage 0. It also catches a bar inside a
    // name being taken for a pipe.
    ASSERT_EQ(parsed.stages.size(), 1);
    EXPECT_EQ(parsed.stages[0].program, QStringLiteral("/opt/My Tools/ffmpeg"));
    EXPECT_EQ(parsed.stages[0].arguments, ac3_words(c.input, c.output));
}

// Each name holds something a shell or a careless splitter would act on, and it must come out
// character for character. For example, "/media/a | touch pwned.mkv" stays one argument of one
// stage because its bar is inside quotes. A line break is accepted here for the same reason;
// outside quotes it makes the command unreadable.
INSTANTIATE_TEST_SUITE_P(
    CommandParser, FileNamesStayOneArgument,
    ::testing::Values(ParseCase{"blanks", "/media/My Film (2020).mkv", "/out/My Film.ac3"},
                    ParseCase{"two_blanks_in_a_row", "/media/a  b.mkv", "/out/a  b   c.ac3"},
                    ParseCase{"leading_and_trailing_blanks", " /media/x.mkv ", "/out/x.ac3  "},
                    ParseCase{"dollar", "/media/$HOME $1.mkv", "/out/$PATH.ac3"},
                    ParseCase{"command_substitution", "/media/$(touch pwned).mkv", "/out/$(touch pwned).ac3"},
                    ParseCase{"backticks", "/media/`touch pwned`.mkv", "/out/`id`.ac3"},
                    ParseCase{"semicolon_and_ampersand", "/media/a; touch pwned & b.mkv", "/out/x && y;.ac3"},
                    ParseCase{"pipe_inside_quotes", "/media/a | touch pwned.mkv", "/out/a|b.ac3"},
                    ParseCase{"redirections_and_globs", "/media/a > b < c * ?.mkv", "/out/2>&1.ac3"},
                    ParseCase{"backslashes", "/media/back\\slash\\.mkv", "C:\\out\\film.ac3"},
                    ParseCase{"non_ascii", QString::fromUtf8("/média/Ünïcødé 日本語 Привет.mkv"),
                              QString::fromUtf8("/out/ñ 🎵.ac3")},
                    ParseCase{"line_break_inside_quotes", "/media/two\nlines.mkv", "/out/x\r\ny.ac3"}),
    [](const ::testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.name); });

TEST(CommandParser, FlacFormEndsInStatsAfterTheLaunchersQuote) {
    const QString command = QStringLiteral("\"") + kFfmpeg + kPrefix +
                            QStringLiteral("\"/m/in.mkv\" -map 0:a:1 -c:a flac \"/o/out.flac\"") + kSuffix +
                            QStringLiteral("\"");
    // The command itself ends in one quote after "-stats" and launch_text() adds another. Neither
    // may stick to the last word or add an empty argument, which the comparison with kSuffixWords
    // below proves.
    EXPECT_TRUE(launch_text(command).endsWith(QStringLiteral("-stats\"\"")));
    const ParsedCommand parsed = parse_command(command);
    ASSERT_TRUE(parsed.ok()) << qPrintable(parsed.error);
    ASSERT_EQ(parsed.stages.size(), 1);
    EXPECT_EQ(parsed.stages[0].arguments,
              kPrefixWords + QStringList({"/m/in.mkv", "-map", "0:a:1", "-c:a", "flac", "/o/out.flac"}) +
                  kSuffixWords);
}

TEST(CommandParser, PipeFormsGiveFfmpegAndTheStoredEncoder) {
    // The first stage of the fdkaac line, ending in a blank so the output options can follow. The
    // input name contains " | " on purpose, so the line holds two bars and just the one outside
    // quotes may split it.
    const QString ffmpeg_side =
        QStringLiteral("\"") + kFfmpeg + kPrefix +
        QStringLiteral("\"/m/a | b.mkv\" -map 0:a:0 -sn -vn -map_chapters -1 -map_metadata -1 ");
    const QStringList ffmpeg_words =
        kPrefixWords + QStringList{"/m/a | b.mkv",  "-map", "0:a:0",         "-sn", "-vn",
                                   "-map_chapters", "-1",   "-map_metadata", "-1"};

    // Both blanks in "A  title" must survive, since they are inside quotes. The lone "-" words are
    // ordinary arguments: FFmpeg writes to standard output there and the encoder reads standard
    // input.
    const ParsedCommand fdk = parse_command(
        ffmpeg_side +
        QStringLiteral(
            "-f caf - -v error -hide_banner -stats | \"Apps/fdkaac/fdk aac\" -p2 --title \"A  title\" "
            "-G0 -a1 -L0 -s0 -f0 -b192 --silent - -o \"/o/out.m4a\""));
    ASSERT_TRUE(fdk.ok()) << qPrintable(fdk.error);
    ASSERT_EQ(fdk.stages.size(), 2);
    // Comparing whole stages checks the program and the arguments at once.
    EXPECT_EQ(fdk.stages[0], (CommandStage{"/opt/My Tools/ffmpeg",
                                           ffmpeg_words + QStringList{"-f", "caf", "-", "-v", "error",
                                                                      "-hide_banner", "-stats"}}));
    EXPECT_EQ(fdk.stages[1], (CommandStage{"Apps/fdkaac/fdk aac",
                                           {"-p2", "--title", "A  title", "-G0", "-a1", "-L0", "-s0", "-f0",
                                            "-b192", "--silent", "-", "-o", "/o/out.m4a"}}));

    // QAAC in a bit-rate mode has no -y, and the Debug view's lone blank instead of --silent.
    const ParsedCommand qaac = parse_command(
        QStringLiteral("\"") + kFfmpeg +
        QStringLiteral(
            " -analyzeduration 100M -probesize 50M -i \"/m/in.mkv\" -map 0:a:0 -sn -vn -map_chapters -1 "
            "-map_metadata -1 -f wav - -v error -hide_banner -stats | \"/q/qaac64\" --ignorelength --abr 192 "
            "--gain 0   - -o \"/o/out.m4a\""));
    ASSERT_TRUE(qaac.ok()) << qPrintable(qaac.error);
    ASSERT_EQ(qaac.stages.size(), 2);
    // With no "-y" in the line, the first argument is the next option, and nothing stands in its
    // place.
    EXPECT_EQ(qaac.stages[0].arguments.first(), QStringLiteral("-analyzeduration"));
    // The three blanks between "0" and "-" separate two words and add no empty argument between
    // them.
    EXPECT_EQ(qaac.stages[1],
              (CommandStage{"/q/qaac64",
                            {"--ignorelength", "--abr", "192", "--gain", "0", "-", "-o", "/o/out.m4a"}}));
}

TEST(CommandParser, UnquotedShellCharactersArePlainText) {
    const ParsedCommand parsed =
        parse_command(QStringLiteral("\"") + kFfmpeg + QStringLiteral(" -metadata title=a;b&c$x`y` -i x;y"));
    ASSERT_TRUE(parsed.ok()) << qPrintable(parsed.error);
    // Blanks alone separate the words here. The semicolon, ampersand, dollar sign and backticks
    // stay in "title=a;b&c$x`y`", and "x;y" stays one word.
    EXPECT_EQ(parsed.stages[0].arguments, (QStringList{"-metadata", "title=a;b&c$x`y`", "-i", "x;y"}));
}

// Windows forbids double quotes in file names, Linux allows them. The plain "<path>" form of the
// stored command cannot carry one; quoted_argument() doubles it (the Windows runtime's "" rule), which
// keeps the name one argument and keeps a "|" inside it from splitting the command.
TEST(CommandParser, QuotedArgumentCarriesDoubleQuotesInNames) {
    // The names put quotes at the start, in the middle, at the end and next to each other. The
    // hardest is a name that is one quote: doubled and wrapped, it becomes four quotes in a row
    // and must be read back as one.
    const QStringList names = {"a\"b.mkv", "\"", "\"\"", "end\"", "a\" | touch pwned \"b.mkv", "x\"\" ; y"};
    for (const QString& name : names) {
        const ParsedCommand parsed = parse_command(
            QStringLiteral("\"") + kFfmpeg + QStringLiteral(" -i ") + quoted_argument(name) +
            QStringLiteral(" -c:a flac ") + quoted_argument(name + ".flac") + kSuffix + QStringLiteral("\""));
        ASSERT_TRUE(parsed.ok()) << qPrintable(name) << ": " << qPrintable(parsed.error);
        ASSERT_EQ(parsed.stages.size(), 1) << qPrintable(name);
        EXPECT_EQ(parsed.stages[0].arguments,
                  QStringList({"-i", name, "-c:a", "flac", name + ".flac"}) + kSuffixWords)
            << qPrintable(name);
    }
    // A name without quotes is just wrapped, so it gives the same text as the plain form.
    EXPECT_EQ(quoted_argument(QStringLiteral("/plain/name.mkv")), QStringLiteral("\"/plain/name.mkv\""));
}

// Put into the plain form unchanged, such a name changes how the line splits; the result is never a
// crash, and any stage it makes up is refused by check_programs() before anything starts.
TEST(CommandParser, PlainQuotedDoubleQuoteInNameNeverCrashes) {
    // The last name closes the quote before its line break, so the break falls outside quotes.
    const QStringList names = {"a\"b.mkv", "a\" | touch pwned \"b.mkv", "\"", "x\"\"y", "a\"\nb"};
    for (const QString& name : names) {
        const ParsedCommand parsed = parse_command(ac3_command(name, QStringLiteral("/o/out.ac3")));
        // Either outcome is accepted, an error or stages. If there are stages, the first program
        // must still be FFmpeg, because the name comes after it in the line.
        if (parsed.ok()) {
            EXPECT_EQ(parsed.stages[0].program, QStringLiteral("/opt/My Tools/ffmpeg")) << qPrintable(name);
        }
    }
    // The line reads -i "a" | touch pwned "b.mkv" and so on. The name's first quote closes the
    // argument after "a", the bar then stands outside quotes, and "touch" becomes the program of a
    // second stage.
    const ParsedCommand injected =
        parse_command(ac3_command(QStringLiteral("a\" | touch pwned \"b.mkv"), QStringLiteral("/o/out.ac3")));
    ASSERT_TRUE(injected.ok());
    ASSERT_EQ(injected.stages.size(), 2);
    EXPECT_EQ(injected.stages[1].program, QStringLiteral("touch"));
}

TEST(CommandParser, LineWithoutOpeningQuoteIsKeptWhole) {
    // parse_launch_text() gets the line with no outer quote to take off. Leading blanks are
    // skipped, while the quoted pair with nothing inside is a real argument and stays as an empty
    // string.
    const ParsedCommand parsed = parse_launch_text(QStringLiteral("  ffmpeg -i \"a b\" \"\" x"));
    ASSERT_TRUE(parsed.ok()) << qPrintable(parsed.error);
    EXPECT_EQ(parsed.stages[0], (CommandStage{"ffmpeg", {"-i", "a b", "", "x"}}));
}

// A command that must not be read, under the name shown for its test.
struct ErrorCase {
    const char* name;
    QString command;
};

void PrintTo(const ErrorCase& c, std::ostream* os) {
    *os << c.name;
}

class UnreadableCommands : public ::testing::TestWithParam<ErrorCase> {};

// The stages must be empty as well, so that a caller cannot start the readable first part of a
// broken line.
TEST_P(UnreadableCommands, GiveAnErrorInsteadOfStages) {
    const ParsedCommand parsed = parse_command(GetParam().command);
    EXPECT_FALSE(parsed.ok());
    EXPECT_FALSE(parsed.error.isEmpty());
    EXPECT_TRUE(parsed.stages.isEmpty());
}

// In the cases that have a quote, the first one is the outer quote. Three quotes therefore mean
// the outer one and then an empty quoted program name. A bar at the start, at the end or next to
// another bar leaves a stage without a program. In the open quote case, the quote before "b" is
// not closed in the command.
INSTANTIATE_TEST_SUITE_P(
    CommandParser, UnreadableCommands,
    ::testing::Values(ErrorCase{"empty", ""}, ErrorCase{"only_the_outer_quote", "\""},
                    ErrorCase{"blanks", "\"   "}, ErrorCase{"empty_program", "\"\"\" -i x"},
                    ErrorCase{"empty_first_stage", "\" | b"}, ErrorCase{"empty_last_stage", "\"a -i x |"},
                    ErrorCase{"empty_middle_stage", "\"a | | b"},
                    ErrorCase{"open_quote_with_text_after", "\"a -i \"b c"},
                    ErrorCase{"line_break_outside_quotes", "\"a -i x\nrm -rf y"}),
    [](const ::testing::TestParamInfo<ErrorCase>& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// The programs are written with their own quotes, one for each stage in order, and go into the
// line in that form.
struct ProgramsCase {
    QString command;
    QStringList programs;
    QString expected;  // empty: refused
};

class WithPrograms : public ::testing::TestWithParam<ProgramsCase> {};

// A job line made on another machine runs this machine's tools: only the programs change, and the
// command still reads as the same stages with the new programs.
TEST_P(WithPrograms, ReplacesEachStagesProgramAndNothingElse) {
    const ProgramsCase& c = GetParam();
    const std::optional<QString> result = with_programs(c.command, c.programs);
    // A refusal is an empty optional, not an empty text, so a caller can tell it from a command.
    if (c.expected.isEmpty()) {
        EXPECT_FALSE(result.has_value()) << result.value_or(QString()).toStdString();
        return;
    }
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(*result, c.expected);
    // Comparing the text alone would not show that the line still reads the same, so both lines
    // are parsed and compared stage by stage.
    const ParsedCommand before = parse_command(c.command);
    const ParsedCommand after = parse_command(*result);
    ASSERT_TRUE(after.ok()) << after.error.toStdString();
    // The loop uses one index for both stage lists and for the programs, so the counts must agree
    // before it runs.
    ASSERT_EQ(after.stages.size(), before.stages.size());
    for (qsizetype stage = 0; stage < after.stages.size(); ++stage) {
        // Parsing takes the quotes off a program, so they are removed from the given one before
        // the two are compared.
        EXPECT_EQ(after.stages[stage].program, QString(c.programs[stage]).remove('"'));
        EXPECT_EQ(after.stages[stage].arguments, before.stages[stage].arguments);
    }
}

// Everything around the programs must stay, the outer quote included. A program stored without
// quotes shows this: "ffmpeg behind the outer quote becomes ""/b/ffmpeg", where the first quote is
// the old outer one and the second belongs to the new program. The first refused row has two
// stages but one program, and the second leaves a quote open.
INSTANTIATE_TEST_SUITE_P(
    Commands, WithPrograms,
    ::testing::Values(
        ProgramsCase{"\"\"C:\\ff\\ffmpeg.exe\" -y -i \"in.mkv\" -map 0:a:0 -c:a ac3 \"out.ac3\" -v error "
                     "-hide_banner -stats",
                     {"\"/usr/bin/ffmpeg\""},
                     "\"\"/usr/bin/ffmpeg\" -y -i \"in.mkv\" -map 0:a:0 -c:a ac3 \"out.ac3\" -v error "
                     "-hide_banner -stats"},
        // FLAC's closing quote after -stats stays.
        ProgramsCase{
            "\"\"Apps/FFMPEG/ffmpeg\" -y -i \"a b.mkv\" -c:a flac \"o.flac\" -v error -hide_banner -stats\"",
            {"\"/opt/my ffmpeg/ffmpeg\""},
            "\"\"/opt/my ffmpeg/ffmpeg\" -y -i \"a b.mkv\" -c:a flac \"o.flac\" -v error -hide_banner "
            "-stats\""},
        // The pipe: FFmpeg and the encoder after "|"; a "|" inside a quoted name is no pipe.
        ProgramsCase{
            "\"\"/a/ffmpeg\" -i \"x|y.mkv\" -f caf - -v error | \"/a/fdkaac\" -m5 --silent - -o \"o.m4a\"",
            {"\"/b/ffmpeg\"", "\"/b/fdk aac\""},
            "\"\"/b/ffmpeg\" -i \"x|y.mkv\" -f caf - -v error | \"/b/fdk aac\" -m5 --silent - -o \"o.m4a\""},
        ProgramsCase{"\"ffmpeg -i a.mkv b.ac3", {"\"/b/ffmpeg\""}, "\"\"/b/ffmpeg\" -i a.mkv b.ac3"},
        // Another number of stages, or a command that cannot be read: refused.
        ProgramsCase{"\"\"/a/ffmpeg\" -i a | \"/a/qaac64\" - -o b", {"\"/b/ffmpeg\""}, {}},
        ProgramsCase{"\"\"/a/ffmpeg\" -i \"a.mkv", {"\"/b/ffmpeg\""}, {}}));

}  // namespace
