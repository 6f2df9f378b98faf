#include "gui/tools/fetchwell_window.h"
#include "gui_suite.h"

#include "core/download/download_options.h"
#include "core/settings/ini_file.h"
#include "core/source/mediainfo_probe.h"
#include "gui/shell/main_window.h"
#include "gui/shell/start_up.h"
#include "gui/tools/download_progress_window.h"
#include "gui/widgets/keyboard_access.h"
#include "gui/widgets/window_placement.h"
#include "scripted_dialogs.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace sonabrel;

namespace {

// The window is handed the settings, dialogs, desktop and main_window held here, so a Setup must
// outlive the windows it opens. Tests declare it first, which destroys it last.
struct Setup {
    QTemporaryDir dir;
    test::ScriptedDialogs dialogs;
    test::RecordingDesktop desktop;
    QWidget main_window;
    std::unique_ptr<SettingsService> settings;

    // By default an empty FFmpeg path is stored, and the options test relies on that to get an
    // empty ffmpeg_location.
    explicit Setup(const QString& ffmpeg_path = QString()) {
        prepare_workspace(workspace());
        settings = std::make_unique<SettingsService>(workspace());
        QVERIFY(settings->store(keys::ffmpeg_path, ffmpeg_path).ok());
    }
    Workspace workspace() const { return Workspace(dir.path()); }
    // `program` stands in for yt-dlp where a test must not depend on it.
    std::unique_ptr<FetchwellWindow> open(const QString& program = download::kDownloaderProgram) {
        auto window = std::make_unique<FetchwellWindow>(*settings, dialogs, desktop, &main_window, program);
        // The returned unique_ptr owns the window. If closing deleted it too, it would be freed
        // twice, and a test could not look at it after close().
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        window->show();
        return window;
    }
};

// Gives the labels in menu order, so tests can check their number and the first entry.
QStringList items(const QComboBox* menu) {
    QStringList labels;
    for (int i = 0; i < menu->count(); ++i) {
        labels << menu->itemText(i);
    }
    return labels;
}

// Takes the window from any state to a finished lookup. remove_text() clears the hint or an old
// link first, and the spy exists before the click so that an early signal is not missed.
void add_link(FetchwellWindow& window, const QString& link) {
    window.remove_text();
    window.link_text()->setPlainText(link);
    QSignalSpy looked_up(&window, &FetchwellWindow::link_looked_up);
    QTest::mouseClick(window.add_link_button(), Qt::LeftButton);
    // The count covers a lookup that ended during the click itself; wait() alone would then sit
    // out its 30 seconds for a second signal.
    QVERIFY(looked_up.count() == 1 || looked_up.wait(30000));
}

}  // namespace

