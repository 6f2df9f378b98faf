#include "core/source/mediainfo_probe.h"
#include "gui/shell/app_services.h"
#include "gui/shell/dialogs.h"
#include "gui/shell/main_window.h"
#include "gui/shell/qt_desktop.h"
#include "gui/shell/qt_dialogs.h"
#include "gui/shell/start_up.h"
#include "gui/shell/theme.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Sonabrel"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/sonabrel.png")));
    sonabrel::theme::apply(app);

    sonabrel::QtDialogs dialogs;
    sonabrel::QtDesktop desktop;
    const sonabrel::MediaInfoProbe probe;
    const sonabrel::Workspace workspace;
    sonabrel::StartUp start = sonabrel::prepare_workspace(workspace);
    for (const QString& message : start.messages) {
        dialogs.inform(nullptr, QObject::tr("Error"), message);
    }

    sonabrel::MainWindow window({workspace, dialogs, desktop, probe}, std::move(start.state));
    window.connect_job_controls();
    QObject::connect(&window, &sonabrel::MainWindow::finished, &app, &QApplication::quit,
                     Qt::QueuedConnection);
    window.show();
    window.after_show();
    return app.exec();
}
