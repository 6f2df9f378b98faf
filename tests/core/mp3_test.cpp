/*
 * Checks the MP3 settings from stored profile to ffmpeg arguments: the command text, the rules
 * that tie quality mode, bitrate mode and ABR together, and what reaches the ini file and comes
 * back. The window tests open a profile through a fixture, change a state object and read the file
 * again to see what was stored. The table-driven tests take their input and expected results from
 * parameter rows. Changing a control and storing it are separate steps, and several tests depend
 * on that difference.
 */
#include "codec_changes.h"
#include "core/codecs/command_preview.h"
#include "core/settings/ini_file.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

using namespace sonabrel;
using namespace sonabrel::testing;

namespace {

const QString kMp3Section = "FFMPEG MP3 - SETTINGS";

const CodecDescription& mp3() {
    return *codec_description("MP3");
}

SegmentCase mp3_segment_row(const char* name, Changes changes, const char* segment) {
    return in_all_forms("MP3", name, std::move(changes), segment);
}

// The Mp3 prefix names this codec's rows in the shared CodecSegment suite. In quality mode the
// label "VBR: -V 7" becomes -q:a 7; with mp3_vbr off the rate goes out as -b:a, with 192k if none
// was chosen. Custom arguments come last, after the fixed options.
INSTANTIATE_TEST_SUITE_P(
    Mp3, CodecSegment,
    ::testing::Values(
        mp3_segment_row("Defaults", {}, "-c:a libmp3lame -q:a 0 -sn -vn -map_chapters -1 -map_metadata -1 "),
        // The ABR value stands between the channel and sample-rate fragments.
        mp3_segment_row(
            "AverageBitrate",
            {{"mp3_vbr", "off"},
             {"acodec_bitrate", "320k"},
             {"mp3_abr", "-abr 1 "},
             {"acodec_channel", "2 (Stereo)"},
             {"acodec_samplerate", "48000 Hz"}},
            "-c:a libmp3lame -b:a 320k -ac 2 -abr 1 -ar 48000 -sn -vn -map_chapters -1 -map_metadata -1 "),
        mp3_segment_row("ConstantBitrateDefault", {{"mp3_vbr", "off"}},
                        "-c:a libmp3lame -b:a 192k -sn -vn -map_chapters -1 -map_metadata -1 "),
        mp3_segment_row("QualityWithFilterAndCustomArguments",
                        {{"acodec_bitrate", "VBR: -V 7"},
                         {"acodec_channel", "2 (Stereo)"},
                         {"dolby_pro_logic_ii", kDolbyProLogicIIOn},
                         {"ffmpeg_volume", "20.0"},
                         {"acodec_samplerate", "8000 Hz"},
                         {"mp3_custom_cmd", " -joint_stereo 0 "}},
                        "-c:a libmp3lame -q:a 7 -ac 2 -ar 8000 -af "
                        "\"aresample=matrix_encoding=dplii\",\"volume=20.0dB\" -sn "
                        "-vn -map_chapters -1 -map_metadata -1 -joint_stereo 0 ")),
    segment_case_name);

class Mp3Window : public ::testing::Test {
protected:
    // Opens the window as the program does: load, run the opening rules, write their keys at once.
    SettingsState open() {
        reader = read_ini(path);
        SettingsState state = load_settings(mp3(), reader, two_tracks());
        // apply_opening returns the keys that the opening rules want stored, and they go to the
        // file here. In quality mode they store ABR as off, so merely opening a profile can alter
        // it.
        EXPECT_TRUE(write_profile_keys(mp3(), reader, apply_opening(mp3(), state, reader), settings).ok());
        return state;
    }

    // change() updates the state and returns the keys to store at once, which this helper then
    // writes. A test that calls change() by itself makes an edit that the file doesn't have.
    void change_and_write(SettingsState& state, const QString& variable, const QString& value) {
        EXPECT_TRUE(
            write_profile_keys(mp3(), reader, change(mp3(), state, reader, variable, value), settings).ok());
    }

