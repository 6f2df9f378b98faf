#pragma once

#include "core/codecs/settings_state.h"
#include "core/commands/command_assembly.h"
#include "core/job_state.h"
#include "core/settings/stored_settings.h"
#include "gui/widgets/app_services.h"

class QWidget;

namespace sonabrel {

class CodecWindowHost;
class JobManagerWindow;
class MediaReader;
class SecondaryWindows;

// What a secondary window or host may ask of the program's main window: the window operations
// every other window uses, the job being prepared and the program's services. The main window
// implements it; tests and later windows (job manager, batch, settings) only see this.
class Shell {
public:
    virtual ~Shell() = default;

    // The main window as a widget: the parent of secondary windows and of their boxes.
    virtual QWidget* main_widget() = 0;
    virtual JobState& state() = 0;
    virtual const AppServices& services() const = 0;
    virtual SecondaryWindows& secondary_windows() = 0;

    // config.ini and profiles.ini: a change reaches the job state's copy and the file in one call.
    StoredSettings config_settings() { return {state().config, services().workspace.config_ini()}; }
    StoredSettings profile_settings() { return {state().config_profile, services().workspace.profiles_ini()}; }

    // Hide every secondary window (`hide_all_toplevels`) / show them all again (`open_all_toplevels`).
    virtual void hide_all_toplevels() = 0;
    virtual void open_all_toplevels() = 0;
    // Bring the main window back: shown, not minimised, raised (`advanced_root_deiconify`).
    virtual void advanced_root_deiconify() = 0;
    // Withdraw the main window while a codec window or a job has the stage, and show it again.
    virtual void hide_main() = 0;
    virtual void show_main() = 0;

    // The "Auto-Close Progress Window On Completion" option, changed from a progress window: the job
    // state, config.ini and the menu follow.
    virtual void set_auto_close_window(bool on) = 0;
    // A single or auto job's progress window has closed: the main window tidies up after it.
    virtual void job_window_closed() = 0;

    // What the batch window shares with the main window: the media reader (one report per file),
    // the codec settings window with its settings and command forms, the codec choice shown in the
    // main window's selector, the dependency check of both codec menus, and the job manager.
    virtual const MediaReader& media_reader() const = 0;
    virtual CodecWindowHost& codec_windows() = 0;
    virtual SettingsState& settings_state() = 0;
    virtual JobCommands& job_commands() = 0;
    virtual void set_encoder(const QString& value) = 0;
    virtual bool codec_entry_enabled(const QString& label) const = 0;
    virtual void run_dependency_check() = 0;
    virtual JobManagerWindow* open_jobs_manager() = 0;
};

}  // namespace sonabrel
