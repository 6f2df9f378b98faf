// Roads through the main window and its tool windows that were blocked or hidden when the program
// was tried as users try it: the Auto Encode menu while the button is disabled, a long file name,
// a tool that will not start, window-location toggles changed without the mouse, a configured
// FFmpeg that is something else, a DTS copy mode on a track that is not DTS, and the looks of
// menus, tips and disabled buttons under the pointer.

#include "core/app/program_core.h"
#include "core/codecs/codec_profile.h"
#include "core/codecs/codec_registry.h"
#include "core/settings/ini_file.h"
#include "core/settings/ini_schema.h"
#include "core/source/mediainfo_probe.h"
#include "gui/codecs/codec_window.h"
#include "gui/codecs/codec_window_host.h"
#include "gui/codecs/hover_tip.h"
#include "gui/shell/main_window.h"
#include "gui/shell/start_up.h"
#include "gui/tools/window_location_settings.h"
#include "gui/widgets/hover_button.h"
#include "gui/widgets/keyboard_access.h"
#include "gui/widgets/option_menu.h"
#include "gui/widgets/theme.h"
#include "gui_suite.h"
#include "media_fixtures.h"
#include "program.h"
#include "scripted_dialogs.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <memory>

using namespace sonabrel;

namespace {

QStringList warnings;
QtMessageHandler previous_handler = nullptr;

void record_warnings(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtWarningMsg) {
        warnings << text;
    }
    if (previous_handler) {
        previous_handler(type, context, text);
    }
}

struct UserRoadsProgram : test::Program {
    MainWindow& start(const QString& ffmpeg = quoted(test::find_on_path("ffmpeg"))) {
        prepare_workspace(workspace());
        use_ffmpeg(ffmpeg);
        start_core();
        MainWindow& main = make_window();
        main.connect_job_controls();
        main.show();
        return main;
    }
};

// Runs `act`, which opens a pop-up menu, and tells which entries the menu showed (closing it).
QStringList popup_entries(const std::function<void()>& act) {
    QStringList shown;
    QTimer::singleShot(200, [&shown] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            for (QAction* action : menu->actions()) {
                shown << keyboard::shown_text(action->text());
            }
            menu->close();
        }
    });
    act();
    QTest::qWait(300);
    return shown;
}

}  // namespace

class UserRoadsTest : public QObject {
    Q_OBJECT

    QTemporaryDir media;
    QString tone;
    QString flac_track;

private slots:
    void initTestCase() {
        theme::apply(*qApp);
        tone = test::make_media(media.path(), "tone.wav", test::lavfi_sine(0.5));
        flac_track =
            test::make_media(media.path(), "film.mka", test::lavfi_sine(0.5) + QStringList{"-c:a", "flac"});
        QVERIFY(!tone.isEmpty() && !flac_track.isEmpty());
        previous_handler = qInstallMessageHandler(record_warnings);
    }
    void cleanupTestCase() { qInstallMessageHandler(previous_handler); }

    // The right-click menu of Auto Encode is offered while the button is disabled too.
    void show_command_is_offered_on_the_disabled_auto_encode_button() {
        UserRoadsProgram program;
        MainWindow& window = program.start();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        HoverButton* button = window.controls().auto_encode;
        QVERIFY(!button->isEnabled());
        QTest::mouseMove(button, button->rect().center());
        QTRY_VERIFY(window.rightclick_on_off());
        const QStringList shown =
            popup_entries([&] { QTest::mouseClick(button, Qt::RightButton, {}, button->rect().center()); });
        QCOMPARE(shown, QStringList{"Show Command"});
        // Away from the button a right click offers nothing.
        QTest::mouseMove(window.controls().input_entry, QPoint(5, 5));
        QTRY_VERIFY(!window.rightclick_on_off());
    }

    // A long path never makes the window wider than it was, nor wider than the screen.
    void a_long_path_does_not_widen_the_main_window() {
        UserRoadsProgram program;
        MainWindow& window = program.start();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const int width = window.width();
        const QString name = QString(200, QLatin1Char('n')) + ".wav";
        const QString input = media.filePath(name);
        QVERIFY(QFile::copy(tone, input));
        window.file_input_check(input);
        window.encoder_changed("AC3");
        QCOMPARE(window.controls().input_entry->text(), input);
        QTest::qWait(50);
        QCOMPARE(window.width(), width);
        QVERIFY(window.minimumSizeHint().width() <= width);
        QVERIFY(window.frameGeometry().width() <= window.screen()->availableGeometry().width());
        // The status bar's own texts neither.
        window.controls().status_bar->setText(QString(300, QLatin1Char('x')));
        QTest::qWait(50);
        QCOMPARE(window.width(), width);
    }

