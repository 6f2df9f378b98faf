/*
 * Turns each row of the shared segment table into a window state, builds the codec's segment from
 * it in the three command forms and compares the texts exactly, blanks included.
 */
#include "codec_changes.h"
#include "core/codecs/command_preview.h"

#include <gtest/gtest.h>

using namespace sonabrel;
using namespace sonabrel::testing;

// The rows come from each codec's own file (INSTANTIATE_TEST_SUITE_P(<Codec>, CodecSegment, ...)).
TEST_P(CodecSegment, GivesEachFormItsSegmentAndThePreview) {
    const SegmentCase& row = GetParam();
    const CodecDescription* codec = codec_description(row.codec);
    ASSERT_NE(codec, nullptr) << row.codec;
    SettingsState state;
    if (row.made == SegmentCase::Made::ByTheWindow) {
        state = window_state(row.codec, row.changes);
    } else {
        // No change rules run on this path, so a row can hold values that the rules would
        // otherwise adjust.
        state = opened_with_defaults(row.codec);
        for (const auto& [variable, value] : row.changes) {
            state.set(variable, value);
        }
    }
    const ToolPaths tools = test_tools();
    EXPECT_EQ(codec_segment(*codec, state, tools, row.view, CommandForm::Final), row.final_form);
    EXPECT_EQ(codec_segment(*codec, state, tools, row.view, CommandForm::LastUsed), row.last_used);
    EXPECT_EQ(codec_segment(*codec, state, tools, row.view, CommandForm::Batch), row.batch);
    // Rows without a preview skip this comparison; an empty preview text would still be compared.
    if (row.preview) {
        EXPECT_EQ(grab_mini_cmd_lines(*codec, state, tools, row.view), *row.preview);
    }
}
