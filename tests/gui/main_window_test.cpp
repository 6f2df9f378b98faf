/*
 * Drives the main window without media files: menu actions are triggered, hover events sent and
 * methods called directly, and the results are read from the controls, config.ini and the recorded
 * dialogs and launches. The program object's workspace outlives the window, so calling start()
 * again plays a restart that reads what the last run stored. Answers to questions are queued
 * before the action that asks. A window reference from an earlier start() is dead after the next
 * one, and so are the controls taken from it.
 */
#include "gui/shell/main_window.h"
#include "core/settings/ini_file.h"
#include "core/settings/ini_schema.h"
#include "core/source/mediainfo_probe.h"
#include "gui/shell/start_up.h"
#include "gui/widgets/hover_button.h"
#include "gui/widgets/keyboard_access.h"
#include "gui/widgets/window_placement.h"
#include "gui_suite.h"
#include "program.h"
#include "scripted_dialogs.h"

#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace sonabrel;

namespace {

struct MainWindowProgram : test::Program {
    // The old window goes first, so that it is gone before the workspace is prepared and the core
    // started anew. make_window() fills the member window, which is what the returned reference
    // names.
    MainWindow& start() {
        window.reset();
        prepare_workspace(workspace());
        start_core();
        make_window().show();
        return *window;
    }
};

// Centres on the whole screen, not on the part free of panels, and cuts fractions off: on
// 1920x1080 the size 570x325 gives x = 960 - 285 = 675 and y = 540 - 162.5 = 377.5, so 377.
// Rounding up instead would be one pixel off and fail the comparison.
QRect expected_centre(int width, int height) {
    const QSize screen = QGuiApplication::primaryScreen()->size();
    return QRect(static_cast<int>(screen.width() / 2.0 - width / 2.0),
                 static_cast<int>(screen.height() / 2.0 - height / 2.0), width, height);
}

}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void fresh_start_shows_the_no_input_state_centred() {
        MainWindowProgram program;
        MainWindow& window = program.start();
        QCOMPARE(window.windowTitle(), QStringLiteral("Sonabrel v4.11.2"));
        // pos() takes in a window frame and size() does not, so this pairs the frame's corner with
        // the size of the content.
        QCOMPARE(QRect(window.pos(), window.size()), expected_centre(570, 325));

        const auto& ui = window.controls();
        QCOMPARE(window.encoder_shown(), QStringLiteral("Set Codec"));
        QVERIFY(!ui.codec_selector->isEnabled());
        for (QWidget* off : {static_cast<QWidget*>(ui.codec_settings), static_cast<QWidget*>(ui.save_file),
                             static_cast<QWidget*>(ui.display_command), static_cast<QWidget*>(ui.add_to_jobs),
                             static_cast<QWidget*>(ui.start_job), static_cast<QWidget*>(ui.auto_encode)}) {
            QVERIFY2(!off->isEnabled(), qPrintable(off->accessibleName()));
        }
        QVERIFY(ui.input_entry->text().isEmpty());
        QVERIFY(ui.output_entry->text().isEmpty());
        QCOMPARE(ui.input_entry->accessibleName(), QStringLiteral("Input"));
        QCOMPARE(ui.output_entry->accessibleName(), QStringLiteral("Output"));

        // The options in force are written back at once.
        const IniDocument config = program.config();
        QCOMPARE(config.value_or("debug_option", "option"), QStringLiteral("Default"));
        QCOMPARE(config.value_or("auto_close_progress_window", "option"), QStringLiteral("on"));
        // A message at the start is accepted so long as the first one is not titled Error.
        QVERIFY(program.dialogs.calls.isEmpty() || program.dialogs.calls.first().title != "Error");
    }

    // The runs of blanks that set off the shortcuts are part of the text compared, so changing
    // their number fails the test.
    void menus_carry_their_exact_labels() {
        MainWindowProgram program;
        MainWindow& window = program.start();
        const auto& menu = window.menu_actions();
        QCOMPARE(keyboard::shown_text(menu.open_file->text()),
                 QStringLiteral("Open File         [CTRL + O]"));
        QCOMPARE(keyboard::shown_text(menu.file_batch->text()),
                 QStringLiteral("File Batch         [CTRL + B]"));
        QCOMPARE(keyboard::shown_text(menu.job_manager->text()), QStringLiteral("Job Manager    [CTRL + J]"));
        QCOMPARE(keyboard::shown_text(menu.reset_gui->text()),
                 QStringLiteral("Reset GUI         [CTRL + R]"));
        QCOMPARE(keyboard::shown_text(menu.exit->text()),
                 QStringLiteral("Exit                   [ALT + F4]"));
        QCOMPARE(keyboard::shown_text(menu.window_location_settings->text()),
                 QStringLiteral("Window Location Settings     [CTRL + W]"));
        QCOMPARE(keyboard::shown_text(menu.general_settings->text()),
                 QStringLiteral("General Settings                    [CTRL + S]"));
        QCOMPARE(keyboard::shown_text(menu.documentation->text()),
                 QStringLiteral("Documentation                 [F1]"));
        QCOMPARE(keyboard::shown_text(menu.report_error->text()),
                 QStringLiteral("Report Error / Feature Request"));
        QVERIFY(menu.progress_bars->isChecked());
        QVERIFY(menu.auto_close_on->isChecked());
        QCOMPARE(window.controls().codec_selector->count(), 10);
        QCOMPARE(window.controls().codec_selector->itemText(8), QStringLiteral("FDK-AAC"));
    }

    void a_help_page_that_cannot_open_is_told() {
        MainWindowProgram program;
        MainWindow& window = program.start();
        // The test's desktop notes the address and then reports failure, so one opened URL is
        // expected although no page came up.
        program.desktop.opens_succeed = false;
        window.menu_actions().documentation->trigger();
        QCOMPARE(program.desktop.opened_urls.size(), 1);
        QCOMPARE(program.dialogs.calls.size(), 1);
        QCOMPARE(program.dialogs.calls.front().title, QStringLiteral("Error"));
        QVERIFY(
            program.dialogs.calls.front().text.startsWith(QStringLiteral("Could not open the web page:\n")));
        // The address is left on the clipboard as well, so the user can paste it into a browser.
        QCOMPARE(program.desktop.clipboard, program.desktop.opened_urls.front().toString());
    }

    void input_menu_and_codec_selector_are_in_the_accessibility_tree() {
        MainWindowProgram program;
        MainWindow& window = program.start();
        QAccessibleInterface* root = QAccessible::queryAccessibleInterface(&window);
        // Depth-first search for the interface of an object. A lambda cannot name itself in its
        // own body, so it is passed in again as self; the return type is stated because one return
        // gives an interface and another nullptr. Pop-up menus and lists are not entered, so a
        // control counts as found when it is reached through the other elements, and null children
        // are passed over.
        auto find = [](QAccessibleInterface* from, QObject* object, auto& self) -> QAccessibleInterface* {
            if (from->object() == object) {
                return from;
            }
            for (int i = 0; i < from->childCount(); ++i) {
                QAccessibleInterface* child = from->child(i);
                if (child && child->role() != QAccessible::PopupMenu && child->role() != QAccessible::List) {
                    if (QAccessibleInterface* found = self(child, object, self)) {
                        return found;
                    }
                }
            }
            return nullptr;
        };

        // The Input button carries its pop-up menu, whose entries are the menu's children.
        QAccessibleInterface* input = find(root, window.controls().input, find);
        QVERIFY(input);
        QCOMPARE(input->role(), QAccessible::ButtonMenu);
        QCOMPARE(input->text(QAccessible::Name), QStringLiteral("Input"));
        QCOMPARE(input->childCount(), 1);
        QAccessibleInterface* popup = input->child(0);
        QCOMPARE(popup->role(), QAccessible::PopupMenu);
        QCOMPARE(popup->text(QAccessible::Name), QStringLiteral("Input"));
        QStringList entries;
        for (int i = 0; i < popup->childCount(); ++i) {
            // Separators are children too and would put extra names into the list.
            if (popup->child(i)->role() != QAccessible::Separator) {
                entries << popup->child(i)->text(QAccessible::Name);
            }
        }
        QCOMPARE(entries, (QStringList{"Open File", "Batch Process"}));

        // The codec selector is named by what it is for; its value is the codec it shows.
        QComboBox* selector = window.controls().codec_selector;
        QAccessibleInterface* named = find(root, selector, find);
        QVERIFY(named);
        QCOMPARE(named->text(QAccessible::Name), QStringLiteral("Select Audio Codec"));
        QCOMPARE(named->text(QAccessible::Value), QStringLiteral("Set Codec"));
        // Without an input the selector is disabled, so the test enables it by hand. The interface
        // in named was asked for before the change and has to report the new value while its name
        // stays the same; otherwise a screen reader would announce the codec in place of what the
        // control is for.
        selector->setEnabled(true);
        selector->setCurrentIndex(selector->findText(QStringLiteral("AC3")));
        QCOMPARE(named->text(QAccessible::Name), QStringLiteral("Select Audio Codec"));
        QCOMPARE(named->text(QAccessible::Value), QStringLiteral("AC3"));
        QAccessibleInterface* list = named->child(0);
        QCOMPARE(list->role(), QAccessible::List);
        QCOMPARE(list->childCount(), 10);
        QCOMPARE(list->child(9)->text(QAccessible::Name), QStringLiteral("QAAC"));
    }

    void options_menu_writes_config_at_once() {
        MainWindowProgram program;
        MainWindow& window = program.start();
        window.menu_actions().cmd_shell_debug->trigger();
        window.menu_actions().auto_close_off->trigger();
        // A choice has to reach two places: the file, which the next start reads, and the setting
        // in memory, which this run uses.
        QCOMPARE(program.config().value_or("debug_option", "option"), QStringLiteral("Debug"));
        QCOMPARE(program.config().value_or("auto_close_progress_window", "option"), QStringLiteral("off"));
        QVERIFY(window.services().settings.value(keys::progress_output_view) == ProgressView::Debug);

        // A second start takes the stored choices.
        MainWindow& reopened = program.start();
        QVERIFY(reopened.menu_actions().cmd_shell_debug->isChecked());
        QVERIFY(reopened.menu_actions().auto_close_off->isChecked());
    }

    // A file that refuses an option: the option holds for this run, the menu shows it, and the user
    // hears that config.ini kept the old one.
    void an_option_the_file_refuses_holds_for_the_run_and_the_user_is_told() {
        MainWindowProgram program;
        MainWindow& window = program.start();
        const QString config = program.workspace().config_ini();
        // A folder in its place: config.ini can no longer be replaced.
        QVERIFY(QFile::remove(config));
        // A file cannot be put over a folder of the same name, whatever rights the test runs with;
        // taking away the write permission would not stop root.
        QVERIFY(QDir().mkdir(config));
        // Forgets the dialogs recorded so far, so that titles() below holds just those of this one
        // action.
        program.dialogs.clear();
        window.menu_actions().cmd_shell_debug->trigger();
        QCOMPARE(program.dialogs.titles(), QStringList{"Error"});
        QVERIFY2(program.dialogs.calls.first().text.startsWith(
                     "The setting was not saved, config.ini is unchanged:\n\n"),
                 qPrintable(program.dialogs.calls.first().text));
        // The failed write does not undo the choice: menu and setting agree on Debug, while the
        // folder is still in the file's place.
        QVERIFY(window.menu_actions().cmd_shell_debug->isChecked());
        QVERIFY(window.services().settings.value(keys::progress_output_view) == ProgressView::Debug);
        QVERIFY(QFileInfo(config).isDir());
    }

    void hovering_writes_the_status_bar_and_arms_show_command() {
        MainWindowProgram program;
        MainWindow& window = program.start();
        const auto& ui = window.controls();
        // The events are made by hand and sent straight to the widgets, so no real pointer is
        // needed. sendEvent() returns after delivery, which is why the status bar can be compared
        // at once.
        QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QEvent leave(QEvent::Leave);

        QApplication::sendEvent(ui.start_job, &enter);
        QCOMPARE(ui.status_bar->text(), QStringLiteral("Start job.."));
        QVERIFY(ui.start_job->is_hovered());
        QApplication::sendEvent(ui.start_job, &leave);
        QVERIFY(ui.status_bar->text().isEmpty());

        // Disabled, the Auto Encode button still arms its menu.
        QVERIFY(!ui.auto_encode->isEnabled());
        QApplication::sendEvent(ui.auto_encode, &enter);
        QCOMPARE(ui.status_bar->text(), QStringLiteral("Right click for more options..."));
        // The flag holds while the pointer is over the button and falls when it leaves, so a right
        // click elsewhere finds it off.
        QVERIFY(window.rightclick_on_off());
        QApplication::sendEvent(ui.auto_encode, &leave);
        QVERIFY(!window.rightclick_on_off());

        // The selector is disabled in this state as well, yet hovering over it still shows its
        // text.
        QApplication::sendEvent(ui.codec_selector, &enter);
        QCOMPARE(ui.status_bar->text(), QStringLiteral("Select Audio Codec..."));
        QApplication::sendEvent(ui.codec_selector, &leave);
        QVERIFY(ui.status_bar->text().isEmpty());
    }

    void show_command_opens_one_window_with_the_remembered_command() {
        MainWindowProgram program;
        MainWindow& window = program.start();
        QVERIFY(window.services()
                    .settings.set(keys::auto_encode_command, QStringLiteral("-c:a ac3 -b:a 224k"))
                    .ok());
        window.show_auto_encode_command();
        QWidget* first = window.auto_encode_command_window();
        QVERIFY(first);
        QCOMPARE(first->windowTitle(), QStringLiteral("Auto Encode Command"));
        // A QPointer turns null when its widget is destroyed, whereas first is left dangling. The
        // test runs no event loop after the second call, so the old window has to be deleted by
        // the time show_auto_encode_command() returns, not merely closed or hidden.
        QPointer<QWidget> guard(first);
        window.show_auto_encode_command();
        QVERIFY(guard.isNull());
        QVERIFY(window.secondary_windows().any_exist());
    }

    void exit_asks_only_when_a_secondary_window_exists() {
        {
            MainWindowProgram program;
            MainWindow& window = program.start();
            window.root_exit_function();
            QVERIFY(program.dialogs.calls.isEmpty());
            QVERIFY(!window.isVisible());
        }
        {
            MainWindowProgram program;
            MainWindow& window = program.start();
            window.show_auto_encode_command();
            window.auto_encode_command_window()->hide();  // hidden windows count
            // The first answer refuses and the window stays; the second, queued after the checks,
            // accepts. titles() is compared between the two, so it holds one prompt.
            program.dialogs.answers.enqueue(false);
            window.root_exit_function();
            QCOMPARE(program.dialogs.titles(), QStringList{"Prompt"});
            QCOMPARE(
                program.dialogs.calls.first().text,
                QStringLiteral("Are you sure you want to exit the program?\n\nWarning:\nThis will end all "
                               "current tasks, child-processes, and close all open windows!"));
            QVERIFY(window.isVisible());
            program.dialogs.answers.enqueue(true);
            window.root_exit_function();
            QVERIFY(!window.isVisible());
        }
    }

    void position_is_stored_at_exit_and_restored_exactly() {
        MainWindowProgram program;
        MainWindow& first = program.start();
        first.move(123, 87);
        first.resize(600, 340);
        first.root_exit_function();
        // The stored text is width, height, x and y: moving to 123, 87 and resizing to 600 by 340
        // gives 600x340+123+87.
        const QString stored = program.config().value_or(kSaveWindowLocations, "sonabrel position");
        QCOMPARE(stored, QStringLiteral("600x340+123+87"));

        MainWindow& second = program.start();
        QCOMPARE(geometry_text(&second), stored);

        // With the flag "no" a stored position is ignored and not updated.
        QVERIFY(
            write_ini_value(program.workspace().config_ini(), kSaveWindowLocations, "sonabrel", "no").ok());
        MainWindow& third = program.start();
        QCOMPARE(QRect(third.pos(), third.size()), expected_centre(570, 325));
        third.move(5, 5);
        third.root_exit_function();
        // Had the position been written in spite of the flag, 570x325+5+5 would now be in the
        // file. The text from the first exit must still stand, since "no" stops the writing as
        // well as the reading.
        QCOMPARE(program.config().value_or(kSaveWindowLocations, "sonabrel position"), stored);
    }

    void reset_configuration_file_deletes_it_or_says_it_is_gone() {
        MainWindowProgram program;
        MainWindow& window = program.start();
        program.dialogs.answers.enqueue(true);
        window.reset_config();
        QVERIFY(!QFile::exists(program.workspace().config_ini()));
        QCOMPARE(program.dialogs.titles(), (QStringList{"Warning", "Prompt"}));
        QCOMPARE(program.dialogs.calls[1].text, QStringLiteral("Please restart the program"));
        // A hard exit: the position is not saved, so config.ini stays deleted.
        QVERIFY(!QFile::exists(program.workspace().config_ini()));

        MainWindowProgram gone;
        MainWindow& second = gone.start();
        // Removed after the start, which had written it, so that reset_config() meets a missing
        // file although the user agrees to the reset.
        QFile::remove(gone.workspace().config_ini());
        gone.dialogs.answers.enqueue(true);
        second.reset_config();
        QCOMPARE(gone.dialogs.calls.last().kind, QStringLiteral("error"));
        QCOMPARE(gone.dialogs.calls.last().title, QStringLiteral("Error!"));
        QCOMPARE(gone.dialogs.calls.last().text,
                 QStringLiteral("\"Config.ini\" is already deleted, please restart the program"));
        QVERIFY(!second.isVisible());
    }

    void tools_start_directly_with_the_input_as_one_argument() {
        MainWindowProgram program;
        MainWindow& window = program.start();
        // The tool path is kept with quotes around it, and the launch has to carry the bare path.
        // With no input loaded the argument list is empty, rather than holding one empty string.
        window.services().settings.tools().mediainfo = "\"/usr/bin/mediainfo-gui\"";
        window.mediainfogui();
        QCOMPARE(program.desktop.launches.size(), 1);
        QCOMPARE(program.desktop.launches[0].program, QStringLiteral("/usr/bin/mediainfo-gui"));
        QVERIFY(program.desktop.launches[0].arguments.isEmpty());

        // The name has blanks, a semicolon and $( ), which a shell would act on. It has to arrive
        // as a single argument, exactly as written and without added quotes.
        window.draft().file_input = "/media/my film; $(touch pwned).mkv";
        window.services().settings.tools().mpv_player = "\"Apps/mpv/mpv\"";
        window.mpv_gui_main_gui();
        // A relative tool path is resolved against the workspace; the absolute one above was left
        // as it is.
        QCOMPARE(program.desktop.launches[1].program, program.workspace().path("Apps/mpv/mpv"));
        QCOMPARE(program.desktop.launches[1].arguments, QStringList{"/media/my film; $(touch pwned).mkv"});
    }

    void reset_gui_destroys_secondary_windows_and_empties_the_fields() {
        MainWindowProgram program;
        MainWindow& window = program.start();
        window.show_auto_encode_command();
        // The path is set in two places, the field and the draft, because the reset has to empty
        // both. The player takes its file from the draft, so a path left there would still be
        // played while the field is empty.
        window.controls().input_entry->setText("/x/film.mkv");
        window.draft().file_input = "/x/film.mkv";
        window.menu_actions().reset_gui->trigger();
        QVERIFY(!window.secondary_windows().any_exist());
        QVERIFY(window.controls().input_entry->text().isEmpty());
        QVERIFY(!window.controls().codec_selector->isEnabled());
        QVERIFY(window.draft().file_input.isEmpty());
    }
};

SONABREL_GUI_SUITE(MainWindowTest);
#include "main_window_test.moc"
