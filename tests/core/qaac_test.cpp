/*
 * Checks that QAAC settings come out right in the command line, in the settings window and in the
 * saved profile. The segment rows and the overwrite cases start from the default settings, change
 * a few and compare the resulting text. The QaacMode tests load settings from a profile document
 * and then switch the mode, since a switch can hide, disable or clear controls and read the
 * profile again. The remaining tests pin the value tables, a save followed by a reload, and the
 * window's layout.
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

const QString kQaacSection = "FFMPEG QAAC - SETTINGS";
// Joins the FFmpeg side to the encoder. It has no leading space, so FFmpeg options placed before
// it must end in one, as "-ss 2 " does; its own last space parts the pipe sign from the quoted
// encoder path.
const QString kQaacPipe =
    "-sn -vn -map_chapters -1 -map_metadata -1 -f wav - -v error -hide_banner -stats | ";

const CodecDescription& qaac() {
    return *codec_description("QAAC");
}

// Values go straight into the state without apply_change, so a mode set here does not clear or
// restore High Efficiency as pick_mode does. QMap walks its keys in sorted order, so the order in
// which a test lists its changes has no effect.
SettingsState qaac_with(const QMap<QString, QString>& changes) {
    SettingsState state = opened_with_defaults("QAAC");
    for (auto it = changes.begin(); it != changes.end(); ++it) {
        state.set(it.key(), it.value());
    }
    return state;
}

// The pipe is the same in all three forms; the preview has an order of its own.
SegmentCase qaac_segment_row(const char* name, Changes changes, const char* ffmpeg_side,
                             const char* encoder_side, const char* preview) {
    // The encoder side follows the closing quote of the program path and must bring its own
    // leading space. It ends in "-o " because the output path comes after the segment.
    const QString pipe = QString(ffmpeg_side) + kQaacPipe + "\"/opt/qaac64\"" + QString(encoder_side);
    return {"QAAC",
            name,
            std::move(changes),
            pipe,
            pipe,
            pipe,
            QString(preview),
            ProgressView::Default,
            SegmentCase::Made::AsStored};
}

// The rows also pin where command and preview differ. A gain of 0 is written in the command but
// left out of the preview, while -3 and 4 appear in both. The preview puts --normalize after
// --quality, the command puts it before --no-dither. The title "  Side  A " loses only its outer
// spaces in the command, giving "Side  A", but the preview also shrinks the inner gap to "Side A".
// A row that sets CBR without a bit rate expects the default of 256.
INSTANTIATE_TEST_SUITE_P(
    Qaac, CodecSegment,
    ::testing::Values(
        qaac_segment_row("Defaults", {}, "", " --ignorelength --tvbr 109 --gain 0 --silent - -o ",
                         "-map 0:a:0 -f wav - | \"/opt/qaac64\" --ignorelength --tvbr 109"),
        qaac_segment_row(
            "AbrBitrateThenHighEfficiency",
            {{"q_acodec_profile", "ABR"}, {"q_acodec_bitrate", "192"}, {"qaac_high_efficiency", "--he "}}, "",
            " --ignorelength --abr 192 --he --gain 0 --silent - -o ",
            "-map 0:a:0 -f wav - | \"/opt/qaac64\" --ignorelength --abr 192 --he"),
        // The hidden value of the other mode plays no part.
        qaac_segment_row("TrueVbrIgnoresTheBitrate",
                         {{"q_acodec_quality_amnt", "0"}, {"q_acodec_bitrate", "320"}}, "",
                         " --ignorelength --tvbr 0 --gain 0 --silent - -o ",
                         "-map 0:a:0 -f wav - | \"/opt/qaac64\" --ignorelength --tvbr 0"),
        qaac_segment_row("NegativeGainEverywhere", {{"q_acodec_gain", "-3"}, {"q_acodec_profile", "CBR"}}, "",
                         " --ignorelength --cbr 256 --gain -3 --silent - -o ",
                         "-map 0:a:0 -f wav - | \"/opt/qaac64\" --ignorelength --cbr 256 --gain -3"),
        // The filter stands between channels and sample rate in the commands, after the rate in the
        // preview.
        qaac_segment_row(
            "FilterBetweenChannelsAndSampleRate",
            {{"acodec_channel", "2 (Stereo)"},
             {"dolby_pro_logic_ii", kDolbyProLogicIIOn},
             {"ffmpeg_volume", "5.0"},
             {"acodec_samplerate", "48000 Hz"},
             {"ffmpeg_custom_cmd", " -ss 2 "}},
            "-ac 2 -af \"aresample=matrix_encoding=dplii\",\"volume=5.0dB\" -ar 48000 -ss 2 ",
            " --ignorelength --tvbr 109 --gain 0 --silent - -o ",
            "-map 0:a:0 -ac 2 -ar 48000 -af \"aresample=matrix_encoding=dplii\",\"volume=5.0dB\" -ss 2 -f "
            "wav - "
            "| \"/opt/qaac64\" --ignorelength --tvbr 109"),
        qaac_segment_row(
            "EveryOptionInCommandOrder",
            {{"q_acodec_profile", "Constrained VBR"},
             {"q_acodec_bitrate", "96"},
             {"qaac_high_efficiency", "--he "},
             {"qaac_normalize", "--normalize "},
             {"qaac_nodither", "--no-dither "},
             {"q_acodec_gain", "4"},
             {"q_acodec_quality", "Medium"},
             {"qaac_nodelay", "--no-delay "},
             {"q_gapless_mode", "ISO standard"},
             {"qaac_nooptimize", "--no-optimize "},
             {"qaac_threading", "--threading "},
             {"qaac_limiter", "--limiter "},
             {"qaac_title", "  Side  A "},
             {"qaac_custom_cmd", " --artist Me "}},
            "",
            " --ignorelength --cvbr 96 --he --normalize --no-dither --gain 4 --quality 1 --no-delay "
            "--gapless-mode 1 --no-optimize --threading --limiter --title \"Side  A\" --artist Me --silent - "
            "-o ",
            "-map 0:a:0 -f wav - | \"/opt/qaac64\" --ignorelength --cvbr 96 --he --no-dither --gain 4 "
            "--quality 1 "
            "--normalize --no-delay --gapless-mode 1 --no-optimize --threading --limiter --title \"Side A\" "
            "--artist Me")),
    segment_case_name);

// Pairs a mode label, exactly as the Mode control lists it, with whether "-y" is expected.
struct OverwriteCase {
    const char* mode;
    bool overwrite;
};

class QaacOverwrite : public ::testing::TestWithParam<OverwriteCase> {};

// In the bit-rate modes FFmpeg writes to the pipe, and its command has no "-y".
TEST_P(QaacOverwrite, OnlyTrueVbrCarriesTheOverwriteOption) {
    const SettingsState state = qaac_with({{"q_acodec_profile", GetParam().mode}});
    JobDraft job = single_job("QAAC");
    job.file_output = "/out/a.m4a";
    // The prefix is compared right after the program path, so " -analyzeduration" matches only
    // when no "-y" stands between the two.
    const QString prefix = GetParam().overwrite ? " -y -analyzeduration" : " -analyzeduration";
    const QString command = final_command(qaac(), with_settings(job, state));
    EXPECT_TRUE(command.startsWith("\"\"/opt/ff mpeg/ffmpeg\"" + prefix)) << command.toStdString();
    // The output path belongs to the encoder's -o here, behind the pipe, in all four modes.
    EXPECT_TRUE(command.endsWith("--silent - -o \"/out/a.m4a\"")) << command.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Modes, QaacOverwrite,
                         ::testing::Values(OverwriteCase{"True VBR", true},
                                           OverwriteCase{"Constrained VBR", false},
                                           OverwriteCase{"ABR", false}, OverwriteCase{"CBR", false}));

// Each test gets a fresh profile document and an empty state. A test must fill the state with
// load_settings before it asks about controls, and changes to the reader that should count at
// opening have to come before that call.
class QaacMode : public ::testing::Test {
protected:
    void pick_mode(const QString& mode) {
        state.set("q_acodec_profile", mode);
        // apply_change is told which variable changed, not its new value, so the value must
        // already be in the state. The reader goes along because leaving True VBR takes High
        // Efficiency from the profile.
        apply_change(qaac(), state, "q_acodec_profile", reader);
    }
    bool shown(const QString& variable) { return control_view(qaac(), state, variable).visible; }
    bool enabled(const QString& variable) { return control_view(qaac(), state, variable).enabled; }

    IniDocument reader = created_profiles();
    SettingsState state;
};

}  // namespace

TEST_F(QaacMode, TrueVbrShowsItsQualityAndDisablesHighEfficiency) {
    // No mode is set in the reader first, so this also pins that a newly created profile opens in
    // True VBR.
    state = load_settings(qaac(), reader, two_tracks());
    EXPECT_TRUE(shown("q_acodec_quality_amnt"));
    EXPECT_FALSE(shown("q_acodec_bitrate"));
    EXPECT_FALSE(enabled("qaac_high_efficiency"));

    pick_mode("ABR");
    EXPECT_FALSE(shown("q_acodec_quality_amnt"));
    EXPECT_TRUE(shown("q_acodec_bitrate"));
    EXPECT_TRUE(enabled("qaac_high_efficiency"));
    // T-VBR Quality and Bitrate have the same place in the window, 2, 1, 3, 1 in the layout rows
    // below, and the mode decides which one shows. The check therefore needs the state as well as
    // the codec.
    expect_cells_unique(qaac(), state);
}

// Leaving True VBR restores High Efficiency only from a profile saved with it ticked.
TEST_F(QaacMode, SwitchingBackRestoresHighEfficiencyFromTheProfile) {
    // Starts outside True VBR, so that the first switch really enters that mode.
    reader.set(kQaacSection, "q_acodec_profile", "Constrained VBR");
    state = load_settings(qaac(), reader, two_tracks());
    // Ticked in the state only; the profile stays unticked. This lets the test tell a value
    // restored from the profile from one remembered from before the switch.
    state.set("qaac_high_efficiency", "--he ");

    pick_mode("True VBR");
    // Entering True VBR empties the value as well as disabling the control, so no "--he " is left
    // over in the state.
    EXPECT_EQ(state.value("qaac_high_efficiency"), "");
    EXPECT_FALSE(enabled("qaac_high_efficiency"));
    pick_mode("Constrained VBR");
    EXPECT_EQ(state.value("qaac_high_efficiency"), "");  // the profile has it unticked

    // The profile holds the option with a closing dot where the state has a closing space. It is
    // changed after loading, so the next switch has to look at the reader as it is now.
    reader.set(kQaacSection, "qaac_high_efficiency", "--he.");
    pick_mode("True VBR");
    // Comes back through CBR rather than Constrained VBR: the restore does not depend on returning
    // to the mode that was left.
    pick_mode("CBR");
    EXPECT_EQ(state.value("qaac_high_efficiency"), "--he ");
    EXPECT_TRUE(enabled("qaac_high_efficiency"));
}

// The value is loaded from the profile in every mode, True VBR included.
TEST_F(QaacMode, OpeningLoadsHighEfficiencyInEveryMode) {
    reader.set(kQaacSection, "qaac_high_efficiency", "--he.");
    state = load_settings(qaac(), reader, two_tracks());
    // Unlike a switch to True VBR, opening in that mode keeps the value, although the control is
    // disabled.
    EXPECT_EQ(state.value("qaac_high_efficiency"), "--he ");
    EXPECT_FALSE(enabled("qaac_high_efficiency"));
}

TEST(Qaac, TablesAndValueLists) {
    EXPECT_EQ(qaac().control("q_acodec_profile")->choices.labels(),
              QStringList({"True VBR", "Constrained VBR", "ABR", "CBR"}));
    // Fragments are looked up by label and end in a space, so they can be strung together without
    // a separator.
    EXPECT_EQ(qaac().control("q_acodec_quality")->choices.fragment("Low"), "--quality 0 ");
    EXPECT_EQ(qaac().control("q_gapless_mode")->choices.fragment("Both"), "--gapless-mode 2 ");
    // The steps are 9 apart except from 63 to 73, so the values have to be listed and cannot be
    // computed from one step size. As the box is not editable, a user can only pick from this
    // list, which includes the default of 109.
    EXPECT_EQ(qaac().control("q_acodec_quality_amnt")->spin.values,
              QStringList({"0", "9", "18", "27", "36", "45", "54", "63", "73", "82", "91", "100", "109",
                           "118", "127"}));
    EXPECT_FALSE(qaac().control("q_acodec_quality_amnt")->spin.editable);
    EXPECT_EQ(qaac().control("q_acodec_bitrate")->spin.to, 1280);
    EXPECT_EQ(qaac().control("q_acodec_gain")->spin.from, -100);
}

TEST(Qaac, SaveStoresCheckButtonsWithDotsAndTheyLoadBack) {
    ProfilesFolder folder;
    const QString path = folder.path;
    SettingsService& settings = *folder.settings;
    IniDocument reader = read_ini(path);
    // Mixes ticked options, a negative gain, a bit rate of 0, custom options with outer and inner
    // spaces, and a title that must not reach the file.
    const SettingsState state = qaac_with({{"q_acodec_profile", "ABR"},
                                           {"qaac_high_efficiency", "--he "},
                                           {"qaac_nodither", "--no-dither "},
                                           {"qaac_limiter", "--limiter "},
                                           {"q_acodec_gain", "-12"},
                                           {"q_acodec_bitrate", "0"},
                                           {"qaac_title", "never saved"},
                                           {"qaac_custom_cmd", " --artist  Me "},
                                           {"ffmpeg_custom_cmd", " -ss 1 "}});
    ASSERT_TRUE(save_profile(qaac(), state, test_tools(), ProgressView::Default, reader, settings).written);
    // Read afresh from disk, so the checks see what was written and not the reader passed to the
    // save.
    const IniDocument file = read_ini(path);
    EXPECT_EQ(file.value_or(kQaacSection, "qaac_high_efficiency"), "--he.");
    EXPECT_EQ(file.value_or(kQaacSection, "qaac_nodither"), "--no-dither.");
    EXPECT_EQ(file.value_or(kQaacSection, "qaac_limiter"), "--limiter.");
    EXPECT_EQ(file.value_or(kQaacSection, "qaac_normalize"), "");
    EXPECT_EQ(file.value_or(kQaacSection, "q_acodec_gain"), "-12");
    // The custom commands are stored under key names that differ from their control names. Outer
    // spaces are trimmed, but the two spaces inside "--artist  Me" stay.
    EXPECT_EQ(file.value_or(kQaacSection, "qaac_custom_command_line"), "--artist  Me");
    EXPECT_EQ(file.value_or(kQaacSection, "custom_command_line"), "-ss 1");
    // The exact count makes the test fail when a key is added or dropped, even one that no line
    // above names.
    EXPECT_EQ(file.keys(kQaacSection).size(), 20);

    const SettingsState reopened = load_settings(qaac(), file, two_tracks());
    // Compares with the state before saving, so "--he." in the file must come back as "--he ". The
    // bit rate of 0 must return as "0" and not as a default.
    for (const char* variable : {"q_acodec_profile", "qaac_high_efficiency", "qaac_nodither", "qaac_limiter",
                                 "q_acodec_gain", "q_acodec_bitrate"}) {
        EXPECT_EQ(reopened.value(variable), state.value(variable)) << variable;
    }
    // The title is not part of the profile and starts out blank at each opening.
    EXPECT_EQ(reopened.value("qaac_title"), "");
}

TEST(Qaac, WindowLayout) {
    const CodecDescription& codec = qaac();
    EXPECT_EQ(codec.title, "QAAC Settings");
    EXPECT_EQ(codec.profile_section, "FFMPEG QAAC - SETTINGS");
    EXPECT_EQ(codec.placement_flag, "audio window - qaac");
    EXPECT_EQ(codec.default_width, 750);
    EXPECT_EQ(codec.default_height, 760);
    // Nineteen stretch rows ending in row 18 put the apply cell directly below them, in row 19.
    // Adding a row to the window means moving these three numbers together.
    EXPECT_EQ(codec.stretch_rows.size(), 19);
    EXPECT_EQ(codec.stretch_rows.last(), 18);
    EXPECT_EQ(codec.apply_cell.row, 19);
    // Stops here on a wrong count, because first() must not be called on an empty list.
    ASSERT_EQ(codec.static_texts.size(), 1);
    EXPECT_EQ(codec.static_texts.first().cell.row, 6);
    // Check buttons carry their own text, so their rows have -1, 0 where the other controls give
    // the place of a separate label.
    for (const LayoutRow& row : {
             LayoutRow{"acodec_stream", "Track :", 0, 0, 1, 0, 12},
             LayoutRow{"acodec_channel", "Channels :", 0, 1, 1, 1, 0},
             LayoutRow{"q_acodec_quality", "Quality :", 0, 2, 1, 2, 0},
             LayoutRow{"q_acodec_profile", "Mode :", 2, 0, 3, 0, 0},
             LayoutRow{"q_acodec_quality_amnt", "T-VBR Quality :", 2, 1, 3, 1, 13},
             LayoutRow{"q_acodec_bitrate", "Bitrate :", 2, 1, 3, 1, 13},
             LayoutRow{"acodec_atempo", "Time Modification :", 2, 2, 3, 2, 0},
             LayoutRow{"ffmpeg_volume", "Volume :", 4, 0, 5, 0, 15},
             LayoutRow{"acodec_samplerate", "Sample Rate :", 4, 1, 5, 1, 0},
             LayoutRow{"dolby_pro_logic_ii", " Dolby Pro Logic II", -1, 0, 5, 2, 0},
             LayoutRow{"qaac_nodither", "No Dither", -1, 0, 7, 0, 0},
             LayoutRow{"qaac_nodelay", "No Delay", -1, 0, 7, 1, 0},
             LayoutRow{"qaac_nooptimize", "No Optimize", -1, 0, 7, 2, 0},
             LayoutRow{"qaac_high_efficiency", "High Efficiency", -1, 0, 8, 0, 0},
             LayoutRow{"q_gapless_mode", "Gapless Mode :", 8, 2, 9, 2, 0},
             LayoutRow{"qaac_limiter", "Limiter", -1, 0, 9, 0, 0},
             LayoutRow{"qaac_threading", "Threading", -1, 0, 10, 0, 0},
             LayoutRow{"q_acodec_gain", "Gain :", 10, 2, 11, 2, 13},
             LayoutRow{"qaac_normalize", "Normalize", -1, 0, 11, 0, 0},
             LayoutRow{"qaac_custom_cmd", "QAAC Custom Command Line :", 12, 0, 13, 0, 0},
             LayoutRow{"ffmpeg_custom_cmd", "FFMPEG Custom Command Line :", 14, 0, 15, 0, 0},
             LayoutRow{"qaac_title", "Track Name :", 16, 0, 17, 0, 0},
         }) {
        expect_layout(codec, row);
    }
    EXPECT_EQ(codec.control("qaac_threading")->cell.pad_top, 10);
    EXPECT_EQ(codec.control("qaac_normalize")->font_points, 12);
    expect_cells_unique(codec, opened_with_defaults("QAAC"));
}
