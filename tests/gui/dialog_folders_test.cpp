// Open File, the batch window's Add Files and Save File open in the folder they last took a file from
// (config.ini [dialog_folders]), and the open dialogs offer the media files first.
#include "core/settings/ini_file.h"
#include "gui/queue/batch_window.h"
#include "gui/shell/main_window.h"
#include "gui/shell/start_up.h"
#include "gui/widgets/hover_button.h"
#include "gui_suite.h"
#include "program.h"
#include "scripted_dialogs.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace sonabrel;

namespace {

// Runs the program against one workspace that outlives its windows, so a test can call start()
// twice and see what survived in config.ini.
struct DialogFoldersProgram : test::Program {
    MainWindow& start() {
        // An earlier start's window goes before the core is started again, which makes a second
        // call act as a restart. References to the old window are dead from here on.
        window.reset();
        prepare_workspace(workspace());
        use_ffmpeg();
        start_core();
        MainWindow& main = make_window();
        main.show();
        // Drops dialogs recorded during start-up, so calls.first() is the first one the test
        // itself opens.
        dialogs.clear();
        return main;
    }
    QString remembered(const QString& key) const { return config_value("dialog_folders", key); }
};

// The remembered folders are stored with native separators while the dialogs receive Qt's forward
// slashes, so expected ini values pass through here and expected dialog paths do not.
QString native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

}  // namespace

// Each test builds its own program, while the two folders of sample files are shared and stay
// unchanged.
class DialogFoldersTest : public QObject {
    Q_OBJECT

    QTemporaryDir files;
    QString notes;      // a file the program does not take: choosing it is still choosing its folder
    QString elsewhere;  // a second folder

