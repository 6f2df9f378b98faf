#pragma once

#include "core/queue/job_queue.h"
#include "core/queue/queue_runner.h"
#include "core/settings/tool_paths.h"
#include "core/settings/workspace.h"
#include "core/util/status.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

namespace sonabrel::cli {

// A job queue of the command line's own, for convert and run-job: its store lies in a temporary
// folder, so the queue the windows show is never touched, while its runner is the queue's runner
// with the program's log folders and running-output marks. Its jobs run the given tools, in
// `working_directory`.
class PrivateQueue {
public:
    PrivateQueue(const Workspace& workspace, const ToolPaths& tools, const QString& working_directory);
    ~PrivateQueue();

    // Why the queue could not be made; empty when it was.
    QString problem() const { return problem_; }
    // The temporary folder, to be removed when the program is ended by a signal.
    QString folder() const { return folder_.path(); }

    [[nodiscard]] Status add(const QStringList& lines);
    JobQueue& queue() { return *queue_; }
    QueueRunner& runner() { return *runner_; }

private:
    QTemporaryDir folder_;
    QString problem_;
    std::unique_ptr<JobQueue> queue_;
    std::unique_ptr<QueueRunner> runner_;
};

}  // namespace sonabrel::cli
