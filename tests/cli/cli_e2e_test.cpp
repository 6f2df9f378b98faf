// sonabrel-cli as a user runs it, with the real FFmpeg and libmediainfo on files made here, without a
// display: a folder converted two jobs at a time, bad input named while the rest converts, the job
// queue filled, listed, run and cleared, a plan run in another folder, and Ctrl+C or SIGTERM in the
// middle of a run.
#include "core/commands/job_line.h"
#include "core/queue/job_store_format.h"
#include "core/source/mediainfo_probe.h"
#include "core_application.h"
#include "media_fixtures.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>

using namespace sonabrel;

namespace {

// Milliseconds, so two minutes. It bounds a whole run of the program, both in Cli::run and for the
// shell that executes a planned command, so that a hung conversion fails its test instead of
// stalling the suite.
constexpr int kRunLimitMs = 120000;

// What one finished run left behind. A status of -1 stands for a run that did not exit by itself,
// such as a crash, and so cannot be mistaken for the 0, 1 or 2 the tests expect.
struct Result {
    int status = -1;
    QString out;
    QString err;

    // Empty parts are dropped, so the newline that ends the text does not count as a line and
    // size() gives the number of messages.
    QStringList err_lines() const { return err.split('\n', Qt::SkipEmptyParts); }
    // Reads standard output as one JSON object per line, which holds for runs with --json. A line
    // that is not JSON becomes an empty object rather than disappearing, so stray text still
    // changes the count and the list of event names.
    QList<QJsonObject> events() const {
        QList<QJsonObject> objects;
        for (const QString& line : out.split('\n', Qt::SkipEmptyParts)) {
            objects << QJsonDocument::fromJson(line.toUtf8()).object();
        }
        return objects;
    }
};

// The environment of a machine without a display.
QProcessEnvironment headless() {
    // Starts from the environment of the test itself, because PATH has to survive for the program
    // to find FFmpeg. The loop then takes out the display variables alone.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        environment.remove(name);
    }
    return environment;
}

// sonabrel-cli with a home of its own, started in `folder`.
struct Cli {
    // Holds the queue, the config and the logs of this Cli and is deleted with it. Two Cli objects
    // share nothing, which lets a test use a second one as another installation.
    QTemporaryDir home;
    // Read at each start, so a test can change it beforehand: one replaces PATH to hide FFmpeg,
    // another adds a marker that the child processes inherit.
    QProcessEnvironment environment = headless();

    // The caller owns the process, so it can still be running when this returns; the signal test
    // depends on that, while run() waits for the end. Without a folder the program starts in its
    // home, so relative inputs need the folder argument.
    void start(QProcess& process, const QStringList& arguments, const QString& folder = {}) {
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(folder.isEmpty() ? home.path() : folder);
        process.start(SONABREL_CLI, QStringList{"--home", home.path()} + arguments);
        ASSERT_TRUE(process.waitForStarted(10000));
    }

    // Waits for the program to end before reading both streams, so the Result holds their full
    // text. A timeout is recorded with EXPECT, since the ASSERT macros cannot be used in a
    // function that returns a value.
    Result run(const QStringList& arguments, const QString& folder = {}) {
        QProcess process;
        start(process, arguments, folder);
        EXPECT_TRUE(process.waitForFinished(kRunLimitMs)) << arguments.join(' ').toStdString();
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                QString::fromUtf8(process.readAllStandardOutput()),
                QString::fromUtf8(process.readAllStandardError())};
    }

    // Decodes the store directly instead of asking the program, so the tests have a second view of
    // the queue. A store that was never written gives an empty list, the same as an empty queue,
    // but one that cannot be decoded gives "<unreadable>" and fails a comparison with an empty
    // list.
    QStringList stored_lines() const {
        QFile file(QDir(home.path()).filePath("Runtime/jobs.dat"));
        if (!file.open(QIODevice::ReadOnly)) {
            return {};
        }
        return decode_job_store(file.readAll()).lines.value_or(QStringList{"<unreadable>"});
    }
    // Names of the log files in one subfolder of the logs. A folder that was never made gives an
    // empty list, so the callers' check on size() covers that case too.
    QStringList logs(const QString& folder) const {
        return QDir(QDir(home.path()).filePath("Runtime/logs/" + folder)).entryList(QDir::Files);
    }
};

