// The program from the keyboard alone: Escape closes the secondary windows and answers questions as
// their close boxes do, Delete deletes in the two lists, Ctrl+Q quits as the main window's close box
// does, Shift+F10 opens the context menus, the menus have access keys, and Tab reaches the read-only
// path fields.
#include "core/settings/ini_file.h"
#include "gui/codecs/codec_window.h"
#include "gui/codecs/codec_window_host.h"
#include "gui/jobs/progress_window.h"
#include "gui/queue/batch_window.h"
#include "gui/shell/error_window.h"
#include "gui/source/stream_viewer.h"
#include "gui/source/track_picker.h"
#include "gui/widgets/hover_button.h"
#include "gui/widgets/keyboard_access.h"
#include "gui/widgets/qt_dialogs.h"
#include "gui_suite.h"
#include "job_manager_fixture.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSet>
#include <QSignalSpy>
#include <QTimer>
#include <functional>

using namespace sonabrel;
using test::QueueProgram;

namespace {

// Key presses reach a window's shortcuts only while it is the active window. The activation a window
// asks for arrives through the event loop, which runs until it has. (QTest::qWaitForWindowActive
// returns at once for a secondary window while the main window is active: the toolkit counts a
// transient window active with its parent, so nothing was waited for.)
bool activate(QWidget* window) {
    // The window is shown first, since a hidden one cannot become active.
    window->show();
    window->raise();
    window->activateWindow();
    // The result is false when the wait times out, so callers have to check it. The comparison is
    // with this exact window: a child widget passed here would never match.
    return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; });
}

void press(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // The key goes to the widget that holds the focus inside the window, as a real key press
    // would, and to the window itself when no widget in it has the focus.
    QWidget* focus = window->focusWidget();
    QTest::keyClick(focus != nullptr ? focus : window, key, modifiers);
}

// Runs `trigger` and returns the entries of the pop-up menu it opened (as shown, separators as "|"),
// closing the menu again; empty when no menu opened.
QStringList popup_entries(const std::function<void()>& trigger) {
    QStringList entries;
    bool seen = false;
    // The menu is read from a timer because `trigger` may not return while the menu is open. The
    // timer therefore has to be running before the call, or nothing would be there to close the
    // menu.
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // Another kind of pop-up, such as the list of a combo box, gives null here and is passed
        // over.
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr || seen) {
            return;
        }
        seen = true;
        for (QAction* action : menu->actions()) {
            entries << (action->isSeparator() ? QStringLiteral("|") : keyboard::shown_text(action->text()));
        }
        // Closing the menu ends its event loop, which lets a blocked `trigger` return.
        menu->close();
    });
    poll.start();
    trigger();
    // This covers a menu that opens only after `trigger` has returned. Running out of time is a
    // valid outcome, not a failure: after two seconds without a menu the empty list is the answer,
    // so the result of the wait is dropped.
    static_cast<void>(QTest::qWaitFor([&] { return seen; }, 2000));
    return entries;
}

// Shift+F10 with the focus on `widget` in its window.
QStringList menu_from_keys(QWidget* widget) {
    // A window that did not become active gives a marker text and not an empty list, because an
    // empty list means that no menu opened and some callers expect just that.
    if (!activate(widget->window())) {
        return {QStringLiteral("<window not active>")};
    }
    // The focus is set after the activation, so that the activation cannot move it elsewhere.
    widget->setFocus(Qt::TabFocusReason);
    return popup_entries([widget] { QTest::keyClick(widget, Qt::Key_F10, Qt::ShiftModifier); });
}

// Answers the next modal box or dialog with Escape once it is up.
void escape_the_next_modal(bool* answered) {
    // The timer lives on the heap because this function returns before the modal window exists.
    // The caller arms it first and then makes the blocking call, in whose event loop the timer
    // fires. `answered` must stay valid until then.
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, answered] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr) {
            return;
        }
        *answered = true;
        QTest::keyClick(modal, Qt::Key_Escape);
        poll->stop();
        // The timer is deleted later and not at once, because this code runs inside its own
        // timeout signal.
        poll->deleteLater();
    });
    poll->start();
}

