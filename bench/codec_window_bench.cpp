// Opens and closes the codec settings window of every registered codec many times (offscreen) and
// reports the resident memory and the live objects and widgets before and after, so a leak per
// opening shows as growth. Usage: codec_window_bench [rounds per codec]   (default 100)
// BENCH_NO_THEME=1 runs without the program's style sheet; BENCH_NO_PIXMAP_CACHE=1 turns Qt's
// pixmap cache off; BENCH_EXIT_HARD=1 ends without tearing down, for a heap profiler's view of
// what is still allocated (heaptrack codec_window_bench 20).
#include "core/codecs/codec_registry.h"
#include "core/source/mediainfo_probe.h"
#include "core/source/track_table.h"
#include "gui/codecs/codec_window.h"
#include "gui/codecs/codec_window_host.h"
#include "gui/widgets/desktop.h"
#include "gui/widgets/dialogs.h"
#include "gui/shell/main_window.h"
#include "gui/shell/start_up.h"
#include "gui/widgets/theme.h"

#include <malloc.h>
#include <unistd.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPixmapCache>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

using namespace sonabrel;

namespace {

class SilentDialogs final : public Dialogs {
public:
    void inform(QWidget*, const QString&, const QString&) override {}
    void show_error(QWidget*, const QString&, const QString&) override {}
    void warn(QWidget*, const QString&, const QString&) override {}
    bool ask_yes_no(QWidget*, const QString&, const QString&) override { return false; }
    bool ask_ok_cancel(QWidget*, const QString&, const QString&) override { return false; }
    QString open_file(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QStringList open_files(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QString save_file(QWidget*, const QString&, const QString&, const QString&, const QString&) override {
        return {};
    }
    QString choose_folder(QWidget*, const QString&, const QString&) override { return {}; }
};

class SilentDesktop final : public Desktop {
public:
    bool open_url(const QUrl&) override { return true; }
    bool open_folder(const QString&) override { return true; }
    bool start_detached(const QString&, const QStringList&, const QString&) override { return true; }
    void set_clipboard_text(const QString&) override {}
    QString clipboard_text() const override { return {}; }
    void notify(const QString&, const QString&) override {}
};

// Freed memory is handed back to the system first, so only memory still in use counts.
long resident_kib() {
    malloc_trim(0);
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly)) {
        return -1;
    }
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toLong() * (sysconf(_SC_PAGESIZE) / 1024) : -1;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    if (!qEnvironmentVariableIsSet("BENCH_NO_THEME")) {
        theme::apply(app);
    }
    // Styled widgets draw through QPixmapCache under keys that are new for every window, so the
    // cache fills up to its limit (10 MB) before it evicts: growth that stops there is not a leak.
    // BENCH_NO_PIXMAP_CACHE turns the cache off to see what remains.
    if (qEnvironmentVariableIsSet("BENCH_NO_PIXMAP_CACHE")) {
        QPixmapCache::setCacheLimit(0);
    }
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 100;

    QTemporaryDir dir;
    const Workspace workspace(dir.path());
    SilentDialogs dialogs;
    SilentDesktop desktop;
    MediaInfoProbe probe;
    prepare_workspace(workspace);
    ProgramCore core(workspace, probe);
    MainWindow main(AppServices(core, dialogs, desktop));
    JobDraft job;
    job.file_input = dir.filePath(QStringLiteral("film.mkv"));
    job.file_input_quoted = QLatin1Char('"') + job.file_input + QLatin1Char('"');
    job.acodec_stream_track_counter = build_track_table({QStringLiteral("AC3"), QStringLiteral("AAC")}, 2);
    job.batch_mode = BatchMode::Single;
    CodecWindowHost host(main);
    main.show();

    const QList<const CodecDescription*> codecs = registered_codecs();
    auto cycle = [&](const CodecDescription* codec) {
        job.encoder = codec->label;
        CodecWindow* window = host.openaudiowindow(job, &main);
        QCoreApplication::processEvents();
        window->close();  // the close box: applies and closes
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    };

    // Warm-up: caches of fonts, styles and the allocator settle first.
    for (int i = 0; i < 5; ++i) {
        for (const CodecDescription* codec : codecs) {
            cycle(codec);
        }
    }
    const long before = resident_kib();
    const auto objects_before = main.findChildren<QObject*>().size();
    const auto widgets_before = QApplication::allWidgets().size();
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < rounds; ++i) {
        for (const CodecDescription* codec : codecs) {
            cycle(codec);
        }
    }
    const double elapsed = static_cast<double>(timer.elapsed());
    const long after = resident_kib();
    const auto objects_after = main.findChildren<QObject*>().size();
    const auto widgets_after = QApplication::allWidgets().size();
    const long cycles = static_cast<long>(rounds) * codecs.size();

    std::printf("codec windows: %d codecs x %d openings = %ld open/close cycles, %.1f ms per cycle\n",
                static_cast<int>(codecs.size()), rounds, cycles, elapsed / static_cast<double>(cycles));
    std::printf("resident memory: %ld KiB before, %ld KiB after (%+ld KiB)\n", before, after, after - before);
    std::printf("objects under the main window: %lld before, %lld after\n",
                static_cast<long long>(objects_before), static_cast<long long>(objects_after));
    std::printf("widgets in the program: %lld before, %lld after\n", static_cast<long long>(widgets_before),
                static_cast<long long>(widgets_after));
    if (qEnvironmentVariableIsSet("BENCH_EXIT_HARD")) {
        std::fflush(stdout);
        std::_Exit(0);  // what is still allocated now shows as "leaked" in a heap profiler
    }
    return 0;
}