class FetchwellWindowTest : public QObject {
    Q_OBJECT

private slots:
    void opens_centred_with_its_controls_and_texts() {
        Setup setup;
        auto window = setup.open();
        QCOMPARE(window->windowTitle(), QStringLiteral("Fetchwell v1.21"));
        QCOMPARE(window->geometry(), centred_rect(QSize(610, 500)));
        // The hint is real text in the field, as the next check shows, so showing_hint() is what
        // tells it apart from a link the user typed.
        QVERIFY(window->link_text()->showing_hint());
        QCOMPARE(window->link_text()->toPlainText(), QStringLiteral("Right Click or 'Ctrl + V'"));
        QVERIFY(window->link_text()->styleSheet().contains("grey"));
        QCOMPARE(window->input_label()->text(), QStringLiteral("Please Paste Link Above and Select \"Add Link\""));
        QCOMPARE(window->add_link_button()->text(), QStringLiteral("Add Link"));
        QCOMPARE(window->save_directory_button()->text(), QStringLiteral("Save Directory"));
        QCOMPARE(window->start_job_button()->text(), QStringLiteral("Start Job"));
        QVERIFY(window->add_link_button()->isEnabled());
        // No link has been added and no folder chosen yet, so both later steps are still shut.
        QVERIFY(!window->save_directory_button()->isEnabled());
        QVERIFY(!window->start_job_button()->isEnabled());

        QCOMPARE(window->muxed_check()->text(), QStringLiteral("Best Video + Audio\nMuxed File"));
        QCOMPARE(window->audio_only_check()->text(), QStringLiteral("Audio Only"));
        QVERIFY(window->muxed_check()->isChecked());
        QVERIFY(!window->audio_only_check()->isChecked());
        // A format menu is enabled just while its own mode is on, and Muxed is the mode at the
        // start.
        QVERIFY(window->video_format_menu()->isEnabled());
        QVERIFY(!window->audio_format_menu()->isEnabled());

        QCOMPARE(items(window->rate_menu()).size(), 17);
        QCOMPARE(window->rate_menu()->currentText(), QStringLiteral("Unlimited"));
        QCOMPARE(items(window->video_format_menu()).size(), 9);
        QCOMPARE(window->video_format_menu()->currentText(), download::default_video_format_label());
        QCOMPARE(items(window->audio_format_menu()).first(), QStringLiteral("Extract Only"));
        QCOMPARE(window->audio_format_menu()->currentText(), QStringLiteral("Extract Only"));
    }

    void mode_buttons_exclude_each_other_and_muxed_resets_the_audio_menu() {
        Setup setup;
        auto window = setup.open();
        QCheckBox* muxed = window->muxed_check();
        QCheckBox* audio = window->audio_only_check();

        // Clicking the button that is on leaves it on.
        QTest::mouseClick(muxed, Qt::LeftButton);
        QVERIFY(muxed->isChecked());
        QVERIFY(!audio->isChecked());

        QTest::mouseClick(audio, Qt::LeftButton);
        QVERIFY(audio->isChecked());
        QVERIFY(!muxed->isChecked());
        QVERIFY(!window->video_format_menu()->isEnabled());
        QVERIFY(window->audio_format_menu()->isEnabled());
        // A plain check box would switch off on this second click. The window has to keep it on,
        // or neither mode would be chosen.
        QTest::mouseClick(audio, Qt::LeftButton);
        QVERIFY(audio->isChecked());
        QVERIFY(!muxed->isChecked());

        // A label other than the default is picked so that the return to "Extract Only" after the
        // click on Muxed can be seen.
        window->audio_format_menu()->setCurrentText("Encode to mp3");
        QCOMPARE(window->download_options().mode, download::Mode::AudioOnly);
        QCOMPARE(window->download_options().audio_format_label, QStringLiteral("Encode to mp3"));

        QTest::mouseClick(muxed, Qt::LeftButton);
        QVERIFY(muxed->isChecked());
        QVERIFY(!audio->isChecked());
        QCOMPARE(window->audio_format_menu()->currentText(), QStringLiteral("Extract Only"));
        QVERIFY(!window->audio_format_menu()->isEnabled());
        QVERIFY(window->video_format_menu()->isEnabled());
        QCOMPARE(window->download_options().mode, download::Mode::Muxed);
    }

