/*
 * Checks how a line of error output from FFmpeg or an encoder is turned into a cause and a plain
 * sentence, and how that sentence reaches the verdict of a job. The message table gives single
 * lines to read_failure_line and words each reading with failure_sentence, without starting a
 * process. The plain tests then cover FailureReader over several lines, the texts of judge_run,
 * and how copying is told from encoding by the command. The live cases make the same failures with
 * files in a temporary folder: each runs FFmpeg through a JobRun and looks for the sentence in the
 * text of the run.
 */
#include "core/jobs/failure_words.h"
#include "core/jobs/job_run.h"
#include "core/jobs/single_job_text.h"
#include "process_fixtures.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <ostream>

using namespace sonabrel;
using namespace sonabrel::test;

namespace {

// The message rows build their lines from these two paths, because the reading depends on whose
// path a message names: "Permission denied" gives one sentence for the input, another for the
// output and a third for a file that is neither.
const QString kInput = QStringLiteral("/media/film one.mkv");
// The blanks, brackets and "#" have to come through whole in the sentences that quote the path.
// The rows about a full disk name only its folder, "/out".
const QString kOutput = QStringLiteral("/out/film one.[Audio#1][eng][delay 0ms][chnl 6].ac3");

// ---- Messages as FFmpeg 5.1 (and an encoder reading its options with getopt) print them ----------

struct MessageCase {
    // The suite is instantiated without a name function, so GoogleTest numbers the cases and this
    // name shows only where the parameter is printed.
    const char* name;
    QString line;
    // Whether the command copies the audio. The same line can read differently by it: the dca_core
    // message is CopyOnOtherCodec when true and gives no reading when false.
    bool copies;
    // Empty when the line must give no reading; the sentence is then left empty too and is not
    // compared.
    std::optional<FailureCause> cause;
    QString sentence;  // what the verdict says, whole
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// MessageCase. Without it a failing case would be shown as the raw bytes of the struct.
void PrintTo(const MessageCase& c, std::ostream* os) {
    *os << c.name;
}

class FailureMessages : public ::testing::TestWithParam<MessageCase> {};

TEST_P(FailureMessages, AreReadAsTheCauseInPlainWords) {
    const MessageCase& c = GetParam();
    // The line is read without any state from earlier lines, so each row stands for itself;
    // keeping the first of several causes is tested on FailureReader below.
    const std::optional<FailureReading> reading = read_failure_line(c.line, kInput, kOutput, c.copies);
    // Both must agree here before anything is dereferenced: past the early return, a set reading
    // means that c.cause is set as well.
    ASSERT_EQ(reading.has_value(), c.cause.has_value());
    if (!reading) {
        return;
    }
    EXPECT_EQ(reading->cause, *c.cause);
    // The output path is passed again because the reading alone may lack it:
    // "av_interleaved_write_frame(): No space left on device" names no file, yet its sentence has
    // to name the folder "/out".
    EXPECT_EQ(failure_sentence(*reading, kOutput), c.sentence);
}

// Captured from FFmpeg 5.1 with "-v error -hide_banner -stats", as the program runs it (the tmpfs
// rows from an output folder on a 64 kB tmpfs).
INSTANTIATE_TEST_SUITE_P(
    FailureWords, FailureMessages,
    ::testing::Values(
        MessageCase{
            "ffmpeg_unknown_option", "Unrecognized option 'dialnorm_x'.", false, FailureCause::UnknownOption,
            "FFmpeg does not know the option \"-dialnorm_x\": check its spelling in the codec's custom "
            "arguments, or remove it."},
        MessageCase{"encoder_unknown_option", "fdkaac: unrecognized option '--bogus'", false,
                    FailureCause::UnknownOption,
                    "fdkaac does not know the option \"--bogus\": check its spelling in the codec's custom "
                    "arguments, or remove it."},
        MessageCase{"option_split_consequence",
                    "Error splitting the argument list: Option not found",
                    false,
                    std::nullopt,
                    {}},
        MessageCase{
            "reduce_to_core_on_aac",
            "[dca_core @ 0x555d53afb240] Codec 'aac' (86018) is not supported by the bitstream filter "
            "'dca_core'. Supported codecs are: dts (86020) ",
            true, FailureCause::CopyOnOtherCodec,
            "A copy mode takes the track over unchanged, but the chosen track is \"aac\", not \"dts\": "
            "choose a \"dts\" track, or a mode that encodes."},
        // The same filter given while encoding is no copy mode: nothing to say in its words.
        MessageCase{
            "filter_while_encoding",
            "[dca_core @ 0x555d53afb240] Codec 'aac' (86018) is not supported by the bitstream filter "
            "'dca_core'. Supported codecs are: dts (86020) ",
            false,
            std::nullopt,
            {}},
        MessageCase{"copy_into_container_that_names_the_codec",
                    "[mp4 @ 0x5596948f9440] Could not find tag for codec pcm_s16le in stream #0, codec not "
                    "currently supported in container",
                    true, FailureCause::CopyOnOtherCodec,
                    "A copy mode takes the track over unchanged, but the output cannot hold a \"pcm_s16le\" "
                    "track: choose a track of the output's codec, or a mode that encodes."},
        MessageCase{
            "copy_into_container_that_does_not",
            "Could not write header for output file #0 (incorrect codec parameters ?): Invalid argument",
            true, FailureCause::CopyOnOtherCodec,
            "A copy mode takes the track over unchanged, but the output cannot hold this track's codec: "
            "choose a track of the output's codec, or a mode that encodes."},
        MessageCase{
            "header_refused_while_encoding",
            "Could not write header for output file #0 (incorrect codec parameters ?): Invalid argument",
            false,
            std::nullopt,
            {}},
        MessageCase{"output_folder_read_only", kOutput + ": Permission denied", false,
                    FailureCause::PermissionDenied,
                    "You may not write \"" + QDir::toNativeSeparators(kOutput) +
                        "\" (permission denied): choose an output folder you can write to."},
        MessageCase{
            "input_not_readable", kInput + ": Permission denied", false, FailureCause::PermissionDenied,
            "You may not read the input \"" + QDir::toNativeSeparators(kInput) + "\" (permission denied)."},
        MessageCase{
            "other_file_refused", "/tmp/x.log: Permission denied", false, FailureCause::PermissionDenied,
            "Access to \"" + QDir::toNativeSeparators("/tmp/x.log") + "\" was refused (permission denied)."},
        MessageCase{"disk_full_while_writing", "av_interleaved_write_frame(): No space left on device", false,
                    FailureCause::NoSpace,
                    "The disk that holds \"" + QDir::toNativeSeparators("/out") +
                        "\" is full: free some space on it, or choose an output folder on another disk."},
        MessageCase{"disk_full_at_the_end",
                    "Error writing trailer of " + kOutput + ": No space left on device", false,
                    FailureCause::NoSpace,
                    "The disk that holds \"" + QDir::toNativeSeparators("/out") +
                        "\" is full: free some space on it, or choose an output folder on another disk."},
        MessageCase{"input_no_media", kInput + ": Invalid data found when processing input", false,
                    FailureCause::UnreadableInput,
                    "FFmpeg cannot read \"" + QDir::toNativeSeparators(kInput) +
                        "\" as media: the file may be damaged, cut short, or no media file at all."},
        // A damaged packet FFmpeg decodes past is no failure of the input.
        MessageCase{"decoding_hiccup",
                    "Error while decoding stream #0:0: Invalid data found when processing input",
                    false,
                    std::nullopt,
                    {}},
        MessageCase{"input_gone", kInput + ": No such file or directory", false, FailureCause::InputMissing,
                    "The input \"" + QDir::toNativeSeparators(kInput) +
                        "\" is not there any more: it was moved, renamed or deleted."},
        MessageCase{"output_folder_gone", kOutput + ": No such file or directory", false,
                    FailureCause::OutputFolderMissing,
                    "The folder of the output \"" + QDir::toNativeSeparators(kOutput) +
                        "\" does not exist: choose an existing output folder."},
        MessageCase{
            "other_file_gone", "/usr/share/x.dat: No such file or directory", false, std::nullopt, {}},
        MessageCase{"progress_line",
                    "size=      64kB time=00:00:05.22 bitrate= 100.4kbits/s speed= 256x",
                    false,
                    std::nullopt,
                    {}},
        MessageCase{
            "stream_map_without_match", "Stream map '0:a:3' matches no streams.", false, std::nullopt, {}},
        MessageCase{"empty_line", "", false, std::nullopt, {}}));

// Feeds the lines in the order in which one failure would print them. The first gives the cause,
// the second gives no reading, and the third would give another cause if it were allowed to
// replace the first.
TEST(FailureWords, TheFirstCauseCountsAndItsConsequencesAreNotReadOverIt) {
    FailureReader reader(kInput, kOutput, "\"\"ffmpeg\" -i x -c:a ac3 -foo 3 y");
    reader.feed("Unrecognized option 'foo'.");
    reader.feed("Error splitting the argument list: Option not found");
    // Alone this line reads as OutputFolderMissing, as the row "output_folder_gone" shows, so a
    // reader that kept the latest cause would fail the check below.
    reader.feed(kOutput + ": No such file or directory");
    ASSERT_TRUE(reader.reading().has_value());
    EXPECT_EQ(reader.reading()->cause, FailureCause::UnknownOption);
    EXPECT_TRUE(reader.sentence().startsWith("FFmpeg does not know the option \"-foo\""));
    // A reader that was fed nothing has no cause to word and answers with an empty sentence.
    EXPECT_TRUE(FailureReader(kInput, kOutput, "x").sentence().isEmpty());
}

// Of the arguments that vary here, the first tells whether the run succeeded, the third whether
// the output is there, and the last is the sentence for the cause. Only a failed run may show that
// sentence.
TEST(FailureWords, VerdictOfAFailedJobPutsTheSentenceAboveTheAdviceAndNothingElseChanges) {
    const QString frame = "\n" + separator_line() + "\n";
    // The advice brings its own leading line break. After "The cause.\n" this makes the blank line
    // between sentence and advice; without a sentence it makes the blank line under the separator.
    const QString advice = "\nThere was an error, run the job in debug mode to troubleshoot\n";
    EXPECT_EQ(judge_run(false, 100.0, true, "\"x\"", "AC3", "film", "The cause.").text,
              frame + "The cause.\n" + advice + frame);
    // Left without a sentence, the verdict is the frame and the advice alone, with no empty line
    // where the sentence would have stood.
    EXPECT_EQ(judge_run(false, 100.0, true, "\"x\"", "AC3", "film").text, frame + advice + frame);
    // A job that completed says nothing of causes, and the missing-output box keeps its text.
    const Verdict done = judge_run(true, 100.0, true, "\"x\"", "AC3", "film", "The cause.");
    EXPECT_EQ(done.outcome, VerdictOutcome::Completed);
    EXPECT_FALSE(done.text.contains("The cause."));
    // The run succeeded, but the false in third place turns the outcome from Completed into
    // OutputMissing. The sentence is handed over all the same, to show that the box does not take
    // it up.
    const Verdict missing = judge_run(true, 100.0, false, "\"x\"", "AC3", "film", "The cause.");
    EXPECT_EQ(missing.outcome, VerdictOutcome::OutputMissing);
    EXPECT_FALSE(missing.box_text.contains("The cause."));
}

TEST(FailureWords, CopyModesAreToldFromEncodersByTheCommand) {
    // The spellings FFmpeg accepts for copying the audio: by stream type, by the older -acodec, by
    // the long -codec:a, for all streams at once with -c, and for one audio stream by its index.
    for (const char* copying : {"-bsf:a dca_core -c:a copy -sn", "-c:a copy", "-acodec copy", "-codec:a copy",
                                "-c copy", "-c:a:0 copy"}) {
        EXPECT_TRUE(
            command_copies_audio("\"\"ffmpeg\" -i \"in\" -map 0:a:0 " + QString(copying) + " \"out\""))
            << copying;
    }
    for (const char* encoding :
         {"-c:a ac3 -b:a 224k", "-c:a libopus", "-c:v copy -c:a flac", "-c:a copyright"}) {
        EXPECT_FALSE(command_copies_audio("\"\"ffmpeg\" -i \"in\" " + QString(encoding) + " \"out\""))
            << encoding;
    }
}

// ---- The same failures made for real, through a job run and its verdict --------------------------

struct LiveCase {
    const char* name;
    const char* input;    // a file the fixture makes (see SetUp), or a name that is not there
    const char* output;   // under the output folder; "ro/" is read only, "gone/" does not exist
    const char* segment;  // what stands between the stream map and the output
    // A piece of the sentence is enough, since the test searches for it in the text of the run and
    // finds the start of its line from there.
    QString expected;     // the sentence, with {in}, {out} and {outdir} for the paths
};

void PrintTo(const LiveCase& c, std::ostream* os) {
    *os << c.name;
}

// GoogleTest builds a new fixture for each case, so every case has its own folder with freshly
// made files, and nothing one case locks or writes can reach the next.
class FailureWordsLive : public ::testing::TestWithParam<LiveCase> {
protected:
    void SetUp() override {
        ensure_core_application();
        ASSERT_TRUE(dir.isValid());
        const QString folder = dir.path();
        // The AAC track is what two copy cases rely on: the dca_core filter refuses it for not
        // being DTS, and a FLAC output cannot hold it.
        ASSERT_FALSE(
            make_media(folder, "film.mp4",
                       lavfi_sine(1.0) + lavfi_video(1.0) + QStringList{"-c:a", "aac", "-c:v", "mpeg4"})
                .isEmpty());
        // PCM sound for the copy into MP4, where the expected sentence has to quote "pcm_s16le".
        ASSERT_FALSE(
            make_media(folder, "tone.wav", lavfi_sine(1.0) + QStringList{"-c:a", "pcm_s16le"}).isEmpty());
        // Plain text under a media name: the file exists and can be opened, so FFmpeg fails on its
        // contents and not on its path.
        QFile text(path("notes.mkv"));
        ASSERT_TRUE(text.open(QIODevice::WriteOnly));
        text.write("not a film\n");
        text.close();
        QFile whole(path("film.mp4"));
        ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
        QFile cut(path("cut.mp4"));
        ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
        // FFmpeg's MP4 muxer by default writes the index of the file at its end. The first 3000
        // bytes therefore look like the start of an MP4 but lack what is needed to open it.
        cut.write(whole.read(3000));
        cut.close();
        ASSERT_TRUE(QFile::copy(path("tone.wav"), path("locked.wav")));
        // Leaves no read permission for anyone, the owner included. The permission is taken from a
        // copy, so tone.wav stays readable.
        ASSERT_TRUE(QFile::setPermissions(path("locked.wav"), QFileDevice::WriteOwner));
        ASSERT_TRUE(QDir(folder).mkpath("ro"));
        // The folder can still be entered and listed, but no file can be created in it.
        ASSERT_TRUE(QFile::setPermissions(path("ro"), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        // A disk that is always full, for everyone: writes to /dev/full fail with "No space left on device".
        ASSERT_TRUE(QFile::link("/dev/full", path("full.ac3")));
    }
    // Gives the write permission back while dir still exists. The members are destroyed after
    // TearDown, and files in a folder without write permission could not be deleted by an ordinary
    // user.
    void TearDown() override {
        QFile::setPermissions(path("ro"),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    // Only joins the name to the folder and does not look whether it exists, so "gone.mkv" and
    // "gone/out.ac3" give usable paths to things that are not there.
    QString path(const QString& name) const { return dir.filePath(name); }

    QTemporaryDir dir;
};

TEST_P(FailureWordsLive, VerdictSaysTheCauseAboveTheAdviceAndKeepsFFmpegsText) {
    const LiveCase& c = GetParam();
    const QString input = path(c.input);
    const QString output = path(c.output);
    // Kept apart from the command because it is also the one program the run is allowed to start.
    QString program = quoted(ffmpeg_path());
    QString command = program;
    // Run as root, a read-only folder or file refuses nobody: the tool runs without the power to
    // pass over file permissions, as a user's would.
    if (::geteuid() == 0) {
        const QString setpriv = find_on_path("setpriv");
        ASSERT_FALSE(setpriv.isEmpty())
            << "setpriv (util-linux) is needed to run FFmpeg without root's file rights";
        // With setpriv in front, the first program of the command is no longer FFmpeg, so the
        // allowed program has to change with it.
        program = quoted(setpriv);
        // When root starts a program, Linux refills its capabilities from the bounding and the
        // inheritable set. The two that pass over file permissions are therefore taken out of
        // both, or FFmpeg would get them back.
        command =
            program +
            " --bounding-set=-dac_override,-dac_read_search --inh-caps=-dac_override,-dac_read_search " +
            quoted(ffmpeg_path());
    }
    // The command opens with one more quote, as the commands in the tests above do. Without -y
    // FFmpeg would ask before overwriting "full.ac3", which already exists as a link.
    command = "\"" + command + " -y -i " + quoted(QDir::toNativeSeparators(input)) + " -map 0:a:0 " +
              c.segment + " " + quoted(QDir::toNativeSeparators(output)) + " -v error -hide_banner -stats";
    JobRun run(JobSetup{"AC3", QDir::toNativeSeparators(input), QDir::toNativeSeparators(output), command,
                        1000.0, false});
    add_single_job_text(run);
    run.set_allowed_programs({program});
    std::optional<Verdict> verdict;
    bool ended = false;
    // Both connections are made before start(), so that no signal can be missed. The wait below
    // hangs on run_ended, while the verdict comes from finished; the assert after the wait catches
    // a run that ended without giving one.
    QObject::connect(&run, &JobRun::finished, &run, [&verdict](const Verdict& given) { verdict = given; });
    QObject::connect(&run, &JobRun::run_ended, &run, [&ended] { ended = true; });
    run.start();
    ASSERT_TRUE(PipelineRecorder::wait_until([&ended] { return ended; }, 60000));
    ASSERT_TRUE(verdict.has_value());
    EXPECT_EQ(verdict->outcome, VerdictOutcome::Failed) << run.text().toStdString();

    // The closing brace belongs to each placeholder, so replacing "{out}" leaves "{outdir}" alone.
    // For "full.ac3" the latter is the folder that holds the link, not the place the link points
    // to.
    const QString expected = QString(c.expected)
                                 .replace("{in}", QDir::toNativeSeparators(input))
                                 .replace("{out}", QDir::toNativeSeparators(output))
                                 .replace("{outdir}", QDir::toNativeSeparators(dir.path()));
    const QString text = run.text();
    const QString advice = "There was an error, run the job in debug mode to troubleshoot";
    const qsizetype said = text.indexOf(expected);
    // Stops here when the sentence is missing, because the positions below are all counted from
    // where it was found.
    ASSERT_GE(said, 0) << "expected: " << expected.toStdString() << "\nin: " << text.toStdString();
    // The verdict: the separator, the sentence on a line of its own, a blank line, the advice as before.
    const qsizetype line_start = text.lastIndexOf(QLatin1Char('\n'), said) + 1;
    const QString separator = separator_line() + "\n";
    EXPECT_EQ(text.mid(line_start - separator.size(), separator.size()), separator) << text.toStdString();
    const qsizetype line_end = text.indexOf(QLatin1Char('\n'), said);
    // Starts at the line break that ends the sentence. The 3 added to the length covers that
    // break, the one of the blank line, and the one after the advice.
    EXPECT_EQ(text.mid(line_end, advice.size() + 3), "\n\n" + advice + "\n") << text.toStdString();
    // FFmpeg's own words stand above it, as they came.
    const QString info_end = separator_line() + "\n\n\n";
    const qsizetype tools_said = text.indexOf(info_end) + info_end.size();
    EXPECT_LT(tools_said, said);
    EXPECT_FALSE(text.mid(tools_said, said - tools_said).trimmed().isEmpty()) << text.toStdString();
}

// The two rows that copy into a wrong container cover both wordings: for MP4 the sentence quotes
// the codec, for FLAC it can only speak of "this track's codec". All test names of this file start
// with "FailureWords", so one filter runs the message, plain and live tests together.
INSTANTIATE_TEST_SUITE_P(
    FailureWords, FailureWordsLive,
    ::testing::Values(
        LiveCase{"unknown_option", "film.mp4", "out.ac3", "-c:a ac3 -dialnorm_x 3",
                 "FFmpeg does not know the option \"-dialnorm_x\""},
        LiveCase{"reduce_to_core_on_an_aac_track", "film.mp4", "out.dts",
                 "-bsf:a dca_core -c:a copy -sn -vn -map_chapters -1 -map_metadata -1",
                 "the chosen track is \"aac\", not \"dts\""},
        LiveCase{"copy_of_pcm_into_mp4", "tone.wav", "out.mp4", "-c:a copy",
                 "the output cannot hold a \"pcm_s16le\" track"},
        LiveCase{"copy_of_aac_into_flac", "film.mp4", "out.flac", "-c:a copy",
                 "the output cannot hold this track's codec"},
        LiveCase{"read_only_output_folder", "film.mp4", "ro/out.ac3", "-c:a ac3",
                 "You may not write \"{out}\" (permission denied)"},
        LiveCase{"input_without_read_permission", "locked.wav", "out.ac3", "-c:a ac3",
                 "You may not read the input \"{in}\" (permission denied)."},
        LiveCase{"disk_full", "film.mp4", "full.ac3", "-c:a ac3", "The disk that holds \"{outdir}\" is full"},
        LiveCase{"text_file_as_input", "notes.mkv", "out.ac3", "-c:a ac3",
                 "FFmpeg cannot read \"{in}\" as media"},
        LiveCase{"input_cut_short", "cut.mp4", "out.ac3", "-c:a ac3", "FFmpeg cannot read \"{in}\" as media"},
        LiveCase{"input_gone", "gone.mkv", "out.ac3", "-c:a ac3", "The input \"{in}\" is not there any more"},
        LiveCase{"output_folder_gone", "film.mp4", "gone/out.ac3", "-c:a ac3",
                 "The folder of the output \"{out}\" does not exist"}));

}  // namespace
