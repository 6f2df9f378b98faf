// sonabrel-cli beside the windows, on one home: for the same file and settings, convert --dry-run
// prints the command that the main window's Add to Jobs List and the batch window's Add Jobs store,
// and the job queue is one, whichever of the two adds to it.
#include "core/codecs/settings_state.h"
#include "gui_suite.h"
#include "gui/codecs/codec_window.h"
#include "gui/codecs/codec_window_host.h"
#include "gui/queue/batch_window.h"
#include "gui/shell/main_window.h"
#include "gui/widgets/hover_button.h"
#include "gui/widgets/option_menu.h"
#include "job_manager_fixture.h"

#include <QAction>
#include <QComboBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSignalSpy>

using namespace sonabrel;
using test::QueueProgram;

namespace {

struct Output {
    int status = -1;
    QString out;
    QString err;
};

// The command line on the program's home, started without a display.
Output cli(const QueueProgram& program, const QStringList& arguments) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        environment.remove(name);
    }
    process.setProcessEnvironment(environment);
    // Handing over the program's own folder as home is what makes the windows and the command line
    // share their settings and job store.
    process.start(SONABREL_CLI, QStringList{"--home", program.dir.path()} + arguments);
    // False covers a program that does not start as well as one that runs past 60 seconds; the
    // status then stays -1 and cannot pass for success. The wait blocks this thread without
    // running the test's event loop, so the windows can react to the command's changes only after
    // cli returns.
    if (!process.waitForFinished(60000)) {
        return {};
    }
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

// Picks `label` in one of the codec window's menus as a user does.
bool choose(CodecWindow* window, const QString& variable, const QString& label) {
    // The label has to match in full, capitals included, as findText does by default. A missing
    // control, one that is no combo box and an unknown label give false, with nothing changed.
    auto* menu = qobject_cast<QComboBox*>(window->control(variable));
    const int index = menu != nullptr ? menu->findText(label) : -1;
    if (index < 0) {
        return false;
    }
    menu->setCurrentIndex(index);
    return true;
}

}  // namespace

class CliWindowTest : public QObject {
    Q_OBJECT

    QTemporaryDir media;
    QString film;  // video, two AC-3 tracks

private slots:
    void initTestCase() {
        // The apostrophe and blanks in the name exercise the quoting of paths. The first track is
        // stereo and the second has six channels, so choosing track 2 and stereo in the tests
        // changes both the stream and its channel count.
        film = test::make_media(
            media.path(), "the film's cut.mkv",
            test::lavfi_video(0.5) + test::lavfi_sine(0.5) + test::lavfi_sine(0.5, 44100, 880) +
                QStringList{"-map", "0:v", "-map", "1:a", "-map", "2:a", "-c:v", "mpeg4", "-c:a", "ac3",
                            "-ac:a:0", "2", "-ac:a:1", "6", "-metadata:s:a:1", "language=spa"});
        QVERIFY(!film.isEmpty());
    }

    void a_dry_run_prints_the_command_the_batch_window_stores_for_the_same_file_and_settings() {
        QueueProgram program;
        program.window->menu_actions().file_batch->trigger();
        auto* batch = qobject_cast<BatchWindow*>(program.window->batch_window());
        QVERIFY(batch != nullptr);
        QVERIFY(batch->load({film}));
        QTRY_COMPARE_WITH_TIMEOUT(batch->listed(), QStringList{film}, 30000);

        // AC3, the second track, 640k and stereo, chosen in the codec window and applied.
        OptionMenu* codecs = batch->batch_encoder_menu();
        const int ac3 = codecs->findText("AC3");
        codecs->setCurrentIndex(ac3);
        // Setting the index from code does not emit activated, which Qt keeps for a choice by the
        // user, so the test emits it.
        emit codecs->activated(ac3);
        batch->codec_settings_button()->click();
        CodecWindow* codec = program.window->codec_windows().audio_window();
        QVERIFY(codec != nullptr);
        auto* tracks = qobject_cast<QComboBox*>(codec->control(kTrackVariable));
        QVERIFY(tracks != nullptr && tracks->count() == 2);
        tracks->setCurrentIndex(1);
        QVERIFY(choose(codec, kBitrateVariable, "640k"));
        QVERIFY(choose(codec, kChannelVariable, "2 (Stereo)"));
        codec->apply_button()->click();
        QTRY_VERIFY(batch->add_jobs_button()->isEnabled());
        QSignalSpy added(batch, &BatchWindow::jobs_added);
        batch->add_jobs_button()->click();
        QVERIFY(added.wait(30000));
        const QStringList stored = program.stored_lines();
        QCOMPARE(stored.size(), 1);

        // The codec is written ac3 here and AC3 in the next test, and both are accepted. The track
        // counts from one, so 2 is menu index 1. The --set values are the menu labels themselves;
        // QProcess passes a list, so "2 (Stereo)" stays one argument without shell quoting.
        const QStringList asked{"convert", "--dry-run", "--codec",          "ac3",   "--track",
                                "2",       "--set",     "ac3_bitrate=640k", "--set", "ac3_channel=2 (Stereo)",
                                film};
        const Output dry = cli(program, asked);
        QCOMPARE(dry.status, 0);
        // Standard output holds the command and one line end, with nothing else around it.
        QCOMPARE(dry.out, job_command(stored.first()) + "\n");
        // The whole job line too, as queue add would store it.
        const Output json = cli(program, asked + QStringList{"--json"});
        const QJsonObject job = QJsonDocument::fromJson(json.out.toUtf8()).object();
        QCOMPARE(job.value("event").toString(), QString("job"));
        QCOMPARE(job.value("line").toString(), stored.first());
        // A dry run queues nothing and converts nothing.
        QCOMPARE(program.stored_lines(), stored);
        QVERIFY(!QFileInfo::exists(job_output_path(stored.first())));
    }

