// The main window's side of the job queue: "Add to Jobs List", the File menu's "Job Manager" and
// Ctrl+J.
#include "gui/shell/main_window.h"

#include "core/commands/command_assembly.h"
#include "core/source/media_probe.h"
#include "gui/queue/job_manager_window.h"
#include "gui/widgets/hover_button.h"

#include <QAction>
#include <QFileInfo>

namespace sonabrel {

void MainWindow::connect_queue_controls() {
    connect(menu.job_manager, &QAction::triggered, this, [this] { open_jobs_manager(); });
    connect(ui.add_to_jobs, &QPushButton::clicked, this, &MainWindow::add_to_jobs);
}

JobManagerWindow* MainWindow::jobs_window() const {
    return qobject_cast<JobManagerWindow*>(job_manager.data());
}

JobManagerWindow* MainWindow::open_jobs_manager() {
    if (JobManagerWindow* open = jobs_window()) {
        return open;
    }
    hide_all_toplevels();
    auto* window = new JobManagerWindow(*this);
    job_manager = window;
    secondaries.add(window);
    window->show();
    window->after_show();
    return window;
}

void MainWindow::add_to_jobs() {
    JobManagerWindow* manager = open_jobs_manager();
    // Settings of another codec would queue an older job's command: nothing is queued then.
    if (job.settings.codec != job.encoder) {
        return;
    }
    use_tools_in_force();
    job.report = app.probe.probe(job.file_input);
    const std::optional<QString> line = draft_job_line(job);
    if (!line) {
        return;
    }
    manager->showNormal();
    manager->add_jobs({*line});
}

}  // namespace sonabrel
