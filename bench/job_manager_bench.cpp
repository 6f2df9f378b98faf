// The job manager with a large queue (10,000 jobs of 700 bytes by default), offscreen: how long the
// GUI thread is held while the window opens on it, while it is shown and polled with nothing
// changing, while one line is removed (a job's first progress line), one is added, another copy of
// the program adds one (the poll refills the list) and the list is scrolled to its end. The control,
// in the same run, is the same event loop idling with no window. The pauses include the GUI
// thread's share of work done on worker threads (taking in the read store, the refilled list).
// Usage: job_manager_bench [jobs]   (built with -DSONABREL_BUILD_BENCH=ON)

#include "core/platform/platform.h"
#include "core/queue/job_queue.h"
#include "core/queue/job_store.h"
#include "core/source/mediainfo_probe.h"
#include "gui/queue/job_manager_window.h"
#include "gui/shell/main_window.h"
#include "gui/shell/start_up.h"
#include "gui/widgets/theme.h"
#include "scripted_dialogs.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <functional>

using namespace sonabrel;

namespace {

QStringList jobs(int count, const QString& tag) {
    QStringList lines;
    lines.reserve(count);
    for (int i = 0; i < count; ++i) {
        QString line =
            QStringLiteral("Codec: AC3  >>>>  \"Film %1 %2.mkv\"  >>>>  Command: \"\"/usr/bin/ffmpeg\" -i ")
                .arg(tag)
                .arg(i);
        line += QString(700 - line.size() - 60, QLatin1Char('x'));
        line += QStringLiteral("  >>>>  Duration = 1000.0  >>>>  Output Filename = [/tmp/out%1.ac3]").arg(i);
        lines.append(line.left(700));
    }
    return lines;
}

// The longest gap between 5 ms ticks of the event loop while `work` runs and for `settle_ms` after.
struct Pause {
    double work_ms = 0;
    double longest_gap_ms = 0;
};

Pause measure(const std::function<void()>& work, int settle_ms) {
    Pause result;
    QElapsedTimer clock;
    QElapsedTimer since_tick;
    QTimer ticker;
    ticker.setInterval(5);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        result.longest_gap_ms = qMax(result.longest_gap_ms, since_tick.nsecsElapsed() / 1e6);
        since_tick.restart();
    });
    ticker.start();
    since_tick.start();
    clock.start();
    if (work) {
        QElapsedTimer work_clock;
        work_clock.start();
        work();
        result.work_ms = work_clock.nsecsElapsed() / 1e6;
    }
    // The work itself counts as a pause of the loop (it ran inside it).
    result.longest_gap_ms = qMax(result.longest_gap_ms, since_tick.nsecsElapsed() / 1e6);
    since_tick.restart();
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < settle_ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return result;
}

void report(const char* what, const Pause& pause) {
    std::printf("%-52s work %8.1f ms   longest event-loop pause %8.1f ms\n", what, pause.work_ms,
                pause.longest_gap_ms);
}

}  // namespace

int main(int argc, char* argv[]) {
    // The heap as the program sets it up; BENCH_DEFAULT_HEAP=1 leaves the C library's defaults.
    if (!qEnvironmentVariableIsSet("BENCH_DEFAULT_HEAP")) {
        sonabrel::platform::keep_freed_memory_for_reuse();
    }
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    theme::apply(app);
    const int count = argc > 1 ? std::atoi(argv[1]) : 10000;

    QTemporaryDir dir;
    const Workspace workspace(dir.path());
    prepare_workspace(workspace);
    {
        const JobStore store(workspace.jobs_store());
        JobStoreLock lock(store);
        if (!store.write(jobs(count, QStringLiteral("A")))) {
            std::fprintf(stderr, "could not write the store\n");
            return 1;
        }
    }
    test::ScriptedDialogs dialogs;
    test::RecordingDesktop desktop;
    MediaInfoProbe probe;
    ProgramCore core(workspace, probe);
    MainWindow window(AppServices(core, dialogs, desktop));
    window.show();
    std::printf("job manager with %d jobs of 700 bytes\n", count);

    report("control: idle event loop, no job manager (2 s)", measure({}, 2000));
    JobManagerWindow* manager = nullptr;
    report("open the job manager (read the store, show the list)",
           measure([&] { manager = window.open_jobs_manager(); }, 1000));
    // The store is read on a worker thread: the list must be full by the end of that second.
    std::printf("listed one second after opening: %d\n", manager->queue().rowCount());
    report("shown and polled, nothing changes (2 s)", measure({}, 2000));
    report("remove the first line (a job's first progress line)",
           measure([&] { (void)manager->queue().remove({manager->queue().at(0).id}); }, 500));
    report("add one line (Add to Jobs List)",
           measure([&] { manager->add_jobs(jobs(1, QStringLiteral("B"))); }, 500));
    JobQueue other(workspace.jobs_store());
    other.load();
    report("another copy adds a line; the poll refills the list",
           measure([&] { (void)other.append(jobs(1, QStringLiteral("C"))); }, 1000));
    report("scroll the list to its end and back", measure(
                                                      [&] {
                                                          manager->job_listbox()->scrollToBottom();
                                                          QCoreApplication::processEvents();
                                                          manager->job_listbox()->scrollToTop();
                                                      },
                                                      500));
    report("control: idle event loop with the job manager (2 s)", measure({}, 2000));
    std::printf("listed at the end: %d\n", manager->queue().count());
    return 0;
}
