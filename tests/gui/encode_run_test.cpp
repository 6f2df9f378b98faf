#include "gui/jobs/encode_run.h"
#include "core/codecs/codec_profile.h"
#include "core/codecs/codec_registry.h"
#include "core/commands/command_assembly.h"
#include "core/jobs/run_verdict.h"
#include "core/jobs/single_job_text.h"
#include "core/jobs/terminal_launch.h"
#include "core/process/pipeline.h"
#include "core/process/process_tree.h"
#include "core/settings/ini_file.h"
#include "core/settings/ini_schema.h"
#include "core/source/mediainfo_probe.h"
#include "core/util/quoting.h"
#include "gui/jobs/command_display_window.h"
#include "gui/jobs/progress_window.h"
#include "gui/shell/main_window.h"
#include "gui/shell/start_up.h"
#include "gui/source/track_picker.h"
#include "gui/widgets/hover_button.h"
#include "gui_suite.h"
#include "kept_text.h"
#include "media_fixtures.h"
#include "program.h"
#include "scripted_dialogs.h"

#include <signal.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <memory>

using namespace sonabrel;

namespace {

// What a run showed when its output ended.
struct Outcome {
    // The flag that the tests wait for. The other fields have no meaning until it is true.
    bool ended = false;
    // Not a sign of success: a run that FFmpeg ended with an error is complete as well. The
    // verdict is in the text.
    bool complete = false;
    // Copied while the progress window still exists, and left empty if there was none when the
    // output ended.
    QString text;
    QString log;
};

// MediaInfo's report, optionally without track durations (an elementary stream without one).
struct TestProbe final : MediaProbe {
    // Wraps the real reader so that a test can count the reads and hide the durations, while
    // everything else in the report stays genuine.
    MediaInfoProbe real;
    bool drop_duration = false;
    // Mutable because probe() is const in the interface and still has to record its calls.
    mutable QStringList parsed;  // every file parsed, in order

    MediaReport probe(const QString& path) const override {
        // Noted before the read, so a file that cannot be parsed is counted too.
        parsed << path;
        MediaReport report = real.probe(path);
        if (drop_duration) {
            // Clears the duration of each audio track after the real read, so the file itself
            // needs no special form.
            for (AudioTrackReport& track : report.audio) {
                track.duration = {};
            }
        }
        return report;
    }
};

// A program in a temporary working folder with FFmpeg on the search path and the stand-ins for the
// external encoders configured, its job controls wired as the program wires them.
struct EncodeRunProgram : test::Program {
    // Reads through MediaInfo as the base's reader does, and can leave the durations out.
    TestProbe probe;

    // Auto-close is off by default, so the progress window stays after the verdict and can be
    // examined. The settings are written to config.ini before start_core(), so that the core
    // starts with them.
    explicit EncodeRunProgram(const QString& auto_close = "off") {
        prepare_workspace(workspace());
        const QList<std::pair<QString, QString>> tools{
            {"ffmpeg_path", quoted(test::find_on_path("ffmpeg"))},
            {"fdkaac_path", quoted(QStringLiteral(SONABREL_TEST_TOOLS_DIR) + "/fdkaac")},
            {"qaac_path", quoted(QStringLiteral(SONABREL_TEST_TOOLS_DIR) + "/qaac64")}};
        for (const auto& [section, path] : tools) {
            QVERIFY(write_ini_value(workspace().config_ini(), section, "path", path).ok());
        }
        // Outputs go to this program's own folder, so no test meets another one's output.
        QVERIFY(write_ini_value(workspace().config_ini(), "output_path", "path", dir.path()).ok());
        QVERIFY(write_ini_value(workspace().config_ini(), "auto_close_progress_window", "option", auto_close)
                    .ok());
        // The core is handed the probe member, so the destructor has to end the core before that
        // member goes.
        start_core(probe);
        make_window();
        // Connects the job buttons. The tests press them, so without this a click would start
        // nothing.
        window->connect_job_controls();
        window->services().settings.tools().fdkaac = tools.at(1).second;
        window->services().settings.tools().qaac = tools.at(2).second;
        window->show();
    }
    // Runs when a test leaves early on a failed check as well, possibly with a job still going.
    ~EncodeRunProgram() override {
        // Let a job still running end before its window goes.
        const bool ended = QTest::qWaitFor(
            [this] { return window->current_run() == nullptr || window->current_run()->output_ended(); },
            20000);
        // A timeout is accepted here: the teardown goes on whether or not the job ended within the
        // 20 seconds.
        Q_UNUSED(ended);
        // The window goes before the core whose settings it uses. Both go in this body, ahead of
        // the probe member, which is destroyed after it.
        window.reset();
        core.reset();
    }

    JobDraft& job() { return window->draft(); }
    SettingsService& settings() { return core->settings(); }
    const MainWindow::Controls& ui() const { return window->controls(); }

    // The user takes in `input`, picks `codec`, and applies the codec window's settings (its profile's
    // values, then `adjust`).
    void prepare(const QString& input, const QString& codec,
                 const std::function<void(SettingsState&)>& adjust = {}) {
        // The order follows the user's steps. The input comes first, the codec next, and the last
        // call settles the output path and makes Start Job available, so tests read
        // job().file_output only after this.
        window->file_input_check(input);
        window->encoder_changed(codec);
        SettingsState& settings = window->settings_state();
        // Replaces the window's whole settings state with the profile's values for the current
        // track. The description is dereferenced unchecked, so the codec must be one that the
        // registry knows.
        settings = load_settings(*codec_description(codec), core->settings().read_file(IniFile::Profiles),
                                 job().acodec_stream_track_counter);
        if (adjust) {
            // Runs after the profile is loaded, because loading afterwards would overwrite the
            // test's changes.
            adjust(settings);
        }
        window->gotosavefile(0);
    }

    // Records the end of a run in an object that the caller and the signal handler own together,
    // so it can still be read after the run is deleted. Call it before control returns to the
    // event loop, or the signal may already have gone by.
    std::shared_ptr<Outcome> watch(EncodeRun* run) {
        auto outcome = std::make_shared<Outcome>();
        if (run == nullptr) {
            // Without a run the outcome never ends, so the test fails at its wait instead of on a
            // null pointer.
            return outcome;
        }
        // The run is also the context object, so the connection is dropped together with it.
        QObject::connect(run, &EncodeRun::output_finished, run, [run, outcome] {
            outcome->ended = true;
            outcome->complete = run->complete();
            outcome->log = run->log_path();
            // The window is optional at this point; the outcome must be filled even when it is
            // gone.
            if (run->window() != nullptr) {
                outcome->text = run->window()->text();
            }
        });
        return outcome;
    }

