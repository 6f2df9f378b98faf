/*
 * Turns the job draft into a command line and runs it, either in an EncodeRun while the main
 * window is hidden or in a debug terminal. A manual start assembles the command from the draft
 * through collect_commands; Auto Encode applies the codec and command kept in the settings to the
 * current input. Both meet in startaudiojob, which tells them apart by job.encoding_job_type, so
 * that must be set before the call. A manual EncodeRun stores its codec and command, and the next
 * Auto Encode reads them back. The command display shows the same assembled command.
 */
#include "gui/shell/main_window.h"

#include "core/codecs/codec_profile.h"
#include "core/codecs/codec_registry.h"
#include "core/commands/auto_command.h"
#include "core/commands/command_assembly.h"
#include "core/commands/command_parser.h"
#include "core/jobs/allowed_programs.h"
#include "core/jobs/terminal_launch.h"
#include "core/process/child_lifetime.h"
#include "core/source/media_probe.h"
#include "core/source/track_duration.h"
#include "gui/jobs/command_display_window.h"
#include "gui/jobs/encode_run.h"
#include "gui/widgets/desktop.h"
#include "gui/widgets/dialogs.h"
#include "gui/widgets/hover_button.h"
#include "gui/widgets/window_placement.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>

namespace sonabrel {

namespace {

// Names the display window's stored position. Placing and saving must use the same key, or the
// window would not reopen where it was left.
const QString kDisplayCommandFlag = QStringLiteral("display command");

}  // namespace

void MainWindow::connect_job_controls() {
    connect(ui.start_job, &QPushButton::clicked, this, &MainWindow::start_audio_job_manual);
    connect(ui.display_command, &QPushButton::clicked, this, &MainWindow::print_command_line);
    connect(ui.auto_encode, &QPushButton::clicked, this, &MainWindow::encode_last_used_setting);
    connect(this, &MainWindow::command_display_close_requested, this, &MainWindow::exit_cmd_window);
    // A refresh only updates a display that is already open. Without the test, each pass through
    // gotosavefile would open the window unasked.
    connect(this, &MainWindow::command_display_refresh_requested, this, [this] {
        if (cmd_line_window) {
            print_command_line();
        }
    });
}

EncodeRun* MainWindow::current_run() const {
    return qobject_cast<EncodeRun*>(run.data());
}

CommandDisplayWindow* MainWindow::command_display_window() const {
    return qobject_cast<CommandDisplayWindow*>(cmd_line_window.data());
}

// After an Auto job the codec list is back at its "nothing picked" entry, so the output name is
// cleared here. After a manual job the codec is still picked and the name stays for another run.
void MainWindow::job_window_closed() {
    if (encoder_shown() == kSetCodec) {
        ui.output_entry->clear();
    }
}

// Asks only when a regular file already has this name; otherwise it returns true without a dialog.
bool MainWindow::may_overwrite(const QString& output) {
    return !QFileInfo(output).isFile() ||
           app.dialogs.ask_yes_no(this, tr("Overwrite?"),
                                  tr("Would you like to overwrite ") + output + QLatin1Char('?'));
}

// Copies the current settings into the draft. It has to run before the commands are assembled,
// because collect_final_job_commands is given only the draft.
void MainWindow::use_tools_in_force() {
    job.tools = app.settings.tools();
    job.progress_output_view = app.settings.value(keys::progress_output_view);
    // General Settings changes it in the program's copy too, so it counts from the next command on.
    job.keep_tags = app.settings.value(keys::keep_tags);
}

void MainWindow::collect_commands() {
    use_tools_in_force();
    collect_final_job_commands(job);
}

void MainWindow::start_audio_job_manual() {
    if (!may_overwrite(job.file_output)) {
        // Declining the overwrite offers another name and then stops: the user presses Start
        // again, and the new name goes through the same question.
        file_save();
        return;
    }
    job.encoding_job_type = JobType::Manual;
    startaudiojob();
}

// Builds the command for either job type, then hands it to the debug terminal or to an EncodeRun.
// The list of allowed programs goes along with the command on both routes.
void MainWindow::startaudiojob() {
    const bool auto_job = job.encoding_job_type == JobType::Auto;
    QString codec;
    QString command;
    int track = 0;
    SettingsService& settings = app.settings;
    if (auto_job) {
        codec = settings.value(keys::auto_encode_codec);
        AutoCommandInput input;
        input.ffmpeg = settings.tools().ffmpeg;
        input.file_input_quoted = job.file_input_quoted;
        input.track_index = job.auto_track_input;
        input.command = settings.value(keys::auto_encode_command);
        input.codec = settings.read(keys::auto_encode_codec);
        input.file_output = job.file_output;
        input.keep_tags = settings.value(keys::keep_tags);
        command = auto_command(input);
        track = job.auto_track_input;
    } else {
        // Settings of another codec would leave an older job's command in place: run nothing then.
        if (job.settings.codec != job.encoder) {
            return;
        }
        collect_commands();
        codec = job.encoder;
        command = job.commands.finalcommand;
        // A track fragment that gives no index counts as track 0. The index only selects the track
        // whose duration is looked up below.
        track = track_index_from_fragment(job.settings.track_fragment()).value_or(0);
    }
    if (command.isEmpty()) {
        return;
    }

    const QStringList allowed = allowed_programs(settings.tools(), codec);
    // The terminal route ends here: the main window stays visible, and neither the duration lookup
    // nor the storing of the command takes place.
    if (settings.value(keys::progress_output_view) == ProgressView::Debug) {
        start_debug_terminal(CommandModeRequest{command, allowed, job.file_output});
        return;
    }

    RunSetup setup;
    setup.codec = codec;
    setup.input = job.file_input;
    setup.output = job.file_output;
    setup.command = command;
    setup.allowed_programs = allowed;
    job.report = app.probe.probe(job.file_input);
    setup.duration_ms = reported_duration(job.report.track(track));
    // A missing duration does not stop the job; the user is told that there will be no progress
    // bar, and the run starts all the same.
    if (!setup.duration_ms) {
        app.dialogs.inform(this, tr("Info"),
                           tr("Input file has no duration, consider muxing elementary stream into "
                              "mka/mkv/etc...\n\nProgress bar is temporarily disabled"));
    }
    hide_all_toplevels();
    hide();

    auto* started = new EncodeRun(*this, setup);
    // Connected before start(), so that a run which ends at once is still noticed.
    connect(started, &EncodeRun::close_procedure_done, this, &MainWindow::job_window_closed);
    run = started;
    started->start();

    // Remembered once FFmpeg is on its way: the file write need not delay it.
    if (!auto_job) {
        // Only the two keys change, in the file's current content: profiles saved meanwhile survive.
        const Status remembered = settings.set(
            {{keys::auto_encode_codec, codec}, {keys::auto_encode_command, job.commands.last_used_command}});
        if (!remembered.ok()) {
            app.dialogs.show_error(this, tr("Error"),
                                   tr("The command was not remembered for Auto Encode, profiles.ini is "
                                      "unchanged:\n\n%1")
                                       .arg(remembered.error()));
        }
    }
    // Returns the controls to the state before a codec pick. The output name stays for now;
    // job_window_closed clears it because the list shows no codec.
    if (auto_job) {
        set_encoder(kSetCodec);
        ui.codec_settings->setEnabled(false);
    }
}

void MainWindow::start_debug_terminal(const CommandModeRequest& request) {
    const TerminalLaunch launch = terminal_launch(request, app.command_runner, app.workspace.root());
    if (!launch.ok()) {
        app.dialogs.show_error(this, tr("Error!"), launch.error);
        return;
    }
    // The terminal is the program's own child, so that it and the job in it end with the program
    // (the exit procedure kills every descendant, and the parent-death signal covers a hard end).
    auto* terminal = new QProcess(this);
    end_with_this_program(*terminal);
    terminal->setWorkingDirectory(app.workspace.root());
    // The terminal opens its own window, so the process is given the null device instead of pipes
    // that nobody here would read or feed.
    terminal->setStandardInputFile(QProcess::nullDevice());
    terminal->setStandardOutputFile(QProcess::nullDevice());
    terminal->setStandardErrorFile(QProcess::nullDevice());
    connect(terminal, &QProcess::finished, terminal, &QObject::deleteLater);
    connect(terminal, &QProcess::errorOccurred, this, [this, terminal](QProcess::ProcessError error) {
        // Qt emits no finished signal for a process that never started, so the deleteLater
        // connected above would not run; the object is released here instead.
        if (error == QProcess::FailedToStart) {
            app.dialogs.show_error(this, tr("Error!"), tr("Could not start the terminal ") + terminal->program());
            terminal->deleteLater();
        }
    });
    terminal->start(launch.program, launch.arguments);
}

// Runs the remembered codec and command on the current input. Without a remembered codec or an
// input it does nothing. The job type is set first because gotosavefile and startaudiojob both
// branch on it.
void MainWindow::encode_last_used_setting() {
    const QString codec = app.settings.value(keys::auto_encode_codec);
    if (codec.isEmpty() || job.file_input.isEmpty()) {
        return;
    }
    job.batch_mode = BatchMode::Single;
    job.encoding_job_type = JobType::Auto;
    // The codec pick rebuilds the track table and proposes the output.
    encoder_changed(codec);
    if (const CodecDescription* description = codec_description(codec)) {
        // What the codec window would open with; the auto command itself replays the remembered segment.
        job.settings = load_settings(*description, app.settings.read_file(IniFile::Profiles),
                                     job.acodec_stream_track_counter);
    }
    gotosavefile(0);
    // gotosavefile has just enabled these two, so switching them off only works after that call.
    ui.display_command->setEnabled(false);
    ui.save_file->setEnabled(false);
    if (job.encoder == kNoCodec) {
        return;
    }
    if (!may_overwrite(job.file_output)) {
        const QFileInfo output(job.file_output);
        // Builds the dialog filter from the proposed name: for "song.opus" the suffix is ".opus"
        // and the filter reads ".opus (*.opus)".
        const QString suffix = QLatin1Char('.') + output.suffix();
        const QString chosen =
            app.dialogs.save_file(this, tr("Select New Save Location"), output.absoluteFilePath(),
                                  suffix + QStringLiteral(" (*") + suffix + QLatin1Char(')'), suffix);
        // Cancelling gives up the whole Auto job: the windows come back and set_fresh_launch
        // empties the input and the draft's paths.
        if (chosen.isEmpty()) {
            open_all_toplevels();
            advanced_root_deiconify();
            set_fresh_launch();
            return;
        }
        job.file_output = chosen;
    }
    startaudiojob();
}

// Assembles the commands afresh, then reuses the open display or builds one. The first callback
// returns the text as last assembled; the second assembles again before returning it. Either way
// the window ends up with the current command.
void MainWindow::print_command_line() {
    collect_commands();
    const IniDocument config = app.settings.read_file(IniFile::Config);
    CommandDisplayWindow* window = command_display_window();
    if (window == nullptr) {
        window = new CommandDisplayWindow(
            app.desktop, [this] { return display_command(job.commands.finalcommand); },
            [this] {
                collect_commands();
                return display_command(job.commands.finalcommand);
            },
            this);
        place_window(window, config, kDisplayCommandFlag, std::nullopt);
        connect(window, &CommandDisplayWindow::close_requested, this, &MainWindow::exit_cmd_window);
        cmd_line_window = window;
        secondaries.add(window);
        window->show();
    }
    window->show_command(display_command(job.commands.finalcommand));
}

void MainWindow::exit_cmd_window() {
    CommandDisplayWindow* window = command_display_window();
    if (window == nullptr) {
        return;
    }
    // The position is saved while the window still exists.
    save_window_position(app.settings, window, kDisplayCommandFlag);
    window->hide();
    // Deletion is deferred because the call may come from the window's own close_requested signal.
    // The pointer is cleared at once, so a print_command_line that runs before the deletion builds
    // a new window instead of reusing this one.
    window->deleteLater();
    cmd_line_window = nullptr;
}

}  // namespace sonabrel
