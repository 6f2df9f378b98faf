#pragma once

#include "core/queue/job_queue.h"
#include "core/queue/queue_runner.h"
#include "core/settings/workspace.h"
#include "core/util/status.h"

#include <QObject>
#include <QStringList>
#include <functional>

namespace sonabrel {

// Where the program's queue runs work: in the workspace, logs in Runtime/logs/job_manager_single and
// job_manager_multi, running outputs marked in the workspace's folder for them.
QueueRunSetup queue_run_setup(const Workspace& workspace,
                              std::function<QStringList(const QString& codec)> allowed_programs);

// The program's job queue: Runtime/jobs.dat and the list kept equal to it (JobQueue), and the
// runner of its lines (QueueRunner), with the program's folders for its logs and marks. One exists
// for the whole program and no window owns it: the Job Manager and a command line are views of it,
// so a job can be queued and run whether a window is open or not.
class QueueService : public QObject {
    Q_OBJECT

public:
    // `allowed_programs` gives the programs a job of a codec may start (the tools in force).
    QueueService(const Workspace& workspace,
                 std::function<QStringList(const QString& codec)> allowed_programs,
                 QObject* parent = nullptr);
    ~QueueService() override;

    JobQueue& queue() { return jobs; }
    const JobQueue& queue() const { return jobs; }
    QueueRunner& runner() { return run; }
    const QueueRunner& runner() const { return run; }

    // Adds job lines at the end of the queue, with one store write; on failure nothing was added
    // and the error says why.
    [[nodiscard]] Status add(const QStringList& lines);

private:
    JobQueue jobs;
    QueueRunner run;
};

}  // namespace sonabrel
