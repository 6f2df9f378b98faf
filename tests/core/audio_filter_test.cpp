/*
 * Checks the text of the `-af` argument that audio_filter_function joins from the Dolby, volume
 * and tempo settings, and the clean-up of hand-written arguments by custom_cmd_input. Rows from
 * two parameter tables go in and the returned string is compared whole, so a missing quote, comma
 * or trailing blank is a failure.
 */
#include "core/codecs/audio_filter.h"
#include "core/codecs/settings_state.h"

#include <gtest/gtest.h>

using namespace sonabrel;

struct FilterCase {
    const char* name;
    const char* dolby;
    const char* volume;
    const char* tempo;
    FilterVariant variant;
    const char* expected;
};

class AudioFilter : public ::testing::TestWithParam<FilterCase> {};

TEST_P(AudioFilter, BuildsTheOneFilterArgument) {
    const FilterCase& c = GetParam();
    EXPECT_EQ(audio_filter_function(c.dolby, c.volume, c.tempo, c.variant), c.expected);
}

constexpr auto kWith = FilterVariant::WithDolbyProLogicII;
constexpr auto kWithout = FilterVariant::WithoutDolbyProLogicII;
// The value carries its own quotes, and they appear once in the expected text: the Dolby part goes
// into the argument as given.
const char* const kDplii = "\"aresample=matrix_encoding=dplii\"";

// "0.0" and "Original" add no part, and the comparison is on text: "0" still gives volume=0dB. The
// quarter speed is a chain of two steps, 0.5 x 0.5 = 0.25. With kWithout the Dolby text is dropped
// even when it is set.
INSTANTIATE_TEST_SUITE_P(
    Cases, AudioFilter,
    ::testing::Values(
        FilterCase{"Nothing", "", "0.0", "Original", kWith, ""},
        FilterCase{"All", kDplii, "5.0", "24 to 25", kWith,
                   "-af \"aresample=matrix_encoding=dplii\",\"volume=5.0dB\",\"atempo=25/24\" "},
        FilterCase{"Eac3IgnoresDolby", kDplii, "5.0", "24 to 25", kWithout,
                   "-af \"volume=5.0dB\",\"atempo=25/24\" "},
        FilterCase{"Eac3VolumeAndTempo", "", "3.0", "25 to 24", kWithout,
                   "-af \"volume=3.0dB\",\"atempo=24/25\" "},
        FilterCase{"ZeroIsNotZeroPointZero", "", "0", "Original", kWith, "-af \"volume=0dB\" "},
        FilterCase{"NegativeVolumeTextUnchanged", "", "-5.0", "Original", kWith, "-af \"volume=-5.0dB\" "},
        FilterCase{"DolbyAlone", kDplii, "0.0", "Original", kWith,
                   "-af \"aresample=matrix_encoding=dplii\" "},
        FilterCase{"TempoAlone", "", "0.0", "1/4 Slow-down", kWith, "-af \"atempo=0.5,atempo=0.5\" "},
        FilterCase{"OnlyTheOnValueCounts", "on", "0.0", "Original", kWith, ""}),
    [](const auto& info) { return std::string(info.param.name); });

struct CustomCase {
    const char* entry;
    const char* expected;
};

class CustomArguments : public ::testing::TestWithParam<CustomCase> {};

TEST_P(CustomArguments, AreStrippedAndEndInOneBlank) {
    EXPECT_EQ(custom_cmd_input(GetParam().entry), GetParam().expected);
}

// Blank-only input gives an empty string, not one blank, while blanks inside the text stay as
// typed.
INSTANTIATE_TEST_SUITE_P(
    Cases, CustomArguments,
    ::testing::Values(CustomCase{"", ""}, CustomCase{"    ", ""}, CustomCase{"  -ac 2  ", "-ac 2 "},
                      CustomCase{"-metadata title=\"a  b\"", "-metadata title=\"a  b\" "}));
