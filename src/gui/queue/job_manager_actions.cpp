// The job manager's actions: deleting lines, starting runs, the run buttons and the close box.
#include "core/jobs/job_run.h"
#include "core/queue/queue_service.h"
#include "gui/queue/job_manager_window.h"
#include "gui/shell/shell.h"
#include "gui/widgets/dialogs.h"

#include <QCloseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace sonabrel {

bool JobManagerWindow::run_in_progress() const {
    return run->running();
}

bool JobManagerWindow::add_jobs(const QStringList& lines) {
    const Status added = service.add(lines);
    if (!added) {
        shell.services().dialogs.show_error(this, tr("Error"), added.error());
        return false;
    }
    return true;
}

void JobManagerWindow::delete_selected() {
    const quint64 id = selected_id();
    if (id == 0) {
        return;
    }
    if (!shell.services().dialogs.ask_yes_no(this, tr("Prompt!"), tr("Delete selected item?"))) {
        return;
    }
    // The line the user chose, also when the poll refilled the list while the question was open.
    if (const Status removed = jobs->remove({id}); !removed) {
        shell.services().dialogs.show_error(this, tr("Error"), removed.error());
    }
}

void JobManagerWindow::delete_all() {
    if (jobs->count() == 0) {
        return;
    }
    if (!shell.services().dialogs.ask_yes_no(this, tr("Prompt!"), tr("Delete all items?"))) {
        return;
    }
    QList<quint64> ids;
    ids.reserve(jobs->count());
    for (int row = 0; row < jobs->count(); ++row) {
        ids.append(jobs->at(row).id);
    }
    if (const Status removed = jobs->remove(ids); !removed) {
        shell.services().dialogs.show_error(this, tr("Error"), removed.error());
    }
}

void JobManagerWindow::start_job_window_encode_single() {
    if (run->running() || !drawer_settled() || drawer_open()) {
        return;
    }
    const quint64 id = selected_id();
    if (id == 0) {
        shell.services().dialogs.show_error(this, tr("Error"), tr("Please select a job before continuing"));
        return;
    }
    run->start_single(id);
}

void JobManagerWindow::start_job_window_encode_list() {
    if (run->running() || !drawer_settled() || drawer_open() || jobs->count() == 0) {
        return;
    }
    // Read afresh at each start, so a change in General Settings counts from the next list run.
    run->start_list(shell.services().settings.read(keys::simultaneous_jobs));
}

void JobManagerWindow::pause_job(int slot) {
    run->pause(slot);
}

void JobManagerWindow::resume_job(int slot) {
    run->resume(slot);
}

void JobManagerWindow::cancel_job(int slot) {
    const QPointer<JobRun> asked = run->job_in_slot(slot);
    if (asked == nullptr) {
        return;
    }
    if (!shell.services().dialogs.ask_yes_no(this, tr("Prompt"),
                                             tr("Are you sure you want to stop the encode(s)?"))) {
        return;
    }
    // Only the job the question was about: it may have ended, and another taken its slot, while
    // the question was open.
    if (asked && run->job_in_slot(slot) == asked) {
        run->cancel(slot);
    }
}

void JobManagerWindow::cancel_all_jobs() {
    if (run->current_job() == nullptr) {
        return;
    }
    if (!shell.services().dialogs.ask_yes_no(this, tr("Prompt"),
                                             tr("Are you sure you want to stop the encode(s)?"))) {
        return;
    }
    run->cancel_all();
}

void JobManagerWindow::closeEvent(QCloseEvent* event) {
    event->ignore();
    jobs_window_exit_function();
}

bool JobManagerWindow::jobs_window_exit_function() {
    if (destroying) {
        return true;
    }
    if (drawer_open()) {
        if (!shell.services().dialogs.ask_yes_no(this, tr("Prompt"),
                                                 tr("Are you sure you want to close the Jobs Manager "
                                                    "window?\nNote: This will end current tasks"))) {
            return false;
        }
        // The job's tools are killed and its partial output stays; the run ends without a log.
        run->stop();
        destroying = true;
        close_jobs_progress_drawer(true);
    }
    destroy_window();
    return true;
}

void JobManagerWindow::destroy_window() {
    destroying = true;
    save_position();
    title_timer->stop();
    poll_timer->stop();
    hide();
    shell.open_all_toplevels();
    shell.advanced_root_deiconify();
    emit closed();
    deleteLater();
}

}  // namespace sonabrel
