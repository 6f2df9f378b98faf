/*
 * Turns an encoder's progress lines into the time a job has left, and adds those times up for a
 * list run. A line passes through feed_line() to feed(), which keeps a smoothed rate;
 * remaining_ms() divides the media still to do by that rate in time_at_rate(), which
 * queue_time_left() also uses for pending jobs. The times passed to feed() must come from one
 * steady clock, because it subtracts them. What cannot be told is passed on as an empty optional,
 * not as zero.
 */
#include "core/jobs/time_left.h"

#include "core/jobs/progress.h"
#include "core/util/translation.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>

namespace sonabrel {

SONABREL_TRANSLATION_CONTEXT(TimeLeftText)

namespace {

// A day of encoding is as far as an estimate means anything; a stalled job has none.
constexpr double kLongestEstimateMs = 24.0 * 3600.0 * 1000.0;

}  // namespace

TimeLeftEstimate::TimeLeftEstimate(std::optional<double> duration_ms) {
    // A zero, negative or non-finite duration is kept as no duration, so remaining_ms() gives none
    // rather than a job that looks finished.
    if (duration_ms && std::isfinite(*duration_ms) && *duration_ms > 0.0) {
        duration_ = duration_ms;
    }
}

void TimeLeftEstimate::feed_line(const QString& line, qint64 now_ms) {
    const ProgressLine read = read_progress_line(line, std::nullopt);
    if (read.kind != ProgressLineKind::Other) {
        feed(read.progress_ms, read.speed, now_ms);
    }
}

void TimeLeftEstimate::feed(std::optional<double> progress_ms, std::optional<double> speed, qint64 now_ms) {
    // Taken before the progress is checked, so a line without a time still updates the speed; a
    // line without a speed keeps the last one.
    if (speed && std::isfinite(*speed) && *speed > 0.0) {
        speed_ = speed;
    }
    if (!progress_ms || !std::isfinite(*progress_ms) || *progress_ms < 0.0) {
        return;
    }
    if (progress_ && *progress_ms < *progress_) {
        // The time went back (the tools started over): measure afresh from here.
        mark_progress_.reset();
    }
    progress_ = progress_ms;
    // FFmpeg's speed only seeds the rate; once there is a rate, measurements alone move it.
    if (!rate_ && speed_) {
        rate_ = speed_;
    }
    // The first line, or the first after interrupt() or a step back, only sets the mark, so a
    // pause does not count as slow encoding.
    if (!mark_progress_) {
        mark_progress_ = progress_ms;
        mark_time_ = now_ms;
        return;
    }
    const double elapsed = double(now_ms - mark_time_);
    // The mark stays where it is, so nothing is lost: with lines at 0, 100 and 300 ms, the second
    // is passed over and the third is measured across all 300 ms.
    if (elapsed < kMinIntervalMs) {
        return;
    }
    const double measured = (*progress_ms - *mark_progress_) / elapsed;
    if (!rate_) {
        rate_ = measured;
    } else {
        // Weighted by the clock time the measurement covers, so lines that come faster or slower do
        // not change how quickly the rate follows.
        const double weight = 1.0 - std::exp(-elapsed / kSmoothingMs);
        // With a rate of 10, a measurement of 20 over 1000 ms weighs 1 - exp(-0.2), about 0.18,
        // and moves the rate to about 11.8.
        rate_ = *rate_ + weight * (measured - *rate_);
    }
    mark_progress_ = progress_ms;
    mark_time_ = now_ms;
}

void TimeLeftEstimate::interrupt() {
    mark_progress_.reset();
}

std::optional<qint64> TimeLeftEstimate::remaining_ms() const {
    if (!duration_ || !progress_) {
        return std::nullopt;
    }
    // Progress past the stated duration counts as nothing left, not as a negative time.
    return time_at_rate(std::max(0.0, *duration_ - *progress_), rate_);
}

std::optional<qint64> time_at_rate(double media_ms, std::optional<double> rate) {
    if (!rate || !std::isfinite(*rate) || *rate <= 0.0 || !std::isfinite(media_ms)) {
        return std::nullopt;
    }
    const double wall = std::max(0.0, media_ms) / *rate;
    // Also catches the infinite quotient of a tiny rate, so llround() gets a value it can
    // represent.
    if (wall > kLongestEstimateMs) {
        return std::nullopt;
    }
    return qint64(std::llround(wall));
}

std::optional<QueueTimeLeft> queue_time_left(const QList<std::optional<qint64>>& running,
                                             const QList<std::optional<double>>& pending,
                                             std::optional<double> rate, int at_once) {
    QueueTimeLeft left;
    qint64 running_total = 0;
    qint64 longest_running = 0;
    int known_jobs = 0;
    for (const std::optional<qint64>& job : running) {
        if (!job) {
            ++left.jobs_without_duration;
            continue;
        }
        running_total += *job;
        longest_running = std::max(longest_running, *job);
        ++known_jobs;
    }
    double pending_media = 0.0;
    for (const std::optional<double>& duration : pending) {
        if (!duration || !std::isfinite(*duration) || *duration <= 0.0) {
            ++left.jobs_without_duration;
            continue;
        }
        pending_media += *duration;
        ++known_jobs;
    }
    // Counts jobs, not time: a running job with 0 ms left is still known and gives a result of
    // zero.
    if (known_jobs == 0) {
        return std::nullopt;
    }
    qint64 pending_total = 0;
    if (pending_media > 0.0) {
        // The pending media is summed first, so the one-day limit applies to the sum; beyond it
        // the whole result is none, even when running jobs have known times.
        const std::optional<qint64> at_rate = time_at_rate(pending_media, rate);
        if (!at_rate) {
            return std::nullopt;
        }
        pending_total = *at_rate;
    }
    // With 90000 and 10000 ms running, 20000 ms pending and two at once, the share is 60000 ms,
    // but the longest job makes it 90000.
    const qint64 total = running_total + pending_total;
    // Several jobs at once share the work out; no run ends before its longest running job.
    left.known_ms = at_once > 1 ? std::max(longest_running, total / at_once) : total;
    return left;
}

QString time_left_text(qint64 ms) {
    // Rounds up, so 1 ms still reads 0:01 and only zero or less reads 0:00.
    const qint64 seconds = std::max<qint64>(0, (ms + 999) / 1000);
    const QLatin1Char zero('0');
    if (seconds < 3600) {
        return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, zero);
    }
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600)
        .arg(seconds / 60 % 60, 2, 10, zero)
        .arg(seconds % 60, 2, 10, zero);
}

