// The batch window on media made by FFmpeg: loading files and folders, the track survey, the codec
// settings window in batch mode, jobs queued in the job manager and its store, and the questions.
#include "gui/queue/batch_window.h"
#include "gui_suite.h"
#include "core/codecs/settings_state.h"
#include "core/commands/job_line.h"
#include "core/draft/job_draft.h"
#include "core/settings/ini_file.h"
#include "gui/codecs/codec_window.h"
#include "gui/codecs/codec_window_host.h"
#include "gui/widgets/hover_button.h"
#include "gui/widgets/option_menu.h"
#include "job_manager_fixture.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QRegularExpression>
#include <QSignalSpy>

using namespace sonabrel;
using test::QueueProgram;

namespace {

// Casts what the main window holds right after the menu action. No event loop runs in between, so
// the window has to exist once trigger() returns; null means that none was opened or that it is of
// another type.
BatchWindow* open_batch(QueueProgram& program) {
    program.window->menu_actions().file_batch->trigger();
    return qobject_cast<BatchWindow*>(program.window->batch_window());
}

// wait() counts signals that arrive while it spins the event loop, so the load has to finish
// asynchronously. A refused load gives false at once through the &&, without the 60 second wait; a
// signal that does not come in time gives false too.
bool load_and_wait(BatchWindow& batch, const QStringList& paths) {
    QSignalSpy loaded(&batch, &BatchWindow::loaded);
    return batch.load(paths) && loaded.wait(60000);
}

QStringList labels(const TrackTable& table) {
    QStringList result;
    for (const auto& entry : table) {
        result << entry.label;
    }
    return result;
}

}  // namespace

// initTestCase makes the media once and the tests share it, while each test builds its own
// QueueProgram and so starts with an empty list. Jobs are queued here but not started, so no
// output files turn up beside the inputs.
class BatchWindowTest : public QObject {
    Q_OBJECT

    QTemporaryDir media;
    QTemporaryDir pool;
    QString film_a;
    QString film_b;
    QString tone;
    QString silent;

    // Both tracks come out as English stereo AC-3, whatever their source rate and pitch, so files
    // made here agree on the details in the track labels.
    QString two_tracks(const QString& name) {
        return test::make_media(media.path(), name,
                                test::lavfi_video(0.4) + test::lavfi_sine(0.4) + test::lavfi_sine(0.4, 44100, 880) +
                                    QStringList{"-map", "0:v", "-map", "1:a", "-map", "2:a", "-c:v", "mpeg4",
                                                "-c:a", "ac3", "-ac", "2", "-metadata:s:a", "language=eng"});
    }

private slots:
    void initTestCase() {
        film_a = two_tracks("film  a.mkv");  // two blanks in a row reach the command unchanged
        film_b = two_tracks("film b.mkv");
        tone = test::make_media(media.path(), "tone.flac", test::lavfi_sine(0.4) + QStringList{"-c:a", "flac"});
        silent = test::make_media(media.path(), "silent.mkv", test::lavfi_video(0.4) + QStringList{"-c:v", "mpeg4"});
        // A failed check here makes Qt Test skip the suite's tests, so they can use the four paths
        // without checking them again.
        QVERIFY(!film_a.isEmpty() && !film_b.isEmpty() && !tone.isEmpty() && !silent.isEmpty());

        // The files of the survey and name table.
        const QString pool_path = pool.path();
        // The channel count is the one thing that differs between files made here, so mono.mkv and
        // one1.mkv disagree on their track while both have exactly one.
        const auto one_track = [&](const QString& name, const QString& channels) {
            return test::make_media(pool_path, name,
                                    test::lavfi_video(0.4) + test::lavfi_sine(0.4) +
                                        QStringList{"-map", "0:v", "-map", "1:a", "-c:v", "mpeg4", "-c:a", "ac3",
                                                    "-ac", channels, "-metadata:s:a", "language=eng"});
        };
        QVERIFY(!one_track("one1.mkv", "2").isEmpty() && !one_track("mono.mkv", "1").isEmpty());
        for (const char* name : {"one2.mkv", "one3.mkv"}) {
            QVERIFY(QFile::copy(pool.filePath("one1.mkv"), pool.filePath(name)));
        }
        for (const char* name : {"two1.mkv", "two2.mkv", "two3.mkv", "two4.mkv", "two5.mkv"}) {
            QVERIFY(QFile::copy(film_b, pool.filePath(name)));
        }
        QVERIFY(QFile::copy(tone, pool.filePath("tone.flac")));
        // An edit list in the MP4 gives its audio a source delay, and no delay relative to video.
        QVERIFY(!test::make_media(pool_path, "delayed.mp4",
                                  test::lavfi_video(0.4) + QStringList{"-itsoffset", "0.2"} + test::lavfi_sine(0.4) +
                                      QStringList{"-map", "0:v", "-map", "1:a", "-c:v", "mpeg4", "-c:a", "aac"})
                     .isEmpty());
        // Same bytes under an upper-case extension: the two files can differ in the delay tag only
        // through the extension, which is what the mp4 row compares.
        QVERIFY(QFile::copy(pool.filePath("delayed.mp4"), pool.filePath("upper.MP4")));
        // Eleven tracks: ten mono and a stereo one last.
        QStringList eleven = test::lavfi_sine(0.4) + test::lavfi_sine(0.4, 48000, 880) +
                             QStringList{"-filter_complex", "[1:a]pan=stereo|c0=c0|c1=c0[stereo]"};
        // FFmpeg numbers output streams in -map order. The first input's audio is taken ten times
        // as streams 0 to 9, and the stereo filter result mapped after the loop becomes stream 10,
        // which the window shows as track 11.
        for (int track = 0; track < 10; ++track) {
            eleven << "-map" << "0:a";
        }
        eleven << "-map" << "[stereo]" << "-c:a" << "ac3";
        QVERIFY(!test::make_media(pool_path, "eleven.mka", eleven).isEmpty());
    }

