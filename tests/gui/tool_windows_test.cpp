/*
 * Drives General Settings, Window Location Settings and About through clicks, menu actions, key
 * presses and direct calls, and compares what they show with what reaches config.ini. start()
 * prepares a workspace, lets a test edit config.ini and brings up the main window; the accessors
 * then find the open tool windows. Questions and file dialogs take their answers from queues in
 * dialogs, which must be filled before the click that asks, and the calls are recorded there in
 * order. A closed window may vanish a little later, so before reopening one the tests wait for its
 * accessor to turn null.
 */
#include "core/app/links.h"
#include "core/settings/ini_file.h"
#include "core/settings/ini_schema.h"
#include "core/settings/option_words.h"
#include "core/settings/setting_keys.h"
#include "core/source/mediainfo_probe.h"
#include "gui/shell/main_window.h"
#include "gui/shell/start_up.h"
#include "gui/tools/about_window.h"
#include "gui/tools/general_settings_window.h"
#include "gui/tools/window_location_settings.h"
#include "gui/widgets/hover_button.h"
#include "gui/widgets/keyboard_access.h"
#include "gui/widgets/theme.h"
#include "gui_suite.h"
#include "program.h"
#include "required.h"
#include "scripted_dialogs.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <memory>

using namespace sonabrel;

namespace {

// The three window accessors at the end ask the main window each time and give nullptr when the
// tool window is not open. They go through `window`, so start() has to come first, and a pointer
// kept from one of them goes stale once that tool window is closed and deleted.
struct ToolWindowsProgram : test::Program {
    // `before` changes config.ini after its creation and before the main window reads it.
    MainWindow& start(const std::function<void(IniDocument&)>& before = {}) {
        window.reset();
        prepare_workspace(workspace());
        if (before) {
            test::required(update_ini(workspace().config_ini(), before), "config.ini");
        }
        // The first call creates config.ini, so that `before` has a file to edit. This one runs
        // the start-up steps again over the edited file, and start_core() comes after it so that
        // the program starts from the result.
        prepare_workspace(workspace());
        start_core();
        MainWindow& main = make_window();
        main.show();
        main.activateWindow();
        // Key presses reach the window's shortcuts only while it is active.
        if (!QTest::qWaitForWindowActive(&main)) {
            qWarning("the main window did not become active");
        }
        // Messages shown during start-up are dropped, so a test can count its own calls from zero.
        dialogs.clear();
        return main;
    }

    // Gives what config.ini holds now, which can differ from the copy the running program keeps: a
    // tool path set in General Settings shows up here at once, but not in the held settings.
    QString value(const QString& section, const QString& key) const { return config_value(section, key); }
    QString location(const QString& key) const { return value(kSaveWindowLocations, key); }

    // Makes an empty file, with its folders, below the temporary directory and returns its full
    // path. Empty files are enough for these tests: the QTfiles64 status turns ready with eight of
    // them. A file that is already there is emptied.
    QString make_file(const QString& relative) const {
        const QString path = QDir(dir.path()).filePath(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        return path;
    }

    // qobject_cast passes a null pointer through, so a closed window gives nullptr here and not a
    // crash.
    GeneralSettingsWindow* settings() const {
        return qobject_cast<GeneralSettingsWindow*>(window->general_settings_window());
    }
    WindowLocationSettings* locations() const {
        return qobject_cast<WindowLocationSettings*>(window->window_location_settings());
    }
    AboutWindow* about() const { return qobject_cast<AboutWindow*>(window->about_window()); }
};

QRect centred(int width, int height) {
    const QSize screen = QGuiApplication::primaryScreen()->size();
    return QRect(static_cast<int>(screen.width() / 2.0 - width / 2.0),
                 static_cast<int>(screen.height() / 2.0 - height / 2.0), width, height);
}

// Where a window stands as the program stores it: the frame's corner and the client area's size.
QRect placed(const QWidget* window) {
    return QRect(window->pos(), window->size());
}

// Separators are kept as "---" so that positions in this list match positions in actions(), which
// other tests use to trigger entries by number.
QStringList action_texts(const QMenu* menu) {
    QStringList texts;
    for (const QAction* action : menu->actions()) {
        texts << (action->isSeparator() ? QStringLiteral("---") : keyboard::shown_text(action->text()));
    }
    return texts;
}

}  // namespace

class ToolWindowsTest : public QObject {
    Q_OBJECT

private slots:
    // General Settings.

