/*
 * Builds the menu bar, its keyboard shortcuts and the pop-ups of the Input and Auto Encode
 * buttons, and connects their entries to the main window's methods. build_menus creates the
 * actions kept in `menu`; bind_options and build_input_popup use them, so it has to run first. The
 * option entries work in both directions: a click writes the setting, and a changed setting moves
 * the check mark through follow_option. The Auto Encode menu can be reached by mouse press,
 * context-menu event or keyboard, and these routes share popup_auto_e_b_menu.
 */
#include "gui/shell/main_window.h"

#include "core/app/links.h"
#include "gui/widgets/hover_button.h"
#include "gui/widgets/keyboard_access.h"
#include "gui/widgets/theme.h"

#include <QActionGroup>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QShortcut>

namespace sonabrel {

namespace {

QAction* add_item(QMenu* menu, const QString& text) {
    QAction* action = menu->addAction(text);
    return action;
}

// The labels carry their own key hints ("[CTRL + O]"), so the keys are window shortcuts rather than
// action shortcuts, which Qt would print a second time beside the label.
void bind_key(QWidget* window, const QKeySequence& keys, QAction* action) {
    // The shortcut belongs to the window, while the connection is tied to the action and ends with
    // it.
    auto* shortcut = new QShortcut(keys, window);
    QObject::connect(shortcut, &QShortcut::activated, action, [action] {
        // The key obeys the menu entry: while the entry is disabled, pressing the key does
        // nothing.
        if (action->isEnabled()) {
            action->trigger();
        }
    });
}

QMenu* add_menu(QMenuBar* bar, const QString& title) {
    QMenu* menu = bar->addMenu(title);
    menu->setTearOffEnabled(false);
    menu->setAccessibleName(title);
    return menu;
}

}  // namespace

// The key hints in the labels are plain text, so a changed key has to be edited both there and in
// the bind_key calls below. File Batch gets its handler in connect_batch_controls, not here.
void MainWindow::build_menus() {
    QMenuBar* bar = menuBar();

    QMenu* file = add_menu(bar, tr("File"));
    menu.open_file = add_item(file, tr("Open File         [CTRL + O]"));
    menu.file_batch = add_item(file, tr("File Batch         [CTRL + B]"));
    menu.job_manager = add_item(file, tr("Job Manager    [CTRL + J]"));
    file->addSeparator();
    menu.reset_gui = add_item(file, tr("Reset GUI         [CTRL + R]"));
    // Alt+F4 has no shortcut here: the window system turns it into a close request, and closeEvent
    // leads that to the same exit procedure as this entry.
    menu.exit = add_item(file, tr("Exit                   [ALT + F4]"));

    QMenu* options = add_menu(bar, tr("Options"));
    QMenu* progress = options->addMenu(tr("Progress Output"));
    progress->setAccessibleName(tr("Progress Output"));
    // A QActionGroup is exclusive by default, so checking one entry unchecks the other. That is
    // why bind_options and follow_option only ever check the entry they want and never clear its
    // partner.
    progress_group = new QActionGroup(this);
    menu.progress_bars = progress->addAction(tr("Progress Bars"));
    menu.cmd_shell_debug = progress->addAction(tr("CMD Shell (Debug)"));
    for (QAction* radio : {menu.progress_bars, menu.cmd_shell_debug}) {
        radio->setCheckable(true);
        progress_group->addAction(radio);
    }
    QMenu* auto_close = options->addMenu(tr("Auto-Close Progress Window On Completion"));
    auto_close->setAccessibleName(tr("Auto-Close Progress Window On Completion"));
    auto_close_group = new QActionGroup(this);
    menu.auto_close_on = auto_close->addAction(tr("On"));
    menu.auto_close_off = auto_close->addAction(tr("Off"));
    for (QAction* radio : {menu.auto_close_on, menu.auto_close_off}) {
        radio->setCheckable(true);
        auto_close_group->addAction(radio);
    }
    options->addSeparator();
    menu.window_location_settings = add_item(options, tr("Window Location Settings     [CTRL + W]"));
    menu.general_settings = add_item(options, tr("General Settings                    [CTRL + S]"));
    options->addSeparator();
    menu.reset_configuration_file = add_item(options, tr("Reset Configuration File"));
    menu.clean_log_files = add_item(options, tr("Clean Log Files"));

    QMenu* tools = add_menu(bar, tr("Tools"));
    menu.mediainfo = add_item(tools, tr("MediaInfo"));
    menu.mpv = add_item(tools, tr("MPV (Media Player)"));
    menu.fetchwell = add_item(tools, tr("Fetchwell"));

    QMenu* help = add_menu(bar, tr("Help"));
    menu.documentation = add_item(help, tr("Documentation                 [F1]"));
    menu.project_page = add_item(help, tr("Project Page"));
    menu.report_error = add_item(help, tr("Report Error / Feature Request"));
    help->addSeparator();
    menu.info = add_item(help, tr("Info"));

    bind_key(this, QKeySequence(Qt::CTRL | Qt::Key_O), menu.open_file);
    bind_key(this, QKeySequence(Qt::CTRL | Qt::Key_B), menu.file_batch);
    bind_key(this, QKeySequence(Qt::CTRL | Qt::Key_J), menu.job_manager);
    bind_key(this, QKeySequence(Qt::CTRL | Qt::Key_R), menu.reset_gui);
    bind_key(this, QKeySequence(Qt::CTRL | Qt::Key_W), menu.window_location_settings);
    bind_key(this, QKeySequence(Qt::CTRL | Qt::Key_S), menu.general_settings);
    bind_key(this, QKeySequence(Qt::Key_F1), menu.documentation);
    // The desktop's key for quitting does what the close box does, from any of the program's windows.
    auto* quit = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), this);
    // A shortcut normally works only while its own window is active; the application context
    // extends this one to the program's other windows. The keys set through bind_key keep the
    // narrower default.
    quit->setContext(Qt::ApplicationShortcut);
    connect(quit, &QShortcut::activated, this, [this] {
        // Goes through the menu entry and so reaches root_exit_function, including its question
        // about open windows.
        if (menu.exit->isEnabled()) {
            menu.exit->trigger();
        }
    });
    keyboard::context_menu_on_shift_f10(this);
    keyboard::give_access_keys(bar);

    connect(menu.open_file, &QAction::triggered, this, &MainWindow::input_button_commands);
    connect(menu.reset_gui, &QAction::triggered, this, &MainWindow::set_fresh_launch);
    connect(menu.exit, &QAction::triggered, this, &MainWindow::root_exit_function);
    connect(menu.reset_configuration_file, &QAction::triggered, this, &MainWindow::reset_config);
    connect(menu.window_location_settings, &QAction::triggered, this,
            &MainWindow::set_window_geometry_settings);
    connect(menu.general_settings, &QAction::triggered, this, &MainWindow::open_settings_window);
    connect(menu.info, &QAction::triggered, this, &MainWindow::openaboutwindow);
    connect(menu.clean_log_files, &QAction::triggered, this, &MainWindow::clean_log_files);
    connect(menu.mediainfo, &QAction::triggered, this, &MainWindow::mediainfogui);
    connect(menu.mpv, &QAction::triggered, this, &MainWindow::mpv_gui_main_gui);
    connect(menu.fetchwell, &QAction::triggered, this, &MainWindow::open_fetchwell);
    connect(menu.documentation, &QAction::triggered, this, [this] { open_link(links::kDocumentation); });
    connect(menu.project_page, &QAction::triggered, this, [this] { open_link(links::kProjectPage); });
    connect(menu.report_error, &QAction::triggered, this, [this] { open_link(links::kReportIssue); });
}

