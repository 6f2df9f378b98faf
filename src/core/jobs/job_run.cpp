#include "core/jobs/job_run.h"

#include "core/jobs/output_tempo.h"
#include "core/process/pipeline.h"
#include "core/util/quoting.h"

#include <QFile>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QtConcurrentRun>

namespace sonabrel {

// The progress and the time left are measured against the output's length: FFmpeg's time counts
// the output, which a tempo change makes shorter or longer than the track.
JobRun::JobRun(JobSetup setup, QObject* parent)
    : QObject(parent),
      job(std::move(setup)),
      progress_state(output_duration_ms(job.duration_ms, job.command)),
      failure(job.input, job.output, job.command),
      time_left(output_duration_ms(job.duration_ms, job.command)) {
    log_writer = std::make_unique<QFutureWatcher<std::optional<QString>>>();
    static const int registered = qRegisterMetaType<sonabrel::Verdict>();
    Q_UNUSED(registered);
    connect(log_writer.get(), &QFutureWatcherBase::finished, this, &JobRun::log_written);
}

JobRun::~JobRun() {
    log_writer->waitForFinished();
}

void JobRun::set_working_directory(const QString& folder) {
    working_directory = folder;
}

void JobRun::set_allowed_programs(const QStringList& programs) {
    allowed_programs = programs;
}

void JobRun::set_log_target(const JobLogTarget& target) {
    log_target = target;
}

void JobRun::start() {
    if (was_started) {
        return;
    }
    was_started = true;
    // What was there before the job is never the job's to remove (an old output the user agreed to
    // overwrite, or one a queued run has already moved aside).
    output_existed = !job.output.isEmpty() && QFileInfo::exists(job.output);
    clock.start();
    tools = new Pipeline(this);
    tools->set_working_directory(working_directory);
    tools->set_allowed_programs(allowed_programs);
    connect(tools, &Pipeline::line_read, this, &JobRun::line_read);
    connect(tools, &Pipeline::finished, this, &JobRun::tools_finished);
    tools->start(job.command);
    emit tools_started();
}

void JobRun::add_text(const QString& text) {
    whole_text.append(text.toUtf8());
    emit text_added(text, false);
}

void JobRun::line_read(const QString& line) {
    if (was_stopped) {
        return;
    }
    const bool seen_before = progress_state.progress_seen();
    const ProgressLine read = progress_state.feed(line);
    const QString shown = display_text(line) + QLatin1Char('\n');
    // A progress line that cannot be read is kept whole: it is what a failure is judged on.
    if (read.kind == ProgressLineKind::Progress || read.kind == ProgressLineKind::TimeSkipped) {
        whole_text.append_update(shown.toUtf8());
        emit text_added(shown, true);
    } else {
        add_text(shown);
    }
    if (read.kind == ProgressLineKind::Other) {
        failure.feed(line);
    }
    if (read.kind == ProgressLineKind::Progress && read.percent) {
        emit progress_changed(progress_state.bar());
    }
    if (read.kind == ProgressLineKind::Progress || read.kind == ProgressLineKind::TimeSkipped) {
        time_left.feed(read.progress_ms, read.speed, clock.elapsed());
        emit estimate_changed();
    }
    if (!seen_before && progress_state.progress_seen()) {
        emit first_progress_line();
    }
    if (read.kind == ProgressLineKind::Unreadable) {
        emit unreadable_line(line, read.error);
    }
}

bool JobRun::pause() {
    if (!tools || !tools->is_running() || was_stopped || is_paused) {
        return false;
    }
    tools->suspend();
    // The time spent paused is no encoding time; lines still in the pipe may come meanwhile.
    time_left.interrupt();
    is_paused = true;
    emit paused_changed(true);
    return true;
}

bool JobRun::resume() {
    if (!tools || !tools->is_running() || was_stopped || !is_paused) {
        return false;
    }
    tools->resume();
    time_left.interrupt();
    is_paused = false;
    emit paused_changed(false);
    return true;
}

void JobRun::cancel() {
    if (verdict_ || was_stopped) {
        return;
    }
    cancelled = true;
    abandon();
    QFile::remove(job.output);
}

void JobRun::abandon() {
    if (verdict_ || was_stopped) {
        return;
    }
    was_stopped = true;
    if (tools) {
        // A stopped tree takes the kill as well; continuing it first is not needed.
        tools->kill();
    } else {
        end();
    }
}

void JobRun::tools_finished(const PipelineResult& result) {
    tools_ended = true;
    is_paused = false;
    if (was_stopped) {
        // A cancelled job leaves no partial output behind, also what the tools wrote while dying.
        if (cancelled) {
            QFile::remove(job.output);
        }
        end();
        return;
    }
    if (result.start_failed()) {
        // Why nothing ran (a tool that is missing, refused or cannot start) belongs in the text and
        // the log.
        add_text(result.error + QLatin1Char('\n'));
        progress_state.feed(result.error);
        failure.feed(result.error);
    }
    const Verdict verdict =
        judge_job(progress_state, result, QFileInfo::exists(job.output), quoted(job.output), job.codec,
                  QFileInfo(job.input).completeBaseName(), failure.sentence());
    verdict_ = verdict;
    remove_failed_output(verdict);
    emit judged(verdict, stage_failure(result));
    if (verdict.write_log && !log_target.folder.isEmpty()) {
        write_log();
    }
    emit finished(verdict);
    if (!writing_log) {
        end();
    }
}

void JobRun::remove_failed_output(const Verdict& verdict) {
    if (verdict.outcome == VerdictOutcome::Completed || output_existed || job.output.isEmpty()) {
        return;
    }
    // A job that failed before any progress (a stream FFmpeg could not set up, a refused option)
    // wrote no audio, only the file FFmpeg opens first. A failure later on keeps its output: what
    // was encoded may still be wanted.
    const QFileInfo output(job.output);
    if (output.isFile() && (output.size() == 0 || !progress_state.progress_seen())) {
        QFile::remove(job.output);
    }
}

void JobRun::write_log() {
    writing_log = true;
    log_writer->setFuture(
        QtConcurrent::run([target = log_target, text = whole_text, when = QDateTime::currentDateTime()] {
            return write_log_text(target, text, when);
        }));
}

void JobRun::log_written() {
    writing_log = false;
    log = log_writer->result().value_or(QString());
    end();
}

void JobRun::end() {
    if (has_ended) {
        return;
    }
    has_ended = true;
    emit run_ended();
}

}  // namespace sonabrel