    void general_settings_closes_the_other_windows_after_a_question() {
        ToolWindowsProgram program;
        MainWindow& window = program.start();
        window.set_window_geometry_settings();
        QPointer<QWidget> other = window.window_location_settings();
        QVERIFY(other);

        // No answer is queued, and the scripted dialogs take that as "no": the question appears
        // once, the other window stays and the settings do not open.
        window.menu_actions().general_settings->trigger();  // answered "no"
        QCOMPARE(program.dialogs.calls.size(), 1);
        QCOMPARE(program.dialogs.calls[0].title, QStringLiteral("Prompt"));
        QCOMPARE(program.dialogs.calls[0].text,
                 QStringLiteral("This will close all secondary windows, are you sure you want to continue?"));
        QVERIFY(other);
        QVERIFY(!program.settings());

        program.dialogs.answers.enqueue(true);
        // The shortcut leads to the same question as the menu entry, and the queued true is used
        // up by it.
        QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
        // Checked without waiting: the other window must be deleted, not just hidden, by the time
        // the key press has been handled, or the QPointer would still be set.
        QVERIFY(other.isNull());
        GeneralSettingsWindow* settings = program.settings();
        QVERIFY(settings);
        QCOMPARE(settings->windowTitle(), QStringLiteral("General Settings"));
        QCOMPARE(settings->windowModality(), Qt::ApplicationModal);
        QCOMPARE(placed(settings), centred(640, 670));
        QCOMPARE(settings->controls().notebook->tabText(0), QStringLiteral(" Paths "));
        QCOMPARE(window.encoder_shown(), QStringLiteral("Set Codec"));

        // With the settings as the only window, asking again does nothing.
        program.dialogs.clear();
        window.open_settings_window();
        QVERIFY(program.dialogs.calls.isEmpty());
        QCOMPARE(program.settings(), settings);
    }

    void set_path_writes_each_tool_key_quoted_data() {
        // The tool travels as an int, which needs no metatype of its own as a column and serves
        // directly as the index into controls().tools.
        QTest::addColumn<int>("tool");
        QTest::addColumn<QString>("file_name");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("section");
        QTest::newRow("FFMPEG") << int(GeneralSettingsWindow::Ffmpeg) << "ffmpeg"
                                << "ffmpeg (ffmpeg)"
                                << "ffmpeg_path";
        QTest::newRow("MPV") << int(GeneralSettingsWindow::Mpv) << "mpv"
                             << "mpv (mpv)"
                             << "mpv_player_path";
        QTest::newRow("MediaInfo GUI") << int(GeneralSettingsWindow::MediaInfoGui) << "mediainfo-gui"
                                       << "mediainfo (mediainfo-gui)"
                                       << "mediainfogui_path";
        QTest::newRow("FDK-AAC") << int(GeneralSettingsWindow::FdkAac) << "fdkaac"
                                 << "FDK-AAC (fdkaac)"
                                 << "fdkaac_path";
        QTest::newRow("QAAC") << int(GeneralSettingsWindow::Qaac) << "qaac64"
                              << "qaac64 (qaac64)"
                              << "qaac_path";
    }
    void set_path_writes_each_tool_key_quoted() {
        QFETCH(int, tool);
        QFETCH(QString, file_name);
        QFETCH(QString, filter);
        QFETCH(QString, section);
        ToolWindowsProgram program;
        MainWindow& window = program.start();
        window.open_settings_window();
        GeneralSettingsWindow* settings = program.settings();
        const auto& row = settings->controls().tools[tool];
        QCOMPARE(row.set_path->text(), QStringLiteral("Set Path"));

        // Cancel changes nothing.
        const QString before = program.value(section, "path");
        // With no file answer queued the dialog counts as cancelled, so the stored path must be
        // the same after the click.
        row.set_path->click();
        QCOMPARE(program.dialogs.calls.last().kind, QStringLiteral("open_file"));
        QCOMPARE(program.dialogs.calls.last().title,
                 QStringLiteral("Select Location to \"%1\"").arg(file_name));
        QCOMPARE(program.dialogs.calls.last().filter, filter);
        QCOMPARE(program.value(section, "path"), before);

        // The folder names hold spaces. config.ini gets the path between double quotes while the
        // entry shows it bare, and the two checks after the click tell these forms apart.
        const QString chosen = program.make_file("My Tools/bin dir/" + file_name);
        program.dialogs.file_answers.enqueue(chosen);
        row.set_path->click();
        QCOMPARE(program.value(section, "path"), "\"" + QDir::toNativeSeparators(chosen) + "\"");
        QCOMPARE(row.entry->text(), QDir::toNativeSeparators(chosen));
        // The next dialog starts in the folder of the path shown.
        row.set_path->click();
        // The third click finds the answer queue empty again and is cancelled. For a file dialog
        // `text` records the starting folder, here the one that holds the chosen file.
        QCOMPARE(program.dialogs.calls.last().text, QFileInfo(chosen).absolutePath());

        // Picking qaac64 sets a second key in the same step: qt_path names a QTfiles64 folder
        // beside the chosen file, and that folder exists afterwards although the test never made
        // it.
        if (tool == GeneralSettingsWindow::Qaac) {
            const QString support = QFileInfo(chosen).absoluteDir().filePath("QTfiles64");
            QCOMPARE(program.value("qaac_path", "qt_path"), "\"" + QDir::toNativeSeparators(support) + "\"");
            QVERIFY(QFileInfo(support).isDir());
            QCOMPARE(settings->qt_folder(), support);
        }
        // The main window keeps its start-up copy: the new path is used from the next start.
        QVERIFY(window.services().settings.held(IniFile::Config).value_or(section, "path") !=
                program.value(section, "path"));
        QCOMPARE(settings->controls().restart_note->text(),
                 QStringLiteral("Changed tool paths are used from the next start of the program."));
    }

