/*
 * Holds the FLAC codec to fixed texts and numbers, from its choice tables and window layout to the
 * finished FFmpeg command and the saved profile. The segment rows pair changed settings with the
 * expected argument text and preview; other tests open a state with defaults, then read it, build
 * a command from it or save it as a profile. Loading is tested the other way round, by planting a
 * stored value in a profile document and reading the state it yields. Texts are compared exactly,
 * so argument order and trailing blanks count.
 */
#include "codec_changes.h"
#include "core/codecs/command_preview.h"
#include "core/commands/command_assembly.h"
#include "core/settings/ini_file.h"
#include "layout_checks.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

using namespace sonabrel;
using namespace sonabrel::testing;

namespace {

// The load cases plant values in this section and the save test reads them back from it, so both
// directions depend on the same section name.
const QString kFlacSection = "FFMPEG FLAC - SETTINGS";
const QString kHeading =
    "- - - - - - - - - - - - - - - - - - - - Advanced Settings - - - - - - - - - - - - - - - - - - - -";

// Relies on the lookup knowing "FLAC", since the result is dereferenced at once. Callers get a
// reference, so the helper itself makes no copy.
const CodecDescription& flac() {
    return *codec_description("FLAC");
}

// Lays the changes over the profile defaults, so a control that is not listed keeps its default.
// QMap iterates in key order, not in the order written at the call, so a test cannot use this to
// set one control before another.
SettingsState flac_with(const QMap<QString, QString>& changes) {
    SettingsState state = opened_with_defaults("FLAC");
    for (auto it = changes.begin(); it != changes.end(); ++it) {
        state.set(it.key(), it.value());
    }
    return state;
}

// The preview is expected separately because it is not just a shortened segment: it starts with
// the stream map, leaves out the fixed options from -sn onwards and has no trailing blank.
SegmentCase flac_segment_row(const char* name, Changes changes, const char* segment, const char* preview) {
    SegmentCase row = in_all_forms("FLAC", name, std::move(changes), segment, SegmentCase::Made::AsStored);
    row.preview = QString(preview);
    return row;
}

// The rows pin down argument order: compression level, channels, sample rate and filters come
// before the passes, precision comes before algorithm and passes, and custom text comes last
// before the fixed options. Labels become numbers on the way: "Track #2" maps to 0:a:1 because
// FFmpeg counts streams from zero, and "24 to 25" becomes atempo=25/24. Precision 0 still writes
// its argument, so zero does not mean unset. Blanks around the custom text are dropped, leaving
// the single separator.
INSTANTIATE_TEST_SUITE_P(
    Flac, CodecSegment,
    ::testing::Values(
        flac_segment_row("DefaultsAddNothing", {}, "-c:a flac -sn -vn -map_chapters -1 -map_metadata -1 ",
                         "-map 0:a:0 -c:a flac"),
        flac_segment_row(
            "PrecisionBeforeAlgorithmAndPasses",
            {{"acodec_bitrate", "Level 12 - Highest Compression/Slow"},
             {"acodec_flac_lpc_type", "Cholesky"},
             {"flac_acodec_coefficient", "14"},
             {"acodec_flac_lpc_passes", "8 Passes"}},
            "-c:a flac -compression_level 12 -lpc_coeff_precision 14 -lpc_type 3 -lpc_passes 8 -sn -vn "
            "-map_chapters -1 -map_metadata -1 ",
            "-map 0:a:0 -c:a flac -compression_level 12 -lpc_coeff_precision 14 -lpc_type 3 -lpc_passes 8"),
        // Only the exact default text suppresses the argument.
        flac_segment_row("TypedLeadingZeroIsNotTheDefault", {{"flac_acodec_coefficient", "015"}},
                         "-c:a flac -lpc_coeff_precision 015 -sn -vn -map_chapters -1 -map_metadata -1 ",
                         "-map 0:a:0 -c:a flac -lpc_coeff_precision 015"),
        flac_segment_row(
            "PrecisionZero", {{"flac_acodec_coefficient", "0"}, {"acodec_flac_lpc_type", "None"}},
            "-c:a flac -lpc_coeff_precision 0 -lpc_type 0 -sn -vn -map_chapters -1 -map_metadata -1 ",
            "-map 0:a:0 -c:a flac -lpc_coeff_precision 0 -lpc_type 0"),
        flac_segment_row(
            "CustomArgumentsStandBeforeTheFixedOptions",
            {{"acodec_stream", "Track #2  |  DTS  |  2 ch"},
             {"acodec_bitrate", "Level 0 - Lowest Compression/Fastest"},
             {"acodec_channel", "2 (Stereo)"},
             {"acodec_samplerate", "96000 Hz"},
             {"dolby_pro_logic_ii", kDolbyProLogicIIOn},
             {"ffmpeg_volume", "5.0"},
             {"acodec_atempo", "24 to 25"},
             {"acodec_flac_lpc_passes", "2 Passes"},
             {"flac_custom_cmd", "   -exact_rice_parameters 1  "}},
            "-c:a flac -compression_level 0 -ac 2 -ar 96000 -af "
            "\"aresample=matrix_encoding=dplii\",\"volume=5.0dB\",\"atempo=25/24\" -lpc_passes 2 "
            "-exact_rice_parameters 1 -sn -vn -map_chapters -1 -map_metadata -1 ",
            "-map 0:a:1 -c:a flac -compression_level 0 -ac 2 -ar 96000 -af "
            "\"aresample=matrix_encoding=dplii\",\"volume=5.0dB\",\"atempo=25/24\" -lpc_passes 2 "
            "-exact_rice_parameters 1")),
    segment_case_name);

}  // namespace

