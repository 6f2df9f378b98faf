// The two looks: the program's own (dark windows, dark menus and pop-ups, a blue edge on the control
// with the keyboard focus) and the desktop's (its style and palette, none of the program's colours),
// chosen in General Settings, shown at once and kept in config.ini for the next start.
#include "app/program_start.h"
#include "gui/shell/main_window.h"
#include "gui/shell/start_up.h"
#include "gui/tools/general_settings_window.h"
#include "gui/widgets/hover_button.h"
#include "gui/widgets/option_menu.h"
#include "gui/widgets/theme.h"
#include "gui_suite.h"
#include "program.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QStyle>
#include <QTabWidget>
#include <map>

using namespace sonabrel;

namespace {

QApplication& look_app() {
    return *qobject_cast<QApplication*>(QCoreApplication::instance());
}

// The colour most pixels of `image` have: a widget's background.
QColor commonest_colour_of(const QImage& image) {
    std::map<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            ++counts[image.pixel(x, y) | 0xff000000u];
        }
    }
    QRgb commonest = 0;
    int most = -1;
    for (const auto& [colour, count] : counts) {
        if (count > most) {
            most = count;
            commonest = colour;
        }
    }
    return QColor::fromRgb(commonest);
}

// How many pixels of `image` are near the blue of the focus edge.
int blue_edge_pixels(const QImage& image) {
    const QColor blue(0x34, 0x98, 0xdb);
    int found = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (std::abs(pixel.red() - blue.red()) < 40 && std::abs(pixel.green() - blue.green()) < 40 &&
                std::abs(pixel.blue() - blue.blue()) < 40) {
                ++found;
            }
        }
    }
    return found;
}

QImage grabbed(QWidget* widget) {
    return widget->grab().toImage();
}

struct LookProgram : test::Program {
    // As the program starts: its own look first, then the main window as main() opens it.
    MainWindow& start() {
        window.reset();
        theme::apply(look_app(), Look::Sonabrel);
        const StartUp start = prepare_workspace(workspace());
        use_ffmpeg();
        start_core();
        window = open_main_window(services(), start, {});
        return *window;
    }
};

}  // namespace

class LookTest : public QObject {
    Q_OBJECT

    QString desktop_style;
    QPalette desktop_palette;

private slots:
    void initTestCase() {
        // What the desktop gives the program before it sets a look of its own: here a style other
        // than the program's Fusion, with its own palette.
        QApplication::setStyle(QStringLiteral("Windows"));
        desktop_style = QApplication::style()->name();
        QCOMPARE(desktop_style, QString("windows"));
        desktop_palette = QApplication::palette();
    }

    void the_sonabrel_look_draws_menus_dark() {
        LookProgram program;
        MainWindow& main = program.start();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        QCOMPARE(commonest_colour_of(grabbed(main.menuBar())), theme::kButtonBackground);
        // Every menu of the bar, as it opens: dark, its texts light.
        for (QAction* entry : main.menuBar()->actions()) {
            QMenu* menu = entry->menu();
            menu->popup(main.mapToGlobal(QPoint(20, 20)));
            QVERIFY(QTest::qWaitForWindowExposed(menu));
            const QImage image = grabbed(menu);
            QCOMPARE(commonest_colour_of(image), theme::kButtonBackground);
            QVERIFY2(commonest_colour_of(image.copy(image.rect().adjusted(4, 4, -4, -4))) ==
                         theme::kButtonBackground,
                     qPrintable(entry->text()));
            menu->close();
        }
        // A context menu as the windows make them (here the codec window's and the Job Manager's).
        QMenu context;
        context.addAction(QStringLiteral("Copy Selected Text"));
        context.addAction(QStringLiteral("Copy All Text"));
        context.popup(QPoint(100, 100));
        QVERIFY(QTest::qWaitForWindowExposed(&context));
        QCOMPARE(commonest_colour_of(grabbed(&context)), theme::kButtonBackground);
        context.close();
    }

