/*
 * Carries out the commands of the command line, each turning a parsed request and an open session
 * into an exit status. Commands that build jobs go through prepare_jobs, stop on a fatal answer,
 * and then print, store or run the resulting job lines. Those that run jobs attach a presenter to
 * a runner and wait in run_to_end. convert and run_job use a private queue, while the queue
 * commands load the session's stored one before they touch it. During a run, RunInProgress points
 * at what a signal must tidy, and it is reset before the presenter it points to goes away.
 */
#include "cli/cli_commands.h"

#include "cli/cli_output.h"
#include "cli/cli_session.h"
#include "cli/job_preparation.h"
#include "cli/private_queue.h"
#include "cli/run_presenter.h"
#include "cli/shell_quote.h"
#include "core/commands/command_parser.h"
#include "core/commands/job_line.h"
#include "core/draft/input_intake.h"
#include "core/jobs/allowed_programs.h"
#include "core/source/report_json.h"
#include "core/util/translation.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTimer>

namespace sonabrel::cli {

SONABREL_TRANSLATION_CONTEXT(CliCommandsText)

namespace {

// How often a queue run looks at the store for jobs that a window (or another command line) added.
constexpr int kStorePollMs = 250;

QString native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// JSON wins over the terminal check. That check looks at the error stream, where the bars are
// drawn, so sending standard output to a file keeps them.
Display display_for(const Request& request) {
    if (request.json) {
        return Display::Json;
    }
    return error_stream_is_terminal() ? Display::Terminal : Display::Lines;
}

// Runs `start` on the runner and waits for the run and its summary; returns whether it started.
bool run_to_end(QueueRunner& runner, RunPresenter& presenter, const std::function<bool()>& start) {
    // The connection is made before the start so that no done signal is missed. The loop is
    // entered only while the runner still runs: a quit that arrives before exec() is lost, so
    // entering after a run that ended during start would wait forever.
    QEventLoop loop;
    QObject::connect(&presenter, &RunPresenter::done, &loop, &QEventLoop::quit);
    if (!start()) {
        return false;
    }
    if (runner.running()) {
        loop.exec();
    }
    return true;
}

// A number given with --jobs wins; otherwise the saved setting decides.
int simultaneous_jobs(Session& session, const Request& request) {
    return request.job.jobs.value_or(session.settings().read(keys::simultaneous_jobs));
}

// What every command that builds jobs says of an input that gives none.
std::function<void(const LeftOut&)> report_left_out(const Request& request) {
    // Only the JSON flag is captured, by value, so the returned function does not depend on the
    // request staying alive. A skipped input is named on the error stream in both modes; JSON adds
    // an event to standard output.
    return [json = request.json](const LeftOut& left) {
        complain(QStringLiteral("%1: %2").arg(left.path, left.reason));
        if (json) {
            write_json({{"event", "skipped"}, {"input", left.path}, {"reason", left.reason}});
        }
    };
}

// The fields are read back from the line itself, so a stored job and a freshly built one give the
// same object. The line is included whole, ready for run-job.
QJsonObject job_object(const QString& line) {
    QJsonObject object{{"codec", job_codec(line)},
                       {"input", job_input_path(line)},
                       {"output", job_output_path(line)},
                       {"command", job_command(line)},
                       {"line", line}};
    // A line without a duration gets no duration_ms key at all, rather than a null or a zero.
    if (const std::optional<double> duration = job_duration(line).value()) {
        object.insert("duration_ms", *duration);
    }
    return object;
}

}  // namespace

// Inputs are handled one by one; a bad one is reported and makes the final status 1, but the rest
// are still probed.
int probe(Session& session, const Request& request) {
    bool failed = false;
    const bool several = request.inputs.size() > 1;
    for (const QString& argument : request.inputs) {
        // Relative names count from the session's start folder. An absolute argument passes
        // through unchanged, apart from the cleaning of parts such as "..".
        const QString path = QDir::cleanPath(QDir(session.start_folder()).absoluteFilePath(argument));
        const MediaReport report = session.core().reader().probe(path);
        JobDraft draft;
        const InputVerdict verdict = file_input_check(draft, path, report);
        QStringList labels;
        // Labels are gathered for accepted files only, so a rejected file has an empty "tracks"
        // array in JSON.
        if (verdict.accepted()) {
            track_counter(draft, report);
            for (const TrackEntry& entry : draft.acodec_stream_track_counter) {
                labels << entry.label;
            }
        } else {
            failed = true;
            complain(QStringLiteral("%1: %2").arg(
                native(path), report.readable ? CliCommandsText::tr("does not contain any audio streams")
                                              : CliCommandsText::tr("cannot be read: %1").arg(report.error)));
        }
        // JSON mode writes an object for a rejected file too, with "report" if the file could be
        // read and "error" if not. A reader thus gets one object per input, in input order.
        if (request.json) {
            QJsonObject object{{"file", path}, {"tracks", QJsonArray::fromStringList(labels)}};
            if (report.readable) {
                object.insert("report", QJsonDocument::fromJson(report_to_json(report)).object());
            } else {
                object.insert("error", report.error);
            }
            write_json(object);
            continue;
        }
        if (!verdict.accepted()) {
            continue;
        }
        // With one file the labels stand alone. With several, each file's labels follow a "name:"
        // line and are indented by two spaces.
        QString text = several ? native(path) + QStringLiteral(":\n") : QString();
        for (const QString& label : labels) {
            text += (several ? QStringLiteral("  ") : QString()) + label + QLatin1Char('\n');
        }
        write_out(text);
    }
    return failed ? 1 : 0;
}

int convert(Session& session, const Request& request, RunInProgress& running) {
    const QString missing_ffmpeg = session.settle_ffmpeg();
    // A missing FFmpeg stops a real conversion only; a dry run starts nothing and can still print
    // its commands.
    if (!missing_ffmpeg.isEmpty() && !request.job.dry_run) {
        complain(missing_ffmpeg);
        return 1;
    }
    if (const QString problem = session.encoder_problem(request.job.codec); !problem.isEmpty()) {
        complain(problem);
        return 1;
    }
    const PreparedJobs prepared =
        prepare_jobs(session, request, PathForm::Absolute, !request.job.dry_run, report_left_out(request));
    if (!prepared.fatal.isEmpty()) {
        complain(prepared.fatal);
        return prepared.fatal_status;
    }
    // An input that failed does not stop the other jobs. It is remembered here and becomes the
    // exit status when the jobs themselves go well.
    const int input_status = prepared.input_failed ? 1 : 0;
    // The dry run returns before the check for an empty list, so without jobs it prints nothing
    // and gives the input status. Plain output is the bare command; JSON is the whole job, marked
    // with the event "job".
    if (request.job.dry_run) {
        for (const BatchJob& job : prepared.jobs) {
            if (request.json) {
                QJsonObject object = job_object(job.line);
                object.insert("event", "job");
                write_json(object);
            } else {
                write_out(job.command + QLatin1Char('\n'));
            }
        }
        return input_status;
    }
    if (prepared.jobs.isEmpty()) {
        complain(CliCommandsText::tr("nothing to convert"));
        return 1;
    }

    // The jobs get a queue of their own, which leaves the stored job queue untouched. Its folder
    // is recorded at once, before any job is added, so that a signal from here on can remove it.
    PrivateQueue jobs(session.workspace(), session.settings().tools(), session.workspace().root());
    running.private_folder = jobs.folder();
    QStringList lines;
    for (const BatchJob& job : prepared.jobs) {
        lines << job.line;
    }
    // All lines are added in one call, and a failure ends the command before any job has started.
    if (const Status added = jobs.add(lines); !added) {
        complain(added.error());
        return 1;
    }
    // Declared after the queue and therefore destroyed before it, so the runner outlives the
    // presenter that was built on it.
    RunPresenter presenter(jobs.runner(), display_for(request));
    running.presenter = &presenter;
    const int at_once = simultaneous_jobs(session, request);
    run_to_end(jobs.runner(), presenter, [&] { return jobs.runner().start_list(at_once); });
    running = {};
    // One failed or cancelled job is enough for status 1. With 5 jobs completed and none failed or
    // cancelled, the result is still 1 if an input was bad.
    return presenter.failed() + presenter.cancelled() > 0 ? 1 : input_status;
}

// An empty queue prints nothing and is still a success.
int queue_list(Session& session, const Request& request) {
    JobQueue& queue = session.core().queue().queue();
    queue.load();
    for (const QString& line : queue.lines()) {
        if (request.json) {
            write_json(job_object(line));
        } else {
            write_out(line + QLatin1Char('\n'));
        }
    }
    return 0;
}

int queue_add(Session& session, const Request& request) {
    // A missing FFmpeg is only mentioned here, since the jobs are stored and not run. An encoder
    // problem below does refuse the whole request.
    if (const QString missing = session.settle_ffmpeg(); !missing.isEmpty()) {
        complain(missing);
    }
    if (const QString problem = session.encoder_problem(request.job.codec); !problem.isEmpty()) {
        complain(problem);
        return 1;
    }
    const PreparedJobs prepared =
        prepare_jobs(session, request, PathForm::Absolute, true, report_left_out(request));
    if (!prepared.fatal.isEmpty()) {
        complain(prepared.fatal);
        return prepared.fatal_status;
    }
    QStringList lines;
    for (const BatchJob& job : prepared.jobs) {
        lines << job.line;
    }
    QueueService& service = session.core().queue();
    service.queue().load();
    if (const Status added = service.add(lines); !added) {
        complain(added.error());
        return 1;
    }
    // The count goes to the error stream, so standard output stays free of anything but results.
    write_err((lines.size() == 1 ? CliCommandsText::tr("1 job added to the job queue")
                                 : CliCommandsText::tr("%1 jobs added to the job queue").arg(lines.size())) +
              QLatin1Char('\n'));
    return prepared.input_failed ? 1 : 0;
}

int queue_run(Session& session, const Request& request, RunInProgress& running) {
    if (const QString missing = session.settle_ffmpeg(); !missing.isEmpty()) {
        complain(missing);
        return 1;
    }
    QueueService& service = session.core().queue();
    service.queue().load();
    // Nothing to run counts as success, and the message goes to the error stream.
    if (service.queue().count() == 0) {
        write_err(CliCommandsText::tr("The job queue is empty.") + QLatin1Char('\n'));
        return 0;
    }
    // Queued jobs run in the program's home, as the Job Manager runs them.
    QDir::setCurrent(session.workspace().root());
    // The timer fires only while an event loop runs, which is the wait in run_to_end. It looks at
    // the store about four times a second, and as a local it stops when the command returns.
    QTimer poll;
    poll.setInterval(kStorePollMs);
    QObject::connect(&poll, &QTimer::timeout, &service, [&service] { service.queue().poll_in_background(); });
    poll.start();
    RunPresenter presenter(service.runner(), display_for(request));
    running.presenter = &presenter;
    const int at_once = simultaneous_jobs(session, request);
    run_to_end(service.runner(), presenter, [&] { return service.runner().start_list(at_once); });
    running = {};
    // There are no inputs to fail here, so the jobs alone decide the status.
    return presenter.failed() + presenter.cancelled() > 0 ? 1 : 0;
}

int queue_clear(Session& session) {
    JobQueue& queue = session.core().queue().queue();
    queue.load();
    // The ids are collected first and removed in a single call. Removing row by row inside the
    // loop would shift the later rows and skip some of them.
    QList<quint64> ids;
    for (int row = 0; row < queue.count(); ++row) {
        ids << queue.at(row).id;
    }
    if (const Status removed = queue.remove(ids); !removed) {
        complain(removed.error());
        return 1;
    }
    write_err((ids.size() == 1 ? CliCommandsText::tr("1 job removed from the job queue")
                               : CliCommandsText::tr("%1 jobs removed from the job queue").arg(ids.size())) +
              QLatin1Char('\n'));
    return 0;
}

int plan(Session& session, const Request& request) {
    // The commands name an FFmpeg as the windows would (run-job puts the other machine's in its
    // place), so the path is settled as theirs is; one that is missing here does not matter.
    static_cast<void>(session.settle_ffmpeg());
    // Paths stay as they were given, unlike in convert and queue_add, so that the printed commands
    // can work in another folder that holds the same files.
    const PreparedJobs prepared =
        prepare_jobs(session, request, PathForm::AsGiven, false, report_left_out(request));
    if (!prepared.fatal.isEmpty()) {
        complain(prepared.fatal);
        return prepared.fatal_status;
    }
    bool failed = prepared.input_failed;
    // The header is written even when no job follows, and its order must match the three fields
    // written per job below.
    if (request.table) {
        write_out(QStringLiteral("input\toutput\tcommand\n"));
    }
    // The two lists run in parallel: the input at i is the one that the job at i was made from,
    // hence the shared index.
    for (qsizetype i = 0; i < prepared.jobs.size(); ++i) {
        const BatchJob& job = prepared.jobs.at(i);
        const QString& input = prepared.inputs.at(i);
        // A line holds one job, a field one path: a name that breaks either cannot be planned.
        const QString breaking = request.table ? QStringLiteral("\t\n\r") : QStringLiteral("\n\r");
        // A tab matters only as the field separator of the table. The name "a<TAB>b.mkv" is
        // refused with --table and planned without it, while line breaks are refused in both
        // forms. A refused name sets the status to 1, and the other jobs are still printed.
        if (std::any_of(breaking.cbegin(), breaking.cend(),
                        [&](QChar c) { return input.contains(c) || job.output_path.contains(c); })) {
            complain(CliCommandsText::tr("%1: a name with a tab or a line break cannot be planned").arg(native(input)));
            failed = true;
            continue;
        }
        // The job line holds spaces and ">" signs, so it is quoted into one shell word; run_job
        // reads it back as its first argument.
        const QString command =
            shell_line({QStringLiteral("sonabrel-cli"), QStringLiteral("run-job"), job.line});
        if (request.table) {
            write_out(input + QLatin1Char('\t') + job.output_path + QLatin1Char('\t') + command +
                      QLatin1Char('\n'));
        } else {
            write_out(command + QLatin1Char('\n'));
        }
    }
    return failed ? 1 : 0;
}

int run_job(Session& session, const Request& request, RunInProgress& running) {
    // The caller must have made sure that there is at least one input, because first() on an empty
    // list is not allowed.
    const QString line = request.inputs.first();
    const std::optional<QString> codec = codec_label(job_codec(line));
    const QString command = job_command(line);
    const QString output = job_output_path(line);
    // The line is checked before the tools are, so a malformed one gives the usage status 2 even
    // on a machine without FFmpeg.
    if (!codec || command.isEmpty() || output.isEmpty() || !parse_command(command).ok()) {
        complain(CliCommandsText::tr("run-job: not a job line (\"Codec: ...  >>>>  ...  >>>>  Command: ...\"): %1").arg(line));
        return 2;
    }
    if (const QString missing = session.settle_ffmpeg(); !missing.isEmpty()) {
        complain(missing);
        return 1;
    }
    if (const QString problem = session.encoder_problem(*codec); !problem.isEmpty()) {
        complain(problem);
        return 1;
    }
    // This machine's tools in place of the ones the line was made with; named absolutely, since the
    // job runs in the current folder, not in the home its relative paths count from.
    ToolPaths tools = session.settings().tools();
    // The loop goes over pointers in order to change the fields of this local copy; the saved
    // settings keep their values. A tool that is not set stays empty.
    for (QString* tool : {&tools.ffmpeg, &tools.fdkaac, &tools.qaac}) {
        if (!tool->isEmpty()) {
            *tool = quote_path(resolve_tool(session.workspace(), *tool));
        }
    }
    // The program names in the command are swapped for this machine's. No result means that the
    // command does not fit the tools of its codec, and the line is then refused before anything is
    // created or started.
    const std::optional<QString> own_command = with_programs(command, allowed_programs(tools, *codec));
    // The search includes the label, so the same text elsewhere in the line, such as in a path, is
    // not taken for the command.
    const qsizetype at = line.indexOf(QStringLiteral("Command: ") + command);
    if (!own_command || at < 0) {
        complain(CliCommandsText::tr("run-job: the command of the job line does not run the tools of a %1 job").arg(*codec));
        return 2;
    }
    // Only the command part is replaced. "Command: " is 9 characters long, so with the label found
    // at 40 the command starts at 49. The length removed is that of the old command; the new one
    // may be longer or shorter.
    QString own_line = line;
    own_line.replace(at + 9, command.size(), *own_command);

    // For "out/a.ac3" the folder is "out", and for a bare "a.ac3" it is ".". mkpath also succeeds
    // when the folder already exists.
    const QString folder = QFileInfo(QDir::fromNativeSeparators(output)).path();
    if (!QDir().mkpath(folder)) {
        complain(CliCommandsText::tr("cannot make the output folder \"%1\"").arg(native(folder)));
        return 1;
    }
    // The start folder is passed here where convert passes the workspace root, because the paths
    // in a planned line may be relative to the folder the command was started in.
    PrivateQueue jobs(session.workspace(), tools, session.start_folder());
    running.private_folder = jobs.folder();
    if (const Status added = jobs.add({own_line}); !added) {
        complain(added.error());
        return 1;
    }
    RunPresenter presenter(jobs.runner(), display_for(request));
    running.presenter = &presenter;
    // The private queue holds just the job added above, so row 0 is that job; the runner wants its
    // id and not its row.
    const quint64 id = jobs.queue().at(0).id;
    run_to_end(jobs.runner(), presenter, [&] { return jobs.runner().start_single(id); });
    running = {};
    // Success requires a completed job, so a run that never started gives 1, just as a failed or
    // cancelled one does.
    return presenter.completed() == 1 ? 0 : 1;
}

}  // namespace sonabrel::cli
