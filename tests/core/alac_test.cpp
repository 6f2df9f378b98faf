/*
 * Checks the ALAC description: its command text in each form, its tables and defaults, how stored
 * prediction orders are read, and its window layout. Settings come either from a profile document
 * through load_settings or from the defaults, and are then compared as text. ALAC differs from AAC
 * and AC3 in three ways that matter here: custom arguments stand before the fixed options, the
 * final command has one more blank than the other forms, and there is no bitrate control.
 */
#include "codec_changes.h"
#include "core/codecs/command_preview.h"
#include "core/commands/command_assembly.h"
#include "layout_checks.h"

#include <gtest/gtest.h>

using namespace sonabrel;
using namespace sonabrel::testing;

namespace {

const QString kAlacSection = "FFMPEG ALAC - SETTINGS";
// The fixed options that close each expected segment. The blank at the end belongs to the expected
// text.
const QString kAlacDrop = "-sn -vn -map_chapters -1 -map_metadata -1 ";

const CodecDescription& alac() {
    return *codec_description("ALAC");
}

// The final form has one blank more before the fixed options.
SegmentCase alac_segment_row(const char* name, Changes changes, const QString& settings,
                             const char* preview) {
    // The fields are filled by position. The first of the three segment texts is the final form:
    // "-c:a alac " plus the extra blank gives two blanks before -sn. The preview is given apart
    // because it starts with the track's -map and leaves out the fixed options.
    return {"ALAC",
            name,
            std::move(changes),
            settings + " " + kAlacDrop,
            settings + kAlacDrop,
            settings + kAlacDrop,
            QString(preview),
            ProgressView::Default,
            SegmentCase::Made::AsStored};
}

// An order is left out when it equals its default, 4 for the minimum and 6 for the maximum. So 20
// and 6 pass on only the minimum. The default is recognised by its text: "06" is passed on,
// exactly as typed, although it has the same value as 6.
INSTANTIATE_TEST_SUITE_P(
    Alac, CodecSegment,
    ::testing::Values(
        alac_segment_row("DefaultOrdersGiveNoArguments", {}, "-c:a alac ", "-map 0:a:0 -c:a alac"),
        alac_segment_row("OrdersFollowTheFilter",
                         {{"min_prediction_order", "2"},
                          {"max_prediction_order", "16"},
                          {"ffmpeg_volume", "-7.5"},
                          {"acodec_channel", "3"},
                          {"acodec_samplerate", "22050 Hz"}},
                         "-c:a alac -ac 3 -ar 22050 -af \"volume=-7.5dB\" -min_prediction_order 2 "
                         "-max_prediction_order 16 ",
                         "-map 0:a:0 -c:a alac -ac 3 -ar 22050 -af \"volume=-7.5dB\" -min_prediction_order 2 "
                         "-max_prediction_order 16"),
        // The orders are not compared with each other; the encoder judges them.
        alac_segment_row("MinimumAboveMaximumPassedOn",
                         {{"min_prediction_order", "20"}, {"max_prediction_order", "6"}},
                         "-c:a alac -min_prediction_order 20 ",
                         "-map 0:a:0 -c:a alac -min_prediction_order 20"),
        alac_segment_row("CustomArgumentsBeforeTheFixedOptions",
                         {{"max_prediction_order", "06"}, {"alac_custom_cmd", "  -compression_level 1 "}},
                         "-c:a alac -max_prediction_order 06 -compression_level 1 ",
                         "-map 0:a:0 -c:a alac -max_prediction_order 06 -compression_level 1")),
    segment_case_name);

}  // namespace

TEST(Alac, FinalCommandEndsWithTheExtraClosingQuote) {
    JobDraft job = single_job("ALAC");
    job.file_output = "/out/a.m4a";
    const QString command = final_command(alac(), with_settings(job, opened_with_defaults("ALAC")));
    // The whole line is wrapped in one more pair of quotes, outside those around the program's
    // path. That is why it starts with two quotes and ends with one after -stats. The two blanks
    // before -sn are expected as well.
    EXPECT_EQ(command,
              "\"\"/opt/ff mpeg/ffmpeg\" -y -analyzeduration 100M -probesize 50M -i \"/in/film one.mkv\" "
              "-map 0:a:0 -c:a alac  -sn -vn -map_chapters -1 -map_metadata -1 \"/out/a.m4a\" -v error "
              "-hide_banner -stats\"");
}

