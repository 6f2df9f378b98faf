#include "gui/shell/error_window.h"
#include "core/app/links.h"
#include "core/jobs/log_housekeeping.h"
#include "core/logging/error_reporting.h"
#include "core/logging/program_log.h"
#include "core/settings/ini_file.h"
#include "core/source/mediainfo_probe.h"
#include "gui/codecs/hover_tip.h"
#include "gui/shell/application.h"
#include "gui/shell/error_reporting_session.h"
#include "gui/shell/error_windows.h"
#include "gui/shell/main_window.h"
#include "gui/shell/start_up.h"
#include "gui/widgets/hover_button.h"
#include "gui/widgets/theme.h"
#include "gui_suite.h"
#include "scripted_dialogs.h"

#include <QAction>
#include <QDir>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <cstdio>
#include <stdexcept>

using namespace sonabrel;

namespace {

// A file that can't be opened yields a marker instead of an empty array, so a failed comparison
// tells a missing log from an empty one.
QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// The log without the offscreen platform's own warnings ("This plugin does not support raise()"),
// which are recorded like every Qt warning.
QByteArray without_qt_warnings(const QByteArray& log) {
    QByteArray kept;
    for (const QByteArray& line : log.split('\n')) {
        if (!line.startsWith("Warning: This plugin")) {
            kept += line + '\n';
        }
    }
    // Splitting text that ends in a newline gives a last empty piece, and the loop adds a newline
    // to that one too. For example "a\nb\n" splits into "a", "b" and "", is rebuilt as "a\nb\n\n",
    // and loses the surplus newline here. An empty log likewise comes back empty.
    kept.chop(1);
    return kept;
}

// A run's error reporting in a temporary working folder, with every hook but the crash report.
struct Run {
    // Members are destroyed in reverse order, so the session goes first, while the dialogs, the
    // desktop and the folder holding its log still exist. Keep the session last.
    QTemporaryDir dir;
    test::ScriptedDialogs dialogs;
    test::RecordingDesktop desktop;
    std::unique_ptr<ErrorReportingSession> session;

    // The start-up order of the program: folders, INI files and log pruning first.
    Run() {
        prepare_workspace(Workspace(dir.path()));
        session = start_error_reporting(Workspace(dir.path()), dialogs, desktop);
    }

    ErrorLogger& logger() { return session->reporting->logger(); }
    // Null as long as no window is open. Fetch it anew after a close instead of keeping the old
    // pointer.
    ErrorWindow* window() const { return session->windows->window(); }
    QByteArray log() const { return without_qt_warnings(contents(session->reporting->log_path())); }
};

}  // namespace

// QTest runs each private slot as a test. The slots build their own folder and logger, so no log
// text or window carries over from one to the next.
class ErrorWindowTest : public QObject {
    Q_OBJECT

private slots:
    void window_shows_pieces_trimmed_while_the_file_holds_them_exactly() {
        Run run;
        QVERIFY(run.session->reporting);
        QVERIFY(run.window() == nullptr);
        // The pieces cover leading blanks, trailing blanks, a line of blanks only and an empty
        // string, the cases where trimmed and exact text differ.
        const QStringList pieces = {"Traceback (most recent call last):\n",
                                    "  File \"a.cpp\", line 1, in f\n", "   \n", "ValueError: bad value  \n",
                                    ""};
        for (const QString& piece : pieces) {
            run.logger().write(piece);
        }
        QTRY_VERIFY(run.window() != nullptr);
        // Each of the five pieces is expected trimmed and followed by one newline. The blank third
        // piece therefore leaves an empty line, and the empty last one adds the second newline at
        // the end.
        QTRY_COMPARE(run.window()->text(), QStringLiteral("Traceback (most recent call last):\n"
                                                          "File \"a.cpp\", line 1, in f\n\n"
                                                          "ValueError: bad value\n\n"));
        QCOMPARE(run.log(), pieces.join(QString()).toUtf8());

        ErrorWindow* window = run.window();
        QCOMPARE(window->windowTitle(), QStringLiteral("Traceback Error(s)"));
        QCOMPARE(window->windowModality(), Qt::ApplicationModal);
        const QSize screen = QGuiApplication::primaryScreen()->size();
        // The window is 600 by 400 and centred, so half of each size is taken off the middle of
        // the screen: on 1920 by 1080 its corner lies at 660, 340.
        QCOMPARE(window->geometry(), QRect(screen.width() / 2 - 300, screen.height() / 2 - 200, 600, 400));
        QVERIFY(window->text_area()->isReadOnly());
        QCOMPARE(window->force_close_button()->text(), QStringLiteral("Force Close Program"));
        QCOMPARE(window->report_button()->text(), QStringLiteral("Report Error"));
        const auto tips = window->text_area()->viewport()->findChildren<HoverTip*>();
        QCOMPARE(tips.size(), 1);
        QCOMPARE(tips.first()->text(), QStringLiteral("Right click to copy"));
        QCOMPARE(tips.first()->delay_ms(), 1200);

        window->report_button()->click();
        QCOMPARE(run.desktop.opened_urls, QList<QUrl>({QUrl(links::kReportIssue)}));
        window->copy_to_clipboard();
        // The copied text lacks the two newlines that end the window's text, but keeps the empty
        // line in the middle.
        QCOMPARE(run.desktop.clipboard, QStringLiteral("Traceback (most recent call last):\n"
                                                       "File \"a.cpp\", line 1, in f\n\n"
                                                       "ValueError: bad value"));
    }

