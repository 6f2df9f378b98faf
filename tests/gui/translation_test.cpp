// The program in German: started as main() starts it with LANG=de_DE.UTF-8 (and no LC_ALL,
// LC_MESSAGES or LANGUAGE to override it), its menus, buttons and windows speak German, while what
// is a format or a command stays as it is: the job's command, config.ini's keys and the codec
// labels. French is compiled in too.
#include "app/program_start.h"
#include "core/settings/ini_file.h"
#include "gui/shell/main_window.h"
#include "gui/shell/start_up.h"
#include "gui/tools/general_settings_window.h"
#include "gui/widgets/hover_button.h"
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

struct Program : test::Program {
    MainWindow& start() {
        window.reset();
        const StartUp start = prepare_workspace(workspace());
        use_ffmpeg();
        start_core();
        window = open_main_window(services(), start, {});
        return *window;
    }
};

QStringList menu_titles(MainWindow& window) {
    QStringList titles;
    for (QAction* action : window.menuBar()->actions()) {
        titles << action->text();
    }
    return titles;
}

QStringList item_texts(MainWindow& window, int menu) {
    QStringList texts;
    for (QAction* action : window.menuBar()->actions().at(menu)->menu()->actions()) {
        if (!action->isSeparator()) {
            texts << action->text();
        }
    }
    return texts;
}

}  // namespace

class TranslationTest : public QObject {
    Q_OBJECT

private slots:
    void the_main_window_speaks_german() {
        Program program;
        MainWindow& window = program.start();
        QCOMPARE(menu_titles(window), (QStringList{"Datei", "Optionen", "Werkzeuge", "Hilfe"}));
        QCOMPARE(item_texts(window, 0).first(), QStringLiteral("Datei öffnen         [STRG + O]"));
        QCOMPARE(window.controls().start_job->text(), QStringLiteral("Auftrag starten"));
        // Accessible names follow the shown text.
        QCOMPARE(window.menuBar()->actions().at(0)->menu()->accessibleName(), QStringLiteral("Datei"));
    }

    void formats_and_commands_stay_as_they_are() {
        Program program;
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

    void french_is_compiled_in() {
        QTranslator french;
        QVERIFY(french.load(QLocale(QLocale::French, QLocale::France), "sonabrel", "_", ":/i18n"));
        QCOMPARE(french.translate("sonabrel::MainWindow", "File"), QStringLiteral("Fichier"));
        QCOMPARE(french.translate("sonabrel::MainWindow", "Start Job"), QStringLiteral("Lancer la tâche"));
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