    // Reads the file again instead of asking reader, so the tests see what was really written.
    QString file_value(const QString& key) const { return read_ini(path).value_or(kMp3Section, key); }

    // Members are initialized in declaration order, and path and settings are taken from folder,
    // so folder must stay first.
    ProfilesFolder folder;
    QString path = folder.path;
    SettingsService& settings = *folder.settings;
    IniDocument reader;
};

}  // namespace

TEST(Mp3, PreviewLeavesOutTheFixedOptions) {
    const JobDraft job = single_job("MP3");
    EXPECT_EQ(grab_mini_cmd_lines(mp3(), window_state("MP3"), job.tools, job.progress_output_view),
              "-map 0:a:0 -c:a libmp3lame -q:a 0");
    // No bitrate is chosen here, so the 192k default of bitrate mode appears. The trailing space
    // in the ABR value doesn't lead to a double space before -x.
    EXPECT_EQ(grab_mini_cmd_lines(
                  mp3(),
                  window_state("MP3", {{"mp3_vbr", "off"}, {"mp3_abr", "-abr 1 "}, {"mp3_custom_cmd", "-x"}}),
                  job.tools, job.progress_output_view),
              "-map 0:a:0 -c:a libmp3lame -b:a 192k -abr 1 -x");
}

TEST_F(Mp3Window, OpensInQualityModeWithAbrOffAndDisabled) {
    const SettingsState state = open();
    EXPECT_EQ(state.value("mp3_vbr"), "-q:a");
    EXPECT_EQ(state.value("mp3_abr"), "");
    EXPECT_FALSE(control_view(mp3(), state, "mp3_abr").enabled);
    const ControlView rate = control_view(mp3(), state, "acodec_bitrate");
    EXPECT_EQ(rate.label, "Quality :");
    EXPECT_EQ(rate.choices.size(), 8);
    EXPECT_EQ(state.value("acodec_bitrate"), "VBR: -V 0");
}

TEST_F(Mp3Window, TickingVbrUnticksAbrAndStoresBothModeKeysAtOnce) {
    SettingsState state = open();
    change_and_write(state, "mp3_vbr", "off");
    EXPECT_EQ(control_view(mp3(), state, "acodec_bitrate").label, "Bitrate :");
    EXPECT_EQ(control_view(mp3(), state, "acodec_bitrate").choices.size(), 16);
    EXPECT_TRUE(control_view(mp3(), state, "mp3_abr").enabled);
    change_and_write(state, "mp3_abr", "-abr 1 ");
    EXPECT_EQ(file_value("mp3_vbr"), "off");
    // The state was given "-abr 1 " with a trailing space, but the value read back from the file
    // has none.
    EXPECT_EQ(file_value("mp3_abr"), "-abr 1");

    // Picking quality mode also clears ABR. Both keys are written by this one change, so the file
    // doesn't keep ABR on beside quality mode.
    change_and_write(state, "mp3_vbr", "-q:a");
    EXPECT_EQ(state.value("mp3_abr"), "");
    EXPECT_FALSE(control_view(mp3(), state, "mp3_abr").enabled);
    EXPECT_EQ(control_view(mp3(), state, "acodec_bitrate").label, "Quality :");
    // Without Save Current Settings.
    EXPECT_EQ(file_value("mp3_vbr"), "-q:a");
    EXPECT_EQ(file_value("mp3_abr"), "");

    // ABR was stored as off, so it comes back unticked.
    change_and_write(state, "mp3_vbr", "off");
    EXPECT_EQ(state.value("mp3_abr"), "");
}