TEST(Flac, FinalCommandEndsWithTheExtraClosingQuote) {
    const SettingsState state = opened_with_defaults("FLAC");
    JobDraft job = single_job("FLAC");
    // The blank, brackets and # must reach the command unchanged inside the quotes.
    job.file_output = "/out/film one.[Audio#1].flac";
    JobCommands commands;
    collect_commands(job, state, commands);
    // Program, input and output each have their own quotes, and one more pair encloses the whole
    // command. That is why the text begins with two quotes and ends with one directly after
    // -stats.
    EXPECT_EQ(
        commands.finalcommand,
        "\"\"/opt/ff mpeg/ffmpeg\" -y -analyzeduration 100M -probesize 50M -i \"/in/film one.mkv\" "
        "-map 0:a:0 -c:a flac -sn -vn -map_chapters -1 -map_metadata -1 \"/out/film one.[Audio#1].flac\" "
        "-v error -hide_banner -stats\"");
    // Only the codec segment is kept here, trailing blank included, without the stream map or any
    // path.
    EXPECT_EQ(commands.last_used_command, "-c:a flac -sn -vn -map_chapters -1 -map_metadata -1 ");
}

TEST(Flac, TablesHoldEveryRowInOrder) {
    const ChoiceTable& levels = flac().control("acodec_bitrate")->choices;
    // A fatal check, because the rows are indexed up to 12 below and reading past the end of the
    // list is not allowed.
    ASSERT_EQ(levels.size(), 13);
    EXPECT_EQ(levels.rows().at(0).label, "Level 0 - Lowest Compression/Fastest");
    EXPECT_EQ(levels.rows().at(0).fragment, "-compression_level 0 ");
    // The dots belong to the label, and the label is what a profile stores, so changing them would
    // stop matching saved text such as "Level 3 ......".
    EXPECT_EQ(levels.rows().at(1).label, "Level 1 ......");
    EXPECT_EQ(levels.rows().at(4).fragment, "-compression_level 4 ");
    EXPECT_EQ(levels.rows().at(5).label, "Level 5 - Default Compression/Speed");
    // The default level has an empty fragment, which is why an untouched state adds no
    // -compression_level.
    EXPECT_EQ(levels.rows().at(5).fragment, "");
    EXPECT_EQ(levels.rows().at(11).label, "Level 11 ......");
    EXPECT_EQ(levels.rows().at(11).fragment, "-compression_level 11 ");
    EXPECT_EQ(levels.rows().at(12).label, "Level 12 - Highest Compression/Slow");

    // The order matches FFmpeg's numbering shifted by one for "Default": "None" at index 1 gives
    // -lpc_type 0 and "Cholesky" at index 4 gives 3.
    EXPECT_EQ(flac().control("acodec_flac_lpc_type")->choices.labels(),
              QStringList({"Default", "None", "Fixed", "Levinson", "Cholesky"}));
    const ChoiceTable& passes = flac().control("acodec_flac_lpc_passes")->choices;
    ASSERT_EQ(passes.size(), 10);
    // There is no entry for one pass, so a row's index is one less than its count: index 1 is 2
    // passes and index 9 is 10.
    EXPECT_EQ(passes.rows().at(1).label, "2 Passes");
    EXPECT_EQ(passes.rows().last().label, "10 Passes");
    EXPECT_EQ(passes.rows().last().fragment, "-lpc_passes 10 ");
    EXPECT_EQ(flac().control("acodec_channel")->choices.labels(),
              QStringList({"Original", "1 (Mono)", "2 (Stereo)", "5.0 (Surround)", "5.1 (Surround)",
                           "6.1 (Surround)", "7.1 (Surround)"}));
    // The label counts the low-frequency channel apart, the argument does not: 7 + 1 gives 8.
    EXPECT_EQ(flac().control("acodec_channel")->choices.fragment("7.1 (Surround)"), "-ac 8 ");
    EXPECT_EQ(flac().control("acodec_samplerate")->choices.labels(),
              QStringList({"Original", "8000 Hz", "11025 Hz", "22050 Hz", "32000 Hz", "44100 Hz", "48000 Hz",
                           "96000 Hz"}));
    EXPECT_EQ(flac().control("acodec_samplerate")->choices.fragment("8000 Hz"), "-ar 8000 ");
}

