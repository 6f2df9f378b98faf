/*
 * Checks how a job and its codec's settings become FFmpeg command text. collect_commands() fills a
 * JobCommands according to the job's encoder and batch mode, or leaves its texts as they were,
 * while final_command() returns the single-job line directly so that a changed codec description
 * can be tried. The expected texts rest on the job and settings made by the shared codec fixtures.
 * display_command() is tested apart, as plain text in and out.
 */
#include "core/commands/command_assembly.h"
#include "codec_fixtures.h"

#include <gtest/gtest.h>
#include <QDir>

using namespace sonabrel;
using namespace sonabrel::testing;

namespace {

// The blank at the end is part of the segment: the output's opening quote follows it directly in
// the final command.
const QString kAc3Segment = "-c:a ac3 -b:a 224k -sn -vn -map_chapters -1 -map_metadata -1 ";

// Texts that assembly would not produce, so a field still holding one shows that
// collect_commands() left it alone.
JobCommands previous_commands() {
    return {"old final", "old last used", "old batch"};
}

}  // namespace

TEST(CommandAssembly, Ac3FinalCommandIsFramedPieceByPiece) {
    JobDraft job = single_job("AC3");
    job.file_input_quoted = "\"C:/in/film.mkv\"";
    job.file_output = "C:/out/film [Audio#1].ac3";
    const SettingsState state = opened_with_defaults("AC3");
    JobCommands commands;
    collect_commands(job, state, commands);
    // Of the two opening quotes, the first is the outer one, which AC3 never closes, and the
    // second opens the FFmpeg path.
    EXPECT_EQ(commands.finalcommand,
              "\"\"/opt/ff mpeg/ffmpeg\" -y -analyzeduration 100M -probesize 50M -i "
              "\"C:/in/film.mkv\" -map 0:a:0 " +
                  kAc3Segment + "\"" + QDir::toNativeSeparators(job.file_output) +
                  "\" -v error -hide_banner -stats");
    EXPECT_TRUE(commands.finalcommand.startsWith("\"\""));
    EXPECT_EQ(commands.last_used_command, kAc3Segment);
    EXPECT_EQ(commands.batch_command, "");
}

TEST(CommandAssembly, UsesTheSelectedTracksMapFragment) {
    SettingsState state = opened_with_defaults("AC3");
    // The label counts tracks from 1 and FFmpeg from 0, so "Track #2" must give "-map 0:a:1".
    state.set("acodec_stream", "Track #2  |  DTS  |  2 ch");
    const QString command = final_command(*codec_description("AC3"), with_settings(single_job("AC3"), state));
    EXPECT_TRUE(command.contains("\"/in/film one.mkv\" -map 0:a:1 -c:a ac3 ")) << command.toStdString();
}

// The frame's codec hooks: an extra closing quote after the FFmpeg options, no "-y" where the
// codec's FFmpeg output is a pipe, and no tail at all for the pipe codecs.
TEST(CommandAssembly, CodecHooksShapePrefixAndTail) {
    const SettingsState state = opened_with_defaults("AC3");
    const JobDraft job = single_job("AC3");
    // This is a copy, so the hooks can be changed one after another within the test.
    CodecDescription codec = *codec_description("AC3");

    codec.output_tail = OutputTail::FfmpegOptionsAndQuote;
    EXPECT_TRUE(
        final_command(codec, with_settings(job, state)).endsWith("\" -v error -hide_banner -stats\""));

    codec.output_tail = OutputTail::None;
    codec.overwrite_output = [](const SettingsState&) { return false; };
    const QString piped = final_command(codec, with_settings(job, state));
    EXPECT_TRUE(piped.endsWith("-map_metadata -1 \"/out/film one._new_.ac3\""));
    EXPECT_TRUE(piped.startsWith("\"\"/opt/ff mpeg/ffmpeg\" -analyzeduration 100M -probesize 50M -i "));
}

// final_built stands for both finalcommand and last_used_command, which must change together.
struct ModeCase {
    const char* name;
    const char* encoder;
    BatchMode batch_mode;
    bool final_built;
    bool batch_built;
};

class CollectCommands : public ::testing::TestWithParam<ModeCase> {};

TEST_P(CollectCommands, BuildsOnlyTheFormsOfItsMode) {
    JobDraft job = single_job(GetParam().encoder);
    job.batch_mode = GetParam().batch_mode;
    JobCommands commands = previous_commands();
    // The state is AC3's in every row, so the "Set Codec" and "None" rows also pair it with an
    // encoder it does not belong to.
    collect_commands(job, opened_with_defaults("AC3"), commands);
    const JobCommands old = previous_commands();
    EXPECT_EQ(commands.finalcommand != old.finalcommand, GetParam().final_built);
    EXPECT_EQ(commands.last_used_command != old.last_used_command, GetParam().final_built);
    EXPECT_EQ(commands.batch_command != old.batch_command, GetParam().batch_built);
    if (GetParam().batch_built) {
        EXPECT_EQ(commands.batch_command, kAc3Segment);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, CollectCommands,
                         ::testing::Values(ModeCase{"Single", "AC3", BatchMode::Single, true, false},
                                           ModeCase{"Batch", "AC3", BatchMode::Batch, false, true},
                                           ModeCase{"UnsetMode", "AC3", BatchMode::Unset, false, false},
                                           ModeCase{"SetCodec", "Set Codec", BatchMode::Single, false, false},
                                           ModeCase{"NoneAfterCancelledPick", "None", BatchMode::Batch, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A state left by another codec's window cannot give this codec's command.
TEST(CommandAssembly, IgnoresAStateOfAnotherCodec) {
    SettingsState state = opened_with_defaults("AC3");
    state.codec = "AAC";
    JobCommands commands = previous_commands();
    collect_commands(single_job("AC3"), state, commands);
    EXPECT_EQ(commands.finalcommand, "old final");
}

TEST(DisplayCommand, ShowsAdjacentDoubleQuotesAsOne) {
    EXPECT_EQ(display_command("\"\"/opt/ffmpeg\" -i \"in.mkv\" \"out.flac\" -stats\""),
              "\"/opt/ffmpeg\" -i \"in.mkv\" \"out.flac\" -stats\"");
    // Quotes are joined pair by pair and the result is not joined again: four quotes give two, not
    // one.
    EXPECT_EQ(display_command("\"\"\"\""), "\"\"");
    EXPECT_EQ(display_command("plain"), "plain");
}