    void opens_once_from_the_file_menu_in_its_opening_state() {
        QueueProgram program;
        BatchWindow* batch = open_batch(program);
        QVERIFY(batch != nullptr);
        QVERIFY(batch->isVisible());
        QCOMPARE(batch->windowTitle(), QString("Batch File Input"));
        QCOMPARE(batch->size(), QSize(1000, 400));
        program.window->menu_actions().file_batch->trigger();
        QCOMPARE(program.window->batch_window(), batch);  // asking again does nothing
        QVERIFY(batch->add_files_button()->isEnabled());
        QVERIFY(!batch->filter_menu()->isEnabled());
        QVERIFY(!batch->batch_encoder_menu()->isEnabled());
        QCOMPARE(batch->batch_encoder_menu()->currentText(), QString());
        QCOMPARE(batch->batch_encoder_menu()->placeholderText(), QString("Set Codec"));
        QVERIFY(!batch->codec_settings_button()->isEnabled());
        QVERIFY(!batch->add_jobs_button()->isEnabled());
        QCOMPARE(batch->batch_path_entry()->text(), QString("File Input Directory"));
        // With an empty list the close box closes at once.
        QVERIFY(batch->batch_window_exit_function());
        QVERIFY(program.dialogs.calls.isEmpty());
    }

