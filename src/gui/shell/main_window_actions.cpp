#include "gui/shell/main_window.h"

#include "core/jobs/log_housekeeping.h"
#include "core/jobs/running_outputs.h"
#include "core/logging/error_reporting.h"
#include "core/process/program_end.h"
#include "core/settings/ini_file.h"
#include "core/settings/ini_schema.h"
#include "core/settings/option_words.h"
#include "core/settings/tool_paths.h"
#include "core/source/media_reader.h"
#include "gui/shell/auto_encode_command_window.h"
#include "gui/widgets/desktop.h"
#include "gui/widgets/dialogs.h"
#include "gui/widgets/hover_button.h"
#include "gui/widgets/window_placement.h"
#include "gui/widgets/desktop_opening.h"
#include "gui/tools/fetchwell_window.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>

namespace sonabrel {

void MainWindow::closeEvent(QCloseEvent* event) {
    // Title-bar close and Alt+F4 go through the exit procedure, which may decline.
    if (!exiting) {
        event->ignore();
        root_exit_function();
        return;
    }
    QMainWindow::closeEvent(event);
}

void MainWindow::root_exit_function() {
    if (secondaries.any_exist() &&
        !app.dialogs.ask_yes_no(
            this, tr("Prompt"),
            tr("Are you sure you want to exit the program?\n\nWarning:\nThis will end all "
               "current tasks, child-processes, and close all open windows!"))) {
        return;
    }
    end_started_processes();
    // A job cut short by the exit leaves a partial output: it is kept under a name that says so.
    settle_interrupted_outputs(running_outputs_folder(app.workspace.root()), true);
    // The place is saved from a fresh read, so settings changed by other windows survive.
    save_window_position(app.workspace, this, QStringLiteral("sonabrel"));
    // The logger is closed and the empty error logs deleted once the main window has gone (main()).
    end_program();
}

void MainWindow::end_program() {
    exiting = true;
    reader->stop();
    secondaries.destroy_all();
    close();
    emit finished();
}

void MainWindow::reset_config() {
    if (!app.dialogs.ask_yes_no(this, tr("Warning"),
                                tr("Are you sure you want to reset the config.ini file settings?"))) {
        return;
    }
    const QString path = app.workspace.config_ini();
    if (QFile::exists(path) && QFile::remove(path)) {
        app.dialogs.inform(this, tr("Prompt"), tr("Please restart the program"));
    } else {
        app.dialogs.show_error(this, tr("Error!"),
                               tr("\"Config.ini\" is already deleted, please restart the program"));
    }
    // A hard exit: no process kill and no position saving, which would write config.ini again.
    end_program();
}

void MainWindow::clean_log_files() {
    if (!app.dialogs.ask_yes_no(this, tr("Warning"), tr("Are you sure you want to delete all log files?"))) {
        return;
    }
    if (clean_all_logs(app.workspace, active_error_log())) {
        app.dialogs.inform(this, tr("Info"),
                           tr("All log directories have been cleaned, other then file in use"));
    }
}

void MainWindow::update_shell_option() {
    config_settings().set(QStringLiteral("debug_option"), QStringLiteral("option"),
                          progress_view_word(job.progress_output_view));
}

void MainWindow::update_auto_close() {
    config_settings().set(QStringLiteral("auto_close_progress_window"), QStringLiteral("option"),
                          auto_close_word(job.auto_close_window));
}

void MainWindow::set_auto_close_window(bool on) {
    job.auto_close_window = on;
    update_auto_close();
    (on ? menu.auto_close_on : menu.auto_close_off)->setChecked(true);
}

void MainWindow::set_fresh_launch() {
    set_fresh_launch_for_auto_encode();
    run_dependency_check();
    ui.codec_selector->setEnabled(false);
    ui.input_entry->clear();
    ui.output_entry->clear();
    ui.auto_encode->setEnabled(false);
    // The fields show no input any more, so the job state holds none either.
    job.file_input.clear();
    job.file_input_quoted.clear();
    job.file_output.clear();
    secondaries.destroy_all();
}

void MainWindow::launch_tool(const QString& stored_path, const QString& tool_name) {
    const QString program = resolve_tool(app.workspace, stored_path);
    QStringList arguments;
    if (!job.file_input.isEmpty()) {
        arguments << job.file_input;
    }
    if (program.isEmpty() || !app.desktop.start_detached(program, arguments, app.workspace.root())) {
        app.dialogs.show_error(
            this, tr("Error"),
            tr("Could not start %1:\n%2").arg(tool_name, program.isEmpty() ? tr("no path is set") : program));
    }
}

void MainWindow::mediainfogui() {
    launch_tool(job.mediainfo, tr("MediaInfo"));
}

void MainWindow::mpv_gui_main_gui() {
    launch_tool(job.mpv_player, tr("MPV (Media Player)"));
}

void MainWindow::open_link(const QString& address) {
    open_web_page_or_explain(app.desktop, app.dialogs, this, QUrl(address));
}

void MainWindow::show_auto_encode_command() {
    delete auto_command_window;
    auto* window = new AutoEncodeCommandWindow(
        job.config_profile.value_or(kAutoEncodeSection, QStringLiteral("command")), this);
    auto_command_window = window;
    secondaries.add(window);
    window->show();
}

void MainWindow::open_fetchwell() {
    if (fetchwell) {
        fetchwell->show();
        fetchwell->raise();
        fetchwell->activateWindow();
        return;
    }
    auto* window = new FetchwellWindow(app.workspace, app.dialogs, app.desktop, this);
    fetchwell = window;
    secondaries.add(window);
    window->show();
}

}  // namespace sonabrel
