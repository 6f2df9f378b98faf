// Every window as a screen reader meets it: each label, button, combo box, frame and window on
// screen says, as its accessible name or value, what it shows, and says it again when that changes
// (window titles and counts, status texts, prompts, choices the program makes). Presses of a button
// through the accessibility action each count once.
#include "accessible_tree.h"
#include "core/codecs/codec_profile.h"
#include "core/codecs/codec_registry.h"
#include "core/download/download_options.h"
#include "core/logging/error_reporting.h"
#include "core/settings/ini_file.h"
#include "core/settings/ini_schema.h"
#include "core/source/mediainfo_probe.h"
#include "gui/codecs/codec_window.h"
#include "gui/jobs/command_display_window.h"
#include "gui/jobs/progress_window.h"
#include "gui/queue/batch_window.h"
#include "gui/queue/job_block.h"
#include "gui/queue/job_manager_window.h"
#include "gui/shell/error_reporting_session.h"
#include "gui/shell/error_window.h"
#include "gui/shell/error_windows.h"
#include "gui/shell/main_window.h"
#include "gui/shell/start_up.h"
#include "gui/source/track_picker.h"
#include "gui/tools/download_progress_window.h"
#include "gui/tools/fetchwell_window.h"
#include "gui/tools/general_settings_window.h"
#include "gui/widgets/accessibility.h"
#include "gui/widgets/hover_button.h"
#include "gui/widgets/theme.h"
#include "gui_suite.h"
#include "job_manager_fixture.h"
#include "media_fixtures.h"
#include "required.h"
#include "scripted_dialogs.h"

#include <QAccessibleActionInterface>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <memory>

using namespace sonabrel;
using test::Announcements;
using test::QueueProgram;

namespace {

// Every text on screen in `window` is spoken; and the walk did compare something.
#define EVERY_TEXT_SPOKEN(window)                                                   \
    do {                                                                            \
        const QStringList unspoken = test::unspoken_texts(window);                  \
        QVERIFY2(unspoken.isEmpty(), qPrintable(unspoken.join(QLatin1Char('\n')))); \
        QVERIFY2(test::compared_in_last_walk() > 0,                                 \
                 qPrintable((window)->windowTitle() + " was not walked"));          \
    } while (false)

// Every announcement made meanwhile said what its widget showed at that moment.
#define EVERY_ANNOUNCEMENT_TRUE(heard)                                        \
    do {                                                                      \
        const QStringList wrong = (heard).wrong();                            \
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n')))); \
    } while (false)

// The program on a fresh working folder, the stand-ins for the external encoders configured.
struct AccessibleTextsProgram : QueueProgram {
    // The base class is built first, so window already exists here, and both paths are in the
    // settings before a test takes in a file or picks a codec.
    AccessibleTextsProgram() {
        window->services().settings.tools().fdkaac =
            quoted(QStringLiteral(SONABREL_TEST_TOOLS_DIR) + "/fdkaac");
        window->services().settings.tools().qaac =
            quoted(QStringLiteral(SONABREL_TEST_TOOLS_DIR) + "/qaac64");
    }

    // The user takes in `input`, picks `codec` and applies its stored settings.
    void prepare(const QString& input, const QString& codec) {
        // The order matters. The file and the codec go into the window first, the stored profile
        // of that codec then replaces the settings state, and gotosavefile comes last, when all
        // three are in place. The tests that need a job ready to queue or display call this once,
        // straight after building the program.
        MainWindow& main = *window;
        main.file_input_check(input);
        main.encoder_changed(codec);
        // The track counter is read from the draft, so this has to follow the two calls that take
        // in the file and the codec. The result of codec_description is dereferenced unchecked, so
        // codec must be a name the registry knows.
        main.settings_state() =
            load_settings(*codec_description(codec), core->settings().read_file(IniFile::Profiles),
                          main.draft().acodec_stream_track_counter);
        main.gotosavefile(0);
    }
};

// Reads the second text of a widget. Where the accessible name is already the text shown, as with
// the status bar, this is where the title of the control is found. The interface is used without a
// null check, so the widget must have one.
QString description_of(QWidget* widget) {
    return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Description);
}

// Looks through the top-level widgets and returns the first visible one of exactly this class, or
// null when there is none. Callers test for null before they walk the window.
QWidget* only_window_of(const QString& class_name) {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        // className gives the run-time class with its namespace, so callers pass
        // "sonabrel::CodecWindow" and not "CodecWindow". An object of a derived class with its own
        // meta object does not match. Hidden windows are passed over, since they can outlive their
        // closing.
        if (widget->isVisible() && QLatin1String(widget->metaObject()->className()) == class_name) {
            return widget;
        }
    }
    return nullptr;
}

}  // namespace

