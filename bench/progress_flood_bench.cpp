// Feeds 200,000 FFmpeg-style progress lines from a stand-in tool through a real run with its
// progress window, and reports the longest pause of the event loop and the memory the program ends
// with. The control is the same event loop idling with the same 1 ms timer, measured for as long
// as the run took, just before and just after it, so machine load shows in both.
// Usage: progress_flood_bench [lines]   (built with -DSONABREL_BUILD_BENCH=ON; offscreen)

#include "core/settings/ini_file.h"
#include "core/source/mediainfo_probe.h"
#include "gui/jobs/encode_run.h"
#include "gui/shell/main_window.h"
#include "gui/shell/start_up.h"
#include "gui/widgets/theme.h"
#include "scripted_dialogs.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

// A "/proc/self/status" figure in kB: "VmRSS" now, "VmHWM" the peak.
long status_kb(const char* field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field)) {
            return line.mid(int(qstrlen(field))).trimmed().split(' ').first().toLong();
        }
    }
    return -1;
}

// The CPU time this thread has used, in ms: within a pause it tells the loop's own work from time
// spent waiting for a core.
double thread_cpu_ms() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// The time this thread has spent ready to run but waiting for a core, in ms (the second field of
// the scheduler's statistics; 0 where the kernel keeps none).
double thread_wait_ms() {
    QFile stat(QStringLiteral("/proc/thread-self/schedstat"));
    if (!stat.open(QIODevice::ReadOnly)) {
        return 0;
    }
    const QList<QByteArray> fields = stat.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() / 1e6 : 0;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    sonabrel::theme::apply(app);  // the program's own look, style sheet included
    const int lines = argc > 1 ? std::atoi(argv[1]) : 200000;
    using namespace sonabrel;

    QTemporaryDir dir;
    const Workspace workspace(dir.path());
    // The stand-in "FFmpeg": one progress line per iteration, the time running up to 59.90 s.
    const QString tool = dir.filePath(QStringLiteral("flood"));
    QFile script(tool);
    script.open(QIODevice::WriteOnly);
    const QByteArray count = QByteArray::number(lines);
    script.write("#!/bin/bash\nfor ((i=0;i<" + count + ";i++)); do c=$((i*5990/" + count +
                 ")); printf 'size=  %8dkB time=00:00:%02d.%02d "
                 "bitrate= 128.0kbits/s speed=40x\\r' $i $((c/100)) $((c%100)); done\n"
                 "printf 'size=  1kB time=00:00:59.90 bitrate= 1kbits/s speed=40x\\n'\n");
    script.close();
    script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString output = dir.filePath(QStringLiteral("out.ac3"));
    QFile(output).open(QIODevice::WriteOnly);

    test::ScriptedDialogs dialogs;
    test::RecordingDesktop desktop;
    const MediaInfoProbe probe;
    prepare_workspace(workspace);
    ProgramCore core(workspace, probe);
    MainWindow window(AppServices(core, dialogs, desktop));
    window.services().settings.tools().ffmpeg = QLatin1Char('"') + tool + QLatin1Char('"');
    window.show();
    const long before = status_kb("VmRSS:");

    auto* run =
        new EncodeRun(window, RunSetup{QStringLiteral("AC3"), dir.filePath(QStringLiteral("in.wav")), output,
                                       QLatin1Char('"') + window.services().settings.tools().ffmpeg, 60000.0,
                                       QStringList{window.services().settings.tools().ffmpeg}});
    qint64 longest = 0;
    QElapsedTimer clock;
    QElapsedTimer since_tick;
    QTimer tick;
    tick.setInterval(1);
    qint64 longest_at = 0;  // when the longest pause ended, on `clock`
    // The run's five longest pauses: how long, when they ended, how many texts the run had added.
    struct Pause {
        qint64 ms = 0;
        qint64 at = 0;
        long texts = 0;
        double cpu_ms = 0;   // the GUI thread's own CPU time within the pause
        double wait_ms = 0;  // and its time ready to run but waiting for a core
    };
    std::vector<Pause> worst;
    bool flooding = false;
    long texts = 0;
    QObject::connect(&run->job(), &JobRun::text_added, &app, [&texts] { ++texts; });
    double cpu_at_tick = thread_cpu_ms();
    double wait_at_tick = thread_wait_ms();
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 pause = since_tick.restart();
        const double cpu_now = thread_cpu_ms();
        const double cpu = cpu_now - cpu_at_tick;
        cpu_at_tick = cpu_now;
        const double wait_now = thread_wait_ms();
        const double wait = wait_now - wait_at_tick;
        wait_at_tick = wait_now;
        if (pause > longest) {
            longest = pause;
            longest_at = clock.isValid() ? clock.elapsed() : 0;
        }
        if (flooding) {
            worst.push_back(Pause{pause, clock.elapsed(), texts, cpu, wait});
            std::sort(worst.begin(), worst.end(), [](const Pause& a, const Pause& b) { return a.ms > b.ms; });
            if (worst.size() > 5) {
                worst.pop_back();
            }
        }
    });

    // The longest pause of this event loop left idle for `ms`.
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
    const qint64 control_before = idle_pause(3000);

    // A complete run closes its window by itself (auto-close is on): that is the end of the run. The
    // figures are taken a little later, so that the pause of the verdict and the log is counted too.
    QObject::connect(run, &EncodeRun::window_closed, &app, [&] {
        const qint64 elapsed = clock.elapsed();
        const bool complete = run->complete();
        QTimer::singleShot(50, &app, [&, elapsed, complete] {
            tick.stop();
            flooding = false;
            const qint64 flood = longest;
            const qint64 flood_at = longest_at;
            const long peak = status_kb("VmHWM:");
            const long after = status_kb("VmRSS:");
            const qint64 control_after = idle_pause(std::max<qint64>(elapsed, 1000));
            const qint64 control = std::max(control_before, control_after);
            std::printf(
                "%d progress lines in %.1f s; longest pause of the event loop: %lld ms, ending %.2f s "
                "into the run\n",
                lines, elapsed / 1000.0, static_cast<long long>(flood), flood_at / 1000.0);
            std::printf(
                "control, the same loop idle: longest pause %lld ms before, %lld ms after; "
                "flood minus control: %lld ms\n",
                static_cast<long long>(control_before), static_cast<long long>(control_after),
                static_cast<long long>(flood - control));
            std::printf(
                "resident memory: %ld kB before the run, %ld kB at the peak, %ld kB after the window "
                "closed (%.2f kB per line at the peak)\n",
                before, peak, after, double(peak - before) / lines);
            std::printf("the run's longest pauses (ms, ending at s, texts added by then, GUI thread CPU ms / waiting for a core ms):");
            for (const Pause& pause : worst) {
                std::printf("  %lld at %.2f (%ld, %.1f / %.1f)", static_cast<long long>(pause.ms),
                            pause.at / 1000.0, pause.texts, pause.cpu_ms, pause.wait_ms);
            }
            std::printf("\nverdict: %s\n", complete ? "complete" : "not complete");
            std::fflush(stdout);
            QCoreApplication::exit(0);
        });
    });
    clock.start();
    flooding = true;
    longest = 0;
    since_tick.start();
    tick.start();
    run->start();
    return app.exec();
}
