/*
 * Checks what a user is told when the desktop cannot open a folder or a web page. Both functions
 * under test receive a recording desktop and scripted dialogs, so no program is started and no
 * dialog waits for an answer. A success must show in the desktop's record and leave the dialogs
 * untouched; a failure must produce one error dialog with the exact text. The desktop's
 * opens_succeed switch selects between the two outcomes.
 */
#include "gui/widgets/desktop_opening.h"
#include "gui_suite.h"

#include "scripted_dialogs.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace sonabrel;

class DesktopOpeningTest : public QObject {
    Q_OBJECT

private slots:
    void folders_open_or_the_user_is_told_why_data() {
        QTest::addColumn<bool>("exists");
        QTest::addColumn<bool>("opener_works");
        QTest::addColumn<QString>("message");  // empty: opened without a word
        QTest::newRow("opened") << true << true << QString();
        QTest::newRow("no program opens folders")
            << true << false
            << "Could not open the folder:\n%1\n\nNo program to open folders was found. Install xdg-utils and a "
               "file manager.";
        // The opener would work here, so this message can only come from the missing folder.
        QTest::newRow("folder gone") << false << true << "The folder does not exist:\n%1";
    }

    void folders_open_or_the_user_is_told_why() {
        QFETCH(bool, exists);
        QFETCH(bool, opener_works);
        QFETCH(QString, message);
        QTemporaryDir dir;
        // The blank in the name shows that such a path reaches the desktop and the message whole.
        const QString folder = dir.filePath(QStringLiteral("out put"));
        if (exists) {
            QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("out put")));
        }
        test::ScriptedDialogs dialogs;
        test::RecordingDesktop desktop;
        desktop.opens_succeed = opener_works;
        open_folder_or_explain(desktop, dialogs, nullptr, folder);
        if (message.isEmpty()) {
            QVERIFY(dialogs.calls.isEmpty());
            QCOMPARE(desktop.opened_folders, QStringList{QDir::toNativeSeparators(folder)});
            return;
        }
        QCOMPARE(dialogs.calls.size(), 1);
        QCOMPARE(dialogs.calls.front().kind, QStringLiteral("error"));
        QCOMPARE(dialogs.calls.front().title, QStringLiteral("Error"));
        QCOMPARE(dialogs.calls.front().text, message.arg(QDir::toNativeSeparators(folder)));
    }

    // Uses one desktop for both halves: the clipboard must stay empty after the success, so the
    // address found there at the end comes from the failure.
    void a_web_page_that_cannot_open_is_told_and_its_address_kept() {
        test::ScriptedDialogs dialogs;
        test::RecordingDesktop desktop;
        const QUrl page(QStringLiteral("https://example.org/docs?page=1"));
        open_web_page_or_explain(desktop, dialogs, nullptr, page);
        QVERIFY(dialogs.calls.isEmpty());
        QVERIFY(desktop.clipboard.isEmpty());

        desktop.opens_succeed = false;
        open_web_page_or_explain(desktop, dialogs, nullptr, page);
        QCOMPARE(dialogs.calls.size(), 1);
        QCOMPARE(dialogs.calls.front().title, QStringLiteral("Error"));
        QCOMPARE(dialogs.calls.front().text,
                 QStringLiteral("Could not open the web page:\nhttps://example.org/docs?page=1\n\nNo web browser was "
                                "found. Install xdg-utils and a web browser. The address has been copied to the "
                                "clipboard."));
        QCOMPARE(desktop.clipboard, page.toString());
    }
};

SONABREL_GUI_SUITE(DesktopOpeningTest);
#include "desktop_opening_test.moc"