// The two media files are made once and shared by the tests, which only read them. A test that
// needs the whole program builds its own, so settings and queued jobs do not pass from one test to
// the next.
class AccessibleTextsTest : public QObject {
    Q_OBJECT

    QTemporaryDir media;
    // The ampersand in this file's name is deliberate test data: Qt can take a single ampersand in
    // a text as the mark of an access key, so a name that lost or doubled it would differ from
    // what is shown.
    QString tone;
    // A file with two audio tracks, where tone has one.
    QString film;

private slots:
    // Qt Test runs this once before the other slots and runs none of them if it fails. The theme
    // and the accessible interfaces are therefore in place before the first window is built.
    void initTestCase() {
        theme::apply(*qApp);
        install_accessible_interfaces();
        QVERIFY2(test::switch_accessibility_on(), "this platform has no accessibility to switch on");
        tone =
            test::make_media(media.path(), "tone & co.wav", test::lavfi_sine(0.3) + QStringList{"-ac", "2"});
        // Two generated tones become two audio tracks. Both -map options are needed, because
        // ffmpeg left to itself picks one audio stream for the output.
        film = test::make_media(media.path(), "film.mkv",
                                test::lavfi_sine(0.3) + test::lavfi_sine(0.3, 44100, 880) +
                                    QStringList{"-map", "0:a", "-map", "1:a", "-c:a", "ac3"});
        // An empty path means the file could not be made; stopping here gives one clear failure in
        // place of one in each test that loads it.
        QVERIFY(!tone.isEmpty() && !film.isEmpty());
    }

    // Walks the window four times: untouched, after the program sets a codec, after a file and
    // another codec are taken in, and with a status text showing. The announcements made between
    // the walks are checked against the widgets as well.
    void main_window_says_its_codec_and_status_texts() {
        AccessibleTextsProgram program;
        MainWindow& window = *program.window;
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        EVERY_TEXT_SPOKEN(&window);

        // Listening starts only after the first walk, so nothing said during start-up is in the
        // record and the next comparison can ask for exactly one entry.
        Announcements heard;
        // A codec the program shows itself, the list never opened.
        window.set_encoder(QStringLiteral("AC3"));
        EVERY_TEXT_SPOKEN(&window);
        // The whole list is compared, so a missing announcement fails here and so does a second
        // one for the same change.
        QCOMPARE(heard.said_about(window.controls().codec_selector), QStringList{"AC3"});
        window.file_input_check(tone);
        window.encoder_changed(QStringLiteral("FLAC"));
        EVERY_TEXT_SPOKEN(&window);
        // Only the latest entry counts here, since taking in a file and changing the codec may say
        // more than one thing. The AC3 entry from above means the list is not empty when last() is
        // called.
        QCOMPARE(heard.said_about(window.controls().codec_selector).last(), QStringLiteral("FLAC"));

        // The status bar says what the control under the pointer does.
        QEvent enter(QEvent::Enter);
        // sendEvent delivers the event before it returns, so the status text can be read on the
        // next line without moving the real pointer or waiting.
        QApplication::sendEvent(window.controls().codec_selector, &enter);
        // The text is taken from the bar and not written out here, so its wording may change
        // freely; it only has to be there and be spoken as shown.
        const QString status = window.controls().status_bar->text();
        QVERIFY(!status.isEmpty());
        EVERY_TEXT_SPOKEN(&window);
        QCOMPARE(heard.said_about(window.controls().status_bar).last(), status);
        QCOMPARE(description_of(window.controls().status_bar), QStringLiteral("Status"));
        EVERY_ANNOUNCEMENT_TRUE(heard);
    }