    // A tool that cannot be started is told in a box and written to the run's error log.
    void a_tool_that_cannot_start_is_logged() {
        UserRoadsProgram program;
        MainWindow& window = program.start();
        program.desktop.launches_succeed = false;
        warnings.clear();
        window.mediainfogui();
        QCOMPARE(program.dialogs.titles(), QStringList{"Error"});
        QVERIFY(program.dialogs.calls.first().text.startsWith("Could not start MediaInfo:\n"));
        QCOMPARE(warnings.size(), 1);
        QCOMPARE(warnings.first(), program.dialogs.calls.first().text);
    }

    // Every change of a Window Location Settings toggle is saved, however it is made.
    void window_location_toggles_are_saved_on_every_change() {
        UserRoadsProgram program;
        MainWindow& window = program.start();
        window.set_window_geometry_settings();
        auto* locations = qobject_cast<WindowLocationSettings*>(window.window_location_settings());
        QVERIFY(locations != nullptr);
        const auto stored = [&](const QString& key) {
            return read_ini(program.workspace().config_ini()).value_or(kSaveWindowLocations, key);
        };
        // The keyboard: the space bar on a focused box.
        QCheckBox* about = locations->check_button("about");
        QVERIFY(about->isChecked());
        about->setFocus();
        QTest::keyClick(about, Qt::Key_Space);
        QVERIFY(!about->isChecked());
        QCOMPARE(stored("about"), QStringLiteral("no"));
        // A screen reader's toggle action.
        QCheckBox* batch = locations->check_button("batch window");
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(batch);
        QVERIFY(accessible && accessible->actionInterface());
        accessible->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        QVERIFY(!batch->isChecked());
        QCOMPARE(stored("batch window"), QStringLiteral("no"));
        // Any other change of state (what an automation tool does).
        batch->setChecked(true);
        QCOMPARE(stored("batch window"), QStringLiteral("yes"));
    }

    // A configured FFmpeg that is something else is named by the dependency check, once per run.
    void a_configured_ffmpeg_that_is_not_ffmpeg_is_told() {
        UserRoadsProgram program;
        MainWindow& window = program.start("\"/bin/sh\"");
        window.run_dependency_check();  // as start-up runs it
        const QStringList titles = program.dialogs.titles();
        QCOMPARE(titles.count("Warning"), 1);
        const QString text = program.dialogs.calls.at(titles.indexOf("Warning")).text;
        QVERIFY2(
            text.startsWith("The configured FFmpeg is not FFmpeg:\n/bin/sh\n\nThe program was checked, and "
                            "run with -version, it "),
            qPrintable(text));
        // The same program is not asked again at the next input.
        program.dialogs.clear();
        window.file_input_check(tone);
        QVERIFY2(program.dialogs.titles().count("Warning") == 0,
                 qPrintable(program.dialogs.titles().join('|')));
        // The real FFmpeg passes without a word.
        UserRoadsProgram real;
        real.start().run_dependency_check();
        QCOMPARE(real.dialogs.titles().count("Warning"), 0);
    }

    // At Apply, a DTS copy mode on a track that is not DTS is told in plain words.
    void a_dts_copy_mode_on_another_track_is_told_at_apply() {
        UserRoadsProgram program;
        MainWindow& window = program.start();
        window.file_input_check(flac_track);
        window.encoder_changed("DTS");
        program.dialogs.clear();
        SettingsState& settings = window.settings_state();
        settings = load_settings(*codec_description("DTS"), read_ini(program.workspace().profiles_ini()),
                                 window.draft().acodec_stream_track_counter);
        window.gotosavefile(0);
        QCOMPARE(program.dialogs.titles(), QStringList{"Warning"});
        QCOMPARE(program.dialogs.calls.first().kind, QStringLiteral("warn"));
        QCOMPARE(program.dialogs.calls.first().text,
                 QStringLiteral(
                     "The DTS setting \"Reduce to Core\" copies a DTS track as it is, but Track #1 is "
                     "FLAC, not DTS: the job would fail.\n\nThe copy modes (\"Reduce to Core\" and "
                     "\"Extract HD Track\") need a DTS source track. To convert any other track to "
                     "DTS, choose \"DTS Encoder\" under \"DTS Settings :\" in the DTS settings window."));
        // The encoder mode encodes any track: nothing to say.
        program.dialogs.clear();
        settings.set("dts_settings", "DTS Encoder");
        window.gotosavefile(0);
        QVERIFY(program.dialogs.calls.isEmpty());
    }