    void a_dry_run_prints_the_command_that_add_to_jobs_list_stores_for_the_same_file_and_settings() {
        QueueProgram program;
        MainWindow& window = *program.window;
        const auto& ui = window.controls();
        window.file_input_check(film);
        window.encoder_changed("AC3");
        ui.codec_settings->click();
        CodecWindow* codec = window.codec_windows().audio_window();
        QVERIFY(codec != nullptr);
        auto* tracks = qobject_cast<QComboBox*>(codec->control(kTrackVariable));
        QVERIFY(tracks != nullptr && tracks->count() == 2);
        tracks->setCurrentIndex(1);
        QVERIFY(choose(codec, kBitrateVariable, "640k"));
        QVERIFY(choose(codec, kChannelVariable, "2 (Stereo)"));
        codec->apply_button()->click();
        QTRY_VERIFY(ui.add_to_jobs->isEnabled());
        ui.add_to_jobs->click();
        // Read straight after the click: unlike the batch window's Add Jobs, which is awaited
        // through a signal, this button has stored the job by the time click() returns.
        const QStringList stored = program.stored_lines();
        QCOMPARE(stored.size(), 1);

        // The single job's output folder (config.ini's output path) named as the batch's.
        const QString folder = QFileInfo(job_output_path(stored.first())).path();
        // The folder comes from the stored job, so both output paths agree. The batch test needs
        // no such option, as its job goes to the input's folder.
        const QStringList asked{"convert",
                                "--dry-run",
                                "--codec",
                                "AC3",
                                "--track",
                                "2",
                                "--set",
                                "ac3_bitrate=640k",
                                "--set",
                                "ac3_channel=2 (Stereo)",
                                "--output-dir",
                                folder,
                                film};
        const Output dry = cli(program, asked);
        QCOMPARE(dry.status, 0);
        QCOMPARE(dry.out, job_command(stored.first()) + "\n");
        const Output json = cli(program, asked + QStringList{"--json"});
        QCOMPARE(QJsonDocument::fromJson(json.out.toUtf8()).object().value("line").toString(),
                 stored.first());
    }

    void the_job_manager_shows_what_queue_add_stores_and_queue_list_shows_what_the_window_adds() {
        QueueProgram program;
        JobManagerWindow& manager = program.manager();
        const Output added = cli(program, {"queue", "add", "--codec", "opus", film});
        QCOMPARE(added.status, 0);
        QCOMPARE(program.stored_lines().size(), 1);
        const QString from_cli = program.stored_lines().first();
        QVERIFY2(from_cli.startsWith("Codec: Opus  >>>>  \"the film's cut.mkv\"  >>>>  Command: "),
                 qPrintable(from_cli));
        // Another process wrote this job, so the open manager has to notice the change in the
        // store by itself while events run; it gets up to 5 seconds.
        QTRY_COMPARE_WITH_TIMEOUT(manager.queue().lines(), QStringList{from_cli}, 5000);

        const QString from_window = program.job("b.mkv", "-i \"" + film + "\"", program.path("b.ac3"), 500.0);
        QVERIFY(manager.queue().append({from_window}).ok());
        const Output listed = cli(program, {"queue", "list"});
        // Jobs come out in the order they were added, whichever side added them, one to a line and
        // with a line end after the last.
        QCOMPARE(listed.out, from_cli + "\n" + from_window + "\n");
    }
};

SONABREL_GUI_SUITE(CliWindowTest);
#include "cli_window_test.moc"