    void the_sonabrel_look_marks_the_focus_data() {
        QTest::addColumn<QString>("control");
        QTest::newRow("button") << "button";
        QTest::newRow("read-only path") << "path";
        QTest::newRow("option menu") << "option menu";
        QTest::newRow("check box") << "check box";
    }
    void the_sonabrel_look_marks_the_focus() {
        QFETCH(QString, control);
        LookProgram program;
        MainWindow& main = program.start();
        main.open_settings_window();
        auto* settings = qobject_cast<GeneralSettingsWindow*>(main.general_settings_window());
        QVERIFY(settings != nullptr);
        const auto& ui = settings->controls();
        QWidget* widget = nullptr;
        if (control == "button") {
            widget = ui.manual_auto.set_path;
        } else if (control == "path") {
            widget = ui.manual_auto.entry;
        } else if (control == "option menu") {
            ui.notebook->setCurrentIndex(2);
            widget = ui.look;
        } else {
            ui.notebook->setCurrentIndex(1);
            widget = ui.keep_tags;
        }
        settings->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(settings));
        // Somewhere else first: no blue edge on it.
        ui.notebook->setFocus();
        QTRY_VERIFY(!widget->hasFocus());
        QCOMPARE(blue_edge_pixels(grabbed(widget)), 0);
        widget->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(widget->hasFocus());
        // An edge all round: at least the widget's width and height in blue.
        QVERIFY2(blue_edge_pixels(grabbed(widget)) >= widget->width() + widget->height(),
                 qPrintable(QString::number(blue_edge_pixels(grabbed(widget)))));
        settings->close();
    }

    void general_settings_switches_the_look_at_once_and_keeps_it() {
        LookProgram program;
        MainWindow& main = program.start();
        main.open_settings_window();
        QPointer<GeneralSettingsWindow> settings =
            qobject_cast<GeneralSettingsWindow*>(main.general_settings_window());
        QVERIFY(settings != nullptr);
        const auto& ui = settings->controls();
        QCOMPARE(ui.notebook->tabText(2), QString(" Appearance "));
        QCOMPARE(ui.look->accessibleName(), QString("Look"));
        QCOMPARE(ui.look->count(), 2);
        QCOMPARE(ui.look->itemText(0), QString("Sonabrel"));
        QCOMPARE(ui.look->itemText(1), QString("Desktop"));
        QCOMPARE(ui.look->currentText(), QString("Sonabrel"));
        QCOMPARE(program.config_value("appearance", "look"), QString("sonabrel"));
        const QByteArray before = [&] {
            QFile file(program.workspace().config_ini());
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }();
        QVERIFY(before.endsWith("[appearance]\nlook = sonabrel\n\n"));
        const QString settings_sheet = settings->styleSheet();
        QVERIFY(settings_sheet.contains("#434547"));

        ui.look->setCurrentIndex(1);
        // Kept: only the look's word changed in the file.
        QFile file(program.workspace().config_ini());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QByteArray expected = before;
        expected.replace("[appearance]\nlook = sonabrel\n", "[appearance]\nlook = desktop\n");
        QCOMPARE(file.readAll(), expected);
        // Shown at once: the desktop's style and palette, none of the program's colours, in the open
        // windows too.
        QCOMPARE(theme::current_look(), Look::Desktop);
        QVERIFY(look_app().styleSheet().isEmpty());
        QCOMPARE(QApplication::style()->name(), desktop_style);
        QCOMPARE(QApplication::palette(), desktop_palette);
        QVERIFY(settings->styleSheet().isEmpty());
        QCOMPARE(ui.keep_tags->palette().color(QPalette::Base), desktop_palette.color(QPalette::Base));
        QVERIFY(!ui.restart_note->styleSheet().contains("lightgrey"));
        // Drawn anew once the toolkit's posted style changes are through.
        QTRY_VERIFY(commonest_colour_of(grabbed(main.menuBar())) != theme::kButtonBackground);
        QVERIFY(program.dialogs.calls.isEmpty());

        ui.look->setCurrentIndex(0);
        QCOMPARE(program.config_value("appearance", "look"), QString("sonabrel"));
        QCOMPARE(theme::current_look(), Look::Sonabrel);
        QVERIFY(!look_app().styleSheet().isEmpty());
        QCOMPARE(QApplication::palette(), theme::palette());
        QCOMPARE(settings->styleSheet(), settings_sheet);
        QCOMPARE(ui.keep_tags->palette().color(QPalette::Base), theme::kWindowBackground);
        QTRY_COMPARE(commonest_colour_of(grabbed(main.menuBar())), theme::kButtonBackground);
        settings->close();
    }

    void the_program_starts_in_the_stored_look_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("desktop");
        QTest::newRow("desktop") << "desktop" << true;
        QTest::newRow("sonabrel") << "sonabrel" << false;
        // A word the program does not know, or none: its own look, as a fresh file has it.
        QTest::newRow("unknown word") << "Desktop " << false;
        QTest::newRow("empty") << "" << false;
    }
    void the_program_starts_in_the_stored_look() {
        QFETCH(QString, stored);
        QFETCH(bool, desktop);
        LookProgram program;
        QVERIFY(prepare_workspace(program.workspace()).messages.isEmpty());
        program.set_config("appearance", "look", stored);
        MainWindow& main = program.start();
        QCOMPARE(theme::current_look(), desktop ? Look::Desktop : Look::Sonabrel);
        QCOMPARE(look_app().styleSheet().isEmpty(), desktop);
        // A window opened now takes the look too.
        main.openaboutwindow();
        QWidget* about = main.about_window();
        QVERIFY(about != nullptr);
        QCOMPARE(about->styleSheet().contains("#434547"), !desktop);
        about->close();
        // The stored word stays as it was (as the file reads it: without blanks at its ends).
        QCOMPARE(program.config_value("appearance", "look"), stored.trimmed());
    }
};

SONABREL_GUI_SUITE(LookTest);
#include "look_test.moc"