    void qtfiles_status_turns_ready_when_the_eighth_file_arrives() {
        ToolWindowsProgram program;
        MainWindow& window = program.start();
        // With the folder removed first, finding it later proves that opening the settings makes
        // it, whatever start-up did before.
        QDir(program.workspace().path("Apps/qaac/QTfiles64")).removeRecursively();
        window.open_settings_window();
        GeneralSettingsWindow* settings = program.settings();
        // No qaac64 set: the bundled folder is checked, and made.
        QCOMPARE(settings->qt_folder(), program.workspace().path("Apps/qaac/QTfiles64"));
        QVERIFY(QFileInfo(settings->qt_folder()).isDir());
        QCOMPARE(settings->controls().qaac_status->text(), QStringLiteral("Status: Missing QTFiles"));

        const QString qaac = program.make_file("Encoders/qaac64");
        program.dialogs.file_answers.enqueue(qaac);
        settings->controls().tools[GeneralSettingsWindow::Qaac].set_path->click();
        // Setting qaac64 moves the check from the bundled folder to the one next to the new file,
        // so the files below have to go into Encoders/QTfiles64 to count.
        const QString support = QFileInfo(qaac).absoluteDir().filePath("QTfiles64");
        QCOMPARE(settings->qt_folder(), support);
        const QStringList files = {
            "ASL.dll",         "CoreAudioToolbox.dll", "CoreFoundation.dll", "icudt62.dll",
            "libdispatch.dll", "libicuin.dll",         "libicuuc.dll",       "objc.dll"};
        // mid(0, 7) leaves out just the last name, objc.dll, which is added on its own further
        // down.
        for (const QString& file : files.mid(0, 7)) {
            program.make_file("Encoders/QTfiles64/" + file);
        }
        // One more look at the folder with seven of the eight files: still missing.
        auto* poll = settings->findChild<QTimer*>(QStringLiteral("qaac_poll"));
        QVERIFY(poll != nullptr);
        // The timer is looked up by its object name, so renaming it breaks this test. Waiting for
        // a real timeout matters: the status already read "Missing" before the seven files came,
        // so without a new look the next check would prove nothing about them.
        QSignalSpy looked(poll, &QTimer::timeout);
        QVERIFY(looked.wait(5000));
        QCOMPARE(settings->controls().qaac_status->text(), QStringLiteral("Status: Missing QTFiles"));

        program.make_file("Encoders/QTfiles64/" + files.last());
        QElapsedTimer timer;
        timer.start();
        // The poll runs every second; a busy machine gets a generous bound.
        QTRY_COMPARE_WITH_TIMEOUT(settings->controls().qaac_status->text(), QStringLiteral("Status: Ready"),
                                  5000);
        qInfo("QTfiles64 status turned ready %lld ms after the eighth file",
              static_cast<long long>(timer.elapsed()));

        settings->controls().download_qtfiles->click();
        // last() is the request that the click just made; the download is recorded as a URL, the
        // folder below as a plain path.
        QCOMPARE(program.desktop.opened_urls.last(), QUrl(links::kQtFilesDownload));
        settings->controls().open_qtfiles->click();
        QCOMPARE(program.desktop.opened_folders.last(), support);
    }

    void stale_encoder_paths_are_cleared_at_opening() {
        ToolWindowsProgram program;
        // Both tool files are made before start(), so they are already in place when the start-up
        // steps run.
        const QString fdkaac = program.make_file("Apps/fdkaac/fdkaac");
        program.make_file("Apps/FFMPEG/ffmpeg");
        MainWindow& window = program.start([&](IniDocument& config) {
            config.set("qaac_path", "path", "\"/nowhere/qaac64\"");
            // A relative path with ".." in it. The entry later shows it resolved and shortened:
            // the workspace folder followed by Apps/FFMPEG/ffmpeg.
            config.set("ffmpeg_path", "path", "\"Apps/FFMPEG/../FFMPEG/ffmpeg\"");
        });
        // The start-up fix-up found the bundled fdkaac; the stale qaac stays until the window opens.
        QVERIFY(update_ini(program.workspace().config_ini(), [](IniDocument& config) {
                    config.set("qaac_path", "path", "\"/nowhere/qaac64\"");
                }).ok());
        // Opening the window does the clearing. /nowhere/qaac64 does not exist, so its key is
        // emptied and the entry reads "Not Installed", while the paths of fdkaac and ffmpeg name
        // files that exist and are still shown.
        window.open_settings_window();
        const auto& tools = program.settings()->controls().tools;
        QCOMPARE(tools[GeneralSettingsWindow::Qaac].entry->text(), QStringLiteral("Not Installed"));
        QCOMPARE(program.value("qaac_path", "path"), QString());
        QCOMPARE(tools[GeneralSettingsWindow::FdkAac].entry->text(), QDir::toNativeSeparators(fdkaac));
        QVERIFY(!program.value("fdkaac_path", "path").isEmpty());
        QCOMPARE(tools[GeneralSettingsWindow::Ffmpeg].entry->text(),
                 QDir::toNativeSeparators(program.workspace().path("Apps/FFMPEG/ffmpeg")));
    }

