// The batch window's load and job build on many files, against the probing limit (one in-process
// MediaInfo parse per file on all cores) and an idle event loop, measured in one run:
//   batch_load_bench [files ...]   (default 200)
// Each count is loaded from its folder through the program's media reader (the probe helper, one
// staying process per worker thread), then its jobs are built and the job store written once. While both run,
// a 10 ms timer measures the longest pause of the event loop.
#include "core/batch/batch_jobs.h"
#include "core/batch/batch_loader.h"
#include "core/queue/job_store.h"
#include "core/source/media_reader.h"
#include "core/source/mediainfo_probe.h"
#include "media_fixtures.h"
#include "required.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QTimer>
#include <QtConcurrent>
#include <cstdio>

using namespace sonabrel;

namespace {

// The longest gap between ticks of a 10 ms timer while it runs.
class PauseMeter {
public:
    PauseMeter() {
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, [this] { longest = std::max(longest, clock.restart()); });
    }
    void start() {
        longest = 0;
        clock.start();
        timer.start();
    }
    qint64 stop() {
        timer.stop();
        return longest;
    }

private:
    QTimer timer;
    QElapsedTimer clock;
    qint64 longest = 0;
};

template <typename Signal, typename Object>
void wait_for(Object* object, Signal signal) {
    QEventLoop loop;
    QObject::connect(object, signal, &loop, &QEventLoop::quit);
    loop.exec();
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QList<int> counts;
    for (int i = 1; i < argc; ++i) {
        counts << QString::fromLatin1(argv[i]).toInt();
    }
    if (counts.isEmpty()) {
        counts << 200;
    }
    QTemporaryDir dir;
    const QString sample =
        test::make_media(dir.path(), QStringLiteral("sample.mkv"),
                         test::lavfi_video(20) + test::lavfi_sine(20) + test::lavfi_sine(20, 44100, 880) +
                             QStringList{"-map", "0:v", "-map", "1:a", "-map", "2:a", "-c:v", "mpeg4", "-c:a",
                                         "ac3", "-b:a", "96k"});
    if (sample.isEmpty()) {
        return 1;
    }
    std::printf("sample: two-track 20 s MKV, %lld bytes; %d cores\n", QFileInfo(sample).size(),
                QThread::idealThreadCount());

    PauseMeter meter;
    meter.start();
    QEventLoop idle;
    QTimer::singleShot(1000, &idle, &QEventLoop::quit);
    idle.exec();
    std::printf("control: idle event loop, longest pause %lld ms\n", meter.stop());

    for (int count : counts) {
        const QString folder = QDir(dir.path()).filePath(QStringLiteral("films-%1").arg(count));
        QStringList files;
        for (int i = 0; i < count; ++i) {
            const QString path =
                QDir(folder).filePath(QStringLiteral("season %1/film %2.mkv").arg(i / 50).arg(i));
            QDir().mkpath(QFileInfo(path).absolutePath());
            QFile::copy(sample, path);
            files << path;
        }

        MediaInfoProbe parser;
        parser.probe(sample);  // the library's one-time start is not a per-file cost
        QThreadPool pool;
        pool.setMaxThreadCount(QThread::idealThreadCount());
        QElapsedTimer clock;
        clock.start();
        QtConcurrent::blockingMapped(&pool, files,
                                     [&parser](const QString& path) { return parser.probe(path); });
        const qint64 limit = clock.elapsed();

        MediaReader reader(parser, QStringLiteral(SONABREL_PROBE_HELPER), 10000);
        BatchLoader loader(reader);
        BatchLoad loaded;
        QObject::connect(&loader, &BatchLoader::finished, [&](const BatchLoad& load) { loaded = load; });
        meter.start();
        clock.restart();
        loader.start({folder});
        wait_for(&loader, &BatchLoader::finished);
        const qint64 load_ms = clock.elapsed();
        const qint64 load_pause = meter.stop();

        const BatchSetting setting{"AC3",      "\"ffmpeg\"",   "file input directory",
                                   "Track #2", " -map 0:a:1 ", "-c:a ac3 -b:a 224k "};
        BatchJobBuilder builder(reader);
        BatchBuild build;
        QObject::connect(&builder, &BatchJobBuilder::finished, [&](const BatchBuild& made) { build = made; });
        meter.start();
        clock.restart();
        builder.start(setting, loaded.paths());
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
        const qint64 jobs_ms = clock.elapsed();
        const qint64 jobs_pause = meter.stop();

        std::printf("%d files: probing limit (in-process parse, all cores) %lld ms\n", count, limit);
        std::printf(
            "  load, Add Files to listed (one staying helper per core): %lld ms = %.2f x limit, longest "
            "pause %lld ms, "
            "%lld listed\n",
            load_ms, double(load_ms) / double(std::max<qint64>(1, limit)), load_pause,
            static_cast<long long>(loaded.files.size()));
        std::printf("  jobs, Add Jobs to stored: %lld ms, longest pause %lld ms, %lld jobs\n", jobs_ms,
                    jobs_pause, static_cast<long long>(build.jobs.size()));
        QDir(folder).removeRecursively();
    }
    return 0;
}
