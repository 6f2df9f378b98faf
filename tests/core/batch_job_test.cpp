/*
 * Checks how build_batch_job turns one input, its media report and the batch settings into an
 * output path, a duration, a command and a job line that holds the other three. The reports are
 * made by hand with track() and media(), so no media is read, and tests start from ac3_input() and
 * change the fields they are about. The steps behind a job, which are the name tags, the duration
 * text, the output folder and the collapsing of blanks, are also checked on their own.
 */
#include "core/commands/batch_job.h"
#include "core/source/output_naming.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace sonabrel;

namespace {

const QString kBatchFfmpeg = "\"/opt/ff mpeg/ffmpeg\"";
const QString kBatchAc3Segment = "-c:a ac3 -b:a 224k -sn -vn -map_chapters -1 -map_metadata -1 ";
const QString kBatchFrame = "\"\"/opt/ff mpeg/ffmpeg\" -y -analyzeduration 100M -probesize 50M -i ";

// The language forms run from the name through the two-letter to the three-letter code, and the
// second one becomes the value. With fewer than two entries value(1) gives an empty string instead
// of failing.
AudioTrackReport track(const QString& channels, const QStringList& languages, const QString& duration) {
    AudioTrackReport report;
    report.channels = {channels, {}};
    report.language = {languages.isEmpty() ? QString() : languages.value(1), languages};
    report.duration = {duration, {}};
    return report;
}

// A file with `video` video streams and the given audio tracks.
MediaReport media(int video, const QList<AudioTrackReport>& audio) {
    MediaReport report;
    report.readable = true;
    report.audio_count = static_cast<int>(audio.size());
    // Without video the count keeps its default instead of being set to 0, as in a report where no
    // video count was filled in.
    if (video > 0) {
        report.video_count = video;
    }
    report.audio = audio;
    return report;
}

// "file input directory" is the setting that puts the output beside the input. The label counts
// tracks from 1 and the fragment from 0, so both name the same track here; a test that picks
// another track has to change both.
BatchJobInput ac3_input(const QString& input_path) {
    return {"AC3",      kBatchFfmpeg,   "file input directory", input_path,
            "Track #1", " -map 0:a:0 ", kBatchAc3Segment};
}

}  // namespace

TEST(BatchJob, FilmWithVideoGetsAllFourTagsAndAWholeJobLine) {
    const MediaReport report = media(1, {track("6", {"English", "en", "eng"}, "250")});
    const BatchJob job = build_batch_job(ac3_input("/media/Film.mkv"), report);
    // The language tag takes the three-letter "eng", not the value "en", and a delay that was not
    // reported is written as 0ms.
    EXPECT_EQ(job.output_path, QDir::toNativeSeparators("/media/Film.[Audio#1][eng][delay 0ms][chnl 6].ac3"));
    EXPECT_EQ(job.duration, "250.0");
    EXPECT_TRUE(job.track_found);
    // The segment ends in a blank and is trimmed here, so that exactly one blank stands before the
    // quoted output.
    const QString command = kBatchFrame + "\"/media/Film.mkv\" -map 0:a:0 " + kBatchAc3Segment.trimmed() +
                            " \"" + job.output_path + "\" -v error -hide_banner -stats";
    EXPECT_EQ(job.command, command);
    EXPECT_EQ(job.line, "Codec: AC3  >>>>  \"Film.mkv\"  >>>>  Command: " + command +
                            "  >>>>  Duration = 250.0  >>>>  Output Filename = [" + job.output_path + "]");
}

struct TagCase {
    const char* name;
    const char* input;
    int video;
    AudioTrackReport audio;
    const char* tags;
};

class BatchNameTags : public ::testing::TestWithParam<TagCase> {};

TEST_P(BatchNameTags, FollowTheStreamCountAndTheInputSuffix) {
    const MediaReport report = media(GetParam().video, {GetParam().audio});
    EXPECT_EQ(batch_name_tags(report, 0, 1, GetParam().input), GetParam().tags);
}

// The two delays get different numbers so that the tag shows which one was taken. Of the two
// three-letter forms the tag is expected to use "fre", the first.
AudioTrackReport delayed(const QString& video_delay, const QString& source_delay) {
    AudioTrackReport report = track("2", {"French", "fr", "fre", "fra"}, "1000");
    report.video_delay = {video_delay, {}};
    report.source_delay = {source_delay, {}};
    return report;
}

