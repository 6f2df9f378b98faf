#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>
#include <optional>

namespace sonabrel {

// How long a running job has left, from its track's duration and FFmpeg's progress lines.
//
// FFmpeg's "speed=" is the average since the job began, so a job that slows down (a machine that
// got busy) would be told late. The rate here is measured from how far the progress time moves
// between lines against a steady clock, smoothed over a few seconds, so that it converges on a new
// speed without jumping about with every line. FFmpeg's speed is the first guess, until the clock
// has seen enough.
class TimeLeftEstimate {
public:
    // How quickly the smoothed rate follows a change of speed: after this long it has covered about
    // two thirds of the change, after three times as long 95 percent.
    static constexpr double kSmoothingMs = 5000.0;
    // Lines closer together than this (a pipe handing over several at once) are measured together.
    static constexpr double kMinIntervalMs = 250.0;

    explicit TimeLeftEstimate(std::optional<double> duration_ms = std::nullopt);

    // A line of the job's output read at `now_ms` on a steady clock; other lines than progress lines
    // change nothing.
    void feed_line(const QString& line, qint64 now_ms);
    // A progress line's figures: the time it has reached and FFmpeg's speed, each none when the
    // line has none (N/A).
    void feed(std::optional<double> progress_ms, std::optional<double> speed, qint64 now_ms);
    // The job was paused: the clock time until its next line is not encoding time.
    void interrupt();

    bool has_duration() const { return duration_.has_value(); }
    std::optional<double> duration_ms() const { return duration_; }
    // FFmpeg's speed on the last line that had one.
    std::optional<double> speed() const { return speed_; }
    // The smoothed rate: milliseconds of the track encoded per millisecond of clock time.
    std::optional<double> rate() const { return rate_; }
    // The time the last progress line reached.
    std::optional<double> progress_ms() const { return progress_; }
    // The time left; none without a duration or before the progress and a rate are known.
    std::optional<qint64> remaining_ms() const;

private:
    std::optional<double> duration_;
    std::optional<double> speed_;
    std::optional<double> rate_;
    std::optional<double> progress_;
    // Where the next measurement of the rate starts.
    std::optional<double> mark_progress_;
    qint64 mark_time_ = 0;
};

// The time `media_ms` of a track takes at `rate` (milliseconds of track per millisecond of clock);
// none when the rate is not a positive number.
std::optional<qint64> time_at_rate(double media_ms, std::optional<double> rate);

// What the rest of a list run will take: the jobs whose time can be told, and how many cannot (no
// duration), which makes the time a lower bound.
struct QueueTimeLeft {
    qint64 known_ms = 0;
    int jobs_without_duration = 0;

    bool lower_bound() const { return jobs_without_duration > 0; }
};

// `running`: the time left of each running job (none: the job has no duration); `pending`: the
// durations stored in the lines still to run (none: the line has none); `rate`: what the pending
// jobs are expected to encode at (the running jobs' measured rate); `at_once`: how many jobs run at
// once, sharing the pending ones out between them. None before anything can be told: no rate yet
// while pending jobs have durations, or no job with a duration at all.
std::optional<QueueTimeLeft> queue_time_left(const QList<std::optional<qint64>>& running,
                                             const QList<std::optional<double>>& pending,
                                             std::optional<double> rate, int at_once = 1);

// A time left as the windows show it, rounded up to whole seconds: "0:45", "12:05", "1:02:03".
QString time_left_text(qint64 ms);
// FFmpeg's speed as the windows show it: "261x", "12.5x", "0.87x".
QString speed_text(double speed);
// The line beside a job's bar: "Speed: 12.5x  |  Time left: 3:20"; only the speed without a
// duration (or once the job has ended: `running` false); empty before FFmpeg has reported either.
QString job_estimate_text(const TimeLeftEstimate& estimate, bool running = true);
// The whole list run's time left: "All jobs: 12:40 left", or "All jobs: at least 12:40 left
// (1 job without duration)".
QString queue_estimate_text(const QueueTimeLeft& left);

}  // namespace sonabrel
