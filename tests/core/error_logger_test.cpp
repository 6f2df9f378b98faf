/*
 * Checks the path of an error text from its source to the log file and the window. ErrorLogger
 * names and writes the file and hands pieces on through a signal, the message rules decide where a
 * Qt message goes, StderrTee picks up what is written to the error stream, and ErrorReporting ties
 * a logger to one run. The tests also cover what is left on disk afterwards, when a run ends and
 * when the logs are cleaned. Pieces for the window arrive through the event loop, so tests that
 * look at them need a core application and have to process events.
 */
#include "core/logging/error_logger.h"
#include "core/jobs/log_housekeeping.h"
#include "core/logging/error_reporting.h"
#include "core/logging/message_rules.h"
#include "core/logging/program_log.h"
#include "core/logging/stderr_tee.h"
#include "core_application.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMutex>
#include <QTemporaryDir>
#include <QThread>
#include <QtConcurrentRun>
#include <cstdio>

using namespace sonabrel;

namespace {

// A file that cannot be opened gives a marker instead of an empty array, so a missing log is not
// mistaken for an empty one.
QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Subfolders are left out, and sorting by name lets the result be compared with a fixed list.
QStringList files_in(const QString& folder) {
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

// Collects what the logger hands to the window, in order.
struct Shown {
    QStringList pieces;
    explicit Shown(ErrorLogger& logger) {
        // Without a context object the lambda runs directly in the thread that emits the signal,
        // so any delay seen by the tests comes from the logger itself. It captures this, so the
        // object must stay in place while pieces can still arrive.
        QObject::connect(&logger, &ErrorLogger::piece_written,
                         [this](const QString& piece) { pieces << piece; });
    }
};

// Processes events while polling, since queued pieces are not delivered otherwise. Reaching the
// limit is not reported, so callers check the condition again afterwards.
void wait_for(const std::function<bool()>& done, int limit_ms = 10000) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < limit_ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
}

}  // namespace

// The date is written as month, day and two-digit year, and 14:05:09 becomes 02.05.09 with nothing
// to mark the afternoon. Two starts twelve hours apart therefore ask for the same name, which the
// next test deals with.
TEST(ErrorLogger, NameFollowsTheStartOnTheTwelveHourClock) {
    EXPECT_EQ(error_log_name(QDateTime(QDate(2024, 3, 15), QTime(14, 5, 9))),
              "03-15-24 - 02.05.09-errorlog.txt");
}

TEST(ErrorLogger, ARunTwelveHoursLaterKeepsTheEarlierLog) {
    QTemporaryDir dir;
    const QDateTime morning(QDate(2026, 12, 15), QTime(8, 14, 39));
    auto first = ErrorLogger::create(dir.path(), morning);
    ASSERT_TRUE(first);
    first->write("morning failure\n", ErrorShow::LogOnly);
    // Twelve hours after 08:14:39 is 20:14:39, which is again written as 08.14.39. The name is
    // taken, so this log gets " (2)" and the third one " (3)".
    auto second = ErrorLogger::create(dir.path(), morning.addSecs(12 * 3600));
    auto third = ErrorLogger::create(dir.path(), morning);
    ASSERT_TRUE(second && third);
    // The numbered names come first because a blank sorts before a hyphen.
    EXPECT_EQ(files_in(dir.path()),
              QStringList({"12-15-26 - 08.14.39 (2)-errorlog.txt", "12-15-26 - 08.14.39 (3)-errorlog.txt",
                           "12-15-26 - 08.14.39-errorlog.txt"}));
    EXPECT_EQ(contents(first->path()), "morning failure\n");
}