    std::shared_ptr<Outcome> start_job() {
        // The click runs its handler to the end, scripted dialogs included, so current_run() can
        // be asked right after it. It is null when the job was refused.
        ui().start_job->click();
        return watch(window->current_run());
    }

    // Names of the logs that jobs left in this workspace. Tests count them, as runs that finish
    // with a verdict write one and cancelled runs do not.
    QStringList logs() const { return QDir(workspace().logs_folder("manual_auto")).entryList(QDir::Files); }
};

}  // namespace

// The media files are made once and only read. Each test starts a program with its own workspace
// and output folder, so the tests do not see each other's settings, logs or results.
class EncodeRunTest : public QObject {
    Q_OBJECT

    QTemporaryDir media;
    QString tone;    // 1 s stereo sine in a WAV
    QString longer;  // 4 s, for pausing and cancelling
    QString film;    // video and three audio tracks, the third one mono

private slots:
    // Makes the inputs with FFmpeg, so the suite needs no stored media.
    void initTestCase() {
        tone = test::make_media(media.path(), "tone.wav", test::lavfi_sine(1.0) + QStringList{"-ac", "2"});
        longer = test::make_media(media.path(), "longer.wav", test::lavfi_sine(4.0));
        // Input 0 is the video and inputs 1 to 3 are tones, mapped in that order. The channel
        // options then make the audio tracks stereo, stereo and mono, so the third can be told
        // apart in an output.
        film = test::make_media(
            media.path(), "film.mkv",
            test::lavfi_video(1.0) + test::lavfi_sine(1.0) + test::lavfi_sine(1.0, 44100) +
                test::lavfi_sine(1.0, 32000) +
                QStringList{"-map", "0:v", "-map", "1:a", "-map", "2:a", "-map", "3:a", "-c:v", "mpeg4",
                            "-c:a", "pcm_s16le", "-ac:a:0", "2", "-ac:a:1", "2", "-ac:a:2", "1"});
        // An empty path means that the file could not be made, and no test could go on without it.
        QVERIFY(!tone.isEmpty() && !longer.isEmpty() && !film.isEmpty());
    }

    void ac3_job_runs_end_to_end_and_remembers_its_setting() {
        // Auto-close is on, so the run and its window vanish after the verdict. Everything checked
        // later comes from the outcome, the log file or the main window.
        EncodeRunProgram program("on");
        program.prepare(tone, "AC3");
        // Read before the start, so the later checks use the path that this job was given.
        const QString output = program.job().file_output;
        QVERIFY(output.endsWith(".ac3"));
        QVERIFY(program.ui().start_job->isEnabled());
        auto outcome = program.start_job();
        EncodeRun* run = program.window->current_run();
        QVERIFY(run != nullptr);
        // The title is the codec and the input's base name, without its .wav extension.
        QCOMPARE(run->window()->windowTitle(), QStringLiteral("Codec : AC3  |  tone"));
        QVERIFY(run->window()->text().startsWith(progress_banner()));
        QVERIFY(run->window()->progress_bar() != nullptr);
        QVERIFY(!program.window->isVisible());  // withdrawn while the job runs

        QTRY_VERIFY_WITH_TIMEOUT(outcome->ended, 20000);
        QVERIFY(outcome->complete);
        QVERIFY(QFileInfo(output).size() > 0);
        // Auto-close is on: the window went by itself, the main window is back.
        QTRY_VERIFY(program.window->current_run() == nullptr);
        QVERIFY(program.window->isVisible());
        // One job leaves exactly one log.
        QCOMPARE(program.logs().size(), 1);
        QFile log(outcome->log);
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(log.readAll());
        // The log names the input, the tool and the codec; the next check wants the verdict with
        // the output path in it.
        QVERIFY(text.contains("Encoding " + quoted(tone) + " via \"FFMPEG\" with internal encoder: \"AC3\""));
        QVERIFY(text.contains("Job Completed!\n\nOutput file is: \n" + quoted(output)));
        QVERIFY(text.contains(separator_line()));

        // A finished job is remembered for Auto Encode in two places, profiles.ini and the running
        // settings, and both have to agree.
        const IniDocument profiles = read_ini(program.workspace().profiles_ini());
        QCOMPARE(profiles.value_or(kAutoEncodeSection, "codec"), QStringLiteral("AC3"));
        QVERIFY(profiles.value_or(kAutoEncodeSection, "command").startsWith("-c:a ac3 "));
        QCOMPARE(program.settings().value(keys::auto_encode_codec), QStringLiteral("AC3"));
    }

    void one_parse_of_the_input_from_intake_to_start_job() {
        EncodeRunProgram program;
        // Intake, codec pick, Apply, the stream viewer and Start Job all read the same report.
        program.prepare(film, "AC3");
        program.window->show_streams_mediainfo();
        auto outcome = program.start_job();
        QTRY_VERIFY_WITH_TIMEOUT(outcome->ended, 20000);
        QVERIFY2(outcome->text.contains("Job Completed!"), qPrintable(outcome->text));
        // The list holds every parse in order, so a second read of the same file by any of the
        // steps would make it longer and fail here.
        QCOMPARE(program.probe.parsed, QStringList{film});
    }

