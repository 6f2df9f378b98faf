#pragma once

#include "core/commands/command_parser.h"
#include "core/process/line_splitter.h"
#include "core/process/process_tree.h"
#include "core/util/next_turn.h"

#include <QList>
#include <QMetaType>
#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace sonabrel {

// How one program of a pipeline ended.
struct StageExit {
    QString program;       // as the command names it
    bool started = false;  // false: it never ran (not found, refused, or the pipeline stopped first)
    int exit_code = -1;    // the program's exit code when it ended normally
    bool crashed = false;  // ended by a signal: killed (cancel) or crashed
};

// How a whole pipeline ended. `error` says why it could not run at all or why a stage failed to
// start; the tools' own messages arrive as lines, and whether a job succeeded is judged from those
// lines and the output file, not from exit codes.
struct PipelineResult {
    QList<StageExit> stages;
    QString error;

    bool start_failed() const { return !error.isEmpty(); }
};

// Runs a command's stages as processes started directly (never through a shell): stage 1 reads
// the null device, each stage's standard output feeds the next one's input, and the last stage's
// output together with every stage's error output (FFmpeg's progress and messages) comes back as
// one stream of lines on the thread that owns the object.
//
// One run per object. `finished` comes once, after every stage has ended and every line has been
// delivered, also when the run could not start (then asynchronously, after start() returns).
// Do not delete the object from a slot of its own signals; use deleteLater(). Deleting a running
// pipeline kills its processes and waits for them.
class Pipeline : public QObject {
    Q_OBJECT

public:
    explicit Pipeline(QObject* parent = nullptr);
    ~Pipeline() override;

    // The folder the tools run in; programs named with a folder are found relative to it.
    void set_working_directory(const QString& folder);
    QString working_directory() const { return working_directory_; }

    // The programs this run may start (the job's configured tools, allowed_programs()). A command
    // whose stages run anything else is refused before any stage starts (see check_programs()), and
    // so is every command while the list is empty: there is no run without an allow-list.
    void set_allowed_programs(const QStringList& programs) { allowed_programs_ = programs; }

    // Starts the stages. Returns false (and does nothing) when this object has been started before.
    bool start(const ParsedCommand& command);
    // parse_command(stored_command) and start; a command that cannot be read ends in `finished`
    // with the parser's error.
    bool start(const QString& stored_command);

    // From start() until `finished`.
    bool is_running() const { return running_; }

    // The ids of the stages still running (the roots that pause, resume and cancel act on).
    QList<process_tree::ProcessId> stage_ids() const;

    // Stop, continue or kill the stages and everything they started. A killed run still ends with
    // `finished` once its processes are gone and reaped.
    process_tree::TreeAction suspend();
    process_tree::TreeAction resume();
    process_tree::TreeAction kill();

signals:
    // One line of output, without its line end.
    void line_read(const QString& line);
    void finished(const sonabrel::PipelineResult& result);

private:
    void fail_before_start(const QString& message, const ParsedCommand& command);
    // Reads a piece of what the stage wrote and hands on its lines; more waiting is read in the
    // next turns of the event loop, so a tool that floods its output cannot hold the loop.
    void read_channel(std::size_t stage);
    // The stage has ended and all it wrote has been handed on.
    void finish_stage(std::size_t stage);
    void stage_finished(std::size_t stage, int exit_code, QProcess::ExitStatus status);
    void stage_failed_to_start(std::size_t stage, const QString& message);
    void deliver(const QStringList& lines);
    void complete_when_done();

    QString working_directory_;
    QStringList allowed_programs_;
    std::vector<std::unique_ptr<QProcess>> processes_;
    std::vector<LineSplitter> splitters_;
    std::vector<bool> ended_;  // the process has ended; what it wrote may still be being read
    std::vector<bool> done_;   // ended (or never started) and read to the end
    std::vector<std::unique_ptr<NextTurn>> next_reads_;
    void hold_back_floods(std::size_t stage);
    PipelineResult result_;
    bool started_ = false;
    bool running_ = false;
    bool paused_ = false;  // by suspend(), until resume()
    bool held_ = false;    // stopped while a flood of output waits to be read
    bool completion_scheduled_ = false;
};

}  // namespace sonabrel

Q_DECLARE_METATYPE(sonabrel::PipelineResult)
