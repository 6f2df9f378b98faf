#pragma once

#include "core/jobs/job_log.h"

#include <QByteArray>
#include <QFutureWatcher>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

namespace sonabrel {

class JobQueue;
class JobRun;
class RunningOutputMark;

// Where a queue run works and what its jobs may start.
struct QueueRunSetup {
    QString working_directory;     // the folder the tools run in (the workspace)
    QString single_log_folder;     // Runtime/logs/job_manager_single
    QString multi_log_folder;      // Runtime/logs/job_manager_multi
    QString running_marks_folder;  // running_outputs_folder(); empty: outputs are not marked
    // The programs a job of a codec (the upper-case codec field) may start.
    std::function<QStringList(const QString& codec)> allowed_programs;
    // The first number tried for a numbered old-file name; empty: a random one.
    std::function<int()> old_file_number;
};

// Runs queued jobs one at a time, without widgets: a single run of one chosen line, or a list run
// that takes the first line it has not tried yet, job after job, while its continue flag is set.
// Each job is a JobRun; the runner renames an existing output first, removes the job's own line
// from the queue (and the store) at its first progress line, writes the run's whole text (the
// drawer's text) and, at the end of a run, its log. The job manager window binds to its signals.
class QueueRunner : public QObject {
    Q_OBJECT

public:
    QueueRunner(JobQueue& queue, QueueRunSetup setup, QObject* parent = nullptr);
    ~QueueRunner() override;

    // A run is in progress (from a start to `run_finished`).
    bool running() const { return in_run; }
    bool list_run() const { return is_list_run; }
    // The job that runs now, if any.
    JobRun* current_job() const;

    // A single run of the line with `id`. False (nothing starts) during a run or when the line has
    // gone.
    bool start_single(quint64 id);
    // A list run from the first line. False during a run or with an empty queue.
    bool start_list();

    // Stop and continue the current job's tools and everything they started.
    bool pause();
    bool resume();
    // Stops the current job and deletes its partial output; a list run goes on with the next job.
    void cancel();
    // The same, and a list run then stops without writing its log.
    void cancel_all();
    // Kills the current job without deleting its output and ends the run quietly: no further job,
    // no log, and no text after this (the window is closing).
    void stop();

    // The run's whole text so far, as its log will hold it.
    QString text() const { return QString::fromUtf8(run_text); }
    // The log written by the last run that wrote one; empty when none has yet.
    QString last_log_path() const { return last_log; }

signals:
    // A job is about to start: the window shows the bar (with a duration) or the notice, and opens
    // the drawer when it is closed.
    void job_starting(bool has_duration);
    // The job's tools have been started: the run buttons are made anew.
    void job_started();
    void text_added(const QString& text);
    void progress_changed(int bar);
    void paused_changed(bool paused);
    // The job's own line has left the queue (its first progress line came).
    void job_line_removed();
    // A change of the queue failed (the store could not be written): what the user should be told.
    void store_problem(const QString& message);
    // The run is over (log written when it writes one): the drawer closes. `quiet`: stopped by
    // stop(), nothing is shown any more.
    void run_finished(bool quiet);

private:
    void run_next_job();
    void start_job(quint64 id);
    void first_progress_line();
    void job_ended();
    void finish_run(bool write_log);
    void log_written();
    void add_text(const QString& text);
    // The next line a list run has not tried; 0 when none is left.
    quint64 next_untried() const;

    JobQueue& queue;
    QueueRunSetup setup;
    bool in_run = false;
    bool is_list_run = false;
    bool continue_run = false;
    bool quiet = false;
    // The line being run, its output path and whether its first progress line has come.
    quint64 job_id = 0;
    QString job_output;
    QSet<quint64> tried;
    QPointer<JobRun> job;
    std::unique_ptr<RunningOutputMark> running_mark;
    QByteArray run_text;
    QString last_log;
    QFutureWatcher<std::optional<QString>> log_writer;
    bool writing_log = false;
};

// The banner lines of a queued run.
QString queue_started_banner();    // "- - ... Encode Started - - ...\n\n"
QString queue_completed_banner();  // "- - ... Encode Completed - - ..." without line ends

}  // namespace sonabrel
