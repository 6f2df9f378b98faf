#include "core/jobs/time_left.h"
#include "core/jobs/progress.h"

#include <gtest/gtest.h>
#include <cmath>
#include <optional>

using namespace sonabrel;

namespace {

// A progress line as FFmpeg 5 writes it (the speed padded to four places).
QString line_at(double progress_ms, double speed) {
    const qint64 centis = qint64(std::llround(progress_ms / 10.0));
    const QString time = QStringLiteral("%1:%2:%3.%4")
                             .arg(centis / 360000, 2, 10, QLatin1Char('0'))
                             .arg(centis / 6000 % 60, 2, 10, QLatin1Char('0'))
                             .arg(centis / 100 % 60, 2, 10, QLatin1Char('0'))
                             .arg(centis % 100, 2, 10, QLatin1Char('0'));
    return QStringLiteral("size=     512kB time=%1 bitrate= 192.0kbits/s speed=%2x    ")
        .arg(time)
        .arg(QString::number(speed, 'g', 3).rightJustified(4));
}

constexpr double kTenMinutes = 600000.0;
constexpr qint64 kLineEveryMs = 500;

}  // namespace

TEST(ProgressLineFigures, SpeedAndTimeAreReadFromProgressLinesOnly) {
    EXPECT_EQ(progress_line_speed("size= 71kB time=00:00:03.02 bitrate= 192.5kbits/s speed=261x"), 261.0);
    EXPECT_EQ(progress_line_speed("size= 71kB time=00:00:03.02 bitrate= 192.5kbits/s speed= 1.5x  "), 1.5);
    EXPECT_EQ(progress_line_speed("size= 0kB time=N/A bitrate=N/A speed=N/A"), std::nullopt);
    EXPECT_EQ(progress_line_speed("size= 71kB time=00:00:03.02 bitrate= 192.5kbits/s"), std::nullopt);
    EXPECT_EQ(progress_line_speed("size= 71kB time=00:00:03.02 speed=0x"), std::nullopt);
    EXPECT_EQ(progress_line_speed("speed=2x and then size="), std::nullopt);
    EXPECT_EQ(progress_line_time_ms("size= 71kB time=00:01:03.50 speed=2x"), 63500.0);
    EXPECT_EQ(progress_line_time_ms("size= 0kB time=N/A speed=N/A"), std::nullopt);
    EXPECT_EQ(progress_line_time_ms("Error while decoding stream #0:0"), std::nullopt);
}

TEST(TimeLeftEstimate, SteadySpeedIsExactFromTheFirstProgressLine) {
    TimeLeftEstimate estimate(kTenMinutes);
    EXPECT_EQ(estimate.remaining_ms(), std::nullopt);  // nothing known before a progress line
    estimate.feed_line("Stream mapping:", 0);
    EXPECT_EQ(estimate.remaining_ms(), std::nullopt);
    for (qint64 now = kLineEveryMs; now <= 60000; now += kLineEveryMs) {
        const double progress = 10.0 * double(now);
        estimate.feed_line(line_at(progress, 10.0), now);
        const std::optional<qint64> left = estimate.remaining_ms();
        ASSERT_TRUE(left.has_value()) << now;
        EXPECT_NEAR(double(*left), (kTenMinutes - progress) / 10.0, 5.0) << now;
    }
    EXPECT_EQ(job_estimate_text(estimate), "Speed: 10x  |  Time left: 0:00");
}

TEST(TimeLeftEstimate, AChangedSpeedIsFollowedSmoothlyWhereFfmpegsAverageLags) {
    // 10x for 30 s, then the machine gets busy and the job runs at 4x. FFmpeg's speed is the
    // average since the start, as FFmpeg computes it.
    TimeLeftEstimate estimate(kTenMinutes);
    double progress = 0.0;
    std::optional<qint64> previous;
    for (qint64 now = kLineEveryMs; now <= 90000; now += kLineEveryMs) {
        const double rate = now <= 30000 ? 10.0 : 4.0;
        progress += rate * double(kLineEveryMs);
        const double ffmpeg_speed = progress / double(now);
        estimate.feed_line(line_at(progress, ffmpeg_speed), now);
        const double truth = (kTenMinutes - progress) / rate;
        const std::optional<qint64> left = estimate.remaining_ms();
        ASSERT_TRUE(left.has_value()) << now;
        if (previous) {
            // No jumps: from one line to the next it moves by less than a tenth of itself besides
            // the half second that passed.
            EXPECT_LT(std::abs(double(*left) - double(*previous) + kLineEveryMs), 0.1 * double(*previous))
                << now;
        }
        previous = left;
        if (now == 45000) {
            // Three smoothing times after the change: within a tenth, while FFmpeg's own average
            // (8x by now) would still say half the time.
            EXPECT_NEAR(double(*left), truth, 0.1 * truth);
            EXPECT_GT(std::abs((kTenMinutes - progress) / ffmpeg_speed - truth), 0.3 * truth);
        }
        if (now >= 60000) {
            EXPECT_NEAR(double(*left), truth, 0.01 * truth) << now;
        }
    }
}

