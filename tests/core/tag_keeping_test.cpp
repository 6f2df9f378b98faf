// [output] keep_tags: what every command of each codec becomes when the input's tags are kept, and
// that with the setting off (its default) every command stays exactly as it was.
#include "codec_fixtures.h"
#include "core/batch/batch_jobs.h"
#include "core/commands/auto_command.h"
#include "core/commands/batch_job.h"
#include "core/commands/tag_keeping.h"
#include "core/settings/setting_keys.h"

#include <gtest/gtest.h>

using namespace sonabrel;

namespace {

const QString kDrop = "-sn -vn -map_chapters -1 -map_metadata -1";

struct KeptCase {
    const char* codec;
    // What stands where the options that drop them stood; empty when the command stays as it is.
    const char* kept;
};

void PrintTo(const KeptCase& c, std::ostream* os) {
    *os << c.codec;
}

class KeptTags : public ::testing::TestWithParam<KeptCase> {};

const KeptCase kCases[] = {
    {"AC3", ""},
    {"E-AC3", ""},
    {"DTS", ""},
    {"AAC", "-sn -map 0:v? -map -0:V? -c:v png -map_chapters 0 -map_metadata 0"},
    {"Opus", "-sn -vn -map_chapters 0 -map_metadata 0"},
    {"MP3", "-sn -map 0:v? -map -0:V? -c:v copy -map_chapters 0 -map_metadata 0"},
    {"FLAC", "-sn -map 0:v? -map -0:V? -c:v png -map_chapters 0 -map_metadata 0"},
    {"ALAC", "-sn -map 0:v? -map -0:V? -c:v png -map_chapters 0 -map_metadata 0"},
    // FFmpeg writes no file of theirs: the encoder after the pipe gets the audio alone.
    {"FDK-AAC", ""},
    {"QAAC", ""},
};

// The single job's command: the kept fragment in place of the dropping one and nothing else changed;
// with the setting off the draft's commands are those of a draft that never heard of it.
TEST_P(KeptTags, TheSingleJobKeepsWhatItsOutputHolds) {
    const KeptCase& c = GetParam();
    const SettingsState settings = sonabrel::testing::opened_with_defaults(c.codec);
    JobDraft stripping = sonabrel::testing::single_job(c.codec, settings);
    JobDraft keeping = stripping;
    keeping.keep_tags = true;
    collect_final_job_commands(stripping);
    collect_final_job_commands(keeping);

    const QString kept = QString::fromUtf8(c.kept);
    if (kept.isEmpty()) {
        EXPECT_EQ(keeping.commands.finalcommand, stripping.commands.finalcommand);
    } else {
        ASSERT_EQ(stripping.commands.finalcommand.count(kDrop), 1) << stripping.commands.finalcommand.toStdString();
        EXPECT_EQ(keeping.commands.finalcommand, QString(stripping.commands.finalcommand).replace(kDrop, kept));
        EXPECT_FALSE(keeping.commands.finalcommand.contains("-map_metadata -1"));
    }
    // What Auto Encode remembers stays as it always was; the replay applies the setting itself.
    EXPECT_EQ(keeping.commands.last_used_command, stripping.commands.last_used_command);
}

// Auto Encode replays the remembered segment as profiles.ini gives it back (no trailing blank).
TEST_P(KeptTags, TheAutoEncodeReplayKeepsThemFromTheRememberedSegment) {
    const KeptCase& c = GetParam();
    JobDraft draft = sonabrel::testing::single_job(c.codec, sonabrel::testing::opened_with_defaults(c.codec));
    collect_final_job_commands(draft);
    AutoCommandInput input{"\"/opt/ff mpeg/ffmpeg\"", "\"/in/song.mp3\"", 0,
                           draft.commands.last_used_command.trimmed(), c.codec, "/out/song.[Audio#1].ext"};
    const QString stripping = auto_command(input);
    input.keep_tags = true;
    const QString keeping = auto_command(input);
    const QString kept = QString::fromUtf8(c.kept);
    EXPECT_EQ(keeping, kept.isEmpty() ? stripping : QString(stripping).replace(kDrop, kept));
}

// The batch window and sonabrel-cli build each file's job from the batch segment and config.ini.
TEST_P(KeptTags, TheBatchJobFollowsConfigIni) {
    const KeptCase& c = GetParam();
    JobDraft draft = sonabrel::testing::single_job(c.codec, sonabrel::testing::opened_with_defaults(c.codec));
    draft.batch_mode = BatchMode::Batch;
    collect_final_job_commands(draft);
    MediaReport report;
    report.readable = true;
    report.audio_count = 1;
    report.audio = {AudioTrackReport{}};

    IniDocument config;
    config.set("ffmpeg_path", "path", "\"/opt/ffmpeg\"");
    config.set("batch_path", "path", "file input directory");
    const auto job_with = [&](const QString& word) {
        if (!word.isNull()) {
            config.set("output", "keep_tags", word);
        }
        const BatchSetting setting = batch_setting(draft, c.codec, config);
        return batch_outcome(setting, "/in/song.mp3", report).job.value_or(BatchJob{});
    };
    const BatchJob without_section = job_with(QString());
    ASSERT_FALSE(without_section.line.isEmpty());
    // Anything but "yes" strips, as a file without the section does.
    for (const char* word : {"no", "", "YES", "true", "1"}) {
        EXPECT_EQ(job_with(word).line, without_section.line) << word;
    }
    const BatchJob keeping = job_with("yes");
    const QString kept = QString::fromUtf8(c.kept);
    EXPECT_EQ(keeping.command,
              kept.isEmpty() ? without_section.command : QString(without_section.command).replace(kDrop, kept));
    EXPECT_EQ(keeping.output_path, without_section.output_path);
}

INSTANTIATE_TEST_SUITE_P(EveryCodec, KeptTags, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<KeptCase>& info) {
                             return QString::fromUtf8(info.param.codec).remove('-').toStdString();
                         });

TEST(KeptTagsSetting, ReadsYesOnlyAndWritesItsTwoWords) {
    EXPECT_TRUE(keep_tags_from_word("yes"));
    for (const char* word : {"no", "", "Yes", " yes", "true", "on"}) {
        EXPECT_FALSE(keep_tags_from_word(word)) << word;
    }
    EXPECT_EQ(keep_tags_word(true), "yes");
    EXPECT_EQ(keep_tags_word(false), "no");
    EXPECT_EQ(keys::keep_tags.section, "output");
    EXPECT_EQ(keys::keep_tags.key, "keep_tags");
}

// A custom argument that happens to hold the same options is left alone: only the codec's own go.
TEST(KeptTagsSegment, ReplacesTheCodecsOwnOptionsOnce) {
    const CodecDescription* mp3 = codec_description("MP3");
    ASSERT_NE(mp3, nullptr);
    const QString segment = "-c:a libmp3lame " + kDrop + " " + kDrop + " ";
    EXPECT_EQ(segment_keeping_tags(*mp3, segment),
              "-c:a libmp3lame " + mp3->kept_tags_fragment.trimmed() + " " + kDrop + " ");
    EXPECT_EQ(segment_keeping_tags(*mp3, "-c:a libmp3lame "), "-c:a libmp3lame ");
}

}  // namespace
