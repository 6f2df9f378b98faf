/*
 * Checks the E-AC3 codec from its settings to its FFmpeg arguments, and from its profile section
 * to the values its controls show. Whole segments are compared first, then single menu entries,
 * the list of bitrates, loading, saving with reopening, and the window's layout. Bitrates carry a
 * trailing blank in the controls but not in the file, and many expectations depend on that
 * difference.
 */
#include "codec_changes.h"
#include "core/codecs/command_preview.h"
#include "core/codecs/spin_box_rules.h"

#include <gtest/gtest.h>

using namespace sonabrel;
using namespace sonabrel::testing;

namespace {

const QString kEac3Section = "FFMPEG E-AC3 - SETTINGS";
// Numeric options are written even at their defaults, while a menu left at "Default" adds nothing,
// so this text has no -room_type or -dmix_mode. The closing blank is part of it, because the next
// options are appended directly.
const QString kAdvancedDefaults =
    "-mixing_level -1 -copyright -1 -dialnorm -31 -original -1 -ltrt_cmixlev -1.0 -ltrt_surmixlev -1.0 "
    "-loro_cmixlev -1.0 -loro_surmixlev -1.0 -channel_coupling -1 -cpl_start_band -1 ";

const CodecDescription& eac3() {
    return *codec_description("E-AC3");
}

// The single job closes with the metadata left out as well; the other forms do not.
SegmentCase eac3_segment_row(const char* name, Changes changes, const QString& body) {
    // The body has to end in a blank, since the closing options are joined to it without a
    // separator. The first of the three texts is the one for the single job.
    return {"E-AC3",
            name,
            std::move(changes),
            body + "-sn -vn -map_chapters -1 -map_metadata -1 ",
            body + "-sn -vn -map_chapters -1 ",
            body + "-sn -vn -map_chapters -1 "};
}

// The Dolby Surround rows spell out the whole text instead of using kAdvancedDefaults, because
// -dsur_mode falls in the middle of it, between -dialnorm and -original. In the filter row the
// custom "-dialnorm -20" does not replace the option of the same name: it is trimmed and placed
// before the advanced block, which still contributes its own -dialnorm -31. The last row gives
// every advanced option a value other than its default, which fixes their complete order.
INSTANTIATE_TEST_SUITE_P(
    Eac3, CodecSegment,
    ::testing::Values(
        eac3_segment_row("Defaults", {}, "-c:a eac3 -b:a 448k " + kAdvancedDefaults),
        eac3_segment_row(
            "DolbySurroundModeOn", {{"dolby_surround_mode", "On"}},
            "-c:a eac3 -b:a 448k -mixing_level -1 -copyright -1 -dialnorm -31 -dsur_mode 2 -original -1 "
            "-ltrt_cmixlev -1.0 -ltrt_surmixlev -1.0 -loro_cmixlev -1.0 -loro_surmixlev -1.0 "
            "-channel_coupling -1 -cpl_start_band -1 "),
        eac3_segment_row(
            "DolbySurroundModeOff", {{"dolby_surround_mode", "Off"}},
            "-c:a eac3 -b:a 448k -mixing_level -1 -copyright -1 -dialnorm -31 -dsur_mode 1 -original -1 "
            "-ltrt_cmixlev -1.0 -ltrt_surmixlev -1.0 -loro_cmixlev -1.0 -loro_surmixlev -1.0 "
            "-channel_coupling -1 -cpl_start_band -1 "),
        // The filter follows the sample rate and precedes the custom arguments; no Dolby Pro Logic II.
        eac3_segment_row(
            "FilterBetweenSampleRateAndCustomArguments",
            {{"ffmpeg_volume", "3.0"},
             {"acodec_atempo", "25 to 24"},
             {"acodec_samplerate", "48000 Hz"},
             {"dolby_pro_logic_ii", kDolbyProLogicIIOn},
             {"eac3_custom_cmd", "  -dialnorm -20  "}},
            "-c:a eac3 -b:a 448k -ar 48000 -af \"volume=3.0dB\",\"atempo=24/25\" -dialnorm -20 " +
                kAdvancedDefaults),
        eac3_segment_row(
            "EveryAdvancedOptionSet",
            {{"eac3_spinbox", "2528k "},
             {"acodec_channel", "5.0 (Quad)"},
             {"per_frame_metadata", "True"},
             {"eac3_mixing_level", "111"},
             {"room_type", "Small"},
             {"copyright_bit", "1"},
             {"dialogue_level", "-1"},
             {"dolby_surround_mode", "Not Indicated"},
             {"original_bit_stream", "0"},
             {"downmix_mode", "Dolby Pro Logic II"},
             {"lt_rt_center_mix", "0.5"},
             {"lt_rt_surround_mix", "-0.3"},
             {"lo_ro_center_mix", "1.0"},
             {"lo_ro_surround_mix", "0.0"},
             {"dolby_surround_ex_mode", "Dolby Pro Login IIz"},
             {"dolby_headphone_mode", "Off"},
             {"a_d_converter_type", "HDCD"},
             {"stereo_rematrixing", "False"},
             {"channel_coupling", "0"},
             {"cpl_start_band", "15"}},
            "-c:a eac3 -b:a 2528k -ac 5 -per_frame_metadata true -mixing_level 111 -room_type 2 "
            "-copyright 1 -dialnorm -1 -dsur_mode 0 -original 0 -dmix_mode 3 -ltrt_cmixlev 0.5 "
            "-ltrt_surmixlev -0.3 -loro_cmixlev 1.0 -loro_surmixlev 0.0 -dsurex_mode 3 -dheadphone_mode 1 "
            "-ad_conv_type 1 -stereo_rematrixing false -channel_coupling 0 -cpl_start_band 15 ")),
    segment_case_name);

// An expected fragment ends in a blank, as it does inside the full segment, and is empty for a
// label that adds no option.
struct MenuCase {
    const char* variable;
    const char* label;
    const char* fragment;
};

class Eac3Menu : public ::testing::TestWithParam<MenuCase> {};

// Asks for the fragment of a single variable, so a failure points at one menu entry instead of at
// a long segment.
TEST_P(Eac3Menu, LabelGivesItsFragment) {
    EXPECT_EQ(choice_fragment(eac3(), window_state("E-AC3", {{GetParam().variable, GetParam().label}}),
                              GetParam().variable),
              GetParam().fragment);
}

// The numbers do not follow from the labels' wording: "On" gives 2, "Off" gives 1 and "Not
// Indicated" gives 0. "5.0 (Surround)" adds nothing, while "5.1 (Surround)" gives -ac 6. Entries
// already used by the row EveryAdvancedOptionSet, such as "Small" for the room type, are not
// repeated here.
INSTANTIATE_TEST_SUITE_P(
    Rows, Eac3Menu,
    ::testing::Values(MenuCase{"per_frame_metadata", "Default", ""},
                      MenuCase{"per_frame_metadata", "False", "-per_frame_metadata false "},
                      MenuCase{"room_type", "Not Indicated", "-room_type 0 "},
                      MenuCase{"room_type", "Large", "-room_type 1 "},
                      MenuCase{"downmix_mode", "Not Indicated", "-dmix_mode 0 "},
                      MenuCase{"downmix_mode", "Lt/RT Downmix", "-dmix_mode 1 "},
                      MenuCase{"downmix_mode", "Lo/Ro Downmix", "-dmix_mode 2 "},
                      MenuCase{"dolby_surround_ex_mode", "Not Indicated", "-dsurex_mode 0 "},
                      MenuCase{"dolby_surround_ex_mode", "On", "-dsurex_mode 2 "},
                      MenuCase{"dolby_surround_ex_mode", "Off", "-dsurex_mode 1 "},
                      MenuCase{"dolby_headphone_mode", "Not Indicated", "-dheadphone_mode 0 "},
                      MenuCase{"dolby_headphone_mode", "On", "-dheadphone_mode 2 "},
                      MenuCase{"a_d_converter_type", "Standard", "-ad_conv_type 0 "},
                      MenuCase{"stereo_rematrixing", "True", "-stereo_rematrixing true "},
                      MenuCase{"acodec_channel", "5.1 (Surround)", "-ac 6 "},
                      MenuCase{"acodec_channel", "5.0 (Surround)", ""}));

}  // namespace

