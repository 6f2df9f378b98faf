// The job manager window without runs: Add to Jobs List, the list and its store, placement, title,
// the delete questions, the pop-up menu, and stores that cannot be read.
#include "core/codecs/codec_profile.h"
#include "core/codecs/codec_registry.h"
#include "core/settings/ini_schema.h"
#include "gui/widgets/hover_button.h"
#include "gui/widgets/keyboard_access.h"
#include "gui_suite.h"
#include "job_manager_fixture.h"

#include <QAction>
#include <QGroupBox>
#include <QGuiApplication>
#include <QListView>
#include <QMenu>
#include <QScreen>
#include <QSignalSpy>
#include <QTimer>

using namespace sonabrel;
using test::QueueProgram;

namespace {

// Setting the current index through the view also selects the row, which the delete and start
// actions need. The index comes from the manager's own queue model, so `row` counts from 0 in the
// order the jobs were added.
void select_row(JobManagerWindow& manager, int row) {
    manager.job_listbox()->setCurrentIndex(manager.queue().index(row));
}

}  // namespace

// The slots share nothing but the generated tone. Each one builds its own QueueProgram, so a list,
// a store or a recorded question left behind by one test does not reach the next.
class JobManagerWindowTest : public QObject {
    Q_OBJECT

    QTemporaryDir media;
    // The file name holds a space and a non-ASCII letter on purpose: the queued line and the store
    // have to bring both back unchanged.
    QString tone;

private slots:
    void initTestCase() {
        // A quarter of a second of sound in two channels. An empty result means that the file
        // could not be made; the check below then fails and Qt Test runs none of the other slots.
        tone = test::make_media(media.path(), "tone é.wav", test::lavfi_sine(0.25) + QStringList{"-ac", "2"});
        QVERIFY(!tone.isEmpty());
    }

    void add_to_jobs_twice_queues_two_lines_that_a_restart_lists_again() {
        QueueProgram program;
        MainWindow& window = *program.window;
        // The button stays off until an input, a codec and an output are settled; it is checked
        // again after gotosavefile.
        QVERIFY(!window.controls().add_to_jobs->isEnabled());
        window.file_input_check(tone);
        window.encoder_changed("AC3");
        // The settings are read straight from the profiles file, without opening a codec window.
        // This comes after the input check because it reads the track counter from the draft.
        window.settings_state() =
            load_settings(*codec_description("AC3"), program.core->settings().read_file(IniFile::Profiles),
                          window.draft().acodec_stream_track_counter);
        window.gotosavefile(0);
        QVERIFY(window.controls().add_to_jobs->isEnabled());

        window.controls().add_to_jobs->click();
        JobManagerWindow* manager = window.jobs_window();
        QVERIFY(manager != nullptr);
        QVERIFY(manager->isVisible());
        window.controls().add_to_jobs->click();
        QCOMPARE(window.jobs_window(), manager);  // one window, not a second one

        // The lines are held in a list of the test's own, so they can still be compared after the
        // restart below has replaced the window and its queue.
        const QStringList lines = manager->queue().lines();
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines.at(0), lines.at(1));  // the same job may be queued twice
        const QString& line = lines.at(0);
        QVERIFY2(line.startsWith("Codec: AC3  >>>>  \"tone é.wav\"  >>>>  Command: \"" +
                                 test::quoted(program.ffmpeg)),
                 qPrintable(line));
        // MediaInfo reports 250 ms for the tone: the shortest form that reads back, with a ".0".
        QVERIFY2(line.contains("  >>>>  Duration = 250.0  >>>>  Output Filename = [" +
                               window.draft().file_output + "]"),
                 qPrintable(line));
        QVERIFY(line.endsWith("]"));
        // Taking the command back out of the line must give exactly the command that was built;
        // the texts and separators around it may not change it.
        QCOMPARE(job_command(line), window.job_commands().finalcommand);
        QCOMPARE(program.stored_lines(), lines);
        // The count in the title is brought up to date by a timer, not by the click, so the
        // comparison is retried.
        QTRY_COMPARE(manager->windowTitle(), QStringLiteral("Job Manager - (2)"));