TEST(TimeLeftEstimate, LinesInABurstAndAPauseDoNotDisturbTheRate) {
    TimeLeftEstimate estimate(kTenMinutes);
    double progress = 0.0;
    qint64 now = 0;
    for (int i = 0; i < 40; ++i) {
        now += kLineEveryMs;
        progress += 8.0 * kLineEveryMs;
        estimate.feed_line(line_at(progress, 8.0), now);
    }
    ASSERT_NEAR(*estimate.rate(), 8.0, 0.01);
    // A pipe hands over two lines at once: 2 ms apart, 4 s of track.
    progress += 4000.0;
    estimate.feed_line(line_at(progress, 8.0), now += 2);
    EXPECT_NEAR(*estimate.rate(), 8.0, 0.01);
    // Paused for a minute: the first line after it measures nothing.
    estimate.interrupt();
    now += 60000;
    progress += 8.0 * kLineEveryMs;
    estimate.feed_line(line_at(progress, 8.0), now);
    now += kLineEveryMs;
    progress += 8.0 * kLineEveryMs;
    estimate.feed_line(line_at(progress, 8.0), now);
    EXPECT_NEAR(*estimate.rate(), 8.0, 0.5);
    EXPECT_NEAR(double(*estimate.remaining_ms()), (kTenMinutes - progress) / 8.0,
                0.1 * (kTenMinutes - progress) / 8.0);
}

TEST(TimeLeftEstimate, AJobWithoutDurationShowsItsSpeedButNoTimeLeft) {
    for (const std::optional<double> duration : {std::optional<double>(), std::optional<double>(0.0)}) {
        TimeLeftEstimate estimate(duration);
        EXPECT_FALSE(estimate.has_duration());
        EXPECT_EQ(job_estimate_text(estimate), "");
        estimate.feed_line(line_at(5000.0, 12.5), 400);
        estimate.feed_line(line_at(11000.0, 12.5), 900);
        EXPECT_EQ(estimate.remaining_ms(), std::nullopt);
        EXPECT_TRUE(estimate.rate().has_value());
        EXPECT_EQ(job_estimate_text(estimate), "Speed: 12.5x");
    }
}

TEST(TimeLeftEstimate, NoEstimateBeforeTheProgressIsKnown) {
    TimeLeftEstimate estimate(kTenMinutes);
    estimate.feed_line("size=       0kB time=N/A bitrate=N/A speed=N/A", 500);
    EXPECT_EQ(estimate.remaining_ms(), std::nullopt);
    EXPECT_EQ(job_estimate_text(estimate), "");
    // A time without a speed: no rate until the clock has measured one.
    estimate.feed_line("size=       1kB time=00:00:01.00 bitrate=N/A speed=N/A", 1000);
    EXPECT_EQ(estimate.remaining_ms(), std::nullopt);
    estimate.feed_line("size=       2kB time=00:00:03.00 bitrate=N/A speed=N/A", 1500);
    EXPECT_EQ(estimate.remaining_ms(), std::optional<qint64>(149250));
    EXPECT_EQ(job_estimate_text(estimate), "Time left: 2:30");
}

TEST(QueueTimeLeft, SumsTheRunningJobAndTheStoredDurationsAtTheMeasuredRate) {
    // 30 s left of the running job; two queued 10-minute tracks at 20x take 60 s.
    const std::optional<QueueTimeLeft> left = queue_time_left({30000}, {kTenMinutes, kTenMinutes}, 20.0);
    ASSERT_TRUE(left.has_value());
    EXPECT_EQ(left->known_ms, 90000);
    EXPECT_FALSE(left->lower_bound());
    EXPECT_EQ(queue_estimate_text(*left), "All jobs: 1:30 left");
    // Two at once share the pending work, but the run lasts at least as long as its longest job.
    EXPECT_EQ(queue_time_left({30000, 10000}, {kTenMinutes, kTenMinutes}, 20.0, 2)->known_ms, 50000);
    EXPECT_EQ(queue_time_left({80000, 10000}, {}, 20.0, 2)->known_ms, 80000);
}

TEST(QueueTimeLeft, AJobWithUnknownDurationMakesTheTotalALowerBound) {
    const std::optional<QueueTimeLeft> left =
        queue_time_left({30000}, {kTenMinutes, std::nullopt, kTenMinutes}, 20.0);
    ASSERT_TRUE(left.has_value());
    EXPECT_EQ(left->known_ms, 90000);
    EXPECT_EQ(left->jobs_without_duration, 1);
    EXPECT_EQ(queue_estimate_text(*left), "All jobs: at least 1:30 left (1 job without duration)");
    // The running job without duration counts as well.
    const std::optional<QueueTimeLeft> two =
        queue_time_left({std::nullopt}, {kTenMinutes, std::nullopt}, 10.0);
    ASSERT_TRUE(two.has_value());
    EXPECT_EQ(queue_estimate_text(*two), "All jobs: at least 1:00 left (2 jobs without duration)");
}

TEST(QueueTimeLeft, NothingIsToldBeforeARateOrWithoutAnyDuration) {
    EXPECT_EQ(queue_time_left({}, {kTenMinutes}, std::nullopt), std::nullopt);
    EXPECT_EQ(queue_time_left({std::nullopt}, {std::nullopt}, 10.0), std::nullopt);
    EXPECT_EQ(queue_time_left({}, {}, 10.0), std::nullopt);
    // The last job running, nothing queued: its own time is the run's.
    EXPECT_EQ(queue_time_left({4000}, {}, std::nullopt)->known_ms, 4000);
}

TEST(TimeLeftText, ReadsAsAClock) {
    EXPECT_EQ(time_left_text(0), "0:00");
    EXPECT_EQ(time_left_text(1), "0:01");  // rounded up: 0:00 only at the end
    EXPECT_EQ(time_left_text(45000), "0:45");
    EXPECT_EQ(time_left_text(725000), "12:05");
    EXPECT_EQ(time_left_text(3599000), "59:59");
    EXPECT_EQ(time_left_text(3723000), "1:02:03");
    EXPECT_EQ(time_left_text(-5), "0:00");
    EXPECT_EQ(speed_text(261.4), "261x");
    EXPECT_EQ(speed_text(12.5), "12.5x");
    EXPECT_EQ(speed_text(10.0), "10x");
    EXPECT_EQ(speed_text(0.874), "0.87x");
    EXPECT_EQ(speed_text(1234.0), "1234x");
}
