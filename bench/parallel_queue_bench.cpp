// Queued jobs through the real queue runner, one at a time and several at a time: the tracks given
// on the command line (the script makes eight ten-minute stereo tracks) are queued to FLAC and to AC3
// and each queue is run with 1 job at once and with as many as the machine has cores. The control,
// in the same run and interleaved with it, is the same FFmpeg commands started directly, as many at
// a time; the load average is printed beside the figures, and the cores the jobs' processes had on
// average (their CPU time over the wall time): where the kernel shares the processor out by session
// (autogroup) and other sessions keep it busy, more jobs at once get no more of it.
// Usage: parallel_queue_bench [--rounds R] [--jobs N] track...   (see run_parallel_queue_bench.sh)

#include "core/commands/job_line.h"
#include "core/queue/job_queue.h"
#include "core/queue/queue_runner.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <functional>

#include <sys/resource.h>

using namespace sonabrel;

namespace {

struct Codec {
    const char* label;      // the job line's codec
    const char* extension;  // of the outputs
    QStringList options;    // FFmpeg's options for it, as the codec's defaults give them
};

const QList<Codec>& codecs() {
    static const QList<Codec> list{
        {"FLAC", "flac", {"-c:a", "flac", "-compression_level", "5"}},
        {"AC3", "ac3", {"-c:a", "ac3", "-b:a", "224k"}},
    };
    return list;
}

QString quoted(const QString& text) {
    return QLatin1Char('"') + text + QLatin1Char('"');
}

QString ffmpeg() {
    static const QString path = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    return path;
}

QString output_of(const QString& folder, const QString& track, const Codec& codec) {
    return QDir(folder).filePath(QFileInfo(track).completeBaseName() + QLatin1Char('.') +
                                 QLatin1String(codec.extension));
}

// FFmpeg's arguments for one track, as a queued job's command holds them.
QStringList arguments(const QString& track, const Codec& codec, const QString& output) {
    return QStringList{"-analyzeduration", "100M", "-probesize", "50M", "-i", track, "-map", "0:a:0"} +
           codec.options + QStringList{output, "-v", "error", "-hide_banner", "-stats"};
}

QString job_line_for(const QString& track, const Codec& codec, const QString& output) {
    QString command = QLatin1Char('"') + quoted(ffmpeg());
    for (const QString& argument : arguments(track, codec, output)) {
        command +=
            QLatin1Char(' ') + (argument.contains(QLatin1Char(' ')) || argument == track || argument == output
                                    ? quoted(argument)
                                    : argument);
    }
    return make_job_line(QLatin1String(codec.label), quoted(QFileInfo(track).fileName()), command, 600000.0,
                         output);
}

struct Timing {
    double seconds = 0;
    int failed = 0;
    double cpu_seconds = 0;  // the CPU time the jobs' processes used

