// A whole job through the real main window and progress window against the same FFmpeg arguments
// started directly, interleaved pair by pair:
//  - from Start Job (or from starting the process, for the control) to FFmpeg running (its process
//    shows FFmpeg's name: the program has been executed),
//  - from there to the end: the verdict given (or the process reaped), and also when the log is
//    on disk (it is written on a worker thread after the verdict),
//  - the CPU time this program spent on the job (the control spends next to none).
// Usage: job_bench <input audio> [pairs] [codec...]   (offscreen unless QT_QPA_PLATFORM is set)
// bench/run_job_bench.sh makes the ten-minute input and runs it.

#include "core/codecs/codec_profile.h"
#include "core/codecs/codec_registry.h"
#include "core/process/pipeline.h"
#include "core/settings/ini_file.h"
#include "core/source/mediainfo_probe.h"
#include "core/util/quoting.h"
#include "gui/jobs/encode_run.h"
#include "gui/shell/main_window.h"
#include "gui/shell/start_up.h"
#include "gui/widgets/hover_button.h"
#include "gui/widgets/theme.h"
#include "media_fixtures.h"
#include "required.h"
#include "scripted_dialogs.h"

#include <sys/resource.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

using namespace sonabrel;

namespace {

double own_cpu_ms() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

struct Figures {
    double to_running_ms = 0;  // start to FFmpeg running
    double total_s = 0;        // start to the end (the verdict, or the process reaped)
    double logged_s = 0;       // start to the log on disk (window jobs)
    double cpu_ms = 0;         // this program's CPU time meanwhile
    bool ok = false;
};

// Waits until process `pid` runs a program called `name` (it has been executed) or is gone; returns
// the clock's reading then, in milliseconds.
double running_at(qint64 pid, const QByteArray& name, const QElapsedTimer& clock) {
    QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
    for (;;) {
        if (!comm.open(QIODevice::ReadOnly)) {
            return clock.nsecsElapsed() / 1e6;
        }
        const bool executed = comm.readAll().trimmed() == name;
        comm.close();
        if (executed) {
            return clock.nsecsElapsed() / 1e6;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n == 0 ? 0.0 : (n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2);
}

class Bench {
public:
    explicit Bench(const QString& input) : input(input) {
        prepare_workspace(workspace());
        const QString ffmpeg = quoted(test::find_on_path(QStringLiteral("ffmpeg")));
        auto set = [&](const QString& section, const QString& key, const QString& value) {
            test::required(write_ini_value(workspace().config_ini(), section, key, value), "config.ini");
        };
        set(QStringLiteral("ffmpeg_path"), QStringLiteral("path"), ffmpeg);
        set(QStringLiteral("output_path"), QStringLiteral("path"), dir.path());
        set(QStringLiteral("auto_close_progress_window"), QStringLiteral("option"), QStringLiteral("on"));
        // Files are read as the program reads them: by its media reader in a process of its own.
        core = std::make_unique<ProgramCore>(workspace(), probe, QStringLiteral(SONABREL_PROBE_HELPER));
        window = std::make_unique<MainWindow>(AppServices(*core, dialogs, desktop));
        window->connect_job_controls();
        window->show();
    }

    Workspace workspace() const { return Workspace(dir.path()); }

    // The user's road up to Start Job: input, codec, its saved settings applied.
    void prepare(const QString& codec) {
        window->file_input_check(input);
        window->encoder_changed(codec);
        window->settings_state() =
            load_settings(*codec_description(codec), core->settings().read_file(IniFile::Profiles),
                          window->draft().acodec_stream_track_counter);
        window->gotosavefile(0);
        QFile::remove(window->draft().file_output);
    }

    Figures through_window(const QString& codec, QStringList& argv) {
        prepare(codec);
        Figures figures;
        QEventLoop loop;
        QElapsedTimer clock;
        const double cpu = own_cpu_ms();
        clock.start();
        window->controls().start_job->click();
        EncodeRun* run = window->current_run();
        if (run == nullptr || run->pipeline() == nullptr) {
            return figures;
        }
        const QList<process_tree::ProcessId> stages = run->pipeline()->stage_ids();
        if (stages.isEmpty()) {
            return figures;
        }
        figures.to_running_ms = running_at(stages.first(), QByteArrayLiteral("ffmpeg"), clock);
        if (argv.isEmpty()) {
            QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(stages.first()));
            if (cmdline.open(QIODevice::ReadOnly)) {
                for (const QByteArray& word : cmdline.readAll().split('\0')) {
                    argv << QString::fromLocal8Bit(word);
                }
                argv.removeLast();  // the list ends with a NUL
            }
        }
        QObject::connect(&run->job(), &JobRun::finished, &loop,
                         [&] { figures.total_s = clock.nsecsElapsed() / 1e9; });
        QObject::connect(run, &EncodeRun::output_finished, &loop, [&] {
            figures.logged_s = clock.nsecsElapsed() / 1e9;
            figures.cpu_ms = own_cpu_ms() - cpu;
            figures.ok = run->complete();
            loop.quit();
        });
        loop.exec();
        settle();
        return figures;
    }

    Figures directly(const QStringList& argv) {
        QFile::remove(window->draft().file_output);
        Figures figures;
        QProcess ffmpeg;
        ffmpeg.setProgram(argv.first());
        ffmpeg.setArguments(argv.mid(1));
        ffmpeg.setStandardOutputFile(QProcess::nullDevice());
        ffmpeg.setStandardErrorFile(QProcess::nullDevice());
        QEventLoop loop;
        QElapsedTimer clock;
        QObject::connect(&ffmpeg, &QProcess::finished, &loop, [&](int code, QProcess::ExitStatus status) {
            figures.total_s = clock.nsecsElapsed() / 1e9;
            figures.ok = code == 0 && status == QProcess::NormalExit;
            loop.quit();
        });
        const double cpu = own_cpu_ms();
        clock.start();
        ffmpeg.start();
        figures.to_running_ms = running_at(ffmpeg.processId(), QByteArrayLiteral("ffmpeg"), clock);
        loop.exec();
        figures.cpu_ms = own_cpu_ms() - cpu;
        return figures;
    }

private:
    // Windows and runs that are done go before the next job.
    static void settle() {
        QEventLoop idle;
        QTimer::singleShot(200, &idle, &QEventLoop::quit);
        idle.exec();
    }

    QString input;
    QTemporaryDir dir;
    test::ScriptedDialogs dialogs;
    test::RecordingDesktop desktop;
    MediaInfoProbe probe;
    std::unique_ptr<ProgramCore> core;
    std::unique_ptr<MainWindow> window;
};

}  // namespace

int main(int argc, char* argv[]) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    theme::apply(app);
    if (argc < 2) {
        std::fprintf(stderr, "usage: job_bench <input audio> [pairs] [codec...]\n");
        return 2;
    }
    const QString input = QString::fromLocal8Bit(argv[1]);
    const int pairs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    QStringList codecs;
    for (int i = 3; i < argc; ++i) {
        codecs << QString::fromLocal8Bit(argv[i]);
    }
    if (codecs.isEmpty()) {
        codecs = {QStringLiteral("AC3"), QStringLiteral("FLAC")};
    }