    void a_failure_after_the_window_was_closed_opens_a_fresh_one() {
        Run run;
        run.logger().write("first failure\n");
        QTRY_VERIFY(run.window() != nullptr);
        // The QPointer turns null when the window is destroyed, so waiting for that proves that
        // closing deletes it rather than hiding it. Without this wait the next check could be met
        // by the old window.
        QPointer<ErrorWindow> first = run.window();
        first->close();
        QTRY_VERIFY(first.isNull());
        run.logger().write("second failure\n");
        QTRY_VERIFY(run.window() != nullptr);
        // The fresh window starts with the new failure only, while the log keeps both.
        QCOMPARE(run.window()->text(), QStringLiteral("second failure\n"));
        QCOMPARE(run.log(), QByteArray("first failure\nsecond failure\n"));
    }

    void an_exception_thrown_in_a_slot_is_reported_and_the_program_goes_on() {
        Run run;
        QPushButton button(QStringLiteral("Throw"));
        int clicks = 0;
        connect(&button, &QPushButton::clicked, [&clicks] {
            // The count goes up before the throw, so the failed first click is included and the
            // second, which doesn't throw, brings it to 2.
            if (++clicks == 1) {
                throw std::runtime_error("the tool could not be started");
            }
        });
        button.show();
        QTest::mouseClick(&button, Qt::LeftButton);
        QTRY_VERIFY(run.window() != nullptr);
        QVERIFY(run.window()->text().contains("the tool could not be started"));
        // The log entry names the receiving widget's class and the event being handled. It is the
        // release, because a button emits clicked when the mouse button comes up.
        QVERIFY(run.log().contains(
            "Unhandled exception in an event handler (QPushButton, event MouseButtonRelease):\n"
            "the tool could not be started\n"));
        QTest::mouseClick(&button, Qt::LeftButton);  // still alive and answering
        QCOMPARE(clicks, 2);
    }

    void the_error_stream_reaches_log_and_window_but_qt_warnings_only_the_log() {
        Run run;
        qWarning("QFont::setPointSize: Point size <= 0 (0), must be greater than 0");
        std::fprintf(stderr, "Fontconfig warning: ignoring UTF-8: not a valid region tag\n");
        QTest::qWait(400);  // long enough for the error stream's reader to pass its lines on
        // That no window opens can't be polled for, since the check would pass at once; hence the
        // fixed wait before it.
        QVERIFY(run.window() == nullptr);
        QVERIFY(run.log().contains(
            "Warning: QFont::setPointSize: Point size <= 0 (0), must be greater than 0\n"));
        // Lines from the error stream arrive through a reader, so the log is polled. Once the
        // Fontconfig line is in it, the window is checked again: this line is logged without
        // opening one.
        QTRY_VERIFY(run.log().contains("Fontconfig warning"));
        QVERIFY(run.window() == nullptr);

        // An ordinary line on the same stream does open a window, and the text compared below
        // shows that the earlier warnings were not held back for it.
        std::fprintf(stderr, "libfoo: could not decode frame 12\n");
        QTRY_VERIFY(run.window() != nullptr);
        QCOMPARE(run.window()->text(), QStringLiteral("libfoo: could not decode frame 12\n"));
        // A warning in the program's own category is shown as well as logged, unlike the plain
        // qWarning above, and carries the category name in its prefix.
        qCWarning(program_log) << "Could not store ffmpeg_path in config.ini";
        QTRY_VERIFY(
            run.window()->text().endsWith("Warning (sonabrel): Could not store ffmpeg_path in config.ini"));
        QVERIFY(
            run.log().endsWith("libfoo: could not decode frame 12\n"
                               "Warning (sonabrel): Could not store ffmpeg_path in config.ini\n"));
    }