// The delay tag MediaInfo's report gives the first audio track of a Matroska file with video.
QString delay_of(const QString& input, int track) {
    MediaInfoProbe probe;
    // The track index counts from 0 while the file names count from 1: delay_of(one, 1) gives the
    // delay for the name with [Audio#2]. A missing track or an unreported delay gives "0", which
    // matches a [delay 0ms] tag.
    const MediaReport report = probe.probe(input);
    const AudioTrackReport* audio = report.track(track);
    return audio != nullptr && audio->video_delay.reported() ? audio->video_delay.value : "0";
}

// The probe answers with codec, channels and seconds separated by commas. The size is asserted
// first because at() must not be reached with fewer fields, as for a file that is missing or has
// no audio. The tenth of a second of tolerance leaves room for codecs that pad to whole frames.
void expect_audio(const QString& path, const QString& codec, int channels, double seconds) {
    const QStringList probed = test::probe_audio(path).split(',');
    ASSERT_EQ(probed.size(), 3) << path.toStdString() << " " << probed.join(',').toStdString();
    EXPECT_EQ(probed.at(0), codec) << path.toStdString();
    EXPECT_EQ(probed.at(1).toInt(), channels) << path.toStdString();
    EXPECT_NEAR(probed.at(2).toDouble(), seconds, 0.1) << path.toStdString();
}

// GoogleTest builds a new fixture for each test, so each starts with an empty media folder and a
// home without jobs or logs. Checks such as "one log file" or "an empty store" depend on this.
class CliRuns : public ::testing::Test {
protected:
    // A failed ASSERT here keeps the test body from running, so a machine without FFmpeg reports
    // that one reason instead of a string of failed conversions.
    void SetUp() override {
        test::ensure_core_application();
        ASSERT_FALSE(test::find_on_path("ffmpeg").isEmpty()) << "FFmpeg is not installed";
        ASSERT_TRUE(media.isValid());
    }

    // The name may contain subfolders, as in "films/sub/song two.mka", so they are created before
    // FFmpeg writes there. The returned path is the absolute form that the messages and events are
    // compared with.
    QString make(const QString& name, const QStringList& arguments) {
        QDir().mkpath(QFileInfo(media.filePath(name)).path());
        const QString path = test::make_media(media.path(), name, arguments);
        EXPECT_FALSE(path.isEmpty()) << name.toStdString();
        return path;
    }

    // Video and two audio tracks (English stereo, Spanish mono).
    QString film(const QString& name, double seconds = 1.5) {
        // FFmpeg numbers the inputs in the order given: 0 is the video, 1 and 2 are the tones. The
        // -ac:a:N and -metadata:s:a:N options count the audio tracks of the output instead, so a:0
        // becomes the stereo English track and a:1 the mono Spanish one. The expected names and
        // channel counts rest on this order.
        return make(name, test::lavfi_video(seconds) + test::lavfi_sine(seconds) +
                              test::lavfi_sine(seconds, 44100, 880) +
                              QStringList{"-map", "0:v", "-map", "1:a", "-map", "2:a", "-c:v", "mpeg4",
                                          "-c:a", "ac3", "-ac:a:0", "2", "-ac:a:1", "1", "-metadata:s:a:0",
                                          "language=eng", "-metadata:s:a:1", "language=spa"});
    }
    // One mono track without a language, so its outputs carry the short name: "a.flac" gives
    // "[Audio#1][chnl 1]" with neither a language nor a delay tag.
    QString song(const QString& name, double seconds = 1.0) {
        return make(name, test::lavfi_sine(seconds) + QStringList{"-c:a", "flac"});
    }

    QTemporaryDir media;
    Cli cli;
};