    void codec_jobs_complete_data() {
        QTest::addColumn<QString>("codec");
        QTest::addColumn<QString>("written_as");  // ffprobe's codec_name of the output
        // Three of the labels share one stream type: AAC, FDK-AAC and QAAC are all read back as
        // aac.
        const QList<std::pair<QString, QString>> rows{
            {"AC3", "ac3"}, {"AAC", "aac"},   {"E-AC3", "eac3"}, {"DTS", "dts"},     {"Opus", "opus"},
            {"MP3", "mp3"}, {"FLAC", "flac"}, {"ALAC", "alac"},  {"FDK-AAC", "aac"}, {"QAAC", "aac"}};
        for (const auto& [codec, written_as] : rows) {
            QTest::newRow(qPrintable(codec)) << codec << written_as;
        }
    }
    void codec_jobs_complete() {
        QFETCH(QString, codec);
        QFETCH(QString, written_as);
        // FDK-AAC and QAAC take their audio from FFmpeg through a pipe, and the run's text words
        // that differently.
        const QString via = codec == "FDK-AAC" || codec == "QAAC" ? " by piping to external encoder: "
                                                                  : " with internal encoder: ";
        EncodeRunProgram program;
        program.prepare(tone, codec, [&](SettingsState& settings) {
            // DTS starts at "Reduce to Core", which only takes a DTS track; the tone is PCM.
            if (codec == "DTS") {
                settings.set("dts_settings", "DTS Encoder");
            }
        });
        auto outcome = program.start_job();
        QTRY_VERIFY_WITH_TIMEOUT(outcome->ended, 20000);
        QVERIFY2(outcome->text.contains("Job Completed!"), qPrintable(outcome->text));
        QVERIFY(outcome->text.contains(via + quoted(codec)));
        // The output is a whole second of the codec's audio, as FFmpeg's own reader sees it.
        const QStringList read = test::probe_audio(program.job().file_output).split(',');
        // The helper returns one line with three fields: the codec name, a number that must be
        // above zero, and the length in seconds.
        QCOMPARE(read.size(), 3);
        QCOMPARE(read[0], written_as);
        QVERIFY(read[1].toInt() > 0);
        // Lossy codecs work in whole frames and may add a little at the ends, so 0.1 s either way
        // is allowed. A half-written file of 0.5 s would fail.
        QVERIFY2(qAbs(read[2].toDouble() - 1.0) < 0.1, qPrintable(read.join(',')));
        QCOMPARE(program.logs().size(), 1);
        EncodeRun* finished = program.window->current_run();
        // The bar must end full even if the last progress line came a little before the end of the
        // track.
        QCOMPARE(finished->window()->progress_bar()->value(), 100);
        // The text area shows every line of the run, the info line written before the window existed
        // included; the kept text (Copy, the log) holds each run of progress updates by its last.
        QTRY_COMPARE(test::without_replaced_progress(finished->window()->text_area()->toPlainText()),
                     finished->window()->text());
        finished->window()->copy_button()->click();
        // Copy takes the kept text, not the longer contents of the text area.
        QCOMPARE(program.desktop.clipboard, finished->window()->text());
        finished->window()->open_directory_button()->click();
        // The output folder was set to the program's own directory in the constructor, so that is
        // the folder to open.
        QCOMPARE(program.desktop.opened_folders, QStringList{program.dir.path()});
        // Cancel after the verdict does nothing.
        const int asked = program.dialogs.calls.size();
        finished->window()->cancel_button()->click();
        // No new dialog means that the button did not ask its question again.
        QCOMPARE(program.dialogs.calls.size(), asked);
        // Auto-close is off: the window stays until closed, and closing after a verdict never asks.
        EncodeRun* run = program.window->current_run();
        QVERIFY(run != nullptr && run->window() != nullptr);
        run->window()->close();
        // The job may have brought up other dialogs, so only the title of the last one is checked:
        // the question about stopping is titled "Prompt".
        QVERIFY(program.dialogs.calls.isEmpty() || program.dialogs.calls.last().title != "Prompt");
        QTRY_VERIFY(program.window->current_run() == nullptr);
    }

    void input_without_duration_runs_without_a_bar() {
        EncodeRunProgram program;
        // Set before the input is taken in, because the report is read once then and used again
        // later.
        program.probe.drop_duration = true;
        program.prepare(tone, "AC3");
        // Forgets any dialogs from the preparation, so the list compared below belongs to Start
        // Job alone.
        program.dialogs.clear();
        auto outcome = program.start_job();
        QCOMPARE(program.dialogs.titles(), QStringList{"Info"});
        QCOMPARE(
            program.dialogs.calls.first().text,
            QStringLiteral("Input file has no duration, consider muxing elementary stream into mka/mkv/etc..."
                           "\n\nProgress bar is temporarily disabled"));
        ProgressWindow* window = program.window->current_run()->window();
        // The bar is not merely hidden: it does not exist, and a label stands in its place.
        QVERIFY(window->progress_bar() == nullptr);
        QCOMPARE(window->no_duration_label()->text(),
                 QStringLiteral("Input has no duration - progress bar is temporarily disabled"));
        QTRY_VERIFY_WITH_TIMEOUT(outcome->ended, 20000);
        // A missing duration costs the bar but not the verdict: the job still counts as completed.
        QVERIFY(outcome->text.contains("Job Completed!"));
    }

    void window_position_is_restored_and_stored() {
        EncodeRunProgram program;
        // Both entries are written before the start, as the progress window takes its place from
        // them when it opens. The geometry reads width x height + left + top, so this one is 800
        // by 500 at 30, 40.
        QVERIFY(write_ini_value(program.workspace().config_ini(), "save_window_locations", "progress window",
                                "yes")
                    .ok());
        QVERIFY(write_ini_value(program.workspace().config_ini(), "save_window_locations",
                                "progress window position", "800x500+30+40")
                    .ok());
        program.prepare(tone, "FLAC");
        auto outcome = program.start_job();
        ProgressWindow* window = program.window->current_run()->window();
        // Only the size is compared, since a window manager may choose the position itself.
        QCOMPARE(window->size(), QSize(800, 500));
        QTRY_VERIFY_WITH_TIMEOUT(outcome->ended, 20000);
        // Unticking "Automatically Close" stores the option at once.
        window->auto_close_check()->setChecked(true);
        // The program was set up with the option off, so the box is ticked first to make the
        // unticking a real change. A check box sends no toggle when its state stays the same.
        window->auto_close_check()->setChecked(false);
        QCOMPARE(read_ini(program.workspace().config_ini()).value_or("auto_close_progress_window", "option"),
                 QStringLiteral("off"));
        // Differs from the restored 800 by 500, so the stored value can only come from this close.
        window->resize(820, 510);
        window->close();
        QTRY_VERIFY(program.window->current_run() == nullptr);
        // Written by the settings writer, which the close does not wait for.
        QTRY_VERIFY(read_ini(program.workspace().config_ini())
                        .value_or("save_window_locations", "progress window position")
                        .startsWith("820x510+"));
    }

