// [output] keep_tags = yes with the real FFmpeg, read back with ffprobe: a tagged MP3 with a cover,
// a Matroska film with chapters and a track title, and one whose cover is a GIF (which FLAC and MP4
// refuse as it is) go through the single job's command of each codec, are judged complete, and keep
// what their output can hold. With the setting off the same runs keep nothing.

#include "../core/codec_fixtures.h"
#include "core/commands/command_assembly.h"
#include "core/jobs/job_run.h"
#include "media_fixtures.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

namespace sonabrel {
namespace {

QString kept_quoted(const QString& text) {
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// What ffprobe reads of a file: its global tags, its streams and its chapters.
struct Probed {
    QJsonObject format_tags;
    QJsonArray streams;
    QJsonArray chapters;

    // A tag of the file, or of its audio stream where the container keeps them there (Ogg).
    QString tag(const QString& key) const {
        const auto find = [&](const QJsonObject& tags) {
            for (auto it = tags.begin(); it != tags.end(); ++it) {
                if (it.key().compare(key, Qt::CaseInsensitive) == 0) {
                    return it.value().toString();
                }
            }
            return QString();
        };
        const QString global = find(format_tags);
        return global.isEmpty() && !streams.isEmpty()
                   ? find(streams.at(0).toObject()[QStringLiteral("tags")].toObject())
                   : global;
    }
    int pictures() const {
        int count = 0;
        for (const QJsonValue& stream : streams) {
            count += stream.toObject()[QStringLiteral("disposition")]
                         .toObject()[QStringLiteral("attached_pic")]
                         .toInt();
        }
        return count;
    }
    QStringList chapter_titles() const {
        QStringList titles;
        for (const QJsonValue& chapter : chapters) {
            titles
                << chapter.toObject()[QStringLiteral("tags")].toObject()[QStringLiteral("title")].toString();
        }
        return titles;
    }
};

Probed probe(const QString& path) {
    QProcess ffprobe;
    ffprobe.start(test::find_on_path(QStringLiteral("ffprobe")),
                  {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-print_format"),
                   QStringLiteral("json"), QStringLiteral("-show_format"), QStringLiteral("-show_streams"),
                   QStringLiteral("-show_chapters"), path});
    if (!ffprobe.waitForFinished(60000) || ffprobe.exitCode() != 0) {
        ADD_FAILURE() << "ffprobe could not read " << path.toStdString();
        return {};
    }
    const QJsonObject root = QJsonDocument::fromJson(ffprobe.readAllStandardOutput()).object();
    return {root[QStringLiteral("format")].toObject()[QStringLiteral("tags")].toObject(),
            root[QStringLiteral("streams")].toArray(), root[QStringLiteral("chapters")].toArray()};
}

// The single job's command for `codec` with its window's defaults, the first audio track.
QString kept_job_command(const QString& codec, const QString& input, const QString& output, bool keep_tags) {
    JobDraft job = sonabrel::testing::single_job(codec);
    job.tools.ffmpeg = kept_quoted(test::find_on_path(QStringLiteral("ffmpeg")));
    job.file_input = input;
    job.file_input_quoted = kept_quoted(input);
    job.file_output = output;
    job.keep_tags = keep_tags;
    SettingsState settings = sonabrel::testing::opened_with_defaults(codec);
    settings.set(kTrackVariable, QStringLiteral("Track #1  |  AC3  |  6 ch"));
    job.settings = settings;
    collect_final_job_commands(job);
    return job.commands.finalcommand;
}

// Runs the job as the progress window does and says whether it was judged complete.
bool kept_run_job(const QString& codec, const QString& input, const QString& output, const QString& command,
                  double duration_ms, QString& text) {
    JobRun run(JobSetup{codec, input, output, command, duration_ms, false});
    run.set_allowed_programs({test::find_on_path(QStringLiteral("ffmpeg"))});
    QEventLoop loop;
    QObject::connect(&run, &JobRun::run_ended, &loop, &QEventLoop::quit);
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    run.start();
    if (!run.ended()) {
        loop.exec();
    }
    text = run.text();
    return run.verdict() && run.verdict()->outcome == VerdictOutcome::Completed;
}

class KeptTagsRun : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        media = new QTemporaryDir;
        const QString folder = media->path();
        cover = test::make_media(
            folder, QStringLiteral("cover.png"),
            {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
             QStringLiteral("color=c=red:s=32x32"), QStringLiteral("-frames:v"), QStringLiteral("1")});
        gif = test::make_media(
            folder, QStringLiteral("cover.gif"),
            {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
             QStringLiteral("color=c=blue:s=32x32"), QStringLiteral("-frames:v"), QStringLiteral("1")});
        song = test::make_media(folder, QStringLiteral("song.mp3"),
                                test::lavfi_sine(2.0) + QStringList{"-i",
                                                                    cover,
                                                                    "-map",
                                                                    "0",
                                                                    "-map",
                                                                    "1",
                                                                    "-c:a",
                                                                    "libmp3lame",
                                                                    "-c:v",
                                                                    "copy",
                                                                    "-disposition:v",
                                                                    "attached_pic",
                                                                    "-id3v2_version",
                                                                    "3",
                                                                    "-metadata",
                                                                    "title=Song Title",
                                                                    "-metadata",
                                                                    "artist=The Artist",
                                                                    "-metadata",
                                                                    "album=The Album",
                                                                    "-metadata",
                                                                    "track=7"});
        const QString chapters = QDir(folder).filePath(QStringLiteral("chapters.txt"));
        QFile file(chapters);
        if (file.open(QIODevice::WriteOnly)) {
            file.write(
                ";FFMETADATA1\ntitle=The Film\n"
                "[CHAPTER]\nTIMEBASE=1/1000\nSTART=0\nEND=1000\ntitle=Opening\n"
                "[CHAPTER]\nTIMEBASE=1/1000\nSTART=1000\nEND=2000\ntitle=Ending\n");
        }
        file.close();
        film = test::make_media(
            folder, QStringLiteral("film.mkv"),
            test::lavfi_sine(2.0) + test::lavfi_video(2.0) +
                QStringList{"-i", chapters, "-map", "0", "-map", "1", "-map_metadata", "2", "-map_chapters",
                            "2", "-c:a", "aac", "-c:v", "mpeg4", "-metadata:s:a:0", "language=ger",
                            "-metadata:s:a:0", "title=Kommentar"});
        gif_film = test::make_media(
            folder, QStringLiteral("gif cover.mkv"),
            test::lavfi_sine(2.0) + QStringList{"-c:a", "aac", "-attach", gif, "-metadata:s:t:0",
                                                "mimetype=image/gif", "-metadata:s:t:0", "filename=cover.gif",
                                                "-metadata", "title=Animated"});
    }
    static void TearDownTestSuite() {
        delete media;
        media = nullptr;
    }
    void SetUp() override {
        ASSERT_FALSE(test::find_on_path(QStringLiteral("ffprobe")).isEmpty()) << "ffprobe is not installed";
        for (const QString* made : {&cover, &gif, &song, &film, &gif_film}) {
            ASSERT_FALSE(made->isEmpty()) << "FFmpeg could not make the test media";
        }
    }