    void paths_that_cannot_be_stored_are_refused_and_nothing_changes() {
        ToolWindowsProgram program;
        MainWindow& window = program.start();
        window.open_settings_window();
        GeneralSettingsWindow* settings = program.settings();
        const auto& ui = settings->controls();
        // The whole file is compared byte for byte, so a change to any key counts, not just to the
        // ones this test tries to set.
        const auto config_bytes = [&] {
            QFile file(program.workspace().config_ini());
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };
        // Taken after the window has opened, because opening can itself rewrite the file when it
        // clears stale tool paths.
        const QByteArray before = config_bytes();

        // A tool path is stored between double quotes, so one that holds a double quote is refused.
        const QString quoted = program.make_file("odd \"name\"/ffmpeg");
        const QString ffmpeg_shown = ui.tools[GeneralSettingsWindow::Ffmpeg].entry->text();
        program.dialogs.file_answers.enqueue(quoted);
        ui.tools[GeneralSettingsWindow::Ffmpeg].set_path->click();
        // The file dialog that returned the path is recorded too, so the error box has to be the
        // call after it, hence last().
        QCOMPARE(program.dialogs.calls.last().kind, QStringLiteral("error"));
        QCOMPARE(program.dialogs.calls.last().title, QStringLiteral("Error"));
        QVERIFY(program.dialogs.calls.last().text.startsWith(
            QStringLiteral("The path of \"ffmpeg\" holds a double quote, which a tool path cannot hold:")));
        QCOMPARE(ui.tools[GeneralSettingsWindow::Ffmpeg].entry->text(), ffmpeg_shown);

        // A line break cannot live in an INI value: qaac64 and its support folder stay as they were,
        // together, and the window still shows the stored state.
        const QString broken = program.make_file("line\nbreak/qaac64");
        program.dialogs.file_answers.enqueue(broken);
        ui.tools[GeneralSettingsWindow::Qaac].set_path->click();
        QCOMPARE(program.dialogs.calls.last().kind, QStringLiteral("error"));
        QVERIFY2(program.dialogs.calls.last().text.contains(QStringLiteral("line break")),
                 qPrintable(program.dialogs.calls.last().text));
        QCOMPARE(ui.tools[GeneralSettingsWindow::Qaac].entry->text(), QStringLiteral("Not Installed"));
        QCOMPARE(settings->qt_folder(), program.workspace().path("Apps/qaac/QTfiles64"));

        // The same rule on a save path, which has no quotes around it in the file: the folder's
        // name holds a real line break.
        const QString folder = QDir(program.dir.path()).filePath("out\nfolder");
        QVERIFY(QDir().mkpath(folder));
        program.dialogs.file_answers.enqueue(folder);
        ui.batch.set_path->click();
        QCOMPARE(program.dialogs.calls.last().kind, QStringLiteral("error"));
        QCOMPARE(ui.batch.entry->text(), QStringLiteral("File Input Directory"));
        // One comparison at the end covers all three refusals: the double quote, the line break in
        // a tool path and the one in a save path.
        QCOMPARE(config_bytes(), before);
    }

    void qtfiles_links_that_cannot_be_opened_are_told() {
        ToolWindowsProgram program;
        MainWindow& window = program.start();
        window.open_settings_window();
        // Opening links and folders now fails, and the window has to pass that on as an error box.
        // Clearing the dialogs next makes the counts 1 and 2 belong to the two clicks below.
        program.desktop.opens_succeed = false;
        program.dialogs.clear();
        const auto& ui = program.settings()->controls();
        ui.download_qtfiles->click();
        QCOMPARE(program.dialogs.calls.size(), 1);
        QCOMPARE(program.dialogs.calls.last().kind, QStringLiteral("error"));
        QVERIFY(program.dialogs.calls.last().text.contains(links::kQtFilesDownload));
        ui.open_qtfiles->click();
        QCOMPARE(program.dialogs.calls.size(), 2);
        QCOMPARE(program.dialogs.calls.last().kind, QStringLiteral("error"));
    }