// Every entry of a menu has an access key, no two the same, and shows its text as it was.
void check_access_keys(QMenu* menu, const QStringList& shown) {
    // A failed check in here returns from this helper only. The test is marked as failed, but the
    // calling slot goes on with its next line.
    QStringList texts;
    QSet<QChar> keys;
    for (QAction* action : menu->actions()) {
        if (action->isSeparator()) {
            texts << QStringLiteral("|");
            continue;
        }
        texts << keyboard::shown_text(action->text());
        const QChar key = keyboard::access_key(action->text());
        QVERIFY2(!key.isNull(), qPrintable(action->text()));
        // Keys are compared in lower case, since the keyboard makes no difference between them:
        // "E" and "e" in one menu would clash.
        QVERIFY2(!keys.contains(key.toLower()), qPrintable(action->text()));
        keys.insert(key.toLower());
    }
    // Texts are collected with separators as "|", so this compares order and grouping as well as
    // wording.
    QCOMPARE(texts, shown);
}

}  // namespace

// The media files are made once for all slots, while each slot that needs the program builds a
// fresh QueueProgram with its own windows, stores and recorded dialogs.
class KeyboardTest : public QObject {
    Q_OBJECT

    QTemporaryDir media;
    QString film;   // one video and one stereo AC-3 track
    QString tone;   // audio only
    QString notes;  // no media

    // The main window with `film` chosen as the input.
    void open_film(QueueProgram& program) {
        // The file dialog takes its answer from this queue during the trigger, so the answer has
        // to be there first.
        program.dialogs.file_answers.enqueue(film);
        program.window->menu_actions().open_file->trigger();
        QCOMPARE(program.window->controls().input_entry->text(), film);
    }

private slots:
    void initTestCase() {
        film = test::make_media(media.path(), "film.mkv",
                                test::lavfi_video(0.5) + test::lavfi_sine(0.5) + QStringList{"-c:a", "ac3"});
        tone = test::make_media(media.path(), "tone.flac", test::lavfi_sine(0.5));
        // A failure here stops the whole class: after a failed initTestCase, Qt Test runs none of
        // the other slots.
        QVERIFY(!film.isEmpty());
        QVERIFY(!tone.isEmpty());
        notes = media.filePath("notes.txt");
        QFile file(notes);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("no media\n");
    }

    void escape_closes_the_tool_windows_as_their_close_boxes_do() {
        QueueProgram program;
        MainWindow& main = *program.window;
        // Each entry pairs a name, used as the failure message, with a function that opens the
        // window and returns it. The loop opens them one at a time, and each has to be gone before
        // the next one is opened.
        const QList<std::pair<const char*, std::function<QWidget*()>>> windows = {
            // First: General Settings closes the other windows before it opens.
            {"General Settings",
             [&] {
                 main.open_settings_window();
                 return main.general_settings_window();
             }},
            {"About",
             [&] {
                 main.openaboutwindow();
                 return main.about_window();
             }},
            {"Window Location Settings",
             [&] {
                 main.set_window_geometry_settings();
                 return main.window_location_settings();
             }},
            {"Job Manager", [&] { return static_cast<QWidget*>(main.open_jobs_manager()); }},
            {"Auto Encode Command",
             [&] {
                 main.show_auto_encode_command();
                 return main.auto_encode_command_window();
             }},
            {"Batch File Input (empty)",
             [&] {
                 main.batch_processing_input();
                 return main.batch_window();
             }},
        };
        for (const auto& [name, open] : windows) {
            program.dialogs.clear();
            // A QPointer turns null when its object is destroyed. The check after the Escape key
            // therefore asks for a window that is really deleted, not merely hidden.
            QPointer<QWidget> window = open();
            QVERIFY2(window != nullptr, name);
            QVERIFY2(activate(window), name);
            press(window, Qt::Key_Escape);
            QTRY_VERIFY2(window == nullptr, name);
            // None of them asks anything when there is nothing to lose.
            QVERIFY2(program.dialogs.calls.isEmpty(), name);
        }
        // The main window must have let go of its own pointers too, or a later opening could reach
        // for a deleted window.
        QTRY_VERIFY(main.jobs_window() == nullptr);
        QTRY_VERIFY(main.batch_window() == nullptr);
    }