TEST_F(CliRuns, AFolderOfThreeFilesIsConvertedTwoJobsAtATimeAndTheFileWithoutTheTrackIsNamed) {
    const QString one = film("films/film one.mkv");
    // Audio only, two tracks: two streams in all, so all four tags.
    const QString two =
        make("films/sub/song two.mka", test::lavfi_sine(1.0) + test::lavfi_sine(1.0, 44100, 660) +
                                           QStringList{"-map", "0:a", "-map", "1:a", "-c:a", "flac",
                                                       "-ac:a:1", "2", "-metadata:s:a", "language=spa"});
    const QString single = song("films/single.flac");
    QFile notes(media.filePath("films/notes.txt"));
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.write("not media\n");
    notes.close();

    // The folder is passed, not the files, so the run has to find the song in films/sub by itself
    // and has to sort out the two files it cannot use.
    const Result result = cli.run(
        {"convert", "--codec", "flac", "--track", "2", "--jobs", "2", "--json", media.filePath("films")});
    ASSERT_EQ(result.status, 0) << result.err.toStdString();

    const QString out_one =
        media.filePath("films/film one.[Audio#2][spa][delay " + delay_of(one, 1) + "ms][chnl 1].flac");
    const QString out_two = media.filePath("films/sub/song two.[Audio#2][spa][delay 0ms][chnl 2].flac");
    expect_audio(out_one, "flac", 1, 1.5);
    expect_audio(out_two, "flac", 2, 1.0);
    EXPECT_FALSE(QFileInfo::exists(media.filePath("films/single.[Audio#2][chnl 1].flac")));

    // The file without track 2 and the one without audio are named on one line each; neither fails
    // the run (found in a folder, they are left out as the batch window leaves them out).
    EXPECT_TRUE(result.err_lines().contains("sonabrel-cli: " + single + ": has no audio track 2"))
        << result.err.toStdString();
    EXPECT_TRUE(result.err_lines().contains("sonabrel-cli: " + notes.fileName() +
                                            ": does not contain any audio streams"))
        << result.err.toStdString();

    // Both jobs started before either ended; each ended with its verdict; the run left its log.
    QStringList kinds;
    for (const QJsonObject& event : result.events()) {
        kinds << event.value("event").toString();
    }
    // Two "started" in a row show the overlap: with one job at a time, the first would have to end
    // before the second could start. Both skipped files are reported before the first job starts.
    const QStringList expected_start{"skipped", "skipped", "started", "started"};
    ASSERT_GE(kinds.size(), 6) << result.out.toStdString();
    EXPECT_EQ(kinds.mid(0, 4), expected_start) << result.out.toStdString();
    EXPECT_EQ(kinds.count("ended"), 2);
    EXPECT_EQ(kinds.last(), "finished");
    // Two parallel jobs may end in either order, so the outputs are collected and sorted before
    // they are compared. The expected list is already in sorted order, as "films/film one" comes
    // before "films/sub".
    QStringList outputs;
    for (const QJsonObject& event : result.events()) {
        if (event.value("event") == "ended") {
            EXPECT_EQ(event.value("verdict").toString(), "completed");
            outputs << event.value("output").toString();
        }
        // Job numbers count from 1 and follow the order of the files, so job 1 is the film. It
        // lasts 1.5 seconds, about 1500 ms, and the limit of 1000 leaves room for rounding by the
        // container.
        if (event.value("event") == "started" && event.value("job").toInt() == 1) {
            EXPECT_EQ(event.value("codec").toString(), "FLAC");
            EXPECT_EQ(event.value("input").toString(), one);
            EXPECT_GT(event.value("duration_ms").toDouble(), 1000.0);
        }
    }
    outputs.sort();
    EXPECT_EQ(outputs, QStringList({out_one, out_two}));
    EXPECT_EQ(result.events().last().value("completed").toInt(), 2);
    EXPECT_EQ(cli.logs("job_manager_multi").size(), 1);
    // The job queue the windows show was not touched.
    EXPECT_EQ(cli.stored_lines(), QStringList());

    // Converted again, the outputs exist: they are renamed first, as queued jobs rename them.
    const Result again =
        cli.run({"convert", "--codec", "FLAC", "--track", "2", media.filePath("films/film one.mkv")});
    ASSERT_EQ(again.status, 0) << again.err.toStdString();
    EXPECT_TRUE(again.out.contains("completed: " + out_one)) << again.out.toStdString();
    // The new output takes over the plain name and the earlier one gets [old_file] before its
    // extension. replace() changes the string it is called on, hence the copy of out_one.
    EXPECT_TRUE(QFileInfo::exists(QString(out_one).replace("[chnl 1].flac", "[chnl 1][old_file].flac")));
}

