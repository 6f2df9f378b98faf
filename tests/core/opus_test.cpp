/*
 * Checks the Opus settings from stored profile to ffmpeg arguments: the command segment, the
 * preview with its different option order, saving and reopening, and the fallback for stored
 * values that a control can't show. It also covers the link between channel layout and Dolby Pro
 * Logic II, and the stepping of the two spin boxes. Most tests build a window state from a
 * document or a list of changes and then compare text or control properties.
 */
#include "codec_changes.h"
#include "core/codecs/command_preview.h"
#include "core/codecs/spin_box_rules.h"

#include <gtest/gtest.h>

using namespace sonabrel;
using namespace sonabrel::testing;

namespace {

const QString kOpusSection = "FFMPEG Opus - SETTINGS";

const CodecDescription& opus() {
    return *codec_description("Opus");
}

SegmentCase opus_segment_row(const char* name, Changes changes, const char* segment) {
    return in_all_forms("Opus", name, std::move(changes), segment);
}

// Menu labels turn into option values: "VBR: Constrained" gives -vbr 2 and "VBR: Off" gives -vbr
// 0, "5.1 (Surround)" gives -ac 6, "Low Delay" gives -application 2051 and "VoIP" 2048. With the
// defaults, -vbr, -application and -mapping_family are left out, while -packet_loss 0 and
// -frame_duration 20 are still written. Volume and tempo share a single -af, as quoted filters
// joined by a comma with the volume first.
INSTANTIATE_TEST_SUITE_P(
    Opus, CodecSegment,
    ::testing::Values(
        opus_segment_row(
            "Defaults", {},
            "-c:a libopus -b:a 160k -ac 2 -packet_loss 0 -frame_duration 20 -sn -vn -map_chapters -1 "
            "-map_metadata -1 "),
        opus_segment_row(
            "ConstrainedLowDelayMultiChannel",
            {{"acodec_vbr", "VBR: Constrained"},
             {"acodec_application", "Low Delay"},
             {"opus_mapping_family", "Mapping 1: Multi-Channel"},
             {"acodec_channel", "5.1 (Surround)"}},
            "-c:a libopus -vbr 2 -b:a 160k -ac 6 -application 2051 -mapping_family 1 -packet_loss 0 "
            "-frame_duration 20 -sn -vn -map_chapters -1 -map_metadata -1 "),
        // The custom arguments close the segment in every form.
        opus_segment_row(
            "CustomArgumentsAtTheEnd", {{"opus_custom_cmd", "  -cutoff 12000 "}},
            "-c:a libopus -b:a 160k -ac 2 -packet_loss 0 -frame_duration 20 -sn -vn -map_chapters -1 "
            "-map_metadata -1 -cutoff 12000 "),
        opus_segment_row(
            "EverythingElse",
            {{"acodec_vbr", "VBR: Off"},
             {"acodec_bitrate", "510k"},
             {"acodec_channel", "1 (Mono)"},
             {"acodec_application", "VoIP"},
             {"opus_mapping_family", "Mapping 0: Mono/Stereo"},
             {"packet_loss", "100"},
             {"frame_duration", "2.5"},
             {"acodec_samplerate", "24000 Hz"},
             {"ffmpeg_volume", "-1.0"},
             {"acodec_atempo", "4x Speed-up"}},
            "-c:a libopus -vbr 0 -b:a 510k -ac 1 -application 2048 -mapping_family 0 -packet_loss 100 "
            "-frame_duration 2.5 -ar 24000 -af \"volume=-1.0dB\",\"atempo=4.0\" -sn -vn -map_chapters -1 "
            "-map_metadata -1 "),
        opus_segment_row("DolbyProLogicIIWithStereo", {{"dolby_pro_logic_ii", kDolbyProLogicIIOn}},
                         "-c:a libopus -b:a 160k -ac 2 -packet_loss 0 -frame_duration 20 -af "
                         "\"aresample=matrix_encoding=dplii\" -sn -vn -map_chapters -1 -map_metadata -1 ")),
    segment_case_name);

}  // namespace