    void escape_asks_where_the_close_box_asks() {
        QueueProgram program;
        MainWindow& main = *program.window;
        main.batch_processing_input();
        auto* batch = qobject_cast<BatchWindow*>(main.batch_window());
        QVERIFY(batch != nullptr);
        // The files are read in the background and `loaded` reports the end, so the spy is
        // connected before load() is called. Up to a minute is allowed for it.
        QSignalSpy loaded(batch, &BatchWindow::loaded);
        QVERIFY(batch->load({film}));
        QVERIFY(loaded.wait(60000));
        QVERIFY(activate(batch));
        // Clearing here makes the count of 1 below stand for the question Escape raises, whatever
        // was asked during loading.
        program.dialogs.clear();
        program.dialogs.answers.enqueue(false);
        press(batch, Qt::Key_Escape);
        QCOMPARE(program.dialogs.calls.size(), 1);
        QCOMPARE(program.dialogs.calls.last().title, QString("Prompt"));
        QCOMPARE(program.dialogs.calls.last().text,
                 QString("Are you sure you want to close the window?\nThis will clear all inputs."));
        // The answer "no" must leave the window both registered with the main window and visible.
        QVERIFY(main.batch_window() != nullptr);
        QVERIFY(batch->isVisible());
        program.dialogs.answers.enqueue(true);
        // The window is activated again before the second Escape, because the key reaches its
        // shortcuts only while it is the active window.
        QVERIFY(activate(batch));
        press(batch, Qt::Key_Escape);
        QTRY_VERIFY(main.batch_window() == nullptr);

        // Fetchwell's close box always asks, and so does Escape.
        main.open_fetchwell();
        QPointer<QWidget> fetchwell = main.fetchwell_window();
        QVERIFY(activate(fetchwell));
        program.dialogs.clear();
        program.dialogs.answers.enqueue(false);
        press(fetchwell, Qt::Key_Escape);
        QCOMPARE(program.dialogs.calls.size(), 1);
        QCOMPARE(program.dialogs.calls.last().title, QString("Prompt"));
        QVERIFY(fetchwell != nullptr && fetchwell->isVisible());
        // The same window is asked twice, first with "no" and then with "yes", which shows that a
        // refused close leaves Escape working.
        program.dialogs.answers.enqueue(true);
        QVERIFY(activate(fetchwell));
        press(fetchwell, Qt::Key_Escape);
        QTRY_VERIFY(fetchwell == nullptr);

        // The progress window hands its close box on to the run, which asks before stopping a job.
        test::RecordingDesktop desktop;
        // The progress window stands alone here, with no run behind it. The signal alone shows
        // that the key arrived, and exactly one signal is expected for one press. `desktop` is
        // declared first and so outlives the window that refers to it.
        ProgressWindow progress(QStringLiteral("Codec : AC3  |  film"), true, false, desktop);
        QSignalSpy close_requested(&progress, &ProgressWindow::close_requested);
        QVERIFY(activate(&progress));
        press(&progress, Qt::Key_Escape);
        QCOMPARE(close_requested.size(), 1);
    }