// Compared with the segment of the default state, the preview gains the stream mapping in front
// and loses the closing options and the last blank.
TEST(Eac3, PreviewLeavesOutTheClosingOptions) {
    EXPECT_EQ(grab_mini_cmd_lines(eac3(), window_state("E-AC3"), test_tools(), ProgressView::Default),
              "-map 0:a:0 -c:a eac3 -b:a 448k -mixing_level -1 -copyright -1 -dialnorm -31 -original -1 "
              "-ltrt_cmixlev -1.0 -ltrt_surmixlev -1.0 -loro_cmixlev -1.0 -loro_surmixlev -1.0 "
              "-channel_coupling -1 -cpl_start_band -1");
}

// The box steps through a fixed list by position, not by arithmetic, so the order of the entries
// is part of its behaviour.
TEST(Eac3, BitrateSpinBoxHoldsItsSeventySixValuesAndWraps) {
    const SpinBoxRange& bitrates = eac3().control("eac3_spinbox")->spin;
    ASSERT_EQ(bitrates.values.size(), 76);
    // The list is not sorted: 160k stands before 128k. The blank belongs to each entry, and a
    // lookup without it would find nothing.
    EXPECT_EQ(bitrates.values.mid(0, 5), QStringList({"64k ", "96k ", "160k ", "128k ", "192k "}));
    // If "960k " were missing, indexOf would give -1 and the check would read entry 0, "64k ", so
    // it would still fail.
    EXPECT_EQ(bitrates.values.at(bitrates.values.indexOf("960k ") + 1), "1056k ");
    EXPECT_FALSE(bitrates.values.contains("992k "));
    EXPECT_FALSE(bitrates.values.contains("1024k "));
    EXPECT_TRUE(bitrates.wraps);
    EXPECT_FALSE(bitrates.editable);

    // Stepping down from the first entry lands on the last, and stepping up from the last returns
    // to the first.
    EXPECT_EQ(spin_box_step(bitrates, "64k ", -1), "2528k ");
    EXPECT_EQ(spin_box_step(bitrates, "2528k ", 1), "64k ");
    EXPECT_EQ(spin_box_step(bitrates, "1536k ", 1), "1568k ");
    // A step of 2 moves two entries along, from 1536k past 1568k to 1600k.
    EXPECT_EQ(spin_box_step(bitrates, "1536k ", 2), "1600k ");
    // The next entry after 96k is 160k because of the list's own order; a sorted list would give
    // 128k.
    EXPECT_EQ(spin_box_step(bitrates, "96k ", 1), "160k ");
}

