// A job prepared the way a command line prepares one, with no window at all: a draft for a real file
// made with FFmpeg, its command assembled from the codec's saved settings, queued and run to its
// output through the program's core (settings, media reader and queue service).
#include "core/app/program_core.h"
#include "core/codecs/codec_profile.h"
#include "core/codecs/codec_registry.h"
#include "core/commands/command_assembly.h"
#include "core/commands/job_line.h"
#include "core/draft/input_intake.h"
#include "core/draft/output_proposal.h"
#include "core/settings/config_params.h"
#include "core/settings/tool_paths.h"
#include "core/source/mediainfo_probe.h"
#include "core/source/name_tags.h"
#include "core_application.h"
#include "media_fixtures.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

using namespace sonabrel;

namespace {

TEST(DraftThroughTheQueue, ARealFileIsPreparedQueuedAndRunToItsOutputWithoutAWindow) {
    test::ensure_core_application();
    // Nothing here needs a display: the application is a plain QCoreApplication.
    ASSERT_FALSE(QCoreApplication::instance()->inherits("QGuiApplication"));

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const Workspace workspace(dir.path());
    ASSERT_TRUE(workspace.create_folders());
    ASSERT_TRUE(create_config_params(workspace).isEmpty());
    const QString ffmpeg = test::find_on_path(QStringLiteral("ffmpeg"));
    ASSERT_FALSE(ffmpeg.isEmpty()) << "FFmpeg is not installed";
    const QString input = test::make_media(dir.path(), QStringLiteral("tone 1.mkv"),
                                           test::lavfi_sine(1.0) + QStringList{"-c:a", "ac3", "-ac", "2"});
    ASSERT_FALSE(input.isEmpty());

    MediaInfoProbe parser;
    ProgramCore core(workspace, parser);
    SettingsService& settings = core.settings();
    ASSERT_TRUE(settings.set(keys::ffmpeg_path, quote_path(ffmpeg)).ok());
    settings.tools().ffmpeg = settings.value(keys::ffmpeg_path);

    // Input, codec, the codec's saved settings, the tagged output: what the main window does with
    // its widgets, here on the draft alone.
    JobDraft draft;
    draft.tools = settings.tools();
    const MediaReport report = core.reader().probe(input);
    ASSERT_TRUE(file_input_check(draft, input, report).accepted());
    EXPECT_EQ(draft.track_count, 1);
    draft.encoder = QStringLiteral("FLAC");
    const QString output_folder = settings.read(keys::output_path);
    encoder_changed(draft, report, output_folder);
    ASSERT_EQ(draft.acodec_stream_track_counter.size(), 1);
    draft.settings = load_settings(*codec_description(draft.encoder), settings.read_file(IniFile::Profiles),
                                   draft.acodec_stream_track_counter);
    ASSERT_TRUE(update_video_output(draft, output_folder, 1, read_name_elements(report, 0, input)));
    EXPECT_EQ(QFileInfo(draft.file_output).fileName(), QStringLiteral("tone 1.[Audio#1].flac"));

    const std::optional<QString> line = draft_job_line(draft);
    ASSERT_TRUE(line.has_value());
    EXPECT_EQ(job_codec(*line), QStringLiteral("FLAC"));
    EXPECT_EQ(job_output_path(*line), draft.file_output);
    EXPECT_GT(job_duration(*line).value().value_or(0.0), 900.0);

    QueueService& queue = core.queue();
    ASSERT_TRUE(queue.add({*line}).ok());
    EXPECT_EQ(queue.queue().lines(), QStringList{*line});

    QEventLoop loop;
    bool finished = false;
    QObject::connect(&queue.runner(), &QueueRunner::run_finished, &loop, [&] {
        finished = true;
        loop.quit();
    });
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    ASSERT_TRUE(queue.runner().start_list(1));
    loop.exec();
    ASSERT_TRUE(finished) << queue.runner().text().toStdString();

    // The output is the FLAC of the whole second; the line left the queue and the store; the run
    // says so in its log.
    EXPECT_EQ(queue.runner().summary().completed, 1) << queue.runner().text().toStdString();
    const QStringList read_back = test::probe_audio(draft.file_output).split(QLatin1Char(','));
    ASSERT_EQ(read_back.size(), 3) << read_back.join(',').toStdString();
    EXPECT_EQ(read_back.at(0), QStringLiteral("flac"));
    EXPECT_EQ(read_back.at(1), QStringLiteral("2"));
    EXPECT_NEAR(read_back.at(2).toDouble(), 1.0, 0.1);
    EXPECT_EQ(queue.queue().count(), 0);
    ASSERT_FALSE(queue.runner().last_log_path().isEmpty());
    EXPECT_TRUE(
        queue.runner().text().contains(QStringLiteral("Saved Output to:\n\"") + draft.file_output + '"'));
}

}  // namespace