TEST(ErrorLogger, AFolderThatCannotBeWrittenGivesAReason) {
    QTemporaryDir dir;
    QFile blocker(dir.filePath("error_logs"));
    // An ordinary file occupies the folder's path, so the folder can neither be created nor
    // written into, whatever rights the test runs with.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));  // a file where the folder should be
    QString error;
    EXPECT_FALSE(ErrorLogger::create(blocker.fileName(), QDateTime::currentDateTime(), &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(ErrorLogger, FileHoldsPiecesExactlyAndTheWindowGetsThemInOrderFromAllThreads) {
    test::ensure_core_application();
    QTemporaryDir dir;
    auto logger = ErrorLogger::create(dir.path(), QDateTime::currentDateTime());
    ASSERT_TRUE(logger);
    Shown shown(*logger);

    logger->write("Traceback (most recent call last):\n");
    logger->write("  File \"x\", line 3\n");
    // An empty piece still reaches the window as a piece of its own, although it adds nothing to
    // the file; it is counted below.
    logger->write("");
    logger->write("Qt chatter\n", ErrorShow::LogOnly);
    QList<QFuture<void>> workers;
    for (int t = 0; t < 4; ++t) {
        workers << QtConcurrent::run([&logger, t] {
            for (int i = 0; i < 50; ++i) {
                logger->write(QStringLiteral("worker %1 piece %2\n").arg(t).arg(i));
            }
        });
    }
    // Waiting here does not run the event loop, so the pieces of all four workers are still
    // pending when the next check looks at the window.
    for (auto& worker : workers) {
        worker.waitForFinished();
    }
    // Nothing reaches the window before the event loop runs: it is changed on its own thread.
    EXPECT_TRUE(shown.pieces.isEmpty());
    // The three pieces written above for the window and 4 times 50 from the workers make 203; the
    // piece marked LogOnly is not among them.
    wait_for([&] { return shown.pieces.size() == 203; });
    ASSERT_EQ(shown.pieces.size(), 203);
    EXPECT_EQ(shown.pieces.mid(0, 3),
              QStringList({"Traceback (most recent call last):\n", "  File \"x\", line 3\n", ""}));
    EXPECT_FALSE(shown.pieces.contains("Qt chatter\n"));

    // The window's order is the file's order, and each worker's pieces keep their own order.
    const QByteArray file = contents(logger->path());
    EXPECT_TRUE(file.startsWith("Traceback (most recent call last):\n  File \"x\", line 3\nQt chatter\n"));
    // Once the line meant for the log alone is removed, file and window must match as whole texts.
    // That proves a common order even though the order between the workers differs from run to
    // run.
    EXPECT_EQ(QString::fromUtf8(file).remove("Qt chatter\n"), shown.pieces.join(QString()));
    for (int t = 0; t < 4; ++t) {
        qsizetype last = -1;
        for (int i = 0; i < 50; ++i) {
            const qsizetype at = shown.pieces.indexOf(QStringLiteral("worker %1 piece %2\n").arg(t).arg(i));
            // Positions must rise strictly within each worker. A missing piece gives -1, which is
            // never greater than the last position, so it fails here too.
            ASSERT_GT(at, last);
            last = at;
        }
    }
}

TEST(MessageRules, OnlyFailuresAndTheProgramsOwnWarningsOpenTheWindow) {
    struct Row {
        QtMsgType type;
        const char* category;
        MessageRoute route;
    };
    // "sonabrelx" is there to rule out a bare prefix comparison: a category counts as the
    // program's own when it is "sonabrel" itself or continues with a dot, as "sonabrel.queue"
    // does. Critical and fatal messages open the window whatever their category.
    const Row rows[] = {
        {QtDebugMsg, "default", MessageRoute::TerminalOnly},
        {QtInfoMsg, "sonabrel", MessageRoute::TerminalOnly},
        {QtWarningMsg, "default", MessageRoute::LogOnly},  // Qt's plain qWarning()s
        {QtWarningMsg, "qt.qpa.fonts", MessageRoute::LogOnly},
        {QtWarningMsg, "qt.qpa.xcb", MessageRoute::LogOnly},
        {QtWarningMsg, "sonabrelx", MessageRoute::LogOnly},
        {QtWarningMsg, "sonabrel", MessageRoute::Window},
        {QtWarningMsg, "sonabrel.queue", MessageRoute::Window},
        {QtCriticalMsg, "qt.core", MessageRoute::Window},
        {QtFatalMsg, "default", MessageRoute::Window},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(route_for(row.type, row.category), row.route) << row.type << " " << row.category;
    }
    // The category is shown in brackets, except for "default", which is left out.
    EXPECT_EQ(format_message(QtWarningMsg, "default", "plain"), "Warning: plain\n");
    EXPECT_EQ(format_message(QtCriticalMsg, "qt.qpa.fonts", "no font"), "Critical (qt.qpa.fonts): no font\n");
    EXPECT_STREQ(program_log().categoryName(), "sonabrel");
}

TEST(MessageRules, DisplayStackChatterIsRecognised) {
    EXPECT_TRUE(is_library_chatter("Fontconfig warning: ignoring UTF-8: not a valid region tag\n"));
    EXPECT_TRUE(is_library_chatter("libEGL warning: DRI2: failed to authenticate\n"));
    EXPECT_TRUE(is_library_chatter("(sonabrel:4242): Gtk-WARNING **: 10:00:00.000: theme parsing error\n"));
    // Texts from a real crash or failure must not match, or they would be taken for harmless
    // noise.
    EXPECT_FALSE(is_library_chatter("terminate called after throwing an instance of 'std::bad_alloc'\n"));
    EXPECT_FALSE(is_library_chatter("Traceback: something failed\n"));
}

TEST(StderrTee, LinesWrittenToTheErrorStreamReachTheSinkAndStillTheTerminal) {
    QTemporaryDir dir;
    // The "terminal" is a file here, so what was passed on can be read back.
    const QString terminal_path = dir.filePath("terminal.txt");
    // Keeps the real error stream, so that it can be put back once the test has redirected
    // descriptor 2 to its file. The redirection comes before the tee starts, so the file is what
    // the tee sees as the terminal.
    const int saved = ::dup(2);
    FILE* terminal = std::fopen(terminal_path.toLocal8Bit().constData(), "w");
    ASSERT_TRUE(terminal);
    ::dup2(::fileno(terminal), 2);

    // Guards the list while the tee is running, as the sink may be called outside the test's own
    // thread.
    QMutex mutex;
    QStringList lines;
    {
        StderrTee tee;
        ASSERT_TRUE(tee.start([&](const QString& line) {
            QMutexLocker lock(&mutex);
            lines << line;
        }));
        // The two calls write one line in parts, and the sink must receive it joined as "second
        // half\n".
        std::fprintf(stderr, "first line\nsecond ");
        std::fprintf(stderr, "half\n");
        ::write(2, "ünïcode\n", std::strlen("ünïcode\n"));
        std::fprintf(stderr, "no line break at the end");
        // Stopping hands over the last text even though no line break ended it. It also has to
        // come before the descriptor is restored and the list is read without the lock.
        tee.stop();
    }
    ::dup2(saved, 2);
    ::close(saved);
    std::fclose(terminal);

    EXPECT_EQ(lines, QStringList({"first line\n", "second half\n", "ünïcode\n", "no line break at the end"}));
    EXPECT_EQ(contents(terminal_path), "first line\nsecond half\nünïcode\nno line break at the end");
}

TEST(ErrorReporting, ExceptionsOfWorkersAreReportedWithTheirText) {
    test::ensure_core_application();
    QTemporaryDir dir;
    const Workspace workspace(dir.path());
    auto reporting = ErrorReporting::start(
        workspace, {.message_handler = true, .error_stream = false, .crash_report = false});
    ASSERT_TRUE(reporting);
    EXPECT_EQ(active_error_log(), reporting->log_path());
    // While the first reporting object lives, a second start gives nothing; the active log stays
    // that of the first.
    EXPECT_FALSE(ErrorReporting::start(workspace, {}));  // one at a time
    Shown shown(reporting->logger());

    // The exception is thrown on a worker thread and caught by run_reporting, which returns false
    // instead of letting it reach the future.
    const bool finished = QtConcurrent::run([] {
                              return run_reporting([] { throw std::runtime_error("disk full"); },
                                                   QStringLiteral("the log writer"));
                          }).result();
    EXPECT_FALSE(finished);
    qCWarning(program_log) << "a program warning";
    qWarning() << "a Qt warning";
    // Just two pieces are expected although three texts were logged: the plain qWarning goes to
    // the file alone, as the contents checked below show.
    wait_for([&] { return shown.pieces.size() == 2; });
    EXPECT_EQ(shown.pieces, QStringList({"Unhandled exception in the log writer:\ndisk full\n",
                                         "Warning (sonabrel): a program warning\n"}));
    EXPECT_EQ(contents(reporting->log_path()),
              "Unhandled exception in the log writer:\ndisk full\n"
              "Warning (sonabrel): a program warning\n"
              "Warning: a Qt warning\n");
}

TEST(ErrorReporting, ARunWithoutErrorsLeavesNoErrorLogAndOtherEmptyOnesGoToo) {
    test::ensure_core_application();
    QTemporaryDir dir;
    const Workspace workspace(dir.path());
    const QString folder = workspace.logs_folder("error_logs");
    QDir().mkpath(folder);
    // One earlier log is empty and the other has text, so the end of the run has to tell them
    // apart by content.
    QFile stray(QDir(folder).filePath("01-01-26 - 01.01.01-errorlog.txt"));
    ASSERT_TRUE(stray.open(QIODevice::WriteOnly));
    stray.close();
    QFile kept(QDir(folder).filePath("01-01-26 - 01.01.02-errorlog.txt"));
    ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
    kept.write("an earlier failure\n");
    kept.close();

    auto reporting = ErrorReporting::start(workspace, {});
    ASSERT_TRUE(reporting);
    EXPECT_TRUE(QFile::exists(reporting->log_path()));
    // Debug messages are routed to the terminal alone, so the run's own log stays empty and can be
    // removed.
    qDebug() << "debug output is not an error";
    // Destroying the object ends the run: its own empty log and the stray one disappear, the log
    // with text stays, and no error log is active any more.
    reporting.reset();
    EXPECT_EQ(files_in(folder), QStringList({"01-01-26 - 01.01.02-errorlog.txt"}));
    EXPECT_TRUE(active_error_log().isEmpty());
}

TEST(LogCleaning, CleanAllLogsKeepsOnlyTheRunsOwnErrorLog) {
    QTemporaryDir dir;
    const Workspace workspace(dir.path());
    for (const char* name : {"manual_auto", "job_manager_single", "job_manager_multi", "error_logs"}) {
        const QString folder = workspace.logs_folder(name);
        QDir().mkpath(folder);
        // The names have different endings, and one has none, to show that cleaning does not
        // choose files by extension.
        for (const char* file_name : {"a.txt", "b.log", "c"}) {
            QFile file(QDir(folder).filePath(file_name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("x");
        }
    }
    auto own = ErrorLogger::create(workspace.logs_folder("error_logs"), QDateTime::currentDateTime());
    ASSERT_TRUE(own);
    own->write("written before the cleaning\n", ErrorShow::LogOnly);

    EXPECT_TRUE(clean_all_logs(workspace, own->path()));
    for (const char* name : {"manual_auto", "job_manager_single", "job_manager_multi"}) {
        EXPECT_TRUE(files_in(workspace.logs_folder(name)).isEmpty()) << name;
    }
    EXPECT_EQ(files_in(workspace.logs_folder("error_logs")),
              QStringList({QFileInfo(own->path()).fileName()}));
    // The logger goes on writing to the same file after the cleaning, and the earlier text is
    // still in front, so the file was neither replaced nor emptied.
    own->write("and after\n", ErrorShow::LogOnly);
    EXPECT_EQ(contents(own->path()), "written before the cleaning\nand after\n");

    // A folder left in a log folder keeps the folders from being "cleaned": no message then.
    QDir().mkpath(workspace.logs_folder("manual_auto") + "/kept");
    EXPECT_FALSE(clean_all_logs(workspace, own->path()));
}