    // Converts `input` with `codec` into `name` and reads the result back.
    Probed convert(const QString& codec, const QString& input, const QString& name, bool keep_tags = true) {
        const QString output = out.filePath(name);
        const QString command = kept_job_command(codec, input, output, keep_tags);
        QString text;
        EXPECT_TRUE(kept_run_job(codec, input, output, command, 2000.0, text))
            << command.toStdString() << "\n"
            << text.toStdString();
        return probe(output);
    }

    QTemporaryDir out;
    static QTemporaryDir* media;
    static QString cover;
    static QString gif;
    static QString song;
    static QString film;
    static QString gif_film;
};

QTemporaryDir* KeptTagsRun::media = nullptr;
QString KeptTagsRun::cover;
QString KeptTagsRun::gif;
QString KeptTagsRun::song;
QString KeptTagsRun::film;
QString KeptTagsRun::gif_film;

// The tags of the song in every codec whose file holds them, and its cover where the file holds one.
// The cover makes FFmpeg write its video fields first on each progress line: the runs are still
// judged complete.
TEST_F(KeptTagsRun, ATaggedMp3WithACoverKeepsItsTagsAndItsCoverWhereTheFormatHoldsThem) {
    struct Case {
        const char* codec;
        const char* name;
        int pictures;
    };
    for (const Case& c :
         {Case{"FLAC", "song.flac", 1}, Case{"ALAC", "song.m4a", 1}, Case{"MP3", "song.mp3", 1},
          Case{"AAC", "song.mp4", 1}, Case{"Opus", "song.opus", 0}}) {
        SCOPED_TRACE(c.codec);
        const Probed probed = convert(c.codec, song, c.name);
        EXPECT_EQ(probed.tag(QStringLiteral("title")), QStringLiteral("Song Title"));
        EXPECT_EQ(probed.tag(QStringLiteral("artist")), QStringLiteral("The Artist"));
        EXPECT_EQ(probed.tag(QStringLiteral("album")), QStringLiteral("The Album"));
        EXPECT_TRUE(probed.tag(QStringLiteral("track")).startsWith(QLatin1Char('7')))
            << probed.tag(QStringLiteral("track")).toStdString();
        EXPECT_EQ(probed.pictures(), c.pictures);
    }
    // Raw AC3 holds no tags: its command is the one without the setting, and it still runs.
    EXPECT_EQ(kept_job_command("AC3", song, out.filePath("song.ac3"), true),
              kept_job_command("AC3", song, out.filePath("song.ac3"), false));
    const Probed ac3 = convert("AC3", song, "song.ac3");
    EXPECT_EQ(ac3.pictures(), 0);
}

TEST_F(KeptTagsRun, AFilmWithChaptersKeepsThemAndItsTracksLanguageInM4aMp3AndOpus) {
    for (const char* name : {"film.m4a", "film.mp3", "film.opus"}) {
        SCOPED_TRACE(name);
        const QString codec = QString::fromUtf8(name).endsWith(".m4a")   ? QStringLiteral("ALAC")
                              : QString::fromUtf8(name).endsWith(".mp3") ? QStringLiteral("MP3")
                                                                         : QStringLiteral("Opus");
        const Probed probed = convert(codec, film, name);
        EXPECT_EQ(probed.chapter_titles(), (QStringList{"Opening", "Ending"}));
        EXPECT_EQ(probed.pictures(), 0) << "the film's own video is no cover";
        if (codec != QLatin1String("MP3")) {
            EXPECT_EQ(probed.streams.at(0).toObject()["tags"].toObject()["language"].toString(), "ger");
        }
        if (codec == QLatin1String("Opus")) {
            // Ogg keeps one set of comments per stream: the track's own title stands over the film's.
            EXPECT_EQ(probed.tag(QStringLiteral("title")), QStringLiteral("Kommentar"));
        } else {
            EXPECT_EQ(probed.tag(QStringLiteral("title")), QStringLiteral("The Film"));
        }
    }
}

// FLAC and MP4 take no GIF picture: it goes in as PNG instead of failing the job.
TEST_F(KeptTagsRun, AGifCoverGoesIntoFlacAndM4aAsPng) {
    for (const auto& [codec, name] : {std::pair{"FLAC", "gif.flac"}, std::pair{"ALAC", "gif.m4a"}}) {
        SCOPED_TRACE(codec);
        const Probed probed = convert(codec, gif_film, name);
        ASSERT_EQ(probed.pictures(), 1);
        EXPECT_EQ(probed.streams.at(1).toObject()["codec_name"].toString(), "png");
        EXPECT_EQ(probed.tag(QStringLiteral("title")), QStringLiteral("Animated"));
    }
}

// The default strips them all, as every command always did.
TEST_F(KeptTagsRun, WithTheSettingOffNothingIsKept) {
    const Probed song_flac = convert("FLAC", song, "plain.flac", false);
    for (const char* key : {"title", "artist", "album", "track"}) {
        EXPECT_FALSE(song_flac.format_tags.contains(key)) << key;
    }
    EXPECT_EQ(song_flac.pictures(), 0);
    const Probed film_m4a = convert("ALAC", film, "plain.m4a", false);
    EXPECT_TRUE(film_m4a.chapters.isEmpty());
    EXPECT_FALSE(film_m4a.format_tags.contains("title"));
}

}  // namespace
}  // namespace sonabrel
