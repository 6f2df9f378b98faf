// The program in German: started as main() starts it with LANG=de_DE.UTF-8 (and no LC_ALL,
// LC_MESSAGES or LANGUAGE to override it), its menus, buttons and windows speak German, while what
// is a format or a command stays as it is: the job's command, config.ini's keys and the codec
// labels. French is compiled in too.
#include "app/program_start.h"
#include "codec_window_fixture.h"
#include "core/settings/ini_file.h"
#include "gui/shell/main_window.h"
#include "gui/shell/start_up.h"
#include "gui/tools/general_settings_window.h"
#include "gui/widgets/hover_button.h"
#include "gui/widgets/keyboard_access.h"
#include "gui_suite.h"
#include "program.h"

#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QTranslator>

using namespace sonabrel;

namespace {

struct TranslationProgram : test::Program {
    MainWindow& start() {
        window.reset();
        const StartUp start = prepare_workspace(workspace());
        use_ffmpeg();
        start_core();
        window = open_main_window(services(), start, {});
        return *window;
    }
};

// The menus' texts as shown, without their access keys' marks.
QStringList menu_titles(MainWindow& window) {
    QStringList titles;
    for (QAction* action : window.menuBar()->actions()) {
        titles << keyboard::shown_text(action->text());
    }
    return titles;
}

QStringList item_texts(MainWindow& window, int menu) {
    QStringList texts;
    for (QAction* action : window.menuBar()->actions().at(menu)->menu()->actions()) {
        if (!action->isSeparator()) {
            texts << keyboard::shown_text(action->text());
        }
    }
    return texts;
}

}  // namespace

class TranslationTest : public QObject {
    Q_OBJECT

private slots:
    void the_main_window_speaks_german() {
        TranslationProgram program;
        MainWindow& window = program.start();
        QCOMPARE(menu_titles(window), (QStringList{"Datei", "Optionen", "Werkzeuge", "Hilfe"}));
        QCOMPARE(item_texts(window, 0).first(), QStringLiteral("Datei öffnen         [STRG + O]"));
        QCOMPARE(window.controls().start_job->text(), QStringLiteral("Auftrag starten"));
        // Accessible names follow the shown text.
        QCOMPARE(window.menuBar()->actions().at(0)->menu()->accessibleName(), QStringLiteral("Datei"));
    }

    void formats_and_commands_stay_as_they_are() {
        TranslationProgram program;
        MainWindow& window = program.start();
        // The codec labels are the command's and the job line's words.
        QComboBox* codecs = window.controls().codec_selector;
        QVERIFY(codecs->findText("E-AC3") >= 0);
        QVERIFY(codecs->findText("FLAC") >= 0);
        // config.ini keeps its keys and words.
        window.open_settings_window();
        auto* settings = qobject_cast<GeneralSettingsWindow*>(window.general_settings_window());
        QVERIFY(settings);
        QCOMPARE(settings->controls().notebook->tabText(0), QStringLiteral(" Pfade "));
        settings->controls().keep_tags->setChecked(true);
        QCOMPARE(program.config_value("output", "keep_tags"), QStringLiteral("yes"));
        settings->close();
    }

    // Titles, captions, headings and hover hints speak German and the accessible names follow them;
    // the choice labels are profiles.ini's words and stay English.
    void a_codec_window_speaks_german_and_keeps_its_choices() {
        test::CodecWindowProgram program;
        CodecWindow* window = program.open(QStringLiteral("E-AC3"));
        QVERIFY(window != nullptr);
        QCOMPARE(window->windowTitle(), QStringLiteral("E-AC3-Einstellungen"));
        const QList<QPair<QString, QString>> captions = {
            {kChannelVariable, "Kanäle :"},
            {kSampleRateVariable, "Abtastrate :"},
            {kVolumeVariable, "Lautstärke :"},
            {kAtempoVariable, "Tempoänderung :"},
            {"eac3_spinbox", "Bitrate :"},
            {"dialogue_level", "Dialogpegel (dB) :"},
            {"lt_rt_center_mix", "Lt/Rt-Center-\nMischpegel :"},
        };
        for (const auto& [variable, caption] : captions) {
            QCOMPARE(window->label(variable)->text(), caption);
            QCOMPARE(window->control(variable)->accessibleName(), accessible_text(caption));
        }
        QCOMPARE(window->apply_button()->text(), QStringLiteral("Übernehmen"));
        QLabel* heading = window->findChild<QLabel*>(QStringLiteral("grooved_heading"));
        QVERIFY(heading != nullptr);
        QVERIFY(heading->text().startsWith(QStringLiteral("- - - ")));
        QVERIFY(heading->text().contains(QStringLiteral(" Erweiterte Einstellungen - - ")));
        QVERIFY(
            heading->text().endsWith(QStringLiteral("\n *Alle Einstellungen unten stehen auf Standard*")));
        QStringList hints;
        for (HoverTip* tip : window->findChildren<HoverTip*>()) {
            hints << tip->text();
        }
        QVERIFY(hints.contains(QStringLiteral("Rechtsklick für weitere Optionen")));

        auto* channels = qobject_cast<QComboBox*>(window->control(kChannelVariable));
        QCOMPARE(channels->currentText(), QStringLiteral("Original"));
        QVERIFY(channels->findText(QStringLiteral("5.1 (Surround)")) >= 0);
        window->close();
        test::CodecWindowProgram::settle();

        // A caption a codec's rule changes is translated too: MP3's VBR turns Bitrate into Quality.
        CodecWindow* mp3 = program.open(QStringLiteral("MP3"));
        QVERIFY(mp3 != nullptr);
        auto* vbr = qobject_cast<QCheckBox*>(mp3->control(QStringLiteral("mp3_vbr")));
        QVERIFY(vbr != nullptr);
        QCOMPARE(vbr->text(), QStringLiteral("VBR"));
        if (vbr->isChecked()) {
            vbr->click();
        }
        QCOMPARE(mp3->label(kBitrateVariable)->text(), QStringLiteral("Bitrate :"));
        vbr->click();
        QCOMPARE(mp3->label(kBitrateVariable)->text(), QStringLiteral("Qualität :"));
        QCOMPARE(mp3->control(kBitrateVariable)->accessibleName(), QStringLiteral("Qualität :"));
        mp3->close();
        test::CodecWindowProgram::settle();
    }

    void french_is_compiled_in() {
        QTranslator french;
        QVERIFY(french.load(QLocale(QLocale::French, QLocale::France), "sonabrel", "_", ":/i18n"));
        QCOMPARE(french.translate("sonabrel::MainWindow", "File"), QStringLiteral("Fichier"));
        QCOMPARE(french.translate("sonabrel::MainWindow", "Start Job"), QStringLiteral("Lancer la tâche"));
        QCOMPARE(french.translate("CodecDescription", "Sample Rate :"),
                 QStringLiteral("Fréquence d'échantillonnage :"));
        QTranslator english;
        QVERIFY(!english.load(QLocale(QLocale::English, QLocale::UnitedStates), "sonabrel", "_", ":/i18n"));
    }
};

// The program's language comes from the locale the environment names, read once as the
// application starts: it is set here before anything reads it, as a user's session sets it.
static int translation_suite_main(int argc, char** argv) {
    qputenv("LANG", "de_DE.UTF-8");
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"}) {
        qunsetenv(name);
    }
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    install_translations(app);
    TranslationTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
SONABREL_GUI_SUITE_MAIN(translation_suite_main);

#include "translation_test.moc"