    // Follows one batch from picking files to stored jobs. The order matters, since each step
    // unlocks the next: a loaded list enables the codec menu, a codec enables the settings button,
    // and applied settings enable Add Jobs.
    void files_become_one_job_each_in_the_job_manager_and_its_store() {
        QueueProgram program;
        BatchWindow* batch = open_batch(program);
        // Picked in reverse order, so the sorted list further down shows that the window orders
        // the files itself.
        program.dialogs.files_answers.enqueue({silent, film_b, film_a});
        QSignalSpy loaded(batch, &BatchWindow::loaded);
        batch->add_files_button()->click();
        QVERIFY(loaded.wait(60000));
        QCOMPARE(program.dialogs.calls.first().kind, QString("open_files"));
        QCOMPARE(program.dialogs.calls.first().title, QString("Select File(s)"));
        QCOMPARE(program.dialogs.calls.first().text, QString("/"));

        // The file without audio is named in the message and left out.
        const test::DialogCall& notice = program.dialogs.calls.last();
        QCOMPARE(notice.title, QString("No Audio Tracks [1]"));
        QCOMPARE(notice.text,
                 QString("1 file not added to batch list\n\nReason:\n1 file did not contain any audio tracks"));
        QCOMPARE(batch->listed(), QStringList({film_a, film_b}));
        // Once files are listed the title has a small i in "input", unlike the opening title. The
        // comparison is case-sensitive, so this line tells the two states apart.
        QCOMPARE(batch->windowTitle(), QString("Batch File input"));
        QVERIFY(batch->batch_encoder_menu()->isEnabled());
        QVERIFY(batch->filter_menu()->isEnabled());
        QCOMPARE(labels(batch->draft().acodec_stream_track_counter),
                 QStringList({"Track #1   (en, AC-3, chnl 2)", "Track #2   (en, AC-3, chnl 2)"}));

        // A codec: the main window shows it too; settings next, then the jobs.
        batch->batch_encoder_changed("AC3");
        QCOMPARE(program.window->encoder_shown(), QString("AC3"));
        QVERIFY(batch->codec_settings_button()->isEnabled());
        QVERIFY(!batch->add_jobs_button()->isEnabled());
        batch->codec_settings_button()->click();
        CodecWindow* codec = program.window->codec_windows().audio_window();
        QVERIFY(codec != nullptr);
        QVERIFY(!batch->isVisible());  // the codec window has the stage
        codec->close();                // the close box applies in batch mode
        QTRY_VERIFY(program.window->codec_windows().audio_window() == nullptr);
        QVERIFY(batch->isVisible());
        QVERIFY(!batch->draft().commands.batch_command.isEmpty());
        QVERIFY(batch->add_jobs_button()->isEnabled());

        QSignalSpy added(batch, &BatchWindow::jobs_added);
        batch->add_jobs_button()->click();
        QVERIFY(added.wait(60000));
        JobManagerWindow* manager = program.window->jobs_window();
        QVERIFY(manager != nullptr && manager->isVisible());
        QVERIFY(batch->isVisible());
        QCOMPARE(batch->listed(), QStringList({film_a, film_b}));  // the list stays for another codec
        const QStringList lines = manager->queue().lines();
        QCOMPARE(lines.size(), 2);
        QCOMPARE(program.stored_lines(), lines);
        const QString folder = QDir::toNativeSeparators(media.path());
        QVERIFY2(lines.at(0).startsWith("Codec: AC3  >>>>  \"film  a.mkv\"  >>>>  Command: \"" +
                                        test::quoted(program.ffmpeg)),
                 qPrintable(lines.at(0)));
        // FFmpeg counts audio streams from zero, so Track #1, which this test leaves selected,
        // becomes 0:a:0.
        QVERIFY2(lines.at(0).contains(" -map 0:a:0 "), qPrintable(lines.at(0)));
        QVERIFY2(lines.at(0).contains("-i \"" + QDir::toNativeSeparators(film_a) + "\""), qPrintable(lines.at(0)));
        // Video and audio: track, language, delay (relative to the video) and channel tags.
        const QRegularExpression output(QRegularExpression::escape("Output Filename = [" + folder + "/film") +
                                        "(  a| b)" + QRegularExpression::escape(".[Audio#1][eng][delay ") +
                                        "-?\\d+" + QRegularExpression::escape("ms][chnl 2].ac3]") + "$");
        // The capture tells which film the name belongs to and keeps its blanks: two for film_a,
        // one for film_b. A line that does not match captures nothing, so the comparison fails as
        // well. The size and sign of the delay are left open, while the rest of the name is fixed.
        QVERIFY2(output.match(lines.at(0)).captured(1) == "  a", qPrintable(lines.at(0)));
        QVERIFY2(output.match(lines.at(1)).captured(1) == " b", qPrintable(lines.at(1)));

        // Another codec after applying: Add Jobs waits for the settings again.
        batch->batch_encoder_changed("E-AC3");
        QVERIFY(!batch->add_jobs_button()->isEnabled());
    }

