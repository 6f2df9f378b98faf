/*
 * Checks the rules of a spin box without a window: spin_box_step moves from the shown text by a
 * number of steps and returns the new text, and spin_box_accepts judges typed text. Both take the
 * same range description.
 */
#include "core/codecs/spin_box_rules.h"

#include <gtest/gtest.h>

using namespace sonabrel;

namespace {

// Runs from -20 to 20 in steps of 0.1 with one decimal; the first flag makes it wrap at the ends.
const SpinBoxRange kVolume{-20, 20, 0.1, 1, {}, true, false};
const SpinBoxRange kWholeTyped{250, 3840, 1, 0, {}, true, true};

// The name becomes part of the test's name, so it must be unique and free of spaces.
struct StepCase {
    const char* name;
    SpinBoxRange range;
    const char* current;
    int steps;
    const char* shown;
};

class SpinBoxStep : public ::testing::TestWithParam<StepCase> {};

TEST_P(SpinBoxStep, MovesAndWrapsAsTheBoxShowsIt) {
    EXPECT_EQ(spin_box_step(GetParam().range, GetParam().current, GetParam().steps), GetParam().shown);
}

// A step past the end lands on the opposite end and drops the remainder: 799 plus 2 is 801, above
// 800, so the box shows 1. Without wrapping, 3 steps up from 10 stay at 10.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpinBoxStep,
    ::testing::Values(
        StepCase{"UpByATenth", kVolume, "0.0", 1, "0.1"},
        StepCase{"WrapsFromTheTopToTheBottom", kVolume, "20.0", 1, "-20.0"},
        StepCase{"WrapsFromTheBottomToTheTop", kVolume, "-20.0", -1, "20.0"},
        // Four hundred steps of 0.1 must not drift off the grid.
        StepCase{"NoDriftOverTheWholeRange", kVolume, "-20.0", 400, "20.0"},
        StepCase{"HandEditedTextStepsFromItsValue", kVolume, "0", 1, "0.1"},
        StepCase{"UnreadableTextStartsAtTheBottom", kVolume, "loud", 0, "-20.0"},
        StepCase{"WholeNumbers", kWholeTyped, "3840", 1, "250"},
        StepCase{"OddStepsWrapToTheStart", SpinBoxRange{1, 800, 2, 0, {}, true, true}, "799", 1, "1"},
        StepCase{"NoWrapStaysAtTheEnd", SpinBoxRange{0, 10, 1, 0, {}, false, false}, "10", 3, "10"},
        StepCase{"ListWraps", SpinBoxRange{0, 0, 1, 0, {"a", "b", "c"}, true, false}, "a", -1, "c"},
        StepCase{"ListWithoutWrapStops", SpinBoxRange{0, 0, 1, 0, {"a", "b", "c"}, false, false}, "c", 1,
                 "c"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

TEST(SpinBoxAccepts, OnlyNumbersInsideTheRangeWithTheBoxsDecimals) {
    EXPECT_TRUE(spin_box_accepts(kWholeTyped, "250"));
    EXPECT_TRUE(spin_box_accepts(kWholeTyped, " 3840 "));
    EXPECT_FALSE(spin_box_accepts(kWholeTyped, "249"));
    EXPECT_FALSE(spin_box_accepts(kWholeTyped, "3841"));
    EXPECT_FALSE(spin_box_accepts(kWholeTyped, "448.5"));
    EXPECT_FALSE(spin_box_accepts(kWholeTyped, "448k"));
    EXPECT_FALSE(spin_box_accepts(kWholeTyped, ""));
    const SpinBoxRange quality{0.1, 5, 0.1, 1, {}, true, true};
    EXPECT_TRUE(spin_box_accepts(quality, "2.5"));
    EXPECT_TRUE(spin_box_accepts(quality, "5"));
    EXPECT_FALSE(spin_box_accepts(quality, "0"));
    EXPECT_FALSE(spin_box_accepts(quality, "2.55"));
    // "nan" can be read as a floating-point number, so a successful conversion alone is not enough
    // to accept a text.
    EXPECT_FALSE(spin_box_accepts(quality, "nan"));
}