// Brings the radio entries in line with the settings, then connects the two. The `changed` signal
// is connected after both start-up writes, so those do not come back through follow_option.
void MainWindow::bind_options() {
    // An empty option counts as its default, and the value in force is written back at once, so a
    // fresh configuration holds "Default" and "on" after the first start. A file that cannot be
    // written is the start-up message's business.
    SettingsService& settings = app.settings;
    // The typed value is read and the same value written back. Anything other than Debug checks
    // Progress Bars, as in follow_option.
    const ProgressView view = settings.value(keys::progress_output_view);
    (view == ProgressView::Debug ? menu.cmd_shell_debug : menu.progress_bars)->setChecked(true);
    static_cast<void>(settings.set(keys::progress_output_view, view));
    const bool auto_close = settings.value(keys::auto_close_window);
    (auto_close ? menu.auto_close_on : menu.auto_close_off)->setChecked(true);
    static_cast<void>(settings.set(keys::auto_close_window, auto_close));

    // The radio entries follow the options however they change (a progress window has its own
    // auto-close box).
    connect(&settings, &SettingsService::changed, this, &MainWindow::follow_option);
    // Shared by the four entries below: it stores the value and reports a failed write. The
    // entries listen to `triggered`, which Qt does not emit for setChecked, so a check mark moved
    // by follow_option does not write the setting again.
    const auto choose = [this](auto& key, auto value) { tell_if_unsaved(app.settings.set(key, value)); };
    connect(menu.progress_bars, &QAction::triggered, this,
            [choose] { choose(keys::progress_output_view, ProgressView::Default); });
    connect(menu.cmd_shell_debug, &QAction::triggered, this,
            [choose] { choose(keys::progress_output_view, ProgressView::Debug); });
    connect(menu.auto_close_on, &QAction::triggered, this,
            [choose] { choose(keys::auto_close_window, true); });
    connect(menu.auto_close_off, &QAction::triggered, this,
            [choose] { choose(keys::auto_close_window, false); });
}