    void link_text_clears_on_left_click_and_pastes_from_the_menu_or_keys() {
        Setup setup;
        setup.desktop.clipboard = QStringLiteral("http://127.0.0.1:1/from-menu");
        auto window = setup.open();
        // Old values are put in the entry and the label so that the click can be seen to reset
        // them along with the text.
        window->link_entry()->setText("old link");
        window->input_label()->setText("Old Title");
        // A scrolling text widget gets its mouse events on the viewport, so the click has to be
        // sent there.
        QTest::mouseClick(window->link_text()->viewport(), Qt::LeftButton);
        QVERIFY(window->link_text()->toPlainText().isEmpty());
        QVERIFY(!window->link_text()->showing_hint());
        QVERIFY(window->link_text()->styleSheet().contains("black"));
        QVERIFY(window->link_entry()->text().isEmpty());
        QCOMPARE(window->input_label()->text(), fetchwell_idle_prompt());

        const QList<QAction*> entries = window->link_menu()->actions();
        QCOMPARE(entries.size(), 1);
        QCOMPARE(keyboard::shown_text(entries.first()->text()), QStringLiteral("Paste"));
        // With text already in the field, the exact comparison below proves that Paste replaces it
        // and does not append.
        window->link_text()->setPlainText("typed");
        entries.first()->trigger();
        QCOMPARE(window->link_text()->toPlainText(), QStringLiteral("http://127.0.0.1:1/from-menu"));

        // Ctrl+V before the field was ever clicked replaces the hint instead of adding to it.
        auto fresh = setup.open();
        QGuiApplication::clipboard()->setText(QStringLiteral("http://127.0.0.1:1/keys"));
        fresh->link_text()->setFocus();
        fresh->link_text()->paste();
        QCOMPARE(fresh->link_text()->toPlainText(), QStringLiteral("http://127.0.0.1:1/keys"));
    }

    void add_link_looks_up_beside_the_window_and_a_failed_lookup_shows_the_link() {
        Setup setup;
        auto window = setup.open();
        const QString link = QStringLiteral("not-a-link");
        window->remove_text();
        // The two line breaks at the end must be gone when link_entry() is compared with the bare
        // link below.
        window->link_text()->setPlainText(link + "\n\n");
        QSignalSpy looked_up(window.get(), &FetchwellWindow::link_looked_up);
        QTest::mouseClick(window->add_link_button(), Qt::LeftButton);
        // While yt-dlp looks, the window answers and says so; Add Link waits.
        QVERIFY(window->looking_up());
        QVERIFY(!window->add_link_button()->isEnabled());
        QVERIFY(window->input_label()->text().startsWith("Looking up the link"));
        QVERIFY(window->link_text()->toPlainText().isEmpty());
        // The link has moved from the text area to the entry before the lookup has a result.
        QCOMPARE(window->link_entry()->text(), link);
        // Save Directory opens as soon as a link is taken, without waiting for the lookup. Start
        // Job still needs a folder.
        QVERIFY(window->save_directory_button()->isEnabled());
        QVERIFY(!window->start_job_button()->isEnabled());

        QVERIFY(looked_up.wait(30000));
        QCOMPARE(window->input_label()->text(), link);
        // With no title found, the link itself serves as the title, and it remains the address to
        // download.
        QCOMPARE(window->extracted_title_name(), link);
        QCOMPARE(window->download_link(), link);
        QVERIFY(window->add_link_button()->isEnabled());

        // Without yt-dlp the lookup fails the same way.
        auto without = setup.open(setup.dir.filePath("no-such-yt-dlp"));
        add_link(*without, "http://127.0.0.1:1/clip.mkv");
        QCOMPARE(without->input_label()->text(), QStringLiteral("http://127.0.0.1:1/clip.mkv"));

        // An empty field adds nothing.
        auto empty = setup.open(setup.dir.filePath("no-such-yt-dlp"));
        // This new window still shows its hint, so the click also proves that the hint text is not
        // taken for a link.
        QTest::mouseClick(empty->add_link_button(), Qt::LeftButton);
        QVERIFY(!empty->looking_up());
        QVERIFY(empty->download_link().isEmpty());
        QVERIFY(!empty->save_directory_button()->isEnabled());
    }