// With [output] keep_tags = yes in config.ini, what sonabrel-cli converts keeps the input's tags
// and cover; the job line it would queue says so too.
TEST_F(CliRuns, KeepTagsInConfigIniKeepsTheSongsTagsAndCover) {
    const QString cover = make("cover.png", {"-f", "lavfi", "-i", "color=c=red:s=32x32", "-frames:v", "1"});
    // Input 0 is the tone and input 1 the picture. Copying the video stream keeps the cover a PNG
    // inside the MP3, which is what the probe of the converted file looks for later.
    const QString tagged = make("tagged.mp3", test::lavfi_sine(1.0) +
                                                  QStringList{"-i", cover, "-map", "0", "-map", "1", "-c:a",
                                                              "libmp3lame", "-c:v", "copy", "-disposition:v",
                                                              "attached_pic", "-metadata", "title=Kept Title",
                                                              "-metadata", "artist=Kept Artist"});
    // The program has not run in this home yet, so Runtime does not exist, and QFile does not
    // create folders. The setting has to be in place before the first run reads it.
    ASSERT_TRUE(QDir(cli.home.path()).mkpath("Runtime"));
    QFile config(QDir(cli.home.path()).filePath("Runtime/config.ini"));
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    config.write("[output]\nkeep_tags = yes\n");
    config.close();

    const Result result = cli.run({"convert", "--codec", "flac", "--output-dir", media.filePath("out"), tagged});
    ASSERT_EQ(result.status, 0) << result.err.toStdString() << result.out.toStdString();
    // The output name is looked up rather than spelled out, and the count of one also shows that
    // the cover did not lead to a second file.
    const QStringList made = QDir(media.filePath("out")).entryList({"*.flac"}, QDir::Files);
    ASSERT_EQ(made.size(), 1) << made.join(", ").toStdString();
    const QString output = media.filePath("out/" + made.first());
    expect_audio(output, "flac", 1, 1.0);
    QProcess ffprobe;
    ffprobe.start(test::find_on_path("ffprobe"), {"-v", "error", "-show_entries",
                                                   "format_tags=title,artist:stream=codec_name:stream_disposition=attached_pic",
                                                   "-of", "compact", output});
    ASSERT_TRUE(ffprobe.waitForFinished(60000));
    const QString probed = QString::fromUtf8(ffprobe.readAllStandardOutput());
    EXPECT_TRUE(probed.contains("tag:title=Kept Title")) << probed.toStdString();
    EXPECT_TRUE(probed.contains("tag:artist=Kept Artist")) << probed.toStdString();
    // The compact format puts one stream on one line with its fields joined by "|", so this text
    // proves that the PNG stream itself is marked as the attached picture.
    EXPECT_TRUE(probed.contains("codec_name=png|disposition:attached_pic=1")) << probed.toStdString();

    const Result planned = cli.run({"convert", "--codec", "flac", "--dry-run", tagged});
    ASSERT_EQ(planned.status, 0) << planned.err.toStdString();
    EXPECT_TRUE(planned.out.contains("-map_chapters 0 -map_metadata 0")) << planned.out.toStdString();
}