    void codec_windows_say_their_choices_data() {
        QTest::addColumn<QString>("codec");
        // The codec is also the name of its row, so a failure says which codec window it came
        // from. Each row runs the test below with a program of its own.
        for (const char* codec :
             {"AC3", "AAC", "E-AC3", "DTS", "Opus", "MP3", "FLAC", "ALAC", "FDK-AAC", "QAAC"}) {
            QTest::newRow(codec) << QString::fromLatin1(codec);
        }
    }
    void codec_windows_say_their_choices() {
        QFETCH(QString, codec);
        AccessibleTextsProgram program;
        MainWindow& window = *program.window;
        window.file_input_check(film);
        window.encoder_changed(codec);
        window.controls().codec_settings->click();
        // The cast gives null both when no such window is visible and when the one found is of
        // another type, so the one check below covers both.
        auto* settings = qobject_cast<CodecWindow*>(only_window_of(QStringLiteral("sonabrel::CodecWindow")));
        QVERIFY(settings != nullptr);
        // Every choice was set by the program from the stored profile; no list was opened.
        EVERY_TEXT_SPOKEN(settings);

        Announcements heard;
        const QList<QComboBox*> menus = settings->findChildren<QComboBox*>();
        // Without this the loop below could run zero times and the test would pass having tried
        // nothing.
        QVERIFY(!menus.isEmpty());
        for (QComboBox* menu : menus) {
            // The state is read again on each turn, so a menu that an earlier change has hidden or
            // disabled is skipped. A menu with a single entry is skipped too, as it has nothing to
            // change to.
            if (menu->isVisible() && menu->isEnabled() && menu->count() > 1) {
                // Moves to the last entry, or to the first if the last is already chosen: with
                // four entries, index 1 goes to 3 and index 3 goes to 0. The index must really
                // change, because setting the current one again makes a combo box report nothing.
                menu->setCurrentIndex(menu->currentIndex() == menu->count() - 1 ? 0 : menu->count() - 1);
                QCOMPARE(heard.said_about(menu).last(), menu->currentText());
            }
        }
        EVERY_TEXT_SPOKEN(settings);
        EVERY_ANNOUNCEMENT_TRUE(heard);
    }

    void job_windows_say_their_texts() {
        AccessibleTextsProgram program;
        program.prepare(tone, QStringLiteral("AC3"));
        MainWindow& window = *program.window;

        window.show_streams_mediainfo();
        QWidget* streams = only_window_of(QStringLiteral("sonabrel::StreamViewer"));
        QVERIFY(streams != nullptr);
        EVERY_TEXT_SPOKEN(streams);

        window.controls().display_command->click();
        QVERIFY(window.command_display_window() != nullptr);
        EVERY_TEXT_SPOKEN(window.command_display_window());

        // The command is stored before its window opens, so that the window has a text to show and
        // the walk has that text to compare.
        QVERIFY(window.services()
                    .settings.set(keys::auto_encode_command, QStringLiteral("-c:a ac3 -b:a 224k"))
                    .ok());
        window.show_auto_encode_command();
        QVERIFY(window.auto_encode_command_window() != nullptr);
        EVERY_TEXT_SPOKEN(window.auto_encode_command_window());

        // A job's progress window: its speed and time left change as the job goes.
        test::RecordingDesktop desktop;
        // Declared after desktop, so it is destroyed first and does not outlive the object it was
        // given.
        ProgressWindow progress(QStringLiteral("tone & co.wav"), true, false, desktop);
        progress.show();
        EVERY_TEXT_SPOKEN(&progress);
        Announcements heard;
        progress.set_estimate(QStringLiteral("Speed: 40.1x  |  Time left: 00:00:02"));
        // Waits for the label, as the new figures need not appear within the call to set_estimate.
        // Only then is the announcement sure to be due.
        QTRY_COMPARE(progress.estimate_label()->text(),
                     QStringLiteral("Speed: 40.1x  |  Time left: 00:00:02"));
        EVERY_TEXT_SPOKEN(&progress);
        QCOMPARE(heard.said_about(progress.estimate_label()),
                 QStringList{"Speed: 40.1x  |  Time left: 00:00:02"});
        EVERY_ANNOUNCEMENT_TRUE(heard);
    }

