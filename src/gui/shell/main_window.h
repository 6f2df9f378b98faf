#pragma once

#include "core/draft/job_draft.h"
#include "gui/shell/secondary_windows.h"
#include "gui/shell/shell.h"
#include "gui/widgets/app_services.h"

#include <QMainWindow>
#include <QPointer>
#include <memory>

class QAction;
class QActionGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;

namespace sonabrel {

struct CommandModeRequest;
class CodecWindowHost;
class CommandDisplayWindow;
class EncodeRun;
class HoverButton;
class JobManagerWindow;
class StreamViewerHost;

inline const QString kMainWindowTitle = QStringLiteral("Sonabrel v4.11.2");

// The program's hub: the job being prepared (its own JobDraft), its four areas and the status bar,
// the menus, and the window operations every other window uses (through Shell). The settings, the
// media reader and the job queue are the program's (AppServices), not the window's.
class MainWindow : public QMainWindow, public Shell {
    Q_OBJECT

public:
    struct Controls {
        HoverButton* input = nullptr;
        QLineEdit* input_entry = nullptr;
        HoverButton* display_command = nullptr;
        QComboBox* codec_selector = nullptr;
        HoverButton* codec_settings = nullptr;
        HoverButton* save_file = nullptr;
        QLineEdit* output_entry = nullptr;
        HoverButton* auto_encode = nullptr;
        HoverButton* add_to_jobs = nullptr;
        HoverButton* start_job = nullptr;
        QLabel* status_bar = nullptr;
    };

    struct MenuActions {
        QAction* open_file = nullptr;
        QAction* file_batch = nullptr;
        QAction* job_manager = nullptr;
        QAction* reset_gui = nullptr;
        QAction* exit = nullptr;
        QAction* progress_bars = nullptr;
        QAction* cmd_shell_debug = nullptr;
        QAction* auto_close_on = nullptr;
        QAction* auto_close_off = nullptr;
        QAction* window_location_settings = nullptr;
        QAction* general_settings = nullptr;
        QAction* reset_configuration_file = nullptr;
        QAction* clean_log_files = nullptr;
        QAction* mediainfo = nullptr;
        QAction* mpv = nullptr;
        QAction* fetchwell = nullptr;
        QAction* documentation = nullptr;
        QAction* project_page = nullptr;
        QAction* report_error = nullptr;
        QAction* info = nullptr;
    };

