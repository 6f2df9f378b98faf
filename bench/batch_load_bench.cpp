// The batch window's load on many files against `xargs -0 -P2 -n50 mediainfo` on the same files
// (the library's own tool, two at once, fifty files a start; once plainly and once with each
// mediainfo in a session of its own, as the reader is), and its job build, measured in one run:
//   batch_load_bench [files ...]   (default 200 2000; BENCH_ROUNDS interleaved rounds, default 3;
//   BENCH_HELPER measures another sonabrel-probe)
// A load is Add Files up to the track menu: the files collected from their folder, read through the
// program's media reader (one staying helper per worker thread, a fresh reader each round, so
// nothing is cached) and surveyed. The controls, the load and an idle loop rotate their order every
// round; printed are the medians of their wall times (and of their CPU, the helpers' and the
// tool's included), the ratio, and the longest pause of this thread's event loop (a 10 ms timer) in
// each load against an idle loop of the same length in the same round. Then the jobs are built once
// and the job store written.
#include "core/batch/batch_jobs.h"
#include "core/batch/batch_loader.h"
#include "core/batch/track_survey.h"
#include "core/queue/job_store.h"
#include "core/source/media_reader.h"
#include "core/source/mediainfo_probe.h"
#include "media_fixtures.h"
#include "required.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QThreadPool>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

extern char** environ;

using namespace sonabrel;

namespace {

// The CPU time this thread has used, in ms.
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

// The longest gap between ticks of a 10 ms timer while it runs, with what this thread did in it:
// its own work (CPU) and its time waiting for a core, which tell a pause of ours from the load.
class PauseMeter {
public:
    struct Pause {
        qint64 ms = 0;
        double own_ms = 0;
        double waiting_ms = 0;
    };

    PauseMeter() {
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            const double cpu = thread_cpu_ms();
            const double wait = thread_wait_ms();
            const qint64 gap = clock.restart();
            if (gap > longest.ms) {
                longest = {gap, cpu - cpu_at_tick, wait - wait_at_tick};
            }
            cpu_at_tick = cpu;
            wait_at_tick = wait;
        });
    }
    void start() {
        longest = {};
        cpu_at_tick = thread_cpu_ms();
        wait_at_tick = thread_wait_ms();
        clock.start();
        timer.start();
    }
    Pause stop() {
        timer.stop();
        return longest;
    }

private:
    QTimer timer;
    QElapsedTimer clock;
    Pause longest;
    double cpu_at_tick = 0;
    double wait_at_tick = 0;
};

QString describe(const PauseMeter::Pause& pause) {
    return QStringLiteral("%1 (%2/%3)")
        .arg(pause.ms)
        .arg(pause.own_ms, 0, 'f', 0)
        .arg(pause.waiting_ms, 0, 'f', 0);
}

template <typename Signal, typename Object>
void wait_for(Object* object, Signal signal) {
    QEventLoop loop;
    QObject::connect(object, signal, &loop, &QEventLoop::quit);
    loop.exec();
}

double cpu_ms(const rusage& usage) {
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000.0 +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000.0;
}

// This process's CPU with that of its children, ended or running (the staying helpers live as long
// as their pool's threads, which may outlast the load).
double own_cpu_ms() {
    rusage self{};
    rusage children{};
    getrusage(RUSAGE_SELF, &self);
    getrusage(RUSAGE_CHILDREN, &children);
    double total = cpu_ms(self) + cpu_ms(children);
    const double tick_ms = 1000.0 / double(sysconf(_SC_CLK_TCK));
    for (const QString& task :
         QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile list(QStringLiteral("/proc/self/task/%1/children").arg(task));
        if (!list.open(QIODevice::ReadOnly)) {
            continue;
        }
        for (const QByteArray& pid : list.readAll().split(' ')) {
            QFile stat(QStringLiteral("/proc/%1/stat").arg(QString::fromLatin1(pid.trimmed())));
            if (pid.trimmed().isEmpty() || !stat.open(QIODevice::ReadOnly)) {
                continue;
            }
            // utime and stime are the 14th and 15th fields, counted after the command's closing bracket.
            const QByteArray line = stat.readAll();
            const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
            if (fields.size() > 12) {
                total += (fields[11].toDouble() + fields[12].toDouble()) * tick_ms;
            }
        }
    }
    return total;
}

struct Cost {
    double wall_ms = 0;
    double cpu_ms = 0;
};