// Values are held as text, and the precision argument is left out only on an exact match, so "15"
// must open in just this form.
TEST(Flac, OpensWithItsProfileDefaults) {
    const SettingsState state = opened_with_defaults("FLAC");
    EXPECT_EQ(state.value("acodec_bitrate"), "Level 5 - Default Compression/Speed");
    EXPECT_EQ(state.value("acodec_flac_lpc_type"), "Default");
    EXPECT_EQ(state.value("flac_acodec_coefficient"), "15");
    EXPECT_EQ(state.value("acodec_flac_lpc_passes"), "Default");
    EXPECT_EQ(state.value("ffmpeg_volume"), "0.0");
}

// Each test file's cases are its own (other files have cases of the same name).
namespace {

// The key is the name in the profile file and the variable is the control's name in the state.
// They can differ, as with "volume" and "ffmpeg_volume".
struct FlacStoredCase {
    const char* name;
    const char* key;
    const char* stored;
    const char* variable;
    const char* loaded;
};

class FlacProfileLoad : public ::testing::TestWithParam<FlacStoredCase> {};

}  // namespace

// Only one key is replaced in an otherwise complete profile. The row storing "9" is the one that
// proves the precision is really read, since 15 is also the default that the unusable values fall
// back to.
TEST_P(FlacProfileLoad, ReadsTheStoredText) {
    IniDocument document = created_profiles();
    document.set(kFlacSection, GetParam().key, GetParam().stored);
    EXPECT_EQ(load_settings(flac(), document, two_tracks()).value(GetParam().variable), GetParam().loaded);
}