    void escape_closes_the_windows_of_a_prepared_job() {
        QueueProgram program;
        MainWindow& main = *program.window;
        open_film(program);

        main.show_streams_mediainfo();
        QPointer<QWidget> viewer = main.stream_viewer().window();
        QVERIFY(viewer != nullptr);
        QVERIFY(activate(viewer));
        press(viewer, Qt::Key_Escape);
        // Deleted and merely hidden both count as closed here. The null test comes first, so
        // isVisible() is not called on a deleted window.
        QTRY_VERIFY(viewer == nullptr || !viewer->isVisible());

        // The codec settings window's close box applies its settings: so does Escape.
        main.encoder_changed(QStringLiteral("AC3"));
        main.controls().codec_settings->click();
        QPointer<CodecWindow> codec = main.codec_windows().audio_window();
        QVERIFY(codec != nullptr);
        QVERIFY(activate(codec));
        press(codec, Qt::Key_Escape);
        QTRY_VERIFY(codec == nullptr || !codec->isVisible());
        // The buttons are enabled as a result of the settings being applied, so this is retried.
        // Once it holds, the next two checks can be made directly.
        QTRY_VERIFY(main.controls().save_file->isEnabled());
        QVERIFY(main.controls().start_job->isEnabled());
        // The proposed output name carries the chosen track, which shows that the settings were
        // applied and not discarded.
        QVERIFY(main.controls().output_entry->text().contains(QStringLiteral("[Audio#1]")));

        // The error window closes as its close box does.
        test::RecordingDesktop desktop;
        // Made with new and without a parent: the window is expected to delete itself when it
        // closes, which an object on the stack must not do.
        QPointer<ErrorWindow> errors = new ErrorWindow(desktop, QStringLiteral("Traceback: something\n"));
        QVERIFY(activate(errors));
        press(errors, Qt::Key_Escape);
        QTRY_VERIFY(errors == nullptr);

        // The track picker of an auto job: Escape is its Cancel, as its close box is.
        const TrackTable tracks{{QStringLiteral("Track #1  |  AC-3"), QStringLiteral(" -map 0:a:0 ")},
                                {QStringLiteral("Track #2  |  AAC"), QStringLiteral(" -map 0:a:1 ")}};
        bool answered = false;
        // The timer is armed before track_window is called, because that call does not return
        // until the picker is closed.
        escape_the_next_modal(&answered);
        // Cancelling gives no value at all, which the caller can tell apart from a chosen track.
        QVERIFY(!track_window(tracks, QStringLiteral("-c:a ac3"), &main).has_value());
        // Without this check the test would also pass if the call returned nothing without ever
        // showing the picker.
        QVERIFY(answered);
    }

    void escape_answers_questions_and_file_dialogs_as_their_close_boxes() {
        // These are the real Qt dialogs, not the recorder used elsewhere in this class, so each
        // call blocks until the Escape from the timer closes it.
        QtDialogs dialogs;
        bool answered = false;
        escape_the_next_modal(&answered);
        QVERIFY(!dialogs.ask_yes_no(nullptr, QStringLiteral("Prompt!"), QStringLiteral("Delete all items?")));
        QVERIFY(answered);
        // The flag is reset before each dialog. Left at true from the one before, it would hide a
        // dialog that never appeared.
        answered = false;
        escape_the_next_modal(&answered);
        QVERIFY(
            !dialogs.ask_ok_cancel(nullptr, QStringLiteral("Error!"), QStringLiteral("There was an error:")));
        QVERIFY(answered);
        answered = false;
        escape_the_next_modal(&answered);
        dialogs.inform(nullptr, QStringLiteral("Info"), QStringLiteral("Please restart the program"));
        // inform() returns nothing to compare, so the flag is the only sign that its box was shown
        // and then closed.
        QVERIFY(answered);
        answered = false;
        escape_the_next_modal(&answered);
        QCOMPARE(dialogs.open_file(nullptr, QStringLiteral("Select A File"), media.path(),
                                   QStringLiteral("All Files (*)")),
                 QString());
        QVERIFY(answered);
        answered = false;
        escape_the_next_modal(&answered);
        // Cancelling must give an empty path even though x.ac3 was proposed; returning the
        // proposal would look like a choice.
        QCOMPARE(dialogs.save_file(nullptr, QStringLiteral("Select a Save Location"), media.filePath("x.ac3"),
                                   QStringLiteral("AC3 (*.ac3)"), QStringLiteral(".ac3")),
                 QString());
        QVERIFY(answered);
    }

