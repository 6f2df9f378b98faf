#pragma once

#include "core/queue/queue_runner.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <optional>

namespace sonabrel::cli {

// How a run is shown: a line per job start and end (standard output, failures on the error
// stream), one JSON object per event, or progress bars drawn on a terminal.
enum class Display { Lines, Json, Terminal };

// What the terminal shows of one running job.
struct JobBar {
    bool has_duration = false;
    double percent = 0.0;
    std::optional<double> speed;
    std::optional<qint64> left_ms;      // the job's time left
    std::optional<double> progress_ms;  // how far FFmpeg is, shown for a job without a duration
    QString name;                       // the input's file name
};

// One job's line: "  42% [########------------]  1.02x  3:20 left   film.mkv". The figures keep
// their columns from line to line, and a name too long for the terminal's `width` loses its middle
// (its start and extension stay).
QString job_bar_line(const JobBar& bar, int width);

// The input file a job line's command reads: the argument after FFmpeg's "-i", or the line's input
// name when the command cannot be read.
QString job_input_path(const QString& line);

// Shows a queue run (the queue's own runner, or one of the command line's private queues): what
// each job did and how it ended, and at the end how many completed. Counts the outcomes for the
// exit status.
class RunPresenter : public QObject {
    Q_OBJECT

public:
    RunPresenter(QueueRunner& runner, Display display, QObject* parent = nullptr);
    ~RunPresenter() override;

    // A line of its own above the bars (messages that come while jobs run).
    void message(const QString& text);
    // The run is being ended by a signal: the bars go, so that the last messages stand alone.
    void interrupted();

    int completed() const { return completed_; }
    int failed() const { return failed_; }
    int cancelled() const { return cancelled_; }

signals:
    // The run is over and its summary shown.
    void done();

private:
    struct Job {
        int number = 0;
        QString line;
        QString input;
        QString output;
        QString name;    // the input's file name, as the bar shows it
        QString reason;  // why the job failed: the tools' first message
        bool has_duration = false;
    };

    void starting(int slot, bool has_duration);
    void started(int slot);
    void progressed(int slot);
    void ended(int slot, QueueJobOutcome outcome);
    void finished(bool quiet);
    void note_text(int slot, const QString& text);

    // Terminal: the bars are taken off before anything else is written and drawn again after.
    void clear_board();
    void draw_board();
    void write_result(const QString& text);

    QueueRunner& runner;
    Display display;
    QHash<int, Job> jobs;  // by slot
    int started_count = 0;
    int completed_ = 0;
    int failed_ = 0;
    int cancelled_ = 0;
    int board_lines = 0;
    bool board_dirty = false;
    QTimer redraw;
};

}  // namespace sonabrel::cli