// xargs -0 -P2 -n50 mediainfo, the paths on its standard input; its wall time and the CPU of xargs
// and every mediainfo it started. With `sessions` each mediainfo runs under setsid, in a session of
// its own as the program's reader does: where the kernel groups scheduling by session (autogroup),
// a loaded machine then gives both the same share, where the plain control gets one group for its two.
std::optional<Cost> control(const QStringList& files, bool sessions) {
    QByteArray list;
    for (const QString& file : files) {
        list += QFile::encodeName(file) + '\0';
    }
    QTemporaryFile input;
    if (!input.open() || input.write(list) != list.size() || !input.flush()) {
        return std::nullopt;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, QFile::encodeName(input.fileName()).constData(), O_RDONLY,
                                     0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const char* plain[] = {"xargs", "-0", "-P2", "-n50", "mediainfo", nullptr};
    const char* apart[] = {"xargs", "-0", "-P2", "-n50", "setsid", "mediainfo", nullptr};
    char** argv = const_cast<char**>(sessions ? apart : plain);
    QElapsedTimer clock;
    clock.start();
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, "xargs", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    rusage usage{};
    if (spawned != 0 || wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        return std::nullopt;
    }
    // wait4 counts the children xargs waited for, that is every mediainfo.
    return Cost{double(clock.nsecsElapsed()) / 1e6, cpu_ms(usage)};
}

// The media reader measured: this build's, or BENCH_HELPER (an earlier build's, for before and after).
QString helper() {
    return qEnvironmentVariable("BENCH_HELPER", QStringLiteral(SONABREL_PROBE_HELPER));
}

struct Loaded {
    Cost cost;
    PauseMeter::Pause pause;
    qsizetype listed = 0;
    QString first_label;
};

// Add Files to the track menu, through a reader of its own; the helpers it started have ended when
// this returns, so their CPU is counted.
Loaded load(const MediaProbe& parser, const QString& folder, PauseMeter& meter) {
    Loaded result;
    const double cpu_before = own_cpu_ms();
    {
        MediaReader reader(parser, helper(), 10000);
        BatchLoader loader(reader);
        BatchLoad loaded;
        QObject::connect(&loader, &BatchLoader::finished, [&](const BatchLoad& made) { loaded = made; });
        QElapsedTimer clock;
        meter.start();
        clock.start();
        loader.start({folder});
        wait_for(&loader, &BatchLoader::finished);
        const TrackTable menu = survey_tracks(loaded.reports());
        result.cost.wall_ms = double(clock.nsecsElapsed()) / 1e6;
        result.pause = meter.stop();
        result.listed = loaded.files.size();
        result.first_label = menu.isEmpty() ? QString() : menu.first().label;
    }
    result.cost.cpu_ms = own_cpu_ms() - cpu_before;
    return result;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

QString load_average() {
    QFile file(QStringLiteral("/proc/loadavg"));
    return file.open(QIODevice::ReadOnly)
               ? QString::fromLatin1(file.readLine()).section(QLatin1Char(' '), 0, 2)
               : QStringLiteral("?");
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QList<int> counts;
    for (int i = 1; i < argc; ++i) {
        counts << QString::fromLatin1(argv[i]).toInt();
    }
    if (counts.isEmpty()) {
        counts << 200 << 2000;
    }
    const int rounds = std::max(1, qEnvironmentVariableIntValue("BENCH_ROUNDS") > 0
                                       ? qEnvironmentVariableIntValue("BENCH_ROUNDS")
                                       : 3);
    QTemporaryDir dir;
    const QString sample =
        test::make_media(dir.path(), QStringLiteral("sample.mkv"),
                         test::lavfi_video(20) + test::lavfi_sine(20) + test::lavfi_sine(20, 44100, 880) +
                             QStringList{"-map", "0:v", "-map", "1:a", "-map", "2:a", "-c:v", "mpeg4", "-c:a",
                                         "ac3", "-b:a", "96k", "-metadata:s:a", "language=eng"});
    if (sample.isEmpty()) {
        return 1;
    }
    std::printf("sample: two-track 20 s MKV, %lld bytes; %d cores; %d rounds; load average %s\n",
                QFileInfo(sample).size(), QThread::idealThreadCount(), rounds, qPrintable(load_average()));

    PauseMeter meter;
    MediaInfoProbe parser;
    for (int count : counts) {
        const QString folder = QDir(dir.path()).filePath(QStringLiteral("films-%1").arg(count));
        QStringList files;
        for (int i = 0; i < count; ++i) {
            const QString path =
                QDir(folder).filePath(QStringLiteral("season %1/film %2.mkv").arg(i / 50).arg(i));
            QDir().mkpath(QFileInfo(path).absolutePath());
            // Links, not copies: 2,000 files take no room, and every reader finds them in the page cache.
            if (::link(QFile::encodeName(sample).constData(), QFile::encodeName(path).constData()) != 0) {
                QFile::copy(sample, path);
            }
            files << path;
        }
        files.sort();

        std::vector<double> plain_wall, plain_cpu, apart_wall, apart_cpu, load_wall, load_cpu;
        std::vector<PauseMeter::Pause> load_pauses, idle_pauses;
        Loaded last;
        for (int round = -1; round < rounds; ++round) {  // round -1 warms up, not counted
            // The two controls, the load and an idle loop as long as the last load, in a rotating order.
            for (int step = 0; step < 4; ++step) {
                const int which = (step + round + 4) % 4;
                if (which < 2) {
                    const std::optional<Cost> cost = control(files, which == 1);
                    if (!cost) {
                        std::fprintf(stderr, "xargs -0 -P2 -n50 mediainfo failed\n");
                        return 1;
                    }
                    if (round >= 0) {
                        (which == 1 ? apart_wall : plain_wall).push_back(cost->wall_ms);
                        (which == 1 ? apart_cpu : plain_cpu).push_back(cost->cpu_ms);
                    }
                } else if (which == 2) {
                    last = load(parser, folder, meter);
                    if (round >= 0) {
                        load_wall.push_back(last.cost.wall_ms);
                        load_cpu.push_back(last.cost.cpu_ms);
                        load_pauses.push_back(last.pause);
                    }
                } else {
                    meter.start();
                    QEventLoop idle;
                    QTimer::singleShot(int(std::max(1000.0, last.cost.wall_ms)), &idle, &QEventLoop::quit);
                    idle.exec();
                    const PauseMeter::Pause pause = meter.stop();
                    if (round >= 0) {
                        idle_pauses.push_back(pause);
                    }
                }
            }
        }
        auto list = [](const std::vector<PauseMeter::Pause>& pauses) {
            QStringList text;
            qint64 longest = 0;
            for (const PauseMeter::Pause& pause : pauses) {
                text << describe(pause);
                longest = std::max(longest, pause.ms);
            }
            return text.join(QStringLiteral(", ")) + QStringLiteral("; longest of all %1").arg(longest);
        };
        const double load_ms = median(load_wall);
        std::printf("%d files, load average %s\n", count, qPrintable(load_average()));
        std::printf(
            "  control xargs -0 -P2 -n50 mediainfo: %.0f ms (CPU %.0f ms); each mediainfo under setsid: "
            "%.0f ms (CPU %.0f ms)\n",
            median(plain_wall), median(plain_cpu), median(apart_wall), median(apart_cpu));
        std::printf(
            "  load, Add Files to the track menu: %.0f ms = %.2f x control, %.2f x under setsid "
            "(CPU %.0f ms = %.2f x, %.2f x); %lld listed, first track \"%s\"\n",
            load_ms, load_ms / std::max(1.0, median(plain_wall)), load_ms / std::max(1.0, median(apart_wall)),
            median(load_cpu), median(load_cpu) / std::max(1.0, median(plain_cpu)),
            median(load_cpu) / std::max(1.0, median(apart_cpu)), static_cast<long long>(last.listed),
            qPrintable(last.first_label));
        std::printf(
            "  longest pause per round, ms (this thread's own work / waiting for a core in it):\n"
            "    loading: %s\n    idle loop as long, same rounds: %s\n",
            qPrintable(list(load_pauses)), qPrintable(list(idle_pauses)));
        std::fflush(stdout);

        MediaReader reader(parser, helper(), 10000);
        const BatchSetting setting{"AC3",      "\"ffmpeg\"",   "file input directory",
                                   "Track #2", " -map 0:a:1 ", "-c:a ac3 -b:a 224k "};
        BatchJobBuilder builder(reader);
        BatchBuild build;
        QObject::connect(&builder, &BatchJobBuilder::finished, [&](const BatchBuild& made) { build = made; });
        QElapsedTimer clock;
        meter.start();
        clock.start();
        builder.start(setting, files);
        wait_for(&builder, &BatchJobBuilder::finished);
        QStringList lines;
        for (const BatchJob& job : build.jobs) {
            lines << job.line;
        }
        JobStore store(QDir(dir.path()).filePath(QStringLiteral("jobs-%1.dat").arg(count)));
        {
            JobStoreLock lock(store);
            test::required(store.write(lines), "the job store");
        }
        const qint64 build_ms = clock.elapsed();
        std::printf("  jobs, Add Jobs to stored (files read anew): %lld ms, longest pause %s ms, %lld jobs\n",
                    build_ms, qPrintable(describe(meter.stop())), static_cast<long long>(build.jobs.size()));
        std::printf("  load average %s\n", qPrintable(load_average()));
        QDir(folder).removeRecursively();
    }
    return 0;
}
