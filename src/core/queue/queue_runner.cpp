/*
 * Drives a queue run as a small state machine on the event loop. start_single() and start_list()
 * reset the run's state and start jobs through start_job(); each job's signals lead back to
 * end_job(), which frees the slot, settles the outcome and calls fill_slots() to start more or
 * finish. `phase_` steers all of this, so it is changed before the jobs are cancelled or
 * abandoned. finish_run() either hands the text to a worker thread, with log_written() closing the
 * run afterwards, or goes straight to Idle.
 */
#include "core/queue/queue_runner.h"

#include "core/commands/job_line.h"
#include "core/jobs/job_run.h"
#include "core/jobs/output_tempo.h"
#include "core/jobs/running_outputs.h"
#include "core/queue/job_queue.h"
#include "core/queue/old_output.h"
#include "core/util/quoting.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QtConcurrentRun>
#include <algorithm>

namespace sonabrel {

// One job of a run, from its start to its end (its text lives on in the run's text).
struct QueueRunner::RunJob {
    int slot = 0;
    quint64 id = 0;
    int piece = 0;        // its piece of the run's text
    QString line;         // its job line
    QString output;       // as the job line names it
    QString output_path;  // the same made absolute, to tell whether two jobs write one file
    // Null for a job that was skipped because its old output could not be renamed; such a job
    // still holds its slot until end_job().
    QPointer<JobRun> run;
    std::unique_ptr<RunningOutputMark> mark;
};

QueueRunner::QueueRunner(JobQueue& queue, QueueRunSetup setup, QObject* parent)
    : QObject(parent), queue(queue), setup(std::move(setup)) {
    log_writer = std::make_unique<QFutureWatcher<std::optional<QString>>>();
    connect(log_writer.get(), &QFutureWatcherBase::finished, this, &QueueRunner::log_written);
    // A single shot with no delay: many lines added in one go lead to one look at the queue, after
    // the code that added them has returned.
    fill_timer.setSingleShot(true);
    fill_timer.setInterval(0);
    connect(&fill_timer, &QTimer::timeout, this, [this] {
        // With no job left, fill_slots() would finish the run. That step belongs to end_job(),
        // which first completes and closes the last job's text.
        if (running_jobs() > 0) {
            fill_slots();
        }
    });
    // Lines added during a list run are taken as soon as a slot is free.
    connect(&queue, &QAbstractItemModel::rowsInserted, this, &QueueRunner::schedule_fill);
    connect(&queue, &JobQueue::refilled, this, &QueueRunner::schedule_fill);
}

QueueRunner::~QueueRunner() {
    // Jobs still running end with the runner (their tools are killed); nothing of theirs reaches
    // it any more.
    for (const std::unique_ptr<RunJob>& job : jobs) {
        if (job->run) {
            disconnect(job->run, nullptr, this, nullptr);
        }
    }
    // A run log being written is finished, so a program closing right after a run keeps it.
    log_writer->waitForFinished();
}

QueueRunner::RunJob* QueueRunner::job_at(int slot) const {
    for (const std::unique_ptr<RunJob>& job : jobs) {
        if (job->slot == slot) {
            return job.get();
        }
    }
    return nullptr;
}

JobRun* QueueRunner::job_in_slot(int slot) const {
    const RunJob* job = job_at(slot);
    return job ? job->run.data() : nullptr;
}

QString QueueRunner::line_in_slot(int slot) const {
    const RunJob* job = job_at(slot);
    return job ? job->line : QString();
}

JobRun* QueueRunner::current_job() const {
    for (const std::unique_ptr<RunJob>& job : jobs) {
        // A skipped job waiting for its end has no JobRun, so the search goes on to the next one.
        if (job->run) {
            return job->run.data();
        }
    }
    return nullptr;
}

int QueueRunner::running_jobs() const {
    // Counts skipped jobs that have not been ended yet too, so a run cannot finish while one of
    // them is still listed.
    return int(jobs.size());
}

int QueueRunner::free_slot() const {
    for (int slot = 0; slot < job_slots; ++slot) {
        if (job_at(slot) == nullptr) {
            return slot;
        }
    }
    return -1;
}

void QueueRunner::begin_run(Kind kind, int simultaneous) {
    phase_ = Phase::Running;
    kind_ = kind;
    // A count of 0 or less becomes 1; without a slot a list run could start nothing.
    job_slots = qMax(1, simultaneous);
    run_text.begin(kind == Kind::List, job_slots);
    jobs.clear();
    tried.clear();
    tally = QueueRunSummary{};
    tally.list_run = kind == Kind::List;
    durations.clear();
    last_rate.reset();
}

bool QueueRunner::start_single(quint64 id) {
    if (running() || queue.row_of(id) < 0) {
        return false;
    }
    begin_run(Kind::Single, 1);
    start_job(id, 0);
    return true;
}

bool QueueRunner::start_list(int simultaneous) {
    if (running() || queue.count() == 0) {
        return false;
    }
    begin_run(Kind::List, simultaneous);
    return fill_slots() != Step::Ended;
}

bool QueueRunner::output_being_written(const QString& output_path) const {
    return std::any_of(jobs.begin(), jobs.end(), [&](const std::unique_ptr<RunJob>& job) {
        // Jobs without an output name never block each other.
        return !job->output_path.isEmpty() && job->output_path == output_path;
    });
}

QString QueueRunner::absolute_output(const QString& output) const {
    if (output.isEmpty()) {
        return {};
    }
    // Makes different spellings of one path compare equal: with the working directory /w,
    // "out/../a.ac3" and "a.ac3" both become /w/a.ac3.
    return QDir::cleanPath(QDir(setup.working_directory).absoluteFilePath(output));
}

quint64 QueueRunner::next_startable() const {
    for (int row = 0; row < queue.count(); ++row) {
        const QueuedJob& line = queue.at(row);
        // A line held back by its output is not marked as tried, so a later look finds it again.
        // With two slots and lines writing a, a and b, the first and third start, and the second
        // can start once the first has ended.
        if (!tried.contains(line.id) && !output_being_written(absolute_output(job_output_path(line.line)))) {
            return line.id;
        }
    }
    return 0;
}

QueueRunner::Step QueueRunner::fill_slots() {
    if (phase_ == Phase::Idle || phase_ == Phase::WritingLog) {
        return Step::Ended;
    }
    Step step = Step::Waiting;
    // A single run and a list run being cancelled skip the loop, so they finish as soon as no job
    // is left.
    if (kind_ == Kind::List && phase_ == Phase::Running) {
        while (running_jobs() < job_slots) {
            const quint64 id = next_startable();
            if (id == 0) {
                break;
            }
            // Each started job is added to `jobs`, which moves the loop towards its end. Fewer
            // jobs than slots means free_slot() finds one, the lowest, and does not return -1.
            start_job(id, free_slot());
            step = Step::Started;
        }
    }
    if (running_jobs() > 0) {
        return step;
    }
    finish_run();
    return Step::Ended;
}

void QueueRunner::schedule_fill() {
    if (kind_ == Kind::List && phase_ == Phase::Running && !fill_timer.isActive()) {
        fill_timer.start();
    }
}

void QueueRunner::start_job(quint64 id, int slot) {
    // Marked before anything can fail: a line whose job fails early stays in the queue but is not
    // taken again in this run.
    tried.insert(id);
    // The id must still be in the queue here. The text is copied because the line leaves the queue
    // at the first progress line, while the job needs it to the end.
    const QString line = queue.at(queue.row_of(id)).line;
    // Held by pointer, so the RunJob keeps its address when the vector grows or shrinks; the
    // signal handlers below capture that address.
    jobs.push_back(std::make_unique<RunJob>());
    RunJob* job = jobs.back().get();
    job->slot = slot;
    job->id = id;
    job->line = line;
    job->output = job_output_path(line);
    job->output_path = absolute_output(job->output);

    const std::optional<double> duration = job_duration(line).value();
    emit job_starting(slot, duration.has_value());
    QString set_off;
    // Opening the piece here fixes the job's place in the log, before any of its text is added.
    job->piece = run_text.open(slot, &set_off);
    if (!set_off.isEmpty()) {
        // Sent to the slot's block only, not through add_text(): the run's text gets its own blank
        // lines between pieces, and would otherwise have them twice.
        emit text_added(slot, set_off);
    }
    const QString codec = job_codec(line);
    const QString input_name = job_input_name(line);

    // An existing output is never overwritten: it gets an old-file name first, and a job whose
    // output cannot be moved out of the way is not run at all.
    if (const std::optional<OldOutputRename> renamed =
            rename_existing_output(job->output, setup.old_file_number)) {
        if (!renamed->ok()) {
            // The run's text is its log, which stays in English.
            add_text(*job, QStringLiteral("Output already exists and %1: the job is skipped.\n\n")
                               .arg(renamed->error));
            // Ended in a later turn of the event loop, because end_job() calls fill_slots(), which
            // may be the very loop that called this method. The check compares addresses only, so
            // a job that has gone meanwhile is not touched.
            QTimer::singleShot(0, this, [this, job] {
                const bool listed =
                    std::any_of(jobs.begin(), jobs.end(),
                                [job](const std::unique_ptr<RunJob>& j) { return j.get() == job; });
                if (listed) {
                    end_job(job);
                }
            });
            return;
        }
        add_text(*job, old_output_text(*renamed));
    }

    JobSetup job_setup;
    job_setup.codec = codec;
    job_setup.input = unquoted(input_name);
    job_setup.output = job->output;
    job_setup.command = job_command(line);
    job_setup.duration_ms = duration;
    auto* run = new JobRun(job_setup, this);
    run->set_working_directory(setup.working_directory);
    run->set_allowed_programs(setup.allowed_programs ? setup.allowed_programs(codec) : QStringList());
    // A queued job's text is the tools' lines between the run's banners; an unreadable progress
    // line is shown and ignored.
    connect(run, &JobRun::text_added, this, [this, job](const QString& text, bool progress_update) {
        add_text(*job, text, progress_update);
    });
    connect(run, &JobRun::progress_changed, this,
            [this, slot](int bar) { emit progress_changed(slot, bar); });
    connect(run, &JobRun::paused_changed, this,
            [this, slot](bool paused) { emit paused_changed(slot, paused); });
    connect(run, &JobRun::estimate_changed, this, [this, slot] { emit estimate_changed(slot); });
    connect(run, &JobRun::first_progress_line, this, [this, job] { first_progress_line(job); });
    connect(run, &JobRun::run_ended, this, [this, job] { end_job(job); });
    // Set before start(), so a handler of any signal sent while starting already finds the run
    // through job_in_slot().
    job->run = run;
    if (!setup.running_marks_folder.isEmpty() && !job->output.isEmpty()) {
        // Named whole: whoever settles the mark may work in another folder.
        job->mark = std::make_unique<RunningOutputMark>(setup.running_marks_folder, job->output_path);
    }
    run->start();
    emit job_started(slot);
    add_text(*job, QueueRunText::job_opening(input_name, codec));
}

void QueueRunner::first_progress_line(RunJob* job) {
    if (phase_ == Phase::Stopping) {
        return;
    }
    // The job is under way: its own line leaves the queue (nothing else when it was deleted meanwhile).
    if (const Status removed = queue.remove({job->id}); !removed) {
        // Only the removal failed: the job itself runs on, and job_line_removed is not sent.
        emit store_problem(removed.error());
        return;
    }
    emit job_line_removed();
}

void QueueRunner::end_job(RunJob* job) {
    const auto found = std::find_if(jobs.begin(), jobs.end(), [job](const std::unique_ptr<RunJob>& listed) {
        return listed.get() == job;
    });
    // A job already taken out of the list is not ended twice. Until this check `job` is only
    // compared, not read.
    if (found == jobs.end()) {
        return;
    }
    // The job leaves the run's jobs at once: its slot is free and its output no longer written.
    const std::unique_ptr<RunJob> ended = std::move(*found);
    // The RunJob was moved into `ended` first, so erasing its entry does not destroy it and its
    // fields stay readable to the end of this method.
    jobs.erase(found);
    ended->mark.reset();
    bool seen = false;
    bool stopped = false;
    // A skipped job has no run: `seen` and `stopped` stay false, and it counts as failed.
    if (JobRun* run = ended->run.data()) {
        seen = run->tracker().progress_seen();
        stopped = run->stopped();
        // A job that measured no rate leaves the previous one in place, for queue_estimate() to
        // fall back on.
        if (run->estimate().rate()) {
            last_rate = run->estimate().rate();
        }
        // The handlers hold the address of the RunJob, which is freed when this method returns, so
        // no later signal may reach them. The JobRun is deleted later because this method is
        // usually called from its own run_ended signal.
        disconnect(run, nullptr, this, nullptr);
        ended->run = nullptr;
        run->deleteLater();
    }
    emit job_ended(ended->slot);
    // While stopping, jobs get no outcome, tally or closing text; the last one to end finishes the
    // run.
    if (phase_ == Phase::Stopping) {
        if (running_jobs() == 0) {
            finish_run();
        }
        return;
    }
    // The file alone is not enough: without a progress line the job never got under way and counts
    // as failed.
    const bool saved = seen && !ended->output.isEmpty() && QFileInfo::exists(ended->output);
    // Cancellation is tested first, so a stopped job counts as cancelled whatever it left on disk.
    const QueueJobOutcome outcome = stopped ? QueueJobOutcome::Cancelled
                                    : saved ? QueueJobOutcome::Completed
                                            : QueueJobOutcome::Failed;
    switch (outcome) {
        case QueueJobOutcome::Cancelled:
            ++tally.cancelled;
            break;
        case QueueJobOutcome::Completed:
            ++tally.completed;
            break;
        case QueueJobOutcome::Failed:
            ++tally.failed;
            break;
    }
    if (saved) {
        add_text(*ended, QueueRunText::saved_output(ended->output));
        add_text(*ended, run_text.completion());
    }
    // The closing text has to be added before this call: close() may move the piece into `done`,
    // after which add() ignores it.
    run_text.close(ended->piece, ended->slot, saved);
    emit job_outcome(ended->slot, outcome);
    // Comes last: the piece is closed by now, so the next job in this slot gets its blank lines,
    // and a run that finishes here logs the complete text.
    fill_slots();
}

void QueueRunner::finish_run() {
    const bool quiet = phase_ == Phase::Stopping;
    if (!quiet) {
        // Only a list run ended by cancel_all() counts as stopped; a single run that was cancelled
        // does not.
        tally.stopped = kind_ == Kind::List && phase_ == Phase::CancellingAll;
    }
    // A single run always leaves its log, a list run when Cancel All Jobs did not end it; a stopped
    // run none.
    if (phase_ == Phase::Running) {
        phase_ = Phase::WritingLog;
        const QString folder = kind_ == Kind::List ? setup.multi_log_folder : setup.single_log_folder;
        // The folder, the text and the time are captured on this thread, so the worker does not
        // touch the runner's members. The time is the end of the run, not the moment of writing.
        log_writer->setFuture(QtConcurrent::run(
            [target = JobLogTarget{folder, std::nullopt}, text = run_text.log_text(),
             when = QDateTime::currentDateTime()] { return write_log_text(target, text, when); }));
        return;
    }
    // Idle is set before the signal, so a handler of run_finished can start the next run at once.
    phase_ = Phase::Idle;
    emit run_finished(quiet);
}

void QueueRunner::log_written() {
    if (phase_ != Phase::WritingLog && phase_ != Phase::Stopping) {
        return;
    }
    // stop() while the log was being written ends the run quietly all the same.
    const bool quiet = phase_ == Phase::Stopping;
    // A result without a path empties `last_log`, so it does not keep naming an earlier run's log.
    last_log = log_writer->result().value_or(QString());
    phase_ = Phase::Idle;
    emit run_finished(quiet);
}

bool QueueRunner::pause(int slot) {
    JobRun* run = job_in_slot(slot);
    // False as well when the slot is empty or its job was skipped.
    return run && run->pause();
}

bool QueueRunner::resume(int slot) {
    JobRun* run = job_in_slot(slot);
    return run && run->resume();
}

void QueueRunner::cancel(int slot) {
    if (JobRun* run = job_in_slot(slot)) {
        run->cancel();
    }
}

void QueueRunner::cancel_all() {
    if (kind_ == Kind::List && phase_ == Phase::Running) {
        // Set before the first cancel, so a job that ends during the loop below does not make
        // fill_slots() start another. A single run stays Running and therefore still writes its
        // log.
        phase_ = Phase::CancellingAll;
    }
    // Goes through a separate list, since a job ending during the loop would change `jobs`.
    for (JobRun* run : running_runs()) {
        run->cancel();
    }
}

void QueueRunner::stop() {
    if (phase_ == Phase::Idle) {
        return;
    }
    // Set first, so whatever the jobs still send while being killed is dropped by add_text() and
    // end_job(). If the log is being written there are no jobs left, and log_written() ends the
    // run.
    phase_ = Phase::Stopping;
    for (JobRun* run : running_runs()) {
        run->abandon();
    }
}

std::optional<double> QueueRunner::line_duration(const QueuedJob& line) const {
    auto known = durations.constFind(line.id);
    // An unknown duration is stored as well, so such a line is not read again at each estimate.
    if (known == durations.constEnd()) {
        known = durations.insert(line.id,
                                 output_duration_ms(job_duration(line.line).value(), job_command(line.line)));
    }
    return *known;
}

std::optional<QueueTimeLeft> QueueRunner::queue_estimate() const {
    if (kind_ != Kind::List || (phase_ != Phase::Running && phase_ != Phase::WritingLog)) {
        return std::nullopt;
    }
    // The jobs running now set the pace for the ones to come; before any has measured one, the
    // last job's.
    double rate_sum = 0.0;
    int measured = 0;
    for (const JobRun* run : running_runs()) {
        if (const std::optional<double> rate = run->estimate().rate()) {
            rate_sum += *rate;
            ++measured;
        }
    }
    // The mean of the measured rates: 2.0 and 1.0 give 1.5, and a third job without a rate does
    // not pull it down.
    const std::optional<double> rate = measured > 0 ? std::optional<double>(rate_sum / measured) : last_rate;
    QList<std::optional<qint64>> running;
    for (const JobRun* run : running_runs()) {
        const TimeLeftEstimate& estimate = run->estimate();
        // A job without a duration keeps its place in the list as an unknown, whereas one with a
        // duration but no usable rate leaves the whole estimate empty.
        if (!estimate.has_duration()) {
            running.append(std::nullopt);
        } else if (const std::optional<qint64> left = estimate.remaining_ms()) {
            running.append(left);
        } else if (const std::optional<qint64> guess =
                       time_at_rate(*estimate.duration_ms() - estimate.progress_ms().value_or(0.0), rate)) {
            // Here the rest is timed at the shared rate: a duration of 60000 ms with 15000 ms done
            // leaves 45000 ms to time.
            running.append(guess);
        } else {
            return std::nullopt;
        }
    }
    QList<std::optional<double>> pending;
    for (int row = 0; row < queue.count(); ++row) {
        const QueuedJob& line = queue.at(row);
        // Tried lines are left out: they are running and counted above, or have ended in this run
        // and will not start again.
        if (!tried.contains(line.id)) {
            pending.append(line_duration(line));
        }
    }
    return queue_time_left(running, pending, rate, job_slots);
}

QList<JobRun*> QueueRunner::running_runs() const {
    QList<JobRun*> runs;
    for (const std::unique_ptr<RunJob>& job : jobs) {
        if (job->run) {
            runs.append(job->run.data());
        }
    }
    return runs;
}

void QueueRunner::add_text(RunJob& job, const QString& text, bool progress_update) {
    // Keeps the promise that no text follows stop(), in the run's text and in the slot's block
    // alike.
    if (phase_ == Phase::Stopping) {
        return;
    }
    run_text.add(job.piece, text, progress_update);
    emit text_added(job.slot, text);
}

}  // namespace sonabrel
