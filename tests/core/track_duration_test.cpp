// The one reader of a track's duration, which Start Job (the progress bar) and Add to Jobs List (the
// job line's Duration field) share: they agree that a duration of 0 or less is no duration.
#include "core/source/track_duration.h"
#include "codec_fixtures.h"
#include "core/commands/command_assembly.h"
#include "core/commands/job_line.h"

#include <gtest/gtest.h>

using namespace sonabrel;
using namespace sonabrel::testing;

namespace {

AudioTrackReport track_lasting(const QString& duration) {
    AudioTrackReport track;
    track.duration.value = duration;
    return track;
}

TEST(TrackDuration, OnlyAPositiveFiniteNumberIsADuration) {
    struct Case {
        const char* reported;
        std::optional<double> read;
    };
    for (const Case& c :
         {Case{"250", 250.0}, Case{" 1500.5 ", 1500.5}, Case{"0.001", 0.001}, Case{"0", std::nullopt},
          Case{"0.000", std::nullopt}, Case{"-40", std::nullopt}, Case{"", std::nullopt},
          Case{"abc", std::nullopt}, Case{"inf", std::nullopt}, Case{"nan", std::nullopt}}) {
        const AudioTrackReport track = track_lasting(QString::fromLatin1(c.reported));
        EXPECT_EQ(reported_duration(&track), c.read) << c.reported;
    }
    EXPECT_EQ(reported_duration(nullptr), std::nullopt);
}

// Add to Jobs List writes "None" where Start Job runs without a duration (its progress bar off).
TEST(TrackDuration, AJobLineOfAZeroOrNegativeDurationSaysNone) {
    for (const char* reported : {"0", "-1000"}) {
        JobDraft draft = single_job(QStringLiteral("AC3"), opened_with_defaults(QStringLiteral("AC3")));
        draft.report.audio = {track_lasting(QString::fromLatin1(reported))};
        const std::optional<QString> line = draft_job_line(draft);
        ASSERT_TRUE(line.has_value());
        EXPECT_EQ(job_duration(*line).kind, JobDurationField::Kind::None) << reported;
        EXPECT_EQ(job_duration(*line).value(), reported_duration(&draft.report.audio.first())) << reported;
    }
    JobDraft draft = single_job(QStringLiteral("AC3"), opened_with_defaults(QStringLiteral("AC3")));
    draft.report.audio = {track_lasting(QStringLiteral("250"))};
    EXPECT_EQ(job_duration(draft_job_line(draft).value()).value(), 250.0);
}

}  // namespace