    void a_file_without_the_chosen_track_is_left_out_and_a_gone_batch_folder_gives_the_input_folder() {
        QueueProgram program;
        BatchWindow* batch = open_batch(program);
        // This folder is not created, so the path written to the settings points nowhere when the
        // jobs are added.
        const QString gone = QDir(media.path()).filePath("gone");
        QVERIFY(program.core->settings().set(keys::batch_path, gone).ok());
        QVERIFY(load_and_wait(*batch, {film_a, tone, film_b}));
        const TrackTable tracks = batch->draft().acodec_stream_track_counter;
        QCOMPARE(tracks.size(), 2);  // two files with two tracks, one with one
        batch->batch_encoder_changed("AC3");
        batch->codec_settings_button()->click();
        QVERIFY(program.window->codec_windows().audio_window() != nullptr);
        // Takes the place of picking the second menu entry: the label goes straight into the
        // draft's settings while the codec window is open, and closing that window then applies
        // it.
        batch->draft().settings.set(kTrackVariable, tracks.at(1).label);
        program.window->codec_windows().audio_window()->close();
        QTRY_VERIFY(batch->add_jobs_button()->isEnabled());

        // Drops the calls recorded while loading and applying, so the exact title list below
        // covers what Add Jobs raises and nothing earlier.
        program.dialogs.clear();
        QSignalSpy added(batch, &BatchWindow::jobs_added);
        batch->add_jobs_button()->click();
        QVERIFY(added.wait(60000));
        const QStringList lines = program.window->jobs_window()->queue().lines();
        QCOMPARE(lines.size(), 2);
        QCOMPARE(program.stored_lines(), lines);
        const QString folder = QDir::toNativeSeparators(media.path());
        for (const QString& line : lines) {
            // Track #2 is stream 1 counted from zero. tone.flac has stream 0 alone, so three
            // listed files give two jobs.
            QVERIFY2(line.contains(" -map 0:a:1 "), qPrintable(line));
            QVERIFY2(line.contains("Output Filename = [" + folder + "/film"), qPrintable(line));
            QVERIFY2(line.contains("[Audio#2]"), qPrintable(line));
        }
        // Order counts: the notice about the folder comes first, then the one about skipped files,
        // with their number in brackets. Neither stops the remaining jobs from being added.
        QCOMPARE(program.dialogs.titles(), QStringList({"Batch Processing Path", "Not Added [1]"}));
        QVERIFY2(program.dialogs.calls.last().text.contains(QDir::toNativeSeparators(tone)),
                 qPrintable(program.dialogs.calls.last().text));
        QVERIFY(program.window->isEnabled());  // nothing stays locked
        QVERIFY(batch->isVisible());
    }

    void folders_dropped_give_every_file_with_a_dot_at_any_depth() {
        QTemporaryDir tree;
        QVERIFY(QDir(tree.path()).mkpath("one/two"));
        QVERIFY(QFile::copy(tone, tree.filePath("one/a.flac")));
        QVERIFY(QFile::copy(tone, tree.filePath("one/two/B.flac")));
        // Same content as the other two, so it is the missing dot in the name, and not missing
        // audio, that keeps this file out of the list.
        QVERIFY(QFile::copy(tone, tree.filePath("one/two/nodot")));
        QueueProgram program;
        BatchWindow* batch = open_batch(program);
        // QDropEvent does not take ownership of the mime data. It has to outlive the delivery of
        // the event, and the test deletes it once loaded has arrived.
        auto* data = new QMimeData;
        data->setUrls({QUrl::fromLocalFile(tree.path())});
        QSignalSpy loaded(batch, &BatchWindow::loaded);
        // event() is protected in QWidget but public in QObject, hence the cast in the next
        // statement; the call is virtual, so it still reaches the window's own handler.
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        // The window's own drop handling, as the toolkit calls it when a drag ends over it.
        static_cast<QObject*>(batch)->event(&drop);
        QVERIFY(drop.isAccepted());
        QVERIFY(loaded.wait(60000));
        delete data;
        QCOMPARE(batch->listed(), QStringList({tree.filePath("one/a.flac"), tree.filePath("one/two/B.flac")}));

        // Adding again replaces the list.
        QVERIFY(load_and_wait(*batch, {film_b}));
        QCOMPARE(batch->listed(), QStringList({film_b}));
    }