    void folder_dialog_cancel_empties_the_entry_and_keeps_start_job() {
        Setup setup;
        auto window = setup.open(setup.dir.filePath("no-such-yt-dlp"));
        add_link(*window, "http://127.0.0.1:1/clip.mkv");
        const QString folder = setup.dir.filePath("downloads");

        setup.dialogs.file_answers.enqueue(folder);
        QTest::mouseClick(window->save_directory_button(), Qt::LeftButton);
        QCOMPARE(setup.dialogs.calls.last().kind, QStringLiteral("folder"));
        // For a folder dialog the recorded text is the folder it starts in: the home folder at
        // first, and the last chosen folder on the second call below.
        QCOMPARE(setup.dialogs.calls.last().text, QDir::homePath());
        // The entry shows the folder in quotes with a slash at the end, while video_output() keeps
        // the plain path: "/tmp/x/" in the entry stands for /tmp/x.
        QCOMPARE(window->folder_entry()->text(), "\"" + folder + "/\"");
        QCOMPARE(window->video_output(), folder);
        QVERIFY(window->start_job_button()->isEnabled());

        QTest::mouseClick(window->save_directory_button(), Qt::LeftButton);  // cancelled: no answer queued
        QCOMPARE(setup.dialogs.calls.last().text, folder);
        QVERIFY(window->folder_entry()->text().isEmpty());
        QVERIFY(window->video_output().isEmpty());
        // Cancelling empties the folder but does not take back the enabled state that the first
        // choice gave the button.
        QVERIFY(window->start_job_button()->isEnabled());

        // A new link keeps the chosen folder.
        setup.dialogs.file_answers.enqueue(folder);
        window->file_save();
        add_link(*window, "http://127.0.0.1:1/other.mkv");
        QCOMPARE(window->video_output(), folder);
        QVERIFY(window->start_job_button()->isEnabled());
    }

    void options_follow_the_menus_and_the_configured_ffmpeg() {
        // The setting holds a quoted path relative to the workspace. The options must carry it
        // without quotes and resolved against the workspace folder.
        Setup setup(QStringLiteral("\"Apps/FFMPEG/ffmpeg\""));
        auto window = setup.open();
        window->rate_menu()->setCurrentText("1 - MiB");
        window->video_format_menu()->setCurrentText("(Same as above with video up to 1080p)");
        const download::DownloadOptions options = window->download_options();
        QCOMPARE(options.rate_label, QStringLiteral("1 - MiB"));
        QCOMPARE(options.ffmpeg_location, setup.workspace().path("Apps/FFMPEG/ffmpeg"));
        const QStringList arguments = download::download_arguments(options);
        // yt-dlp reads a plain --limit-rate number as bytes per second, and the expected value is
        // 1024 * 1024 / 8 = 131072. If the option were missing, indexOf would give -1 and the
        // check would compare the first argument and fail.
        QCOMPARE(arguments[arguments.indexOf("--limit-rate") + 1], QStringLiteral("131072"));
        // yt-dlp tries the alternatives between slashes from left to right: best video up to 1080
        // lines merged with best audio, then a single file within that height, then the lowest
        // qualities for a source that has nothing so small.
        QCOMPARE(arguments[arguments.indexOf("-f") + 1],
                 QStringLiteral("bv*[height<=1080]+ba/b[height<=1080] / wv*+ba/w"));

        Setup unset;
        QVERIFY(unset.open()->download_options().ffmpeg_location.isEmpty());
    }

    void failed_start_stays_with_its_message_and_closes_without_asking() {
        Setup setup;
        auto window = setup.open(setup.dir.filePath("no-such-yt-dlp"));
        add_link(*window, "http://127.0.0.1:1/clip.mkv");
        setup.dialogs.file_answers.enqueue(setup.dir.path());
        window->file_save();
        QSignalSpy started(window.get(), &FetchwellWindow::download_started);
        QTest::mouseClick(window->start_job_button(), Qt::LeftButton);
        // The progress window is announced even though the program cannot start, because it is the
        // place where the failure is shown.
        QCOMPARE(started.count(), 1);
        // The window deletes itself after closing, so a QPointer is used: it turns null at that
        // moment and can be waited on.
        QPointer<DownloadProgressWindow> progress = started.first().first().value<DownloadProgressWindow*>();
        QVERIFY(progress);
        QCOMPARE(progress->windowTitle(), QStringLiteral("http://127.0.0.1:1/clip.mkv"));
        QCOMPARE(progress->heading_label()->text(),
                 QStringLiteral("- - - - - - - - - - - - - - - - - - - - - - Progress - - - - - - - - - - - - - - - - "
                                "- - - - - - "));
        QCOMPARE(progress->size(), QSize(600, 140));
        // The failure is reported through the event loop some time after the click, hence the
        // retry.
        QTRY_VERIFY(progress->failed());
        QVERIFY(progress->text_field()->toPlainText().contains("no-such-yt-dlp"));
        QVERIFY(progress->isVisible());
        // Nothing of the run stays in the folder.
        QCOMPARE(QDir(setup.dir.path()).entryList({".fetchwell-*"}, QDir::AllEntries | QDir::Hidden).size(), 0);

        // The number of dialogs so far is kept so that the close below can be shown to add none.
        const qsizetype asked = setup.dialogs.calls.size();
        progress->close();
        QTRY_VERIFY(!progress);
        QCOMPARE(setup.dialogs.calls.size(), asked);
    }