    void save_paths_are_chosen_and_reset() {
        ToolWindowsProgram program;
        MainWindow& window = program.start();
        window.open_settings_window();
        const auto& ui = program.settings()->controls();
        QCOMPARE(ui.manual_auto.entry->text(), QStringLiteral("File Input Directory"));
        QCOMPARE(ui.batch.entry->text(), QStringLiteral("File Input Directory"));

        const QString folder = QDir(program.dir.path()).filePath("Out Folder");
        QDir().mkpath(folder);
        // Both rows go through the same steps, and the dialog's title is the same for the batch
        // row as for the manual one.
        for (const auto* row : {&ui.manual_auto, &ui.batch}) {
            program.dialogs.file_answers.enqueue(folder);
            row->set_path->click();
            QCOMPARE(program.dialogs.calls.last().kind, QStringLiteral("folder"));
            QCOMPARE(program.dialogs.calls.last().title, QStringLiteral("Output Path Manual/Auto"));
            QCOMPARE(row->entry->text(), QDir::toNativeSeparators(folder));
        }
        // Save paths are stored without quotes, unlike the tool paths, which are stored between
        // them.
        QCOMPARE(program.value("output_path", "path"), QDir::toNativeSeparators(folder));
        QCOMPARE(program.value("batch_path", "path"), QDir::toNativeSeparators(folder));

        ui.batch.reset->click();  // answered "no"
        QCOMPARE(program.dialogs.calls.last().title, QStringLiteral("Prompt"));
        QCOMPARE(program.dialogs.calls.last().text, QStringLiteral("Reset path to directory of input file?"));
        QCOMPARE(program.value("batch_path", "path"), QDir::toNativeSeparators(folder));
        program.dialogs.answers.enqueue(true);
        ui.batch.reset->click();
        // The reset stores a fixed phrase in lower case instead of a folder, and the entry shows
        // it with capitals. It acts on one row: output_path still holds the chosen folder.
        QCOMPARE(program.value("batch_path", "path"), QStringLiteral("file input directory"));
        QCOMPARE(ui.batch.entry->text(), QStringLiteral("File Input Directory"));
        QCOMPARE(program.value("output_path", "path"), QDir::toNativeSeparators(folder));
    }

    void general_settings_position_is_stored_only_when_remembered() {
        ToolWindowsProgram program;
        // A position is planted while its flag is "no". It must be neither used on opening nor
        // overwritten on closing, so 700x700+1+2 is still there for the second half of the test.
        MainWindow& window = program.start([](IniDocument& config) {
            config.set(kSaveWindowLocations, "general settings", "no");
            config.set(kSaveWindowLocations, "general settings position", "700x700+1+2");
        });
        window.open_settings_window();
        QCOMPARE(placed(program.settings()), centred(640, 670));
        program.settings()->move(40, 50);
        program.settings()->close();
        QTRY_VERIFY(!program.settings());
        QCOMPARE(program.location("general settings position"), QStringLiteral("700x700+1+2"));

        // This writes straight to the file, past the running program, so the next opening passes
        // only if the window takes the flag from config.ini.
        QVERIFY(
            write_ini_value(program.workspace().config_ini(), kSaveWindowLocations, "general settings", "yes")
                .ok());
        window.open_settings_window();
        // 700x700+1+2 reads as width, height, x and y, hence QRect(1, 2, 700, 700). After the move
        // to (40, 50) the size stays and the new corner is stored: 700x700+40+50.
        QCOMPARE(placed(program.settings()), QRect(1, 2, 700, 700));
        program.settings()->move(40, 50);
        program.settings()->close();
        QTRY_VERIFY(!program.settings());
        QCOMPARE(program.location("general settings position"), QStringLiteral("700x700+40+50"));
    }

    // The " Jobs " tab: the number of jobs Start All Jobs runs at once, 1 up to the cores; a stored
    // value out of range shows as the nearest allowed one, and each change is stored at once.
    void general_settings_simultaneous_jobs() {
        ToolWindowsProgram program;
        MainWindow& window = program.start(
            [](IniDocument& config) { config.set(kJobManagerSection, kSimultaneousJobsKey, "1000"); });
        window.open_settings_window();
        const GeneralSettingsWindow::Controls& ui = program.settings()->controls();
        QCOMPARE(ui.notebook->tabText(1), QStringLiteral(" Jobs "));
        QSpinBox* jobs = ui.simultaneous_jobs;
        QCOMPARE(jobs->accessibleName(), QStringLiteral("Simultaneous jobs"));
        QCOMPARE(jobs->minimum(), 1);
        QCOMPARE(jobs->maximum(), simultaneous_jobs_limit());
        QCOMPARE(jobs->value(), simultaneous_jobs_limit());
        // Opening changes nothing in the file.
        QCOMPARE(program.value(kJobManagerSection, kSimultaneousJobsKey), QStringLiteral("1000"));
        jobs->setValue(1);
        QCOMPARE(program.value(kJobManagerSection, kSimultaneousJobsKey), QStringLiteral("1"));
        // The spin box clamps 0 to its minimum, so the value stays 1.
        jobs->setValue(0);
        QCOMPARE(jobs->value(), 1);
        program.settings()->close();
        QTRY_VERIFY(!program.settings());

        QVERIFY(write_ini_value(program.workspace().config_ini(), kJobManagerSection, kSimultaneousJobsKey,
                                "many")
                    .ok());
        window.open_settings_window();
        // Text that is not a number shows as 1, unlike a number that is too large, which shows as
        // the limit.
        QCOMPARE(program.settings()->controls().simultaneous_jobs->value(), 1);
        // Where the limit is 1, setValue(2) would be clamped and nothing new stored, so the step
        // is left out there.
        if (simultaneous_jobs_limit() >= 2) {
            program.settings()->controls().simultaneous_jobs->setValue(2);
            QCOMPARE(program.value(kJobManagerSection, kSimultaneousJobsKey), QStringLiteral("2"));
        }
        program.settings()->close();
    }

