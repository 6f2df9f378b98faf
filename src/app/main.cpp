#include "app/command_mode_main.h"
#include "app/program_start.h"
#include "core/app/command_line.h"
#include "core/app/home_folder.h"
#include "core/jobs/program_end.h"
#include "core/jobs/running_outputs.h"
#include "core/platform/platform.h"
#include "core/process/termination_signals.h"
#include "core/source/media_file.h"
#include "gui/shell/application.h"
#include "gui/shell/error_reporting_session.h"
#include "gui/shell/main_window.h"
#include "gui/shell/start_up.h"
#include "gui/widgets/accessibility.h"
#include "gui/widgets/app_services.h"
#include "gui/widgets/dialogs.h"
#include "gui/widgets/qt_desktop.h"
#include "gui/widgets/qt_dialogs.h"
#include "gui/widgets/theme.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTimer>
#include <cstdio>

namespace {

void print(FILE* stream, const QString& text) {
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
    std::fflush(stream);
}

}  // namespace

int main(int argc, char* argv[]) {
    sonabrel::platform::keep_freed_memory_for_reuse();
    // --version and --help answer before the toolkit starts, so they need no display.
    QStringList raw_arguments;
    for (int i = 1; i < argc; ++i) {
        raw_arguments.append(QString::fromLocal8Bit(argv[i]));
    }
    const sonabrel::CommandLine early = sonabrel::parse_command_line(raw_arguments);
    if (early.action == sonabrel::CommandLine::Action::show_version) {
        print(stdout, sonabrel::version_text());
        return 0;
    }
    if (early.action == sonabrel::CommandLine::Action::run_command) {
        return sonabrel::command_mode_main(argc, argv, early.mode_arguments);
    }
    if (early.action == sonabrel::CommandLine::Action::show_help) {
        print(stdout, sonabrel::help_text());
        return 0;
    }

    sonabrel::Application app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Sonabrel"));
    sonabrel::install_translations(app);
    // Ties the windows to the menu entry sonabrel.desktop (its icon and name in task bars).
    QGuiApplication::setDesktopFileName(QStringLiteral("sonabrel"));
    // The toolkit has taken its own options (-platform, -style, ...) out of the line by now.
    const sonabrel::CommandLine line = sonabrel::parse_command_line(QApplication::arguments().mid(1));
    if (line.action != sonabrel::CommandLine::Action::start) {
        print(stderr, sonabrel::refusal_text(line));
        return 2;
    }
    sonabrel::theme::apply(app);
    sonabrel::install_accessible_interfaces();

    sonabrel::QtDialogs dialogs;
    sonabrel::QtDesktop desktop;

    // The program works inside its home folder, so every relative path it keeps (Runtime/, Apps/,
    // tool paths) lands there; files named on the line are resolved before it moves.
    const QString start_folder = QDir::currentPath();
    QStringList files;
    for (const QString& argument : line.files) {
        files.append(sonabrel::file_argument_path(argument, start_folder));
    }
    const sonabrel::HomeFolder home =
        sonabrel::choose_home_folder({line.portable, start_folder, QApplication::applicationDirPath(),
                                      qEnvironmentVariable("XDG_DATA_HOME"), QDir::homePath()});
    if (!QDir().mkpath(home.folder) || !QDir::setCurrent(home.folder)) {
        const QString message =
            QObject::tr(
                "Sonabrel cannot create or enter the folder \"%1\" where it keeps its settings "
                "and logs.")
                .arg(QDir::toNativeSeparators(home.folder));
        print(stderr, message + QLatin1Char('\n'));
        dialogs.show_error(nullptr, QObject::tr("Error"), message);
        return 1;
    }

    // Files are parsed by the media reader beside the program, in a process that can be given up;
    // the program itself does not load the parser's library. Without the reader (a damaged
    // installation) every readable file is refused with this reason.
    QString probe_helper = QApplication::applicationDirPath() + QStringLiteral("/sonabrel-probe");
    if (!QFileInfo(probe_helper).isExecutable()) {
        probe_helper.clear();
    }
    const sonabrel::UnparsedProbe probe(
        QObject::tr("The media reader %1 is missing, so no file can be read. Reinstall Sonabrel.")
            .arg(QDir::toNativeSeparators(QApplication::applicationDirPath() +
                                          QStringLiteral("/sonabrel-probe"))));
    const sonabrel::Workspace workspace(home.folder);
    sonabrel::StartUp start = sonabrel::prepare_workspace(workspace);
    // The program without its windows: settings, media reader and job queue, read and made once.
    sonabrel::ProgramCore core(workspace, probe, probe_helper);
    // Outputs of jobs that a killed or crashed run of the program left half written.
    const QString interrupted = sonabrel::interrupted_outputs_message(
        sonabrel::settle_interrupted_outputs(sonabrel::running_outputs_folder(workspace.root()), false));
    if (!interrupted.isEmpty()) {
        start.notices.append(interrupted);
    }
    // After the log folders were trimmed; held until the main window is gone.
    const auto errors = sonabrel::start_error_reporting(workspace, dialogs, desktop);
    const std::unique_ptr<sonabrel::MainWindow> window =
        sonabrel::open_main_window(sonabrel::AppServices(core, dialogs, desktop), start, files);
    QObject::connect(window.get(), &sonabrel::MainWindow::finished, &app, &QApplication::quit,
                     Qt::QueuedConnection);
    // The icon once the window is up: finding its image reader loads the image plugins, which the
    // first window does not need to wait for. The start-up's passing allocations are handed back
    // once it has settled.
    QTimer::singleShot(0, &app, [] {
        QApplication::setWindowIcon(sonabrel::program_icon());
        QTimer::singleShot(200, [] { sonabrel::platform::return_freed_memory(); });
    });
    // Ended from outside (logout, kill, Ctrl+C): the jobs' processes end with the program and their
    // outputs are kept under a partial name.
    sonabrel::TerminationSignals termination;
    QObject::connect(&termination, &sonabrel::TerminationSignals::received, &app, [&](int signal_number) {
        sonabrel::end_jobs_on_signal(workspace.root());
        app.exit(128 + signal_number);
    });
    return app.exec();
}
