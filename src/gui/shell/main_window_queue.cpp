// The main window's side of the job queue: "Add to Jobs List", the File menu's "Job Manager" and
// Ctrl+J.
#include "gui/shell/main_window.h"

#include "core/queue/job_line.h"
#include "core/source/media_probe.h"
#include "core/source/track_table.h"
#include "gui/queue/job_manager_window.h"
#include "gui/widgets/hover_button.h"

#include <QAction>
#include <QFileInfo>

namespace sonabrel {

namespace {

// The duration MediaInfo reports for the job's track, in milliseconds; none when it reports none.
std::optional<double> reported_duration(const MediaProbe& probe, const QString& input, int track) {
    const MediaReport report = probe.probe(input);
    const AudioTrackReport* audio = report.track(track);
    if (audio == nullptr || !audio->duration.reported()) {
        return std::nullopt;
    }
    bool number = false;
    const double duration = audio->duration.value.toDouble(&number);
    return number ? std::optional<double>(duration) : std::nullopt;
}

}  // namespace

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
    if (settings.codec != job.encoder) {
        return;
    }
    collect_final_job_commands(job, settings, commands);
    if (commands.finalcommand.isEmpty()) {
        return;
    }
    const int track = track_index_from_fragment(settings.track_fragment()).value_or(0);
    const QString line =
        make_job_line(job.encoder, QFileInfo(job.file_input).fileName(), commands.finalcommand,
                      reported_duration(app.probe, job.file_input, track), job.file_output);
    manager->showNormal();
    manager->add_jobs({line});
}

}  // namespace sonabrel