    // Creates the parent folders first, because QFile::open does not make them. The text content
    // is what gets the file refused as having no audio streams.
    QString make_file(const QString& relative) const {
        const QString path = files.filePath(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write("no media\n");
        return path;
    }

private slots:
    void initTestCase() {
        notes = make_file("notes.txt");
        elsewhere = QFileInfo(make_file("elsewhere/other.txt")).absolutePath();
    }

    void open_dialogs_offer_media_files_first_in_both_cases() {
        DialogFoldersProgram program;
        MainWindow& window = program.start();
        window.menu_actions().open_file->trigger();
        const QString filter = program.dialogs.calls.first().filter;
        // Qt separates the entries of a filter string with two semicolons, so two entries give a
        // list of two.
        const QStringList types = filter.split(";;");
        QCOMPARE(types.size(), 2);
        QVERIFY(types.first().startsWith("Media files (*."));
        for (const char* pattern : {"*.mkv", "*.MKV", "*.mp4", "*.MP4", "*.flac", "*.FLAC", "*.m4a", "*.ac3",
                                    "*.dts", "*.opus", "*.wav", "*.mka", "*.ts"}) {
            // A pattern counts when it stands between blanks, first after the bracket or last
            // before it. The delimiters matter: a bare search for *.ts would also be met by a
            // longer extension such as *.tsv.
            QVERIFY2(types.first().contains(QString(" ") + pattern + " ") ||
                         types.first().contains(QString("(") + pattern + " ") ||
                         types.first().endsWith(QString(" ") + pattern + ")"),
                     pattern);
        }
        QCOMPARE(types.last(), QString("All Files (*)"));

        window.batch_processing_input();
        auto* batch = qobject_cast<BatchWindow*>(window.batch_window());
        batch->add_files_button()->click();
        QCOMPARE(program.dialogs.calls.last().kind, QString("open_files"));
        QCOMPARE(program.dialogs.calls.last().filter, filter);
    }

    void open_file_starts_where_the_last_file_was_chosen() {
        DialogFoldersProgram program;
        MainWindow& window = program.start();
        // Nothing remembered: the root folder, as always.
        program.dialogs.file_answers.enqueue(notes);
        // The queued answer makes the dialog return notes.txt. Once the queue is empty, a dialog
        // acts as cancelled.
        window.menu_actions().open_file->trigger();
        QCOMPARE(program.dialogs.calls.first().kind, QString("open_file"));
        QCOMPARE(program.dialogs.calls.first().text, QDir::rootPath());
        // A file the program refuses was still chosen from that folder.
        QCOMPARE(program.dialogs.calls.last().title, QString("No Audio Streams"));
        QCOMPARE(program.remembered("open_file"), native(files.path()));

        program.dialogs.clear();
        window.menu_actions().open_file->trigger();  // cancelled: nothing changes
        // The dialog starts in the folder of the chosen file, not at the file itself.
        QCOMPARE(program.dialogs.calls.first().text, files.path());
        QCOMPARE(program.remembered("open_file"), native(files.path()));

        // Kept across starts, in config.ini.
        MainWindow& again = program.start();
        // Goes through the new window, since the second start destroyed the one behind the first
        // reference.
        again.menu_actions().open_file->trigger();
        QCOMPARE(program.dialogs.calls.first().text, files.path());
        // Each dialog keeps its own folder.
        QCOMPARE(program.remembered("batch_files"), QString());
        // Choosing a file in Open File must leave the keys of the other two dialogs unset, and an
        // unset key reads as an empty string.
        QCOMPARE(program.remembered("save_file"), QString());
    }

    void a_folder_that_went_away_gives_the_dialogs_first_start_again() {
        DialogFoldersProgram program;
        MainWindow& window = program.start();
        QTemporaryDir gone;
        const QString chosen = gone.filePath("x.txt");
        QFile made(chosen);
        QVERIFY(made.open(QIODevice::WriteOnly));
        made.close();
        program.dialogs.file_answers.enqueue(chosen);
        window.menu_actions().open_file->trigger();
        // Proves that the folder was stored. Without this check the root folder at the end could
        // simply mean that nothing had been remembered.
        QCOMPARE(program.remembered("open_file"), native(gone.path()));
        QVERIFY(gone.remove());
        program.dialogs.clear();
        window.menu_actions().open_file->trigger();
        // A remembered folder that no longer exists is passed over, and the dialog starts where it
        // would with no entry at all.
        QCOMPARE(program.dialogs.calls.first().text, QDir::rootPath());
    }

    void batch_add_files_starts_where_files_were_added_last() {
        DialogFoldersProgram program;
        MainWindow& window = program.start();
        window.batch_processing_input();
        auto* batch = qobject_cast<BatchWindow*>(window.batch_window());
        QVERIFY(batch != nullptr);
        QSignalSpy loaded(batch, &BatchWindow::loaded);
        // The two files lie in different folders, so the stored value shows which of them decides.
        program.dialogs.files_answers.enqueue({elsewhere + "/other.txt", notes});
        batch->add_files_button()->click();
        QCOMPARE(program.dialogs.calls.first().text, QString("/"));
        // QSignalSpy::wait needs an emission after it is called, so this relies on loading ending
        // in the event loop and not inside click().
        QVERIFY(loaded.wait(60000));
        // The folder of the first file chosen.
        QCOMPARE(program.remembered("batch_files"), native(elsewhere));
        program.dialogs.clear();
        batch->add_files_button()->click();
        QCOMPARE(program.dialogs.calls.first().text, elsewhere);
        QCOMPARE(program.remembered("open_file"), QString());
    }

    void save_file_starts_in_the_folder_saved_to_last_with_the_proposed_name() {
        DialogFoldersProgram program;
        MainWindow& window = program.start();
        JobDraft& draft = window.draft();
        draft.encoder = QStringLiteral("AC3");
        draft.autofilesave_dir_path = native(files.path());
        // Folder and name are set separately, because the dialog is expected to join them at first
        // and later to swap the folder while keeping the name.
        draft.autosavefilename = QStringLiteral("film.[Audio#1]");
        // Nothing remembered: the proposal's folder, as always.
        program.dialogs.file_answers.enqueue(elsewhere + "/mine.ac3");
        window.file_save();
        QCOMPARE(program.dialogs.calls.last().kind, QString("save_file"));
        QCOMPARE(program.dialogs.calls.last().text, files.path() + "/film.[Audio#1]");
        // The folder remembered is the one the user saved to, not the one proposed.
        QCOMPARE(program.remembered("save_file"), native(elsewhere));
        QCOMPARE(window.controls().output_entry->text(), native(elsewhere + "/mine.ac3"));

        program.dialogs.clear();
        window.file_save();  // cancelled
        // The folder comes from the last save but the name still comes from the draft:
        // film.[Audio#1], not mine.ac3.
        QCOMPARE(program.dialogs.calls.last().text, elsewhere + "/film.[Audio#1]");
        // Cancelling leaves the output chosen before in place.
        QCOMPARE(window.controls().output_entry->text(), native(elsewhere + "/mine.ac3"));
        QCOMPARE(program.remembered("open_file"), QString());
    }
};

SONABREL_GUI_SUITE(DialogFoldersTest);
#include "dialog_folders_test.moc"
