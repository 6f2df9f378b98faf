// How long one probe of a file takes, against the MediaInfo library opening the file by name and
// against the `mediainfo` command-line tool on the same file. The media are made with FFmpeg in a
// temporary folder when the benchmark starts. Run through bench/probe_bench.sh.
#include "core/source/mediainfo_probe.h"

#include <MediaInfo/MediaInfo.h>
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdio>

namespace {

QString make(const QString& folder, const QString& name, const QString& arguments) {
    const QString output = QDir(folder).filePath(name);
    QProcess ffmpeg;
    ffmpeg.setProcessChannelMode(QProcess::MergedChannels);
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 QStringList{QStringLiteral("-y"), QStringLiteral("-v"), QStringLiteral("error")} +
                     QProcess::splitCommand(arguments) + QStringList{output});
    if (!ffmpeg.waitForFinished(600000) || ffmpeg.exitCode() != 0) {
        std::fprintf(stderr, "ffmpeg failed for %s: %s\n", qPrintable(name), ffmpeg.readAll().constData());
        return QString();
    }
    return output;
}

void probe_with_sonabrel(benchmark::State& state, const QString& path) {
    const sonabrel::MediaInfoProbe probe;
    for (auto _ : state) {
        benchmark::DoNotOptimize(probe.probe(path));
    }
}

// The library reading the file itself, by name, and answering the same count.
void probe_by_name(benchmark::State& state, const QString& path) {
    for (auto _ : state) {
        MediaInfoLib::MediaInfo info;
        info.Open(path.toStdWString());
        benchmark::DoNotOptimize(info.Get(MediaInfoLib::Stream_General, 0, L"AudioCount"));
    }
}

void mediainfo_cli(benchmark::State& state, const QString& path) {
    for (auto _ : state) {
        QProcess tool;
        tool.start(QStringLiteral("mediainfo"), {path});
        tool.waitForFinished(60000);
        benchmark::DoNotOptimize(tool.readAllStandardOutput());
    }
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString folder = dir.path();
    const QString sine = QStringLiteral("-f lavfi -i sine=frequency=440:sample_rate=48000:duration=%1 ");
    const QString video = QStringLiteral("-f lavfi -i testsrc=size=160x90:rate=25:duration=%1 ");
    const QString six = make(folder, QStringLiteral("six.ac3"), sine.arg(1) + QStringLiteral("-ac 6"));
    const QString two = make(folder, QStringLiteral("two.aac"), sine.arg(1) + QStringLiteral("-ac 2"));
    const QList<std::pair<QString, QString>> fixtures = {
        {QStringLiteral("stereo.mp4"),
         make(folder, QStringLiteral("stereo.mp4"), sine.arg(1) + "-ac 2 -c:a aac")},
        {QStringLiteral("film.mkv"),
         make(folder, QStringLiteral("film.mkv"),
              video.arg(1) + "-i " + two + " -i " + six +
                  " -map 0:v -map 1:a -map 2:a -c:v mpeg4 -c:a copy -metadata:s:a:1 language=eng")},
        {QStringLiteral("movie.flac"), make(folder, QStringLiteral("movie.flac"), sine.arg(1))},
        {QStringLiteral("delayed.mp4"), make(folder, QStringLiteral("delayed.mp4"),
                                             video.arg(1) + sine.arg(1) + "-c:v mpeg4 -c:a aac -ac 2")},
        {QStringLiteral("twelve.mka"),
         make(folder, QStringLiteral("twelve.mka"),
              sine.arg(1) + QStringLiteral("-map 0:a ").repeated(12) + QStringLiteral("-c:a flac"))},
        {QStringLiteral("ten-minutes.mkv"),
         make(folder, QStringLiteral("ten-minutes.mkv"),
              video.arg(600) + sine.arg(600) + "-c:v mpeg4 -q:v 31 -c:a ac3 -ac 6 -b:a 448k")},
    };
    const bool have_cli = !QStandardPaths::findExecutable(QStringLiteral("mediainfo")).isEmpty();
    for (const auto& [name, path] : fixtures) {
        if (path.isEmpty()) {
            return 1;
        }
        const std::string label = name.toStdString();
        benchmark::RegisterBenchmark(("probe/" + label).c_str(), probe_with_sonabrel, path)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("library_by_name/" + label).c_str(), probe_by_name, path)
            ->Unit(benchmark::kMillisecond);
        if (have_cli) {
            benchmark::RegisterBenchmark(("mediainfo_cli/" + label).c_str(), mediainfo_cli, path)
                ->Unit(benchmark::kMillisecond);
        }
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
