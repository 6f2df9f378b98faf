// At the end of a job the windows that come back (the main window, the Display Command window)
// stay behind the progress window: the verdict is what the user waits for.
#include "core/app/program_core.h"
#include "gui_suite.h"
#include "core/codecs/codec_profile.h"
#include "core/codecs/codec_registry.h"
#include "core/settings/ini_file.h"
#include "core/source/mediainfo_probe.h"
#include "gui/jobs/encode_run.h"
#include "gui/jobs/progress_window.h"
#include "gui/shell/main_window.h"
#include "gui/shell/start_up.h"
#include "gui/widgets/hover_button.h"
#include "media_fixtures.h"
#include "scripted_dialogs.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace sonabrel;

// Runs one real encode, from input file to finished job, and then looks at which window is active.
// The three settings are written after prepare_workspace and before ProgramCore is built, so the
// core never sees the file without them.
class VerdictInFrontTest : public QObject {
    Q_OBJECT

private slots:
    void the_progress_window_stays_in_front_after_the_verdict() {
        QTemporaryDir dir;
        const QString tone = test::make_media(dir.path(), "tone.wav", test::lavfi_sine(0.5));
        QVERIFY(!tone.isEmpty());
        const Workspace workspace(dir.path());
        prepare_workspace(workspace);
        const QString ffmpeg = "\"" + test::find_on_path("ffmpeg") + "\"";
        // With auto_close_progress_window off, the progress window outlives the job; the checks on
        // run->window() after completion depend on it.
        for (const auto& [section, key, value] :
             {std::tuple<QString, QString, QString>{"ffmpeg_path", "path", ffmpeg},
              {"output_path", "path", dir.path()},
              {"auto_close_progress_window", "option", "off"}}) {
            QVERIFY(write_ini_value(workspace.config_ini(), section, key, value).ok());
        }
        // The window is declared last and so destroyed first, while the dialogs, desktop and core
        // it was handed still exist.
        test::ScriptedDialogs dialogs;
        test::RecordingDesktop desktop;
        MediaInfoProbe probe;
        ProgramCore core(workspace, probe);
        MainWindow window(AppServices(core, dialogs, desktop));
        window.connect_job_controls();
        window.show();
        window.file_input_check(tone);
        window.encoder_changed("AC3");
        window.settings_state() = load_settings(*codec_description("AC3"), read_ini(workspace.profiles_ini()),
                                                window.draft().acodec_stream_track_counter);
        window.gotosavefile(0);
        window.print_command_line();  // the Display Command window comes back at the end too
        window.controls().start_job->click();
        EncodeRun* run = window.current_run();
        QVERIFY(run != nullptr);
        // The macro keeps the event loop turning while it waits, for up to 20 seconds, so the
        // job's signals and timers can run.
        QTRY_VERIFY_WITH_TIMEOUT(run->complete(), 20000);
        QVERIFY(run->window() != nullptr);
        QVERIFY(window.isVisible());
        // Activation arrives from the window system some time after the request, so the comparison
        // is retried. The cast gives both sides the same type, which QCOMPARE needs.
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(run->window()));
        run->window()->close();
    }
};

SONABREL_GUI_SUITE(VerdictInFrontTest);
#include "verdict_in_front_test.moc"