// With the delays -40 and 12, "clip.mp4" gives 12ms and "CLIP.MP4" gives -40ms. An mp4 without a
// source delay gives 0ms and does not turn to the -40. An empty language list gives [und], but a
// list that merely lacks a three-letter form gives no language tag.
INSTANTIATE_TEST_SUITE_P(
    Cases, BatchNameTags,
    ::testing::Values(
        // One stream in all: the track and channel tags only.
        TagCase{"AudioOnly", "/m/song.flac", 0, delayed("-40", "12"), "[Audio#1][chnl 2]"},
        TagCase{"AudioOnlyWithoutChannels", "/m/song.flac", 0, track("", {}, ""), "[Audio#1]"},
        TagCase{"LowerCaseMp4TakesTheSourceDelay", "/m/clip.mp4", 1, delayed("-40", "12"),
                "[Audio#1][fre][delay 12ms][chnl 2]"},
        // The "mp4" test is letter-case exact, so ".MP4" takes the delay relative to video.
        TagCase{"UpperCaseMp4TakesTheDelayRelativeToVideo", "/m/CLIP.MP4", 1, delayed("-40", "12"),
                "[Audio#1][fre][delay -40ms][chnl 2]"},
        TagCase{"Mp4WithoutSourceDelay", "/m/clip.mp4", 1, delayed("-40", ""),
                "[Audio#1][fre][delay 0ms][chnl 2]"},
        TagCase{"NoThreeLetterLanguageFormLeavesTheTagOut", "/m/a.mkv", 1, track("2", {"English", "en"}, "1"),
                "[Audio#1][delay 0ms][chnl 2]"},
        TagCase{"NoLanguageAtAllIsUndetermined", "/m/a.mkv", 1, track("2", {}, "1"),
                "[Audio#1][und][delay 0ms][chnl 2]"}),
    [](const auto& info) { return std::string(info.param.name); });

// Track numbers and indices are read whole, never as one character.
TEST(BatchJob, EleventhTrackReadsTheEleventhTracksDetails) {
    QList<AudioTrackReport> tracks;
    for (int i = 1; i <= 11; ++i) {
        // Padding to two digits keeps the code at three characters: track 1 has "l01" and track 11
        // has "l11". If only the first digit of 11 were read, the job would show l01, chnl 1 and
        // 100.0 instead.
        tracks << track(QString::number(i), {"Lang", "xx", QString("l%1").arg(i, 2, 10, QChar('0'))},
                        QString::number(i * 100));
    }
    BatchJobInput input = ac3_input("/m/many.mkv");
    input.track_label = "Track #11   (l11, AC-3, chnl 11)";
    input.track_fragment = " -map 0:a:10 ";
    const BatchJob job = build_batch_job(input, media(1, tracks));
    EXPECT_EQ(job.output_path, QDir::toNativeSeparators("/m/many.[Audio#11][l11][delay 0ms][chnl 11].ac3"));
    EXPECT_EQ(job.duration, "1100.0");
    EXPECT_TRUE(job.command.contains("\"/m/many.mkv\" -map 0:a:10 -c:a ac3 ")) << job.command.toStdString();
}

// A file with fewer tracks than the chosen index is still queued; the caller learns it.
TEST(BatchJob, MissingTrackHasNoDurationAndIsFlagged) {
    BatchJobInput input = ac3_input("/m/short.mkv");
    input.track_label = "Track #2";
    input.track_fragment = " -map 0:a:1 ";
    // The report holds one track, index 0, with a duration of 5. "None" therefore also shows that
    // no other track's details stand in for the missing one.
    const BatchJob job = build_batch_job(input, media(1, {track("2", {"E", "en", "eng"}, "5")}));
    EXPECT_FALSE(job.track_found);
    EXPECT_EQ(job.duration, "None");
    EXPECT_TRUE(job.line.contains("  >>>>  Duration = None  >>>>  "));
}

struct DurationCase {
    const char* reported;
    const char* text;
};

class JobDuration : public ::testing::TestWithParam<DurationCase> {};

