// What one probe costs against the `mediainfo` tool reading the same file, for the kinds of file
// users bring: a two-track MKV film, a twelve-track MKV, a one-hour FLAC, a 153 MB ALAC m4a and a
// two-hour MP4.
//
//   probe_bench <sonabrel-probe> [rounds] [google benchmark options]
//
// First, processes: per file, `rounds` interleaved pairs (the order alternating within the pair) of
// `sonabrel-probe -- <file>` and `mediainfo --Output=JSON <file>`, each one's user + system CPU taken
// from wait4(); printed are the medians, their ratio, the median of the pairs' ratios and the load
// average. BENCH_BEFORE names an earlier sonabrel-probe, measured in the same rounds.
// Then, in this process: MediaInfoProbe against the library opening the file by name (Google
// Benchmark), so a cost of our own code shows apart from the process around it.
//
// The media are made with FFmpeg once into BENCH_MEDIA_DIR (default: bench-media in the current
// folder) and kept there for the next run (making them takes a few minutes).
#include "core/source/mediainfo_probe.h"

#include <MediaInfo/MediaInfo.h>
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace {

// Makes `name` in `folder` with FFmpeg unless it is already there (a half-made file is removed).
QString make(const QString& folder, const QString& name, const QStringList& arguments) {
    const QString output = QDir(folder).filePath(name);
    if (QFileInfo(output).size() > 0) {
        return output;
    }
    std::printf("making %s ...\n", qPrintable(name));
    std::fflush(stdout);
    const QString partial = output + QStringLiteral(".part.") + QFileInfo(name).suffix();
    QProcess ffmpeg;
    ffmpeg.setProcessChannelMode(QProcess::MergedChannels);
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 QStringList{QStringLiteral("-y"), QStringLiteral("-v"), QStringLiteral("error")} +
                     arguments + QStringList{partial});
    if (!ffmpeg.waitForFinished(1800000) || ffmpeg.exitStatus() != QProcess::NormalExit ||
        ffmpeg.exitCode() != 0 || !QFile::rename(partial, output)) {
        std::fprintf(stderr, "ffmpeg failed for %s: %s\n", qPrintable(name), ffmpeg.readAll().constData());
        QFile::remove(partial);
        return QString();
    }
    return output;
}

QStringList split(const QString& arguments) {
    return QProcess::splitCommand(arguments);
}

struct Kind {
    QString label;
    QString path;
};

QList<Kind> make_media(const QString& folder) {
    const QString video = QStringLiteral("-f lavfi -i testsrc=size=160x90:rate=25:duration=%1 ");
    const QString sine = QStringLiteral("-f lavfi -i sine=frequency=440:sample_rate=48000:duration=%1 ");
    QString twelve = sine.arg(300);
    for (int track = 0; track < 12; ++track) {
        twelve += QStringLiteral("-map 0:a ");
    }
    return {
        {QStringLiteral("two-track MKV (10 min)"),
         make(folder, QStringLiteral("two-track.mkv"),
              split(video.arg(600) + sine.arg(600) + sine.arg(600) +
                    "-map 0:v -map 1:a -map 2:a -c:v mpeg4 -q:v 31 -c:a:0 ac3 -ac:a:0 6 -c:a:1 aac -ac:a:1 2 "
                    "-metadata:s:a:0 language=eng -metadata:s:a:1 language=fre"))},
        {QStringLiteral("twelve-track MKV (5 min)"),
         make(folder, QStringLiteral("twelve-track.mkv"), split(twelve + "-c:a flac"))},
        {QStringLiteral("one-hour FLAC"),
         make(folder, QStringLiteral("one-hour.flac"),
              split("-f lavfi -i sine=frequency=440:sample_rate=44100:duration=3600 -ac 2"))},
        {QStringLiteral("153 MB ALAC m4a"),
         make(folder, QStringLiteral("alac-153mb.m4a"),
              split("-f lavfi -i anoisesrc=color=white:amplitude=0.5:sample_rate=44100:duration=1830 -ac 2 "
                    "-c:a alac -sample_fmt s16p"))},
        {QStringLiteral("two-hour MP4"),
         make(folder, QStringLiteral("two-hour.mp4"),
              split(video.arg(7200) + sine.arg(7200) + "-c:v mpeg4 -q:v 31 -c:a aac -ac 2 -b:a 96k"))},
    };
}

struct Cost {
    double cpu_ms = 0;
    double wall_ms = 0;
};

double now_ms() {
    timespec time{};
    clock_gettime(CLOCK_MONOTONIC, &time);
    return double(time.tv_sec) * 1000.0 + double(time.tv_nsec) / 1e6;
}

