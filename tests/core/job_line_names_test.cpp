// Job lines for inputs whose names hold the line's own marker texts, quotes and other hostile
// text: the line keeps its format byte for byte, and its fields read back whole.

#include "codec_fixtures.h"
#include "core/commands/command_assembly.h"
#include "core/commands/command_parser.h"
#include "core/commands/job_line.h"

#include <gtest/gtest.h>

using namespace sonabrel;

namespace {

// Hostile file names (without their folder); each is a name a file can have on Linux.
const char* const kHostileNames[] = {
    "take Command: x.flac",
    "a  >>>>  Duration = 5  >>>>  b.mkv",
    "x\"  >>>>  Command: y.wav",
    "d  >>>>  Duration = 5  >>>>  Output Filename = [z].wav",
    "q\"uote\".wav",
    "end\".wav",
    "pi|pe | touch pwned.wav",
    "$(touch pwned) `id`; & two  blanks.wav",
    "Ünïcødé ☃ – 東京.wav",
    "-leading dash.wav",
    "brackets ] [ and ]].wav",
    "Codec: AC3  >>>>  \"fake.mkv\"  >>>>  Command: \"ffmpeg\".wav",
};

}  // namespace

class HostileJobLineNames : public ::testing::TestWithParam<const char*> {};

TEST_P(HostileJobLineNames, FieldsReadBackWholeAndTheCommandRunsTheInput) {
    const QString name = QString::fromUtf8(GetParam());
    const QString input = "/in put/" + name;
    const QString output = "/out put/" + name + ".[Audio#1][eng][delay 0ms][chnl 2].ac3";
    JobDraft job = sonabrel::testing::single_job("AC3", sonabrel::testing::opened_with_defaults("AC3"));
    job.file_input = input;
    job.file_input_quoted = quoted_argument(input);
    job.file_output = output;
    collect_final_job_commands(job);
    const JobCommands& commands = job.commands;
    const QString line = make_job_line("AC3", name, commands.finalcommand, 4321.5, output);

    // The format itself is unchanged: the same five fields and separators.
    EXPECT_TRUE(line.startsWith("Codec: AC3  >>>>  \"" + name +
                                "\"  >>>>  Command: " + commands.finalcommand +
                                "  >>>>  Duration = 4321.5  >>>>  Output Filename = [" + output + "]"));
    EXPECT_EQ(job_codec(line), "AC3");
    EXPECT_EQ(job_input_name(line), "\"" + name + "\"");
    EXPECT_EQ(job_command(line), commands.finalcommand);
    EXPECT_EQ(job_duration(line).kind, JobDurationField::Kind::Milliseconds);
    EXPECT_EQ(job_duration(line).value(), 4321.5);
    EXPECT_EQ(job_output_path(line), output);

    // What the read command runs: FFmpeg alone, on that input, into that output.
    const ParsedCommand parsed = parse_command(job_command(line));
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    ASSERT_EQ(parsed.stages.size(), 1);
    EXPECT_EQ(parsed.stages.first().program, "/opt/ff mpeg/ffmpeg");
    const QStringList& arguments = parsed.stages.first().arguments;
    const qsizetype at = arguments.indexOf("-i");
    ASSERT_GE(at, 0);
    EXPECT_EQ(arguments.at(at + 1), input);
    EXPECT_TRUE(arguments.contains(output));
}

INSTANTIATE_TEST_SUITE_P(Names, HostileJobLineNames, ::testing::ValuesIn(kHostileNames));