        // From here on the test goes through program.window again and no longer uses the
        // references taken before the restart. What the new manager lists can come only from the
        // store.
        program.start();
        program.window->menu_actions().job_manager->trigger();
        QVERIFY(program.window->jobs_window() != nullptr);
        QCOMPARE(program.window->jobs_window()->queue().lines(), lines);
    }

    void window_is_placed_a_third_of_the_way_down_or_where_it_was_left() {
        QueueProgram program;
        QVERIFY(program.window->menu_actions().job_manager->isEnabled());
        JobManagerWindow& manager = program.manager();
        const QSize screen = QGuiApplication::primaryScreen()->size();
        // Both values are computed as doubles and cut to whole pixels at the end. On a 1920 x 1080
        // screen that gives 960 - 534 = 426 and 360 - 138 = 222.
        QCOMPARE(manager.pos(), QPoint(int(screen.width() / 2.0 - 534), int(screen.height() / 3.0 - 138)));
        // Either title is right here, because the first turn of the title's timer may or may not
        // have run yet. The next line waits for the form with the count.
        QVERIFY(manager.windowTitle() == "Job Manager" || manager.windowTitle() == "Job Manager - (0)");
        QTRY_COMPARE(manager.windowTitle(), QStringLiteral("Job Manager - (0)"));
        // The batch window's count is left alone.
        manager.setWindowTitle("Parsing - 1 of 3");
        // Two turns of the title's update go by without touching it.
        auto* title_timer = manager.findChild<QTimer*>(QStringLiteral("title_timer"));
        QVERIFY(title_timer != nullptr);
        QSignalSpy title_updates(title_timer, &QTimer::timeout);
        // Two timeouts are waited for, not one: by the time the second is counted, the handlers of
        // the first have run, so a title they had overwritten would show.
        QTRY_VERIFY(title_updates.size() >= 2);
        QCOMPARE(manager.windowTitle(), QStringLiteral("Parsing - 1 of 3"));

        // The drawer is closed and both Start actions are there.
        QVERIFY(!manager.progress_frame()->isVisible() && !manager.options_frame()->isVisible());
        QStringList popup;
        // Separators are written as "-", so the comparison also fixes where the menu is divided.
        for (QAction* action : manager.popup_menu()->actions()) {
            popup << (action->isSeparator() ? "-" : keyboard::shown_text(action->text()));
        }
        QCOMPARE(popup, (QStringList{"Delete Selection", "Delete All", "-", "Start Selected Job",
                                     "Start All Jobs"}));

        // Remembered: "+x+y" when the flag is "yes", applied at the next opening.
        QVERIFY(write_ini_value(program.workspace().config_ini(), kSaveWindowLocations, "job window", "yes")
                    .ok());
        manager.move(40, 60);
        // The flag and the new position must both be in place before this call, which saves the
        // position: (40, 60) becomes "+40+60". The window itself goes a little later, through the
        // event loop.
        QVERIFY(manager.jobs_window_exit_function());
        QTRY_VERIFY(program.window->jobs_window() == nullptr);
        QCOMPARE(
            read_ini(program.workspace().config_ini()).value_or(kSaveWindowLocations, "job window position"),
            QStringLiteral("+40+60"));
        // The old window is gone by now, so manager() opens a new one, which has to take its place
        // from the file.
        QCOMPARE(program.manager().pos(), QPoint(40, 60));
    }

    void deleting_asks_first_and_start_selected_needs_a_selection() {
        QueueProgram program;
        JobManagerWindow& manager = program.manager();
        const QString a = program.job("a.wav", "-i a.wav", program.path("a.ac3"), 1000.0);
        const QString b = program.job("b.wav", "-i b.wav", program.path("b.ac3"), std::nullopt);
        QVERIFY(manager.add_jobs({a, b, a}));

        // Nothing selected: Delete Selected does nothing, Start Selected Job says so.
        manager.delete_selected_button()->click();
        manager.start_selected_button()->click();
        // One recorded dialog for two clicks: the delete was silent and the start gave the error.
        QCOMPARE(program.dialogs.calls.size(), 1);
        QCOMPARE(program.dialogs.calls.at(0).kind, QStringLiteral("error"));
        QCOMPARE(program.dialogs.calls.at(0).title, QStringLiteral("Error"));
        QCOMPARE(program.dialogs.calls.at(0).text, QStringLiteral("Please select a job before continuing"));
        QVERIFY(!manager.run_in_progress());
        program.dialogs.clear();

        // The third line, equal to the first: "no" keeps it, "yes" removes that one only.
        select_row(manager, 2);
        // Answers are queued before the click, because the question is asked and answered while
        // the click is still being handled.
        program.dialogs.answers.enqueue(false);
        manager.delete_selected_button()->click();
        QCOMPARE(program.stored_lines(), (QStringList{a, b, a}));
        select_row(manager, 2);
        program.dialogs.answers.enqueue(true);
        // Entry 0 is Delete Selection, so this second deletion goes through the menu and the first
        // through the button. Both must ask the same question.
        manager.popup_menu()->actions().at(0)->trigger();
        QCOMPARE(program.dialogs.titles(), (QStringList{"Prompt!", "Prompt!"}));
        QCOMPARE(program.dialogs.calls.at(1).text, QStringLiteral("Delete selected item?"));
        // The first and third lines are equal, so this tells a removal by row from a removal by
        // text: taking out row 2 leaves a, b, while taking out the first match would leave b, a.
        QCOMPARE(manager.queue().lines(), (QStringList{a, b}));
        QCOMPARE(program.stored_lines(), (QStringList{a, b}));
        program.dialogs.clear();

        // One answer for each of the two clicks: the first keeps both jobs, the second empties the
        // list.
        program.dialogs.answers << false << true;
        manager.delete_all_button()->click();
        QCOMPARE(manager.queue().count(), 2);
        manager.delete_all_button()->click();
        QCOMPARE(program.dialogs.calls.at(1).text, QStringLiteral("Delete all items?"));
        QCOMPARE(manager.queue().count(), 0);
        QCOMPARE(program.stored_lines(), QStringList{});
        QFile store(program.workspace().jobs_store());
        QVERIFY(store.open(QIODevice::ReadOnly));
        // An emptied list is still written out as these four bytes. The file is neither removed
        // nor left at zero length.
        QCOMPARE(store.readAll(), QByteArray::fromHex("8005292e"));
        program.dialogs.clear();
        // An empty list asks nothing.
        manager.delete_all_button()->click();
        QVERIFY(program.dialogs.calls.isEmpty());
    }

    void an_unreadable_store_is_kept_aside_once_and_the_manager_keeps_working() {
        QueueProgram program;
        const QString store_path = program.workspace().jobs_store();
        {
            // The inner block closes the file, so its bytes are on disk before the manager is
            // opened and reads them.
            QFile store(store_path);
            QVERIFY(store.open(QIODevice::WriteOnly));
            store.write("not a job list");
        }
        JobManagerWindow& manager = program.manager();
        QCOMPARE(manager.queue().count(), 0);
        QCOMPARE(program.dialogs.calls.size(), 1);
        QCOMPARE(program.dialogs.calls.at(0).kind, QStringLiteral("error"));
        const QStringList kept = QDir(program.workspace().path("Runtime")).entryList({"jobs.unreadable-*"});
        QCOMPARE(kept.size(), 1);
        // The message has to name the file that was set aside, so that the user can find it.
        QVERIFY2(program.dialogs.calls.at(0).text.contains(kept.first()),
                 qPrintable(program.dialogs.calls.at(0).text));
        QVERIFY(program.dialogs.calls.at(0).text.contains("starts with an empty list"));

        const QString a = program.job("a.wav", "-i a.wav", program.path("a.ac3"), 1000.0);
        QVERIFY(manager.add_jobs({a}));
        QCOMPARE(program.stored_lines(), QStringList{a});

        // Damaged while the manager is open (after a turn of its poll): the poll keeps it aside and
        // writes the list back.
        auto* poll = manager.findChild<QTimer*>(QStringLiteral("store_poll"));
        QVERIFY(poll != nullptr);
        QSignalSpy polled(poll, &QTimer::timeout);
        QVERIFY(polled.wait(5000));
        {
            // As above, the block ends before the poll is waited for, so the poll meets the
            // complete damaged content.
            QFile store(store_path);
            QVERIFY(store.open(QIODevice::WriteOnly | QIODevice::Truncate));
            store.write(QByteArray::fromHex("80059500"));
        }
        // The calls were not cleared, so this is a running total: one from the opening and one
        // from the poll.
        QTRY_COMPARE_WITH_TIMEOUT(program.dialogs.calls.size(), 2, 5000);
        QVERIFY(program.dialogs.calls.at(1).text.contains("were saved in its place"));
        // The second damaged store gets a name of its own and does not overwrite the first.
        QCOMPARE(QDir(program.workspace().path("Runtime")).entryList({"jobs.unreadable-*"}).size(), 2);
        QCOMPARE(program.stored_lines(), QStringList{a});
        QCOMPARE(manager.queue().lines(), QStringList{a});

        // Another copy of the program adds a job: the poll lists it.
        JobQueue other(store_path);
        // The second queue loads first, so it already holds a when it appends b. The store then
        // has a, b, which is what the open manager must show.
        other.load();
        const QString b = program.job("b.wav", "-i b.wav", program.path("b.ac3"), 1000.0);
        QVERIFY(other.append({b}));
        QTRY_COMPARE(manager.queue().lines(), (QStringList{a, b}));
    }
};

SONABREL_GUI_SUITE(JobManagerWindowTest);
#include "job_manager_window_test.moc"