    // How many cores the jobs had on average: up to the number at once on an idle machine.
    double cores_used() const { return seconds > 0 ? cpu_seconds / seconds : 0; }
};

// The CPU time of this program's ended children so far.
double children_cpu_seconds() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

int missing_outputs(const QStringList& outputs) {
    return int(std::count_if(outputs.begin(), outputs.end(),
                             [](const QString& output) { return QFileInfo(output).size() == 0; }));
}

// The queue of `tracks` to `codec` through the runner with `at_once` jobs at a time, from Start All
// Jobs to the end of the run (its log written).
Timing through_queue(const QStringList& tracks, const Codec& codec, int at_once) {
    QTemporaryDir folder;
    const QString root = folder.path();
    QDir(root).mkpath(QStringLiteral("logs"));
    JobQueue queue(QDir(root).filePath(QStringLiteral("jobs.dat")));
    QStringList lines;
    QStringList outputs;
    for (const QString& track : tracks) {
        outputs << output_of(root, track, codec);
        lines << job_line_for(track, codec, outputs.last());
    }
    if (!queue.append(lines)) {
        return {0, int(tracks.size())};
    }
    QueueRunSetup setup;
    setup.working_directory = root;
    setup.single_log_folder = QDir(root).filePath(QStringLiteral("logs"));
    setup.multi_log_folder = setup.single_log_folder;
    setup.allowed_programs = [](const QString&) { return QStringList{quoted(ffmpeg())}; };
    QueueRunner runner(queue, setup);
    QEventLoop loop;
    QObject::connect(&runner, &QueueRunner::run_finished, &loop, &QEventLoop::quit);
    QElapsedTimer clock;
    const double cpu = children_cpu_seconds();
    clock.start();
    runner.start_list(at_once);
    loop.exec();
    return {clock.nsecsElapsed() / 1e9, missing_outputs(outputs) + int(queue.count()),
            children_cpu_seconds() - cpu};
}

// The same FFmpeg commands started directly, `at_once` at a time.
Timing directly(const QStringList& tracks, const Codec& codec, int at_once) {
    QTemporaryDir folder;
    QStringList outputs;
    QList<QStringList> commands;
    for (const QString& track : tracks) {
        outputs << output_of(folder.path(), track, codec);
        commands << arguments(track, codec, outputs.last());
    }
    QEventLoop loop;
    int next = 0;
    int running = 0;
    QList<QProcess*> processes;
    std::function<void()> start_more = [&] {
        while (running < at_once && next < commands.size()) {
            auto* process = new QProcess();
            processes << process;
            process->setProcessChannelMode(QProcess::MergedChannels);
            process->setStandardInputFile(QProcess::nullDevice());
            QObject::connect(process, &QProcess::readyRead, process, [process] { process->readAll(); });
            QObject::connect(process, &QProcess::finished, &loop, [&] {
                --running;
                start_more();
                if (running == 0 && next == commands.size()) {
                    loop.quit();
                }
            });
            process->start(ffmpeg(), commands.at(next++));
            ++running;
        }
    };
    QElapsedTimer clock;
    const double cpu = children_cpu_seconds();
    clock.start();
    start_more();
    loop.exec();
    const Timing timing{clock.nsecsElapsed() / 1e9, missing_outputs(outputs), children_cpu_seconds() - cpu};
    qDeleteAll(processes);
    return timing;
}

QString load_average() {
    QFile file(QStringLiteral("/proc/loadavg"));
    return file.open(QIODevice::ReadOnly)
               ? QString::fromLatin1(file.readAll()).section(QLatin1Char(' '), 0, 2)
               : QStringLiteral("?");
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList arguments = app.arguments().mid(1);
    int rounds = 1;
    int cores = QThread::idealThreadCount();
    while (arguments.size() >= 2 && arguments.first().startsWith(QLatin1String("--"))) {
        const QString option = arguments.takeFirst();
        const int value = arguments.takeFirst().toInt();
        if (option == QLatin1String("--rounds")) {
            rounds = qMax(1, value);
        } else if (option == QLatin1String("--jobs")) {
            cores = qMax(1, value);
        }
    }
    if (arguments.isEmpty() || ffmpeg().isEmpty()) {
        std::fprintf(stderr,
                     "usage: parallel_queue_bench [--rounds R] [--jobs N] track... (ffmpeg on the path)\n");
        return 2;
    }
    const QStringList tracks = arguments;
    std::printf("%lld tracks, %d cores; load average at start %s\n", static_cast<long long>(tracks.size()),
                cores, qPrintable(load_average()));
    struct Best {
        double queue = 1e9;
        double direct = 1e9;
        int failed = 0;
    };
    // Per codec and jobs at once, the best of the rounds: the least disturbed by the rest of the machine.
    QMap<QString, Best> best;
    for (int round = 0; round < rounds; ++round) {
        for (const Codec& codec : codecs()) {
            // Alternate the order between rounds, so a change of the machine's load falls on both.
            QList<int> order{1, cores};
            if (round % 2 == 1) {
                std::reverse(order.begin(), order.end());
            }
            for (const int at_once : order) {
                const Timing direct = directly(tracks, codec, at_once);
                const Timing queued = through_queue(tracks, codec, at_once);
                const QString key = QStringLiteral("%1 %2").arg(QLatin1String(codec.label)).arg(at_once);
                Best& kept = best[key];
                kept.queue = qMin(kept.queue, queued.seconds);
                kept.direct = qMin(kept.direct, direct.seconds);
                kept.failed += queued.failed + direct.failed;
                std::printf(
                    "round %d  %-4s %d at once: queue %7.2f s (%.2f cores)   FFmpeg directly %7.2f s (%.2f "
                    "cores)   "
                    "load %s\n",
                    round + 1, codec.label, at_once, queued.seconds, queued.cores_used(), direct.seconds,
                    direct.cores_used(), qPrintable(load_average()));
                std::fflush(stdout);
            }
        }
    }
    std::printf("\nbest of %d round(s)          1 at once   %d at once   speed-up   ideal\n", rounds, cores);
    for (const Codec& codec : codecs()) {
        const Best one = best.value(QStringLiteral("%1 1").arg(QLatin1String(codec.label)));
        const Best many = best.value(QStringLiteral("%1 %2").arg(QLatin1String(codec.label)).arg(cores));
        std::printf("%-4s queue runner       %8.2f s  %8.2f s   %6.2fx   %dx\n", codec.label, one.queue,
                    many.queue, one.queue / many.queue, cores);
        std::printf("%-4s FFmpeg directly    %8.2f s  %8.2f s   %6.2fx   %dx\n", codec.label, one.direct,
                    many.direct, one.direct / many.direct, cores);
        if (one.failed + many.failed > 0) {
            std::printf("%-4s FAILED jobs: %d\n", codec.label, one.failed + many.failed);
        }
    }
    std::printf("load average at end %s\n", qPrintable(load_average()));
    return 0;
}
