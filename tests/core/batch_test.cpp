/*
 * Checks the batch path from dropped files to finished jobs: collecting and ordering paths,
 * filtering by suffix, choosing how many tracks to offer, loading media and building jobs. The
 * choices are checked on hand-made reports, while the BatchMedia tests make small files and drive
 * BatchLoader and BatchJobBuilder, whose results arrive as signals through the event loop. Loader
 * and builder share one MediaReader, which lets the build use the reports of the load as long as a
 * file is unchanged. The later tests also watch the helper processes that do the reading.
 */
#include "core/batch/batch_files.h"
#include "core/batch/batch_jobs.h"
#include "core/batch/batch_loader.h"
#include "core/batch/track_survey.h"
#include "core/process/process_tree.h"
#include "core/source/media_reader.h"
#include "core/source/mediainfo_probe.h"
#include "core_application.h"
#include "counting_probe.h"
#include "media_fixtures.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <QtConcurrentMap>
#include <QtConcurrentRun>
#include <atomic>

using namespace sonabrel;
using namespace sonabrel::test;

namespace {


// Makes the parent folders and a file that exists but holds no audio. The path is returned cleaned
// so that it can be compared as text with the paths in a result.
QString touch(const QString& path) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write("not media");
    return QDir::cleanPath(path);
}

// A hand-made report: `tracks` audio tracks, each {language, format, channels} ("" = not reported).
MediaReport report_with(const QList<QStringList>& tracks, int video = 0) {
    MediaReport report;
    report.readable = true;
    report.audio_count = static_cast<int>(tracks.size());
    if (video > 0) {
        report.video_count = video;
    }
    for (const QStringList& details : tracks) {
        AudioTrackReport track;
        track.language.value = details.value(0);
        track.format.value = details.value(1);
        track.channels.value = details.value(2);
        report.audio.append(track);
    }
    return report;
}

QList<MediaReport> with_counts(const QList<int>& counts) {
    QList<MediaReport> reports;
    for (int count : counts) {
        // Puts in `count` copies of one track, so that the reports differ in nothing but their
        // number of tracks.
        reports << report_with(QList<QStringList>(count, {"en", "AC-3", "6"}));
    }
    return reports;
}

QStringList labels(const TrackTable& table) {
    QStringList result;
    for (const TrackEntry& entry : table) {
        result << entry.label;
    }
    return result;
}

class BatchFolder : public ::testing::Test {
protected:
    void SetUp() override {
        // Waiting on signals needs a Qt application object, so it must exist before the test body
        // runs.
        ensure_core_application();
        // A fatal failure in SetUp skips the test body, so no test goes on without its folder.
        ASSERT_TRUE(dir.isValid());
    }
    QString path(const QString& relative) const {
        return QDir::cleanPath(QDir(dir.path()).filePath(relative));
    }
    // Removed from disk with its contents when the fixture is destroyed after each test.
    QTemporaryDir dir;
};

}  // namespace

TEST_F(BatchFolder, FoldersGiveEveryFileWithADotAtAnyDepthAndNamedFilesComeAsTheyAre) {
    touch(path("drop/a.mkv"));
    touch(path("drop/Sub/deeper/b.MP4"));
    touch(path("drop/Sub/no_dot"));
    touch(path("drop/.hidden.mkv"));
    touch(path("drop/weird name  two blanks.wav"));
    // This file has no dot either but is named directly, so it stays in the list; "no_dot" inside
    // the dropped folder is left out, as are the hidden file and the missing path.
    const QString named = touch(path("elsewhere/README"));
    const QStringList files =
        collect_batch_files({path("drop"), named, path("missing.mkv"), path("drop/a.mkv")});
    // One order for all: components without regard to case; the file given twice is listed twice.
    EXPECT_EQ(files, QStringList({path("drop/a.mkv"), path("drop/a.mkv"), path("drop/Sub/deeper/b.MP4"),
                                  path("drop/weird name  two blanks.wav"), path("elsewhere/README")}));
}

