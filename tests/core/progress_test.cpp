/*
 * Follows a job from FFmpeg's status lines to its log file: lines are classified and read as a
 * percent, a tracker keeps the state they leave behind, a verdict is drawn from that state, and
 * the log is named and written. The order of the fed lines matters, because the verdict depends on
 * the last line and on the last percent that could be read. The log tests pass a fixed time, so
 * the file names are predictable and several logs compete for the same one.
 */
#include "core/jobs/progress.h"
#include "core/jobs/job_log.h"
#include "core/jobs/run_verdict.h"

#include <gtest/gtest.h>
#include <limits>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QtConcurrentMap>

#include <ostream>

using namespace sonabrel;

namespace {

// Builds the status line of an audio-only encode in which nothing but the time varies. The runs of
// blanks are kept as FFmpeg pads them, so the reader has to cope with them.
QString progress_line(const QString& time) {
    return QStringLiteral("size=     71kB time=") + time +
           QStringLiteral(" bitrate= 192.4kbits/s speed= 261x    ");
}

// One input line with the result expected from it. The table below covers the four kinds, and each
// kind other than Progress comes without a percent.
struct LineCase {
    // Also becomes the name of the generated test, so it must be unique and hold only letters,
    // digits and underscores.
    const char* name;
    QString line;
    // The track's length in milliseconds; nothing when it is unknown. Zero is treated as unknown
    // too.
    std::optional<double> duration_ms;
    ProgressLineKind kind;
    // Nothing when the time could not be read or there is no duration to measure it against.
    std::optional<double> percent;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LineCase. Without it a failure would print the struct's raw bytes.
void PrintTo(const LineCase& c, std::ostream* os) {
    *os << c.name;
}

class ProgressLines : public ::testing::TestWithParam<LineCase> {};

TEST_P(ProgressLines, AreClassifiedAndRead) {
    const LineCase& c = GetParam();
    const ProgressLine read = read_progress_line(c.line, c.duration_ms);
    EXPECT_EQ(read.kind, c.kind);
    // An exact comparison, which works because the percent is cut to one decimal: 12.345 s of 100
    // s is read as 12.3.
    EXPECT_EQ(read.percent, c.percent);
    // An error text is present exactly when the line is unreadable; a skipped time is not an
    // error.
    EXPECT_EQ(read.error.isEmpty(), c.kind != ProgressLineKind::Unreadable);
}

// The percent is time over duration: 00:01:39.40 is 99400 ms, which is 99.4 of 100000 ms, and
// 00:01:41.20 gives 101.2, so values just past 100 are kept. The time is the third blank-separated
// field, with or without "time=" before it, so a line with only two fields is unreadable when a
// duration is known. "size=" has to stand as a field of its own: joined to its value it makes the
// line Other. "Lsize=" is accepted only in the video form, after "frame=".
INSTANTIATE_TEST_SUITE_P(
    Progress, ProgressLines,
    ::testing::Values(
        LineCase{"almost_complete", progress_line("00:01:39.40"), 100000, ProgressLineKind::Progress, 99.4},
        LineCase{"just_below", progress_line("00:01:38.90"), 100000, ProgressLineKind::Progress, 98.9},
        LineCase{"one_decimal", progress_line("00:00:12.345"), 100000, ProgressLineKind::Progress, 12.3},
        LineCase{"past_the_end", progress_line("00:01:41.20"), 100000, ProgressLineKind::Progress, 101.2},
        LineCase{"hours", progress_line("01:00:00.00"), 7200000, ProgressLineKind::Progress, 50.0},
        LineCase{"seconds_only", progress_line("30"), 60000, ProgressLineKind::Progress, 50.0},
        LineCase{"time_without_name", "size= 1kB 00:00:30.00 x", 60000, ProgressLineKind::Progress, 50.0},
        LineCase{"blanks_around", "  size=\t 1kB   time=00:00:06.00\r", 60000, ProgressLineKind::Progress,
                 10.0},
        LineCase{"not_available", "size=       0kB time=N/A bitrate=N/A speed=N/A", 100000,
                 ProgressLineKind::TimeSkipped, std::nullopt},
        LineCase{"not_a_number", progress_line("00:nan:01"), 100000, ProgressLineKind::TimeSkipped,
                 std::nullopt},
        LineCase{"empty_time", progress_line(""), 100000, ProgressLineKind::TimeSkipped, std::nullopt},
        LineCase{"two_fields", "size= 12kB", 100000, ProgressLineKind::Unreadable, std::nullopt},
        LineCase{"only_size", "size=", 100000, ProgressLineKind::Unreadable, std::nullopt},
        LineCase{"without_duration", progress_line("00:00:01.00"), std::nullopt, ProgressLineKind::Progress,
                 std::nullopt},
        LineCase{"two_fields_without_duration", "size= 12kB", std::nullopt, ProgressLineKind::Progress,
                 std::nullopt},
        LineCase{"zero_duration_counts_as_none", progress_line("00:00:01.00"), 0.0,
                 ProgressLineKind::Progress, std::nullopt},
        LineCase{"size_joined_to_its_value", "size=12345678kB time=00:00:01.00", 100000,
                 ProgressLineKind::Other, std::nullopt},
        LineCase{"final_line_of_old_ffmpeg", "Lsize= 1kB time=00:00:01.00", 100000, ProgressLineKind::Other,
                 std::nullopt},
        // With a kept cover FFmpeg writes a picture stream too, and its video fields come first.
        LineCase{"video_form_with_a_picture",
                 "frame=    1 fps=0.0 q=-1.0 size=      71kB time=00:00:49.70 bitrate= 11.7kbits/s speed=9.9x",
                 100000, ProgressLineKind::Progress, 49.7},
        LineCase{"video_form_final_line",
                 "frame=    1 fps=0.0 q=-1.0 Lsize=     104kB time=00:01:39.40 bitrate= 8.6kbits/s speed=5.94x",
                 100000, ProgressLineKind::Progress, 99.4},
        LineCase{"video_form_without_size", "frame=    1 fps=0.0 q=-1.0 time=00:00:01.00", 100000,
                 ProgressLineKind::Other, std::nullopt},
        LineCase{"video_form_size_too_short", "frame=    1 fps=0.0 q=-1.0 size= 12kB", 100000,
                 ProgressLineKind::Unreadable, std::nullopt},
        LineCase{"error_message", "Error while decoding stream #0:0: Invalid data", 100000,
                 ProgressLineKind::Other, std::nullopt},
        LineCase{"empty", "", 100000, ProgressLineKind::Other, std::nullopt},
        // Absurd times are held in range instead of overflowing the bar's whole number.
        LineCase{"absurd_time_on_a_one_millisecond_track", progress_line("99999999:00:00"), 1.0,
                 ProgressLineKind::Progress, kMaxPercent},
        LineCase{"parts_adding_up_to_infinity", progress_line("1e308:1e308:1e308"), 1000.0,
                 ProgressLineKind::Progress, kMaxPercent},
        LineCase{"negative_time", progress_line("-5"), 100000, ProgressLineKind::Progress, 0.0}),
    [](const ::testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

TEST(Progress, DisplayTextCollapsesWhiteSpace) {
    EXPECT_EQ(display_text(QStringLiteral("  size=     71kB \t time=00:00:03.02   ")),
              QStringLiteral("size= 71kB time=00:00:03.02"));
    // Text made only of white space collapses to nothing, not to a single blank.
    EXPECT_EQ(display_text(QStringLiteral(" \t ")), QString());
    EXPECT_TRUE(is_progress_line(QStringLiteral("  size=  1kB")));
    // Leading blanks are ignored, but the word has to be "size=" exactly; a longer word is
    // ordinary text.
    EXPECT_FALSE(is_progress_line(QStringLiteral("sizes= 1kB")));
}

TEST(Progress, BarShowsTheIntegerPart) {
    EXPECT_EQ(bar_value(99.4), 99);
    // Cut off, not rounded: a bar showing 99 would suggest that the run had reached the success
    // limit.
    EXPECT_EQ(bar_value(98.9), 98);
    EXPECT_EQ(bar_value(101.2), 101);
    EXPECT_EQ(bar_value(0.0), 0);
    // The value must be limited before it becomes an int, since converting a double outside the
    // range of int is undefined behaviour.
    EXPECT_EQ(bar_value(1e300), static_cast<int>(kMaxPercent));
    EXPECT_EQ(bar_value(std::numeric_limits<double>::infinity()), static_cast<int>(kMaxPercent));
    EXPECT_EQ(bar_value(-1e300), 0);
    // NaN compares false with everything, so an ordinary range limit would let it through; it
    // needs its own answer, which is 0.
    EXPECT_EQ(bar_value(std::numeric_limits<double>::quiet_NaN()), 0);
}

TEST(ProgressTracker, FollowsTheLastLineAndKeepsThePercentOverSkippedTimes) {
    ProgressTracker tracker(100000);
    // Before the first line the error state is empty, neither "yes" nor "no".
    EXPECT_EQ(tracker.progress_error(), QString());
    EXPECT_EQ(tracker.percent(), 0.0);
    tracker.feed(progress_line("00:00:50.00"));
    EXPECT_EQ(tracker.progress_error(), QStringLiteral("no"));
    EXPECT_EQ(tracker.bar(), 50);
    // Any line that is not progress turns the state to "yes", whatever it says; the next progress
    // line turns it back.
    tracker.feed(QStringLiteral("[aac @ 0x55] Too many bits"));
    EXPECT_EQ(tracker.progress_error(), QStringLiteral("yes"));
    // A line without a usable time still counts as progress and clears the error, but the percent
    // stays at the 50 read before.
    tracker.feed(QStringLiteral("size=       0kB time=N/A bitrate=N/A"));
    EXPECT_EQ(tracker.progress_error(), QStringLiteral("no"));
    EXPECT_EQ(tracker.percent(), 50.0);
    // Even an empty line counts as the last line. That progress was seen once is remembered;
    // whether the last line was progress is not.
    tracker.feed(QString());
    EXPECT_TRUE(tracker.progress_seen());
    EXPECT_FALSE(tracker.last_line_was_progress());
}

// The percent is 100 from the start, so that the verdict's 99 percent limit cannot fail a run
// whose length is unknown. Repeated progress lines leave it unchanged.
TEST(ProgressTracker, WithoutDurationThePercentIsFixedAtHundred) {
    ProgressTracker tracker(std::nullopt);
    EXPECT_FALSE(tracker.has_duration());
    EXPECT_EQ(tracker.percent(), 100.0);
    for (int i = 0; i < 50; ++i) {
        tracker.feed(progress_line("00:00:01.00"));
    }
    EXPECT_TRUE(tracker.last_line_was_progress());
    EXPECT_EQ(tracker.percent(), 100.0);
}

TEST(ProgressTracker, UnreadableLineCountsAsAnError) {
    ProgressTracker tracker(100000);
    const ProgressLine read = tracker.feed(QStringLiteral("size= 12kB   "));
    EXPECT_EQ(read.kind, ProgressLineKind::Unreadable);
    // The line begins like progress, so progress counts as seen, yet it leaves the same error
    // state as a foreign message.
    EXPECT_EQ(tracker.progress_error(), QStringLiteral("yes"));
    EXPECT_TRUE(tracker.progress_seen());
    // The message quotes the line in its display form: the three trailing blanks are gone before
    // the closing quote.
    EXPECT_EQ(unreadable_line_message(QStringLiteral("size= 12kB   "), read.error),
              QStringLiteral("There was an error:\n\n\"size= 12kB\"\n\nAdditional info: ") + read.error +
                  QStringLiteral("\n\nWould you like to report the error on the github tracker?"));
}

// 62 dashes with a line break on both sides; it stands before and after the verdict's log text.
const QString kFrame = QStringLiteral("\n") + QString(62, QLatin1Char('-')) + QStringLiteral("\n");

TEST(RunVerdict, SucceedsOnlyWithProgressLastAtLeast99PercentAndTheOutput) {
    ProgressTracker tracker(100000);
    tracker.feed(progress_line("00:01:39.40"));
    EXPECT_EQ(tracker.percent(), 99.4);
    const Verdict done = judge_run(tracker, true, QStringLiteral("\"/o/film.ac3\""), QStringLiteral("AC3"),
                                   QStringLiteral("film"));
    EXPECT_EQ(done.outcome, VerdictOutcome::Completed);
    EXPECT_TRUE(done.write_log);
    EXPECT_EQ(done.text,
              kFrame + QStringLiteral("Job Completed!\n\nOutput file is: \n\"/o/film.ac3\"") + kFrame);
    EXPECT_TRUE(done.box_text.isEmpty());

    // The same tracker with only the output file missing. The outcome changes, no log is asked
    // for, and the message goes to a box instead of the log text.
    const Verdict missing = judge_run(tracker, false, QStringLiteral("\"/o/film.ac3\""),
                                      QStringLiteral("AC3"), QStringLiteral("film"));
    EXPECT_EQ(missing.outcome, VerdictOutcome::OutputMissing);
    EXPECT_FALSE(missing.write_log);
    EXPECT_EQ(missing.box_title, QStringLiteral("Error!"));
    EXPECT_EQ(missing.box_text,
              QStringLiteral("There was an error in job:\n\n\"Codec : AC3  |  film\"\n\n Please run "
                             "job with program in debug mode"));

    const QString error_text =
        kFrame + QStringLiteral("\nThere was an error, run the job in debug mode to troubleshoot\n") + kFrame;
    // Another progress line, but at 98.9 percent. The last line is good and the output exists, so
    // the percent alone makes this run fail.
    tracker.feed(progress_line("00:01:38.90"));
    EXPECT_EQ(tracker.bar(), 98);
    const Verdict short_run =
        judge_run(tracker, true, QStringLiteral("\"x\""), QStringLiteral("AC3"), "film");
    EXPECT_EQ(short_run.outcome, VerdictOutcome::Failed);
    EXPECT_TRUE(short_run.write_log);
    EXPECT_EQ(short_run.text, error_text);
    // The window may still close by itself: the last line was a progress line.
    EXPECT_TRUE(tracker.last_line_was_progress());

    // This overload takes the tracker's two facts directly: whether the last line was progress,
    // and the percent. Here 100 percent does not help, because the last line was something else.
    const Verdict error_last = judge_run(false, 100.0, true, QStringLiteral("\"x\""), "AC3", "film");
    EXPECT_EQ(error_last.outcome, VerdictOutcome::Failed);
    // The limit is inclusive: exactly 99.0 completes.
    EXPECT_EQ(judge_run(true, 99.0, true, "\"x\"", "AC3", "film").outcome, VerdictOutcome::Completed);
}

TEST(RunVerdict, WithoutDurationAProgressLineLastSucceeds) {
    ProgressTracker tracker(std::nullopt);
    tracker.feed(QStringLiteral("Guessed Channel Layout for Input Stream #0.0 : stereo"));
    // A time of N/A is enough here, since the line is still progress and the percent is fixed at
    // 100.
    tracker.feed(progress_line("N/A"));
    EXPECT_EQ(judge_run(tracker, true, "\"o\"", "FLAC", "in").outcome, VerdictOutcome::Completed);
    tracker.feed(QStringLiteral("Conversion failed!"));
    EXPECT_EQ(judge_run(tracker, true, "\"o\"", "FLAC", "in").outcome, VerdictOutcome::Failed);
}

// An evening hour, to show the twelve-hour stamp: 21:05:33 appears in the name as 09.05.33, and
// the date as month, day and two-digit year.
const QDateTime kEvening(QDate(2024, 3, 7), QTime(21, 5, 33));

TEST(JobLog, NameHoldsStampAndInputName) {
    EXPECT_EQ(job_log_file_name(QStringLiteral("/media/film.mkv"), kEvening),
              QStringLiteral("03-07-24 - 09.05.33-[film.mkv]-log.txt"));
    EXPECT_EQ(job_log_name_part(QStringLiteral("/media/ spaced name.mkv  ")),
              QStringLiteral("spaced name.mkv"));

    // 56 letters and the four characters of ".mkv" make 60. The cut at 50 takes the extension away
    // as well and leaves 50 letters.
    const QString sixty = QString(56, QLatin1Char('a')) + QStringLiteral(".mkv");
    EXPECT_EQ(job_log_name_part(QStringLiteral("/m/") + sixty), QString(50, QLatin1Char('a')));
    // Cut at 50 characters, then trimmed again.
    const QString blank_at_cut = QString(49, QLatin1Char('b')) + QStringLiteral(" rest of the name.mkv");
    // The blank is the fiftieth character, so it survives the cut and is then trimmed, leaving 49.
    EXPECT_EQ(job_log_name_part(blank_at_cut), QString(49, QLatin1Char('b')));
}

TEST(JobLog, SameSecondGetsItsOwnFile) {
    QTemporaryDir dir;
    // None of these nested folders exists yet, so writing the log has to create the whole path.
    const QString folder = QDir(dir.path()).filePath(QStringLiteral("Runtime/logs/manual_auto"));
    const auto first =
        write_job_log(folder, QStringLiteral("/m/film.mkv"), QByteArray("first – é"), kEvening);
    const auto second =
        write_job_log(folder, QStringLiteral("/m/film.mkv"), QByteArray("second"), kEvening);
    // Checked before the paths are dereferenced below; both are empty optionals when writing
    // fails.
    ASSERT_TRUE(first && second);
    EXPECT_NE(*first, *second);
    EXPECT_TRUE(first->endsWith(QStringLiteral("/03-07-24 - 09.05.33-[film.mkv]-log.txt")));
    QFile file(*first);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Read after the second write, so this also shows that the first log was not overwritten.
    EXPECT_EQ(file.readAll(), QString::fromUtf8("first – é").toUtf8());
}

TEST(JobLog, LogsWrittenAtOnceFromSeveralThreadsKeepTheirOwnFiles) {
    QTemporaryDir dir;
    const QString folder = QDir(dir.path()).filePath(QStringLiteral("logs"));
    QList<QByteArray> texts;
    // The number makes each text different, so a mix-up between files shows, and the 100000 bytes
    // of filling make an incomplete write easier to notice.
    for (int n = 0; n < 16; ++n) {
        texts.append(QByteArray("log ") + QByteArray::number(n) + QByteArray(100000, 'x'));
    }
    // The results come back in the order of the inputs whichever thread finishes first, so
    // paths[n] belongs to texts[n].
    const QList<std::optional<QString>> paths = QtConcurrent::blockingMapped(texts, [&](const QByteArray& text) {
        return write_job_log(folder, QStringLiteral("/m/film.mkv"), text, kEvening);
    });
    QSet<QString> distinct;
    for (qsizetype n = 0; n < paths.size(); ++n) {
        ASSERT_TRUE(paths[n].has_value());
        distinct.insert(*paths[n]);
        QFile file(*paths[n]);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), texts[n]);
    }
    // 16 texts must give 16 different paths; two threads that picked the same name would make the
    // set smaller.
    EXPECT_EQ(distinct.size(), texts.size());
    // Nothing else is left in the folder: no empty reservations, no temporary files.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), texts.size());
}

TEST(JobLog, FolderThatCannotBeMadeWritesNothing) {
    QTemporaryDir dir;
    // An ordinary file takes the folder's name, so no folder can be made beneath it. Unlike a
    // write-protected folder, this also holds when the tests run as root.
    const QString blocker = QDir(dir.path()).filePath(QStringLiteral("logs"));
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_FALSE(write_job_log(blocker + QStringLiteral("/manual_auto"), QStringLiteral("/m/film.mkv"),
                               QByteArray("text"), kEvening));
}

}  // namespace
