#include "core/process/pipeline.h"

#include "core/process/child_lifetime.h"
#include "core/process/program_lookup.h"

#include <QPointer>
#include <QTimer>

namespace sonabrel {

namespace {

// How long the destructor waits for killed processes to be reaped.
constexpr int kReapWaitMs = 5000;

}  // namespace

Pipeline::Pipeline(QObject* parent) : QObject(parent) {}

Pipeline::~Pipeline() {
    for (auto& process : processes_) {
        process->disconnect(this);
    }
    if (!stage_ids().isEmpty()) {
        kill();
    }
    for (auto& process : processes_) {
        if (process->state() != QProcess::NotRunning) {
            process->waitForFinished(kReapWaitMs);
        }
    }
}

void Pipeline::set_working_directory(const QString& folder) {
    working_directory_ = folder;
}

bool Pipeline::start(const QString& stored_command) {
    return start(parse_command(stored_command));
}

bool Pipeline::start(const ParsedCommand& command) {
    if (started_) {
        return false;
    }
    started_ = true;
    running_ = true;
    if (!command.ok()) {
        fail_before_start(command.error, command);
        return true;
    }
    if (allowed_programs_.isEmpty()) {
        fail_before_start(QStringLiteral("No program is allowed to run for this job."), command);
        return true;
    }
    if (const Status allowed = check_programs(command, allowed_programs_, working_directory_); !allowed) {
        fail_before_start(allowed.error(), command);
        return true;
    }
    // Every program is found before any starts: a stage that cannot start would leave the one
    // before it writing into a pipe nobody reads.
    QStringList paths;
    for (const CommandStage& stage : command.stages) {
        const ProgramLookup found = find_program(stage.program, working_directory_);
        if (!found.ok()) {
            fail_before_start(found.error, command);
            return true;
        }
        paths.append(found.path);
    }

    const std::size_t count = static_cast<std::size_t>(command.stages.size());
    splitters_.resize(count);
    ended_.assign(count, false);
    done_.assign(count, false);
    next_reads_.clear();
    for (std::size_t i = 0; i < count; ++i) {
        result_.stages.append(StageExit{command.stages[static_cast<qsizetype>(i)].program});
        next_reads_.push_back(std::make_unique<NextTurn>(this, [this, i] { read_channel(i); }));
        auto process = std::make_unique<QProcess>();
        end_with_this_program(*process);
        if (!working_directory_.isEmpty()) {
            process->setWorkingDirectory(working_directory_);
        }
        QProcess* raw = process.get();
        const bool last = i + 1 == count;
        if (last) {
            raw->setProcessChannelMode(QProcess::MergedChannels);
            raw->setReadChannel(QProcess::StandardOutput);
            connect(raw, &QProcess::readyReadStandardOutput, this, [this, i] { read_channel(i); });
        } else {
            // Its standard output feeds the next stage; what it says goes to its error stream.
            raw->setReadChannel(QProcess::StandardError);
            connect(raw, &QProcess::readyReadStandardError, this, [this, i] { read_channel(i); });
        }
        connect(raw, &QProcess::finished, this,
                [this, i](int code, QProcess::ExitStatus status) { stage_finished(i, code, status); });
        connect(raw, &QProcess::errorOccurred, this, [this, i, raw](QProcess::ProcessError error) {
            if (error == QProcess::FailedToStart) {
                stage_failed_to_start(i, raw->errorString());
            }
        });
        processes_.push_back(std::move(process));
    }
    processes_.front()->setStandardInputFile(QProcess::nullDevice());
    for (std::size_t i = 0; i + 1 < count; ++i) {
        processes_[i]->setStandardOutputProcess(processes_[i + 1].get());
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (!result_.error.isEmpty()) {
            // A stage before this one could not start: the rest stay unstarted.
            done_[i] = true;
            continue;
        }
        processes_[i]->start(paths[static_cast<qsizetype>(i)],
                             command.stages[static_cast<qsizetype>(i)].arguments);
    }
    complete_when_done();
    return true;
}

void Pipeline::fail_before_start(const QString& message, const ParsedCommand& command) {
    for (const CommandStage& stage : command.stages) {
        result_.stages.append(StageExit{stage.program});
    }
    result_.error = message;
    complete_when_done();
}

QList<process_tree::ProcessId> Pipeline::stage_ids() const {
    QList<process_tree::ProcessId> ids;
    for (const auto& process : processes_) {
        if (process->state() != QProcess::NotRunning && process->processId() > 0) {
            ids.append(process->processId());
        }
    }
    return ids;
}

process_tree::TreeAction Pipeline::suspend() {
    paused_ = true;
    return process_tree::suspend(process_tree::with_descendants(stage_ids()));
}

process_tree::TreeAction Pipeline::resume() {
    paused_ = false;
    if (held_) {
        return {};  // goes on once the backlog has been read
    }
    return process_tree::resume(process_tree::with_descendants(stage_ids()));
}

void Pipeline::hold_back_floods(std::size_t stage) {
    // The toolkit takes everything a tool writes into memory at once, however slowly its lines are
    // read: a tool that floods its output faster than lines can be handled would fill memory. It
    // is stopped while much is waiting, and goes on once most of it is read (unless paused).
    constexpr qint64 kHoldAbove = 8 * 1024 * 1024;
    constexpr qint64 kGoOnBelow = 1024 * 1024;
    const qint64 waiting = processes_[stage]->bytesAvailable();
    if (!held_ && waiting > kHoldAbove && running_) {
        held_ = true;
        process_tree::suspend(process_tree::with_descendants(stage_ids()));
    } else if (held_ && waiting < kGoOnBelow) {
        held_ = false;
        if (!paused_) {
            process_tree::resume(process_tree::with_descendants(stage_ids()));
        }
    }
}

process_tree::TreeAction Pipeline::kill() {
    // Stopping the whole tree first keeps a process from starting new children while the list is
    // taken; a second look catches any that appeared in between.
    const QList<process_tree::ProcessId> roots = stage_ids();
    const QList<process_tree::ProcessId> first = process_tree::with_descendants(roots);
    process_tree::suspend(first);
    QList<process_tree::ProcessId> all = first;
    for (const process_tree::ProcessId process : process_tree::with_descendants(roots)) {
        if (!all.contains(process)) {
            all.append(process);
        }
    }
    return process_tree::kill(all);
}

void Pipeline::read_channel(std::size_t stage) {
    // About two hundred progress lines: a few milliseconds of work.
    constexpr qint64 kPiece = 16 * 1024;
    if (done_[stage]) {
        return;
    }
    QProcess& process = *processes_[stage];
    const QByteArray bytes = process.read(kPiece);
    if (!bytes.isEmpty()) {
        const QPointer<Pipeline> alive(this);
        deliver(splitters_[stage].feed(bytes));
        if (!alive) {
            return;
        }
    }
    if (done_[stage]) {
        return;
    }
    hold_back_floods(stage);
    if (process.bytesAvailable() > 0) {
        // Data already taken in raises no new readyRead.
        next_reads_[stage]->schedule();
    } else if (ended_[stage]) {
        finish_stage(stage);
    }
}

void Pipeline::deliver(const QStringList& lines) {
    const QPointer<Pipeline> alive(this);
    for (const QString& line : lines) {
        emit line_read(line);
        if (!alive) {
            return;
        }
    }
}

void Pipeline::stage_finished(std::size_t stage, int exit_code, QProcess::ExitStatus status) {
    if (done_[stage] || ended_[stage]) {
        return;
    }
    ended_[stage] = true;
    StageExit& exit = result_.stages[static_cast<qsizetype>(stage)];
    exit.started = true;
    exit.crashed = status == QProcess::CrashExit;
    exit.exit_code = exit.crashed ? -1 : exit_code;
    // What the stage wrote last may be a long backlog: it is read a piece per turn as before, and
    // the stage counts as done once it is all read.
    read_channel(stage);
}

void Pipeline::finish_stage(std::size_t stage) {
    const QPointer<Pipeline> alive(this);
    deliver(splitters_[stage].finish());
    if (!alive || done_[stage]) {
        return;
    }
    done_[stage] = true;
    complete_when_done();
}

void Pipeline::stage_failed_to_start(std::size_t stage, const QString& message) {
    if (done_[stage]) {
        return;
    }
    done_[stage] = true;
    if (result_.error.isEmpty()) {
        // Into the job's text and log, which stay in English.
        result_.error = QStringLiteral("\"%1\" could not be started: %2")
                            .arg(result_.stages[static_cast<qsizetype>(stage)].program, message);
    }
    // The other stages would wait on a pipe with nobody at its other end.
    kill();
    complete_when_done();
}

void Pipeline::complete_when_done() {
    for (const bool done : done_) {
        if (!done) {
            return;
        }
    }
    if (completion_scheduled_) {
        return;
    }
    completion_scheduled_ = true;
    // Queued, so that `finished` never comes from inside start() or a QProcess signal.
    QTimer::singleShot(0, this, [this] {
        running_ = false;
        emit finished(result_);
    });
}

}  // namespace sonabrel
