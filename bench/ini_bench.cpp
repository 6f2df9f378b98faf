// How long config.ini / profiles.ini take to open and to change when they are large, against
// reading the same bytes with QFile::readAll and writing them with QSaveFile (the floor any INI
// code stands on). Files: 32,000 keys in one section, 32,000 sections, about 5 MB and about 50 MB
// of program-like sections. Run through bench/ini_bench.sh.
#include "core/settings/ini_file.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

namespace {

// One section header followed by count distinct keys, "key 0 = value 0" onwards, so the size lies
// in a single section.
QByteArray many_keys(int count) {
    QByteArray text = "[big]\n";
    for (int i = 0; i < count; ++i) {
        text += "key " + QByteArray::number(i) + " = value " + QByteArray::number(i) + "\n";
    }
    return text;
}

// The opposite shape: count sections with a single key each, the key's name being the same in all
// of them.
QByteArray many_sections(int count) {
    QByteArray text;
    for (int i = 0; i < count; ++i) {
        text += "[section " + QByteArray::number(i) + "]\nkey = " + QByteArray::number(i) + "\n\n";
    }
    return text;
}

// Sections of twenty window-position-like keys until the text reaches `bytes`.
QByteArray sized(qsizetype bytes) {
    QByteArray text;
    // The size is checked only between sections, so the text ends on a whole section and may pass
    // the requested size by less than one section. Key 7 of section 3 reads "audio window - 7 -
    // position = 1024x768+3+7".
    for (int section = 0; text.size() < bytes; ++section) {
        text += "[audio window - " + QByteArray::number(section) + "]\n";
        for (int key = 0; key < 20; ++key) {
            text += "audio window - " + QByteArray::number(key) + " - position = 1024x768+" +
                    QByteArray::number(section) + "+" + QByteArray::number(key) + "\n";
        }
        text += "\n";
    }
    return text;
}

// A failed open or a short write ends the program through qFatal, so no benchmark is registered on
// a file known to be incomplete.
QString write_file(const QString& folder, const QString& name, const QByteArray& bytes) {
    const QString path = QDir(folder).filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        qFatal("cannot write %s", qPrintable(path));
    }
    return path;
}

// The file is opened anew in each iteration, so the open is part of the time. DoNotOptimize keeps
// the compiler from dropping a result nobody uses.
void read_all_control(benchmark::State& state, const QString& path) {
    for (auto _ : state) {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        benchmark::DoNotOptimize(file.readAll());
    }
    state.SetBytesProcessed(state.iterations() * QFileInfo(path).size());
}

void read_ini_file(benchmark::State& state, const QString& path) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(sonabrel::read_ini(path));
    }
    // The rate is based on the file's size, as in the control, so the two can be compared
    // directly.
    state.SetBytesProcessed(state.iterations() * QFileInfo(path).size());
}

// Reading and writing the bytes back atomically: what any update must do at least.
void save_file_control(benchmark::State& state, const QString& path) {
    for (auto _ : state) {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        const QByteArray bytes = file.readAll();
        file.close();
        // QSaveFile writes to a temporary file and commit() renames it over the path, so the old
        // contents stay until the new ones are complete. The same bytes go back, so the size
        // doesn't change between iterations.
        QSaveFile out(path);
        out.open(QIODevice::WriteOnly);
        out.write(bytes);
        benchmark::DoNotOptimize(out.commit());
    }
}

void update_ini_file(benchmark::State& state, const QString& path) {
    // The counter gives successive iterations different values (1, 2, 3), so each has a real
    // change to store. The names used here don't occur in the text from sized().
    int n = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(sonabrel::write_ini_value(path, QStringLiteral("debug_option"),
                                                           QStringLiteral("option"), QString::number(++n)));
    }
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    // A shift by 20 multiplies by 1,048,576, so the sized files hold at least 5,242,880 and
    // 52,428,800 bytes.
    const struct {
        const char* name;
        QByteArray bytes;
    } files[] = {
        {"32000_keys", many_keys(32000)},
        {"32000_sections", many_sections(32000)},
        {"5MB", sized(5 << 20)},
        {"50MB", sized(50 << 20)},
    };
    for (const auto& file : files) {
        const QString path = write_file(dir.path(), QString::fromLatin1(file.name) + ".ini", file.bytes);
        const std::string name = file.name;
        // Registering only records the function and its path; nothing is timed until
        // RunSpecifiedBenchmarks(). The temporary folder must therefore live until the end of
        // main.
        benchmark::RegisterBenchmark(("read/" + name + "/readAll_control").c_str(), read_all_control, path)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("read/" + name + "/read_ini").c_str(), read_ini_file, path)
            ->Unit(benchmark::kMillisecond);
        if (name == "5MB" || name == "50MB") {
            // The write benchmarks get a file of their own, here 5MB-w.ini or 50MB-w.ini, so the
            // read benchmarks keep seeing the generated bytes.
            const QString copy = write_file(dir.path(), QString::fromLatin1(file.name) + "-w.ini", file.bytes);
            benchmark::RegisterBenchmark(("write/" + name + "/save_file_control").c_str(), save_file_control, copy)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(("write/" + name + "/update_ini").c_str(), update_ini_file, copy)
                ->Unit(benchmark::kMillisecond);
        }
    }
    // Initialize() takes the library's own options, such as --benchmark_filter, out of argv; names
    // like "read/5MB/read_ini" let a filter pick one pair.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