    // The " Jobs " tab's " Output " frame: "Keep tags and cover art" shows [output] keep_tags, and each
    // change is stored at once and counts for the program's next command (its copy takes it too).
    void general_settings_keep_tags() {
        ToolWindowsProgram program;
        MainWindow& window = program.start();
        QCOMPARE(program.value(kOutputSection, kKeepTagsKey), QStringLiteral("no"));
        window.open_settings_window();
        QCheckBox* keep = program.settings()->controls().keep_tags;
        QVERIFY(keep);
        QCOMPARE(keep->text(), QStringLiteral("Keep tags and cover art"));
        QCOMPARE(keep->accessibleName(), QStringLiteral("Keep tags and cover art"));
        QVERIFY(!keep->isChecked());
        keep->setChecked(true);
        QCOMPARE(program.value(kOutputSection, kKeepTagsKey), QStringLiteral("yes"));
        // Checked in two places, the file and the program's held copy, because this option takes
        // effect at once. Tool paths differ: their held copy stays as it was at start-up.
        QVERIFY(program.core->settings().value(keys::keep_tags));
        keep->setChecked(false);
        QCOMPARE(program.value(kOutputSection, kKeepTagsKey), QStringLiteral("no"));
        QVERIFY(!program.core->settings().value(keys::keep_tags));
        program.settings()->close();
        QTRY_VERIFY(!program.settings());

        QVERIFY(write_ini_value(program.workspace().config_ini(), kOutputSection, kKeepTagsKey, "yes").ok());
        window.open_settings_window();
        // The key was changed in the file alone, and the program's copy was last set to "no". A
        // tick here therefore means that the window looks at config.ini when it opens.
        QVERIFY(program.settings()->controls().keep_tags->isChecked());
        program.settings()->close();
    }

    // Window Location Settings.

    void window_locations_show_both_frames_with_their_menus() {
        ToolWindowsProgram program;
        MainWindow& window =
            program.start([](IniDocument& config) { config.set(kSaveWindowLocations, "about", "no"); });
        QTest::keyClick(&window, Qt::Key_W, Qt::ControlModifier);
        WindowLocationSettings* locations = program.locations();
        QVERIFY(locations);
        QCOMPARE(locations->windowTitle(), QStringLiteral("Window Location Settings"));
        QCOMPARE(placed(locations), centred(550, 450));
        QCOMPARE(locations->windowModality(), Qt::NonModal);
        QCOMPARE(locations->frame_box(0)->title(), QStringLiteral(" Window Options "));
        QCOMPARE(locations->frame_box(1)->title(), QStringLiteral(" Audio Codec Window Options "));
        // "about" was planted as "no", while "sonabrel" was left alone and is on by default.
        QVERIFY(!locations->check_button("about")->isChecked());
        QVERIFY(locations->check_button("sonabrel")->isChecked());
        QCOMPARE(locations->check_button("job window")->text(), QStringLiteral("Job Manager"));
        QCOMPARE(locations->check_button("audio window - mp3")->text(),
                 QStringLiteral("Mp3 - Audio Settings"));

        // Other tests trigger these entries by position: 0 to 7 are the single resets, 8 and 10
        // the separators, 9 resets all and 11 checks all. An entry added or moved here shifts
        // those numbers.
        QCOMPARE(action_texts(locations->popup_menu(0)),
                 QStringList({"Reset: \"Sonabrel\"", "Reset: \"Window Location Settings\"",
                              "Reset: \"Progress Window\"", "Reset: \"Job Manager Window\"",
                              "Reset: \"About Window\"", "Reset: \"Display Command\"",
                              "Reset: \"General Settings\"", "Reset: \"Batch Window\"", "---",
                              "Reset: All \"Window Options\"", "---", "Check all \"Window Options\""}));
        // Eleven single resets, 0 to 10, then the same four closing entries: separator 11, reset
        // all 12, separator 13 and check all 14.
        QCOMPARE(action_texts(locations->popup_menu(1)),
                 QStringList({"Reset: \"AC3\"", "Reset: \"AAC\"", "Reset: \"E-AC3\"", "Reset: \"DTS\"",
                              "Reset: \"Opus\"", "Reset: \"Mp3\"", "Reset: \"FDK-AAC\"", "Reset: \"QAAC\"",
                              "Reset: \"FLAC\"", "Reset: \"ALAC\"", "Reset: \"View Streams\"", "---",
                              "Reset: All \"Audio Codec Window Options\"", "---",
                              "Check all \"Audio Codec Window Options\""}));

        // Asking again while it is open does nothing.
        window.set_window_geometry_settings();
        QCOMPARE(program.locations(), locations);
    }