TEST(BatchOrder, ComponentsWithoutRegardToCaseThenPlainText) {
    struct Case {
        const char* a;
        const char* b;
        bool less;
    };
    // Sorting needs a strict order: equal paths must answer false, and the pair that differs only
    // in case is listed both ways round to show that exactly one direction is true.
    const Case cases[] = {
        {"/m/a.mkv", "/m/B.mkv", true},  // case-insensitive
        {"/m/B.mkv", "/m/a.mkv", false},
        {"/m/Z/x.mkv", "/m/a b.mkv", false},   // by component: "Z" after "a b"
        {"/m/ab/x.mkv", "/m/a/y.mkv", false},  // "a" is a shorter component than "ab"
        {"/m/a/y.mkv", "/m/a.mkv", true},      // the folder "a" before the file "a.mkv"
        {"/m/A.mkv", "/m/a.mkv", true},        // same without case: plain text decides
        {"/m/a.mkv", "/m/A.mkv", false},
        {"/m/a.mkv", "/m/a.mkv", false},
        {"/m/file10.mkv", "/m/file2.mkv", true},  // text, not numbers
    };
    for (const Case& c : cases) {
        EXPECT_EQ(batch_path_less(QString::fromUtf8(c.a), QString::fromUtf8(c.b)), c.less)
            << c.a << " < " << c.b;
    }
}

TEST(BatchSuffixes, FirstAppearanceCaseKeptAndFilterIgnoresCase) {
    const QStringList paths = {"/m/a.mkv", "/m/b.MKV", "/m/c.mp4", "/m/d.tar.mkv", "/m/README", "/m/e.mp4"};
    // "d.tar.mkv" counts as ".mkv". README has no suffix to offer, but it still comes back with
    // kFilterAll.
    EXPECT_EQ(batch_suffixes(paths), QStringList({".mkv", ".MKV", ".mp4"}));
    EXPECT_EQ(filter_batch_paths(paths, ".mkv"), QStringList({"/m/a.mkv", "/m/b.MKV", "/m/d.tar.mkv"}));
    EXPECT_EQ(filter_batch_paths(paths, ".MP4"), QStringList({"/m/c.mp4", "/m/e.mp4"}));
    EXPECT_EQ(filter_batch_paths(paths, kFilterAll), paths);
}

TEST(TrackSurvey, MostFrequentCountComparedAsTextWithTiesToTheFirst) {
    struct Case {
        QList<int> counts;
        int offered;
    };
    const Case cases[] = {
        {{2, 2, 2, 2, 2, 1, 1, 1}, 2},
        {{1, 1, 2, 2}, 1},     // a tie goes to the smaller count
        {{2, 2, 10, 10}, 10},  // "10" sorts before "2"
        {{3}, 3},
        {{}, 0},
    };
    // The table must have as many rows as the count says. {2, 2, 10, 10} is a tie, and as text
    // "10" comes before "2", so ten tracks are offered. No reports at all give 0 and an empty
    // table.
    for (const Case& c : cases) {
        EXPECT_EQ(most_frequent_track_count(with_counts(c.counts)), c.offered) << c.counts.size();
        EXPECT_EQ(survey_tracks(with_counts(c.counts)).size(), c.offered);
    }
    const TrackTable table = survey_tracks(with_counts({2, 2, 1}));
    // Labels count from 1 and fragments from 0, so the second row maps index 1.
    EXPECT_EQ(table[1].fragment, QStringLiteral(" -map 0:a:1 "));
}

TEST(TrackSurvey, LabelsCarryDetailsOnlyWhenEveryFileAgrees) {
    const MediaReport two = report_with({{"en", "AC-3", "6"}, {"de", "AAC", "2"}});
    const MediaReport one = report_with({{"en", "AC-3", "6"}});
    // A file that lacks the second track does not count as disagreeing about it: the details stay
    // although `one` has a single track.
    EXPECT_EQ(labels(survey_tracks({two, one, two})),
              QStringList({"Track #1   (en, AC-3, chnl 6)", "Track #2   (de, AAC, chnl 2)"}));

    for (const QStringList& other :
         {QStringList{"fr", "AC-3", "6"}, QStringList{"en", "DTS", "6"}, QStringList{"en", "AC-3", "2"}}) {
        // Each round changes one detail of the first track, be it language, format or channels,
        // and that is enough to strip both labels.
        const MediaReport differs = report_with({other, {"de", "AAC", "2"}});
        EXPECT_EQ(labels(survey_tracks({two, differs})), QStringList({"Track #1", "Track #2"}))
            << other.join(',');
    }
    // A disagreement on the second track makes the first one bare too.
    EXPECT_EQ(labels(survey_tracks({two, report_with({{"en", "AC-3", "6"}, {"de", "AAC", "6"}})})),
              QStringList({"Track #1", "Track #2"}));
    // What MediaInfo does not report reads "None".
    EXPECT_EQ(labels(survey_tracks({report_with({{"", "PCM", "2"}})})),
              QStringList({"Track #1   (None, PCM, chnl 2)"}));
}