QString speed_text(double speed) {
    // As many digits as FFmpeg shows: three significant ones, no exponent.
    const int decimals = speed >= 100.0 ? 0 : speed >= 10.0 ? 1 : 2;
    QString text = QString::number(speed, 'f', decimals);
    // Zeros are cut only behind a decimal point; without this check 100 would shrink to 1. A speed
    // of 2.00 becomes 2x.
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0'))) {
            text.chop(1);
        }
        if (text.endsWith(QLatin1Char('.'))) {
            text.chop(1);
        }
    }
    return text + QLatin1Char('x');
}

QString job_estimate_text(const TimeLeftEstimate& estimate, bool running) {
    QStringList parts;
    if (estimate.speed()) {
        parts << TimeLeftText::tr("Speed: %1").arg(speed_text(*estimate.speed()));
    }
    if (const std::optional<qint64> left = estimate.remaining_ms(); left && running) {
        parts << TimeLeftText::tr("Time left: %1").arg(time_left_text(*left));
    }
    return parts.join(QStringLiteral("  |  "));
}

QString queue_estimate_text(const QueueTimeLeft& left) {
    const QString time = time_left_text(left.known_ms);
    if (!left.lower_bound()) {
        return TimeLeftText::tr("All jobs: %1 left").arg(time);
    }
    const QString without = left.jobs_without_duration == 1
                                ? TimeLeftText::tr("1 job without duration")
                                : TimeLeftText::tr("%1 jobs without duration").arg(left.jobs_without_duration);
    return TimeLeftText::tr("All jobs: at least %1 left (%2)").arg(time, without);
}

}  // namespace sonabrel
