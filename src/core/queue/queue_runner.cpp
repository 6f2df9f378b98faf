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

QueueRunner::QueueRunner(JobQueue& queue, QueueRunSetup setup, QObject* parent)
    : QObject(parent), queue(queue), setup(std::move(setup)) {
    connect(&log_writer, &QFutureWatcherBase::finished, this, &QueueRunner::log_written);
}

QueueRunner::~QueueRunner() {
    // A run log being written is finished, so a program closing right after a run keeps it.
    log_writer.waitForFinished();
}

JobRun* QueueRunner::current_job() const {
    return job.data();
}

bool QueueRunner::start_single(quint64 id) {
    if (in_run || queue.row_of(id) < 0) {
        return false;
    }
    in_run = true;
    is_list_run = false;
    continue_run = false;
    quiet = false;
    run_text.clear();
    tried.clear();
    start_job(id);
    return true;
}

bool QueueRunner::start_list() {
    if (in_run || queue.count() == 0) {
        return false;
    }
    in_run = true;
    is_list_run = true;
    continue_run = true;
    quiet = false;
    run_text.clear();
    tried.clear();
    run_next_job();
    return true;
}

quint64 QueueRunner::next_untried() const {
    for (int row = 0; row < queue.count(); ++row) {
        const quint64 id = queue.at(row).id;
        if (!tried.contains(id)) {
            return id;
        }
    }
    return 0;
}

void QueueRunner::run_next_job() {
    const quint64 id = next_untried();
    if (id == 0) {
        finish_run(true);
        return;
    }
    start_job(id);
}

void QueueRunner::start_job(quint64 id) {
    tried.insert(id);
    job_id = id;
    const QString line = queue.at(queue.row_of(id)).line;
    const std::optional<double> duration = job_duration(line).value();
    emit job_starting(duration.has_value());

    job_output = job_output_path(line);
    const QString codec = job_codec(line);
    const QString input_name = job_input_name(line);

    // An existing output is never overwritten: it gets an old-file name first, and a job whose
    // output cannot be moved out of the way is not run at all.
    if (const std::optional<OldOutputRename> renamed =
            rename_existing_output(job_output, setup.old_file_number)) {
        if (!renamed->ok()) {
            add_text(QCoreApplication::translate("QueueRunner",
                                                 "Output already exists and %1: the job is skipped.\n\n")
                         .arg(renamed->error));
            QTimer::singleShot(0, this, [this] {
                if (in_run && job == nullptr) {
                    job_ended();
                }
            });
            return;
        }
        add_text(old_output_text(*renamed));
    }

    JobSetup job_setup;
    job_setup.codec = codec;
    job_setup.input = unquoted(input_name);
    job_setup.output = job_output;
    job_setup.command = job_command(line);
    job_setup.duration_ms = duration;
    job_setup.queued = true;
    auto* run = new JobRun(job_setup, this);
    run->set_working_directory(setup.working_directory);
    run->set_allowed_programs(setup.allowed_programs ? setup.allowed_programs(codec) : QStringList());
    connect(run, &JobRun::text_added, this, &QueueRunner::add_text);
    connect(run, &JobRun::progress_changed, this, &QueueRunner::progress_changed);
    connect(run, &JobRun::paused_changed, this, &QueueRunner::paused_changed);
    connect(run, &JobRun::first_progress_line, this, &QueueRunner::first_progress_line);
    connect(run, &JobRun::run_ended, this, &QueueRunner::job_ended);
    job = run;
    if (!setup.running_marks_folder.isEmpty() && !job_output.isEmpty()) {
        running_mark = std::make_unique<RunningOutputMark>(setup.running_marks_folder, job_output);
    }
    run->start();
    emit job_started();
    add_text(queue_started_banner());
    add_text(QStringLiteral("Encoding: ") + input_name + QStringLiteral(" with codec [") + codec +
             QStringLiteral("]\n\n"));
}

void QueueRunner::first_progress_line() {
    if (quiet) {
        return;
    }
    // The job is under way: its own line leaves the queue (nothing else when it was deleted meanwhile).
    if (const Status removed = queue.remove({job_id}); !removed) {
        emit store_problem(removed.error());
        return;
    }
    emit job_line_removed();
}

void QueueRunner::job_ended() {
    running_mark.reset();
    bool seen = false;
    if (JobRun* ended = job.data()) {
        seen = ended->tracker().progress_seen();
        job = nullptr;
        ended->deleteLater();
    }
    if (quiet) {
        finish_run(false);
        return;
    }
    const bool next = is_list_run && continue_run && next_untried() != 0;
    if (seen && !job_output.isEmpty() && QFileInfo::exists(job_output)) {
        add_text(QStringLiteral("\nSaved Output to:\n\"") + job_output + QLatin1Char('"'));
        if (!is_list_run) {
            add_text(QLatin1Char('\n') + queue_completed_banner() + QStringLiteral("\n\n"));
        } else {
            add_text(QLatin1Char('\n') + queue_completed_banner() +
                     (next ? QStringLiteral("\n\n\n") : QString()));
        }
    }
    if (!is_list_run) {
        finish_run(true);
    } else if (next) {
        run_next_job();
    } else {
        // Cancel All Jobs ends the run without a log.
        finish_run(continue_run);
    }
}

void QueueRunner::finish_run(bool write_log) {
    if (write_log && !quiet) {
        writing_log = true;
        const QString folder = is_list_run ? setup.multi_log_folder : setup.single_log_folder;
        log_writer.setFuture(QtConcurrent::run(
            [target = JobLogTarget{folder, std::nullopt}, text = run_text,
             when = QDateTime::currentDateTime()] { return write_log_text(target, text, when); }));
        return;
    }
    in_run = false;
    emit run_finished(quiet);
}

void QueueRunner::log_written() {
    if (!writing_log) {
        return;
    }
    writing_log = false;
    last_log = log_writer.result().value_or(QString());
    in_run = false;
    emit run_finished(quiet);
}

bool QueueRunner::pause() {
    return job && job->pause();
}

bool QueueRunner::resume() {
    return job && job->resume();
}

void QueueRunner::cancel() {
    if (job) {
        job->cancel();
    }
}

void QueueRunner::cancel_all() {
    continue_run = false;
    cancel();
}

void QueueRunner::stop() {
    if (!in_run) {
        return;
    }
    quiet = true;
    continue_run = false;
    if (job) {
        job->abandon();
    }
}

void QueueRunner::add_text(const QString& text) {
    if (quiet) {
        return;
    }
    run_text += text.toUtf8();
    emit text_added(text);
}

}  // namespace sonabrel