// Real media: a folder of small files made by FFmpeg, read through the program's reader.
class BatchMedia : public BatchFolder {
protected:
    // Makes a short film with two sine tones as separate AC-3 tracks, both tagged with `language`,
    // so that either track can be picked by its index.
    QString two_tracks(const QString& name, const QString& language = "eng") {
        return make_media(dir.path(), name,
                          lavfi_video(0.4) + lavfi_sine(0.4) + lavfi_sine(0.4, 44100, 880) +
                              QStringList{"-map", "0:v", "-map", "1:a", "-map", "2:a", "-c:v", "mpeg4",
                                          "-c:a", "ac3", "-metadata:s:a", "language=" + language});
    }
    QString one_track(const QString& name) {
        return make_media(dir.path(), name, lavfi_sine(0.4) + QStringList{"-c:a", "flac"});
    }
    QString video_only(const QString& name) {
        return make_media(dir.path(), name, lavfi_video(0.4) + QStringList{"-c:v", "mpeg4"});
    }

    // The spy is attached before start() so that a quick finish cannot be missed. After a timeout
    // the spy may be empty, and first() on it would be invalid, so an empty load is returned. The
    // checks are EXPECT because ASSERT cannot be used in a function that returns a value.
    BatchLoad load(BatchLoader& loader, const QStringList& paths) {
        QSignalSpy done(&loader, &BatchLoader::finished);
        EXPECT_TRUE(loader.start(paths));
        EXPECT_TRUE(done.wait(60000));
        return done.isEmpty() ? BatchLoad{} : done.first().first().value<BatchLoad>();
    }
};

