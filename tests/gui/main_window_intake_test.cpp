/*
 * Runs the main window through taking in a media file, by the Open File entry, by a drop and by a
 * direct call, then looks at the controls, the draft and the dialogs. The media files are made
 * once and shared, while a test builds its own program object. File dialog answers are queued
 * before the step that asks for them; a dialog that finds none counts as cancelled. The checks
 * follow a step without waiting, so the intake has to be complete when the call returns.
 */
#include "core/settings/ini_file.h"
#include "core/source/mediainfo_probe.h"
#include "gui/shell/main_window.h"
#include "gui/shell/start_up.h"
#include "gui/widgets/hover_button.h"
#include "gui_suite.h"
#include "media_fixtures.h"
#include "program.h"
#include "required.h"
#include "scripted_dialogs.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

using namespace sonabrel;

namespace {

struct IntakeProgram : test::Program {
    // Drops the window of an earlier start before the workspace and the core are set up again, and
    // calls after_show() once the new one is shown. By default the helper name is empty and the
    // limit is kProbeLimitMs; the slow file's test passes its own helper and 1500 ms.
    MainWindow& start(const QString& probe_helper = {}, int probe_limit_ms = kProbeLimitMs) {
        window.reset();
        prepare_workspace(workspace());
        use_ffmpeg();
        start_core(probe_helper, probe_limit_ms);
        MainWindow& main = make_window();
        main.show();
        main.after_show();
        return main;
    }

    bool enabled(QWidget* widget) const { return widget->isEnabled(); }
};

void drop(MainWindow& window, const QList<QUrl>& urls) {
    window.drop_input(urls);
}

}  // namespace

// Qt Test runs initTestCase once, ahead of the other private slots, and skips those if it fails.
// The files made there are shared from then on, so a test must not change or delete them.
class MainWindowIntakeTest : public QObject {
    Q_OBJECT

    QTemporaryDir media;
    QString film;  // one video, two audio tracks: AC-3 5.1 English, AAC French
    QString text_file;

private slots:
    void initTestCase() {
        // Input 0 is the video, inputs 1 and 2 are the sines, so the maps make the AC-3 track
        // audio index 0 and the AAC track index 1. A shell would split the name at its blanks and
        // run the $( ) part; the tests expect it back unchanged.
        film = test::make_media(
            media.path(), "my film $(touch x).mkv",
            test::lavfi_video(0.5) + test::lavfi_sine(0.5) + test::lavfi_sine(0.5, 44100) +
                QStringList{"-map", "0:v", "-map", "1:a", "-map", "2:a", "-c:v", "mpeg4", "-c:a:0", "ac3",
                            "-ac:a:0", "6", "-c:a:1", "aac", "-metadata:s:a:0", "language=eng",
                            "-metadata:s:a:1", "language=fre"});
        QVERIFY(!film.isEmpty());
        text_file = media.filePath("notes.txt");
        // Flushed and closed by the destructor when this slot ends, before a test reads the file.
        QFile notes(text_file);
        QVERIFY(notes.open(QIODevice::WriteOnly));
        notes.write("not media\n");
    }

    void open_file_accepts_a_file_with_audio() {
        IntakeProgram program;
        MainWindow& window = program.start();
        QVERIFY(program.dialogs.calls.isEmpty());
        program.dialogs.file_answers.enqueue(film);
        window.menu_actions().open_file->trigger();
        QCOMPARE(program.dialogs.calls.first().title, QStringLiteral("Select A File"));
        const auto& ui = window.controls();
        QCOMPARE(ui.input_entry->text(), film);
        QVERIFY(ui.codec_selector->isEnabled());
        QCOMPARE(window.encoder_shown(), QStringLiteral("Set Codec"));
        QVERIFY(!ui.codec_settings->isEnabled());
        QVERIFY(!ui.auto_encode->isEnabled());  // nothing remembered yet
        QCOMPARE(window.draft().track_count, 2);
        QCOMPARE(window.draft().file_input_quoted, "\"" + film + "\"");

        // Picking a codec proposes the output with its marker and enables Codec Settings.
        window.encoder_changed("AC3");
        QCOMPARE(ui.output_entry->text(), media.filePath("my film $(touch x)._new_.ac3"));
        QVERIFY(ui.codec_settings->isEnabled());
        QCOMPARE(window.draft().acodec_stream_track_counter.size(), 2);

        // Apply with the second track tags the name and enables the job buttons.
        window.gotosavefile(1);
        // FFmpeg's AAC encoder delays the French track a little behind the video.
        QVERIFY(
            ui.output_entry->text().startsWith(media.filePath("my film $(touch x).[Audio#2][fra][delay -")));
        // The milliseconds between the two checked parts depend on the encoder, so that number is
        // left open. Track index 1 became Audio#2, and the language tag fre written in
        // initTestCase comes out as fra.
        QVERIFY(ui.output_entry->text().endsWith("ms][chnl 1].ac3"));
        QVERIFY(ui.start_job->isEnabled());
        QVERIFY(ui.save_file->isEnabled());

        // Save File: cancel keeps the name, a choice replaces it.
        window.file_save();
        QCOMPARE(program.dialogs.calls.last().title, QStringLiteral("Select a Save Location"));
        QCOMPARE(program.dialogs.calls.last().filter, QStringLiteral("AC3 (*.ac3)"));
        QVERIFY(ui.output_entry->text().endsWith("[chnl 1].ac3"));
        program.dialogs.file_answers.enqueue(media.filePath("chosen.ac3"));
        window.file_save();
        QCOMPARE(ui.output_entry->text(), media.filePath("chosen.ac3"));
    }

