#include "gui/shell/main_window.h"

#include "core/jobs/log_housekeeping.h"
#include "core/jobs/program_end.h"
#include "core/jobs/running_outputs.h"
#include "core/logging/error_reporting.h"
#include "core/settings/ini_schema.h"
#include "core/settings/tool_paths.h"
#include "core/source/media_reader.h"
#include "gui/shell/auto_encode_command_window.h"
#include "gui/tools/fetchwell_window.h"
#include "gui/widgets/desktop.h"
#include "gui/widgets/desktop_opening.h"
#include "gui/widgets/dialogs.h"
#include "gui/widgets/hover_button.h"
#include "gui/widgets/window_placement.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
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
    save_window_position(app.settings, this, QStringLiteral("sonabrel"));
    // The logger is closed and the empty error logs deleted once the main window has gone (main()).
    end_program();
}

void MainWindow::end_program() {
    exiting = true;
    app.core.reader().stop();
    secondaries.destroy_all();
    close();
    emit finished();
}

void MainWindow::reset_config() {
    if (!app.dialogs.ask_yes_no(this, tr("Warning"),
                                tr("Are you sure you want to reset the config.ini file settings?"))) {
        return;
    }
    if (app.settings.remove_file(IniFile::Config)) {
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

void MainWindow::tell_if_unsaved(const Status& stored) {
    // The option holds for this run either way; the user hears that the file did not take it.
    if (!stored.ok()) {
        app.dialogs.show_error(
            this, tr("Error"),
            tr("The setting was not saved, config.ini is unchanged:\n\n%1").arg(stored.error()));
    }
}

void MainWindow::follow_option(IniFile file, const QString& section, const QString& key) {
    if (is_key(keys::auto_close_window, file, section, key)) {
        (app.settings.value(keys::auto_close_window) ? menu.auto_close_on : menu.auto_close_off)
            ->setChecked(true);
    } else if (is_key(keys::progress_output_view, file, section, key)) {
        (app.settings.value(keys::progress_output_view) == ProgressView::Debug ? menu.cmd_shell_debug
                                                                               : menu.progress_bars)
            ->setChecked(true);
    }
}

void MainWindow::set_fresh_launch() {
    set_fresh_launch_for_auto_encode();
    run_dependency_check();
    ui.codec_selector->setEnabled(false);
    ui.input_entry->clear();
    ui.output_entry->clear();
    ui.auto_encode->setEnabled(false);
    // The fields show no input any more, so the draft holds none either.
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
    start_tool_or_explain(app.desktop, app.dialogs, this, tool_name, program, arguments,
                          app.workspace.root());
}

void MainWindow::mediainfogui() {
    launch_tool(app.settings.tools().mediainfo, tr("MediaInfo"));
}

void MainWindow::mpv_gui_main_gui() {
    launch_tool(app.settings.tools().mpv_player, tr("MPV (Media Player)"));
}

void MainWindow::open_link(const QString& address) {
    open_web_page_or_explain(app.desktop, app.dialogs, this, QUrl(address));
}

void MainWindow::show_auto_encode_command() {
    delete auto_command_window;
    auto* window = new AutoEncodeCommandWindow(app.settings.value(keys::auto_encode_command), this);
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
    auto* window = new FetchwellWindow(app.settings, app.dialogs, app.desktop, this);
    fetchwell = window;
    secondaries.add(window);
    window->show();
}

}  // namespace sonabrel
