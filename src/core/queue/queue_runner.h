#pragma once

#include "core/jobs/job_log.h"
#include "core/jobs/time_left.h"
#include "core/queue/queue_run_text.h"
#include "core/queue/run_summary.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// Only the .cpp needs the watcher itself.
template <typename T>
class QFutureWatcher;

namespace sonabrel {

class JobQueue;
struct QueuedJob;

// How one job of a queue run ended: its output saved (a progress line came and the file exists),
// failed (it never got under way, or ended without its output), or cancelled.
enum class QueueJobOutcome { Completed, Failed, Cancelled };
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

// Runs queued jobs without widgets: a single run of one chosen line, or a list run that keeps up to
// a number of jobs running at once (one by default), each taking the first line it has not tried
// yet, while its continue flag is set. Jobs added during a list run are picked up as slots free.
// Each job is a JobRun in a numbered slot (0 up to the run's number of jobs at once) that the
// window shows as one block; a job never starts while another running job writes its output path,
// it waits for that job's end. The runner renames an existing output first, removes the job's own
// line from the queue (and the store) at its first progress line, and at the end of a run writes
// its log (QueueRunText: the jobs' texts whole, one after another in the order the jobs started).
class QueueRunner : public QObject {
    Q_OBJECT

public:
    // Where a run is. A run goes Idle -> Running -> (WritingLog ->) Idle; Cancel All Jobs turns a
    // list run into CancellingAll and stop() any run into Stopping, both of which end without a log.
    enum class Phase {
        Idle,           // no run
        Running,        // jobs run; a list run starts the next lines as slots free up
        CancellingAll,  // Cancel All Jobs: the running jobs are being cancelled, nothing more starts
        Stopping,       // stop(): the jobs are being killed; no more text, no log
        WritingLog,     // every job has ended and the log is being written
    };
    // A single run of one chosen line, or a list run through the queue.
    enum class Kind { Single, List };

    QueueRunner(JobQueue& queue, QueueRunSetup setup, QObject* parent = nullptr);
    ~QueueRunner() override;

    Phase phase() const { return phase_; }
    // A run is in progress (from a start to `run_finished`).
    bool running() const { return phase_ != Phase::Idle; }
    bool list_run() const { return kind_ == Kind::List; }
    // How many jobs this run (or the last one) keeps running at once: its number of slots.
    int slot_count() const { return job_slots; }
    // The job running in `slot`, if any.
    JobRun* job_in_slot(int slot) const;
    // The job line of the job in `slot` (from job_starting to job_ended); empty when none is there.
    QString line_in_slot(int slot) const;
    // The first job started of those running now, if any.
    JobRun* current_job() const;
    // How many jobs are running now.
    int running_jobs() const;

    // A single run of the line with `id`. False (nothing starts) during a run or when the line has
    // gone.
    bool start_single(quint64 id);
    // A list run from the first line, with up to `simultaneous` jobs at once (at least one). False
    // during a run or with an empty queue.
    bool start_list(int simultaneous = 1);

    // Stop and continue a job's tools and everything they started.
    bool pause(int slot = 0);
    bool resume(int slot = 0);
    // Stops a job and deletes its partial output; a list run goes on with the next job.
    void cancel(int slot = 0);
    // Stops every running job the same way, and a list run then ends without writing its log.
    void cancel_all();
    // Kills the running jobs without deleting their output and ends the run quietly: no further
    // job, no log, and no text after this (the window is closing).
    void stop();

    // The whole list run's time left: the running jobs' own estimates and the durations stored in
    // the lines still to run, at the rate measured so far, shared out between the run's slots. None
    // outside a list run (or once Cancel All Jobs has ended it) and before anything can be told.
    std::optional<QueueTimeLeft> queue_estimate() const;
    // How the jobs of the run (the one in progress, or the last one) have ended so far.
    const QueueRunSummary& summary() const { return tally; }

    // The run's whole text so far, as its log will hold it.
    QString text() const { return run_text.text(); }
    // The log written by the last run that wrote one; empty when none has yet.
    QString last_log_path() const { return last_log; }

signals:
    // A job is about to start in `slot`: the window shows that block's bar (with a duration) or
    // its notice, and opens the drawer when it is closed.
    void job_starting(int slot, bool has_duration);
    // The job's tools have been started: its run buttons are made anew.
    void job_started(int slot);
    // Text of the job in `slot`, to be shown in its block.
    void text_added(int slot, const QString& text);
    void progress_changed(int slot, int bar);
    void paused_changed(int slot, bool paused);
    // The speed or time left of the job in `slot` may have changed (job_in_slot(slot)->estimate()).
    void estimate_changed(int slot);
    // A job's own line has left the queue (its first progress line came).
    void job_line_removed();
    // The job in `slot` has ended (its tools are gone); the slot is free.
    void job_ended(int slot);
    // How the job that was in `slot` ended, once its text is complete (after job_ended; not for a
    // run being stopped).
    void job_outcome(int slot, sonabrel::QueueJobOutcome outcome);
    // A change of the queue failed (the store could not be written): what the user should be told.
    void store_problem(const QString& message);
    // The run is over (log written when it writes one): the drawer closes. `quiet`: stopped by
    // stop(), nothing is shown any more.
    void run_finished(bool quiet);

private:
    struct RunJob;

    // What one look at the queue did.
    enum class Step {
        Started,  // at least one job started
        Waiting,  // jobs still run (or wait for their turn); nothing could start now
        Ended,    // nothing runs and nothing can start: the run is over
    };

    void begin_run(Kind kind, int simultaneous);
    // `MaybeStartNextJob`: starts jobs while slots are free and lines are left (list runs), and ends
    // the run when nothing runs and nothing can start.
    Step fill_slots();
    void schedule_fill();
    void start_job(quint64 id, int slot);
    void first_progress_line(RunJob* job);
    void end_job(RunJob* job);
    void finish_run();
    void log_written();
    // A progress update replaces the one before it in the run's text (QueueRunText::add).
    void add_text(RunJob& job, const QString& text, bool progress_update = false);
    // The next line a list run may start: not tried in this run, and its output not being written
    // by a running job; 0 when there is none.
    quint64 next_startable() const;
    bool output_being_written(const QString& output) const;
    QString absolute_output(const QString& output) const;
    int free_slot() const;
    RunJob* job_at(int slot) const;
    QList<JobRun*> running_runs() const;
    std::optional<double> line_duration(const QueuedJob& line) const;

    JobQueue& queue;
    QueueRunSetup setup;
    Phase phase_ = Phase::Idle;
    Kind kind_ = Kind::Single;
    // Lines added during a list run are taken up in the next turn of the event loop.
    QTimer fill_timer;
    int job_slots = 1;
    QSet<quint64> tried;
    // The output durations read from the lines (their tempo applied), by line id; a line's text
    // never changes.
    mutable QHash<quint64, std::optional<double>> durations;
    // The rate the last job that measured one ended with: the guess for jobs not measured yet.
    std::optional<double> last_rate;
    QueueRunSummary tally;
    // The run's jobs that have not ended yet, in the order they started.
    std::vector<std::unique_ptr<RunJob>> jobs;
    QueueRunText run_text;
    QString last_log;
    std::unique_ptr<QFutureWatcher<std::optional<QString>>> log_writer;
};

}  // namespace sonabrel