    void delete_in_the_lists_acts_as_delete_selected() {
        QueueProgram program;
        JobManagerWindow& manager = program.manager();
        const QString a =
            program.job("\"a.wav\"", "-f lavfi -i sine=duration=1", program.path("a.ac3"), 1000.0);
        const QString b =
            program.job("\"b.wav\"", "-f lavfi -i sine=duration=1", program.path("b.ac3"), 1000.0);
        QVERIFY(manager.add_jobs({a, b}));
        QListView* jobs = manager.job_listbox();
        QVERIFY(activate(&manager));
        // The list needs the focus for Delete to act on it, and the window has to be active before
        // the focus takes effect.
        jobs->setFocus(Qt::TabFocusReason);
        // Nothing chosen: nothing to delete, nothing asked.
        program.dialogs.clear();
        QTest::keyClick(jobs, Qt::Key_Delete);
        QVERIFY(program.dialogs.calls.isEmpty());
        QTest::keyClick(jobs, Qt::Key_Down);
        // Whether the first Down lands on row 0 or row 1, the Up after it ends on row 0. That is
        // why a is deleted below and b is left.
        QTest::keyClick(jobs, Qt::Key_Up);
        QCOMPARE(jobs->selectionModel()->selectedIndexes().size(), 1);
        program.dialogs.answers.enqueue(false);
        QTest::keyClick(jobs, Qt::Key_Delete);
        QCOMPARE(program.dialogs.calls.last().title, QString("Prompt!"));
        QCOMPARE(program.dialogs.calls.last().text, QString("Delete selected item?"));
        // After "no" the store is compared as well as the question, since a deletion would be
        // written there.
        QCOMPARE(program.stored_lines(), QStringList({a, b}));
        program.dialogs.answers.enqueue(true);
        QTest::keyClick(jobs, Qt::Key_Delete);
        QCOMPARE(program.stored_lines(), QStringList({b}));

        program.window->batch_processing_input();
        auto* batch = qobject_cast<BatchWindow*>(program.window->batch_window());
        QSignalSpy loaded(batch, &BatchWindow::loaded);
        QVERIFY(batch->load({film, tone}));
        QVERIFY(loaded.wait(60000));
        QCOMPARE(batch->listed().size(), 2);
        QVERIFY(activate(batch));
        QListWidget* files = batch->batch_listbox();
        files->setFocus(Qt::TabFocusReason);
        // Checked separately, so that a focus that did not arrive fails here and not further down
        // as a question that was never asked.
        QVERIFY(QApplication::focusWidget() == files);
        files->setCurrentRow(0);
        program.dialogs.clear();
        program.dialogs.answers.enqueue(false);
        QTest::keyClick(files, Qt::Key_Delete);
        QCOMPARE(program.dialogs.calls.size(), 1);
        QCOMPARE(program.dialogs.calls.last().title, QString("Prompt!"));
        QCOMPARE(program.dialogs.calls.last().text, QString("Delete selected item(s)?"));
        // "No" keeps both files. The current row is not set again afterwards, so the second Delete
        // relies on the selection having survived the refusal.
        QCOMPARE(batch->listed().size(), 2);
        program.dialogs.answers.enqueue(true);
        QTest::keyClick(files, Qt::Key_Delete);
        QCOMPARE(batch->listed().size(), 1);
    }

    void ctrl_q_quits_as_the_close_box_does() {
        QueueProgram program;
        MainWindow& main = *program.window;
        // Quitting is seen through this signal, which lets the test look at the program after the
        // request.
        QSignalSpy finished(&main, &MainWindow::finished);
        JobManagerWindow* manager = main.open_jobs_manager();
        // From any of the program's windows; with a secondary window the exit procedure asks first.
        QVERIFY(activate(manager));
        program.dialogs.answers.enqueue(false);
        QTest::keyClick(manager, Qt::Key_Q, Qt::ControlModifier);
        // Ctrl+Q is pressed in the job manager, yet the question comes from the main window's exit
        // procedure, and it comes once.
        QCOMPARE(program.dialogs.calls.size(), 1);
        QCOMPARE(program.dialogs.calls.last().title, QString("Prompt"));
        QVERIFY(program.dialogs.calls.last().text.startsWith("Are you sure you want to exit the program?"));
        QCOMPARE(finished.size(), 0);
        QVERIFY(main.jobs_window() != nullptr);
        manager->close();
        // The job manager must be completely gone before the next Ctrl+Q. While a secondary window
        // is open the exit procedure asks, and the last check expects no question.
        QTRY_VERIFY(main.jobs_window() == nullptr);
        // Without one it ends at once.
        program.dialogs.clear();
        QVERIFY(activate(&main));
        QTest::keyClick(&main, Qt::Key_Q, Qt::ControlModifier);
        // The signal may arrive only after the event loop has run, so its count is retried.
        QTRY_COMPARE(finished.size(), 1);
        QVERIFY(program.dialogs.calls.isEmpty());
    }

