// Renders every codec settings window offscreen to one PNG per codec, to look at all ten layouts
// side by side. Usage: render_codec_windows <folder>   (built with -DSONABREL_BUILD_TOOLS=ON;
// scripts/render-codec-windows builds and runs it)

#include "core/codecs/codec_registry.h"
#include "core/commands/command_assembly.h"
#include "core/source/mediainfo_probe.h"
#include "core/source/track_table.h"
#include "gui/codecs/codec_window.h"
#include "gui/codecs/codec_window_host.h"
#include "gui/shell/main_window.h"
#include "gui/shell/start_up.h"
#include "gui/widgets/qt_desktop.h"
#include "gui/widgets/qt_dialogs.h"
#include "gui/widgets/theme.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char* argv[]) {
    // Qt picks its platform plugin while QApplication is constructed, so this must come first. A
    // platform the caller has set is kept.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    // Checked after QApplication has taken its own options out of argc and argv, so an added
    // "-platform" option does not count as a folder.
    if (argc != 2) {
        std::fputs("usage: render_codec_windows <folder>\n", stderr);
        return 2;
    }
    sonabrel::theme::apply(app);
    using namespace sonabrel;
    const QString folder = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "cannot make the folder %s\n", qPrintable(folder));
        return 1;
    }

    // A fresh working folder, so the windows show their creation defaults.
    QTemporaryDir dir;
    // Locals are destroyed in reverse order, so the temporary folder, declared earlier, is removed
    // only after the window and the core are gone.
    const Workspace workspace(dir.path());
    QtDialogs dialogs;
    QtDesktop desktop;
    const MediaInfoProbe probe;
    prepare_workspace(workspace);
    ProgramCore core(workspace, probe);
    MainWindow main(AppServices(core, dialogs, desktop));
    JobDraft job;
    // An input with two tracks, as the Track menus show them.
    job.file_input = dir.filePath(QStringLiteral("film.mkv"));
    // Only the path is set up here; no film.mkv is written.
    job.file_input_quoted = QLatin1Char('"') + job.file_input + QLatin1Char('"');
    job.file_output = dir.filePath(QStringLiteral("film._new_.ac3"));
    job.acodec_stream_track_counter =
        build_track_table({QStringLiteral("AC3  |  2 channels"), QStringLiteral("AC3  |  6 channels")}, 2);
    job.track_count = 2;
    job.batch_mode = BatchMode::Single;
    core.settings().tools().qaac = QStringLiteral("\"/opt/qaac/qaac64\"");
    core.settings().tools().fdkaac = QStringLiteral("\"/opt/fdkaac/fdkaac\"");
    main.show();

    CodecWindowHost host(main);
    int failures = 0;
    // One job serves every codec, with only its encoder label changed on each turn. A codec that
    // fails is counted and the loop goes on, so one run reports all failures and still writes the
    // other pictures.
    for (const CodecDescription* codec : registered_codecs()) {
        job.encoder = codec->label;
        CodecWindow* window = host.openaudiowindow(job, &main);
        if (window == nullptr) {
            std::fprintf(stderr, "%s: no window\n", qPrintable(codec->label));
            ++failures;
            continue;
        }
        // Handles the events already waiting, such as layout and paint requests, before the window
        // is grabbed.
        QCoreApplication::processEvents();
        // A label "E-AC-3" would become "eac3.png". Labels that differ only in case or hyphens
        // would share a file, the later picture replacing the earlier one.
        const QString name = QString(codec->label).toLower().remove(QLatin1Char('-'));
        const QString file = QDir(folder).filePath(name + QStringLiteral(".png"));
        if (window->grab().save(file)) {
            std::printf("%s\n", qPrintable(file));
        } else {
            std::fprintf(stderr, "%s: could not be written\n", qPrintable(file));
            ++failures;
        }
        host.close_for_gotosavefile();
        // No event loop runs here through exec(), and processEvents() alone does not carry out
        // such deleteLater() calls. Sending these events by hand deletes the objects waiting for
        // it before the next codec's window opens.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // One failure is enough for exit code 1; wrong usage gives 2 above, so a calling script can
    // tell them apart.
    return failures == 0 ? 0 : 1;
}