// Runs `command` with its output thrown away; its CPU and wall time, or nothing when it failed.
std::optional<Cost> run(const std::vector<std::string>& command) {
    std::vector<char*> argv;
    for (const std::string& part : command) {
        argv.push_back(const_cast<char*>(part.c_str()));
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const double start = now_ms();
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        return std::nullopt;
    }
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return std::nullopt;
    }
    Cost cost;
    cost.wall_ms = now_ms() - start;
    cost.cpu_ms = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000.0 +
                  double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000.0;
    return cost;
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

// The processes part; false when a command failed.
bool compare_processes(const QList<Kind>& kinds, const std::string& probe, const std::string& before,
                       int rounds) {
    std::printf("\nCPU per process (user + system), %d interleaved rounds, medians; load average %s\n",
                rounds, qPrintable(load_average()));
    for (const Kind& kind : kinds) {
        const std::string path = kind.path.toStdString();
        std::vector<std::vector<std::string>> commands = {{probe, "--", path},
                                                          {"mediainfo", "--Output=JSON", path}};
        if (!before.empty()) {
            commands.push_back({before, "--", path});
        }
        std::vector<std::vector<double>> cpu(commands.size()), wall(commands.size());
        std::vector<double> ratios;
        for (int round = -1; round < rounds; ++round) {  // round -1 warms the page cache, not counted
            std::vector<double> this_round(commands.size());
            for (size_t step = 0; step < commands.size(); ++step) {
                const size_t which = round % 2 == 0 ? step : commands.size() - 1 - step;
                const std::optional<Cost> cost = run(commands[which]);
                if (!cost) {
                    std::fprintf(stderr, "failed: %s on %s\n", commands[which][0].c_str(), path.c_str());
                    return false;
                }
                this_round[which] = cost->cpu_ms;
                if (round >= 0) {
                    cpu[which].push_back(cost->cpu_ms);
                    wall[which].push_back(cost->wall_ms);
                }
            }
            if (round >= 0) {
                ratios.push_back(this_round[0] / std::max(0.001, this_round[1]));
            }
        }
        std::printf(
            "%-26s %8.1f MB  probe %7.1f ms (wall %7.1f)  mediainfo --Output=JSON %7.1f ms (wall %7.1f)"
            "  ratio %.3f (median of pairs %.3f)",
            qPrintable(kind.label), double(QFileInfo(kind.path).size()) / 1e6, median(cpu[0]),
            median(wall[0]), median(cpu[1]), median(wall[1]), median(cpu[0]) / median(cpu[1]),
            median(ratios));
        if (!before.empty()) {
            std::printf("  before %7.1f ms = %.3f", median(cpu[2]), median(cpu[2]) / median(cpu[1]));
        }
        std::printf("\n");
        std::fflush(stdout);
    }
    std::printf("load average after: %s\n\n", qPrintable(load_average()));
    return true;
}

void probe_with_sonabrel(benchmark::State& state, const QString& path) {
    const sonabrel::MediaInfoProbe probe;
    for (auto _ : state) {
        benchmark::DoNotOptimize(probe.probe(path));
    }
}

// The library reading the file itself, by name, and answering one field.
void probe_by_name(benchmark::State& state, const QString& path) {
    for (auto _ : state) {
        MediaInfoLib::MediaInfo info;
        info.Open(path.toStdWString());
        benchmark::DoNotOptimize(info.Get(MediaInfoLib::Stream_General, 0, L"AudioCount"));
    }
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 2 || QStandardPaths::findExecutable(QStringLiteral("mediainfo")).isEmpty()) {
        std::fprintf(stderr,
                     "usage: probe_bench <sonabrel-probe> [rounds] [benchmark options]; needs mediainfo\n");
        return 2;
    }
    const std::string probe = argv[1];
    int rounds = 21;
    int first_option = 2;
    if (argc > 2 && argv[2][0] != '-') {
        rounds = std::max(1, std::atoi(argv[2]));
        first_option = 3;
    }
    const QString folder = qEnvironmentVariable("BENCH_MEDIA_DIR", QStringLiteral("bench-media"));
    QDir().mkpath(folder);
    const QList<Kind> kinds = make_media(QFileInfo(folder).absoluteFilePath());
    for (const Kind& kind : kinds) {
        if (kind.path.isEmpty()) {
            return 1;
        }
    }
    if (!compare_processes(kinds, probe, qEnvironmentVariable("BENCH_BEFORE").toStdString(), rounds)) {
        return 1;
    }

    for (const Kind& kind : kinds) {
        const std::string label = QFileInfo(kind.path).fileName().toStdString();
        benchmark::RegisterBenchmark(("probe/" + label).c_str(), probe_with_sonabrel, kind.path)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("library_by_name/" + label).c_str(), probe_by_name, kind.path)
            ->Unit(benchmark::kMillisecond);
    }
    int options = argc - first_option + 1;
    std::vector<char*> rest{argv[0]};
    rest.insert(rest.end(), argv + first_option, argv + argc);
    benchmark::Initialize(&options, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