// Good and bad stored values are mixed in one profile, which shows that a bad one falls back to
// its own default without disturbing its neighbours.
TEST(Eac3, LoadsNumbersAsItsSpinBoxesShowThem) {
    IniDocument reader = created_profiles();
    // Stored without the blank, as saving writes it; the control shows "1536k " so that the text
    // matches an entry of the list.
    reader.set(kEac3Section, "e-ac3_bitrate", "1536k");
    reader.set(kEac3Section, "e-ac3_lt_rt_center_mix", "0.5");
    reader.set(kEac3Section, "e-ac3_mixing_level", "7.5");       // not whole: the default
    reader.set(kEac3Section, "e-ac3_dialogue_level", "-40");     // outside -31..-1: the default
    reader.set(kEac3Section, "e-ac3_lo_ro_center_mix", "much");  // not a number: the default
    reader.set(kEac3Section, "e-ac3_room_type", "Huge");         // not a label: the default
    const SettingsState state = window_state(eac3(), reader);
    EXPECT_EQ(state.value("eac3_spinbox"), "1536k ");
    EXPECT_EQ(state.value("lt_rt_center_mix"), "0.5");
    // This key was not changed above, so it shows the plain default next to the 0.5 loaded for the
    // centre mix.
    EXPECT_EQ(state.value("lt_rt_surround_mix"), "-1.0");
    EXPECT_EQ(state.value("eac3_mixing_level"), "-1");
    EXPECT_EQ(state.value("dialogue_level"), "-31");
    EXPECT_EQ(state.value("lo_ro_center_mix"), "-1.0");
    EXPECT_EQ(state.value("room_type"), "Default");
    // With no such control, the Dolby Pro Logic II change in the filter row further up has nothing
    // to act on, which is why its expected filter holds just volume and tempo.
    EXPECT_FALSE(eac3().control("dolby_pro_logic_ii"));
}