    void force_close_asks_to_end_the_program() {
        QTemporaryDir dir;
        test::RecordingDesktop desktop;
        // The logger and windows are built directly, without a session, so the request is merely
        // counted by the spy and the test process keeps running. The windows object refers to the
        // logger and must be declared after it.
        auto logger = ErrorLogger::create(dir.path(), QDateTime::currentDateTime());
        ErrorWindows windows(*logger, desktop);
        QSignalSpy force(&windows, &ErrorWindows::force_close_requested);
        logger->write("failure\n");
        QTRY_VERIFY(windows.window() != nullptr);
        windows.window()->force_close_button()->click();
        QCOMPARE(force.count(), 1);
    }

    void clean_log_files_keeps_the_runs_own_error_log_and_says_so() {
        Run run;
        const Workspace workspace(run.dir.path());
        MediaInfoProbe probe;
        ProgramCore core(workspace, probe);
        MainWindow window(AppServices(core, run.dialogs, run.desktop));
        QVERIFY(window.menu_actions().clean_log_files->isEnabled());
        for (const char* name : {"manual_auto", "job_manager_single", "job_manager_multi", "error_logs"}) {
            // Opening for writing doesn't create folders, so this also requires that Run has
            // already made all four. The file is closed at the end of each pass, before any
            // cleaning starts.
            QFile file(QDir(workspace.logs_folder(name)).filePath("old.txt"));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("old");
        }

        // The first round answers no to the question, and the old file has to survive.
        run.dialogs.answers.enqueue(false);
        window.menu_actions().clean_log_files->trigger();
        QVERIFY(QFile::exists(QDir(workspace.logs_folder("manual_auto")).filePath("old.txt")));

        // Clearing drops the calls recorded in the first round, so the two expected below are the
        // question and the closing message of the second.
        run.dialogs.clear();
        run.dialogs.answers.enqueue(true);
        window.menu_actions().clean_log_files->trigger();
        QCOMPARE(run.dialogs.calls.size(), 2);
        QCOMPARE(run.dialogs.calls[0].title, QStringLiteral("Warning"));
        QCOMPARE(run.dialogs.calls[0].text, QStringLiteral("Are you sure you want to delete all log files?"));
        QCOMPARE(run.dialogs.calls[1].kind, QStringLiteral("inform"));
        QCOMPARE(run.dialogs.calls[1].title, QStringLiteral("Info"));
        QCOMPARE(run.dialogs.calls[1].text,
                 QStringLiteral("All log directories have been cleaned, other then file in use"));
        // The folder held both old.txt and the log of the running session; only the latter may
        // remain.
        QCOMPARE(QDir(workspace.logs_folder("error_logs")).entryList(QDir::Files),
                 QStringList({QFileInfo(run.session->reporting->log_path()).fileName()}));
        QVERIFY(QDir(workspace.logs_folder("job_manager_multi")).isEmpty());
    }

    void render_the_error_window() {
        const QString folder = qEnvironmentVariable("SONABREL_RENDER_DIR");
        // Skipping comes before the Run is built, so an ordinary test run starts no session here.
        if (folder.isEmpty()) {
            QSKIP("set SONABREL_RENDER_DIR to a folder to get a picture of the error window");
        }
        QVERIFY(QDir().mkpath(folder));
        Run run;
        for (const char* piece :
             {"Unhandled exception in an event handler (QPushButton, event MouseButtonRelease):\n"
              "the tool could not be started\n",
              "\n",
              "Warning (sonabrel): Could not store ffmpeg_path in config.ini: the disk is "
              "full and nothing more can be written to it\n"}) {
            run.logger().write(QString::fromUtf8(piece));
        }
        QTRY_VERIFY(run.window() != nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(run.window()));
        QTest::qWait(200);
        // Only the saving is checked. The picture is compared with nothing and is meant to be
        // looked at.
        QVERIFY(run.window()->grab().save(QDir(folder).filePath("error_window.png")));
    }
};

// The application object must exist before any widget and outlive the test object, which the order
// of declaration ensures. The result is QTest's count of failures, so zero means success.
static int error_window_suite_main(int argc, char** argv) {
    sonabrel::Application app(argc, argv);
    sonabrel::theme::apply(app);
    ErrorWindowTest test;
    return QTest::qExec(&test, argc, argv);
}
SONABREL_GUI_SUITE_MAIN(error_window_suite_main);

#include "error_window_test.moc"
