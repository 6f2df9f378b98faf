#include "gui/shell/main_window.h"

#include "core/codecs/codec_profile.h"
#include "core/codecs/codec_registry.h"
#include "core/commands/auto_command.h"
#include "core/commands/command_parser.h"
#include "core/jobs/allowed_programs.h"
#include "core/process/child_lifetime.h"
#include "core/process/terminal_launch.h"
#include "core/settings/ini_file.h"
#include "core/settings/ini_schema.h"
#include "core/source/media_probe.h"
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
#include <QRegularExpression>

namespace sonabrel {

namespace {

const QString kDisplayCommandFlag = QStringLiteral("display command");

// The whole number at the end of a stream-map fragment (" -map 0:a:1 " gives 1).
int track_of_fragment(const QString& fragment) {
    static const QRegularExpression last_number(QStringLiteral("(\\d+)\\s*$"));
    const QRegularExpressionMatch match = last_number.match(fragment);
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

// The job's track duration in milliseconds; none when MediaInfo reports none (or zero).
std::optional<double> track_duration(const MediaProbe& probe, const QString& input, int track) {
    const MediaReport report = probe.probe(input);
    const AudioTrackReport* audio = report.track(track);
    if (audio == nullptr || !audio->duration.reported()) {
        return std::nullopt;
    }
    bool number = false;
    const double duration = audio->duration.value.toDouble(&number);
    if (!number || duration <= 0) {
        return std::nullopt;
    }
    return duration;
}

}  // namespace

void MainWindow::connect_job_controls() {
    connect(ui.start_job, &QPushButton::clicked, this, &MainWindow::start_audio_job_manual);
    connect(ui.display_command, &QPushButton::clicked, this, &MainWindow::print_command_line);
    connect(ui.auto_encode, &QPushButton::clicked, this, &MainWindow::encode_last_used_setting);
    connect(this, &MainWindow::command_display_close_requested, this, &MainWindow::exit_cmd_window);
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

void MainWindow::job_window_closed() {
    if (encoder_shown() == kSetCodec) {
        ui.output_entry->clear();
    }
}

void MainWindow::start_audio_job_manual() {
    if (QFileInfo(job.file_output).isFile()) {
        if (!app.dialogs.ask_yes_no(
                this, tr("Overwrite?"),
                tr("Would you like to overwrite ") + job.file_output + QLatin1Char('?'))) {
            file_save();
            return;
        }
    }
    job.encoding_job_type = JobType::Manual;
    startaudiojob();
}

void MainWindow::startaudiojob() {
    const bool auto_job = job.encoding_job_type == JobType::Auto;
    QString codec;
    QString command;
    int track = 0;
    if (auto_job) {
        codec = job.config_profile.value_or(kAutoEncodeSection, QStringLiteral("codec"));
        AutoCommandInput input;
        input.ffmpeg = job.ffmpeg;
        input.file_input_quoted = job.file_input_quoted;
        input.track_index = job.auto_track_input;
        input.command = job.config_profile.value_or(kAutoEncodeSection, QStringLiteral("command"));
        input.codec =
            read_ini(app.workspace.profiles_ini()).value_or(kAutoEncodeSection, QStringLiteral("codec"));
        input.file_output = job.file_output;
        command = auto_command(input);
        track = job.auto_track_input;
    } else {
        // Settings of another codec would leave an older job's command in place: run nothing then.
        if (settings.codec != job.encoder) {
            return;
        }
        collect_final_job_commands(job, settings, commands);
        codec = job.encoder;
        command = commands.finalcommand;
        track = track_of_fragment(settings.track_fragment());
    }
    if (command.isEmpty()) {
        return;
    }

    if (job.progress_output_view == ProgressView::Debug) {
        start_debug_terminal(CommandModeRequest{command, allowed_programs(job, codec), job.file_output});
        return;
    }

    RunSetup setup;
    setup.codec = codec;
    setup.input = job.file_input;
    setup.output = job.file_output;
    setup.command = command;
    setup.allowed_programs = allowed_programs(job, codec);
    setup.duration_ms = track_duration(app.probe, job.file_input, track);
    if (!setup.duration_ms) {
        app.dialogs.inform(this, tr("Info"),
                           tr("Input file has no duration, consider muxing elementary stream into "
                              "mka/mkv/etc...\n\nProgress bar is temporarily disabled"));
    }
    hide_all_toplevels();
    hide();

    auto* started = new EncodeRun(*this, setup);
    run = started;
    started->start();

    // Remembered once FFmpeg is on its way: the file write need not delay it.
    if (!auto_job) {
        // Only the two keys change, in the file's current content: profiles saved meanwhile survive.
        const QString remembered = commands.last_used_command;
        profile_settings().set_values(kAutoEncodeSection,
                                      {{QStringLiteral("codec"), codec}, {QStringLiteral("command"), remembered}});
    }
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
    terminal->setStandardInputFile(QProcess::nullDevice());
    terminal->setStandardOutputFile(QProcess::nullDevice());
    terminal->setStandardErrorFile(QProcess::nullDevice());
    connect(terminal, &QProcess::finished, terminal, &QObject::deleteLater);
    connect(terminal, &QProcess::errorOccurred, this, [this, terminal](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) {
            app.dialogs.show_error(this, tr("Error!"), tr("Could not start the terminal ") + terminal->program());
            terminal->deleteLater();
        }
    });
    terminal->start(launch.program, launch.arguments);
}

void MainWindow::encode_last_used_setting() {
    const QString codec = job.config_profile.value_or(kAutoEncodeSection, QStringLiteral("codec"));
    if (codec.isEmpty() || job.file_input.isEmpty()) {
        return;
    }
    job.batch_mode = BatchMode::Single;
    job.encoding_job_type = JobType::Auto;
    // The codec pick rebuilds the track table and proposes the output.
    encoder_changed(codec);
    if (const CodecDescription* description = codec_description(codec)) {
        // What the codec window would open with; the auto command itself replays the remembered segment.
        settings = load_settings(*description, read_ini(app.workspace.profiles_ini()),
                                 job.acodec_stream_track_counter);
    }
    gotosavefile(0);
    ui.display_command->setEnabled(false);
    ui.save_file->setEnabled(false);
    if (job.encoder == kNoCodec) {
        return;
    }
    if (QFileInfo(job.file_output).isFile()) {
        if (!app.dialogs.ask_yes_no(
                this, tr("Overwrite?"),
                tr("Would you like to overwrite ") + job.file_output + QLatin1Char('?'))) {
            const QFileInfo output(job.file_output);
            const QString suffix = QLatin1Char('.') + output.suffix();
            const QString chosen =
                app.dialogs.save_file(this, tr("Select New Save Location"), output.absoluteFilePath(),
                                      suffix + QStringLiteral(" (*") + suffix + QLatin1Char(')'), suffix);
            if (chosen.isEmpty()) {
                open_all_toplevels();
                advanced_root_deiconify();
                set_fresh_launch();
                return;
            }
            job.file_output = chosen;
        }
    }
    startaudiojob();
}

void MainWindow::print_command_line() {
    collect_final_job_commands(job, settings, commands);
    const IniDocument config = read_ini(app.workspace.config_ini());
    CommandDisplayWindow* window = command_display_window();
    if (window == nullptr) {
        window = new CommandDisplayWindow(
            app.desktop, [this] { return display_command(commands.finalcommand); },
            [this] {
                collect_final_job_commands(job, settings, commands);
                return display_command(commands.finalcommand);
            },
            this);
        place_window(window, config, kDisplayCommandFlag, std::nullopt);
        connect(window, &CommandDisplayWindow::close_requested, this, &MainWindow::exit_cmd_window);
        cmd_line_window = window;
        secondaries.add(window);
        window->show();
    }
    window->show_command(display_command(commands.finalcommand));
}

void MainWindow::exit_cmd_window() {
    CommandDisplayWindow* window = command_display_window();
    if (window == nullptr) {
        return;
    }
    save_window_position(app.workspace, window, kDisplayCommandFlag);
    window->hide();
    window->deleteLater();
    cmd_line_window = nullptr;
}

}  // namespace sonabrel
