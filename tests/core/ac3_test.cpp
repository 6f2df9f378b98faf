/*
 * Checks the AC3 description: its command segment and preview, the values it opens with, its
 * bitrate table and its window grid, and the rule that ties Dolby Pro Logic II to the channel
 * choice. The tests start from a state opened with the profile's defaults, alter single values and
 * compare the resulting text or control view. Setting a value changes that value alone; effects on
 * other controls follow when apply_change is called afterwards with the name of the changed
 * variable.
 */
#include "codec_changes.h"
#include "core/codecs/codec_rules.h"
#include "core/codecs/command_preview.h"
#include "core/commands/command_assembly.h"

#include <gtest/gtest.h>
#include <QSet>

using namespace sonabrel;
using namespace sonabrel::testing;

namespace {

const CodecDescription& ac3_codec() {
    return *codec_description("AC3");
}

// Same shape as the AAC helper, but it asks for the AsStored way of making the case instead of the
// default one.
SegmentCase ac3_segment_row(const char* name, Changes changes, const char* segment) {
    return in_all_forms("AC3", name, std::move(changes), segment, SegmentCase::Made::AsStored);
}

// "5.1 (Surround)" becomes 6 channels, and "25 to 24" becomes atempo=24/25, which is 0.96 and so
// slows the sound by 4 %. Custom arguments lose their outer blanks and come after the fixed
// options; when only blanks are given, nothing is added. With volume 0.0 and tempo "Original"
// there is no -af option at all.
INSTANTIATE_TEST_SUITE_P(
    Ac3, CodecSegment,
    ::testing::Values(
        ac3_segment_row("Defaults", {}, "-c:a ac3 -b:a 224k -sn -vn -map_chapters -1 -map_metadata -1 "),
        ac3_segment_row(
            "AllChoicesAndCustomArguments",
            {{"acodec_bitrate", "640k"},
             {"acodec_channel", "5.1 (Surround)"},
             {"acodec_samplerate", "48000 Hz"},
             {"ac3_custom_cmd", "   -dialnorm -27  "}},
            "-c:a ac3 -b:a 640k -ac 6 -ar 48000 -sn -vn -map_chapters -1 -map_metadata -1 -dialnorm -27 "),
        ac3_segment_row(
            "DolbyProLogicIIAfterSampleRate",
            {{"acodec_channel", "2 (Stereo)"}, {"dolby_pro_logic_ii", kDolbyProLogicIIOn}},
            "-c:a ac3 -b:a 224k -ac 2 -af \"aresample=matrix_encoding=dplii\" -sn -vn -map_chapters -1 "
            "-map_metadata -1 "),
        ac3_segment_row(
            "FilterWithVolumeAndTempo",
            {{"ffmpeg_volume", "-5.0"}, {"acodec_atempo", "25 to 24"}, {"acodec_samplerate", "44100 Hz"}},
            "-c:a ac3 -b:a 224k -ar 44100 -af \"volume=-5.0dB\",\"atempo=24/25\" -sn -vn -map_chapters -1 "
            "-map_metadata -1 "),
        ac3_segment_row("BlankOnlyCustomArgumentsGiveNothing",
                        {{"acodec_bitrate", "64k"}, {"ac3_custom_cmd", "     "}},
                        "-c:a ac3 -b:a 64k -sn -vn -map_chapters -1 -map_metadata -1 ")),
    segment_case_name);

}  // namespace

// These are the values behind the "Defaults" segment above: apart from the bitrate, each setting
// here adds nothing to the command.
TEST(Ac3, OpensWithTheDefaultsOfItsProfileAndTheFirstTrack) {
    const SettingsState state = opened_with_defaults("AC3");
    EXPECT_EQ(state.codec, "AC3");
    EXPECT_EQ(state.value("acodec_stream"), "Track #1  |  AC3  |  6 ch");
    EXPECT_EQ(state.value("acodec_bitrate"), "224k");
    EXPECT_EQ(state.value("acodec_channel"), "Original");
    EXPECT_EQ(state.value("acodec_samplerate"), "Original");
    EXPECT_EQ(state.value("ffmpeg_volume"), "0.0");
    EXPECT_EQ(state.value("acodec_atempo"), "Original");
    EXPECT_EQ(state.value("dolby_pro_logic_ii"), "");
    EXPECT_EQ(state.value("ac3_custom_cmd"), "");
}

TEST(Ac3, PreviewStartsWithTheTrackAndLeavesOutTheFixedOptions) {
    SettingsState state = opened_with_defaults("AC3");
    const JobDraft job = single_job("AC3");
    EXPECT_EQ(grab_mini_cmd_lines(ac3_codec(), state, job.tools, job.progress_output_view),
              "-map 0:a:0 -c:a ac3 -b:a 224k");
    // The label counts tracks from 1 and ffmpeg counts streams from 0, so "Track #2" must give
    // 0:a:1.
    state.set("acodec_stream", "Track #2  |  DTS  |  2 ch");
    state.set("ffmpeg_volume", "5.0");
    // Blanks inside the custom arguments are reduced to one and the line break at the end goes, so
    // the preview stays on a single line.
    state.set("ac3_custom_cmd", "  -dialnorm   -27 \n");
    EXPECT_EQ(grab_mini_cmd_lines(ac3_codec(), state, job.tools, job.progress_output_view),
              "-map 0:a:1 -c:a ac3 -b:a 224k -af \"volume=5.0dB\" -dialnorm -27");
}

