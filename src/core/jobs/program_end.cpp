#include "core/jobs/program_end.h"

#include "core/jobs/running_outputs.h"
#include "core/process/process_tree.h"

#include <QElapsedTimer>
#include <QThread>

namespace sonabrel {

namespace {

bool all_ended(const QList<process_tree::ProcessId>& processes) {
    for (const process_tree::ProcessId process : processes) {
        const char state = process_tree::state(process);
        if (state != '\0' && state != 'Z' && state != 'X') {
            return false;
        }
    }
    return true;
}

}  // namespace

bool end_started_processes(int wait_ms) {
    namespace tree = process_tree;
    // Stopped first, so that none starts a new child while the tree is read; read again to catch
    // any that appeared in between.
    QList<tree::ProcessId> processes = tree::descendants(tree::self());
    tree::suspend(processes);
    for (const tree::ProcessId process : tree::descendants(tree::self())) {
        if (!processes.contains(process)) {
            processes.append(process);
        }
    }
    tree::kill(processes);
    QElapsedTimer clock;
    clock.start();
    while (!all_ended(processes)) {
        if (clock.elapsed() >= wait_ms) {
            return false;
        }
        QThread::msleep(5);
    }
    return true;
}

void end_jobs_on_signal(const QString& workspace_root) {
    end_started_processes();
    settle_interrupted_outputs(running_outputs_folder(workspace_root), true);
}

}  // namespace sonabrel