    // Start-up steps 1 to 4 ran before: the settings in `services` hold config.ini and profiles.ini.
    explicit MainWindow(const AppServices& services, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Shell.
    QWidget* main_widget() override { return this; }
    const AppServices& services() const override { return app; }
    SecondaryWindows& secondary_windows() override { return secondaries; }
    void hide_all_toplevels() override;
    void open_all_toplevels() override;
    void advanced_root_deiconify() override;
    void hide_main() override { hide(); }
    void show_main() override { show(); }

    // The job being prepared.
    JobDraft& draft() { return job; }
    const JobDraft& draft() const { return job; }

    const Controls& controls() const { return ui; }
    const MenuActions& menu_actions() const { return menu; }

    void set_fresh_launch_for_auto_encode();
    void set_fresh_launch();

    // Shows a codec label, "Set Codec" or "None" in the codec selector.
    void set_encoder(const QString& value) override;
    // What the codec selector shows.
    QString encoder_shown() const;
    void set_codec_entry_enabled(const QString& label, bool enabled);
    bool codec_entry_enabled(const QString& label) const override;

    // Start-up's last step, once the window is on screen: the dependency check.
    void after_show();
    void run_dependency_check() override;

    // Input intake and output naming.
    void input_button_commands();
    // Open File with the file already chosen (a file named on the command line, "Open with").
    void open_input_file(const QString& path);
    void file_input_check(const QString& path);
    // The drop handler: the first dropped path, a folder ignored.
    void drop_input(const QList<QUrl>& urls);
    void encoder_changed(const QString& label);
    void file_save();
    // The Apply step of a single or auto job, run once the codec settings window has closed;
    // `track_index` is the job's track (the number in its stream-map fragment).
    void gotosavefile(int track_index);
    // Before a DTS copy job on a track that is not DTS starts: says that it cannot work and what does.
    void warn_of_dts_copy_on_other_track(int track_index);
    void show_streams_mediainfo();
    StreamViewerHost& stream_viewer() { return *streams; }
    // The codec settings window of the job being prepared (and of the batch window's).
    CodecWindowHost& codec_windows() override { return *codec_host; }

    // Menu and button actions.
    void root_exit_function();
    void reset_config();
    // "Clean Log Files": every log deleted after a question, the run's own error log kept.
    void clean_log_files();
    // A change of an option (or another setting) the file refused: the user is told, the program
    // goes on with the change for this run.
    void tell_if_unsaved(const Status& stored);
    void mediainfogui();
    void mpv_gui_main_gui();
    void show_auto_encode_command();
    void build_input_popup();
    void input_popup_menu();
    // Tools > Fetchwell: opens the web media downloader, or raises it when it is open.
    void open_fetchwell();
    QWidget* fetchwell_window() const { return fetchwell; }
    // Options > General Settings: after a question when other windows are open, they are closed and
    // the main window reset before the settings open.
    void open_settings_window();
    // Options > Window Location Settings.
    void set_window_geometry_settings();
    // Help > Info: the About window, or, when it is open, a word that it closes and its closing.
    void openaboutwindow();
    QWidget* general_settings_window() const { return general_settings; }
    QWidget* window_location_settings() const { return window_locations; }
    QWidget* about_window() const { return about; }

    // Whether the right-click menu of the Auto Encode button is armed (the pointer is over it).
    bool rightclick_on_off() const { return rightclick_armed; }
    QWidget* auto_encode_command_window() const { return auto_command_window; }

    // Running jobs (main_window_jobs.cpp).
    // Connects Start Job, Display Command, Auto Encode and the command display's requests.
    void connect_job_controls();
    // The draft's settings of the last opened codec window and the commands assembled from them.
    SettingsState& settings_state() { return job.settings; }
    JobCommands& job_commands() { return job.commands; }
    void start_audio_job_manual();
    void startaudiojob();
    void encode_last_used_setting();
    void print_command_line();
    // The "Debug" view: the job runs in a terminal, in the program's terminal-only mode.
    void start_debug_terminal(const CommandModeRequest& request);
    void exit_cmd_window();
    // A single or auto job's progress window has closed: the main window tidies up after it.
    void job_window_closed();
    // The run of the "Default" view started last, while it exists.
    EncodeRun* current_run() const;
    CommandDisplayWindow* command_display_window() const;

    // The job queue (main_window_queue.cpp).
    // "Add to Jobs List": the job being prepared becomes a line at the end of the job manager's list.
    void add_to_jobs();
    // Opens the job manager (nothing happens when it is open already) and returns it.
    JobManagerWindow* open_jobs_manager() override;
    JobManagerWindow* jobs_window() const;

    // The batch window (main_window_batch.cpp): File Batch, Ctrl+B and the Input pop-up's entry open
    // it; asking while it is open does nothing.
    void batch_processing_input();
    QWidget* batch_window() const { return batch; }

signals:
    // The program has finished (exit procedure, Reset Configuration File).
    void finished();
    // A new input or codec pick closes the command display; an Apply refreshes it.
    void command_display_close_requested();
    void command_display_refresh_requested();
    // The "Codec Settings" button.
    void codec_settings_requested();

protected:
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    // A disabled button gets no context menu event of its own: the right click on Auto Encode is
    // taken before the button would drop it.
    bool eventFilter(QObject* watched, QEvent* event) override;
    // `popup_auto_e_b_menu`: "Show Command" at the pointer while the pointer is over Auto Encode.
    void popup_auto_e_b_menu(const QPoint& global_position);
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void build_layout();
    void build_menus();
    void bind_options();
    void run_tool_fixups();
    void apply_no_input_state();
    void clear_for_new_input();
    void apply_dependencies(bool fdk_aac_enabled, bool qaac_enabled);
    void launch_tool(const QString& stored_path, const QString& tool_name);
    // Keeps the folder of a file chosen in a file dialog for that dialog's next opening.
    void remember_dialog_folder(const Setting<QString>& folder_key, const QString& chosen);
    void open_link(const QString& address);
    void end_program();
    // The "Overwrite?" question before a job writes over an existing output; true when there is no
    // such file or the user agreed.
    bool may_overwrite(const QString& output);
    // The draft takes the tools and the progress view in force, and assembles its commands with them.
    void use_tools_in_force();
    void collect_commands();
    // The Options menu's radio entries follow the settings (a progress window changes auto-close).
    void follow_option(IniFile file, const QString& section, const QString& key);
    void connect_reader();
    void connect_queue_controls();
    void connect_batch_controls();

    AppServices app;
    JobDraft job;
    SecondaryWindows secondaries;
    Controls ui;
    MenuActions menu;
    QActionGroup* progress_group = nullptr;
    QActionGroup* auto_close_group = nullptr;
    bool rightclick_armed = false;
    bool exiting = false;
    QPointer<QWidget> auto_command_window;
    std::unique_ptr<StreamViewerHost> streams;
    CodecWindowHost* codec_host = nullptr;
    QPointer<QObject> run;
    QPointer<QWidget> cmd_line_window;
    QPointer<QWidget> fetchwell;
    QPointer<QWidget> general_settings;
    QPointer<QWidget> window_locations;
    QPointer<QWidget> about;
    QPointer<QWidget> job_manager;
    QPointer<QWidget> batch;
};

}  // namespace sonabrel