TEST(Ac3, BitrateTableHasFourteenRowsWithoutOneBetween64kAnd128k) {
    const ChoiceTable& bitrates = ac3_codec().control("acodec_bitrate")->choices;
    // The size is asserted first because the lines below index into the rows.
    ASSERT_EQ(bitrates.size(), 14);
    EXPECT_EQ(bitrates.rows().at(1).label, "128k");
    // A fragment carries its own blank at the end, so fragments can be joined without a separator.
    EXPECT_EQ(bitrates.fragment("448k"), "-b:a 448k ");
    EXPECT_EQ(bitrates.rows().last().label, "640k");
}

TEST(Ac3, WindowLayoutMatchesItsTable) {
    const CodecDescription& codec = ac3_codec();
    EXPECT_EQ(codec.default_width, 590);
    EXPECT_EQ(codec.default_height, 410);
    EXPECT_EQ(codec.stretch_rows, QList<int>({0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(codec.apply_cell.row, 8);
    EXPECT_EQ(codec.apply_cell.column, 2);
    const ControlDescription* dolby = codec.control("dolby_pro_logic_ii");
    EXPECT_EQ(dolby->label, " Dolby Pro\nLogic II");
    EXPECT_EQ(dolby->cell.row, 4);
    EXPECT_EQ(dolby->cell.pad_top, 20);
    EXPECT_EQ(dolby->cell.pad_bottom, 5);
    const ControlDescription* custom = codec.control("ac3_custom_cmd");
    EXPECT_EQ(custom->label, "Custom Command Line :");
    EXPECT_EQ(custom->label_cell->column_span, 2);
    EXPECT_TRUE(custom->label_cell->align_left);
    EXPECT_EQ(custom->cell.column_span, 3);
    // Every control has a cell of its own.
    QSet<QPair<int, int>> cells;
    // Controls and labels go into one set, so a label that lands on another control's cell is
    // caught too. Only the starting row and column are compared; the further cells that a span
    // covers are not entered. The checks don't stop the test, so one run reports each collision.
    for (const ControlDescription& control : codec.controls) {
        EXPECT_FALSE(cells.contains({control.cell.row, control.cell.column}))
            << control.variable.toStdString();
        cells.insert({control.cell.row, control.cell.column});
        if (control.label_cell) {
            EXPECT_FALSE(cells.contains({control.label_cell->row, control.label_cell->column}));
            cells.insert({control.label_cell->row, control.label_cell->column});
        }
    }
}

// Walks through the rule in one state: "Original" leaves the check button disabled, "2 (Stereo)"
// enables it, and "5.1 (Surround)" disables it again.
TEST(DolbyProLogicIIRule, FollowsChannels) {
    IniDocument reader = created_profiles();
    SettingsState state = opened_with_defaults("AC3");
    EXPECT_FALSE(control_view(ac3_codec(), state, "dolby_pro_logic_ii").enabled);

    state.set("acodec_channel", "2 (Stereo)");
    // The second argument names the variable that has just changed. The call has to come after the
    // value is set, since the rule reads the new channel choice from the state.
    apply_change(ac3_codec(), state, "acodec_channel", reader);
    EXPECT_TRUE(control_view(ac3_codec(), state, "dolby_pro_logic_ii").enabled);
    state.set("dolby_pro_logic_ii", kDolbyProLogicIIOn);
    EXPECT_EQ(audio_filter_setting(state, ac3_codec().filter_variant),
              "-af \"aresample=matrix_encoding=dplii\" ");

    state.set("acodec_channel", "5.1 (Surround)");
    apply_change(ac3_codec(), state, "acodec_channel", reader);
    EXPECT_FALSE(control_view(ac3_codec(), state, "dolby_pro_logic_ii").enabled);
    // Leaving stereo also clears the value. Otherwise the disabled button would keep adding its
    // filter to a 5.1 command.
    EXPECT_EQ(state.value("dolby_pro_logic_ii"), "");
    // Volume and tempo are still at their defaults, so without the matrix filter the whole option
    // disappears, including "-af".
    EXPECT_EQ(audio_filter_setting(state, ac3_codec().filter_variant), "");
}

// The profile value is loaded into the check button whether it can be chosen or not.
TEST(DolbyProLogicIIRule, LoadsTheStoredValueEvenWhenDisabled) {
    // A profile that combines the switched-on value with a channel choice that disables it.
    // Loading keeps both as stored; the clearing seen in the test above belongs to apply_change.
    IniDocument reader = created_profiles();
    reader.set("FFMPEG AC3 - SETTINGS", "dolbyprologicii", kDolbyProLogicIIOn);
    reader.set("FFMPEG AC3 - SETTINGS", "ac3_channel", "5.1 (Surround)");
    const SettingsState state = load_settings(ac3_codec(), reader, two_tracks());
    EXPECT_EQ(state.value("dolby_pro_logic_ii"), kDolbyProLogicIIOn);
    EXPECT_FALSE(control_view(ac3_codec(), state, "dolby_pro_logic_ii").enabled);
}
