#pragma once

#include "core/jobs/progress.h"
#include "gui/jobs/progress_window.h"

#include <QFutureWatcher>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace sonabrel {

class MainWindow;
class Pipeline;
class RunningOutputMark;
struct PipelineResult;

// What one single or auto run needs once its command is chosen.
struct RunSetup {
    QString codec;                      // the job's codec label, as the title and the info line show it
    QString input;                      // file_input
    QString output;                     // file_output as stored
    QString command;                    // the stored command; launching adds its closing double quote
    std::optional<double> duration_ms;  // the job's track duration, none when MediaInfo has none
    QStringList allowed_programs;       // what the command may start (allowed_programs())
};

// One run of the "Default" view: the progress window, the tools of the command started directly,
// their lines read into the window, the verdict, the log and the window's close procedure. Every
// step runs on the GUI thread, driven by the pipeline's signals, except writing the log. The run
// deletes itself once its window is gone, its tools have ended and its log is written.
class EncodeRun : public QObject {
    Q_OBJECT

public:
    EncodeRun(MainWindow& main, RunSetup setup);
    ~EncodeRun() override;

    // Builds and places the window, launches the command and writes the info line.
    void start();

    ProgressWindow* window() const { return progress; }
    Pipeline* pipeline() const { return tools; }
    // `complete_or_not` is "complete": a verdict has been shown.
    bool complete() const { return completed; }
    bool output_ended() const { return ended; }
    // The log written after the verdict; empty when none was (or while it is still being written).
    QString log_path() const { return log; }
    const ProgressTracker& tracker() const { return progress_state; }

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
    // The progress window is gone.
    void window_closed();

private:
    void line_read(const QString& line);
    void tools_finished(const PipelineResult& result);
    void give_verdict();
    void write_log();
    void log_written();
    void stop_job();
    void close_after_verdict();
    void destroy_window_and_kill();
    void show_main_windows();
    void delete_when_done();

    MainWindow& main;
    RunSetup setup;
    ProgressTracker progress_state;
    QPointer<ProgressWindow> progress;
    Pipeline* tools = nullptr;
    bool completed = false;
    bool ended = false;
    bool stopped = false;  // cancelled, or the window destroyed by an error
    bool cancelled = false;
    QString log;
    // The log is written on a worker thread: a long text takes a while to reach the disk.
    QFutureWatcher<std::optional<QString>> log_writer;
    bool writing_log = false;
    // The output is marked as running while the tools write it (running_outputs.h).
    std::unique_ptr<RunningOutputMark> running_mark;
};

}  // namespace sonabrel