    Bench bench(input);
    for (const QString& codec : codecs) {
        QStringList ffmpeg_argv;
        bench.through_window(codec, ffmpeg_argv);  // warm-up: caches, the profile, the first window
        if (ffmpeg_argv.isEmpty()) {
            std::fprintf(stderr, "%s: the job did not start\n", qPrintable(codec));
            return 1;
        }
        std::vector<double> ratios, log_lag, window_start, direct_start, window_cpu, direct_cpu, window_total,
            direct_total;
        std::printf("%s, %d interleaved pairs (window job / FFmpeg alone):\n", qPrintable(codec), pairs);
        for (int i = 0; i < pairs; ++i) {
            Figures through, alone;
            // Alternate who goes first, so neither always runs on the warmer machine.
            if (i % 2 == 0) {
                through = bench.through_window(codec, ffmpeg_argv);
                alone = bench.directly(ffmpeg_argv);
            } else {
                alone = bench.directly(ffmpeg_argv);
                through = bench.through_window(codec, ffmpeg_argv);
            }
            if (!through.ok || !alone.ok) {
                std::fprintf(stderr, "  pair %d failed (window %d, alone %d)\n", i + 1, through.ok, alone.ok);
                return 1;
            }
            std::printf(
                "  pair %d: total %.3f s / %.3f s = %.3f (log on disk at %.3f s); to FFmpeg running "
                "%.1f ms / %.1f ms; own CPU %.1f ms / %.1f ms\n",
                i + 1, through.total_s, alone.total_s, through.total_s / alone.total_s, through.logged_s,
                through.to_running_ms, alone.to_running_ms, through.cpu_ms, alone.cpu_ms);
            std::fflush(stdout);
            ratios.push_back(through.total_s / alone.total_s);
            log_lag.push_back((through.logged_s - through.total_s) * 1e3);
            window_total.push_back(through.total_s);
            direct_total.push_back(alone.total_s);
            window_start.push_back(through.to_running_ms);
            direct_start.push_back(alone.to_running_ms);
            window_cpu.push_back(through.cpu_ms);
            direct_cpu.push_back(alone.cpu_ms);
        }
        std::printf(
            "  median: total %.3f s / %.3f s, ratio %.3f (min %.3f, max %.3f); to FFmpeg running "
            "%.1f ms / %.1f ms; own CPU per job %.1f ms / %.1f ms; log on disk %.1f ms after the verdict\n",
            median(window_total), median(direct_total), median(ratios),
            *std::min_element(ratios.begin(), ratios.end()), *std::max_element(ratios.begin(), ratios.end()),
            median(window_start), median(direct_start), median(window_cpu), median(direct_cpu),
            median(log_lag));
        std::fflush(stdout);
    }
    return 0;
}
