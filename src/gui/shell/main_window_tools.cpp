#include "gui/shell/main_window.h"
#include "gui/tools/about_window.h"
#include "gui/tools/general_settings_window.h"
#include "gui/tools/window_location_settings.h"
#include "gui/widgets/dialogs.h"

namespace sonabrel {

void MainWindow::open_settings_window() {
    // One window at most; while it is open it holds the input grab anyway.
    if (general_settings) {
        return;
    }
    if (secondaries.any_exist() &&
        !app.dialogs.ask_yes_no(
            this, tr("Prompt"),
            tr("This will close all secondary windows, are you sure you want to continue?"))) {
        return;
    }
    set_fresh_launch();
    auto* window = new GeneralSettingsWindow(*this);
    general_settings = window;
    secondaries.add(window);
    window->show();
}

void MainWindow::set_window_geometry_settings() {
    if (window_locations) {
        return;
    }
    auto* window = new WindowLocationSettings(*this);
    window_locations = window;
    secondaries.add(window);
    window->show();
}

void MainWindow::openaboutwindow() {
    if (about) {
        const QString title = about->windowTitle();
        app.dialogs.inform(about, tr("\"%1\" Info!").arg(title),
                           tr("\"%1\" is already opened, closing window instead").arg(title));
        // The information box may have let other events run; the window may be gone already.
        if (about) {
            about->close();
        }
        return;
    }
    auto* window = new AboutWindow(*this, kMainWindowTitle);
    about = window;
    secondaries.add(window);
    window->show();
}

}  // namespace sonabrel
