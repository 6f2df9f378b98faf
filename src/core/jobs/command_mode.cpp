/*
 * Runs one stored command in the terminal and turns its outcome into an exit status. The arguments
 * become a request, which run_command_mode hands to a Pipeline before waiting in a local event
 * loop. Either the pipeline's finished signal or a termination signal sets the status and quits
 * that loop. The output is marked as running for as long as the tools may write it.
 */
#include "core/jobs/command_mode.h"

#include "core/jobs/program_end.h"
#include "core/jobs/progress.h"
#include "core/jobs/running_outputs.h"
#include "core/process/pipeline.h"
#include "core/process/termination_signals.h"
#include "core/util/translation.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <memory>

namespace sonabrel {

SONABREL_TRANSLATION_CONTEXT(CommandModeText)

namespace {

const QString kAllowOption = QStringLiteral("--allow");
const QString kOutputOption = QStringLiteral("--output");

void print(std::FILE* out, const QString& text, char end) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), out);
    std::fputc(end, out);
    // A progress line ends in a carriage return, not a newline, so without the flush it could sit
    // in the buffer unseen.
    std::fflush(out);
}

}  // namespace

std::optional<CommandModeRequest> read_command_mode_arguments(const QStringList& arguments, QString& error) {
    if (arguments.size() < 2 || arguments[0] != kRunCommandOption) {
        error = CommandModeText::tr("Usage: sonabrel --run-command <command> [--allow <program>]... [--output <path>]");
        return std::nullopt;
    }
    CommandModeRequest request;
    request.command = arguments[1];
    // Options come in pairs, so the step is two. With five arguments ending in a bare "--output",
    // i is 4 and i + 1 reaches the size: the value is missing.
    for (qsizetype i = 2; i < arguments.size(); i += 2) {
        if (i + 1 >= arguments.size()) {
            error = CommandModeText::tr("The option \"%1\" needs a value.").arg(arguments[i]);
            return std::nullopt;
        }
        // "--allow" may be repeated and adds up. Once an output is set, another "--output" falls
        // through to the unknown option error.
        if (arguments[i] == kAllowOption) {
            request.allowed.append(arguments[i + 1]);
        } else if (arguments[i] == kOutputOption && request.output.isEmpty()) {
            request.output = arguments[i + 1];
        } else {
            error = CommandModeText::tr("Unknown option \"%1\".").arg(arguments[i]);
            return std::nullopt;
        }
    }
    return request;
}

QStringList command_mode_arguments(const CommandModeRequest& request) {
    QStringList arguments{kRunCommandOption, request.command};
    for (const QString& program : request.allowed) {
        arguments << kAllowOption << program;
    }
    if (!request.output.isEmpty()) {
        arguments << kOutputOption << request.output;
    }
    return arguments;
}

int run_command_mode(const CommandModeRequest& request, const QString& working_directory, std::FILE* out) {
    // Declared before the pipeline, so on a normal return it is destroyed after it.
    std::unique_ptr<RunningOutputMark> mark;
    if (!request.output.isEmpty()) {
        mark = std::make_unique<RunningOutputMark>(running_outputs_folder(working_directory), request.output);
    }
    Pipeline pipeline;
    pipeline.set_working_directory(working_directory);
    pipeline.set_allowed_programs(request.allowed);
    TerminationSignals signals_received;
    QEventLoop loop;
    int status = 1;
    bool progress_shown = false;

    QObject::connect(&pipeline, &Pipeline::line_read, &loop, [&](const QString& line) {
        progress_shown = is_progress_line(line);
        print(out, line, progress_shown ? '\r' : '\n');
    });
    QObject::connect(&pipeline, &Pipeline::finished, &loop, [&](const PipelineResult& result) {
        // The last progress line left the cursor at the start of its own line; the newline keeps
        // the closing message from overwriting it.
        if (progress_shown) {
            std::fputc('\n', out);
        }
        if (result.start_failed()) {
            print(out, result.error, '\n');
        }
        bool all_ended_well = !result.start_failed();
        // One bad stage fails the whole run: if FFmpeg exits with 1 while the encoder it feeds
        // exits with 0, the status is still 1.
        for (const StageExit& stage : result.stages) {
            all_ended_well = all_ended_well && stage.started && !stage.crashed && stage.exit_code == 0;
        }
        status = all_ended_well ? 0 : 1;
        print(out, all_ended_well ? CommandModeText::tr("The command has ended.") : CommandModeText::tr("The command has ended with an error."),
              '\n');
        loop.quit();
    });
    QObject::connect(&signals_received, &TerminationSignals::received, &loop, [&](int signal_number) {
        // The mark is released after the tools have been ended, so the output still counts as
        // running until then.
        end_jobs_on_signal(working_directory);
        mark.reset();
        // The shell's convention for a death by signal: SIGINT, number 2, gives 130.
        status = 128 + signal_number;
        loop.quit();
    });
    // Started after the connections are made, because a signal emitted with no receiver is lost.
    pipeline.start(request.command);
    loop.exec();
    return status;
}

}  // namespace sonabrel
