/*
 * Binds one job list to the runner that works through it, and derives the runner's folders from
 * the workspace.
 */
#include "core/queue/queue_service.h"

#include "core/jobs/running_outputs.h"

namespace sonabrel {

QueueRunSetup queue_run_setup(const Workspace& workspace,
                              std::function<QStringList(const QString&)> allowed_programs) {
    QueueRunSetup setup;
    setup.working_directory = workspace.root();
    setup.single_log_folder = workspace.logs_folder(QStringLiteral("job_manager_single"));
    setup.multi_log_folder = workspace.logs_folder(QStringLiteral("job_manager_multi"));
    setup.running_marks_folder = running_outputs_folder(workspace.root());
    setup.allowed_programs = std::move(allowed_programs);
    return setup;
}

// Members are initialised in declaration order, and run is constructed from jobs, so jobs must
// stay declared before run in the class.
QueueService::QueueService(const Workspace& workspace,
                           std::function<QStringList(const QString& codec)> allowed_programs, QObject* parent)
    : QObject(parent),
      jobs(workspace.jobs_store()),
      run(jobs, queue_run_setup(workspace, std::move(allowed_programs))) {}

QueueService::~QueueService() = default;

Status QueueService::add(const QStringList& lines) {
    return jobs.append(lines);
}

}  // namespace sonabrel