    void shift_f10_opens_the_context_menus_a_right_click_opens() {
        QueueProgram program;
        // The Auto Encode button is enabled once something was encoded before.
        test::required(update_ini(program.workspace().profiles_ini(),
                                  [](IniDocument& profiles) {
                                      profiles.set("Auto Encode", "codec", "AC3");
                                      profiles.set("Auto Encode", "command", "-c:a ac3 -b:a 224k");
                                  }),
                       "profiles.ini");
        // The profile is written before this restart, so the new main window finds the stored
        // command when it starts.
        program.start();
        MainWindow& restarted = *program.window;
        open_film(program);
        const auto& ui = restarted.controls();
        // The expected entries are those of a right click on the same button; "|" stands for a
        // separator.
        QCOMPARE(menu_from_keys(ui.input), QStringList({"Open File", "|", "Batch Process"}));
        QVERIFY(ui.auto_encode->isEnabled());
        QCOMPARE(menu_from_keys(ui.auto_encode), QStringList({"Show Command"}));
        // Elsewhere in the main window, as a right click elsewhere, nothing.
        QCOMPARE(menu_from_keys(ui.codec_selector), QStringList());

        JobManagerWindow& manager = program.manager();
        QVERIFY(manager.add_jobs(
            {program.job("\"a.wav\"", "-f lavfi -i sine=duration=1", program.path("a.ac3"), 1000.0)}));
        // The entries are compared as shown to the user, with the access key marks taken out.
        QCOMPARE(
            menu_from_keys(manager.job_listbox()),
            QStringList({"Delete Selection", "Delete All", "|", "Start Selected Job", "Start All Jobs"}));
        manager.close();

        restarted.encoder_changed(QStringLiteral("AC3"));
        ui.codec_settings->click();
        CodecWindow* codec = restarted.codec_windows().audio_window();
        QVERIFY(codec != nullptr);
        QCOMPARE(menu_from_keys(codec->preview_area()), QStringList({"Copy Selected Text", "Copy All Text"}));
        codec->close();

        test::RecordingDesktop desktop;
        ProgressWindow progress(QStringLiteral("Codec : AC3  |  film"), true, false, desktop);
        progress.append(QStringLiteral("size= 1kB time=00:00:00.10 bitrate= 1kbits/s\n"));
        QCOMPARE(menu_from_keys(progress.text_area()), QStringList({"Copy"}));
    }

    void menus_have_access_keys_and_keep_their_texts() {
        QueueProgram program;
        MainWindow& main = *program.window;
        // The top-level menus are addressed by position below, so the comparison of titles comes
        // first and pins their order: 0 File, 1 Options, 2 Tools, 3 Help.
        const QList<QAction*> bar = main.menuBar()->actions();
        QStringList titles;
        for (QAction* menu : bar) {
            titles << keyboard::shown_text(menu->text());
        }
        QCOMPARE(titles, QStringList({"File", "Options", "Tools", "Help"}));
        check_access_keys(
            bar.at(0)->menu(),
            {"Open File         [CTRL + O]", "File Batch         [CTRL + B]", "Job Manager    [CTRL + J]",
             "|", "Reset GUI         [CTRL + R]", "Exit                   [ALT + F4]"});
        check_access_keys(bar.at(1)->menu(), {"Progress Output", "Auto-Close Progress Window On Completion",
                                              "|", "Window Location Settings     [CTRL + W]",
                                              "General Settings                    [CTRL + S]", "|",
                                              "Reset Configuration File", "Clean Log Files"});
        // check_access_keys does not go down into submenus, so the two at the top of Options are
        // checked on their own. Keys have to differ within one menu only.
        check_access_keys(bar.at(1)->menu()->actions().at(0)->menu(), {"Progress Bars", "CMD Shell (Debug)"});
        check_access_keys(bar.at(1)->menu()->actions().at(1)->menu(), {"On", "Off"});
        check_access_keys(bar.at(2)->menu(), {"MediaInfo", "MPV (Media Player)", "Fetchwell"});
        check_access_keys(bar.at(3)->menu(), {"Documentation                 [F1]", "Project Page",
                                              "Report Error / Feature Request", "|", "Info"});
        // The letters are the words' own, not the key hints': Exit is E, Job Manager J.
        QCOMPARE(keyboard::access_key(main.menu_actions().exit->text()), QChar('E'));
        QCOMPARE(keyboard::access_key(main.menu_actions().job_manager->text()), QChar('J'));

        // Names a screen reader reads: the texts without the mark (and without the key hint, which
        // is the entry's shortcut).
        QAccessibleInterface* file_menu = QAccessible::queryAccessibleInterface(bar.at(0)->menu());
        QVERIFY(file_menu != nullptr);
        // The entry's text is "Open File" followed by spaces and "[CTRL + O]"; the name read aloud
        // stops before the padding and the hint.
        QCOMPARE(file_menu->child(0)->text(QAccessible::Name), QString("Open File"));
        QAccessibleInterface* menu_bar = QAccessible::queryAccessibleInterface(main.menuBar());
        QCOMPARE(menu_bar->child(0)->text(QAccessible::Name), QString("File"));

        // Alt+F opens the File menu; J in it opens the Job Manager.
        QVERIFY(activate(&main));
        // Declared before the timer whose function refers to it, so it is still alive when the
        // timer is destroyed.
        bool opened = false;
        QTimer poll;
        poll.setInterval(10);
        connect(&poll, &QTimer::timeout, this, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            // The pop-up has to be the File menu itself, and the flag makes sure that J is sent
            // once even if the timer fires again before the menu has closed.
            if (menu == bar.at(0)->menu() && !opened) {
                opened = true;
                QTest::keyClick(menu, Qt::Key_J);
            }
        });
        // The timer runs before Alt+F is sent, so the menu is answered even if opening it holds up
        // the key press.
        poll.start();
        QTest::keyClick(&main, Qt::Key_F, Qt::AltModifier);
        QTRY_VERIFY(opened);
        QTRY_VERIFY(main.jobs_window() != nullptr);