    void rejected_and_cancelled_inputs_leave_no_input() {
        IntakeProgram program;
        MainWindow& window = program.start();
        // One answer for two triggers: the first dialog takes it and gets the text file, the
        // second finds none and is a cancel.
        program.dialogs.file_answers.enqueue(text_file);
        window.menu_actions().open_file->trigger();
        QCOMPARE(program.dialogs.calls.last().title, QStringLiteral("No Audio Streams"));
        QCOMPARE(program.dialogs.calls.last().text,
                 "\"" + text_file + "\":\n\nDoes not contain any audio streams!");
        QVERIFY(window.controls().input_entry->text().isEmpty());
        QVERIFY(!window.controls().codec_selector->isEnabled());

        // A cancelled dialog: the no-input state.
        window.menu_actions().open_file->trigger();
        QVERIFY(window.controls().input_entry->text().isEmpty());
        QVERIFY(!window.controls().auto_encode->isEnabled());
    }

    void drops_take_the_first_file_and_ignore_folders() {
        IntakeProgram program;
        MainWindow& window = program.start();
        drop(window, {QUrl::fromLocalFile(media.path())});
        QVERIFY(window.controls().input_entry->text().isEmpty());
        // A folder is passed over without a message, unlike a file that has no audio.
        QVERIFY(program.dialogs.calls.isEmpty());
        drop(window, {QUrl::fromLocalFile(film), QUrl::fromLocalFile(text_file)});
        QCOMPARE(window.controls().input_entry->text(), film);
        QVERIFY(window.controls().codec_selector->isEnabled());
    }

    void remembered_codec_enables_auto_encode() {
        IntakeProgram program;
        MainWindow& window = program.start();
        // AC3 is the remembered codec, so the button comes on with the file and goes off again
        // when FLAC is picked.
        QVERIFY(window.services().settings.set(keys::auto_encode_codec, QStringLiteral("AC3")).ok());
        window.file_input_check(film);
        QVERIFY(window.controls().auto_encode->isEnabled());
        window.encoder_changed("FLAC");
        QVERIFY(!window.controls().auto_encode->isEnabled());
    }

    void file_that_keeps_the_reader_busy_is_refused_while_the_window_says_so() {
        const QString fixture = QStringLiteral(SONABREL_FIXTURES_DIR "/slow-probe.mp4");
        QVERIFY2(
            QFileInfo::exists(fixture),
            qPrintable("missing fixture " + fixture +
                       ": the file that keeps the media parser busy belongs in the shared fixtures folder "
                       "beside the repository (or configure SONABREL_FIXTURES_DIR)"));
        IntakeProgram program;
        MainWindow& window = program.start(QStringLiteral(SONABREL_PROBE_HELPER), 1500);
        // What the status bar says while the file is read (the window keeps running meanwhile).
        QStringList said;
        // Samples the status bar at 50 ms intervals, about 30 times within the limit of 1500 ms.
        // The timer can fire during file_input_check() because that call keeps handling events; if
        // it blocked the event loop, said would stay empty and the check below would fail.
        QTimer look;
        QObject::connect(&look, &QTimer::timeout, [&] { said << window.controls().status_bar->text(); });
        look.start(50);
        window.file_input_check(fixture);
        look.stop();
        QVERIFY2(said.contains(QStringLiteral("Reading slow-probe.mp4 ...")), qPrintable(said.join('|')));
        QCOMPARE(program.dialogs.calls.last().title, QStringLiteral("Error"));
        QCOMPARE(
            program.dialogs.calls.last().text,
            "\"" + fixture +
                "\":\n\nCould not be read: Reading the file took longer than 1.5 seconds; it may be damaged");
        QVERIFY(window.controls().input_entry->text().isEmpty());
        QVERIFY(!window.controls().codec_selector->isEnabled());
        // The reading message has to be gone too, or the bar would go on naming a file that was
        // refused.
        QVERIFY(window.controls().status_bar->text().isEmpty());

        // A good file after it is read by the same helper and taken in.
        window.file_input_check(film);
        QCOMPARE(window.controls().input_entry->text(), film);
    }
};

SONABREL_GUI_SUITE(MainWindowIntakeTest);
#include "main_window_intake_test.moc"