    // An option menu and the codec selector let go of their hover look and status text when a
    // choice was made in the open list with the pointer then elsewhere. Under X11 the toolkit tells
    // the menu nothing in that case; here the menu is put in that state directly: hovered, the
    // pointer elsewhere, and no event about it.
    void option_menus_let_go_of_the_hover_after_a_choice() {
        UserRoadsProgram program;
        MainWindow& window = program.start();
        window.file_input_check(tone);
        window.move(300, 300);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QComboBox* selector = window.controls().codec_selector;
        QLabel* status = window.controls().status_bar;
        QCursor::setPos(window.controls().output_entry->mapToGlobal(QPoint(5, 5)));
        QTest::qWait(50);
        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
        QApplication::sendEvent(selector, &enter);
        selector->setAttribute(Qt::WA_UnderMouse, true);
        QCOMPARE(status->text(), QStringLiteral("Select Audio Codec..."));
        selector->showPopup();
        QTRY_VERIFY(selector->view()->isVisible());
        selector->hidePopup();
        QTRY_VERIFY(!selector->testAttribute(Qt::WA_UnderMouse));
        QTRY_VERIFY(status->text().isEmpty());
    }

    // The Volume box's tip never covers its open right-click menu.
    void the_volume_tip_stays_away_from_the_open_menu() {
        UserRoadsProgram program;
        MainWindow& window = program.start();
        window.file_input_check(tone);
        window.encoder_changed("AC3");
        window.draft().batch_mode = BatchMode::Single;
        window.codec_windows().openaudiowindow(window.draft(), &window);
        CodecWindow* codec = window.codec_windows().audio_window();
        QVERIFY(codec != nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(codec));
        QWidget* volume = codec->control(kVolumeVariable);
        HoverTip* tip = volume->findChild<HoverTip*>("hover_tip");
        QVERIFY(tip != nullptr);
        QTimer* waiting = tip->findChild<QTimer*>();
        QVERIFY(waiting != nullptr);
        // The pointer rests on the box: the tip is on its way.
        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
        QApplication::sendEvent(volume, &enter);
        QVERIFY(waiting->isActive());
        // The right click opens the menu: the tip does not come over it.
        QContextMenuEvent right(QContextMenuEvent::Mouse, volume->rect().center(),
                                volume->mapToGlobal(volume->rect().center()));
        QApplication::sendEvent(volume, &right);
        QVERIFY(QApplication::activePopupWidget() != nullptr);
        QVERIFY(!waiting->isActive());
        QTest::qWait(tip->delay_ms() + 200);
        QVERIFY(!QToolTip::isVisible());
        QApplication::activePopupWidget()->close();
        window.codec_windows().close_for_gotosavefile();
    }

    // A hovered button that is disabled still shows its text: not grey on grey.
    void a_hovered_disabled_button_keeps_its_text_readable() {
        UserRoadsProgram program;
        MainWindow& window = program.start();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        HoverButton* button = window.controls().auto_encode;
        QVERIFY(!button->isEnabled());
        QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QApplication::sendEvent(button, &enter);
        const QImage image = button->grab().toImage();
        const QColor background = image.pixelColor(6, 6);
        QCOMPARE(background, QColor("grey"));
        // The darkest and lightest pixels inside: the text must stand out from the grey.
        int darkest = 255;
        for (int y = 6; y < image.height() - 6; ++y) {
            for (int x = 6; x < image.width() - 6; ++x) {
                darkest = std::min(darkest, qGray(image.pixel(x, y)));
            }
        }
        QVERIFY2(qGray(background.rgb()) - darkest >= 48, qPrintable(QString::number(darkest)));
    }

    // Each start-up box has the icon its title says: partial outputs kept at the next start are an
    // information, a repaired settings file a warning, a file that could not be written an error.
    void the_notice_of_kept_partial_outputs_is_titled_info() {
        StartUp start;
        start.notices << "The program ended while a job was running.";
        start.repairs << "The settings file was damaged and has been repaired.";
        start.messages << "The settings file could not be written.";
        test::ScriptedDialogs dialogs;
        show_start_up_messages(start, dialogs);
        QCOMPARE(dialogs.titles(), (QStringList{"Warning", "Error", "Info"}));
        QCOMPARE(dialogs.calls[0].kind, QStringLiteral("warn"));
        QCOMPARE(dialogs.calls[1].kind, QStringLiteral("error"));
        QCOMPARE(dialogs.calls[2].kind, QStringLiteral("inform"));
    }
};

SONABREL_GUI_SUITE(UserRoadsTest);
#include "user_roads_test.moc"
