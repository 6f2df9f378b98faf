#include "app/command_mode_main.h"

#include "core/jobs/command_mode.h"
#include "core/process/child_lifetime.h"

#include <QCoreApplication>
#include <QDir>
#include <csignal>
#include <cstdio>

namespace sonabrel {

int command_mode_main(int argc, char* argv[], const QStringList& mode_arguments) {
    QCoreApplication app(argc, argv);
    // The terminal that shows the job is this process's parent: when it goes, the job goes.
    end_with_parent(SIGTERM);
    QString error;
    const std::optional<CommandModeRequest> request = read_command_mode_arguments(mode_arguments, error);
    if (!request) {
        std::fprintf(stderr, "sonabrel: %s\n", error.toUtf8().constData());
        return 2;
    }
    return run_command_mode(*request, QDir::currentPath(), stdout);
}

}  // namespace sonabrel
