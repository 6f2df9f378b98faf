/*
 * Opens the stream viewer through its host with a fixed probe report and checks its text,
 * background, copy menu and stored position. ViewerSetup supplies what a host needs: a temporary
 * workspace, settings kept on disk, and a desktop that records the clipboard. The host shows the
 * report in one window and reuses it while it is open; closing it writes the position to
 * config.ini when the flag is "yes". The tests declare the setup before the host, so the host,
 * which is given the setup's members, is destroyed first.
 */
#include "gui/source/stream_viewer.h"
#include "gui_suite.h"

#include "core/settings/ini_file.h"
#include "core/settings/ini_schema.h"
#include "core/source/media_probe.h"
#include "core/source/stream_blocks.h"
#include "gui/widgets/keyboard_access.h"
#include "scripted_dialogs.h"

#include <QAction>
#include <QDir>
#include <QImage>
#include <QMenu>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>

using namespace sonabrel;

namespace {

const QString kFlag = QStringLiteral("audio window - view streams");
// Spelled out rather than built with keys::window_position(), which ViewerSetup uses for writing,
// so the two must agree on the name in the file.
const QString kPosition = QStringLiteral("audio window - view streams - position");

// Hands out a fixed two-track report for any path.
class FakeProbe final : public MediaProbe {
public:
    // The path is ignored, so the tests can name files that do not exist. The tracks fill in
    // different fields: the first has channels, the second a language.
    MediaReport probe(const QString&) const override {
        MediaReport report;
        report.readable = true;
        report.audio_count = 2;
        AudioTrackReport first;
        first.stream_identifier = {QStringLiteral("0"), {}};
        first.channels = {QStringLiteral("6"), {QStringLiteral("6 channels")}};
        first.forced = {QStringLiteral("No"), {}};
        AudioTrackReport second;
        second.stream_identifier = {QStringLiteral("1"), {}};
        second.language = {QStringLiteral("en"), {QStringLiteral("English"), QStringLiteral("eng")}};
        report.audio = {first, second};
        return report;
    }
};

struct ViewerSetup {
    QTemporaryDir dir;
    test::RecordingDesktop desktop;
    FakeProbe probe;
    QWidget main_window;
    std::unique_ptr<SettingsService> settings;

    ViewerSetup(const QString& flag = QStringLiteral("yes"), const QString& position = QString()) {
        const Workspace space = workspace();
        QDir(dir.path()).mkpath(QStringLiteral("Runtime"));
        settings = std::make_unique<SettingsService>(space);
        QVERIFY(settings->store({{keys::window_flag(kFlag), flag}, {keys::window_position(kFlag), position}})
                    .ok());
    }
    Workspace workspace() const { return Workspace(dir.path()); }
    // Reads config.ini afresh instead of asking settings, so the tests see what reached the disk.
    QString stored_position() const {
        return read_ini(workspace().config_ini()).value_or(kSaveWindowLocations, kPosition);
    }
};

QAction* menu_entry(StreamViewer* viewer, const QString& text) {
    for (QAction* action : viewer->context_menu()->actions()) {
        // Compares the text as shown_text() gives it, not the raw action text; the first match
        // wins, and nullptr means there is no such entry.
        if (keyboard::shown_text(action->text()) == text) {
            return action;
        }
    }
    return nullptr;
}

}  // namespace

class StreamViewerTest : public QObject {
    Q_OBJECT

private slots:
    void filling_twice_shows_the_blocks_once() {
        ViewerSetup setup;
        StreamViewerHost host(*setup.settings, setup.desktop, setup.probe, &setup.main_window);
        host.show_streams_mediainfo_function(QStringLiteral("/a/film.mkv"));
        QPointer<StreamViewer> first = host.window();
        QVERIFY(first);
        QCOMPARE(first->windowTitle(), QStringLiteral("Audio Streams"));
        QCOMPARE(first->minimumSize(), first->maximumSize());  // not resizable
        const QString blocks = stream_blocks_text(setup.probe.probe(QString()));
        QCOMPARE(first->text(), blocks);

        const QPoint place = first->pos();
        // A second call must refill the same window instead of adding to it: two tracks give two
        // "Track#" lines, and appending would give four.
        host.show_streams_mediainfo_function(QStringLiteral("/a/film.mkv"));
        QCOMPARE(host.window(), first.data());
        QCOMPARE(first->text(), blocks);
        QCOMPARE(first->text().count(QStringLiteral("Track#")), 2);
        QCOMPARE(first->pos(), place);
        QVERIFY(setup.desktop.clipboard.isEmpty());  // opening never touches the clipboard
    }