    void a_load_while_one_runs_is_refused_and_a_load_without_audio_leaves_the_window_usable() {
        QueueProgram program;
        BatchWindow* batch = open_batch(program);
        QSignalSpy loaded(batch, &BatchWindow::loaded);
        // The load goes on after the call returns. No events are handled between these two calls,
        // so the first is still in progress when the second arrives and gets false and a message.
        QVERIFY(batch->load({film_a, film_b}));
        QVERIFY(!batch->load({tone}));
        QCOMPARE(program.dialogs.calls.last().title, QString("Please Wait"));
        QVERIFY(loaded.wait(60000));
        // The refused request is dropped and not kept for later: tone.flac is absent from the
        // finished list.
        QCOMPARE(batch->listed(), QStringList({film_a, film_b}));

        program.dialogs.clear();
        // A load that ends with no usable file still returns true and still emits loaded, so code
        // waiting for the signal gets its answer.
        QVERIFY(load_and_wait(*batch, {silent}));
        QCOMPARE(program.dialogs.titles(), QStringList({"No Audio Tracks [1]"}));
        QVERIFY(batch->listed().isEmpty());
        QVERIFY(batch->batch_listbox()->isEnabled());
        QVERIFY(batch->add_files_button()->isEnabled());
        QVERIFY(batch->delete_all_button()->isEnabled());
        QVERIFY(!batch->batch_encoder_menu()->isEnabled());
        QVERIFY(!batch->codec_settings_button()->isEnabled());
        QVERIFY(program.window->isEnabled());  // the grab is released
    }

    void deleting_asks_first_and_the_filter_brings_lines_back() {
        QueueProgram program;
        BatchWindow* batch = open_batch(program);
        QVERIFY(load_and_wait(*batch, {film_a, tone, film_b}));
        // The sorted order fixes the rows used next: row 0 is film_a and row 2 is tone, so
        // deleting both leaves film_b from the middle.
        QCOMPARE(batch->listed(), QStringList({film_a, film_b, tone}));

        batch->batch_listbox()->item(0)->setSelected(true);
        batch->batch_listbox()->item(2)->setSelected(true);
        program.dialogs.answers.enqueue(false);
        batch->delete_selected_button()->click();
        QCOMPARE(program.dialogs.calls.last().title, QString("Prompt!"));
        QCOMPARE(program.dialogs.calls.last().text, QString("Delete selected item(s)?"));
        QCOMPARE(batch->listed().size(), 3);
        // The selection survives the refusal above; this second click deletes the same two rows
        // without selecting them again.
        program.dialogs.answers.enqueue(true);
        batch->delete_selected_button()->click();
        QCOMPARE(batch->listed(), QStringList({film_b}));
        // The survey follows the list: one file with two tracks left.
        QCOMPARE(batch->draft().acodec_stream_track_counter.size(), 2);

        program.dialogs.answers.enqueue(true);
        batch->delete_all_button()->click();
        QCOMPARE(program.dialogs.calls.last().text, QString("Delete all items?"));
        QVERIFY(batch->listed().isEmpty());

        // The filter rebuilds the view from the files loaded last.
        QCOMPARE(batch->filter_menu()->count(), 3);
        QCOMPARE(batch->filter_menu()->itemText(1), QString(".mkv"));
        // A filter change undoes deletions, even those of Delete All: the list was empty, and now
        // .mkv brings back two films and the unfiltered view three files.
        batch->ext_changed(".mkv");
        QCOMPARE(batch->listed(), QStringList({film_a, film_b}));
        batch->ext_changed("Filter: All");
        QCOMPARE(batch->listed(), QStringList({film_a, film_b, tone}));

        // Closing with files asks; "no" keeps the window.
        program.dialogs.clear();
        // No answer is queued for this question, and it comes back as no, so the call returns
        // false.
        QVERIFY(!batch->batch_window_exit_function());
        QCOMPARE(program.dialogs.calls.last().title, QString("Prompt"));
        QCOMPARE(program.dialogs.calls.last().text,
                 QString("Are you sure you want to close the window?\nThis will clear all inputs."));
        QVERIFY(batch->isVisible());
        program.dialogs.answers.enqueue(true);
        QVERIFY(batch->batch_window_exit_function());
        // The exit call reports that closing is agreed, but the main window may let go of the
        // batch window only once events run, so the test polls.
        QTRY_VERIFY(program.window->batch_window() == nullptr);
        QVERIFY(program.window->isVisible());
    }

