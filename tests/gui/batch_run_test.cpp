// A batch from end to end with the real FFmpeg and libmediainfo: three files (one with two audio
// tracks, one audio-only) loaded into the batch window, a codec chosen and applied, the jobs added
// and run by the job manager's Start All Jobs; the outputs are read back with ffprobe.
#include "core/codecs/settings_state.h"
#include "gui/codecs/codec_window.h"
#include "gui/codecs/codec_window_host.h"
#include "gui/queue/batch_window.h"
#include "gui/widgets/hover_button.h"
#include "gui/widgets/option_menu.h"
#include "gui_suite.h"
#include "job_manager_fixture.h"

#include <QAction>
#include <QComboBox>
#include <QListWidget>
#include <QSignalSpy>

using namespace sonabrel;
using test::QueueProgram;

namespace {

constexpr int kBatchRunTimeout = 120000;

QStringList entries(QComboBox* menu) {
    QStringList texts;
    for (int i = 0; menu != nullptr && i < menu->count(); ++i) {
        texts << menu->itemText(i);
    }
    return texts;
}

}  // namespace

class BatchRunTest : public QObject {
    Q_OBJECT

    QTemporaryDir media;

private slots:
    void a_batch_of_three_files_is_queued_run_and_its_outputs_follow_the_name_tags() {
        // Video and two English stereo AC-3 tracks; video and one; an audio-only mono FLAC.
        const QString film_one = test::make_media(
            media.path(), "film one.mkv",
            test::lavfi_video(1.0) + test::lavfi_sine(1.0) + test::lavfi_sine(1.0, 48000, 880) +
                QStringList{"-map", "0:v", "-map", "1:a", "-map", "2:a", "-c:v", "mpeg4", "-c:a", "ac3",
                            "-ac", "2", "-metadata:s:a", "language=eng"});
        const QString film_two =
            test::make_media(media.path(), "film two.mkv",
                             test::lavfi_video(1.0) + test::lavfi_sine(1.0, 44100, 660) +
                                 QStringList{"-map", "0:v", "-map", "1:a", "-c:v", "mpeg4", "-c:a", "ac3",
                                             "-ac", "2", "-metadata:s:a", "language=eng"});
        const QString song =
            test::make_media(media.path(), "song.flac", test::lavfi_sine(1.0) + QStringList{"-c:a", "flac"});
        QVERIFY(!film_one.isEmpty() && !film_two.isEmpty() && !song.isEmpty());

        QueueProgram program;
        program.window->menu_actions().file_batch->trigger();
        auto* batch = qobject_cast<BatchWindow*>(program.window->batch_window());
        QVERIFY(batch != nullptr);
        program.dialogs.files_answers.enqueue({song, film_two, film_one});
        QSignalSpy loaded(batch, &BatchWindow::loaded);
        batch->add_files_button()->click();
        QVERIFY(loaded.wait(60000));
        QCOMPARE(batch->listed(), QStringList({film_one, film_two, song}));

        // The codec through its menu, then its settings window: the files agree on one track and
        // disagree on its details, so the "Track :" menu offers a bare "Track #1".
        OptionMenu* codecs = batch->batch_encoder_menu();
        const int flac = codecs->findText("FLAC");
        QVERIFY(flac >= 0);
        codecs->setCurrentIndex(flac);
        emit codecs->activated(flac);
        batch->codec_settings_button()->click();
        CodecWindow* codec = program.window->codec_windows().audio_window();
        QVERIFY(codec != nullptr);
        QCOMPARE(entries(qobject_cast<QComboBox*>(codec->control(kTrackVariable))), QStringList{"Track #1"});
        codec->apply_button()->click();
        QTRY_VERIFY(program.window->codec_windows().audio_window() == nullptr);
        QTRY_VERIFY(batch->add_jobs_button()->isEnabled());

        QSignalSpy added(batch, &BatchWindow::jobs_added);
        batch->add_jobs_button()->click();
        QVERIFY(added.wait(60000));
        JobManagerWindow* manager = program.window->jobs_window();
        QVERIFY(manager != nullptr);
        QCOMPARE(manager->queue().count(), 3);
        QCOMPARE(program.stored_lines(), manager->queue().lines());

        // The names: track, language, delay (relative to the video, as MediaInfo reports it) and
        // channel tags for the films; track and channel tags alone for the audio-only file.
        const auto film_output = [&](const QString& input, const QString& stem) {
            const auto report = program.probe.probe(input);  // the track points into it
            const AudioTrackReport* track = report.track(0);
            const QString delay =
                track != nullptr && track->video_delay.reported() ? track->video_delay.value : "0";
            return QDir(media.path()).filePath(stem + ".[Audio#1][eng][delay " + delay + "ms][chnl 2].flac");
        };
        const QStringList outputs{film_output(film_one, "film one"), film_output(film_two, "film two"),
                                  QDir(media.path()).filePath("song.[Audio#1][chnl 1].flac")};
        for (int row = 0; row < 3; ++row) {
            const QString line = manager->queue().lines().at(row);
            QVERIFY2(line.endsWith("  >>>>  Output Filename = [" + QDir::toNativeSeparators(outputs.at(row)) +
                                   "]"),
                     qPrintable(line));
            QVERIFY2(line.startsWith("Codec: FLAC  >>>>  \"" + QFileInfo(batch->listed().at(row)).fileName() +
                                     "\""),
                     qPrintable(line));
        }

        manager->start_all_button()->click();
        QTRY_VERIFY_WITH_TIMEOUT(
            !manager->run_in_progress() && manager->drawer_settled() && !manager->drawer_open(),
            kBatchRunTimeout);
        QCOMPARE(manager->queue().count(), 0);
        QCOMPARE(program.logs("job_manager_multi").size(), 1);

        // What FFmpeg made: FLAC with the input track's channels and length.
        const QList<int> channels{2, 2, 1};
        for (int row = 0; row < 3; ++row) {
            const QStringList probed = test::probe_audio(outputs.at(row)).split(',');
            QVERIFY2(probed.size() == 3, qPrintable(outputs.at(row)));
            QCOMPARE(probed.at(0), QString("flac"));
            QCOMPARE(probed.at(1).toInt(), channels.at(row));
            QVERIFY2(qAbs(probed.at(2).toDouble() - 1.0) < 0.1, qPrintable(probed.at(2)));
        }
    }
};

SONABREL_GUI_SUITE(BatchRunTest);
#include "batch_run_test.moc"