// The preview puts VBR after the bitrate and the channels.
TEST(Opus, PreviewOrder) {
    const JobDraft job = single_job("Opus");
    EXPECT_EQ(grab_mini_cmd_lines(opus(), window_state("Opus"), job.tools, job.progress_output_view),
              "-map 0:a:0 -c:a libopus -b:a 160k -ac 2 -packet_loss 0 -frame_duration 20");
    // In the full segment -vbr stands before -b:a, so the two orders can't be checked with the
    // same expected text. The custom arguments still come last.
    EXPECT_EQ(grab_mini_cmd_lines(
                  opus(), window_state("Opus", {{"acodec_vbr", "VBR: Off"}, {"opus_custom_cmd", "-x"}}),
                  job.tools, job.progress_output_view),
              "-map 0:a:0 -c:a libopus -b:a 160k -ac 2 -vbr 0 -packet_loss 0 -frame_duration 20 -x");
}

class OpusStored : public ::testing::TestWithParam<StoredCase> {};

TEST_P(OpusStored, IsWrittenAndComesBack) {
    expect_stored_and_reopened("Opus", GetParam());
}

// Both rows save the settings before the file is checked. The fifth field lists file keys and the
// last one state variables, and the names differ in places: acodec_bitrate is stored as
// opus_bitrate, and opus_mapping_family as mapping_family. This codec's bitrate has a single key
// here, without the separate mode keys that MP3 uses.
INSTANTIATE_TEST_SUITE_P(Cases, OpusStored,
                         ::testing::Values(StoredCase{"FrameDurationTwoPointFive",
                                                      {},
                                                      {{"frame_duration", "2.5"}, {"packet_loss", "15"}},
                                                      true,
                                                      {{"frame_duration", "2.5"}, {"packet_loss", "15"}},
                                                      {{"frame_duration", "2.5"}, {"packet_loss", "15"}}},
                                           StoredCase{"EveryMenu",
                                                      {},
                                                      {{"acodec_vbr", "VBR: Constrained"},
                                                       {"acodec_application", "Low Delay"},
                                                       {"opus_mapping_family", "Mapping 1: Multi-Channel"},
                                                       {"acodec_channel", "7.1 (Surround)"},
                                                       {"acodec_bitrate", "510k"}},
                                                      true,
                                                      {{"acodec_vbr", "VBR: Constrained"},
                                                       {"acodec_application", "Low Delay"},
                                                       {"mapping_family", "Mapping 1: Multi-Channel"},
                                                       {"acodec_channel", "7.1 (Surround)"},
                                                       {"opus_bitrate", "510k"}},
                                                      {{"acodec_vbr", "VBR: Constrained"},
                                                       {"opus_mapping_family", "Mapping 1: Multi-Channel"},
                                                       {"acodec_bitrate", "510k"}}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Opus, DolbyProLogicIIFollowsTheStoredChannels) {
    // The default channel choice is stereo, and the Dolby control is enabled for it.
    EXPECT_TRUE(control_view(opus(), window_state("Opus"), "dolby_pro_logic_ii").enabled);
    IniDocument reader = created_profiles();
    reader.set(kOpusSection, "acodec_channel", "5.1 (Surround)");
    // Dolby is stored as on together with 5.1, to show that the stored channel layout alone is
    // enough to disable the control when the window opens.
    reader.set(kOpusSection, "dolbyprologicii", kDolbyProLogicIIOn);
    SettingsState state = window_state(opus(), reader);
    EXPECT_FALSE(control_view(opus(), state, "dolby_pro_logic_ii").enabled);
    change(opus(), state, reader, "acodec_channel", "2 (Stereo)");
    EXPECT_TRUE(control_view(opus(), state, "dolby_pro_logic_ii").enabled);
    // Dolby is turned on again while stereo is selected, so the empty value at the end can only
    // come from the switch to 7.1. That switch clears the setting as well as disabling its use.
    change(opus(), state, reader, "dolby_pro_logic_ii", kDolbyProLogicIIOn);
    change(opus(), state, reader, "acodec_channel", "7.1 (Surround)");
    EXPECT_EQ(state.value("dolby_pro_logic_ii"), "");
}

// Each test file's cases are its own (other files have cases of the same name).
namespace {

// As in the MP3 cases, key and stored describe the file, variable and loaded the resulting state.
struct OpusLoadCase {
    const char* key;
    const char* stored;
    const char* variable;
    const char* loaded;
};

class OpusLoad : public ::testing::TestWithParam<OpusLoadCase> {};

}  // namespace

TEST_P(OpusLoad, TakesWhatTheControlCanShowElseTheDefault) {
    IniDocument reader = created_profiles();
    reader.set(kOpusSection, GetParam().key, GetParam().stored);
    EXPECT_EQ(window_state(opus(), reader).value(GetParam().variable), GetParam().loaded);
}

// A value the control doesn't offer falls back to the default: frame duration 30 gives 20, and
// 500k gives 160k although 510k is a valid choice. Packet loss rejects both a number past its
// limit, 101, and text that isn't a number. "Original" is a channel choice for MP3 but not here,
// so it becomes stereo. Custom arguments are free text and keep their percent sign.
INSTANTIATE_TEST_SUITE_P(Cases, OpusLoad,
                         ::testing::Values(OpusLoadCase{"frame_duration", "120", "frame_duration", "120"},
                                           OpusLoadCase{"frame_duration", "30", "frame_duration", "20"},
                                           OpusLoadCase{"packet_loss", "101", "packet_loss", "0"},
                                           OpusLoadCase{"packet_loss", "lots", "packet_loss", "0"},
                                           OpusLoadCase{"acodec_channel", "Original", "acodec_channel",
                                                        "2 (Stereo)"},
                                           OpusLoadCase{"opus_bitrate", "500k", "acodec_bitrate", "160k"},
                                           OpusLoadCase{"custom_command_line", "-metadata x=5%",
                                                        "opus_custom_cmd", "-metadata x=5%"}));

TEST(Opus, TypedFrameDurationsAndPacketLossMustBeTheirsToShow) {
    // Frame duration moves through a fixed list of values, not by a constant amount, so 30 is
    // refused although it lies between 2.5 and 120.
    const SpinBoxRange& frames = opus().control("frame_duration")->spin;
    EXPECT_TRUE(spin_box_accepts(frames, "2.5"));
    EXPECT_FALSE(spin_box_accepts(frames, "30"));
    // 120 is the last entry, so a step up wraps round to the first, 2.5. The next step goes to the
    // neighbouring entry, 5.
    EXPECT_EQ(spin_box_step(frames, "120", 1), "2.5");
    EXPECT_EQ(spin_box_step(frames, "2.5", 1), "5");
    // Packet loss is a range of whole numbers up to 100, which rules out 1.5 as well as 101. It
    // wraps too: one step down from 0 gives 100.
    const SpinBoxRange& loss = opus().control("packet_loss")->spin;
    EXPECT_TRUE(spin_box_accepts(loss, "100"));
    EXPECT_FALSE(spin_box_accepts(loss, "101"));
    EXPECT_FALSE(spin_box_accepts(loss, "1.5"));
    EXPECT_EQ(spin_box_step(loss, "0", -1), "100");
}

TEST(Opus, WindowLayout) {
    const CodecDescription& codec = opus();
    EXPECT_EQ(codec.title, "Opus Settings");
    EXPECT_EQ(codec.default_width, 650);
    EXPECT_EQ(codec.default_height, 580);
    // Rows 10 to 12 are left out of the stretch list, so extra height goes to rows 0 to 9 and to
    // row 13.
    EXPECT_EQ(codec.stretch_rows, QList<int>({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 13}));
    // ASSERT stops the test here if the count is wrong, because the at() calls below need both
    // entries to exist.
    ASSERT_EQ(codec.static_texts.size(), 2);
    EXPECT_EQ(
        codec.static_texts.at(0).text,
        "- - - - - - - - - - - - - - - - - - - - Advanced Settings - - - - - - - - - - - - - - - - - - - -");
    // 47 dashes with one space between neighbours make 47 + 46 = 93 characters, so the two checks
    // together fix the length of the line.
    EXPECT_EQ(codec.static_texts.at(1).text.count('-'), 47);
    EXPECT_EQ(codec.static_texts.at(1).text.size(), 93);
    EXPECT_EQ(codec.control("acodec_application")->label, "Application:\n*Default is 'Audio'*");
    EXPECT_EQ(codec.control("acodec_bitrate")->label, "Quality :");
    EXPECT_EQ(codec.control("acodec_bitrate")->choices.size(), 16);
    EXPECT_EQ(codec.control("opus_mapping_family")->width_chars, 10);
    // The list has nine durations; the stepping test above shows 2.5 and 120 as its two ends.
    EXPECT_EQ(codec.control("frame_duration")->spin.values.size(), 9);
    expect_own_cells(codec);
}