TEST(Alac, TablesAndDefaults) {
    // The comparison covers order as well as content. The labels "3" and "4" have no layout name
    // after the number, so the stored or chosen text must be just the digit.
    EXPECT_EQ(alac().control("acodec_channel")->choices.labels(),
              QStringList({"Original", "1 (Mono)", "2 (Stereo)", "3", "4", "5.0 (Surround)", "5.1 (Surround)",
                           "6.1 (Surround)", "7.1 (Surround)"}));
    EXPECT_EQ(alac().control("acodec_channel")->choices.fragment("4"), "-ac 4 ");
    EXPECT_EQ(alac().control("acodec_samplerate")->choices.size(), 8);
    // control() gives null for a variable the codec doesn't have. ALAC is lossless, so there is no
    // bitrate to choose.
    EXPECT_EQ(alac().control("acodec_bitrate"), nullptr);
    const SettingsState state = opened_with_defaults("ALAC");
    EXPECT_EQ(state.value("min_prediction_order"), "4");
    EXPECT_EQ(state.value("max_prediction_order"), "6");
    // The list is compared in order, so moving a control or renaming its key shows up here. A
    // renamed key would no longer find the values in existing profiles.
    EXPECT_EQ(profile_keys(alac()),
              QStringList({"acodec_channel", "dolbyprologicii", "volume", "samplerate", "tempo",
                           "alac_min_prediction_order", "alac_max_prediction_order", "custom_command_line"}));
}

TEST(Alac, StoredOrdersAreReadAsWholeNumbers) {
    IniDocument document = created_profiles();
    // Loading turns the text into a number and back, so "02" becomes "2". A value set in the
    // window is not rewritten like this, as the "06" row above shows.
    document.set(kAlacSection, "alac_min_prediction_order", "02");
    document.set(kAlacSection, "alac_max_prediction_order", "31");
    // The lowest volume the control allows; it must load unchanged and not fall back to the
    // default.
    document.set(kAlacSection, "volume", "-30.0");
    const SettingsState state = load_settings(alac(), document, two_tracks());
    EXPECT_EQ(state.value("min_prediction_order"), "2");
    EXPECT_EQ(state.value("max_prediction_order"), "6");  // out of range: the default
    EXPECT_EQ(state.value("ffmpeg_volume"), "-30.0");
}

TEST(Alac, WindowLayout) {
    const CodecDescription& codec = alac();
    EXPECT_EQ(codec.title, "ALAC Settings");
    EXPECT_EQ(codec.placement_flag, "audio window - alac");
    EXPECT_EQ(codec.default_width, 650);
    EXPECT_EQ(codec.default_height, 470);
    EXPECT_EQ(codec.stretch_rows, QList<int>({0, 1, 2, 3, 4, 5, 6, 10}));
    EXPECT_EQ(codec.apply_cell.row, 10);
    // An assertion that ends the test, because the next line takes the first element.
    ASSERT_EQ(codec.static_texts.size(), 1);
    EXPECT_EQ(codec.static_texts.first().cell.row, 4);
    // The numbers after the label give the label's row and column, then the control's own row and
    // column. The labels of the first controls are in row 0 with their controls below in row 1.
    for (const LayoutRow& row : {
             LayoutRow{"acodec_stream", "Track :", 0, 0, 1, 0, 15},
             LayoutRow{"acodec_channel", "Channels :", 0, 1, 1, 1, 15},
             LayoutRow{"dolby_pro_logic_ii", " Dolby Pro\nLogic II", -1, 0, 0, 2, 0},
             LayoutRow{"ffmpeg_volume", "Volume :", 2, 0, 3, 0, 15},
             LayoutRow{"acodec_samplerate", "Sample Rate :", 2, 1, 3, 1, 15},
             LayoutRow{"acodec_atempo", "Time Modification :", 2, 2, 3, 2, 0},
             LayoutRow{"min_prediction_order", "Min-Prediction-Order :", 5, 0, 6, 0, 13},
             LayoutRow{"max_prediction_order", "Max-Prediction-Order :", 5, 1, 6, 1, 13},
             LayoutRow{"alac_custom_cmd", "Custom Command Line :", 8, 0, 9, 0, 0},
         }) {
        expect_layout(codec, row);
    }
    const ControlDescription* dolby = codec.control("dolby_pro_logic_ii");
    // Starting in row 0 and spanning two rows, the check button stands beside both the labels and
    // the controls of the track and channel choices.
    EXPECT_EQ(dolby->cell.row_span, 2);
    EXPECT_EQ(dolby->cell.pad_top, 20);
    EXPECT_EQ(dolby->cell.pad_bottom, 5);
    // ALAC's volume moves in half steps over a wider range.
    const SpinBoxRange& volume = codec.control("ffmpeg_volume")->spin;
    // Half steps from -30 to 30 make room for the -7.5 and -30.0 used in the tests above.
    EXPECT_EQ(volume.from, -30);
    EXPECT_EQ(volume.to, 30);
    EXPECT_DOUBLE_EQ(volume.step, 0.5);
    const SpinBoxRange& order = codec.control("min_prediction_order")->spin;
    // The range is 1 to 30, which is why the stored order 31 was replaced by the default.
    EXPECT_EQ(order.from, 1);
    EXPECT_EQ(order.to, 30);
    EXPECT_TRUE(order.editable);
    expect_cells_unique(codec, opened_with_defaults("ALAC"));
}