TEST_F(CliRuns, BadInputIsNamedOnOneLineWhileTheOtherInputsStillConvert) {
    const QString good = song("good.flac");
    const QString text =
        make("notes.mkv", {"-f", "lavfi", "-i", "testsrc=duration=0.2:size=32x32", "-c:v", "mpeg4"});
    const QString missing = media.filePath("missing.mkv");
    const Result result = cli.run({"convert", "--codec", "opus", good, missing, text});
    // An input named on the command line that cannot be used makes the status 1 even though the
    // good file is converted. The same kind of file found inside a folder is skipped and leaves
    // the status at 0.
    EXPECT_EQ(result.status, 1);
    EXPECT_TRUE(result.err_lines().contains("sonabrel-cli: " + missing + ": no such file or folder"))
        << result.err.toStdString();
    EXPECT_TRUE(result.err_lines().contains("sonabrel-cli: " + text + ": does not contain any audio streams"))
        << result.err.toStdString();
    // Opus is made stereo by default; the name tells the track's own channels.
    expect_audio(media.filePath("good.[Audio#1][chnl 1].opus"), "opus", 2, 1.0);

    // A file where the output folder should be: nothing runs.
    QFile blocker(media.filePath("blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const Result blocked = cli.run({"convert", "--codec", "opus", "--output-dir", blocker.fileName(), good});
    EXPECT_EQ(blocked.status, 1);
    EXPECT_EQ(blocked.err_lines(), QStringList{"sonabrel-cli: cannot write into the output folder \"" +
                                               blocker.fileName() + "\": it is a file, not a folder"});

    // No FFmpeg anywhere: named, nothing runs.
    Cli bare;
    bare.environment.insert("PATH", media.filePath("no-such-folder"));
    const Result no_ffmpeg = bare.run({"convert", "--codec", "opus", good});
    EXPECT_EQ(no_ffmpeg.status, 1);
    ASSERT_EQ(no_ffmpeg.err_lines().size(), 1) << no_ffmpeg.err.toStdString();
    EXPECT_TRUE(no_ffmpeg.err.startsWith("sonabrel-cli: FFmpeg was not found"))
        << no_ffmpeg.err.toStdString();

    // Another program where FFmpeg is looked for: named, nothing runs.
    QDir().mkpath(media.filePath("impostor"));
    QFile impostor(media.filePath("impostor/ffmpeg"));
    ASSERT_TRUE(impostor.open(QIODevice::WriteOnly));
    // A script that prints "hello" whatever its arguments are, so it also answers -version, and
    // the message is expected to quote that answer.
    impostor.write("#!/bin/sh\necho hello\n");
    impostor.close();
    // QFile creates files without the execute permission, and a PATH lookup passes over a file
    // that cannot be executed. Without this line the test would meet the "not found" case again.
    impostor.setPermissions(impostor.permissions() | QFile::ExeOwner);
    Cli fooled;
    fooled.environment.insert("PATH", media.filePath("impostor"));
    const Result not_ffmpeg = fooled.run({"convert", "--codec", "opus", good});
    EXPECT_EQ(not_ffmpeg.status, 1);
    EXPECT_EQ(
        not_ffmpeg.err_lines(),
        QStringList{"sonabrel-cli: the configured FFmpeg " + impostor.fileName() +
                    " is not FFmpeg: the program was checked, and run with -version, it answered \"hello\". "
                    "Set its path in " +
                    QDir(fooled.home.path()).filePath("Runtime/config.ini") + " ([ffmpeg_path] path)"});
}

TEST_F(CliRuns, UsageErrorsEndWithStatusTwoAndOneLineSayingWhat) {
    const QString good = song("good.flac", 0.2);
    struct Case {
        QStringList arguments;
        QString message;
    };
    const QList<Case> cases{
        {{"convert", "--codec", "vorbis", good}, "unknown codec \"vorbis\""},
        {{"convert", "--codec", "flac", "--loud", good}, "unknown option \"--loud\""},
        {{"convert", "--codec", "flac", "--track", "one", good}, "the track \"one\" is no track number"},
        {{"convert", "--codec", "ac3", "--set", "ac3_bitrate=641k", good},
         "--set ac3_bitrate: \"641k\" is not a value"},
        {{"queue", "add", "--codec", "ac3", "--set", "speed=2", good}, "--set: AC3 has no setting \"speed\""},
        {{"run-job", "not a job line"}, "run-job: not a job line"},
    };
    // The message is compared as a prefix, so a case names the part that matters and the rest of
    // the line may go on, for instance with the values allowed.
    for (const Case& c : cases) {
        const Result result = cli.run(c.arguments);
        EXPECT_EQ(result.status, 2) << c.arguments.join(' ').toStdString();
        ASSERT_FALSE(result.err_lines().isEmpty()) << c.arguments.join(' ').toStdString();
        EXPECT_TRUE(result.err_lines().first().startsWith("sonabrel-cli: " + c.message))
            << result.err.toStdString();
        // Standard output stays empty on a usage error, so a script that reads it gets no half
        // result. The message goes to standard error.
        EXPECT_EQ(result.out, QString());
    }
    EXPECT_EQ(cli.stored_lines(), QStringList());
    // Every command explains itself.
    for (const QStringList& command : QList<QStringList>{{"probe"},
                                                         {"convert"},
                                                         {"queue", "list"},
                                                         {"queue", "add"},
                                                         {"queue", "run"},
                                                         {"queue", "clear"},
                                                         {"plan"},
                                                         {"run-job"}}) {
        const Result help = cli.run(command + QStringList{"--help"});
        EXPECT_EQ(help.status, 0);
        EXPECT_TRUE(help.out.startsWith("Usage: sonabrel-cli " + command.join(' ')))
            << help.out.toStdString();
    }
}

TEST_F(CliRuns, TheQueueIsFilledListedRunAndClearedInTheSharedStore) {
    const QString a = song("a.flac");
    const QString b = film("b.mkv");
    const Result added = cli.run({"queue", "add", "--codec", "mp3", a, b});
    ASSERT_EQ(added.status, 0) << added.err.toStdString();
    EXPECT_EQ(added.err, "2 jobs added to the job queue\n");
    // Kept for the rest of the test: running the queue empties the store, and the output paths are
    // worked out from these lines afterwards.
    const QStringList stored = cli.stored_lines();
    ASSERT_EQ(stored.size(), 2);
    EXPECT_TRUE(stored.at(0).startsWith("Codec: MP3  >>>>  \"a.flac\"  >>>>  Command: \"\""))
        << stored.at(0).toStdString();

    const Result listed = cli.run({"queue", "list"});
    EXPECT_EQ(listed.out, stored.join('\n') + '\n');
    const Result as_json = cli.run({"queue", "list", "--json"});
    ASSERT_EQ(as_json.events().size(), 2);
    EXPECT_EQ(as_json.events().at(1).value("line").toString(), stored.at(1));
    EXPECT_EQ(as_json.events().at(1).value("output").toString(), job_output_path(stored.at(1)));

    const Result ran = cli.run({"queue", "run", "--jobs", "2"});
    ASSERT_EQ(ran.status, 0) << ran.err.toStdString();
    EXPECT_EQ(cli.stored_lines(), QStringList());
    expect_audio(job_output_path(stored.at(0)), "mp3", 1, 1.0);
    expect_audio(job_output_path(stored.at(1)), "mp3", 2, 1.5);
    EXPECT_EQ(cli.logs("job_manager_multi").size(), 1);

    ASSERT_EQ(cli.run({"queue", "add", "--codec", "mp3", a}).status, 0);
    const Result cleared = cli.run({"queue", "clear"});
    EXPECT_EQ(cleared.status, 0);
    EXPECT_EQ(cleared.err, "1 job removed from the job queue\n");
    EXPECT_EQ(cli.stored_lines(), QStringList());
}

TEST_F(CliRuns, APlanRunsInAnotherFolderThatHoldsTheSameFilesWithThatMachinesTools) {
    // The apostrophe and the blanks in the name make the plan's shell quoting matter, since the
    // printed commands are later handed to a real /bin/sh.
    song("library/it's a song.flac");
    film("library/films/film one.mkv");
    // Started in the media folder with the relative input "library", so the planned commands hold
    // relative paths. That is what lets them run in another folder with the same layout.
    const Result planned = cli.run(
        {"plan", "--codec", "ac3", "--set", "ac3_bitrate=640k", "--output-dir", "converted", "library"},
        media.path());
    ASSERT_EQ(planned.status, 0) << planned.err.toStdString();
    QStringList lines = planned.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines.at(0).startsWith("sonabrel-cli run-job 'Codec: AC3  >>>>  \"film one.mkv\""))
        << lines.at(0).toStdString();
    EXPECT_TRUE(lines.at(0).contains("-i \"library/films/film one.mkv\" -map 0:a:0 -c:a ac3 -b:a 640k "))
        << lines.at(0).toStdString();
    const Result table =
        cli.run({"plan", "--table", "--codec", "ac3", "--output-dir", "converted", "library"}, media.path());
    const QStringList rows = table.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows.at(0), "input\toutput\tcommand");
    // Inside single quotes a shell has no escape, so the quote is closed, an escaped apostrophe
    // added and the quote opened again: it's becomes it'\''s. The song is the last row because
    // files in the subfolder are listed before it.
    EXPECT_TRUE(
        rows.at(2).startsWith("library/it's a song.flac\tconverted/it's a song.[Audio#1][chnl 1].ac3\t"
                              "sonabrel-cli run-job 'Codec: AC3  >>>>  \"it'\\''s a song.flac\""))
        << rows.at(2).toStdString();

    // Another "machine": the same relative files in another folder, and an FFmpeg path that only
    // the planning machine had.
    QTemporaryDir remote;
    QDir().mkpath(remote.filePath("library/films"));
    ASSERT_TRUE(
        QFile::copy(media.filePath("library/it's a song.flac"), remote.filePath("library/it's a song.flac")));
    ASSERT_TRUE(QFile::copy(media.filePath("library/films/film one.mkv"),
                            remote.filePath("library/films/film one.mkv")));
    Cli other;
    // Two changes per line: the FFmpeg path becomes one that this machine lacks, so success shows
    // that run-job put its own in place, and the first 12 characters, the length of
    // "sonabrel-cli", give way to the built program with the other home.
    for (QString& line : lines) {
        line.replace("\"\"" + test::find_on_path("ffmpeg") + "\"", "\"\"/opt/planner/ffmpeg\"");
        QProcess shell;
        shell.setProcessEnvironment(headless());
        shell.setWorkingDirectory(remote.path());
        // The plan's "sonabrel-cli" is the one built here, with the other machine's home.
        shell.start("/bin/sh",
                    {"-c", QString(line).replace(
                               0, 12, QString(SONABREL_CLI) + " --home '" + other.home.path() + "'")});
        ASSERT_TRUE(shell.waitForFinished(kRunLimitMs));
        EXPECT_EQ(shell.exitCode(), 0) << shell.readAllStandardError().toStdString();
    }
    expect_audio(remote.filePath("converted/it's a song.[Audio#1][chnl 1].ac3"), "ac3", 1, 1.0);
    expect_audio(
        remote.filePath("converted/film one.[Audio#1][eng][delay " +
                        delay_of(media.filePath("library/films/film one.mkv"), 0) + "ms][chnl 2].ac3"),
        "ac3", 2, 1.5);
    // Each run-job is a run of its own and leaves its own log, so two planned lines make two files
    // in the folder for single jobs.
    EXPECT_EQ(other.logs("job_manager_single").size(), 2);
}

