// A queued job whose tool floods the Job Manager's drawer with lines (5,000,000 by default), run
// from the real window offscreen: the resident memory while it runs (sampled every 100 ms) and the
// longest pause of the event loop. The control, in the same run, is the same event loop idling with
// the same 1 ms timer, for as long as the flood took, just before and just after it.
// Usage: drawer_flood_bench [lines]   (built with -DSONABREL_BUILD_BENCH=ON; offscreen)

#include "core/app/program_core.h"
#include "core/commands/job_line.h"
#include "core/queue/job_queue.h"
#include "core/queue/queue_runner.h"
#include "core/settings/ini_file.h"
#include "core/source/mediainfo_probe.h"
#include "gui/queue/job_manager_window.h"
#include "gui/shell/main_window.h"
#include "gui/shell/start_up.h"
#include "gui/widgets/hover_button.h"
#include "gui/widgets/theme.h"
#include "scripted_dialogs.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QListView>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>

namespace {

// Gives the resident set size in kB as the kernel reports it for this process, or -1 where the
// status file can't be opened or has no VmRSS line.
long rss_kb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) {
            // For "VmRSS:   123456 kB", mid(6) drops the six characters of the label, trimmed()
            // the padding, and the first word left is 123456.
            return line.mid(6).trimmed().split(' ').first().toLong();
        }
    }
    return -1;
}

}  // namespace

int main(int argc, char* argv[]) {
    // Qt picks its platform plugin while QApplication is constructed, so the variable must be set
    // before that. A value already in the environment wins.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    sonabrel::theme::apply(app);
    const long lines = argc > 1 ? std::atol(argv[1]) : 5000000;
    using namespace sonabrel;

    QTemporaryDir dir;
    const Workspace workspace(dir.path());
    // The stand-in "FFmpeg": one progress line after another, as fast as a pipe takes them.
    const QString tool = dir.filePath(QStringLiteral("flood"));
    QFile script(tool);
    script.open(QIODevice::WriteOnly);
    // yes repeats the line without end and head stops it after the wanted count. The last command
    // then creates an empty file at the script's first argument, which is the job's output path.
    script.write(
        "#!/bin/bash\nyes 'size=     71kB time=00:00:03.02 bitrate= 192.1kbits/s speed=48.6x' | head -n " +
        QByteArray::number(qlonglong(lines)) + "\n: > \"$1\"\n");
    script.close();
    script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString output = dir.filePath(QStringLiteral("out.ac3"));

    test::ScriptedDialogs dialogs;
    test::RecordingDesktop desktop;
    const MediaInfoProbe probe;
    // The workspace and the tool's path in config.ini are in place before ProgramCore and the
    // window are built on them.
    prepare_workspace(workspace);
    const QString quoted_tool = QLatin1Char('"') + tool + QLatin1Char('"');
    if (!write_ini_value(workspace.config_ini(), QStringLiteral("ffmpeg_path"), QStringLiteral("path"),
                         quoted_tool)) {
        std::fprintf(stderr, "config.ini could not be written\n");
        return 1;
    }
    ProgramCore core(workspace, probe);
    MainWindow window(AppServices(core, dialogs, desktop));
    window.connect_job_controls();
    window.show();
    JobManagerWindow& manager = *window.open_jobs_manager();
    // The tool and the output are each quoted, and one more pair of quotes encloses the whole
    // command: ""/tmp/x/flood" "/tmp/x/out.ac3"".
    const QString command =
        QLatin1Char('"') + quoted_tool + QStringLiteral(" \"") + output + QLatin1Char('"');
    manager.add_jobs(
        {make_job_line(QStringLiteral("AC3"), QStringLiteral("in.wav"), command, 60000.0, output)});

    QElapsedTimer since_tick;
    QTimer tick;
    tick.setInterval(1);
    qint64 longest = 0;
    // restart() returns the milliseconds since the last tick and starts counting anew, so a
    // handler that holds the event loop for 80 ms shows as a gap of about 80.
    QObject::connect(&tick, &QTimer::timeout, [&] { longest = std::max(longest, since_tick.restart()); });
    // Shares longest, since_tick and tick with the flood measurement, so the two can't overlap,
    // and each resets longest before it starts.
    auto idle_pause = [&](qint64 ms) {
        longest = 0;
        since_tick.start();
        tick.start();
        QEventLoop wait;
        QTimer::singleShot(int(ms), &wait, &QEventLoop::quit);
        wait.exec();
        tick.stop();
        return longest;
    };
    // The flood's length isn't known yet, so this first control runs for a fixed 3 seconds.
    const qint64 control_before = idle_pause(3000);
    const long before = rss_kb();
    // Starting from the reading before the run keeps the peak from falling below it, even if a
    // later sample fails with -1.
    long peak = before;
    QTimer sample;
    sample.setInterval(100);
    QObject::connect(&sample, &QTimer::timeout, [&] { peak = std::max(peak, rss_kb()); });

    QElapsedTimer clock;
    QEventLoop run;
    QObject::connect(&manager.runner(), &QueueRunner::run_finished, &run, &QEventLoop::quit);
    manager.job_listbox()->setCurrentIndex(manager.queue().index(0));
    clock.start();
    // The timers start ahead of the click, so the time spent in the click handler counts towards
    // the longest pause too.
    longest = 0;
    since_tick.start();
    tick.start();
    sample.start();
    manager.start_selected_button()->click();
    run.exec();
    sample.stop();
    tick.stop();
    // Copied out now because the second idle_pause() sets longest back to 0.
    const qint64 flood_pause = longest;
    const qint64 elapsed = clock.elapsed();
    const long after = rss_kb();
    // The second control lasts as long as the flood, held between 1 and 20 seconds: a flood of 0.4
    // s gives 1 s, one of 45 s gives 20 s.
    const qint64 control_after = idle_pause(std::min<qint64>(std::max<qint64>(elapsed, 1000), 20000));
    std::printf("%ld lines through the drawer in %.1f s\n", lines, elapsed / 1000.0);
    std::printf("resident memory: %ld kB before, %ld kB at the peak (+%ld kB), %ld kB after the run\n",
                before, peak, peak - before, after);
    std::printf(
        "longest pause of the event loop: %lld ms during the flood; idle control %lld ms before, %lld ms "
        "after\n",
        static_cast<long long>(flood_pause), static_cast<long long>(control_before),
        static_cast<long long>(control_after));
    std::fflush(stdout);
    return 0;
}