    void toggles_write_at_once_and_forget_positions() {
        ToolWindowsProgram program;
        MainWindow& window = program.start([](IniDocument& config) {
            for (const QString& key : {QStringLiteral("audio window - view streams"),
                                       QStringLiteral("audio window - alac"), QStringLiteral("about")}) {
                // window_position_key() has to give the names that the checks below spell out.
                // They come in two forms: "about position", but "audio window - alac - position"
                // with a dash for the codec windows.
                config.set(kSaveWindowLocations, window_position_key(key), "300x200+5+6");
            }
        });
        window.set_window_geometry_settings();
        WindowLocationSettings* locations = program.locations();

        // Unchecking View Streams empties its position and leaves ALAC's keys alone.
        locations->check_button("audio window - view streams")->click();
        QCOMPARE(program.location("audio window - view streams"), QStringLiteral("no"));
        QCOMPARE(program.location("audio window - view streams - position"), QString());
        QCOMPARE(program.location("audio window - alac"), QStringLiteral("yes"));
        QCOMPARE(program.location("audio window - alac - position"), QStringLiteral("300x200+5+6"));

        // A position another window stores meanwhile survives a toggle here.
        QVERIFY(write_ini_value(program.workspace().config_ini(), kSaveWindowLocations,
                                "display command position", "640x300+7+8")
                    .ok());
        // This passes only if the toggle changes its own keys in the file as it is now. Writing
        // back a whole section read when the window opened would lose the position stored just
        // before.
        locations->check_button("audio window - view streams")->click();
        QCOMPARE(program.location("audio window - view streams"), QStringLiteral("yes"));
        QCOMPARE(program.location("display command position"), QStringLiteral("640x300+7+8"));

        // A single reset of a toggle already "no" still empties its position.
        locations->set_toggle("about", false);
        // The position is planted after the flag is off, so set_toggle() cannot be what empties
        // it; the menu entry has to do that even though the flag does not change.
        QVERIFY(write_ini_value(program.workspace().config_ini(), kSaveWindowLocations, "about position",
                                "1x1+1+1")
                    .ok());
        locations->popup_menu(0)->actions()[4]->trigger();  // Reset: "About Window"
        QCOMPARE(program.location("about"), QStringLiteral("no"));
        QCOMPARE(program.location("about position"), QString());
        QVERIFY(!locations->check_button("about")->isChecked());
    }

    void reset_all_and_check_all_act_on_one_frame() {
        ToolWindowsProgram program;
        MainWindow& window = program.start([](IniDocument& config) {
            config.set(kSaveWindowLocations, "sonabrel position", "570x325+10+10");
            config.set(kSaveWindowLocations, "audio window - ac3 - position", "500x500+3+3");
        });
        window.set_window_geometry_settings();
        WindowLocationSettings* locations = program.locations();
        const auto& options = WindowLocationSettings::window_options().toggles;

        // The first try calls the method directly with no answer queued, so nothing may change;
        // the second goes through the menu with a "yes" waiting.
        locations->reset_all(0);  // answered "no"
        QCOMPARE(program.dialogs.calls.last().title, QStringLiteral("Prompt"));
        QCOMPARE(program.dialogs.calls.last().text,
                 QStringLiteral("Are you sure you want to reset all \"Window Options\" to default?"));
        QCOMPARE(program.location("sonabrel"), QStringLiteral("yes"));

        program.dialogs.answers.enqueue(true);
        locations->popup_menu(0)->actions()[9]->trigger();  // Reset: All "Window Options"
        // One box of the other frame is switched off by hand, so that checking all of frame 0
        // later can be seen to leave it at "no". "audio window - aac" stays on and shows that the
        // reset did not reach its frame.
        locations->check_button("audio window - ac3")->click();
        for (const auto& toggle : options) {
            // A reset has two halves, the flag going to "no" and the position being emptied, and
            // the check box must follow a change made from the menu.
            QCOMPARE(program.location(toggle.flag_key), QStringLiteral("no"));
            QCOMPARE(program.location(window_position_key(toggle.flag_key)), QString());
            QVERIFY(!locations->check_button(toggle.flag_key)->isChecked());
        }
        QCOMPARE(program.location("audio window - ac3"), QStringLiteral("no"));
        QCOMPARE(program.location("audio window - aac"), QStringLiteral("yes"));

        QVERIFY(write_ini_value(program.workspace().config_ini(), kSaveWindowLocations, "sonabrel position",
                                "570x325+20+20")
                    .ok());
        // No answer is queued for this entry. If it asked a question, the answer would be "no" and
        // the boxes would stay off.
        locations->popup_menu(0)->actions()[11]->trigger();  // Check all "Window Options"
        for (const auto& toggle : options) {
            QCOMPARE(program.location(toggle.flag_key), QStringLiteral("yes"));
            QVERIFY(locations->check_button(toggle.flag_key)->isChecked());
        }
        // Checking sets flags and nothing else: the position planted while the flag was "no" is
        // kept.
        QCOMPARE(program.location("sonabrel position"), QStringLiteral("570x325+20+20"));
        QCOMPARE(program.location("audio window - ac3"), QStringLiteral("no"));

        program.dialogs.answers.enqueue(true);
        locations->reset_all(1);
        QCOMPARE(
            program.dialogs.calls.last().text,
            QStringLiteral("Are you sure you want to reset all \"Audio Codec Window Options\" to default?"));
        QCOMPARE(program.location("audio window - aac"), QStringLiteral("no"));
        // The reset of frame 1 must not touch frame 0, whose flags were all switched on just
        // before.
        QCOMPARE(program.location("sonabrel"), QStringLiteral("yes"));
    }