    void rejected_custom_argument_reports_the_error_and_logs() {
        EncodeRunProgram program;
        // The custom argument goes into the FFmpeg command, which FFmpeg rejects because it does
        // not know the option.
        program.prepare(tone, "AC3",
                        [](SettingsState& settings) { settings.set("ac3_custom_cmd", "-bogus_flag 1"); });
        auto outcome = program.start_job();
        QTRY_VERIFY_WITH_TIMEOUT(outcome->ended, 20000);
        // The run counts as complete although the job failed, so success has to be read from the
        // text.
        QVERIFY(outcome->complete);
        // FFmpeg's own message must reach the user along with the general error line.
        QVERIFY(outcome->text.contains("bogus_flag"));
        QVERIFY(outcome->text.contains("\nThere was an error, run the job in debug mode to troubleshoot\n"));
        QVERIFY(!outcome->text.contains("Job Completed!"));
        QCOMPARE(program.logs().size(), 1);
        // The area shows, and the log holds, exactly the run's whole text.
        ProgressWindow* window = program.window->current_run()->window();
        // Waits, because the area receives its text later than text() does. No progress lines are
        // expected in this run, so the two can be compared without filtering.
        QTRY_COMPARE(window->text_area()->toPlainText(), window->text());
        QFile log(outcome->log);
        QVERIFY(log.open(QIODevice::ReadOnly));
        // The log must match the window's text exactly, the banner included.
        QCOMPARE(QString::fromUtf8(log.readAll()), window->text());
    }

    // An FFmpeg run that ends by itself but too early must not pass as finished.
    void short_output_gives_the_error_text_and_still_closes_by_itself() {
        EncodeRunProgram program("on");
        // Half the track: the last line is a progress line, but at about 50 percent.
        program.prepare(tone, "AC3",
                        [](SettingsState& settings) { settings.set("ac3_custom_cmd", "-t 0.5"); });
        auto outcome = program.start_job();
        QTRY_VERIFY_WITH_TIMEOUT(outcome->ended, 20000);
        // Auto-close applies to a failed job as well as to a good one.
        QTRY_VERIFY(program.window->current_run() == nullptr);
        QCOMPARE(program.logs().size(), 1);
        // Found through the folder listing, which the check above has shown to hold one entry.
        QFile log(QDir(program.workspace().logs_folder("manual_auto")).filePath(program.logs().first()));
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(log.readAll());
        QVERIFY(text.contains("There was an error, run the job in debug mode to troubleshoot"));
        QVERIFY(!text.contains("Job Completed!"));
    }

    // FFmpeg succeeds and its progress reaches the end, but the expected file is missing. That
    // must end in an error box and not in a completed job.
    void run_with_complete_progress_but_no_output_shows_the_error_box() {
        EncodeRunProgram program;
        program.window->file_input_check(tone);
        RunSetup setup;
        setup.codec = "AC3";
        setup.input = tone;
        setup.output = program.dir.filePath("expected.ac3");
        // Matches the length of the tone, so the progress arrives at 100 percent and cannot be the
        // cause of the error.
        setup.duration_ms = 1000;
        // The tools write somewhere else than the job expects.
        setup.command = "\"" + quoted(test::find_on_path("ffmpeg")) + " -y -i " + quoted(tone) +
                        " -c:a ac3 " + quoted(program.dir.filePath("elsewhere.ac3")) +
                        " -v error -hide_banner -stats";
        // Given in the same quoted form in which the command names the program.
        setup.allowed_programs = {quoted(test::find_on_path("ffmpeg"))};
        // The run has no other owner here and deletes itself after its end, so the test does not
        // delete it. The guarded pointer below turns null when that happens.
        auto* run = new EncodeRun(*program.window, setup);
        QPointer<EncodeRun> alive = run;
        // Connected before start(), so the end cannot be missed however short the run is.
        auto outcome = program.watch(run);
        run->start();
        QTRY_VERIFY_WITH_TIMEOUT(outcome->ended, 20000);
        QCOMPARE(program.dialogs.titles().last(), QStringLiteral("Error!"));
        QCOMPARE(
            program.dialogs.calls.last().text,
            QStringLiteral("There was an error in job:\n\n\"Codec : AC3  |  tone\"\n\n Please run job with "
                           "program in debug mode"));
        // The deletion comes a little after the output has ended, so it is waited for.
        QTRY_VERIFY(alive.isNull());
        // A run that ends in the error box writes no log.
        QVERIFY(program.logs().isEmpty());
    }

    void unreadable_progress_line_offers_the_issue_tracker() {
        EncodeRunProgram program;
        RunSetup setup;
        setup.codec = "AC3";
        setup.input = tone;
        setup.output = program.dir.filePath("never.ac3");
        setup.duration_ms = 1000;
        // Prints a line that opens like one of FFmpeg's progress lines but carries no time, so no
        // percentage can be worked out from it.
        setup.command = "\"" + quoted(test::find_on_path("echo")) + " size= 12";
        setup.allowed_programs = {quoted(test::find_on_path("echo"))};
        auto* run = new EncodeRun(*program.window, setup);
        QPointer<EncodeRun> alive = run;
        auto outcome = program.watch(run);
        // Queued before the start, because the question appears while the run is going. The answer
        // accepts the offer to open the tracker.
        program.dialogs.answers.enqueue(true);
        run->start();
        QTRY_VERIFY_WITH_TIMEOUT(outcome->ended, 20000);
        QCOMPARE(program.dialogs.calls.last().kind, QStringLiteral("ok_cancel"));
        // The message quotes the offending line, so the user can pass it on.
        QVERIFY(program.dialogs.calls.last().text.startsWith("There was an error:\n\n\"size= 12\""));
        // One question leads to one opened page, even though the line may be handled more than
        // once.
        QCOMPARE(program.desktop.opened_urls.size(), 1);
        QTRY_VERIFY(alive.isNull());
        QVERIFY(program.logs().isEmpty());
        // The main window must come back after this ending too, or the user would be left without
        // any window.
        QVERIFY(program.window->isVisible());
    }