    // The track survey and the name tags as the window offers and builds them, one row a set of
    // files: what the codec settings window's "Track :" menu offers for them, and the output name
    // of every job once a track is chosen (in list order; the delay of the films is matched as a
    // number, since it is what MediaInfo reports for FFmpeg's AC-3).
    void track_menu_and_output_names_follow_the_listed_files_data() {
        // The files column holds names inside pool, in the order they are handed to the window.
        // The track counts from one, as in the menu. The outputs are regular expressions without
        // anchors, one for each expected job, in the sorted order of the list, which can differ
        // from the order of files.
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<int>("track");
        QTest::addColumn<QStringList>("offered");
        QTest::addColumn<QStringList>("outputs");

        const QString film = "\\[delay -?\\d+ms\\]";
        const auto escaped = [](const QString& text) { return QRegularExpression::escape(text); };
        // For the stem two1 and track 2 this matches two1.[Audio#2][eng][delay Nms][chnl 2].ac3,
        // where N is a whole number that may be negative. The fixed parts are escaped because
        // brackets and dots would otherwise act as pattern syntax.
        const auto two = [&](const QString& stem, int track) {
            return escaped(stem + QString(".[Audio#%1][eng]").arg(track)) + film + escaped("[chnl 2].ac3");
        };
        const QString both = "   (en, AC-3, chnl 2)";
        // The most common track count wins, five files against three, so two tracks are offered.
        // The three one-track files have no track 2, which leaves five outputs for eight inputs.
        QTest::newRow("five files with two tracks and three with one offer two")
            << QStringList{"two1.mkv", "two2.mkv", "two3.mkv", "two4.mkv", "two5.mkv", "one1.mkv", "one2.mkv",
                           "one3.mkv"}
            << 2 << QStringList{"Track #1" + both, "Track #2" + both}
            << QStringList{two("two1", 2), two("two2", 2), two("two3", 2), two("two4", 2), two("two5", 2)};
        // Each count occurs twice and the smaller one is offered. Track 1 exists in all four
        // files, so none is left out.
        QTest::newRow("two and two offer one, the tie going to the smaller count")
            << QStringList{"two1.mkv", "two2.mkv", "one1.mkv", "one2.mkv"} << 1 << QStringList{"Track #1" + both}
            << QStringList{two("one1", 1), two("one2", 1), two("two1", 1), two("two2", 1)};
        // The files differ in channels alone, two against one, and that is enough to drop the
        // whole bracketed part, language and format included. Each output name still carries its
        // own file's channel count.
        QTest::newRow("details that disagree give bare labels")
            << QStringList{"one1.mkv", "mono.mkv"} << 1 << QStringList{"Track #1"}
            << QStringList{escaped("mono.[Audio#1][eng]") + film + escaped("[chnl 1].ac3"), two("one1", 1)};
        QTest::newRow("an audio-only file gets the track and channel tags")
            << QStringList{"tone.flac"} << 1 << QStringList{"Track #1   (None, FLAC, chnl 1)"}
            << QStringList{escaped("tone.[Audio#1][chnl 1].ac3")};
        // The pattern for delayed.mp4 wants a first digit from 1 to 9, so a zero or negative delay
        // fails, while upper.MP4 with the same content has to give exactly 0.
        QTest::newRow("mp4 takes the source delay, .MP4 the delay relative to video")
            << QStringList{"upper.MP4", "delayed.mp4"} << 1 << QStringList{"Track #1   (None, AAC, chnl 1)"}
            << QStringList{escaped("delayed.[Audio#1][und][delay ") + "[1-9]\\d*" + escaped("ms][chnl 1].ac3"),
                           escaped("upper.[Audio#1][und][delay 0ms][chnl 1].ac3")};
        QStringList eleven;
        for (int track = 1; track <= 11; ++track) {
            eleven << QString("Track #%1   (None, AC-3, chnl %2)").arg(track).arg(track == 11 ? 2 : 1);
        }
        // Track 11 must become stream 10 and Audio#11, and its chnl 2 tag tells it apart from the
        // ten mono tracks. Unlike tone.flac, this audio-only .mka gets language and delay tags.
        QTest::newRow("track 11 of eleven") << QStringList{"eleven.mka"} << 11 << eleven
                                            << QStringList{escaped("eleven.[Audio#11][und][delay 0ms][chnl 2].ac3")};
    }

