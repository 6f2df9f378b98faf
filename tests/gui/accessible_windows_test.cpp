// What a screen reader finds besides the controls' names: secondary windows that are windows (or
// dialogs), hover hints and status-bar tips as descriptions and tooltips, menu entries named
// without their padded key hints and with their shortcuts, and job lines named by what they do.
#include "core/settings/ini_file.h"
#include "gui/jobs/progress_window.h"
#include "gui/shell/error_window.h"
#include "gui/widgets/hover_button.h"
#include "gui/widgets/keyboard_access.h"
#include "gui/widgets/menu_entry_accessible.h"
#include "gui_suite.h"
#include "job_manager_fixture.h"

#include <QAccessible>
#include <QComboBox>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTextEdit>
#include <functional>

using namespace sonabrel;
using test::QueueProgram;

namespace {

// Qt gives null for an object without an accessible interface. Some callers check for that first;
// the others use the result directly and rely on the widget having one.
QAccessibleInterface* accessible_of(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

// One menu entry as plain text, so that a whole menu can be compared with a list written out in
// the test.
struct MenuEntryRead {
    QString name;
    QString shortcut;
};

// The accessible entries of a menu: name and shortcut, separators as "|".
QList<MenuEntryRead> menu_entries_of(QMenu* menu) {
    QList<MenuEntryRead> entries;
    QAccessibleInterface* menu_interface = accessible_of(menu);
    for (int i = 0; i < menu_interface->childCount(); ++i) {
        QAccessibleInterface* entry = menu_interface->child(i);
        // A separator takes a place in the list, with "|" as its name and no shortcut. Positions
        // therefore match those of the menu: in the File menu the separator is entry 3 and "Reset
        // GUI" entry 4.
        if (entry->role() == QAccessible::Separator) {
            entries.append({QStringLiteral("|"), QString()});
            continue;
        }
        entries.append({entry->text(QAccessible::Name), entry->text(QAccessible::Accelerator)});
    }
    return entries;
}

}  // namespace

// The tests look at roles, descriptions, shortcuts and item names through the accessible
// interface, and beside them at the texts on screen, which must stay as they were.
class AccessibleWindowsTest : public QObject {
    Q_OBJECT

private slots:
    void secondary_windows_are_windows_or_dialogs() {
        QueueProgram program;
        MainWindow& main = *program.window;
        QCOMPARE(accessible_of(&main)->role(), QAccessible::Window);
        // The name serves twice, as the start of the expected window title and as the message when
        // a check fails. The window is opened by a function, so it appears only when its turn
        // comes in the loop.
        struct Case {
            const char* name;
            std::function<QWidget*()> open;
            QAccessible::Role role;
        };
        test::RecordingDesktop desktop;
        // Made before the table because one of its entries returns the address of this window. It
        // stays on the stack and is shown here, not by the loop.
        ProgressWindow progress(QStringLiteral("Codec : AC3  |  film"), true, false, desktop);
        progress.show();
        const QList<Case> cases = {
            // Holds the whole program's input while open.
            {"General Settings",
             [&] {
                 main.open_settings_window();
                 return main.general_settings_window();
             },
             QAccessible::Dialog},
            {"About",
             [&] {
                 main.openaboutwindow();
                 return main.about_window();
             },
             QAccessible::Window},
            {"Window Location Settings",
             [&] {
                 main.set_window_geometry_settings();
                 return main.window_location_settings();
             },
             QAccessible::Window},
            {"Job Manager", [&] { return static_cast<QWidget*>(main.open_jobs_manager()); },
             QAccessible::Window},
            {"Auto Encode Command",
             [&] {
                 main.show_auto_encode_command();
                 return main.auto_encode_command_window();
             },
             QAccessible::Window},
            {"Batch File Input",
             [&] {
                 main.batch_processing_input();
                 return main.batch_window();
             },
             QAccessible::Window},
            {"Fetchwell",
             [&] {
                 main.open_fetchwell();
                 return main.fetchwell_window();
             },
             QAccessible::Window},
            {"Codec : AC3  |  film", [&] { return static_cast<QWidget*>(&progress); }, QAccessible::Window},
        };
        for (const Case& item : cases) {
            // QPointer turns null if the window is deleted, so the checks that follow do not work
            // on a dangling pointer.
            QPointer<QWidget> window = item.open();
            QVERIFY2(window != nullptr, item.name);
            QAccessibleInterface* found = accessible_of(window);
            QVERIFY2(found != nullptr, item.name);
            QCOMPARE(found->role(), item.role);
            // Named by its title, as before.
            QCOMPARE(found->text(QAccessible::Name), window->windowTitle());
            // Only the start of the title is compared, since some titles go on: the job manager
            // adds its count, as in "Job Manager - (1)".
            QVERIFY2(window->windowTitle().startsWith(item.name), qPrintable(window->windowTitle()));
            // Each window is put away before the next opens. The first one, General Settings,
            // holds the program's input and would otherwise stand in the way of the rest. The
            // progress window belongs to the test and is left alone.
            if (window != &progress) {
                window->hide();
            }
        }
        // The error window holds the program's input until it is closed.
        QPointer<ErrorWindow> errors = new ErrorWindow(desktop, QStringLiteral("Traceback: something\n"));
        errors->show();
        QCOMPARE(accessible_of(errors)->role(), QAccessible::Dialog);
        errors->close();
    }