TEST_F(BatchMedia, EachFileIsParsedOnceFromLoadToJobs) {
    const QString first = two_tracks("b film.mkv");
    const QString second = two_tracks("A film.mkv");
    const QString music = one_track("music.flac");
    const QString silent = video_only("silent.mkv");
    const QString notes = touch(path("notes.txt"));
    ASSERT_FALSE(first.isEmpty() || second.isEmpty() || music.isEmpty() || silent.isEmpty());

    // The parse count is what this test measures: 5 after loading five files, still 5 after the
    // first build, and 7 once one film is rewritten and the other removed.
    CountingProbe parser;
    MediaReader reader(parser, QString(), 20000);
    BatchLoader loader(reader);
    QSignalSpy checking(&loader, &BatchLoader::checking);
    const BatchLoad loaded = load(loader, {dir.path()});
    EXPECT_EQ(loaded.paths(), QStringList({path("A film.mkv"), path("b film.mkv"), path("music.flac")}));
    EXPECT_EQ(loaded.without_audio, QStringList({notes, path("silent.mkv")}));
    EXPECT_EQ(no_audio_message(loaded.without_audio.size()).title, QStringLiteral("No Audio Tracks [2]"));
    EXPECT_EQ(no_audio_message(2).text,
              QStringLiteral(
                  "2 files not added to batch list\n\nReason:\n2 files did not contain any audio tracks"));
    EXPECT_EQ(
        no_audio_message(1).text,
        QStringLiteral("1 file not added to batch list\n\nReason:\n1 file did not contain any audio tracks"));
    ASSERT_FALSE(checking.isEmpty());
    EXPECT_EQ(checking.last().at(0).toInt(), 5);
    EXPECT_EQ(checking.last().at(1).toInt(), 5);
    EXPECT_EQ(parser.parses.load(), 5);

    // Two files with two tracks, one with one: two tracks offered, details differ (AC-3 and FLAC).
    EXPECT_EQ(labels(survey_tracks(loaded.reports())), QStringList({"Track #1", "Track #2"}));

    const BatchSetting setting{"AC3",      "\"/usr/bin/ffmpeg\"", "file input directory",
                               "Track #2", " -map 0:a:1 ",        "-c:a ac3 -b:a 224k "};
    BatchJobBuilder builder(reader);
    QSignalSpy built(&builder, &BatchJobBuilder::finished);
    QSignalSpy lines_ready(&builder, &BatchJobBuilder::built);
    // Only the setting and the paths are passed on; the reports come from the reader shared with
    // the loader.
    ASSERT_TRUE(builder.start(setting, loaded.paths()));
    EXPECT_FALSE(builder.start(setting, loaded.paths()));  // one build at a time
    ASSERT_TRUE(built.wait(60000));
    const BatchBuild build = built.first().first().value<BatchBuild>();
    EXPECT_EQ(parser.parses.load(), 5);  // the reports of the load were used
    // The music file has one track, so asking for Track #2 leaves it out of the jobs and names it
    // in missing_track. build_batch_job by itself would still return a job, with track_found
    // false.
    ASSERT_EQ(build.jobs.size(), 2);
    // A video input: track, language, delay (relative to video, as MediaInfo reports it) and channels.
    EXPECT_TRUE(QRegularExpression(QRegularExpression::escape(path("A film.[Audio#2][eng][delay ")) +
                                   "-?\\d+" + QRegularExpression::escape("ms][chnl 1].ac3"))
                    .match(build.jobs[0].output_path)
                    .hasMatch())
        << build.jobs[0].output_path;
    EXPECT_TRUE(build.jobs[1].command.contains(" -map 0:a:1 "));
    EXPECT_EQ(build.missing_track, QStringList({music}));
    // The lines passed on while the build ran are the jobs' lines, once each and in list order.
    QStringList streamed;
    // One signal carries a list of lines, so the lists are joined before they are compared with
    // the jobs.
    for (const QList<QVariant>& report : lines_ready) {
        streamed << report.first().toStringList();
    }
    EXPECT_EQ(streamed, QStringList({build.jobs[0].line, build.jobs[1].line}));
    const BatchMessage notice = left_out_notice(build, setting.track_label);
    EXPECT_EQ(notice.title, QStringLiteral("Not Added [1]"));
    EXPECT_EQ(notice.text,
              QStringLiteral("1 file not added to the Job Manager\n\nReason:\n1 file did not contain "
                             "Track #2\n\n") +
                  QDir::toNativeSeparators(music));

    // A file changed on disk since the load is parsed again; one gone is named with the reason.
    ASSERT_FALSE(two_tracks("b film.mkv", "spa").isEmpty());
    QFile::remove(second);
    // Without this, first() below would still return the result of the earlier build.
    built.clear();
    ASSERT_TRUE(builder.start(setting, loaded.paths()));
    ASSERT_TRUE(built.wait(60000));
    const BatchBuild again = built.first().first().value<BatchBuild>();
    // 5 + 2: the rewritten film is read once more and the removed one is tried, while the music
    // file's report is used again.
    EXPECT_EQ(parser.parses.load(), 7);
    ASSERT_EQ(again.jobs.size(), 1);
    EXPECT_TRUE(again.jobs[0].output_path.contains("[spa]")) << again.jobs[0].output_path;
    ASSERT_EQ(again.unreadable.size(), 1);
    EXPECT_TRUE(again.unreadable[0].startsWith(QDir::toNativeSeparators(second) + ": "));
    // The two are the unreadable film and the music file, which still lacks Track #2.
    EXPECT_TRUE(left_out_notice(again, setting.track_label).text.startsWith("2 files not added"));
}

TEST_F(BatchMedia, ALoadWithoutAudioAndASecondStartWhileBusy) {
    const QString silent = video_only("silent.mkv");
    ASSERT_FALSE(silent.isEmpty());
    MediaInfoProbe parser;
    MediaReader reader(parser, QStringLiteral(SONABREL_PROBE_HELPER), 20000);
    BatchLoader loader(reader);
    QSignalSpy done(&loader, &BatchLoader::finished);
    ASSERT_TRUE(loader.start({silent}));
    // The event loop has not run between the two calls, so the first load is still busy and the
    // second is refused.
    EXPECT_FALSE(loader.start({silent}));
    ASSERT_TRUE(done.wait(60000));
    const BatchLoad loaded = done.first().first().value<BatchLoad>();
    EXPECT_TRUE(loaded.files.isEmpty());
    EXPECT_EQ(loaded.without_audio, QStringList({silent}));
    EXPECT_FALSE(loader.running());
    // An empty selection loads nothing, and the loader is free again afterwards.
    EXPECT_TRUE(load(loader, {path("nothing here")}).files.isEmpty());
}

