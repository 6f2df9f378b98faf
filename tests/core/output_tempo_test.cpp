#include "core/jobs/output_tempo.h"
#include "codec_fixtures.h"
#include "core/codecs/atempo_table.h"
#include "core/commands/command_assembly.h"

#include <gtest/gtest.h>

using namespace sonabrel;

namespace {

// The speed a Time Modification label asks for, worked out from the label itself: "<a> to <b>"
// plays b/a times as fast; the fixed rows say it in words.
double expected_tempo(const QString& label) {
    if (label == "Original") {
        return 1.0;
    }
    const QStringList rates = label.split(" to ");
    if (rates.size() == 2) {
        return rates[1].toDouble() / rates[0].toDouble();
    }
    static const QMap<QString, double> fixed{
        {"1/4 Slow-down", 0.25}, {"1/2 Slow-down", 0.5}, {"3/4 Slow-down", 0.75}, {"1/4 Speed-up", 1.25},
        {"1/2 Speed-up", 1.5},   {"3/4 Speed-up", 1.75}, {"2x Speed-up", 2.0},    {"2.5x Speed-up", 2.5},
        {"3x Speed-up", 3.0},    {"3.5x Speed-up", 3.5}, {"4x Speed-up", 4.0}};
    EXPECT_TRUE(fixed.contains(label)) << label.toStdString();
    return fixed.value(label, 1.0);
}

QString command_with(const QString& codec, const std::function<void(SettingsState&)>& adjust) {
    SettingsState settings = sonabrel::testing::opened_with_defaults(codec);
    adjust(settings);
    JobDraft job = sonabrel::testing::single_job(codec, settings);
    collect_final_job_commands(job);
    return job.commands.finalcommand;
}

}  // namespace

// Every row of the table, in a codec with and one without Dolby Pro Logic II and in the pipe form,
// with the volume element beside it.
TEST(OutputTempo, EveryTimeModificationGivesTheLengthItAsksFor) {
    for (const QString& codec : {QString("AC3"), QString("E-AC3"), QString("FDK-AAC")}) {
        for (const QString& label : acodec_atempo_choices().labels()) {
            SCOPED_TRACE((codec + " " + label).toStdString());
            const QString command = command_with(codec, [&](SettingsState& settings) {
                settings.set(kAtempoVariable, label);
                settings.set(kVolumeVariable, "-3.5");
            });
            EXPECT_NEAR(command_tempo(command), expected_tempo(label), 1e-12);
            EXPECT_NEAR(*output_duration_ms(10000.0, command), 10000.0 / expected_tempo(label), 1e-6);
        }
    }
}

TEST(OutputTempo, TheLastFilterOptionCountsAndOddTempiChangeNothing) {
    struct Case {
        const char* command;
        double tempo;
    };
    const Case cases[] = {
        {"\"\"ff\" -i \"in\" -af \"atempo=2.0\" \"out\" -v error", 2.0},
        // FFmpeg takes the last filter given, custom arguments included.
        {"\"\"ff\" -i \"in\" -af \"atempo=2.0\" -af \"volume=3dB\" \"out\"", 1.0},
        {"\"\"ff\" -i \"in\" -af \"volume=3dB\" -filter:a \"atempo=0.5,atempo=0.5\" \"out\"", 0.25},
        {"\"\"ff\" -i \"in\" -af \"atempo=tempo=1.5\" \"out\"", 1.5},
        {"\"\"ff\" -i \"in\" -af \"atempo\" \"out\"", 1.0},
        // A tempo that cannot be read is not guessed at.
        {"\"\"ff\" -i \"in\" -af \"atempo=fast\" \"out\"", 1.0},
        {"\"\"ff\" -i \"in\" -af \"atempo=1/0\" \"out\"", 1.0},
        {"\"\"ff\" -i \"in\" -af \"atempo=-2\" \"out\"", 1.0},
        // Another filter's option named like it is not a tempo.
        {"\"\"ff\" -i \"in\" -af \"rubberband=tempo=2\" \"out\"", 1.0},
        {"an unbalanced \"quote", 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        EXPECT_DOUBLE_EQ(command_tempo(QString::fromUtf8(c.command)), c.tempo);
    }
    EXPECT_FALSE(output_duration_ms(std::nullopt, "\"\"ff\" -af \"atempo=2.0\"").has_value());
}
