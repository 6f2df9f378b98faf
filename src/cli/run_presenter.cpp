/*
 * Reports a queue run as bars on a terminal, as plain lines or as JSON events. RunPresenter
 * listens to the runner's signals and keeps one entry per busy slot, made in starting(), given a
 * failure reason by started() or note_text(), and taken out in ended(). On a terminal most signals
 * just mark the board dirty, and a timer redraws it. Text printed between the bars has to go
 * through message() or write_result(), which clear the board first, because the next clearing
 * trusts the count in `board_lines`.
 */
#include "cli/run_presenter.h"

#include "cli/cli_output.h"
#include "core/commands/command_parser.h"
#include "core/commands/job_line.h"
#include "core/jobs/job_run.h"
#include "core/jobs/progress.h"
#include "core/jobs/time_left.h"
#include "core/queue/run_summary.h"
#include "core/util/quoting.h"
#include "core/util/translation.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonObject>

#include <unistd.h>

namespace sonabrel::cli {

SONABREL_TRANSLATION_CONTEXT(RunPresenterText)

namespace {

// Limits the bars to about ten redraws a second, however often the estimates change.
constexpr int kRedrawMs = 100;

QString shown_path(const QString& path) {
    return QDir::toNativeSeparators(path);
}

}  // namespace

// Lays out fixed columns and gives the name what is left. At 47.5 percent the bar has int(9.5) = 9
// marks and 11 dashes, behind "  47%". Without a duration there is no percentage, so question
// marks fill the bar.
QString job_bar_line(const JobBar& job, int width) {
    constexpr int kBar = 20;
    QString line;
    if (job.has_duration) {
        // The bar stops at full while the number may go past it: 130 percent shows 20 marks and
        // "130%".
        const int filled = std::clamp(int(job.percent / 100.0 * kBar), 0, kBar);
        line = QStringLiteral("%1% [").arg(std::clamp(int(job.percent), 0, 999), 4) +
               QString(filled, QLatin1Char('#')) + QString(kBar - filled, QLatin1Char('-')) +
               QLatin1Char(']');
    } else {
        // Six spaces take the place of the percentage, so that the brackets line up with those of
        // the other jobs.
        line = QStringLiteral("      [") + QString(kBar, QLatin1Char('?')) + QLatin1Char(']');
    }
    // An unknown speed still takes its seven columns, which keeps the times below each other.
    line += QLatin1Char(' ') + (job.speed ? speed_text(*job.speed) : QString()).rightJustified(7);
    QString time;
    if (job.has_duration && job.left_ms) {
        time = RunPresenterText::tr("%1 left").arg(time_left_text(*job.left_ms));
    } else if (!job.has_duration && job.progress_ms) {
        time = RunPresenterText::tr("at %1").arg(time_left_text(qint64(*job.progress_ms)));
    }
    line += QStringLiteral("  ") + time.leftJustified(12) + QLatin1Char(' ');
    // A line that reaches the last column makes some terminals wrap it, and the bars could no longer
    // be drawn over.
    const int room = width - 1 - int(line.size());
    // The columns before the name usually take 51 characters, so a width of 80 leaves 80 - 1 - 51
    // = 28 for it.
    if (room >= 12) {
        QString name = job.name;
        if (name.size() > room) {
            // Cuts the middle, so that both the start and the extension stay visible. With a room
            // of 28, the tail is 13 and the head 14, which with the ellipsis makes 28.
            const int tail = (room - 1) / 2;
            name = name.left(room - 1 - tail) + QChar(0x2026) + name.right(tail);
        }
        return line + name;
    }
    line += job.name;
    // Too narrow for a useful name, so the whole line is cut. A width of 60 keeps 58 characters
    // and the ellipsis, one short of the last column; a width of 1 or less leaves the line uncut.
    return width > 1 && line.size() > width - 1 ? line.left(width - 2) + QChar(0x2026) : line;
}

// Takes the argument after the first "-i" of the first stage, which holds the full path. When the
// command cannot be parsed or has no such argument, the input name in the job line has to serve.
QString job_input_path(const QString& line) {
    const ParsedCommand parsed = parse_command(job_command(line));
    if (parsed.ok() && !parsed.stages.isEmpty()) {
        const QStringList& arguments = parsed.stages.first().arguments;
        const qsizetype input = arguments.indexOf(QStringLiteral("-i"));
        // An "-i" at the very end has no path after it.
        if (input >= 0 && input + 1 < arguments.size()) {
            return arguments.at(input + 1);
        }
    }
    return unquoted(job_input_name(line));
}

// Every display gets the same connections, and each handler decides what to do for its own. The
// timer runs for the terminal alone.
RunPresenter::RunPresenter(QueueRunner& queue_runner, Display shown, QObject* parent)
    : QObject(parent), runner(queue_runner), display(shown) {
    connect(&runner, &QueueRunner::job_starting, this, &RunPresenter::starting);
    connect(&runner, &QueueRunner::job_started, this, &RunPresenter::started);
    connect(&runner, &QueueRunner::text_added, this, &RunPresenter::note_text);
    connect(&runner, &QueueRunner::estimate_changed, this, &RunPresenter::progressed);
    connect(&runner, &QueueRunner::job_outcome, this, &RunPresenter::ended);
    connect(&runner, &QueueRunner::store_problem, this, [this](const QString& problem) { message(problem); });
    connect(&runner, &QueueRunner::run_finished, this, &RunPresenter::finished);
    redraw.setInterval(kRedrawMs);
    connect(&redraw, &QTimer::timeout, this, [this] {
        if (board_dirty) {
            clear_board();
            draw_board();
        }
    });
    if (display == Display::Terminal) {
        redraw.start();
    }
}

RunPresenter::~RunPresenter() = default;

// The bars go first and are drawn again below the text. Text written under a standing board would
// make the next clear_board() erase the wrong rows.
void RunPresenter::message(const QString& text) {
    clear_board();
    complain(text);
    draw_board();
}

// The timer is stopped before the board is cleared, so no later tick draws it again. done() is not
// emitted here.
void RunPresenter::interrupted() {
    redraw.stop();
    clear_board();
}

void RunPresenter::starting(int slot, bool has_duration) {
    Job job;
    // Jobs are numbered from 1 in starting order. The number identifies a job in the JSON events
    // and fixes its row, while slots are used again by later jobs.
    job.number = ++started_count;
    job.line = runner.line_in_slot(slot);
    job.input = job_input_path(job.line);
    job.output = job_output_path(job.line);
    job.name = QFileInfo(QDir::fromNativeSeparators(job.input)).fileName();
    job.has_duration = has_duration;
    // From here on the slot counts as busy: the other handlers ignore a slot without an entry.
    jobs.insert(slot, job);
    if (display == Display::Json) {
        QJsonObject event{{"event", "started"},
                          {"job", job.number},
                          {"codec", job_codec(job.line)},
                          {"input", job.input},
                          {"output", job.output}};
        // A job without a known duration has no such field, rather than a zero.
        if (const std::optional<double> duration = job_duration(job.line).value()) {
            event.insert("duration_ms", *duration);
        }
        write_json(event);
    } else if (display == Display::Lines) {
        write_out(RunPresenterText::tr("started: %1 -> %2").arg(shown_path(job.input), shown_path(job.output)) + QLatin1Char('\n'));
    }
    board_dirty = true;
}

// Hooks into the run's own output, which can be done no earlier because the JobRun must exist
// first.
void RunPresenter::started(int slot) {
    JobRun* run = runner.job_in_slot(slot);
    if (run == nullptr || !jobs.contains(slot)) {
        return;
    }
    // Drops what note_text() kept from before the start, so that the tools' first line can take
    // its place.
    jobs[slot].reason.clear();
    // The tools' own lines: with FFmpeg's "-v error" the first one names the cause of a failure,
    // and what follows are its consequences.
    connect(run, &JobRun::text_added, this, [this, slot](const QString& text) {
        const QString line = text.trimmed();
        // Progress lines say nothing about a failure. The slot is looked up at each call, since
        // ended() may have taken its entry out.
        if (line.isEmpty() || is_progress_line(line) || !jobs.contains(slot) ||
            !jobs[slot].reason.isEmpty()) {
            return;
        }
        jobs[slot].reason = line;
    });
}

void RunPresenter::note_text(int slot, const QString& text) {
    // Before the tools start, the runner's own words (an output that could not be moved aside).
    if (runner.job_in_slot(slot) != nullptr || !jobs.contains(slot)) {
        return;
    }
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        // Here the last fitting line wins, unlike in started(), where the first is kept. Lines
        // beginning with a dash are passed over.
        if (!line.trimmed().isEmpty() && !line.startsWith(QLatin1Char('-'))) {
            jobs[slot].reason = line.trimmed();
        }
    }
}