class Eac3Stored : public ::testing::TestWithParam<StoredCase> {};

TEST_P(Eac3Stored, IsWrittenAndComesBack) {
    expect_stored_and_reopened("E-AC3", GetParam());
}

// Each case names a value by its file key and by its control, so 1568k is expected without its
// blank in the file and with it on reopening. The rematrixing case changes nothing and relies on
// the stored value alone. In the last case the blanks around the custom arguments are trimmed,
// while the percent sign is stored and read back as it is.
INSTANTIATE_TEST_SUITE_P(
    Cases, Eac3Stored,
    ::testing::Values(StoredCase{"SurroundOnHeadphoneOff",
                                 {},
                                 {{"dolby_surround_mode", "On"}, {"dolby_headphone_mode", "Off"}},
                                 true,
                                 {{"e-ac3_surround_mode", "On"}, {"e-ac3_dolby_headphone_mode", "Off"}},
                                 {{"dolby_surround_mode", "On"}, {"dolby_headphone_mode", "Off"}}},
                      // Start-up completes the section without touching a value it finds.
                      StoredCase{"RematrixingKeptAcrossStarts",
                                 {{"e-ac3_dolby_stereo_rematrixing", "True"}},
                                 {},
                                 false,
                                 {{"e-ac3_dolby_stereo_rematrixing", "True"}},
                                 {{"stereo_rematrixing", "True"}}},
                      // The file loses the bitrate's blank; loading gives it back.
                      StoredCase{"BitrateWithoutItsBlank",
                                 {},
                                 {{"eac3_spinbox", "1568k "}, {"lo_ro_center_mix", "0.5"}},
                                 true,
                                 {{"e-ac3_bitrate", "1568k"}, {"e-ac3_lo_ro_center_mix", "0.5"}},
                                 {{"eac3_spinbox", "1568k "}, {"lo_ro_center_mix", "0.5"}}},
                      StoredCase{"PercentSignsKept",
                                 {},
                                 {{"eac3_custom_cmd", "  -metadata comment=50%  "}},
                                 true,
                                 {{"custom_command_line", "-metadata comment=50%"}},
                                 {{"eac3_custom_cmd", "-metadata comment=50%"}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Eac3, WindowLayout) {
    const CodecDescription& codec = eac3();
    EXPECT_EQ(codec.title, "E-AC3 Settings");
    EXPECT_EQ(codec.default_width, 850);
    EXPECT_EQ(codec.default_height, 800);
    EXPECT_EQ(codec.stretch_rows.size(), 22);
    // The custom arguments stand in row 21 and the apply button in row 22, directly below, so a
    // new row above them shifts both numbers.
    EXPECT_EQ(codec.apply_cell.row, 22);
    // This has to stop the test when the list is empty, because first() needs at least one
    // element.
    ASSERT_EQ(codec.static_texts.size(), 1);
    EXPECT_EQ(
        codec.static_texts.first().text,
        "- - - - - - - - - - - - - - - - - - - - - - - - - - - - - - Advanced Settings"
        " - - - - - - - - - - - - - - - - - - - - - - - - - - - - - -\n *All settings are set to default "
        "below*");
    EXPECT_TRUE(codec.static_texts.first().grooved);
    EXPECT_EQ(codec.control("lt_rt_center_mix")->label, "Lt/Rt Center\nMix Level :");
    EXPECT_EQ(codec.control("cpl_start_band")->cell.row, 16);
    EXPECT_EQ(codec.control("cpl_start_band")->cell.column, 2);
    EXPECT_EQ(codec.control("eac3_custom_cmd")->cell.row, 21);
    EXPECT_EQ(codec.control("eac3_spinbox")->width_chars, 10);
}

// Two controls given the same grid position would cover each other in the window, which is easy to
// cause when a row is inserted.
TEST(Eac3, EveryControlHasACellOfItsOwn) {
    expect_own_cells(eac3());
}