TEST_F(Mp3Window, EachModeShowsItsSavedLabelOrItsDefault) {
    SettingsState state = open();
    change_and_write(state, "mp3_vbr", "off");
    change(mp3(), state, reader, "acodec_bitrate", "128k");
    ASSERT_TRUE(save_profile(mp3(), state, test_tools(), ProgressView::Default, reader, settings).written);
    // A bitrate is saved twice, under the shared key and under the key of its mode. The quality
    // key is written as well, but empty, as no quality label has been saved yet.
    EXPECT_EQ(file_value("acodec_bitrate_cbr_abr"), "128k");
    EXPECT_EQ(file_value("acodec_bitrate"), "128k");
    EXPECT_EQ(file_value("acodec_bitrate_vbr"), "");
    EXPECT_EQ(read_ini(path).keys(kMp3Section), profile_keys(mp3()));

    // acodec_bitrate_vbr is still empty, so quality mode falls back to its default, -V 0.
    change_and_write(state, "mp3_vbr", "-q:a");
    EXPECT_EQ(state.value("acodec_bitrate"), "VBR: -V 0");
    change(mp3(), state, reader, "acodec_bitrate", "VBR: -V 4");  // not saved
    // A mode switch loads the label saved for the new mode and drops the unsaved one: 128k returns
    // here, and -V 4 is gone after the next switch back.
    change_and_write(state, "mp3_vbr", "off");
    EXPECT_EQ(state.value("acodec_bitrate"), "128k");
    change(mp3(), state, reader, "acodec_bitrate", "32k");  // not saved
    change_and_write(state, "mp3_vbr", "-q:a");
    EXPECT_EQ(state.value("acodec_bitrate"), "VBR: -V 0");
    change_and_write(state, "mp3_vbr", "off");
    EXPECT_EQ(state.value("acodec_bitrate"), "128k");
}

TEST_F(Mp3Window, StoredAbrOnOpensTickedAndEnabled) {
    // The file must be edited before open() reads it. Bitrate mode is stored along with ABR
    // because opening in quality mode would turn ABR off.
    ASSERT_TRUE(update_ini(path, [](IniDocument& document) {
                    document.set(kMp3Section, "mp3_vbr", "off");
                    document.set(kMp3Section, "mp3_abr", "-abr 1");
                }).ok());
    const SettingsState state = open();
    EXPECT_TRUE(control_view(mp3(), state, "mp3_abr").enabled);
    EXPECT_EQ(control_view(mp3(), state, "acodec_bitrate").label, "Bitrate :");
}

class Mp3Stored : public ::testing::TestWithParam<StoredCase> {};

TEST_P(Mp3Stored, IsWrittenAndComesBack) {
    expect_stored_and_reopened("MP3", GetParam());
}