    void cancel_deletes_the_partial_output_and_leaves_no_process() {
        EncodeRunProgram program;
        // Real time pace, so the job is still running when Cancel is pressed.
        program.prepare(longer, "AC3",
                        [](SettingsState& settings) { settings.set("ac3_custom_cmd", "-af arealtime"); });
        // Kept now, as the path is needed after the run is gone.
        const QString output = program.job().file_output;
        auto outcome = program.start_job();
        // A cancelled run is deleted, so a guarded pointer is used, and its turning null is the
        // sign that the cancel is through.
        QPointer<EncodeRun> run = program.window->current_run();
        // Progress proves that FFmpeg is really encoding. Only then is there a partial file for
        // the cancel to delete.
        QTRY_VERIFY_WITH_TIMEOUT(run->tracker().progress_seen(), 10000);
        QVERIFY(QFile::exists(output));

        // "No" lets the job go on; "Yes" stops it.
        run->window()->cancel_button()->click();
        QCOMPARE(program.dialogs.calls.last().title, QStringLiteral("Prompt"));
        QCOMPARE(program.dialogs.calls.last().text,
                 QStringLiteral("Are you sure you want to stop the encode?"));
        // With no answer queued the question counts as declined, so window and pipeline must be as
        // they were.
        QVERIFY(run->window() != nullptr && run->pipeline()->is_running());
        // The second press is answered with yes and goes through the whole stop.
        program.dialogs.answers.enqueue(true);
        run->window()->cancel_button()->click();
        QTRY_VERIFY_WITH_TIMEOUT(run.isNull(), 10000);
        // A cut-off file could be taken for a finished one, so it must not stay behind.
        QVERIFY(!QFile::exists(output));
        QVERIFY(program.logs().isEmpty());
        // Looks at every process below the test program, so it covers FFmpeg and anything it might
        // have started.
        QVERIFY(process_tree::descendants(process_tree::self()).isEmpty());
        QVERIFY(program.window->isVisible());
    }

    // One row has FFmpeg encoding alone, the other has it feed an external encoder, where both
    // ends of the pipe have to stop. The setting that slows FFmpeg down has a different name in
    // each.
    void pause_stops_ffmpeg_and_resume_continues_data() {
        QTest::addColumn<QString>("codec");
        QTest::addColumn<QString>("ffmpeg_arguments");  // the setting that takes FFmpeg's custom arguments
        QTest::addColumn<int>("stages");
        QTest::newRow("AC3") << "AC3"
                             << "ac3_custom_cmd" << 1;
        QTest::newRow("FDK-AAC piped") << "FDK-AAC"
                                       << "ffmpeg_custom_cmd" << 2;
    }
    void pause_stops_ffmpeg_and_resume_continues() {
        QFETCH(QString, codec);
        QFETCH(QString, ffmpeg_arguments);
        QFETCH(int, stages);
        EncodeRunProgram program;
        // The filter holds FFmpeg to playing speed, so the 4 s track takes about 4 s and leaves
        // time to pause it in the middle.
        program.prepare(longer, codec,
                        [&](SettingsState& settings) { settings.set(ffmpeg_arguments, "-af arealtime"); });
        auto outcome = program.start_job();
        EncodeRun* run = program.window->current_run();
        QTRY_VERIFY_WITH_TIMEOUT(run->tracker().progress_seen(), 10000);
        // Stages are the processes that the pipeline itself started: one for AC3, two for the
        // pipe.
        QCOMPARE(run->pipeline()->stage_ids().size(), stages);
        // FFmpeg's speed (about real time) and the 4 s track's time left beside the bar.
        QLabel* estimate = run->window()->estimate_label();
        // Matches a text such as "Speed: 1.01x  |  Time left: 0:03". It is waited for, since the
        // estimate needs progress lines to work from.
        QTRY_VERIFY_WITH_TIMEOUT(QRegularExpression("^Speed: [0-9.]+x  \\|  Time left: 0:0\\d$")
                                     .match(estimate->text())
                                     .hasMatch(),
                                 10000);
        QCOMPARE(estimate->parentWidget(), run->window()->progress_bar()->parentWidget());
        // FFmpeg, the encoder of a pipe and whatever they started (the stand-in runs its own FFmpeg).
        const QList<process_tree::ProcessId> tools = process_tree::descendants(process_tree::self());
        QVERIFY(tools.size() >= stages);
        // T is the letter Linux gives a process stopped by a signal. Asked with true, every
        // process must be in that state; asked with false, none may be.
        const auto all_in_state = [&tools](bool stopped) {
            return std::all_of(tools.begin(), tools.end(), [stopped](process_tree::ProcessId tool) {
                return (process_tree::state(tool) == 'T') == stopped;
            });
        };

        run->window()->pause_button()->click();
        // The signal lands asynchronously; lines already in the pipe still arrive.
        QTRY_VERIFY(all_in_state(true));
        // Gives output already written before the stop time to arrive, so that the text remembered
        // next is the final one.
        QTest::qWait(200);
        QVERIFY(!run->window()->pause_button()->isEnabled());
        QVERIFY(run->window()->resume_button()->isEnabled());
        const QString paused_text = run->window()->text();
        QTest::qWait(300);
        // If any part of the pipe were still running at real time pace, 300 ms would bring new
        // lines.
        QCOMPARE(run->window()->text(), paused_text);

        run->window()->resume_button()->click();
        // Every process has to be continued; one left stopped would block the pipe and the job
        // would never end.
        QTRY_VERIFY(all_in_state(false));
        QVERIFY(run->window()->pause_button()->isEnabled());
        // Ending with a good verdict shows that nothing was lost over the pause.
        QTRY_VERIFY_WITH_TIMEOUT(outcome->ended, 20000);
        QVERIFY(outcome->text.contains("Job Completed!"));
        // The speed it ran at stays; there is no time left to tell.
        QTRY_VERIFY(QRegularExpression("^Speed: [0-9.]+x$").match(estimate->text()).hasMatch());
        // Nothing runs after the verdict: neither button is offered.
        QVERIFY(!run->window()->pause_button()->isEnabled());
        QVERIFY(!run->window()->resume_button()->isEnabled());
    }