void RunPresenter::progressed(int slot) {
    board_dirty = true;
    // The terminal is served by the timer and the plain lines show no progress, so just JSON goes
    // on to write at each change.
    if (display != Display::Json) {
        return;
    }
    const JobRun* run = runner.job_in_slot(slot);
    if (run == nullptr || !jobs.contains(slot)) {
        return;
    }
    const TimeLeftEstimate& estimate = run->estimate();
    QJsonObject event{{"event", "progress"}, {"job", jobs.value(slot).number}};
    // This and the fields below are left out while their value is unknown, so a reader must not
    // expect them in every event.
    if (const std::optional<double> time = estimate.progress_ms()) {
        event.insert("time_ms", *time);
    }
    if (run->tracker().has_duration()) {
        event.insert("percent", run->tracker().percent());
    }
    if (const std::optional<double> speed = estimate.speed()) {
        event.insert("speed", *speed);
    }
    if (const std::optional<qint64> left = estimate.remaining_ms()) {
        event.insert("time_left_ms", double(*left));
    }
    if (const std::optional<QueueTimeLeft> all = runner.queue_estimate()) {
        event.insert("all_time_left_ms", double(all->known_ms));
        event.insert("all_time_left_is_lower_bound", all->lower_bound());
    }
    write_json(event);
}