    void track_picker_says_the_track_chosen() {
        QWidget main_window;
        main_window.show();
        QStringList bodies;
        for (int track = 1; track <= 3; ++track) {
            bodies << QStringLiteral("AC-3 & co #%1  |").arg(track);
        }
        // The picker lives on the stack although it has a parent. It is declared after main_window
        // and so destroyed before it, which takes it off the parent's list of children; in the
        // other order the parent would try to delete a stack object.
        TrackPicker picker(build_track_table(bodies, 3), QStringLiteral("-c:a ac3 -b:a 224k "), &main_window);
        picker.show();
        QVERIFY(QTest::qWaitForWindowExposed(&picker));
        EVERY_TEXT_SPOKEN(&picker);
        Announcements heard;
        // The index counts from 0 and the tracks from 1, so index 2 is spoken as "Track #3".
        picker.track_menu()->setCurrentIndex(2);
        QCOMPARE(heard.said_about(picker.track_menu()), QStringList{"Track #3  |  AC-3 & co #3  |"});
        EVERY_TEXT_SPOKEN(&picker);
        EVERY_ANNOUNCEMENT_TRUE(heard);
    }

    void job_manager_says_its_count_as_it_changes() {
        AccessibleTextsProgram program;
        JobManagerWindow& manager = program.manager();
        QVERIFY(QTest::qWaitForWindowExposed(&manager));
        EVERY_TEXT_SPOKEN(&manager);

        Announcements heard;
        for (int count = 1; count <= 3; ++count) {
            // The same arguments are used on every turn, and the count still has to go from 1 to
            // 3: jobs that look alike are not merged.
            QVERIFY(manager.add_jobs({program.job("a.wav", "-i a.wav", program.path("a.ac3"), 1000.0)}));
            const QString title = QStringLiteral("Job Manager - (%1)").arg(count);
            // The title may follow the queue a little later, so both the title and its
            // announcement are waited for before the next job is added. That keeps the three
            // titles apart in the record.
            QTRY_COMPARE(manager.windowTitle(), title);
            QTRY_COMPARE(heard.said_about(&manager).last(), title);
            EVERY_TEXT_SPOKEN(&manager);
        }
        // Exactly three titles, with none repeated and none skipped. The outer parentheses keep
        // the macro from splitting its arguments at the commas inside the braces.
        QCOMPARE(heard.said_about(&manager),
                 (QStringList{"Job Manager - (1)", "Job Manager - (2)", "Job Manager - (3)"}));
        EVERY_ANNOUNCEMENT_TRUE(heard);

        // A running job's block: its heading and figures change.
        QWidget holder;
        // The holder owns the block and deletes it. The block is made before the holder is shown,
        // because a child added to a visible widget stays hidden until it is shown itself, and the
        // walk reads what is on screen.
        auto* block = new JobBlock(&holder);
        holder.show();
        block->job_starting(true);
        block->keep_controls_beside(true);
        block->set_heading(QStringLiteral("Job: tone & co.wav"));
        block->set_estimate(QStringLiteral("Speed: 12.0x  |  Time left: 00:00:05"));
        EVERY_TEXT_SPOKEN(&holder);
        // The same recorder is still listening, so the texts set on the block are in it although
        // the block is newer than the recorder.
        QCOMPARE(heard.said_about(block->estimate_label()).last(),
                 QStringLiteral("Speed: 12.0x  |  Time left: 00:00:05"));
        QCOMPARE(heard.said_about(block->heading()).last(), QStringLiteral("Job: tone & co.wav"));
        EVERY_ANNOUNCEMENT_TRUE(heard);
    }

