#pragma once

#include "gui/widgets/app_services.h"

class QWidget;

namespace sonabrel {

class CodecWindowHost;
class JobManagerWindow;
class SecondaryWindows;

// What a secondary window or host may ask of the program's main window: the window operations the
// other windows use and the program's services. The job being prepared is not in it: each window
// that prepares one holds its own draft. The main window implements it; tests and the other windows
// (job manager, batch, settings) only see this.
class Shell {
public:
    virtual ~Shell() = default;

    // The main window as a widget: the parent of secondary windows and of their boxes.
    virtual QWidget* main_widget() = 0;
    virtual const AppServices& services() const = 0;
    virtual SecondaryWindows& secondary_windows() = 0;

    // Hide every secondary window (`hide_all_toplevels`) / show them all again (`open_all_toplevels`).
    virtual void hide_all_toplevels() = 0;
    virtual void open_all_toplevels() = 0;
    // Bring the main window back: shown, not minimised, raised (`advanced_root_deiconify`).
    virtual void advanced_root_deiconify() = 0;
    // Withdraw the main window while a codec window or a job has the stage, and show it again.
    virtual void hide_main() = 0;
    virtual void show_main() = 0;

    // What the batch window shares with the main window: the codec settings window (one at a time,
    // opened with the batch window's own draft), the codec choice shown in the main window's
    // selector, the dependency check of both codec menus, and the job manager.
    virtual CodecWindowHost& codec_windows() = 0;
    virtual void set_encoder(const QString& value) = 0;
    virtual bool codec_entry_enabled(const QString& label) const = 0;
    virtual void run_dependency_check() = 0;
    virtual JobManagerWindow* open_jobs_manager() = 0;
};

}  // namespace sonabrel