    void track_menu_and_output_names_follow_the_listed_files() {
        QFETCH(QStringList, files);
        QFETCH(int, track);
        QFETCH(QStringList, offered);
        QFETCH(QStringList, outputs);
        QueueProgram program;
        BatchWindow* batch = open_batch(program);
        QStringList paths;
        for (const QString& name : files) {
            paths << QDir(pool.path()).filePath(name);
        }
        QVERIFY(load_and_wait(*batch, paths));
        QCOMPARE(batch->listed().size(), files.size());

        batch->batch_encoder_changed("AC3");
        batch->codec_settings_button()->click();
        CodecWindow* codec = program.window->codec_windows().audio_window();
        QVERIFY(codec != nullptr);
        auto* track_menu = qobject_cast<QComboBox*>(codec->control(kTrackVariable));
        QVERIFY(track_menu != nullptr);
        QStringList shown;
        for (int i = 0; i < track_menu->count(); ++i) {
            shown << track_menu->itemText(i);
        }
        QCOMPARE(shown, offered);
        // The row counts tracks from one and the menu from zero, so track 11 is index 10.
        track_menu->setCurrentIndex(track - 1);
        codec->apply_button()->click();
        QTRY_VERIFY(batch->add_jobs_button()->isEnabled());

        program.dialogs.clear();
        QSignalSpy added(batch, &BatchWindow::jobs_added);
        batch->add_jobs_button()->click();
        QVERIFY(added.wait(60000));
        QStringList names;
        for (const QString& line : program.window->jobs_window()->queue().lines()) {
            QVERIFY2(line.contains(QString(" -map 0:a:%1 ").arg(track - 1)), qPrintable(line));
            names << QFileInfo(job_output_path(line)).fileName();
        }
        // Checked before the loop, which reads outputs by the index of names: a surplus job would
        // otherwise read past the end.
        QCOMPARE(names.size(), outputs.size());
        for (int i = 0; i < names.size(); ++i) {
            // The anchors make the pattern cover the whole name, so an extra tag or suffix fails
            // instead of passing as a partial match.
            QVERIFY2(QRegularExpression("^" + outputs.at(i) + "$").match(names.at(i)).hasMatch(),
                     qPrintable(names.at(i) + " against " + outputs.at(i)));
        }
        // Files without the chosen track are named in one notice; nothing else is asked.
        const int left_out = int(files.size() - outputs.size());
        // The first row has eight files and five outputs, so a single "Not Added [3]" is due;
        // where the counts are equal the list of titles has to be empty.
        QCOMPARE(program.dialogs.titles(),
                 left_out == 0 ? QStringList() : QStringList{QString("Not Added [%1]").arg(left_out)});
    }

    void the_batch_folder_is_set_and_reset() {
        QueueProgram program;
        BatchWindow* batch = open_batch(program);
        QTemporaryDir out;
        program.dialogs.file_answers.enqueue(out.path());
        batch->set_path_button()->click();
        QCOMPARE(program.dialogs.calls.last().title, QString("Output Path Manual/Auto"));
        QCOMPARE(batch->batch_path_entry()->text(), QDir::toNativeSeparators(out.path()));
        // Read back from the file on disk, so the choice has to be saved by the click and not just
        // shown.
        QCOMPARE(read_ini(program.workspace().config_ini()).value_or("batch_path", "path"),
                 QDir::toNativeSeparators(out.path()));

        program.dialogs.answers.enqueue(false);
        batch->reset_path_button()->click();
        QCOMPARE(program.dialogs.calls.last().text, QString("Reset path to directory of input file?"));
        QCOMPARE(batch->batch_path_entry()->text(), QDir::toNativeSeparators(out.path()));
        program.dialogs.answers.enqueue(true);
        batch->reset_path_button()->click();
        // The entry shows these words with capitals while config.ini holds them in lower case, so
        // the two checks expect different text.
        QCOMPARE(batch->batch_path_entry()->text(), QString("File Input Directory"));
        QCOMPARE(read_ini(program.workspace().config_ini()).value_or("batch_path", "path"),
                 QString("file input directory"));
    }
};

SONABREL_GUI_SUITE(BatchWindowTest);
#include "batch_window_test.moc"