// The spin box is loaded with the stored value read as a whole number; one it cannot show falls
// back to the default rather than failing the opening.
INSTANTIATE_TEST_SUITE_P(
    Cases, FlacProfileLoad,
    ::testing::Values(
        FlacStoredCase{"Precision", "flac_coefficient", "9", "flac_acodec_coefficient", "9"},
        FlacStoredCase{"PrecisionLeadingZero", "flac_coefficient", "015", "flac_acodec_coefficient", "15"},
        FlacStoredCase{"PrecisionNotWhole", "flac_coefficient", "7.5", "flac_acodec_coefficient", "15"},
        FlacStoredCase{"PrecisionOutOfRange", "flac_coefficient", "16", "flac_acodec_coefficient", "15"},
        FlacStoredCase{"VolumeKey", "volume", "-3.5", "ffmpeg_volume", "-3.5"},
        FlacStoredCase{"Passes", "flac_lpc_passes", "7 Passes", "acodec_flac_lpc_passes", "7 Passes"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Flac, SaveWritesEveryKeyFromTheControls) {
    ProfilesFolder folder;
    const QString path = folder.path;
    // This refers into the folder object, which therefore has to live until the end of the test.
    SettingsService& settings = *folder.settings;
    IniDocument reader = read_ini(path);
    const SettingsState state = flac_with({{"acodec_bitrate", "Level 3 ......"},
                                           {"flac_acodec_coefficient", "015"},
                                           {"acodec_flac_lpc_type", "Levinson"},
                                           {"acodec_atempo", "2x Speed-up"},
                                           {"ffmpeg_volume", "1.5"},
                                           {"flac_custom_cmd", "  -frame_size 4096 "}});
    ASSERT_TRUE(save_profile(flac(), state, test_tools(), ProgressView::Default, reader, settings).written);
    // Reads the file again, because the earlier reader was filled before the save and could not
    // prove what reached the disk.
    const IniDocument file = read_ini(path);
    // All ten keys are written although six controls were changed, and in this order. The chosen
    // track is not among them.
    EXPECT_EQ(
        file.keys(kFlacSection),
        QStringList({"acodec_bitrate", "acodec_channel", "dolbyprologicii", "volume", "samplerate", "tempo",
                     "flac_lpc_type", "flac_coefficient", "flac_lpc_passes", "custom_command_line"}));
    EXPECT_EQ(file.value_or(kFlacSection, "acodec_bitrate"), "Level 3 ......");
    // Saving keeps the typed text as it is; the leading zero goes only when the profile is loaded,
    // where "015" becomes "15".
    EXPECT_EQ(file.value_or(kFlacSection, "flac_coefficient"), "015");
    EXPECT_EQ(file.value_or(kFlacSection, "flac_lpc_type"), "Levinson");
    EXPECT_EQ(file.value_or(kFlacSection, "tempo"), "2x Speed-up");
    EXPECT_EQ(file.value_or(kFlacSection, "volume"), "1.5");
    EXPECT_EQ(file.value_or(kFlacSection, "custom_command_line"), "-frame_size 4096");
}

TEST(Flac, WindowLayout) {
    const CodecDescription& codec = flac();
    EXPECT_EQ(codec.title, "FLAC Settings");
    EXPECT_EQ(codec.position_key(), "audio window - flac - position");
    EXPECT_EQ(codec.default_width, 650);
    EXPECT_EQ(codec.default_height, 550);
    // Rows 5, 8 and 9 are left out: the heading sits in row 5 and the custom command line takes 8
    // and 9.
    EXPECT_EQ(codec.stretch_rows, QList<int>({0, 1, 2, 3, 4, 6, 7, 10}));
    EXPECT_EQ(codec.apply_cell.row, 10);
    EXPECT_EQ(codec.apply_cell.column, 2);
    // Must be fatal, since first() may not be called on an empty list.
    ASSERT_EQ(codec.static_texts.size(), 1);
    EXPECT_EQ(codec.static_texts.first().text, kHeading);
    EXPECT_TRUE(codec.static_texts.first().grooved);
    EXPECT_EQ(codec.static_texts.first().cell.row, 5);
    EXPECT_EQ(codec.static_texts.first().cell.column_span, 3);
    EXPECT_EQ(codec.static_texts.first().cell.pad_top, 10);
    EXPECT_EQ(codec.static_texts.first().cell.pad_bottom, 10);

    for (const LayoutRow& row : {
             LayoutRow{"acodec_stream", "Track :", 0, 0, 1, 0, 15},
             LayoutRow{"acodec_channel", "Channels :", 0, 1, 1, 1, 15},
             LayoutRow{"acodec_bitrate", "Compression Level :", 0, 2, 1, 2, 15},
             LayoutRow{"ffmpeg_volume", "Volume :", 2, 0, 3, 0, 15},
             LayoutRow{"acodec_samplerate", "Sample Rate :", 2, 1, 3, 1, 15},
             LayoutRow{"acodec_atempo", "Time Modification :", 2, 2, 3, 2, 0},
             LayoutRow{"dolby_pro_logic_ii", " Dolby Pro\nLogic II", -1, 0, 4, 2, 0},
             LayoutRow{"acodec_flac_lpc_type", "LPC Algorithm :", 6, 0, 7, 0, 15},
             LayoutRow{"flac_acodec_coefficient", "LPC Coefficient Precision :", 6, 1, 7, 1, 13},
             LayoutRow{"acodec_flac_lpc_passes", "LPC Passes :", 6, 2, 7, 2, 15},
             LayoutRow{"flac_custom_cmd", "Custom Command Line :", 8, 0, 9, 0, 0},
         }) {
        expect_layout(codec, row);
    }
    EXPECT_TRUE(codec.control("acodec_bitrate")->text_left);
    // The upper bound is what makes a stored 16 fall back to the default, and an editable box is
    // how text such as "015" can be typed.
    const SpinBoxRange& precision = codec.control("flac_acodec_coefficient")->spin;
    EXPECT_EQ(precision.from, 0);
    EXPECT_EQ(precision.to, 15);
    EXPECT_TRUE(precision.editable);
    EXPECT_TRUE(precision.wraps);
    const SpinBoxRange& volume = codec.control("ffmpeg_volume")->spin;
    EXPECT_EQ(volume.from, -20);
    EXPECT_EQ(volume.to, 20);
    // 0.1 has no exact binary form, so the comparison allows for rounding.
    EXPECT_DOUBLE_EQ(volume.step, 0.1);
    expect_cells_unique(codec, opened_with_defaults("FLAC"));
}
