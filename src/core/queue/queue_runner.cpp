#include "core/queue/queue_runner.h"

#include "core/jobs/job_run.h"
#include "core/jobs/running_outputs.h"
#include "core/queue/job_line.h"
#include "core/queue/job_queue.h"
#include "core/queue/old_output.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QTimer>
#include <QtConcurrent>
#include <algorithm>

namespace sonabrel {

namespace {

QString wing() {
    return QStringLiteral("- ").repeated(17) + QLatin1Char('-');
}

QString unquoted(QString name) {
    if (name.size() >= 2 && name.startsWith(QLatin1Char('"')) && name.endsWith(QLatin1Char('"'))) {
        name = name.mid(1, name.size() - 2);
    }
    return name;
}

}  // namespace

QString queue_started_banner() {
    return wing() + QStringLiteral(" Encode Started ") + wing() + QStringLiteral("\n\n");
}

QString queue_completed_banner() {
    return wing() + QStringLiteral(" Encode Completed ") + wing();
}

// One job of a run, from its start to the moment its text goes into the run's text.
struct QueueRunner::RunJob {
    int slot = 0;
    quint64 id = 0;
    QString output;       // as the job line names it
    QString output_path;  // the same made absolute, to tell whether two jobs write one file
    QPointer<JobRun> run;
    std::unique_ptr<RunningOutputMark> mark;
    QByteArray text;
    bool running = true;  // its slot is taken until its tools are gone
    bool saved = false;   // it ended with "Saved Output to:" and the completion banner
};

QueueRunner::QueueRunner(JobQueue& queue, QueueRunSetup setup, QObject* parent)
    : QObject(parent), queue(queue), setup(std::move(setup)) {
    connect(&log_writer, &QFutureWatcherBase::finished, this, &QueueRunner::log_written);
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
    log_writer.waitForFinished();
}

QueueRunner::RunJob* QueueRunner::job_at(int slot) const {
    for (const std::unique_ptr<RunJob>& job : jobs) {
        if (job->running && job->slot == slot) {
            return job.get();
        }
    }
    return nullptr;
}

JobRun* QueueRunner::job_in_slot(int slot) const {
    const RunJob* job = job_at(slot);
    return job ? job->run.data() : nullptr;
}

JobRun* QueueRunner::current_job() const {
    for (const std::unique_ptr<RunJob>& job : jobs) {
        if (job->running && job->run) {
            return job->run.data();
        }
    }
    return nullptr;
}

int QueueRunner::running_jobs() const {
    return int(std::count_if(jobs.begin(), jobs.end(),
                             [](const std::unique_ptr<RunJob>& job) { return job->running; }));
}

int QueueRunner::free_slot() const {
    for (int slot = 0; slot < job_slots; ++slot) {
        if (job_at(slot) == nullptr) {
            return slot;
        }
    }
    return -1;
}

bool QueueRunner::begin_run(bool list, int simultaneous) {
    if (in_run) {
        return false;
    }
    in_run = true;
    is_list_run = list;
    continue_run = list;
    quiet = false;
    finishing = false;
    job_slots = qMax(1, simultaneous);
    slot_set_off = QList<bool>(job_slots, false);
    run_text.clear();
    last_collected_saved = false;
    jobs.clear();
    tried.clear();
    tally = QueueRunSummary{};
    tally.list_run = list;
    durations.clear();
    last_rate.reset();
    return true;
}

bool QueueRunner::start_single(quint64 id) {
    if (in_run || queue.row_of(id) < 0) {
        return false;
    }
    begin_run(false, 1);
    start_job(id, 0);
    return true;
}

bool QueueRunner::start_list(int simultaneous) {
    if (in_run || queue.count() == 0) {
        return false;
    }
    begin_run(true, simultaneous);
    fill_slots();
    return true;
}

bool QueueRunner::output_being_written(const QString& output_path) const {
    return std::any_of(jobs.begin(), jobs.end(), [&](const std::unique_ptr<RunJob>& job) {
        return job->running && !job->output_path.isEmpty() && job->output_path == output_path;
    });
}

QString QueueRunner::absolute_output(const QString& output) const {
    if (output.isEmpty()) {
        return {};
    }
    return QDir::cleanPath(QDir(setup.working_directory).absoluteFilePath(output));
}

quint64 QueueRunner::next_startable() const {
    for (int row = 0; row < queue.count(); ++row) {
        const QueuedJob& line = queue.at(row);
        if (!tried.contains(line.id) && !output_being_written(absolute_output(job_output_path(line.line)))) {
            return line.id;
        }
    }
    return 0;
}

void QueueRunner::fill_slots() {
    if (!in_run || finishing) {
        return;
    }
    if (is_list_run && continue_run && !quiet) {
        while (running_jobs() < job_slots) {
            const quint64 id = next_startable();
            if (id == 0) {
                break;
            }
            start_job(id, free_slot());
        }
    }
    if (running_jobs() == 0) {
        // A single run always leaves its log; a list run only when Cancel All Jobs did not end it.
        tally.stopped = is_list_run && !continue_run;
        finish_run(!is_list_run || continue_run);
    }
}

void QueueRunner::schedule_fill() {
    if (!in_run || !is_list_run || !continue_run || fill_scheduled) {
        return;
    }
    fill_scheduled = true;
    QTimer::singleShot(0, this, [this] {
        fill_scheduled = false;
        if (running_jobs() > 0) {
            fill_slots();
        }
    });
}

void QueueRunner::start_job(quint64 id, int slot) {
    tried.insert(id);
    const QString line = queue.at(queue.row_of(id)).line;
    jobs.push_back(std::make_unique<RunJob>());
    RunJob* job = jobs.back().get();
    job->slot = slot;
    job->id = id;
    job->output = job_output_path(line);
    job->output_path = absolute_output(job->output);

    const std::optional<double> duration = job_duration(line).value();
    emit job_starting(slot, duration.has_value());
    // Jobs that ran one after another in a slot are set off from each other as in the log.
    if (slot_set_off.value(slot)) {
        slot_set_off[slot] = false;
        emit text_added(slot, QStringLiteral("\n\n\n"));
    }
    const QString codec = job_codec(line);
    const QString input_name = job_input_name(line);

    // An existing output is never overwritten: it gets an old-file name first, and a job whose
    // output cannot be moved out of the way is not run at all.
    if (const std::optional<OldOutputRename> renamed =
            rename_existing_output(job->output, setup.old_file_number)) {
        if (!renamed->ok()) {
            add_text(*job, QCoreApplication::translate(
                               "QueueRunner", "Output already exists and %1: the job is skipped.\n\n")
                               .arg(renamed->error));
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
    job_setup.queued = true;
    auto* run = new JobRun(job_setup, this);
    run->set_working_directory(setup.working_directory);
    run->set_allowed_programs(setup.allowed_programs ? setup.allowed_programs(codec) : QStringList());
    connect(run, &JobRun::text_added, this, [this, job](const QString& text) { add_text(*job, text); });
    connect(run, &JobRun::progress_changed, this,
            [this, slot](int bar) { emit progress_changed(slot, bar); });
    connect(run, &JobRun::paused_changed, this,
            [this, slot](bool paused) { emit paused_changed(slot, paused); });
    connect(run, &JobRun::estimate_changed, this, [this, slot] { emit estimate_changed(slot); });
    connect(run, &JobRun::first_progress_line, this, [this, job] { first_progress_line(job); });
    connect(run, &JobRun::run_ended, this, [this, job] { end_job(job); });
    job->run = run;
    if (!setup.running_marks_folder.isEmpty() && !job->output.isEmpty()) {
        job->mark = std::make_unique<RunningOutputMark>(setup.running_marks_folder, job->output);
    }
    run->start();
    emit job_started(slot);
    add_text(*job, queue_started_banner());
    add_text(*job, QStringLiteral("Encoding: ") + input_name + QStringLiteral(" with codec [") + codec +
                       QStringLiteral("]\n\n"));
}

void QueueRunner::first_progress_line(RunJob* job) {
    if (quiet) {
        return;
    }
    // The job is under way: its own line leaves the queue (nothing else when it was deleted meanwhile).
    if (const Status removed = queue.remove({job->id}); !removed) {
        emit store_problem(removed.error());
        return;
    }
    emit job_line_removed();
}

void QueueRunner::end_job(RunJob* job) {
    if (!job->running) {
        return;
    }
    job->running = false;
    job->mark.reset();
    bool seen = false;
    bool stopped = false;
    if (JobRun* ended = job->run.data()) {
        seen = ended->tracker().progress_seen();
        stopped = ended->stopped();
        if (ended->estimate().rate()) {
            last_rate = ended->estimate().rate();
        }
        disconnect(ended, nullptr, this, nullptr);
        job->run = nullptr;
        ended->deleteLater();
    }
    emit job_ended(job->slot);
    if (quiet) {
        if (running_jobs() == 0) {
            finish_run(false);
        }
        return;
    }
    const bool saved = seen && !job->output.isEmpty() && QFileInfo::exists(job->output);
    if (stopped) {
        ++tally.cancelled;
    } else if (saved) {
        ++tally.completed;
    } else {
        ++tally.failed;
    }
    if (saved) {
        add_text(*job, QStringLiteral("\nSaved Output to:\n\"") + job->output + QLatin1Char('"'));
        add_text(*job, QLatin1Char('\n') + queue_completed_banner() +
                           (is_list_run ? QString() : QStringLiteral("\n\n")));
        job->saved = true;
        if (is_list_run) {
            slot_set_off[job->slot] = true;
        }
    }
    collect_ended_texts();
    fill_slots();
}

void QueueRunner::collect_ended_texts() {
    while (!jobs.empty() && !jobs.front()->running) {
        const RunJob& job = *jobs.front();
        if (last_collected_saved && is_list_run) {
            run_text += "\n\n\n";
        }
        run_text += job.text;
        last_collected_saved = job.saved;
        jobs.erase(jobs.begin());
    }
}

QString QueueRunner::text() const {
    QByteArray whole = run_text;
    bool set_off = last_collected_saved;
    for (const std::unique_ptr<RunJob>& job : jobs) {
        if (set_off && is_list_run) {
            whole += "\n\n\n";
        }
        whole += job->text;
        set_off = job->saved;
    }
    return QString::fromUtf8(whole);
}

void QueueRunner::finish_run(bool write_log) {
    finishing = true;
    collect_ended_texts();
    if (write_log && !quiet) {
        writing_log = true;
        const QString folder = is_list_run ? setup.multi_log_folder : setup.single_log_folder;
        log_writer.setFuture(QtConcurrent::run(
            [target = JobLogTarget{folder, std::nullopt}, text = run_text,
             when = QDateTime::currentDateTime()] { return write_log_text(target, text, when); }));
        return;
    }
    in_run = false;
    finishing = false;
    emit run_finished(quiet);
}

void QueueRunner::log_written() {
    if (!writing_log) {
        return;
    }
    writing_log = false;
    last_log = log_writer.result().value_or(QString());
    in_run = false;
    finishing = false;
    emit run_finished(quiet);
}

bool QueueRunner::pause(int slot) {
    JobRun* run = job_in_slot(slot);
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
    continue_run = false;
    for (JobRun* run : running_runs()) {
        run->cancel();
    }
}

void QueueRunner::stop() {
    if (!in_run) {
        return;
    }
    quiet = true;
    continue_run = false;
    for (JobRun* run : running_runs()) {
        run->abandon();
    }
}

std::optional<double> QueueRunner::line_duration(const QueuedJob& line) const {
    auto known = durations.constFind(line.id);
    if (known == durations.constEnd()) {
        known = durations.insert(line.id, job_duration(line.line).value());
    }
    return *known;
}

std::optional<QueueTimeLeft> QueueRunner::queue_estimate() const {
    if (!in_run || !is_list_run || !continue_run || quiet) {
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
    const std::optional<double> rate = measured > 0 ? std::optional<double>(rate_sum / measured) : last_rate;
    QList<std::optional<qint64>> running;
    for (const JobRun* run : running_runs()) {
        const TimeLeftEstimate& estimate = run->estimate();
        if (!estimate.has_duration()) {
            running.append(std::nullopt);
        } else if (const std::optional<qint64> left = estimate.remaining_ms()) {
            running.append(left);
        } else if (const std::optional<qint64> guess =
                       time_at_rate(*estimate.duration_ms() - estimate.progress_ms().value_or(0.0), rate)) {
            running.append(guess);
        } else {
            return std::nullopt;
        }
    }
    QList<std::optional<double>> pending;
    for (int row = 0; row < queue.count(); ++row) {
        const QueuedJob& line = queue.at(row);
        if (!tried.contains(line.id)) {
            pending.append(line_duration(line));
        }
    }
    return queue_time_left(running, pending, rate, job_slots);
}

QList<JobRun*> QueueRunner::running_runs() const {
    QList<JobRun*> runs;
    for (const std::unique_ptr<RunJob>& job : jobs) {
        if (job->running && job->run) {
            runs.append(job->run.data());
        }
    }
    return runs;
}

void QueueRunner::add_text(RunJob& job, const QString& text) {
    if (quiet) {
        return;
    }
    job.text += text.toUtf8();
    emit text_added(job.slot, text);
}

}  // namespace sonabrel
