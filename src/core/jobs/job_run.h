#pragma once

#include "core/jobs/failure_words.h"
#include "core/jobs/job_log.h"
#include "core/jobs/progress.h"
#include "core/jobs/run_verdict.h"
#include "core/jobs/time_left.h"
#include "core/util/spooled_text.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

// Only the .cpp needs the watcher itself.
template <typename T>
class QFutureWatcher;

namespace sonabrel {

class Pipeline;
struct PipelineResult;

// What one job needs once its command is chosen.
struct JobSetup {
    QString codec;                      // the job's codec label, as the info line names it
    QString input;                      // the input as the user gave it
    QString output;                     // the output path the job writes
    QString command;                    // the stored command text, as parse_command reads it
    std::optional<double> duration_ms;  // the job's track duration, none when MediaInfo has none
    bool piped = false;                 // FFmpeg's output piped into an external encoder
};

// One job from its command to its verdict and log, without widgets: the tools started directly,
// their lines read into the run's whole text and its progress, the verdict when they end, and the
// log written on a worker thread. A window or a drawer only binds to its signals and calls.
//
// The whole text holds the tools' lines (and why they could not start); whoever runs the job adds
// its own texts around them with add_text() (a single job's banner, info line and verdict text:
// single_job_text.h; a queued job's banners: the queue runner). After `judged` the log is written
// when the verdict asks for one and a log target is set, then `finished` comes; `run_ended` comes
// last, once the tools are gone and the log is on disk, also for a cancelled or abandoned run.
class JobRun : public QObject {
    Q_OBJECT

public:
    explicit JobRun(JobSetup setup, QObject* parent = nullptr);
    // Kills tools still running and waits for a log being written, so a program closing right
    // after a verdict still gets the whole log.
    ~JobRun() override;

    // Before start(): the folder the tools run in, the programs the command may start (empty:
    // whatever it names) and where the log goes (no folder: no log).
    void set_working_directory(const QString& folder);
    void set_allowed_programs(const QStringList& programs);
    void set_log_target(const JobLogTarget& target);

    const JobSetup& setup() const { return job; }

    // Starts the tools. Once only.
    void start();
    // Adds text at the end of the whole text (it goes into the log like the tools' lines).
    void add_text(const QString& text);
    // Stop and continue the tools and everything they started. Nothing happens (false) before the
    // start, after the verdict or when already in that state.
    bool pause();
    bool resume();
    // Stops the job for good without a verdict: the tools are killed and the partial output
    // removed, also what they write while dying.
    void cancel();
    // Stops the job without a verdict and keeps its output (the job failed elsewhere).
    void abandon();

    bool started() const { return was_started; }
    bool paused() const { return is_paused; }
    // A verdict has been given (`complete_or_not` "complete").
    bool has_verdict() const { return verdict_.has_value(); }
    const std::optional<Verdict>& verdict() const { return verdict_; }
    // Cancelled or abandoned before a verdict.
    bool stopped() const { return was_stopped; }
    // The tools are gone and the log (if any) is written: nothing more will come.
    bool ended() const { return has_ended; }
    // The log written after the verdict; empty when none was (or while it is still being written).
    QString log_path() const { return log; }

    // The run's whole text so far, as the log will hold it: every line but the progress updates,
    // of which each run keeps its last.
    QByteArray utf8_text() const { return whole_text.to_bytes(); }
    const SpooledText& whole() const { return whole_text; }
    QString text() const { return QString::fromUtf8(utf8_text()); }
    const ProgressTracker& tracker() const { return progress_state; }
    // The job's speed and time left, from its progress lines.
    const TimeLeftEstimate& estimate() const { return time_left; }
    Pipeline* pipeline() const { return tools; }

signals:
    // The tools have been started (their lines come through the event loop, never before this).
    void tools_started();
    // Text added at the end of the whole text (a line and its line end, or text added by the owner).
    // A progress update is shown like any line, but the whole text keeps only the last of a run of
    // them, as FFmpeg's own display does: the next update replaces it.
    void text_added(const QString& text, bool progress_update);
    // A progress line moved the bar (its value, 0 and up).
    void progress_changed(int bar);
    // A progress line without a time field; `error` says why it cannot be read. The run goes on:
    // the owner decides (a single job is abandoned, a queued one shows the line and ignores it).
    void unreadable_line(const QString& line, const QString& error);
    void paused_changed(bool paused);
    // A progress line has come: the speed or the time left may have changed (estimate()).
    void estimate_changed();
    // The first progress line has come (once per run, after its text and bar).
    void first_progress_line();
    // The tools have ended on their own and the verdict is given; `stage_failure` names a tool that
    // failed (empty when none did). Text added now still goes into the log, written right after.
    void judged(const sonabrel::Verdict& verdict, const QString& stage_failure);
    // The verdict, once the log (if any) is being written.
    void finished(const sonabrel::Verdict& verdict);
    // Nothing more will come (see ended()).
    void run_ended();

private:
    void line_read(const QString& line);
    void tools_finished(const PipelineResult& result);
    // Removes the file a failed job created without writing any audio into it.
    void remove_failed_output(const Verdict& judged);
    void write_log();
    void log_written();
    void end();

    JobSetup job;
    QString working_directory;
    QStringList allowed_programs;
    JobLogTarget log_target;
    ProgressTracker progress_state;
    FailureReader failure;
    TimeLeftEstimate time_left;
    QElapsedTimer clock;
    // Its first megabytes in memory (in pieces: one block that doubles as a flood of output grows
    // would be copied whole on the GUI thread each time), the rest of a flood in a temporary file.
    SpooledText whole_text;
    Pipeline* tools = nullptr;
    bool was_started = false;
    bool output_existed = false;
    bool is_paused = false;
    bool was_stopped = false;
    bool cancelled = false;
    bool tools_ended = false;
    bool has_ended = false;
    std::optional<Verdict> verdict_;
    QString log;
    std::unique_ptr<QFutureWatcher<std::optional<QString>>> log_writer;
    bool writing_log = false;
};

}  // namespace sonabrel

Q_DECLARE_METATYPE(sonabrel::Verdict)