    void batch_window_says_every_title_it_shows() {
        AccessibleTextsProgram program;
        program.window->menu_actions().file_batch->trigger();
        auto* batch = qobject_cast<BatchWindow*>(program.window->batch_window());
        QVERIFY(batch != nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(batch));
        EVERY_TEXT_SPOKEN(batch);

        Announcements heard;
        // Set up before load is called, so no signal can be missed.
        QSignalSpy loaded(batch, &BatchWindow::loaded);
        QVERIFY(batch->load({tone, film}));
        // wait only counts signals that arrive while it runs. The test therefore relies on load
        // returning first and the checks being finished later from the event loop.
        QVERIFY(loaded.wait(60000));
        QCOMPARE(batch->windowTitle(), QStringLiteral("Batch File input"));
        const QStringList titles = heard.said_about(batch);
        // The first title after loading began must be that of file 1 and the last one the normal
        // title again. The one for file 2 only has to occur somewhere in between, so repeated
        // titles do not fail the test.
        QVERIFY2(titles.startsWith(QStringLiteral("Checking file 1 of 2")), qPrintable(titles.join(" / ")));
        QVERIFY2(titles.contains(QStringLiteral("Checking file 2 of 2")), qPrintable(titles.join(" / ")));
        QCOMPARE(titles.last(), QStringLiteral("Batch File input"));
        // The codec menu and the filter got their texts from the program.
        EVERY_TEXT_SPOKEN(batch);
        EVERY_ANNOUNCEMENT_TRUE(heard);
    }

    void general_settings_says_the_qtfiles_status() {
        AccessibleTextsProgram program;
        MainWindow& window = *program.window;
        // Has to happen before the settings window opens, so that the first status it shows is the
        // missing one.
        QDir(program.workspace().path("Apps/qaac/QTfiles64")).removeRecursively();
        window.open_settings_window();
        auto* settings = qobject_cast<GeneralSettingsWindow*>(window.general_settings_window());
        QVERIFY(settings != nullptr);
        QCOMPARE(settings->controls().qaac_status->text(), QStringLiteral("Status: Missing QTFiles"));
        EVERY_TEXT_SPOKEN(settings);

        Announcements heard;
        const QString folder = settings->qt_folder();
        for (const char* file : {"ASL.dll", "CoreAudioToolbox.dll", "CoreFoundation.dll", "icudt62.dll",
                                 "libdispatch.dll", "libicuin.dll", "libicuuc.dll", "objc.dll"}) {
            // Opening for writing creates an empty file, which is closed at the end of the turn.
            // QFile does not create folders, so the folder named by the window must exist by now.
            // The status turns to ready on these empty files, so it does not depend on their
            // contents.
            QFile made(QDir(folder).filePath(QString::fromLatin1(file)));
            QVERIFY(made.open(QIODevice::WriteOnly));
        }
        // The test does not tell the window about the files; the window has to notice them by
        // itself within five seconds.
        QTRY_COMPARE_WITH_TIMEOUT(settings->controls().qaac_status->text(), QStringLiteral("Status: Ready"),
                                  5000);
        // Eight files appear one after the other, yet one announcement is expected: the status is
        // spoken when it changes, not each time the folder does.
        QCOMPARE(heard.said_about(settings->controls().qaac_status), QStringList{"Status: Ready"});
        QCOMPARE(description_of(settings->controls().qaac_status), QStringLiteral("QTfiles64 status"));
        EVERY_TEXT_SPOKEN(settings);
        EVERY_ANNOUNCEMENT_TRUE(heard);

        // This window holds the program's input while it is open, so it is closed before the next
        // two are opened.
        settings->close();
        window.set_window_geometry_settings();
        QVERIFY(window.window_location_settings() != nullptr);
        EVERY_TEXT_SPOKEN(window.window_location_settings());
        window.openaboutwindow();
        QVERIFY(window.about_window() != nullptr);
        EVERY_TEXT_SPOKEN(window.about_window());
    }

