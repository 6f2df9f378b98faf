/*
 * Builds a job queue and its runner over a store in a temporary folder, and takes job lines
 * through add(). The runner refers to the queue, so it is made after it and destroyed before it.
 */
#include "cli/private_queue.h"

#include "core/jobs/allowed_programs.h"
#include "core/queue/queue_service.h"
#include "core/util/translation.h"

#include <QDir>

namespace sonabrel::cli {

SONABREL_TRANSLATION_CONTEXT(PrivateQueueText)

PrivateQueue::PrivateQueue(const Workspace& workspace, const ToolPaths& tools,
                           const QString& working_directory)
    : folder_(QDir(QDir::tempPath()).filePath(QStringLiteral("sonabrel-cli-XXXXXX"))) {
    // Construction goes on after this, so queue() and runner() still have objects to return; add()
    // is what refuses the work.
    if (!folder_.isValid()) {
        problem_ = PrivateQueueText::tr("cannot make a temporary folder for the jobs: %1").arg(folder_.errorString());
    }
    queue_ = std::make_unique<JobQueue>(QDir(folder_.path()).filePath(QStringLiteral("jobs.dat")));
    // `tools` is captured by value because the setup is used after the constructor's arguments are
    // gone.
    QueueRunSetup setup =
        queue_run_setup(workspace, [tools](const QString& codec) { return allowed_programs(tools, codec); });
    setup.working_directory = working_directory;
    runner_ = std::make_unique<QueueRunner>(*queue_, setup);
}

PrivateQueue::~PrivateQueue() {
    // The runner goes first: its jobs end with it, before the queue they read is gone.
    runner_.reset();
    queue_.reset();
}

Status PrivateQueue::add(const QStringList& lines) {
    if (!problem_.isEmpty()) {
        return Status::failure(problem_);
    }
    return queue_->append(lines);
}

}  // namespace sonabrel::cli