// "250" and "250.000" both become "250.0", and 5400000 is written out without an exponent. Text
// that is not a number counts as no duration.
TEST_P(JobDuration, IsTheShortestDecimalWithAPoint) {
    AudioTrackReport report = track("2", {}, GetParam().reported);
    EXPECT_EQ(job_duration_text(reported_duration(&report)), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Cases, JobDuration,
                         ::testing::Values(DurationCase{"250", "250.0"}, DurationCase{"250.000", "250.0"},
                                           DurationCase{"1234.5678", "1234.5678"}, DurationCase{"0.1", "0.1"},
                                           DurationCase{"5400000", "5400000.0"}, DurationCase{"", "None"},
                                           DurationCase{"unknown", "None"}));

// This sum is not the double nearest to 0.3. It takes 17 digits to read the same value back, so a
// shorter text would stand for another number.
TEST(BatchJob, DurationOfADoubleThatHasNoShortDecimal) {
    EXPECT_EQ(job_duration_text(0.1 + 0.2), "0.30000000000000004");
    EXPECT_EQ(job_duration_text(std::nullopt), "None");
}

// White space is reduced everywhere but inside the paths, which reach the command unchanged.
TEST(BatchJob, PathsWithTwoBlanksInARowPassUnchanged) {
    QTemporaryDir root;
    const QString folder = root.filePath("out  put");
    // The folder has to exist, or the output would go beside the input instead.
    ASSERT_TRUE(QDir().mkpath(folder));
    BatchJobInput input = ac3_input("/media/my  films/a  b.mkv");
    input.ffmpeg = "\"/opt/ff  mpeg/ffmpeg\"";
    input.batch_path = folder;
    input.batch_command =
        "-c:a ac3   -b:a 224k  -af \"volume=5.0\"  -sn -vn -map_chapters -1 -map_metadata -1 ";
    const BatchJob job = build_batch_job(input, media(1, {track("2", {"E", "en", "eng"}, "10")}));
    const QString output = QDir::toNativeSeparators(folder + "/a  b.[Audio#1][eng][delay 0ms][chnl 2].ac3");
    EXPECT_EQ(job.output_path, output);
    EXPECT_EQ(job.command,
              "\"\"/opt/ff  mpeg/ffmpeg\" -y -analyzeduration 100M -probesize 50M -i "
              "\"/media/my  films/a  b.mkv\" -map 0:a:0 -c:a ac3 -b:a 224k -af \"volume=5.0\" -sn -vn "
              "-map_chapters -1 -map_metadata -1 \"" +
                  output + "\" -v error -hide_banner -stats");
    EXPECT_TRUE(job.line.startsWith("Codec: AC3  >>>>  \"a  b.mkv\"  >>>>  Command: "));
}

struct PipeCase {
    const char* codec;
    const char* extension;
};

class BatchPipeCodec : public ::testing::TestWithParam<PipeCase> {};

// The pipe codecs' segments end with the encoder's output option: nothing follows the output.
// Quoted text inside the segment (the encoder path, a title) keeps its blanks.
TEST_P(BatchPipeCodec, EndsWithTheQuotedOutput) {
    BatchJobInput input = ac3_input("/m/a.mkv");
    input.codec = GetParam().codec;
    input.batch_command =
        "-sn -vn -map_chapters -1 -map_metadata -1 -f wav - -v error -hide_banner -stats | "
        "\"/opt/my  tools/enc\" --title \"Side  A\"  --silent - -o ";
    // Without video the audio is the only stream, so the name has just the track and channel tags.
    // The log options already stand inside the segment, before the pipe.
    const BatchJob job = build_batch_job(input, media(0, {track("2", {}, "10")}));
    const QString output = QDir::toNativeSeparators(QString("/m/a.[Audio#1][chnl 2]") + GetParam().extension);
    EXPECT_EQ(job.output_path, output);
    EXPECT_TRUE(
        job.command.endsWith("| \"/opt/my  tools/enc\" --title \"Side  A\" --silent - -o \"" + output + "\""))
        << job.command.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Codecs, BatchPipeCodec,
                         ::testing::Values(PipeCase{"FDK-AAC", ".m4a"}, PipeCase{"QAAC", ".m4a"}));

struct SuffixCase {
    const char* codec;
    const char* extension;
};

class BatchSuffix : public ::testing::TestWithParam<SuffixCase> {};

TEST_P(BatchSuffix, FollowsTheCodec) {
    // Only the last suffix is replaced: "part1" also follows a dot, and it stays in the name.
    BatchJobInput input = ac3_input("/m/movie.part1.mkv");
    input.codec = GetParam().codec;
    const BatchJob job = build_batch_job(input, media(0, {track("2", {}, "10")}));
    EXPECT_EQ(job.output_path,
              QDir::toNativeSeparators(QString("/m/movie.part1.[Audio#1][chnl 2]") + GetParam().extension));
}

INSTANTIATE_TEST_SUITE_P(Codecs, BatchSuffix,
                         ::testing::Values(SuffixCase{"AAC", ".mp4"}, SuffixCase{"AC3", ".ac3"},
                                           SuffixCase{"E-AC3", ".eac3"}, SuffixCase{"DTS", ".dts"},
                                           SuffixCase{"Opus", ".opus"}, SuffixCase{"MP3", ".mp3"},
                                           SuffixCase{"FDK-AAC", ".m4a"}, SuffixCase{"QAAC", ".m4a"},
                                           SuffixCase{"ALAC", ".m4a"}, SuffixCase{"FLAC", ".flac"}));

TEST(BatchJob, OutputFolderIsTheSetFolderWhileItExists) {
    // The folder is looked up on disk, so the first case needs a real one. The "file input
    // directory" setting and a vanished folder both lead to the input's own folder.
    QTemporaryDir root;
    EXPECT_EQ(batch_output_folder(root.path(), "/m/a.mkv"), root.path());
    EXPECT_EQ(batch_output_folder("file input directory", "/m/a.mkv"), "/m");
    // Decided by us: a set folder that has gone falls back to the input's folder.
    EXPECT_EQ(batch_output_folder(root.filePath("gone"), "/m/a.mkv"), "/m");
}

TEST(BatchJob, CollapsingKeepsQuotedTextAndTrims) {
    // Tabs and line breaks count as blanks too, while the two blanks between the quotes stay.
    EXPECT_EQ(collapse_unquoted_blanks("  -a \t 1 \"x  y\"   -b\n"), "-a 1 \"x  y\" -b");
    EXPECT_EQ(collapse_unquoted_blanks("   "), "");
}

// Inputs that once broke the batch builder: a name that Qt would read as a resource path, a name at
// the file-system limit, and the largest track index (whose number overflowed an int).
TEST(BatchJob, ColonNamesLongNamesAndTheLargestTrackIndex) {
    const MediaReport report = media(1, {track("6", {"English", "en", "eng"}, "250")});
    const QString tags = "[Audio#1][eng][delay 0ms][chnl 6]";

    BatchJob job = build_batch_job(ac3_input("/media/:Film.mkv"), report);
    EXPECT_EQ(job.output_path, QDir::toNativeSeparators("/media/:Film." + tags + ".ac3"));
    EXPECT_TRUE(job.command.contains("\"/media/:Film." + tags + ".ac3\"")) << qPrintable(job.command);

    // 251 letters and ".mkv" make 255 bytes. A dot, 33 characters of tags and ".ac3" would bring
    // the output name to 289, so the stem is cut until the name is exactly kMaxFileNameBytes long;
    // the tags and the suffix stay whole.
    job = build_batch_job(ac3_input("/media/" + QString(251, 'b') + ".mkv"), report);
    const QString name = QFileInfo(job.output_path).fileName();
    EXPECT_EQ(name.toUtf8().size(), kMaxFileNameBytes);
    EXPECT_TRUE(name.endsWith("." + tags + ".ac3")) << qPrintable(name);

    BatchJobInput last = ac3_input("/media/many.mkv");
    // This label holds no number, so the one in the tag comes from the index: 2147483647 + 1 =
    // 2147483648, one more than a 32-bit int can hold. As the report has no such track, [und] and
    // 0ms appear and the channel tag is left out.
    last.track_label = "Track";
    last.track_fragment = " -map 0:a:2147483647 ";
    job = build_batch_job(last, report);
    EXPECT_FALSE(job.track_found);
    EXPECT_EQ(QFileInfo(job.output_path).fileName(), "many.[Audio#2147483648][und][delay 0ms].ac3");
}