// The entries have no handlers of their own but trigger the menu bar's actions, so both places run
// the same code. It needs menu.open_file and menu.file_batch to exist already.
void MainWindow::build_input_popup() {
    auto* popup = new QMenu(ui.input);
    popup->setObjectName(QStringLiteral("dark_popup"));
    popup->setTearOffEnabled(false);
    popup->setFont(theme::popup_font());
    popup->setAccessibleName(tr("Input"));
    QAction* open = popup->addAction(tr("Open File"));
    popup->addSeparator();
    QAction* batch = popup->addAction(tr("Batch Process"));
    keyboard::give_access_keys(popup);
    connect(open, &QAction::triggered, menu.open_file, &QAction::trigger);
    connect(batch, &QAction::triggered, menu.file_batch, &QAction::trigger);
    // The entry follows the menu bar's File Batch, whatever enables or disables that.
    batch->setEnabled(menu.file_batch->isEnabled());
    // QAction::changed reports a change of any property and carries no value, so the enabled state
    // is read again each time. With `batch` as the context object, the connection ends when the
    // pop-up entry is destroyed.
    connect(menu.file_batch, &QAction::changed, batch, [batch, source = menu.file_batch] {
        batch->setEnabled(source->isEnabled());
    });
    ui.input->set_popup(popup);
}

void MainWindow::input_popup_menu() {
    // The point is measured from the button's top left corner: for a button at (100, 200) on the
    // screen the menu opens at (100, 205), over the button. exec returns once the menu is closed.
    ui.input->popup()->exec(ui.input->mapToGlobal(QPoint(0, 5)));
}

void MainWindow::contextMenuEvent(QContextMenuEvent* event) {
    // From the keyboard the button with the focus stands for the pointer over it.
    if (event->reason() == QContextMenuEvent::Keyboard) {
        // Any other focused widget leaves the event ignored, so no menu appears for it.
        if (focusWidget() != ui.auto_encode) {
            event->ignore();
            return;
        }
        // A key press has no useful pointer position, so the menu opens at the button's centre.
        // For a button of 80 by 30 pixels at (100, 200), rect().center() is (39, 14) and the menu
        // opens at (139, 214).
        popup_auto_e_b_menu(ui.auto_encode->mapToGlobal(ui.auto_encode->rect().center()));
        return;
    }
    // Only the Auto Encode button has a right-click menu, and it is armed by hovering the button,
    // so it works while the button is disabled too.
    if (!rightclick_armed) {
        event->ignore();
        return;
    }
    popup_auto_e_b_menu(event->globalPos());
}

// Shows the Auto Encode menu on the right-button press itself and consumes that press. Events of
// other widgets, and whatever is not handled here, go on to QMainWindow.
bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui.auto_encode) {
        if (event->type() == QEvent::MouseButtonPress &&
            static_cast<QMouseEvent*>(event)->button() == Qt::RightButton && rightclick_armed) {
            popup_auto_e_b_menu(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
            return true;
        }
        // The menu has been shown for this click already.
        if (event->type() == QEvent::ContextMenu &&
            static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Mouse) {
            // Swallows only context-menu events caused by the mouse, so one click does not show
            // the menu twice. A keyboard request has another reason, passes through and can reach
            // contextMenuEvent.
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// The menu lives on the stack, which works because exec blocks until it is closed: "Show Command"
// is triggered while the menu still exists. A fresh menu is built for each request, so nothing is
// left over to delete.
void MainWindow::popup_auto_e_b_menu(const QPoint& global_position) {
    QMenu popup(this);
    popup.setAccessibleName(tr("Auto Encode"));
    QAction* show = popup.addAction(tr("Show Command"));
    connect(show, &QAction::triggered, this, &MainWindow::show_auto_encode_command);
    keyboard::give_access_keys(&popup);
    popup.exec(global_position);
}

}  // namespace sonabrel
