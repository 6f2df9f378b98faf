/*
 * Starts the program with files on its command line and checks the result: a film is loaded into
 * the main window's controls, while a file that cannot be used brings up a message box and leaves
 * the controls empty. start() may return before the file has been handled, so the tests wait on
 * the event loop before they look. The media made in initTestCase() is shared, but each test that
 * opens a window builds its own StartProgram.
 */
#include "app/program_start.h"
#include "core/codecs/settings_state.h"
#include "core/settings/ini_file.h"
#include "core/source/mediainfo_probe.h"
#include "gui/codecs/codec_window.h"
#include "gui/codecs/codec_window_host.h"
#include "gui/shell/main_window.h"
#include "gui/shell/start_up.h"
#include "gui/widgets/hover_button.h"
#include "gui_suite.h"
#include "media_fixtures.h"
#include "program.h"
#include "required.h"
#include "scripted_dialogs.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace sonabrel;

namespace {

// Starts as the program's main() does: start-up's messages and the files named on its command line.
struct StartProgram : test::Program {
    // The order matters: the old window goes before anything is set up again, and the core is
    // started before services() is handed to the new window. The reference returned is to the
    // window held here, so it is dead after the next start() or once this object is gone.
    MainWindow& start(const QStringList& files) {
        window.reset();
        const StartUp start = prepare_workspace(workspace());
        use_ffmpeg();
        start_core();
        window = open_main_window(services(), start, files);
        return *window;
    }
};

}  // namespace

// Qt Test runs the private slots in the order they are declared, initTestCase() first; a slot
// ending in _data fills the table for the test of the same name.
class ProgramStartTest : public QObject {
    Q_OBJECT

    QTemporaryDir media;
    QString film;  // one video, two audio tracks
    QString text_file;

private slots:
    void initTestCase() {
        // Three inputs are generated: 0 is the video, 1 and 2 are the tones. Each needs its own
        // -map, because ffmpeg left to itself picks one audio stream, and the tests count on two.
        film =
            test::make_media(media.path(), "film with a name.mkv",
                             test::lavfi_video(0.5) + test::lavfi_sine(0.5) + test::lavfi_sine(0.5, 44100) +
                                 QStringList{"-map", "0:v", "-map", "1:a", "-map", "2:a", "-c:v", "mpeg4",
                                             "-c:a:0", "ac3", "-c:a:1", "aac"});
        QVERIFY(!film.isEmpty());
        text_file = media.filePath("notes.txt");
        QFile notes(text_file);
        QVERIFY(notes.open(QIODevice::WriteOnly));
        notes.write("not media\n");
    }

    void file_on_the_command_line_is_taken_in() {
        StartProgram program;
        MainWindow& window = program.start({film, text_file});
        const auto& ui = window.controls();
        QVERIFY(window.isVisible());
        // Taken in once the event loop runs, as Open File takes a chosen file; the second file is
        // left alone, as a drop of several files leaves all but the first. (The wait is long only
        // for a busy machine.)
        QTRY_COMPARE_WITH_TIMEOUT(ui.input_entry->text(), film, 60000);
        QVERIFY(ui.codec_selector->isEnabled());
        QCOMPARE(window.draft().track_count, 2);
        QVERIFY(program.dialogs.calls.isEmpty());

        // Choosing the encoder builds the output name from the input: same folder, same base name,
        // then "._new_" and the codec's extension.
        window.encoder_changed("FLAC");
        QCOMPARE(ui.output_entry->text(), media.filePath("film with a name._new_.flac"));
        QVERIFY(ui.codec_settings->isEnabled());

        // click() on a disabled button does nothing, so the button is checked as enabled first.
        ui.codec_settings->click();
        CodecWindow* codec_window = window.codec_windows().audio_window();
        QVERIFY(codec_window != nullptr);
        auto* tracks = qobject_cast<QComboBox*>(codec_window->control(kTrackVariable));
        QVERIFY(tracks != nullptr);
        QCOMPARE(tracks->count(), 2);
        QVERIFY(tracks->itemText(0).startsWith("Track #1  |  "));
        QVERIFY(tracks->itemText(1).startsWith("Track #2  |  "));
    }

    void program_icon_comes_in_two_sizes() {
        const QList<QSize> sizes = program_icon().availableSizes();
        QVERIFY2(sizes.contains(QSize(64, 64)) && sizes.contains(QSize(256, 256)),
                 qPrintable(QString::number(sizes.size())));
    }

    // The boxes are those of Open File, over the window that is already on screen.
    void refused_files_get_the_windows_messages_data() {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text_start");
        QTest::addColumn<QString>("kind");
        QTest::newRow("no audio") << QStringLiteral("notes.txt") << QStringLiteral("No Audio Streams")
                                  << QStringLiteral("notes.txt\":\n\nDoes not contain any audio streams!")
                                  << QStringLiteral("inform");
        QTest::newRow("missing") << QStringLiteral("gone.mkv") << QStringLiteral("Error")
                                 << QStringLiteral("gone.mkv\":\n\nCould not be read: ")
                                 << QStringLiteral("error");
    }

    void refused_files_get_the_windows_messages() {
        QFETCH(QString, argument);
        QFETCH(QString, title);
        QFETCH(QString, text_start);
        QFETCH(QString, kind);
        StartProgram program;
        MainWindow& window = program.start({media.filePath(argument)});
        QTRY_VERIFY_WITH_TIMEOUT(!program.dialogs.calls.isEmpty(), 60000);
        QCOMPARE(program.dialogs.calls.last().title, title);
        // The folder is put in front of the whole of text_start, so its leading file name becomes
        // a full path and its quote closes the one added here. Only the start is compared; for the
        // missing file a reason follows that is left open.
        QVERIFY2(program.dialogs.calls.last().text.startsWith("\"" + media.filePath(text_start)),
                 qPrintable(program.dialogs.calls.last().text));
        QCOMPARE(program.dialogs.calls.last().kind, kind);
        QVERIFY(window.controls().input_entry->text().isEmpty());
        QVERIFY(!window.controls().codec_selector->isEnabled());
    }
};

SONABREL_GUI_SUITE(ProgramStartTest);
#include "program_start_test.moc"