    // The tip shown in the status bar is taken as the reference, and the tooltip and the
    // accessible description must both equal it. The wording itself is not fixed here.
    void hover_hints_and_status_tips_are_descriptions_and_tooltips() {
        QueueProgram program;
        MainWindow& main = *program.window;
        const auto& ui = main.controls();
        // Each tip the status bar shows while the pointer is over a control.
        QList<QWidget*> tipped = {ui.codec_selector};
        for (HoverButton* button : main.findChildren<HoverButton*>()) {
            tipped.append(button);
        }
        // The codec selector and seven hover buttons. The number guards against a search that
        // finds too few controls, and it has to be raised when a button is added to the main
        // window.
        QCOMPARE(tipped.size(), 8);
        for (QWidget* control : tipped) {
            // The three positions are relative to the control, to its window and to the screen.
            // The event is sent directly, so the real pointer does not matter.
            QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), control->mapToGlobal(QPointF(2, 2)));
            QApplication::sendEvent(control, &enter);
            // Copied while the pointer counts as being over the control, because the leave event
            // sent next empties the bar.
            const QString shown = ui.status_bar->text();
            QEvent leave(QEvent::Leave);
            QApplication::sendEvent(control, &leave);
            QVERIFY2(!shown.isEmpty(), qPrintable(control->accessibleName()));
            QCOMPARE(control->toolTip(), shown);
            QCOMPARE(accessible_of(control)->text(QAccessible::Description), shown);
            // The bar must be empty again after leaving. That also proves that the tip read for
            // the next control is its own and not left over from this one.
            QVERIFY(ui.status_bar->text().isEmpty());
        }

