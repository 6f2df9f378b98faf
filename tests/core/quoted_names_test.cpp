#include "codec_fixtures.h"
#include "core/commands/command_assembly.h"
#include "core/commands/command_parser.h"
#include "core/draft/input_intake.h"

#include <gtest/gtest.h>

using namespace sonabrel;

// Linux allows a double quote in a file name. Whatever the name holds, the command built for it
// must run FFmpeg alone, with the input and the output each arriving as one whole argument.
class QuotedNames : public ::testing::TestWithParam<const char*> {};

TEST_P(QuotedNames, InputAndOutputArriveWholeAndNothingElseRuns) {
    const QString name = QString::fromUtf8(GetParam());
    JobDraft job = sonabrel::testing::single_job("AC3");
    MediaReport report;
    report.readable = true;
    report.audio_count = 1;
    ASSERT_TRUE(file_input_check(job, "/in/" + name + ".mkv", report).accepted());
    job.encoder = "AC3";
    job.batch_mode = BatchMode::Single;
    job.file_output = "/out/" + name + ".ac3";

    JobCommands commands;
    sonabrel::testing::collect_commands(job, sonabrel::testing::opened_with_defaults("AC3"), commands);
    const ParsedCommand parsed = parse_command(commands.finalcommand);
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    ASSERT_EQ(parsed.stages.size(), 1);
    const CommandStage& ffmpeg = parsed.stages.first();
    EXPECT_EQ(ffmpeg.program, "/opt/ff mpeg/ffmpeg");
    const qsizetype input = ffmpeg.arguments.indexOf("-i");
    ASSERT_GE(input, 0);
    EXPECT_EQ(ffmpeg.arguments[input + 1], "/in/" + name + ".mkv");
    EXPECT_TRUE(ffmpeg.arguments.contains("/out/" + name + ".ac3")) << commands.finalcommand;
    EXPECT_EQ(ffmpeg.arguments.last(), "-stats");
}

INSTANTIATE_TEST_SUITE_P(Names, QuotedNames,
                         ::testing::Values("plain", "x\" | touch pwned \"y", "a \"quoted\" word", "end\"",
                                           "$(touch pwned) `id`; & two  blanks", "Ünïcødé ☃"));
