// The job store with 1,000 and 10,000 jobs of 700 bytes: encoding, the atomic write (temporary file,
// flush to disk, rename), reading and decoding, a change (lock, re-read, write) and the poll while
// nothing changes. Controls from the same run: the same bytes written with a plain truncating
// write, and read back without decoding.
//
// A read repeated in one process reuses memory that the one before it touched; the user's read
// (the Job Manager's opening) runs once in a fresh process. For that, job_store_fresh_read.sh runs
// this program once per read with one of the modes below, which print their own time:
//   --make-store PATH COUNT   writes a store of COUNT jobs
//   --read-store PATH         times one JobStore::read()
//   --read-bytes PATH         the control: times reading the same bytes with one read() call
#include "core/platform/platform.h"
#include "core/queue/job_queue.h"
#include "core/queue/job_store.h"
#include "core/queue/job_store_format.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>
#include <ctime>

using namespace sonabrel;

namespace {

QStringList jobs(int count) {
    QStringList lines;
    lines.reserve(count);
    for (int i = 0; i < count; ++i) {
        QString line =
            QStringLiteral("Codec: AC3  >>>>  \"Film %1.mkv\"  >>>>  Command: \"/usr/bin/ffmpeg\" -i ")
                .arg(i);
        line += QString(700 - line.size(), QLatin1Char('x'));
        lines.append(line);
    }
    return lines;
}

QTemporaryDir& folder() {
    static QTemporaryDir dir;
    return dir;
}

void encode(benchmark::State& state) {
    const QStringList lines = jobs(int(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(encode_job_store(lines));
    }
}

void decode(benchmark::State& state) {
    const QByteArray bytes = *encode_job_store(jobs(int(state.range(0))));
    for (auto _ : state) {
        benchmark::DoNotOptimize(decode_job_store(bytes));
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

void store_write_atomic(benchmark::State& state) {
    const QStringList lines = jobs(int(state.range(0)));
    JobStore store(folder().filePath("atomic.dat"));
    for (auto _ : state) {
        if (!store.write(lines)) {
            state.SkipWithError("write failed");
        }
    }
}

void control_plain_truncating_write(benchmark::State& state) {
    const QByteArray bytes = *encode_job_store(jobs(int(state.range(0))));
    for (auto _ : state) {
        QFile file(folder().filePath("plain.dat"));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
            state.SkipWithError("write failed");
        }
    }
}

// What the write costs when the data is forced to the disk before the rename (QSaveFile).
void control_save_file_with_fsync(benchmark::State& state) {
    const QByteArray bytes = *encode_job_store(jobs(int(state.range(0))));
    for (auto _ : state) {
        QSaveFile file(folder().filePath("synced.dat"));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
            state.SkipWithError("write failed");
        }
    }
}

void store_read(benchmark::State& state) {
    JobStore store(folder().filePath("read.dat"));
    (void)store.write(jobs(int(state.range(0))));
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.read());
    }
}

void control_read_bytes(benchmark::State& state) {
    JobStore store(folder().filePath("raw.dat"));
    (void)store.write(jobs(int(state.range(0))));
    for (auto _ : state) {
        QFile file(store.path());
        file.open(QIODevice::ReadOnly);
        benchmark::DoNotOptimize(file.readAll());
    }
}

void control_read_then_decode(benchmark::State& state) {
    JobStore store(folder().filePath("raw2.dat"));
    (void)store.write(jobs(int(state.range(0))));
    for (auto _ : state) {
        QFile file(store.path());
        file.open(QIODevice::ReadOnly);
        const QByteArray bytes = file.readAll();
        benchmark::DoNotOptimize(decode_job_store(bytes));
    }
}

// Removing one line the way a running job does: lock, re-read, write; the store is unchanged by
// others, so the re-read adopts nothing.
void queue_remove_one(benchmark::State& state) {
    const QString path = folder().filePath("queue.dat");
    QFile::remove(path);
    JobQueue queue(path);
    queue.load();
    (void)queue.append(jobs(int(state.range(0))));
    for (auto _ : state) {
        state.PauseTiming();
        (void)queue.append({jobs(1).first()});
        const quint64 id = queue.at(queue.count() - 1).id;
        state.ResumeTiming();
        (void)queue.remove({id});
    }
}

// What the store poll costs every 100 ms while nothing changes: one stat call, no read.
void queue_poll_unchanged(benchmark::State& state) {
    const QString path = folder().filePath("poll.dat");
    QFile::remove(path);
    JobQueue queue(path);
    queue.load();
    (void)queue.append(jobs(int(state.range(0))));
    for (auto _ : state) {
        benchmark::DoNotOptimize(queue.poll());
    }
}

// The poll after another copy of the program replaced the store: read, decode, compare, refill.
void queue_poll_after_outside_change(benchmark::State& state) {
    const QString path = folder().filePath("outside.dat");
    QFile::remove(path);
    JobQueue queue(path);
    queue.load();
    (void)queue.append(jobs(int(state.range(0))));
    JobStore other(path);
    QStringList lines = queue.lines();
    for (auto _ : state) {
        state.PauseTiming();
        lines.removeFirst();
        lines.append(jobs(1).first());
        (void)other.write(lines);
        state.ResumeTiming();
        benchmark::DoNotOptimize(queue.poll());
    }
}

}  // namespace

BENCHMARK(encode)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(decode)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(store_write_atomic)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(control_plain_truncating_write)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(control_save_file_with_fsync)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(store_read)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(control_read_bytes)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(control_read_then_decode)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(queue_remove_one)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(queue_poll_unchanged)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(queue_poll_after_outside_change)->Arg(10000)->Unit(benchmark::kMillisecond);

namespace {

double cpu_ms() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// One timed step of a fresh process: prints "<mode> <wall ms> <cpu ms> <detail>".
int fresh_process_mode(const char* mode, const char* path, const char* count) {
    if (std::strcmp(mode, "--make-store") == 0) {
        return JobStore(QString::fromLocal8Bit(path)).write(jobs(std::atoi(count))) ? 0 : 1;
    }
    QElapsedTimer wall;
    const double cpu_start = cpu_ms();
    wall.start();
    qint64 detail = 0;
    if (std::strcmp(mode, "--read-store") == 0) {
        const StoreRead read = JobStore(QString::fromLocal8Bit(path)).read();
        detail = read.state == StoreRead::State::Lines ? read.lines.size() : -1;
    } else {
        const int file = ::open(path, O_RDONLY);
        QByteArray bytes(qsizetype(::lseek(file, 0, SEEK_END)), Qt::Uninitialized);
        detail = ::pread(file, bytes.data(), size_t(bytes.size()), 0);
        ::close(file);
    }
    const double wall_ms = double(wall.nsecsElapsed()) / 1e6;
    std::printf("%s %.2f %.2f %lld\n", mode + 2, wall_ms, cpu_ms() - cpu_start,
                static_cast<long long>(detail));
    return detail < 0 ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    // The heap as the program sets it up; BENCH_DEFAULT_HEAP=1 leaves the C library's defaults.
    if (!qEnvironmentVariableIsSet("BENCH_DEFAULT_HEAP")) {
        sonabrel::platform::keep_freed_memory_for_reuse();
    }
    if (argc >= 3 && std::strncmp(argv[1], "--", 2) == 0 &&
        (std::strcmp(argv[1], "--make-store") == 0 || std::strcmp(argv[1], "--read-store") == 0 ||
         std::strcmp(argv[1], "--read-bytes") == 0)) {
        QCoreApplication application(argc, argv);
        return fresh_process_mode(argv[1], argv[2], argc > 3 ? argv[3] : "0");
    }
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