    void window_locations_store_their_own_position_on_close() {
        ToolWindowsProgram program;
        MainWindow& window = program.start();
        window.set_window_geometry_settings();
        program.locations()->move(30, 40);
        program.locations()->close();
        QTRY_VERIFY(!program.locations());
        // This window remembers its own place like the others. Its flag is on by default, so
        // closing writes the size 550x450 with the corner 30, 40, and the next opening uses both.
        QCOMPARE(program.location("window location settings position"), QStringLiteral("550x450+30+40"));
        window.set_window_geometry_settings();
        QCOMPARE(placed(program.locations()), QRect(30, 40, 550, 450));
    }

    // About.

    void about_shows_title_credits_and_licence() {
        ToolWindowsProgram program;
        MainWindow& window = program.start([](IniDocument& config) {
            // The flag is "no" but a position is planted: the window must open centred all the
            // same and, when closed, leave 800x800+1+1 as it is.
            config.set(kSaveWindowLocations, "about", "no");
            config.set(kSaveWindowLocations, "about position", "800x800+1+1");
        });
        window.menu_actions().info->trigger();
        AboutWindow* about = program.about();
        QVERIFY(about);
        QCOMPARE(about->windowTitle(), QStringLiteral("About"));
        QCOMPARE(placed(about), centred(720, 650));
        // Equal minimum and maximum sizes mean that the user cannot resize the window.
        QCOMPARE(about->minimumSize(), about->maximumSize());
        QCOMPARE(about->about_text()->toPlainText(),
                 QStringLiteral("Sonabrel v4.11.2\n\nDevelopment: Sonabrel developers\n\n"
                                "Contributors: Sonabrel developers\n\n"
                                "Power audio encoding GUI, that mostly uses FFMPEG at the heart. "));
        const QStringList license = about->license_text()->toPlainText().split('\n');
        // value(i) gives an empty string past the end of the list, so a licence text that is too
        // short fails a comparison instead of stopping the program.
        QCOMPARE(license.value(0), QStringLiteral("    "));
        QCOMPARE(license.value(1), QStringLiteral("    Copyright (c) 2026 The Sonabrel developers"));
        QCOMPARE(license.value(3),
                 QStringLiteral(
                     "    Permission is hereby granted, free of charge, to any person obtaining a copy"));
        QCOMPARE(license.last(), QStringLiteral("    SOFTWARE."));
        for (const QString& line : license) {
            QVERIFY2(line.startsWith("    "), qPrintable(line));
        }
        QVERIFY(about->about_text()->isReadOnly() && about->license_text()->isReadOnly());

        // "Info" again closes it after saying so; with "about" "no" nothing is stored.
        about->move(5, 5);
        window.menu_actions().info->trigger();
        QCOMPARE(program.dialogs.calls.last().kind, QStringLiteral("inform"));
        QCOMPARE(program.dialogs.calls.last().title, QStringLiteral("\"About\" Info!"));
        QCOMPARE(program.dialogs.calls.last().text,
                 QStringLiteral("\"About\" is already opened, closing window instead"));
        // The window may be deleted only after its closing has returned to the event loop; the
        // stored position is read once it is gone.
        QTRY_VERIFY(!program.about());
        QCOMPARE(program.location("about position"), QStringLiteral("800x800+1+1"));
    }

    void about_closed_by_info_stores_its_position_when_remembered() {
        ToolWindowsProgram program;
        MainWindow& window = program.start();
        // openaboutwindow() works as a switch: the first call opens the window, the second closes
        // it and stores 720x650+12+34, and the third opens it again at that place. The wait
        // between the last two matters, since a window still there would be closed instead.
        window.openaboutwindow();
        QCOMPARE(placed(program.about()), centred(720, 650));
        program.about()->move(12, 34);
        window.openaboutwindow();
        QTRY_VERIFY(!program.about());
        QCOMPARE(program.location("about position"), QStringLiteral("720x650+12+34"));
        window.openaboutwindow();
        QCOMPARE(placed(program.about()), QRect(12, 34, 720, 650));
    }
};

// A main function of its own lets the theme be applied before the tests build their windows.
// Widgets need a QApplication, so it is created first and, as a local, destroyed last. qExec()
// gives zero when the tests pass, and that becomes the suite's result.
static int tool_windows_suite_main(int argc, char** argv) {
    QApplication app(argc, argv);
    theme::apply(app);
    ToolWindowsTest test;
    return QTest::qExec(&test, argc, argv);
}
SONABREL_GUI_SUITE_MAIN(tool_windows_suite_main);

#include "tool_windows_test.moc"