    void close_box_asks_and_only_yes_closes() {
        Setup setup;
        auto window = setup.open();
        // No answer is queued, which counts as No, so close() is refused and returns false.
        QVERIFY(!window->close());
        QCOMPARE(setup.dialogs.calls.last().kind, QStringLiteral("yes_no"));
        QCOMPARE(setup.dialogs.calls.last().title, QStringLiteral("Prompt"));
        QCOMPARE(setup.dialogs.calls.last().text,
                 QStringLiteral("Are you sure you want to exit the program?\n\n     Note: This will end all current "
                                "tasks!"));
        QVERIFY(window->isVisible());
        setup.dialogs.answers.enqueue(true);
        QVERIFY(window->close());
        QVERIFY(!window->isVisible());
    }

    void tools_menu_opens_one_window_and_raises_it_when_asked_again() {
        QTemporaryDir dir;
        test::ScriptedDialogs dialogs;
        test::RecordingDesktop desktop;
        MediaInfoProbe probe;
        const Workspace workspace(dir.path());
        prepare_workspace(workspace);
        ProgramCore core(workspace, probe);
        // Declared last, the main window is destroyed before the core, dialogs and desktop it was
        // given.
        MainWindow main(AppServices(core, dialogs, desktop));
        main.show();
        QAction* entry = main.menu_actions().fetchwell;
        QCOMPARE(keyboard::shown_text(entry->text()), QStringLiteral("Fetchwell"));
        QVERIFY(entry->isEnabled());
        entry->trigger();
        QPointer<QWidget> first = main.fetchwell_window();
        QVERIFY(first);
        QCOMPARE(first->windowTitle(), QStringLiteral("Fetchwell v1.21"));
        // Asked for again while the main window has the keyboard, it comes to the front with the focus.
        main.windowHandle()->requestActivate();
        // The window system grants activation in its own time, so the focus is polled for here and
        // below.
        QTRY_COMPARE(QApplication::activeWindow(), &main);
        entry->trigger();
        QCOMPARE(main.fetchwell_window(), first.data());
        QTRY_COMPARE(QApplication::activeWindow(), first.data());
        // A hidden window still counts as open: the entry must show the same object again, not
        // build a second one.
        first->hide();
        entry->trigger();
        QCOMPARE(main.fetchwell_window(), first.data());
        QVERIFY(first->isVisible());
        QVERIFY(main.secondary_windows().all().contains(first.data()));

        dialogs.answers.enqueue(true);
        first->close();
        // Unlike the windows from Setup, this one keeps its deletion on close. It goes in a later
        // turn of the event loop, and the menu entry must then build a new one.
        QTRY_VERIFY(!first);
        entry->trigger();
        QVERIFY(main.fetchwell_window() != nullptr);
    }
};

// The runner lists this suite under the file's base name, fetchwell_window_test.
SONABREL_GUI_SUITE(FetchwellWindowTest);
#include "fetchwell_window_test.moc"