// Pids of the processes that carry `marker` in their environment: the command line started with
// it, and everything it started inherits it (FFmpeg, the media readers), zombies aside.
QStringList processes_marked(const QString& marker) {
    QStringList found;
    // /proc/PID/environ holds NAME=value entries separated by NUL bytes. Whole entries are
    // compared, so a marker that merely contains this one does not match.
    const QByteArray entry = "SONABREL_TEST_MARK=" + marker.toUtf8();
    QDirIterator proc("/proc", QDir::Dirs | QDir::NoDotAndDotDot);
    while (proc.hasNext()) {
        const QString folder = proc.next();
        bool number = false;
        QFileInfo(folder).fileName().toInt(&number);
        // /proc also has folders that are not processes, and "self", which would name the test
        // itself; a name that is a number is a pid.
        if (!number) {
            continue;
        }
        QFile environ(folder + "/environ");
        // A process may end between the listing and the open, and those of other users cannot be
        // read. Both are passed over. A zombie's environment reads as empty, so it does not match
        // either.
        if (environ.open(QIODevice::ReadOnly) && environ.readAll().split('\0').contains(entry)) {
            found << QFileInfo(folder).fileName();
        }
    }
    return found;
}

TEST_F(CliRuns, CtrlCOrSigtermEndsEveryToolAtOnceAndKeepsWhatWasWrittenAsPartial) {
    const QString long_song = song("long song.flac", 30.0);
    // FFmpeg at the speed of real time, so that the job is still running when the signal comes.
    const QStringList slow{"--set", "custom_command_line=-af arealtime"};
    struct Case {
        int signal_number;
        QStringList arguments;
    };
    // Fills the queue for the second case, which takes its job from the store. ALAC here and FLAC
    // in the first case give different output names, so each signal leaves a partial file of its
    // own.
    ASSERT_EQ(cli.run(QStringList{"queue", "add", "--codec", "alac", long_song} + slow).status, 0);
    const QList<Case> cases{
        {SIGINT, QStringList{"convert", "--json", "--codec", "flac", long_song} + slow},
        {SIGTERM, {"queue", "run", "--json"}},
    };
    for (const Case& c : cases) {
        // The signal number and the name of the temporary folder keep the markers apart between
        // the two cases and between test runs at the same time, so processes of another run are
        // not counted.
        const QString marker = QString::number(c.signal_number) + "-" + QFileInfo(media.path()).fileName();
        cli.environment.insert("SONABREL_TEST_MARK", marker);
        QProcess process;
        cli.start(process, c.arguments);
        // The first progress line: the tools are writing the output.
        QString seen;
        // Output arrives in pieces that may break in the middle of a line, so it is gathered until
        // the event shows up. The loop also ends after 20 seconds without new output, or when the
        // program stops.
        while (!seen.contains("\"event\":\"progress\"") && process.waitForReadyRead(20000)) {
            seen += QString::fromUtf8(process.readAllStandardOutput());
        }
        ASSERT_TRUE(seen.contains("\"event\":\"progress\""))
            << seen.toStdString() << process.readAllStandardError().toStdString();
        // The command line and the FFmpeg it started, at least.
        ASSERT_GE(processes_marked(marker).size(), 2);
        ::kill(pid_t(process.processId()), c.signal_number);
        ASSERT_TRUE(process.waitForFinished(10000));
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        // The shell convention for a run ended by a signal: SIGINT is 2 and gives 130, SIGTERM is
        // 15 and gives 143. Together with NormalExit it shows that the program caught the signal
        // and left by itself.
        EXPECT_EQ(process.exitCode(), 128 + c.signal_number);
        // Nothing it started is left: no FFmpeg, no media reader (given the moment a killed
        // process takes to go).
        QStringList left = processes_marked(marker);
        // Up to 20 waits of 100 ms, two seconds in all, and the loop stops as soon as no marked
        // process is found.
        for (int wait = 0; wait < 20 && !left.isEmpty(); ++wait) {
            QThread::msleep(100);
            left = processes_marked(marker);
        }
        EXPECT_EQ(left, QStringList());
        const QString err = QString::fromUtf8(process.readAllStandardError());
        EXPECT_TRUE(err.contains("sonabrel-cli: interrupted: what was written of ")) << err.toStdString();
    }
    // What the tools had written is kept under the partial name; no unfinished file passes for one.
    const QStringList names = QDir(media.path()).entryList(QDir::Files);
    EXPECT_TRUE(names.contains("long song.[Audio#1][chnl 1].flac.partial")) << names.join(", ").toStdString();
    EXPECT_TRUE(names.contains("long song.[Audio#1][chnl 1].m4a.partial")) << names.join(", ").toStdString();
    EXPECT_FALSE(names.contains("long song.[Audio#1][chnl 1].flac"));
    // The queued job had left the queue at its first progress line, as in the Job Manager.
    EXPECT_EQ(cli.stored_lines(), QStringList());
}

}  // namespace