    void fetchwell_says_its_prompts() {
        AccessibleTextsProgram program;
        QWidget main_window;
        // The downloader finds nothing at a link that is none, and the window shows the link.
        FetchwellWindow fetchwell(program.core->settings(), program.dialogs, program.desktop, &main_window,
                                  download::kDownloaderProgram);
        fetchwell.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fetchwell));
        EVERY_TEXT_SPOKEN(&fetchwell);

        fetchwell.remove_text();  // the user's click in the field takes the hint away
        Announcements heard;
        const QString link = QStringLiteral("not-a-link & more");
        fetchwell.link_text()->setPlainText(link);
        QSignalSpy looked_up(&fetchwell, &FetchwellWindow::link_looked_up);
        QTest::mouseClick(fetchwell.add_link_button(), Qt::LeftButton);
        // Read straight after the click, with no waiting: the prompt must be up before the click
        // returns, or a quick lookup could replace it unseen.
        QVERIFY(fetchwell.input_label()->text().startsWith(QStringLiteral("Looking up the link")));
        EVERY_TEXT_SPOKEN(&fetchwell);
        // The signal may already have come, and wait would not see it then, so the count is looked
        // at first.
        QVERIFY(looked_up.count() == 1 || looked_up.wait(30000));
        QCOMPARE(fetchwell.input_label()->text(), link);
        EVERY_TEXT_SPOKEN(&fetchwell);
        // Two texts in this order and no more: the prompt, then the link with its ampersand
        // intact.
        QCOMPARE(heard.said_about(fetchwell.input_label()),
                 (QStringList{"Looking up the link, please wait...", link}));
        QCOMPARE(description_of(fetchwell.input_label()), QStringLiteral("Input"));  // its frame's title

        // Choices the program makes: Best Video + Audio puts the audio menu back.
        QTest::mouseClick(fetchwell.audio_only_check(), Qt::LeftButton);
        // Moves the menu to its last entry, so that the muxed box has a choice to put back and the
        // change can be heard.
        fetchwell.audio_format_menu()->setCurrentIndex(fetchwell.audio_format_menu()->count() - 1);
        QTest::mouseClick(fetchwell.muxed_check(), Qt::LeftButton);
        QCOMPARE(heard.said_about(fetchwell.audio_format_menu()).last(), QStringLiteral("Extract Only"));
        EVERY_TEXT_SPOKEN(&fetchwell);

        // Its download window.
        program.dialogs.file_answers.enqueue(program.dir.path());
        // Takes the folder queued on the line above as the user's answer, so the answer has to be
        // in the queue first.
        fetchwell.file_save();
        QSignalSpy started(&fetchwell, &FetchwellWindow::download_started);
        QTest::mouseClick(fetchwell.start_job_button(), Qt::LeftButton);
        QCOMPARE(started.count(), 1);
        // The window comes as the first argument of the signal. QPointer turns null if the window
        // is deleted, so the check below fails cleanly where a plain pointer would dangle.
        QPointer<DownloadProgressWindow> download = started.first().first().value<DownloadProgressWindow*>();
        QVERIFY(download);
        // Failure is the expected end, since the link leads nowhere. The walk then reads the texts
        // of a download that has failed.
        QTRY_VERIFY(download->failed());
        EVERY_TEXT_SPOKEN(download.data());
        EVERY_ANNOUNCEMENT_TRUE(heard);
        download->close();
    }

    void error_window_says_its_texts() {
        QTemporaryDir dir;
        // The dialogs and the desktop are declared before the session that is given them, so they
        // are destroyed after it.
        test::ScriptedDialogs dialogs;
        test::RecordingDesktop desktop;
        prepare_workspace(Workspace(dir.path()));
        std::unique_ptr<ErrorReportingSession> session =
            start_error_reporting(Workspace(dir.path()), dialogs, desktop);
        session->reporting->logger().write(
            QStringLiteral("Traceback (most recent call last):\nValueError: bad\n"));
        // The window opens in answer to what was logged, not within the write, so it is waited for
        // before its pointer is taken.
        QTRY_VERIFY(session->windows->window() != nullptr);
        ErrorWindow* window = session->windows->window();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        EVERY_TEXT_SPOKEN(window);
        window->close();
    }

    // Presses through the accessibility action, 150 ms apart as the screen reader sends them, each
    // queue one job, also when the program is busy as they arrive (they then reach it one right
    // after the other).
    void add_to_jobs_pressed_five_times_through_accessibility_queues_five_jobs() {
        AccessibleTextsProgram program;
        program.prepare(tone, QStringLiteral("AC3"));
        HoverButton* add = program.window->controls().add_to_jobs;
        QVERIFY(add->isEnabled());
        // Fetched here in the GUI thread. The reader thread only passes the pointer on and does
        // not use it itself.
        QAccessibleInterface* button = QAccessible::queryAccessibleInterface(add);
        QVERIFY(button != nullptr && button->actionInterface() != nullptr);
        QCOMPARE(button->text(QAccessible::Name), QStringLiteral("Add to Jobs List"));
        QVERIFY(button->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));

        // Connected before the lambda below. Qt calls slots in the order they were connected, so
        // the spy has already counted a click when the lambda runs, and its size is 1 during the
        // first.
        QSignalSpy clicked(add, &QPushButton::clicked);
        QList<int> queued_at_click;
        connect(add, &QPushButton::clicked, this, [&] {
            // The window's own handler was connected earlier and has queued the job by now, so the
            // first click records 1. With no manager window nothing is recorded, and the list
            // compared at the end comes out too short.
            if (JobManagerWindow* manager = program.window->jobs_window()) {
                queued_at_click << manager->queue().count();
            }
            if (clicked.size() == 1) {
                // Blocks the GUI thread on purpose. With presses 150 ms apart, the second and
                // third, at about 150 and 300 ms, fall into these 400 ms and wait in the event
                // queue, while the fourth and fifth come later. Both kinds of arrival are covered.
                QThread::msleep(400);  // the first job's work takes a while on a loaded machine
            }
        });
        // The requests come from outside the program, as a screen reader's do over the bus.
        std::unique_ptr<QThread> reader(QThread::create([add, button] {
            for (int press = 0; press < 5; ++press) {
                if (press > 0) {
                    QThread::msleep(150);
                }
                // With add as the context object and a queued connection, the press runs in the
                // GUI thread, the only one in which widgets may be used.
                QMetaObject::invokeMethod(
                    add,
                    [button] {
                        button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
                    },
                    Qt::QueuedConnection);
            }
        }));
        reader->start();
        // Waits while events go on being handled. Calling wait on the thread would block the GUI
        // thread, and all the presses would pile up until the end.
        QVERIFY(QTest::qWaitFor([&] { return reader->isFinished(); }, 10000));
        // A finished thread has only posted its presses; some may still be in the event queue, so
        // the clicks are waited for separately.
        QTRY_COMPARE_WITH_TIMEOUT(clicked.count(), 5, 20000);
        JobManagerWindow* manager = program.window->jobs_window();
        QVERIFY(manager != nullptr);
        QCOMPARE(manager->queue().count(), 5);
        // The total alone would also be 5 if one click queued two jobs and another none; the count
        // after each click rules that out.
        QCOMPARE(queued_at_click, (QList<int>{1, 2, 3, 4, 5}));  // one job for each click
        QCOMPARE(program.stored_lines().size(), 5);
        QTRY_COMPARE(manager->windowTitle(), QStringLiteral("Job Manager - (5)"));
    }
};

// The class with Q_OBJECT is defined in a source file, so the moc file has to be included below,
// after the class.
SONABREL_GUI_SUITE(AccessibleTextsTest);
#include "accessible_texts_test.moc"