        // A hint that appears when the pointer rests: on the text area, not its inner viewport.
        test::RecordingDesktop desktop;
        ErrorWindow errors(desktop, QStringLiteral("Traceback: something\n"));
        // The window is not shown in this test: the hint and the description must be there as soon
        // as it is built.
        auto* area = errors.findChild<QTextEdit*>();
        QVERIFY(area != nullptr);
        QCOMPARE(area->toolTip(), QString("Right click to copy"));
        QCOMPARE(accessible_of(area)->text(QAccessible::Description), QString("Right click to copy"));
    }

    void menu_entries_are_named_without_key_hints() {
        QueueProgram program;
        MainWindow& main = *program.window;
        // The menus are reached by their place in the bar: 0 is File, 1 holds the settings entries
        // and 3 begins with the documentation. Moving a menu means changing these numbers.
        const QList<QAction*> bar = main.menuBar()->actions();
        QAccessibleInterface* bar_interface = accessible_of(main.menuBar());
        QCOMPARE(bar_interface->child(0)->text(QAccessible::Name), QString("File"));
        QCOMPARE(bar_interface->child(0)->role(), QAccessible::MenuItem);
        QVERIFY(bar_interface->child(0)->state().hasPopup);

        // A failed comparison leaves only this lambda, not the test around it. Qt Test still
        // records the failure, so the test fails although it runs on. The sizes are compared
        // first, which keeps the index within both lists.
        const auto check = [](QMenu* menu, const QList<MenuEntryRead>& expected) {
            const QList<MenuEntryRead> found = menu_entries_of(menu);
            QCOMPARE(found.size(), expected.size());
            for (qsizetype i = 0; i < found.size(); ++i) {
                QCOMPARE(found.at(i).name, expected.at(i).name);
                QCOMPARE(found.at(i).shortcut, expected.at(i).shortcut);
            }
        };
        check(bar.at(0)->menu(), {{"Open File", "Ctrl+O"},
                                  {"File Batch", "Ctrl+B"},
                                  {"Job Manager", "Ctrl+J"},
                                  {"|", ""},
                                  {"Reset GUI", "Ctrl+R"},
                                  {"Exit", "Alt+F4"}});
        // Entries without a hint: their access key.
        const QList<MenuEntryRead> options = menu_entries_of(bar.at(1)->menu());
        // These positions count separators as well, because menu_entries_of returns them as
        // entries.
        QCOMPARE(options.at(3).name, QString("Window Location Settings"));
        QCOMPARE(options.at(3).shortcut, QString("Ctrl+W"));
        QCOMPARE(options.at(4).name, QString("General Settings"));
        QCOMPARE(options.at(4).shortcut, QString("Ctrl+S"));
        QCOMPARE(options.at(6).name, QString("Reset Configuration File"));
        // The expected value is worked out from the text of the action, so another access key
        // needs no change here. QKeySequence::mnemonic turns the letter after the ampersand into a
        // key with Alt: "E&xit" gives Alt+X.
        QCOMPARE(options.at(6).shortcut,
                 QKeySequence::mnemonic(main.menu_actions().reset_configuration_file->text())
                     .toString(QKeySequence::NativeText));
        QCOMPARE(menu_entries_of(bar.at(3)->menu()).at(0).name, QString("Documentation"));
        QCOMPARE(menu_entries_of(bar.at(3)->menu()).at(0).shortcut, QString("F1"));
        // The menus still show the texts with their hints.
        QCOMPARE(keyboard::shown_text(main.menu_actions().open_file->text()),
                 QString("Open File         [CTRL + O]"));

        // A submenu's entry holds the submenu; a press through the interface runs the entry.
        QAccessibleInterface* progress_output = accessible_of(bar.at(1)->menu())->child(0);
        // The entry has a single child, and that child must be the very QMenu object the action
        // opens, so a reader can go down from the entry into the submenu.
        QCOMPARE(progress_output->childCount(), 1);
        QCOMPARE(progress_output->child(0)->object(), bar.at(1)->menu()->actions().at(0)->menu());
        // Entry 2 of the File menu, the third in the list checked above.
        QAccessibleInterface* job_manager = accessible_of(bar.at(0)->menu())->child(2);
        QVERIFY(job_manager->actionInterface() != nullptr);
        QCOMPARE(job_manager->actionInterface()->actionNames(),
                 QStringList{QAccessibleActionInterface::pressAction()});
        QCOMPARE(
            job_manager->actionInterface()->keyBindingsForAction(QAccessibleActionInterface::pressAction()),
            QStringList{"Ctrl+J"});
        job_manager->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        // The window may open only after the press has returned, so it is waited for.
        QTRY_VERIFY(main.jobs_window() != nullptr);
    }

    // Each row gives the text of an entry, the name to be spoken and the shortcut read from its
    // hint. An empty third column means that no shortcut is read.
    void key_hints_read_as_shortcuts_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shortcut");
        QTest::newRow("control") << "Open File         [CTRL + O]"
                                 << "Open File"
                                 << "Ctrl+O";
        // The ampersand that marks the access key is dropped from the name, so this reads the same
        // as the row before it.
        QTest::newRow("marked") << "&Open File         [CTRL + O]"
                                << "Open File"
                                << "Ctrl+O";
        QTest::newRow("alt and a function key") << "E&xit                   [ALT + F4]"
                                                << "Exit"
                                                << "Alt+F4";
        QTest::newRow("function key alone") << "Documentation                 [F1]"
                                            << "Documentation"
                                            << "F1";
        QTest::newRow("three keys") << "Save All [CTRL + SHIFT + S]"
                                    << "Save All"
                                    << "Ctrl+Shift+S";
        QTest::newRow("no hint") << "Clean &Log Files"
                                 << "Clean Log Files"
                                 << "";
        // A doubled ampersand stands for one real character, so one must remain in the name.
        QTest::newRow("literal ampersand") << "Copy && Paste"
                                           << "Copy & Paste"
                                           << "";
        // The closed bracket is cut from the name even though its content is no key; only the
        // shortcut stays empty.
        QTest::newRow("brackets that are no keys") << "Track [Audio#1]"
                                                   << "Track"
                                                   << "";
        // Without a closing bracket there is no hint, so the text stays whole.
        QTest::newRow("a bracket never closed") << "Level [5"
                                                << "Level [5"
                                                << "";
        // The name ends at the tab. The shortcut is empty all the same, because only a hint in
        // brackets is read here, not the text after the tab.
        QTest::newRow("shortcut column") << "Copy\tCtrl+C"
                                         << "Copy"
                                         << "";
    }
    void key_hints_read_as_shortcuts() {
        QFETCH(QString, text);
        QFETCH(QString, name);
        QFETCH(QString, shortcut);
        QCOMPARE(menu_entry_name(text), name);
        // The portable form is the same on every platform and in every language, so the expected
        // texts can be written out in the rows.
        QCOMPARE(menu_entry_hint_shortcut(text).toString(QKeySequence::PortableText), shortcut);
    }

    void job_lines_are_named_by_input_codec_and_output() {
        QueueProgram program;
        JobManagerWindow& manager = program.manager();
        // The space in both file names shows that a name is carried over whole and not cut at its
        // first space.
        const QString a =
            program.job("a film.wav", "-f lavfi -i sine=duration=1", program.path("a film.ac3"), 1000.0);
        const QString b = program.job("b.wav", "-f lavfi -i sine=duration=1", program.path("b.ac3"), 1000.0);
        QVERIFY(manager.add_jobs({a, b}));
        QListView* list = manager.job_listbox();
        QAccessibleInterface* list_interface = accessible_of(list);
        QVERIFY(list_interface != nullptr);
        // The list may fill a moment after the jobs are added, so both lines are waited for before
        // they are read by index.
        QTRY_COMPARE(list_interface->childCount(), 2);
        // The output path is spoken with the separators of the platform, so a path such as
        // C:/x/a.ac3 is expected with backslashes on Windows. The model must still hold the full
        // job line, unchanged, which the last check compares.
        QCOMPARE(
            list_interface->child(0)->text(QAccessible::Name),
            "Input a film.wav, codec AC3, output " + QDir::toNativeSeparators(program.path("a film.ac3")));
        QCOMPARE(list_interface->child(1)->text(QAccessible::Name),
                 "Input b.wav, codec AC3, output " + QDir::toNativeSeparators(program.path("b.ac3")));
        // The list still shows the whole line.
        QCOMPARE(list->model()->index(0, 0).data().toString(), a);
    }
};

// As in the other suite, the moc file has to follow the class it was made from.
SONABREL_GUI_SUITE(AccessibleWindowsTest);
#include "accessible_windows_test.moc"