// After its name, each row gives the keys in the file before opening, the changes, whether the
// settings are saved, the keys expected in the file and the values expected on reopening. Keys and
// variables can differ: mp3_custom_cmd is stored as custom_command_line, without its outer spaces
// and with its percent signs as typed. In the last row a stored 64k bitrate survives a save made
// in quality mode.
INSTANTIATE_TEST_SUITE_P(
    Cases, Mp3Stored,
    ::testing::Values(
        // The mode keys are written at once, without Save Current Settings.
        StoredCase{"TickingVbrStoresAbrOffAtOnce",
                   {{"mp3_vbr", "off"}, {"mp3_abr", "-abr 1"}},
                   {{"mp3_vbr", "-q:a"}},
                   false,
                   {{"mp3_vbr", "-q:a"}, {"mp3_abr", ""}},
                   {{"mp3_abr", ""}, {"acodec_bitrate", "VBR: -V 0"}}},
        StoredCase{"StoredAbrOpensTicked",
                   {{"mp3_vbr", "off"}, {"mp3_abr", "-abr 1"}, {"acodec_bitrate_cbr_abr", "256k"}},
                   {},
                   false,
                   {{"mp3_vbr", "off"}, {"mp3_abr", "-abr 1"}},
                   {{"mp3_abr", "-abr 1 "}, {"acodec_bitrate", "256k"}}},
        // Opening in quality mode stores ABR as off, even when the file had it on.
        StoredCase{"OpeningInQualityModeStoresAbrOff",
                   {{"mp3_abr", "-abr 1"}},
                   {},
                   false,
                   {{"mp3_abr", ""}},
                   {{"mp3_abr", ""}}},
        StoredCase{"BitrateModeLabelUnderItsOwnKey",
                   {},
                   {{"mp3_vbr", "off"}, {"acodec_bitrate", "128k"}, {"mp3_abr", "-abr 1 "}},
                   true,
                   {{"acodec_bitrate", "128k"},
                    {"acodec_bitrate_cbr_abr", "128k"},
                    {"acodec_bitrate_vbr", ""},
                    {"mp3_vbr", "off"},
                    {"mp3_abr", "-abr 1"}},
                   {{"acodec_bitrate", "128k"}, {"mp3_abr", "-abr 1 "}}},
        StoredCase{"QualityModeLabelUnderItsOwnKey",
                   {{"acodec_bitrate_cbr_abr", "64k"}},
                   {{"acodec_bitrate", "VBR: -V 5"}, {"mp3_custom_cmd", " -metadata a=%b% "}},
                   true,
                   {{"acodec_bitrate", "VBR: -V 5"},
                    {"acodec_bitrate_vbr", "VBR: -V 5"},
                    {"acodec_bitrate_cbr_abr", "64k"},
                    {"custom_command_line", "-metadata a=%b%"}},
                   {{"acodec_bitrate", "VBR: -V 5"}, {"mp3_custom_cmd", "-metadata a=%b%"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Each test file's cases are its own (other files have cases of the same name).
namespace {

// The first pair is what the file holds, the second what the state should then show. The names can
// differ, as acodec_bitrate_cbr_abr feeds acodec_bitrate.
struct Mp3LoadCase {
    const char* key;
    const char* stored;
    const char* variable;
    const char* loaded;
};

class Mp3Load : public ::testing::TestWithParam<Mp3LoadCase> {};

}  // namespace

TEST_P(Mp3Load, TakesWhatTheControlCanShowElseTheDefault) {
    IniDocument reader = created_profiles();
    // Bitrate mode is set first so that the bitrate rows load from the bitrate key. The row's own
    // key comes second, which lets the mp3_vbr row replace "off" with "yes".
    reader.set(kMp3Section, "mp3_vbr", "off");
    reader.set(kMp3Section, GetParam().key, GetParam().stored);
    EXPECT_EQ(window_state(mp3(), reader).value(GetParam().variable), GetParam().loaded);
}

// A menu value has to match an entry exactly: "2 (stereo)" fails on its lower-case s and gives
// Original. A quality label under the bitrate key gives 192k, while 8k is a listed bitrate and
// stays. An unknown mode loads as quality mode, hence -V 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, Mp3Load,
    ::testing::Values(Mp3LoadCase{"acodec_bitrate_cbr_abr", "VBR: -V 3", "acodec_bitrate", "192k"},
                      Mp3LoadCase{"acodec_bitrate_cbr_abr", "8k", "acodec_bitrate", "8k"},
                      Mp3LoadCase{"mp3_abr", "-abr 2", "mp3_abr", ""},
                      Mp3LoadCase{"mp3_vbr", "yes", "acodec_bitrate", "VBR: -V 0"},
                      Mp3LoadCase{"acodec_channel", "2 (stereo)", "acodec_channel", "Original"},
                      Mp3LoadCase{"custom_command_line", "-metadata a=%b%", "mp3_custom_cmd",
                                  "-metadata a=%b%"}));

TEST(Mp3, WindowLayout) {
    const CodecDescription& codec = mp3();
    EXPECT_EQ(codec.title, "MP3 Settings");
    EXPECT_EQ(codec.default_width, 550);
    EXPECT_EQ(codec.default_height, 360);
    // Rows 0 to 6 stretch, and the apply cell sits just below them in row 7.
    EXPECT_EQ(codec.stretch_rows, QList<int>({0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(codec.apply_cell.row, 7);
    EXPECT_EQ(codec.control("mp3_vbr")->font_points, 12);
    EXPECT_EQ(codec.control("mp3_abr")->label, "ABR");
    EXPECT_EQ(codec.control("acodec_samplerate")->choices.size(), 10);
    expect_own_cells(codec);
}