    // Without a duration the percentage says nothing about the end of a job, so the failure has to
    // be recognised by how the process ended.
    void ffmpeg_killed_while_paused_without_duration_fails_and_offers_no_resume() {
        EncodeRunProgram program;
        program.probe.drop_duration = true;
        program.prepare(longer, "AC3",
                        [](SettingsState& settings) { settings.set("ac3_custom_cmd", "-af arealtime"); });
        auto outcome = program.start_job();
        QPointer<EncodeRun> run = program.window->current_run();
        // The kill must hit an encode in progress and not one that is just starting.
        QTRY_VERIFY_WITH_TIMEOUT(run->tracker().progress_seen(), 10000);
        // Without a duration the percent stands at 100 from the first progress line on, and the
        // speed has no time left beside it.
        QCOMPARE(run->tracker().bar(), 100);
        QTRY_VERIFY(run->window()->estimate_label()->text().startsWith("Speed: "));
        QVERIFY(!run->window()->estimate_label()->text().contains("Time left"));
        // Pausing first covers the harder case, in which Resume is on offer at the moment the
        // process dies.
        run->window()->pause_button()->click();
        QVERIFY(run->window()->resume_button()->isEnabled());

        // Killed from outside (the system running out of memory, the user with kill) mid-job.
        const QList<process_tree::ProcessId> stages = run->pipeline()->stage_ids();
        QCOMPARE(stages.size(), 1);
        // SIGKILL ends a stopped process too, so no resume is needed before it.
        QCOMPARE(::kill(static_cast<pid_t>(stages.first()), SIGKILL), 0);
        QTRY_VERIFY_WITH_TIMEOUT(outcome->ended, 20000);
        // Neither the bar at 100 nor the end of the output may be read as success.
        QVERIFY2(!outcome->text.contains("Job Completed!"), qPrintable(outcome->text));
        QVERIFY(outcome->text.contains("was ended by a signal"));
        QVERIFY(outcome->text.contains("There was an error, run the job in debug mode to troubleshoot"));
        // A killed job leaves a log like any other failed one.
        QCOMPARE(program.logs().size(), 1);
        // The window stays with the error; there is nothing left to pause or resume.
        QVERIFY(run->window() != nullptr);
        QVERIFY(!run->window()->pause_button()->isEnabled());
        QVERIFY(!run->window()->resume_button()->isEnabled());
        // Called directly, as the disabled button can no longer be pressed. It must not change the
        // job's state or bring the buttons back.
        run->resume_job();
        QVERIFY(!run->job().paused());
        QVERIFY(!run->window()->pause_button()->isEnabled());
    }

    // The area shows the flood's last lines in order; the window's text is the whole of it.
    void flood_of_text_shows_its_last_lines_in_order() {
        test::RecordingDesktop desktop;
        // The window is used by itself, without a run, so the test controls exactly what text
        // arrives and in what pieces.
        ProgressWindow window("flood", true, false, desktop);
        QString flood;
        // About 64 characters a line make nearly four million in all, far more than the area
        // keeps.
        for (int i = 0; i < 60000; ++i) {
            flood += QStringLiteral("size=  %1kB time=00:00:01.00 bitrate= 128.0kbits/s speed=40x\n").arg(i);
        }
        // One line longer than the window takes in one piece.
        flood += QString(70000, QLatin1Char('x')) + QLatin1Char('\n');
        // The cut falls within a line: ten lines of 60 characters and six of 61 make 966, so the
        // first piece ends 34 characters into the next line. The window has to join the halves
        // again.
        window.append(flood.left(1000));
        window.append(flood.mid(1000));
        window.append(QStringLiteral("last line\n"));
        // The area is filled in steps from the event loop, so the test waits for the last line to
        // appear.
        QTRY_VERIFY_WITH_TIMEOUT(window.text_area()->toPlainText().endsWith("last line\n"), 30000);
        const QString whole = progress_banner() + flood + QStringLiteral("last line\n");
        // The kept text is complete at once and is not cut to what the area shows.
        QCOMPARE(window.text(), whole);
        QStringList lines = whole.split(QLatin1Char('\n'));
        // The text ends with a line break, so split() leaves an empty last entry, which is not a
        // line.
        lines.removeLast();  // after the last line break
        // Makes sure that the area had to drop something; otherwise the comparison below would
        // prove little.
        QVERIFY(lines.size() > ProgressWindow::kShownLines);
        // The area must hold exactly the last kShownLines lines, the 70000 character line counting
        // as one.
        QCOMPARE(window.text_area()->toPlainText(),
                 lines.mid(lines.size() - ProgressWindow::kShownLines).join(QLatin1Char('\n')) +
                     QLatin1Char('\n'));
    }

    void hostile_input_name_is_plain_text() {
        QTemporaryDir folder;
        // Holds what a shell would act on, namely two forms of command substitution, a separator
        // and an ampersand, and besides them a double blank and letters outside ASCII.
        const QString name = "a $(touch pwned) `touch pwned` ; & two  blanks Ärger ñandú.wav";
        const QString input = test::make_media(folder.path(), name, test::lavfi_sine(1.0));
        QVERIFY(!input.isEmpty());
        EncodeRunProgram program;
        program.prepare(input, "AC3");
        auto outcome = program.start_job();
        QTRY_VERIFY_WITH_TIMEOUT(outcome->ended, 20000);
        QVERIFY2(outcome->text.contains("Job Completed!"), qPrintable(outcome->text));
        // The output name is built from the input name, so this also shows that the odd characters
        // survive in a path that is written to.
        QVERIFY(QFileInfo(program.job().file_output).size() > 0);
        // These are the folders in which a command run from the name would have left its file: the
        // input's, the output's and the current one.
        for (const QString& place : {folder.path(), program.dir.path(), QDir::currentPath()}) {
            QVERIFY(!QFile::exists(QDir(place).filePath("pwned")));
        }
    }

    void overwrite_refused_opens_the_save_dialog_and_starts_nothing() {
        EncodeRunProgram program;
        program.prepare(tone, "AC3");
        // Puts a file where the output would go, which makes Start Job ask before it overwrites.
        QFile existing(program.job().file_output);
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.close();
        program.ui().start_job->click();
        // The question is the last dialog but one, because declining it leads straight to the save
        // dialog. Both go unanswered, so the second counts as cancelled.
        QCOMPARE(program.dialogs.calls.at(program.dialogs.calls.size() - 2).title,
                 QStringLiteral("Overwrite?"));
        QCOMPARE(program.dialogs.calls.at(program.dialogs.calls.size() - 2).text,
                 "Would you like to overwrite " + program.job().file_output + "?");
        QCOMPARE(program.dialogs.calls.last().kind, QStringLiteral("save_file"));
        // Without a new place to save to, no job may begin.
        QVERIFY(program.window->current_run() == nullptr);
    }