    void window_background_is_the_common_dark_grey() {
        ViewerSetup setup;
        StreamViewerHost host(*setup.settings, setup.desktop, setup.probe, &setup.main_window);
        host.show_streams_mediainfo_function(QStringLiteral("/a/film.mkv"));
        const QImage shot = host.window()->grab().toImage();
        // The window's own margin, outside the frame: the toolkit's light grey before.
        QCOMPARE(QColor(shot.pixel(2, 2)), QColor(0x43, 0x45, 0x47));
        // width - 3 is the third pixel from the right, as 2 is the third from the left, so both
        // corners are sampled at the same depth.
        QCOMPARE(QColor(shot.pixel(shot.width() - 3, shot.height() - 3)), QColor(0x43, 0x45, 0x47));
    }

    void copy_entries_fill_the_clipboard() {
        ViewerSetup setup;
        StreamViewerHost host(*setup.settings, setup.desktop, setup.probe, &setup.main_window);
        host.show_streams_mediainfo_function(QStringLiteral("/a/film.mkv"));
        StreamViewer* viewer = host.window();
        QAction* selected = menu_entry(viewer, QStringLiteral("Copy Selected Text"));
        QAction* all = menu_entry(viewer, QStringLiteral("Copy All Text"));
        QVERIFY(selected && all);

        selected->trigger();  // nothing selected: nothing copied
        QVERIFY(setup.desktop.clipboard.isEmpty());
        QTextCursor cursor = viewer->text_area()->textCursor();
        // Position 81 must be the start of the first "Track#" line, since the selection runs from
        // there to the end of the next line. A change to the text above that line moves this
        // number. The expected copy joins the lines with "\n", whereas QTextCursor::selectedText()
        // separates them with U+2029.
        cursor.setPosition(81);
        cursor.movePosition(QTextCursor::EndOfLine, QTextCursor::KeepAnchor);
        cursor.movePosition(QTextCursor::Down, QTextCursor::KeepAnchor);
        cursor.movePosition(QTextCursor::EndOfLine, QTextCursor::KeepAnchor);
        viewer->text_area()->setTextCursor(cursor);
        selected->trigger();
        QCOMPARE(setup.desktop.clipboard,
                 QStringLiteral("Track#                        : 1\nChannels                      : 5.1"));
        all->trigger();
        QCOMPARE(setup.desktop.clipboard, viewer->text());
    }

    void closing_stores_the_position_only_when_asked() {
        {
            ViewerSetup setup;
            StreamViewerHost host(*setup.settings, setup.desktop, setup.probe, &setup.main_window);
            host.show_streams_mediainfo_function(QStringLiteral("/a/film.mkv"));
            host.window()->move(40, 50);
            host.exit_stream_window();
            // The window may go only when the event loop runs, so the test waits before it reads
            // the file.
            QTRY_VERIFY(!host.window());
            // The stored form is WIDTHxHEIGHT+X+Y; the size in front is left open here.
            QVERIFY(setup.stored_position().endsWith(QStringLiteral("+40+50")));
            host.exit_stream_window();  // nothing open: nothing happens

            // The next viewer opens where the last one closed.
            host.show_streams_mediainfo_function(QStringLiteral("/a/film.mkv"));
            QCOMPARE(host.window()->pos(), QPoint(40, 50));
            host.exit_stream_window();
        }
        // A fresh setup with the flag "no", closed through the window itself rather than the host:
        // the position must stay empty.
        ViewerSetup setup(QStringLiteral("no"));
        StreamViewerHost host(*setup.settings, setup.desktop, setup.probe, &setup.main_window);
        host.show_streams_mediainfo_function(QStringLiteral("/a/film.mkv"));
        host.window()->close();
        QTRY_VERIFY(!host.window());
        QCOMPARE(setup.stored_position(), QString());
    }
};

SONABREL_GUI_SUITE(StreamViewerTest);
#include "stream_viewer_test.moc"
