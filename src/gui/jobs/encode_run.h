#pragma once

#include "core/jobs/job_run.h"
#include "gui/jobs/progress_window.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace sonabrel {

class Pipeline;
class RunningOutputMark;
class Shell;

// What one single or auto run needs once its command is chosen.
struct RunSetup {
    QString codec;                      // the job's codec label, as the title and the info line show it
    QString input;                      // file_input
    QString output;                     // file_output as stored
    QString command;                    // the stored command; launching adds its closing double quote
    std::optional<double> duration_ms;  // the job's track duration, none when MediaInfo has none
    QStringList allowed_programs;       // what the command may start (allowed_programs())
};

// One run of the "Default" view: a JobRun shown in a progress window. The job run owns the tools,
// the text, the verdict and the log; this binds it to the window's text, bar and buttons, asks
// before a job is stopped, shows the boxes and runs the window's close procedure. The run deletes
// itself once its window is gone and its job has ended.
class EncodeRun : public QObject {
    Q_OBJECT

public:
    EncodeRun(Shell& shell, RunSetup setup);
    ~EncodeRun() override;

    // Launches the command (the run writes the info line), then builds, binds and places the window.
    void start();

    ProgressWindow* window() const { return progress; }
    JobRun& job() { return run; }
    Pipeline* pipeline() const { return run.pipeline(); }
    // `complete_or_not` is "complete": a verdict has been shown.
    bool complete() const { return completed; }
    bool output_ended() const { return run.ended(); }
    // The log written after the verdict; empty when none was (or while it is still being written).
    QString log_path() const { return run.log_path(); }
    const ProgressTracker& tracker() const { return run.tracker(); }

    // The window's buttons.
    void copy_to_clipboard();
    void pause_job();
    void resume_job();
    void cancel_job();
    void open_save_directory();
    void auto_close_window_toggle(bool on);
    // The close request (`close_encode`).
    void close_window();

signals:
    // The tools' output has ended, the verdict (if any) is given and its log written.
    void output_finished();
    // The progress window's close procedure (`close_encode`) has run: the main window tidies up.
    void close_procedure_done();
    // The progress window is gone.
    void window_closed();

private:
    void unreadable_line(const QString& line, const QString& error);
    void verdict_given(const Verdict& verdict);
    void job_ended();
    void close_after_verdict();
    void destroy_window();
    void show_main_windows();
    void delete_when_done();

    Shell& shell;
    RunSetup setup;
    JobRun run;
    QPointer<ProgressWindow> progress;
    bool completed = false;
    // The output is marked as running while the tools write it (running_outputs.h).
    std::unique_ptr<RunningOutputMark> running_mark;
};

}  // namespace sonabrel