TEST_F(BatchMedia, AFileThatKeepsTheParserBusyIsGivenUpAndAClosedWindowStopsTheReading) {
    const QString fixture = QStringLiteral(SONABREL_FIXTURES_DIR "/slow-probe.mp4");
    ASSERT_TRUE(QFileInfo::exists(fixture))
        << "missing fixture " << fixture.toStdString()
        << ": the file that keeps the media parser busy for the best part of a minute belongs in the shared "
           "fixtures folder beside the repository (or configure SONABREL_FIXTURES_DIR)";
    const QString music = one_track("music.flac");
    MediaInfoProbe parser;
    {
        MediaReader reader(parser, QStringLiteral(SONABREL_PROBE_HELPER), 1500);
        BatchLoader loader(reader);
        // The limit refuses the slow file; the other file is read beside it all the same.
        const BatchLoad loaded = load(loader, {fixture, music});
        EXPECT_EQ(loaded.paths(), QStringList({music}));
        EXPECT_EQ(loaded.without_audio, QStringList({QFileInfo(fixture).absoluteFilePath()}));
    }
    // The killed helper may take a moment to be reaped on a loaded machine; it must not stay.
    EXPECT_TRUE(QTest::qWaitFor([] { return process_tree::descendants(process_tree::self()).isEmpty(); }, 5000));

    // The limit is far longer in this half, so it cannot be what ends the reading in time;
    // destroying the loader has to do that. The reader stands outside the block because the loader
    // refers to it and must go first.
    MediaReader reader(parser, QStringLiteral(SONABREL_PROBE_HELPER), 60000);
    QElapsedTimer clock;
    {
        BatchLoader loader(reader);
        QSignalSpy done(&loader, &BatchLoader::finished);
        ASSERT_TRUE(loader.start({fixture}));
        // The spy is attached after start(), so the wait relies on `collected` coming through the
        // event loop and not from within that call.
        QSignalSpy collected(&loader, &BatchLoader::collected);
        ASSERT_TRUE(collected.wait(10000));
        // The reading is under way once the helper runs.
        EXPECT_TRUE(QTest::qWaitFor([] { return !process_tree::descendants(process_tree::self()).isEmpty(); },
                                    10000));
        // Started as the last step of the block, so the time measured is that of the loader's
        // destructor.
        clock.start();
    }  // the window closed: its loader goes, and with it the reading
    EXPECT_LT(clock.elapsed(), 10000);
    EXPECT_TRUE(QTest::qWaitFor([] { return process_tree::descendants(process_tree::self()).isEmpty(); }, 5000));
}

TEST_F(BatchMedia, ReadsOnAllCoresThroughOneStayingHelperGiveTheLibrarysReports) {
    QStringList files;
    // These names would upset an option parser, a line-based exchange or a shell: a leading dash,
    // a line break, and quotes with a command substitution.
    for (const QString& name : {QStringLiteral("-starts with a dash.mkv"), QStringLiteral("line\nbreak.mkv"),
                                QStringLiteral("$(echo no) \"quoted\".mkv"), QStringLiteral("plain.mkv")}) {
        files << two_tracks(name);
        ASSERT_FALSE(files.last().isEmpty()) << name.toStdString();
    }
    files << touch(path("notes.txt")) << path("gone.mkv");
    MediaInfoProbe parser;
    MediaReader reader(parser, QStringLiteral(SONABREL_PROBE_HELPER), 20000);
    QThreadPool pool;
    pool.setMaxThreadCount(2);
    // blockingMapped keeps the order of its input, so reports[i] belongs to files[i] although two
    // threads share the reader.
    const QList<MediaReport> reports = QtConcurrent::blockingMapped(
        &pool, files, [&reader](const QString& file) { return reader.probe_here(file); });
    for (qsizetype i = 0; i < files.size(); ++i) {
        // Reads the same file without the MediaReader, as the reference. The text file and the
        // missing one are compared as well, so failed reads must agree too.
        const MediaReport library = parser.probe(files[i]);
        EXPECT_EQ(reports[i].readable, library.readable) << files[i].toStdString();
        EXPECT_EQ(reports[i].audio_count, library.audio_count) << files[i].toStdString();
        EXPECT_EQ(reports[i].audio.size(), library.audio.size()) << files[i].toStdString();
    }
    // The loop above would also pass if both sides failed alike, so one film is checked against
    // its known number of tracks.
    EXPECT_EQ(reports[0].audio_count, 2);

    // A helper that cannot be started is a refusal with its reason, on a worker too.
    MediaReader broken(parser, path("no-such-helper"), 20000);
    // files[3] is the film with the ordinary name, so the refusal comes from the helper path and
    // not from the file.
    const MediaReport refused =
        QtConcurrent::run(&pool, [&broken, &files] { return broken.probe_here(files[3]); }).result();
    EXPECT_FALSE(refused.readable);
    EXPECT_TRUE(refused.error.startsWith("The media reader")) << refused.error.toStdString();
}