        // A text with a literal ampersand keeps it.
        QMenu menu;
        menu.addAction(QStringLiteral("Copy & Paste"));
        menu.addAction(QStringLiteral("Copy"));
        // Keys are given over the whole menu in order. "Copy & Paste" comes first and takes C, so
        // "Copy" has to move on to its next letter, o. The literal ampersand must not be mistaken
        // for a key mark.
        keyboard::give_access_keys(&menu);
        QCOMPARE(keyboard::shown_text(menu.actions().at(0)->text()), QString("Copy & Paste"));
        QCOMPARE(keyboard::access_key(menu.actions().at(0)->text()), QChar('C'));
        QCOMPARE(keyboard::access_key(menu.actions().at(1)->text()), QChar('o'));
    }

    void tab_reaches_the_read_only_path_fields() {
        QueueProgram program;
        MainWindow& main = *program.window;
        open_film(program);
        main.encoder_changed(QStringLiteral("AC3"));
        QVERIFY(activate(&main));
        const auto& ui = main.controls();
        ui.input->setFocus(Qt::TabFocusReason);
        QList<QWidget*> reached;
        for (int i = 0; i < 20; ++i) {
            // Each Tab is sent to whichever widget has the focus at that moment, as the focus
            // moves with every press. This needs an active window; without one focusWidget() is
            // null.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            reached << QApplication::focusWidget();
        }
        // Only membership is checked, not order. The limit of twenty presses keeps the loop finite
        // even if the focus goes round in a circle.
        QVERIFY(reached.contains(ui.input_entry));
        QVERIFY(reached.contains(ui.output_entry));
        // Read only: typing changes nothing.
        ui.output_entry->setFocus(Qt::TabFocusReason);
        // The text is read before the key is sent, so whatever name was proposed serves as the
        // reference.
        const QString proposed = ui.output_entry->text();
        QTest::keyClicks(ui.output_entry, QStringLiteral("x"));
        QCOMPARE(ui.output_entry->text(), proposed);

        main.batch_processing_input();
        auto* batch = qobject_cast<BatchWindow*>(main.batch_window());
        QVERIFY(activate(batch));
        batch->add_files_button()->setFocus(Qt::TabFocusReason);
        // Emptied so that widgets reached in the main window cannot count for the batch window.
        reached.clear();
        for (int i = 0; i < 20; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            reached << QApplication::focusWidget();
        }
        QVERIFY(reached.contains(batch->batch_path_entry()));
        QVERIFY(reached.contains(batch->batch_listbox()));
    }
};

SONABREL_GUI_SUITE(KeyboardTest);
#include "keyboard_test.moc"