    void debug_view_runs_in_a_terminal_and_remembers_nothing() {
        EncodeRunProgram program;
        program.prepare(tone, "AC3");
        // Changed through the settings of the running program, so Start Job sees it without a
        // restart.
        QVERIFY(program.settings().set(keys::progress_output_view, ProgressView::Debug).ok());
        program.dialogs.clear();
        program.ui().start_job->click();
        // The Debug view has no progress window and no run, and the main window stays up.
        QVERIFY(program.window->current_run() == nullptr);
        QVERIFY(program.window->isVisible());
        // The terminal is the program's own child, never a detached launch (job_processes_test runs
        // one for real).
        QVERIFY(program.desktop.launches.isEmpty());
        // Whether a terminal exists depends on the machine. Where there is none, the user must be
        // told in an error box.
        if (find_terminal().isEmpty()) {
            QVERIFY2(program.dialogs.titles().endsWith("Error!"),
                     qPrintable(program.dialogs.titles().join(", ")));
        }
        // The program does not follow the job in the terminal to a verdict, so nothing may be
        // stored for Auto Encode, neither in profiles.ini nor in the settings.
        QVERIFY(read_ini(program.workspace().profiles_ini()).value_or(kAutoEncodeSection, "codec").isEmpty());
        QVERIFY(program.settings().value(keys::auto_encode_codec).isEmpty());
    }

    // The exit procedure ends the Debug view's terminal and whatever runs in it: they are the
    // program's own descendants, not left behind when the main window closes.
    void closing_the_program_ends_the_debug_terminal_and_its_job() {
        QTemporaryDir tools;
        const QString pids = tools.filePath("pids");
        // A terminal stand-in that stays open as a terminal told to hold does, with a child of its own.
        QFile terminal(tools.filePath("x-terminal-emulator"));
        QVERIFY(terminal.open(QIODevice::WriteOnly));
        // Writes its own process id and that of its sleeping child to the file, then waits, so two
        // processes stay alive until something ends them.
        terminal.write("#!/bin/sh\nsleep 300 &\necho $$ $! > \"" + pids.toUtf8() + "\"\nwait\n");
        terminal.close();
        // A new file is not executable, and the launch would fail without this bit.
        terminal.setPermissions(terminal.permissions() | QFileDevice::ExeOwner);
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", tools.path().toUtf8() + ':' + path);

        EncodeRunProgram program;
        program.prepare(tone, "AC3");
        QVERIFY(program.settings().set(keys::progress_output_view, ProgressView::Debug).ok());
        program.ui().start_job->click();
        // Restored as soon as the terminal is launched, because the variable belongs to the whole
        // test process and later tests read it.
        qputenv("PATH", path);
        // Waits for content and not just for the file, as the shell creates it before echo writes
        // to it.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(pids).size() > 0, 20000);
        QFile written(pids);
        QVERIFY(written.open(QIODevice::ReadOnly));
        // simplified() removes the line break, so "4711 4712" and a break become two entries.
        const QList<QByteArray> started = written.readAll().simplified().split(' ');
        QCOMPARE(started.size(), 2);

        program.window->root_exit_function();
        // Gone, or a zombie waiting to be reaped: either way nothing runs on.
        const auto running = [](const QByteArray& pid) {
            // On Linux a process has this file for as long as it exists, so a failed open means
            // that it is gone.
            QFile stat("/proc/" + pid + "/stat");
            if (!stat.open(QIODevice::ReadOnly)) {
                return false;
            }
            const QByteArray text = stat.readAll();
            // The state letter follows the process name, which stands in brackets and may contain
            // brackets itself, so the last one is searched for. In "123 (sh) S 1" it is at index
            // 7, and two further on stands S.
            return text.mid(text.lastIndexOf(')') + 2, 1) != "Z";
        };
        for (const QByteArray& pid : started) {
            // Checks the shell and its child separately, since ending the shell alone would leave
            // the sleep running.
            QTRY_VERIFY2_WITH_TIMEOUT(!running(pid), pid.constData(), 10000);
        }
    }

    void auto_encode_replays_on_an_audio_only_input() {
        EncodeRunProgram program;
        program.prepare(tone, "AC3");
        auto first = program.start_job();
        // The first job has to end with its verdict, as that is what stores the codec and the
        // command to be replayed.
        QTRY_VERIFY_WITH_TIMEOUT(first->ended, 20000);
        program.window->current_run()->window()->close();
        QTRY_VERIFY(program.window->current_run() == nullptr);

        // A different input shows that the setting is replayed and not the previous job.
        program.window->file_input_check(longer);
        QVERIFY(program.ui().auto_encode->isEnabled());
        program.dialogs.clear();
        program.ui().auto_encode->click();
        // An input with one audio track needs no picker, so the run exists as soon as the click
        // returns.
        auto outcome = program.watch(program.window->current_run());
        QVERIFY(program.window->current_run() != nullptr);
        QCOMPARE(program.window->current_run()->window()->windowTitle(),
                 QStringLiteral("Codec : AC3  |  longer"));
        // Auto Encode works without a codec pick, so the selector must not show one.
        QCOMPARE(program.window->encoder_shown(), QStringLiteral("Set Codec"));
        QTRY_VERIFY_WITH_TIMEOUT(outcome->ended, 20000);
        QVERIFY2(outcome->text.contains("Job Completed!"), qPrintable(outcome->text));
        QVERIFY(program.dialogs.calls.isEmpty());
        // The name is made from the new input, the track number and the extension of the
        // remembered codec.
        QVERIFY(program.job().file_output.endsWith("longer.[Audio#1].ac3"));
        QVERIFY(QFileInfo(program.job().file_output).size() > 0);
    }

