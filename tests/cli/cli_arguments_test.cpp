// The command line as sonabrel-cli reads it: commands and their options in any order, values checked
// before anything is read from the disk, and a usage error for every line that cannot be taken.
#include "cli/cli_arguments.h"

#include <gtest/gtest.h>

using namespace sonabrel::cli;

namespace {

// The failed expectation shows the parser's own message and does not stop the test. An empty
// Request then stands in for the missing one, so the caller's checks still run without reading an
// empty optional.
Request parsed(const QStringList& arguments) {
    const Parsed result = parse_arguments(arguments);
    EXPECT_TRUE(result.request.has_value()) << result.error.toStdString();
    return result.request.value_or(Request{});
}

TEST(CliArguments, ConvertTakesItsOptionsBeforeOrAfterTheInputsAndInEitherForm) {
    // One line mixes both forms, "--codec=flac" and "--track 2", and has an input at each end with
    // the options in between.
    const Request request =
        parsed({"convert", "films", "--codec=flac", "--track", "2", "--set", "acodec_channel = 2 (Stereo)",
                "--set=Custom_Command_Line=-af arealtime", "--output-dir", "out", "--ext", "mkv,.MP4",
                "--jobs=3", "--dry-run", "--json", "--home", "h", "second file.mkv"});
    EXPECT_EQ(request.command, Command::Convert);
    // Only the two real inputs may appear: "2", "out" and "h" are values that belong to the
    // options before them.
    EXPECT_EQ(request.inputs, QStringList({"films", "second file.mkv"}));
    EXPECT_EQ(request.job.codec, "FLAC");
    EXPECT_EQ(request.job.track, 2);
    // Keys are read as the INI files hold them, in lower case; values keep their inner blanks.
    const QList<QPair<QString, QString>> settings{{"acodec_channel", "2 (Stereo)"},
                                                  {"custom_command_line", "-af arealtime"}};
    // The blanks around the first "=" of a setting are dropped. In "--set=Custom_Command_Line=-af
    // arealtime" the first "=" ends the option's name and the next ends the key, and a value that
    // starts with a dash is kept. Comparing lists also checks that the order given is kept.
    EXPECT_EQ(request.job.settings, settings);
    EXPECT_EQ(request.job.output_dir, "out");
    // A missing dot is added, while the letter case stays as typed.
    EXPECT_EQ(request.job.extensions, QStringList({".mkv", ".MP4"}));
    EXPECT_EQ(request.job.jobs, 3);
    EXPECT_TRUE(request.job.dry_run);
    EXPECT_TRUE(request.json);
    EXPECT_EQ(request.home, "h");
}

TEST(CliArguments, EveryCodecLabelIsTakenInAnyLetterCase) {
    for (const char* name :
         {"ac3", "AAC", "e-ac3", "dts", "OPUS", "mp3", "Flac", "alac", "fdk-aac", "qaac"}) {
        EXPECT_TRUE(codec_label(name).has_value()) << name;
    }
    // The answer is the program's own spelling, not the user's. Only letter case is forgiven:
    // "eac3" without its hyphen is refused below.
    EXPECT_EQ(codec_label("e-ac3"), "E-AC3");
    EXPECT_EQ(codec_label("opus"), "Opus");
    EXPECT_FALSE(codec_label("eac3").has_value());
}

TEST(CliArguments, TheQueueCommandsAndTheOtherCommandsAreKnownByTheirWords) {
    EXPECT_EQ(parsed({"queue", "list", "--json"}).command, Command::QueueList);
    EXPECT_EQ(parsed({"queue", "add", "--codec", "ac3", "a.mkv"}).command, Command::QueueAdd);
    // Running the queue needs neither a codec nor an input, unlike convert.
    EXPECT_EQ(parsed({"queue", "run", "--jobs", "2"}).job.jobs, 2);
    EXPECT_EQ(parsed({"queue", "clear"}).command, Command::QueueClear);
    EXPECT_EQ(parsed({"probe", "a.mkv", "b.mkv"}).inputs.size(), 2);
    EXPECT_TRUE(parsed({"plan", "--codec", "opus", "--table", "a"}).table);
    // A job line is one argument, whatever it holds ("--" lets one that starts with "-" through).
    const QString line = "Codec: AC3  >>>>  \"a.mkv\"  >>>>  Command: \"\"/usr/bin/ffmpeg\" -y -i ...";
    EXPECT_EQ(parsed({"run-job", line}).inputs, QStringList{line});
    EXPECT_EQ(parsed({"convert", "--codec", "ac3", "--", "-odd name.mkv"}).inputs,
              QStringList{"-odd name.mkv"});
}

TEST(CliArguments, HelpAndVersionAnswerWithoutTheRestBeingChecked) {
    EXPECT_TRUE(parsed({"--help"}).help);
    EXPECT_TRUE(parsed({"--version"}).version);
    // Without --help this line would be refused for its missing codec. The command is still
    // recorded, so the help can be about it.
    const Request convert_help = parsed({"convert", "--help"});
    EXPECT_TRUE(convert_help.help);
    EXPECT_EQ(convert_help.command, Command::Convert);
    const Request named = parsed({"help", "queue", "add"});
    EXPECT_TRUE(named.help);
    EXPECT_EQ(named.command, Command::QueueAdd);
    // An empty command line is no error; it parses to a request with no command.
    EXPECT_EQ(parsed({}).command, Command::None);
}

// One row of the table below: a command line that must be refused and exactly what the parser must
// answer.
struct Refusal {
    QStringList arguments;
    QString error;    // the message, whole
    // Empty when no command was recognised, as for an unknown word or an option given before any
    // command.
    QString command;  // the command whose help the message points to
};

// The fixture adds nothing of its own; it only gives the tests their parameter type.
class CliRefusals : public ::testing::TestWithParam<Refusal> {};

TEST_P(CliRefusals, AreUsageErrorsNamingWhatIsWrong) {
    const Refusal& refusal = GetParam();
    const Parsed result = parse_arguments(refusal.arguments);
    EXPECT_FALSE(result.request.has_value());
    // Messages are compared whole, so a change of wording, or to the list of codecs it contains,
    // has to be made in the table as well.
    EXPECT_EQ(result.error, refusal.error);
    EXPECT_EQ(result.command_name, refusal.command);
}

// Each row runs as a test of its own, numbered by its place, so a row put in the middle renumbers
// those after it. Some rows break two rules and thereby fix which is reported: "--bogus" and
// "--dry-run=yes" come without a codec, yet the option is what the message names. Others mark
// limits: "-1" after --track is taken as its value and not as an option, "2x" is refused instead
// of being read as 2, and an empty entry in "mkv,,mp4" spoils the whole list.
INSTANTIATE_TEST_SUITE_P(
    Lines, CliRefusals,
    ::testing::Values(
        Refusal{{"convert", "--codec", "flac2", "a"},
                "unknown codec \"flac2\" (one of AC3, AAC, E-AC3, DTS, Opus, MP3, FLAC, ALAC, FDK-AAC, QAAC)",
                "convert"},
        Refusal{{"convert", "--codec", "flac", "--track", "two", "a"},
                "the track \"two\" is no track number (1 for the first track)",
                "convert"},
        Refusal{{"convert", "--codec", "flac", "--track", "0", "a"},
                "the track \"0\" is no track number (1 for the first track)",
                "convert"},
        Refusal{{"convert", "--codec", "flac", "--track", "-1", "a"},
                "the track \"-1\" is no track number (1 for the first track)",
                "convert"},
        Refusal{{"convert", "--codec", "flac", "--jobs", "2x", "a"},
                "--jobs \"2x\" is no number of jobs (1 or more)",
                "convert"},
        Refusal{{"convert", "--codec", "flac", "--set", "ac3_bitrate", "a"},
                "--set \"ac3_bitrate\" is not KEY=VALUE",
                "convert"},
        Refusal{{"convert", "--codec", "flac", "--ext", "mkv,,mp4", "a"},
                "--ext \"mkv,,mp4\" is not a list of extensions such as mkv,mp4",
                "convert"},
        Refusal{{"convert", "--bogus", "a"}, "unknown option \"--bogus\"", "convert"},
        Refusal{{"convert", "--codec"}, "the option \"--codec\" needs a value", "convert"},
        Refusal{{"convert", "--dry-run=yes"}, "the option \"--dry-run\" takes no value", "convert"},
        Refusal{{"convert", "a.mkv"},
                "convert needs --codec (one of AC3, AAC, E-AC3, DTS, Opus, MP3, FLAC, ALAC, "
                "FDK-AAC, QAAC)",
                "convert"},
        Refusal{{"convert", "--codec", "ac3"}, "convert needs at least one file or folder", "convert"},
        Refusal{
            {"plan", "--codec", "ac3", "--jobs", "2", "a"}, "\"plan\" takes no option \"--jobs\"", "plan"},
        Refusal{{"queue", "list", "a.mkv"}, "queue list takes no file (\"a.mkv\")", "queue list"},
        Refusal{{"queue", "add", "--dry-run", "--codec", "ac3", "a"},
                "\"queue add\" takes no option \"--dry-run\"",
                "queue add"},
        Refusal{{"queue"}, "\"queue\" needs one of list, add, run or clear", "queue"},
        Refusal{{"queue", "start"}, "unknown queue command \"start\" (list, add, run or clear)", "queue"},
        Refusal{{"probe"}, "probe needs at least one file", "probe"},
        Refusal{{"run-job"}, "run-job takes one job line, as one argument (0 given)", "run-job"},
        Refusal{
            {"run-job", "Codec:", "AC3"}, "run-job takes one job line, as one argument (2 given)", "run-job"},
        Refusal{{"transcode", "a"}, "unknown command \"transcode\"", ""},
        Refusal{{"--json"}, "the option \"--json\" belongs to a command", ""}));

}  // namespace