void RunPresenter::ended(int slot, QueueJobOutcome outcome) {
    // Taken out before anything is printed, so that the redraw no longer shows this job; the copy
    // supplies the texts below.
    const Job job = jobs.take(slot);
    board_dirty = true;
    QString verdict;
    switch (outcome) {
        case QueueJobOutcome::Completed:
            ++completed_;
            verdict = QStringLiteral("completed");
            break;
        case QueueJobOutcome::Failed:
            ++failed_;
            verdict = QStringLiteral("failed");
            break;
        case QueueJobOutcome::Cancelled:
            ++cancelled_;
            verdict = QStringLiteral("cancelled");
            break;
    }
    // Used for failures alone, for a job that gave no line of its own to quote.
    const QString reason = job.reason.isEmpty() ? RunPresenterText::tr("it ended without its output") : job.reason;
    if (display == Display::Json) {
        QJsonObject event{{"event", "ended"},
                          {"job", job.number},
                          {"verdict", verdict},
                          {"input", job.input},
                          {"output", job.output}};
        if (outcome == QueueJobOutcome::Failed) {
            event.insert("message", reason);
        }
        write_json(event);
        return;
    }
    // A completed job goes out through write_out() as a result, while failures and cancellations
    // go through complain().
    if (outcome == QueueJobOutcome::Completed) {
        write_result(RunPresenterText::tr("completed: %1").arg(shown_path(job.output)) + QLatin1Char('\n'));
    } else if (outcome == QueueJobOutcome::Failed) {
        message(RunPresenterText::tr("failed: %1: %2").arg(shown_path(job.input), reason));
    } else {
        message(RunPresenterText::tr("cancelled: %1").arg(shown_path(job.input)));
    }
}

