#include "gui/shell/error_reporting_session.h"

#include "gui/widgets/dialogs.h"
#include "gui/shell/error_windows.h"

#include <QCoreApplication>
#include <QDir>

namespace sonabrel {

ErrorReportingSession::~ErrorReportingSession() {
    // The windows go first: the last pieces handed on during shutdown have nowhere to show.
    windows.reset();
    reporting.reset();
}

std::unique_ptr<ErrorReportingSession> start_error_reporting(const Workspace& workspace, Dialogs& dialogs,
                                                             Desktop& desktop) {
    auto session = std::make_unique<ErrorReportingSession>();
    QString error;
    session->reporting = ErrorReporting::start(workspace, ErrorReporting::Hooks{}, &error);
    if (!session->reporting) {
        dialogs.show_error(
            nullptr, QObject::tr("Error"),
            QObject::tr("Could not create the error log in \"%1\": %2\n\nErrors of this run will not be "
                        "recorded.")
                .arg(QDir::toNativeSeparators(workspace.logs_folder(QStringLiteral("error_logs"))), error));
        return session;
    }
    session->windows = std::make_unique<ErrorWindows>(session->reporting->logger(), desktop);
    QObject::connect(session->windows.get(), &ErrorWindows::force_close_requested, [] {
        // Ends every event loop, nested ones of open dialogs included; main() then returns and the
        // main window is destroyed without the exit procedure.
        QCoreApplication::exit(0);
    });
    return session;
}

}  // namespace sonabrel