    void auto_encode_overwrite_refused_and_save_cancelled_resets() {
        EncodeRunProgram program;
        // Stands in for an earlier job: codec and command are entered in profiles.ini and below in
        // the running settings, the two places where a finished job leaves them.
        QVERIFY(write_ini_value(program.workspace().profiles_ini(), kAutoEncodeSection, "codec", "AC3").ok());
        QVERIFY(
            write_ini_value(program.workspace().profiles_ini(), kAutoEncodeSection, "command", "-c:a ac3 ")
                .ok());
        QVERIFY(program.settings()
                    .set({{keys::auto_encode_codec, QStringLiteral("AC3")},
                          {keys::auto_encode_command, QStringLiteral("-c:a ac3 ")}})
                    .ok());
        // The name that Auto Encode gives the output of tone.wav, so the job meets an existing
        // file.
        QFile existing(program.dir.filePath("tone.[Audio#1].ac3"));
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.close();
        program.window->file_input_check(tone);
        program.dialogs.clear();
        program.ui().auto_encode->click();
        // Neither dialog has an answer queued: the overwrite is declined and the save dialog after
        // it cancelled.
        QCOMPARE(program.dialogs.titles(), (QStringList{"Overwrite?", "Select New Save Location"}));
        QCOMPARE(program.dialogs.calls.last().filter, QStringLiteral(".ac3 (*.ac3)"));
        // The save dialog starts from the refused path, so the user only needs to change the name.
        QCOMPARE(program.dialogs.calls.last().text, existing.fileName());
        QVERIFY(program.window->current_run() == nullptr);
        // Giving up here clears the intake: no input is shown, and nothing can be started until a
        // file is opened again.
        QVERIFY(program.ui().input_entry->text().isEmpty());
        QVERIFY(!program.ui().auto_encode->isEnabled());
        QVERIFY(!program.ui().codec_selector->isEnabled());
    }

    void auto_encode_picks_the_third_track() {
        EncodeRunProgram program;
        // Entered in both places, so Auto Encode is available without a job run before it.
        QVERIFY(write_ini_value(program.workspace().profiles_ini(), kAutoEncodeSection, "codec", "AC3").ok());
        QVERIFY(write_ini_value(program.workspace().profiles_ini(), kAutoEncodeSection, "command",
                                "-c:a ac3 -b:a 192k ")
                    .ok());
        QVERIFY(program.settings()
                    .set({{keys::auto_encode_codec, QStringLiteral("AC3")},
                          {keys::auto_encode_command, QStringLiteral("-c:a ac3 -b:a 192k ")}})
                    .ok());
        program.window->file_input_check(film);
        QVERIFY(program.ui().auto_encode->isEnabled());

        // The picker is modal: answer it from the event loop it runs.
        bool picked = false;
        // The click further down does not return while the picker is open, so the answer must come
        // from a timer that fires inside the picker's event loop.
        QTimer answer;
        answer.setInterval(20);
        QObject::connect(&answer, &QTimer::timeout, [&] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                auto* picker = qobject_cast<TrackPicker*>(widget);
                // The flag keeps a later tick from confirming a second time while the picker is
                // still closing.
                if (picker != nullptr && picker->isVisible() && !picked) {
                    picked = true;
                    // The menu counts from 0, so index 2 is the third track.
                    picker->track_menu()->setCurrentIndex(2);
                    picker->confirm_button()->click();
                }
            }
        });
        answer.start();
        program.ui().auto_encode->click();
        answer.stop();
        // Without this check a picker that never opened would go unnoticed until some later
        // comparison.
        QVERIFY(picked);
        auto outcome = program.watch(program.window->current_run());
        QTRY_VERIFY_WITH_TIMEOUT(outcome->ended, 20000);
        QVERIFY2(outcome->text.contains("Job Completed!"), qPrintable(outcome->text));
        const QString output = program.job().file_output;
        // The name counts tracks from 1, so menu index 2 becomes Audio#3.
        QVERIFY2(QFileInfo(output).fileName().startsWith("film.[Audio#3]"), qPrintable(output));
        QVERIFY(output.contains("[chnl 1]"));
        // The third track is the mono one.
        const MediaReport report = program.probe.probe(output);
        // Reads the output back, since the name alone does not prove which track was encoded.
        QCOMPARE(report.audio.size(), 1);
        QCOMPARE(report.audio.first().channels.value, QStringLiteral("1"));
        // The run must leave the remembered command as it was. It reads back without the trailing
        // blank it was entered with.
        QCOMPARE(read_ini(program.workspace().profiles_ini()).value_or(kAutoEncodeSection, "command"),
                 QStringLiteral("-c:a ac3 -b:a 192k"));
    }

    void command_display_shows_and_follows_the_command() {
        EncodeRunProgram program;
        program.prepare(tone, "AC3");
        // Turns on remembering the window's place, which the last check of this test depends on.
        QVERIFY(write_ini_value(program.workspace().config_ini(), "save_window_locations", "display command",
                                "yes")
                    .ok());
        program.ui().display_command->click();
        CommandDisplayWindow* display = program.window->command_display_window();
        QVERIFY(display != nullptr);
        QCOMPARE(display->windowTitle(), QStringLiteral("Display Command"));
        const QString start = quoted(test::find_on_path("ffmpeg"));
        // The text must open with the quoted FFmpeg path itself and not with a further pair of
        // quotes in front of it.
        QVERIFY2(display->text().startsWith(start) && !display->text().startsWith("\"\""),
                 qPrintable(display->text()));
        // Compared with the job's own command, so the user sees what Start Job would run.
        QCOMPARE(display->text(), display_command(program.window->job_commands().finalcommand));

        // A changed setting shows at the next refresh once the command is assembled again.
        program.window->settings_state().set("ac3_custom_cmd", "-id3v2_version 3");
        // Changing the setting alone does not alter the command; it has to be assembled from the
        // settings again.
        collect_final_job_commands(program.job());
        // The window refreshes by itself after a while, so the new text is waited for.
        QTRY_VERIFY(display->text().contains("-id3v2_version 3"));
        display->copy_all_text();
        QCOMPARE(program.desktop.clipboard, display->text().trimmed());

        // A codec pick closes it.
        program.window->encoder_changed("FLAC");
        // The command shown belonged to the codec picked before, so the window must not stay open
        // with it.
        QVERIFY(program.window->command_display_window() == nullptr);
        // The position is stored when the window closes, even though the program closed it and not
        // the user.
        QVERIFY(!read_ini(program.workspace().config_ini())
                     .value_or("save_window_locations", "display command position")
                     .isEmpty());
    }
};

SONABREL_GUI_SUITE(EncodeRunTest);
#include "encode_run_test.moc"