// `quiet` drops the summary and its JSON event, but the board is cleared and done() is emitted
// either way.
void RunPresenter::finished(bool quiet) {
    redraw.stop();
    clear_board();
    if (!quiet) {
        const QString log = runner.last_log_path();
        if (display == Display::Json) {
            QJsonObject event{{"event", "finished"},
                              {"completed", completed_},
                              {"failed", failed_},
                              {"cancelled", cancelled_}};
            if (!log.isEmpty()) {
                event.insert("log", log);
            }
            write_json(event);
        } else {
            const DesktopNotice notice = queue_run_notice(runner.summary());
            write_err(notice.body + (log.isEmpty() ? QString() : RunPresenterText::tr(" (log: %1)").arg(shown_path(log))) +
                      QLatin1Char('\n'));
        }
    }
    // Emitted after the last output, so that a listener may end the program without losing the
    // summary.
    emit done();
}

void RunPresenter::write_result(const QString& text) {
    clear_board();
    write_out(text);
    draw_board();
}

void RunPresenter::clear_board() {
    // With nothing drawn the sequence must not be sent, as many terminals take a count of 0 as 1
    // and would erase the row above.
    if (display != Display::Terminal || board_lines == 0) {
        return;
    }
    // Up to the first bar, then everything below it goes.
    write_err(QStringLiteral("\x1b[%1A\r\x1b[J").arg(board_lines));
    // Makes a second call harmless and lets draw_board() count from zero.
    board_lines = 0;
}

// Expects a cleared board, because it adds to `board_lines` instead of setting it.
void RunPresenter::draw_board() {
    board_dirty = false;
    if (display != Display::Terminal) {
        return;
    }
    // Asked for at each drawing, so a resized window is followed from the next redraw on.
    const int width = error_stream_columns();
    QString board;
    // In the order the jobs started, so that a job keeps its row while the others come and go.
    QList<int> busy = jobs.keys();
    std::sort(busy.begin(), busy.end(), [this](int a, int b) { return jobs[a].number < jobs[b].number; });
    for (const int slot : busy) {
        const JobRun* run = runner.job_in_slot(slot);
        JobBar bar;
        bar.name = jobs[slot].name;
        bar.has_duration = jobs[slot].has_duration;
        // Between starting() and started() a slot may have no run yet; its bar then keeps the
        // defaults of JobBar.
        if (run != nullptr) {
            bar.percent = run->tracker().percent();
            bar.speed = run->estimate().speed();
            bar.left_ms = run->estimate().remaining_ms();
            bar.progress_ms = run->estimate().progress_ms();
        }
        // Every row ends with a line break, which leaves the cursor just below the board. Two bars
        // and a footer thus make three rows, the distance clear_board() moves up.
        board += job_bar_line(bar, width) + QLatin1Char('\n');
        ++board_lines;
    }
    if (!busy.isEmpty()) {
        QString footer = RunPresenterText::tr("%n running", nullptr, int(busy.size()));
        // With five jobs ended and two busy, the footer reads "5 done, 2 running", and moves into
        // brackets behind the estimate when there is one.
        if (const int ended = completed_ + failed_ + cancelled_; ended > 0) {
            footer = RunPresenterText::tr("%n done", nullptr, ended) + QStringLiteral(", ") + footer;
        }
        if (const std::optional<QueueTimeLeft> all = runner.queue_estimate()) {
            footer = queue_estimate_text(*all) + QStringLiteral("  (") + footer + QLatin1Char(')');
        }
        // Cut like the bars: a wrapped footer would take two rows but be counted as one.
        if (width > 1 && footer.size() > width - 1) {
            footer = footer.left(width - 2) + QChar(0x2026);
        }
        board += footer + QLatin1Char('\n');
        ++board_lines;
    }
    // Written in one piece, so the rows appear together.
    write_err(board);
}

}  // namespace sonabrel::cli
