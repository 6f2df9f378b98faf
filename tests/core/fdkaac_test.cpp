/*
 * Checks the FDK-AAC codec from its stored settings to the command that pipes FFmpeg's sound into
 * fdkaac. Settings hold either a menu's label or a check button's fragment such as "-C ", and
 * codec_segment joins the fragments in a fixed order, so blanks and order are compared exactly.
 * Further tests cover the shorter preview, the final command, the menus and the window layout. The
 * profile tests follow the values into the ini file and back: a trailing blank does not survive
 * there, so saving puts a dot in its place and loading turns it into a blank again.
 */
#include "codec_changes.h"
#include "core/codecs/command_preview.h"
#include "core/commands/command_assembly.h"
#include "core/settings/config_params.h"
#include "core/settings/ini_file.h"
#include "core/settings/option_words.h"
#include "layout_checks.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

using namespace sonabrel;
using namespace sonabrel::testing;

namespace {

// The ini section the tests read and write directly; WindowLayout checks that the codec's
// profile_section has the same text.
const QString kFdkaacSection = "FDK-AAC - SETTINGS";
// The fixed middle of the command: subtitles, picture, chapters and metadata are dropped, and the
// sound goes as CAF to standard output. It ends with the pipe sign and a blank, so the quoted path
// of the encoder can follow directly.
const QString kFdkaacPipe =
    "-sn -vn -map_chapters -1 -map_metadata -1 -f caf - -v error -hide_banner -stats | ";

const CodecDescription& fdkaac() {
    return *codec_description("FDK-AAC");
}

// The whole pipe, the same in all three forms.
SegmentCase fdkaac_segment_row(const char* name, Changes changes, const char* view, const char* ffmpeg_side,
                               const char* encoder_side) {
    // The parts are joined without adding blanks. A non-empty ffmpeg_side therefore has to end
    // with one, as in "-ss 1 " before "-sn", and encoder_side has to begin with one after the
    // quoted path.
    const QString pipe = QString(ffmpeg_side) + kFdkaacPipe + "\"/opt/fdkaac\"" + QString(encoder_side);
    return {"FDK-AAC",
            name,
            std::move(changes),
            pipe,
            pipe,
            pipe,
            std::nullopt,
            progress_view_from_word(view),
            SegmentCase::Made::AsStored};
}

// Each row changes some settings from their defaults and compares the whole segment. The title
// loses its outer blanks but keeps the inner ones: "   My  Song  " becomes "My  Song". "VBR: 2"
// puts -m2 where -b192 stood. In the Debug view only the word --silent goes, and the blanks on
// both sides of it stay, hence the two after -b192. "25 to 24" becomes atempo=24/25, which shares
// one -af with the Pro Logic II filter, and FFmpeg's custom arguments come last before the pipe.
INSTANTIATE_TEST_SUITE_P(
    Fdkaac, CodecSegment,
    ::testing::Values(
        fdkaac_segment_row("Defaults", {}, "Default", "", " -p2 -G0 -a1 -L0 -s0 -f0 -b192 --silent - -o "),
        // fdkaac prints its own progress in the Debug view.
        fdkaac_segment_row("DebugViewHasABlankForSilent", {}, "Debug", "",
                           " -p2 -G0 -a1 -L0 -s0 -f0 -b192  - -o "),
        fdkaac_segment_row("TitleBetweenProfileAndCustomArguments",
                           {{"fdkaac_title", "   My  Song  "}, {"fdkaac_custom_cmd", " --artist Me "}},
                           "Default", "",
                           " -p2 --title \"My  Song\" --artist Me -G0 -a1 -L0 -s0 -f0 -b192 --silent - -o "),
        fdkaac_segment_row("HeAacV2WithVbr",
                           {{"acodec_profile", "HE-AAC V2 (SBR+PS)"}, {"acodec_bitrate", "VBR: 2"}},
                           "Default", "", " -p29 -G0 -a1 -L0 -s0 -f0 -m2 --silent - -o "),
        fdkaac_segment_row(
            "EveryCheckButtonInItsPlace",
            {{"afterburnervar", "-a0 "},
             {"crccheck", "-C "},
             {"headerperiod", "-h "},
             {"sbrdelay", "--include-sbr-delay "},
             {"moovbox", "--moov-before-mdat "},
             {"acodec_lowdelay", "ELD SBR Auto Conf"},
             {"acodec_sbr_ratio", "Dual-Rate SBR (HE-AAC-Def)"},
             {"acodec_gapless_mode", "Both"},
             {"acodec_transport_format", "LOAS/LATM (LATM w/in LOAS)"}},
            "Default", "",
            " -p2 -G2 -a0 -C --moov-before-mdat --include-sbr-delay -h -L-1 -s2 -f10 -b192 --silent - -o "),
        fdkaac_segment_row("FfmpegSideBeforeThePipe",
                           {{"acodec_channel", "2 (Stereo)"},
                            {"acodec_samplerate", "44100 Hz"},
                            {"dolby_pro_logic_ii", kDolbyProLogicIIOn},
                            {"acodec_atempo", "25 to 24"},
                            {"ffmpeg_custom_cmd", "  -ss 1 "}},
                           "Default",
                           "-ac 2 -ar 44100 -af \"aresample=matrix_encoding=dplii\",\"atempo=24/25\" -ss 1 ",
                           " -p2 -G0 -a1 -L0 -s0 -f0 -b192 --silent - -o ")),
    segment_case_name);

}  // namespace

// The preview names the tool rather than the configured path (on this platform without ".exe").
TEST(FdkAac, PreviewNamesTheToolAndPutsTheAfterburnerAfterTheProfile) {
    SettingsState state = opened_with_defaults("FDK-AAC");
    JobDraft job = single_job("FDK-AAC");
    // The preview leaves out the stripping options, --silent and the output path, so it ends in a
    // bare "-o". It also has an order of its own: -a1 comes before -G0 here, but after it in the
    // real command.
    EXPECT_EQ(grab_mini_cmd_lines(fdkaac(), state, job.tools, job.progress_output_view),
              "-map 0:a:0 -f caf - | fdkaac -p2 -a1 -G0 -L0 -s0 -f0 -b192 - -o");
    // "5.1 (Surround)" counts as six channels, so -ac 6 appears on FFmpeg's side of the pipe,
    // while the title and the CRC switch go to the encoder's side.
    state.set("acodec_channel", "5.1 (Surround)");
    state.set("fdkaac_title", " Live ");
    state.set("crccheck", "-C ");
    // Switching to Debug must leave no trace: the preview shows no --silent in either view, so
    // there is no doubled blank before the "-".
    job.progress_output_view = ProgressView::Debug;
    EXPECT_EQ(grab_mini_cmd_lines(fdkaac(), state, job.tools, job.progress_output_view),
              "-map 0:a:0 -ac 6 -f caf - | fdkaac -p2 -a1 --title \"Live\" -G0 -C -L0 -s0 -f0 -b192 - -o");
}

// The segment stops after "-o ", and final_command adds the quoted output. The tool path and the
// input both contain a blank, so a missing quote would show in the comparison.
TEST(FdkAac, FinalCommandEndsWithTheQuotedOutput) {
    JobDraft job = single_job("FDK-AAC");
    job.file_output = "/out/a.m4a";
    const QString command = final_command(fdkaac(), with_settings(job, opened_with_defaults("FDK-AAC")));
    EXPECT_EQ(command,
              "\"\"/opt/ff mpeg/ffmpeg\" -y -analyzeduration 100M -probesize 50M -i \"/in/film one.mkv\" "
              "-map 0:a:0 " +
                  kFdkaacPipe + "\"/opt/fdkaac\" -p2 -G0 -a1 -L0 -s0 -f0 -b192 --silent - -o \"/out/a.m4a\"");
}

TEST(FdkAac, EncoderMenusAlwaysGiveTheirFragment) {
    // Each row of the quality menu gives either a -b or an -m fragment, so the bitrate and the VBR
    // mode can never both be set.
    const ChoiceTable& quality = fdkaac().control("acodec_bitrate")->choices;
    ASSERT_EQ(quality.size(), 14);
    EXPECT_EQ(quality.rows().first().label, "CBR: 16k");
    EXPECT_EQ(quality.fragment("CBR: 640k"), "-b640 ");
    EXPECT_EQ(quality.fragment("VBR: 5"), "-m5 ");
    // Every choice in these six menus has to give a fragment, because the encoder is always told
    // its profile, bitrate, SBR, gapless and transport values. FFmpeg's menus differ: with the
    // defaults its side of the command is empty.
    for (const char* variable : {"acodec_bitrate", "acodec_profile", "acodec_lowdelay", "acodec_sbr_ratio",
                                 "acodec_gapless_mode", "acodec_transport_format"}) {
        for (const ChoiceTable::Row& row : fdkaac().control(variable)->choices.rows()) {
            EXPECT_FALSE(row.fragment.isEmpty()) << variable << " " << row.label.toStdString();
        }
    }
    // The settings hold the label of a menu, not its fragment, so rewording a label would leave
    // values stored under the old one without a match. The fragment does not follow from the
    // position either: the last of these six rows gives -f10.
    EXPECT_EQ(
        fdkaac().control("acodec_transport_format")->choices.labels(),
        QStringList({"M4A (Def)", "ADIF", "ADTS", "LATM MCP=1", "LATM MCP=0", "LOAS/LATM (LATM w/in LOAS)"}));
    EXPECT_EQ(fdkaac().control("acodec_profile")->choices.fragment("AAC ELD"), "-p39 ");
    // The channels are added up: 6.1 makes seven.
    EXPECT_EQ(fdkaac().control("acodec_channel")->choices.fragment("6.1 (Surround)"), "-ac 7 ");
    EXPECT_EQ(
        fdkaac().control("acodec_samplerate")->choices.labels(),
        QStringList({"Original", "11025 Hz", "22050 Hz", "44100 Hz", "48000 Hz", "88200 Hz", "96000 Hz"}));
}

// Pairs the two sides of one setting: the key and text as they stand in the ini file, and the
// variable and value the loaded settings must have.
struct FdkStoredCase {
    // Becomes part of the test's name, so it has to be unique and may hold only letters, digits
    // and underscores.
    const char* name;
    const char* key;
    const char* stored;
    const char* variable;
    // For a check button this ends with the blank that parts the fragment from the next one in the
    // command.
    const char* loaded;
};

class FdkProfileLoad : public ::testing::TestWithParam<FdkStoredCase> {};

TEST_P(FdkProfileLoad, RestoresTheBlanksTheFileLost) {
    IniDocument document = created_profiles();
    // Replaces one value in the document in memory; the other keys keep what the created profiles
    // gave them.
    document.set(kFdkaacSection, GetParam().key, GetParam().stored);
    EXPECT_EQ(load_settings(fdkaac(), document, two_tracks()).value(GetParam().variable), GetParam().loaded);
}

// The afterburner is stored without a dot and gets its blank back on loading; the other switches
// have their dot turned into the blank, as "-C." into "-C ". The last row shows a value that
// loading passes over: a stored tempo of "24 to 25" still opens as "Original".
INSTANTIATE_TEST_SUITE_P(
    Cases, FdkProfileLoad,
    ::testing::Values(
        FdkStoredCase{"AfterburnerOn", "fdk_aac_afterburner", "-a1", "afterburnervar", "-a1 "},
        FdkStoredCase{"AfterburnerOff", "fdk_aac_afterburner", "-a0", "afterburnervar", "-a0 "},
        FdkStoredCase{"CrcDotted", "fdk_aac_crccheck", "-C.", "crccheck", "-C "},
        FdkStoredCase{"SbrDelayDotted", "fdk_aac_sbrdelay", "--include-sbr-delay.", "sbrdelay",
                      "--include-sbr-delay "},
        FdkStoredCase{"MoovBoxDotted", "fdk_aac_moovbox", "--moov-before-mdat.", "moovbox",
                      "--moov-before-mdat "},
        FdkStoredCase{"HeaderPeriodDotted", "fdk_aac_headerperiod", "-h.", "headerperiod", "-h "},
        FdkStoredCase{"TempoNotLoaded", "fdk_aac_tempo", "24 to 25", "acodec_atempo", "Original"}),
    [](const auto& info) { return std::string(info.param.name); });

class FdkAacProfileFile : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(workspace.create_folders());
    }
    QTemporaryDir dir;
    // The order of these members matters: the workspace is built from the path of dir, and the
    // settings service from the workspace, so each has to be declared after the one it needs.
    Workspace workspace{dir.path()};
    // The codec window's writes go through the settings service.
    SettingsService settings{workspace};
};

TEST_F(FdkAacProfileFile, SavedCheckButtonsKeepTheirBlanksAsDots) {
    // Writes the profiles file with its defaults, which the next lines read; without it there
    // would be no section to load or save over.
    ASSERT_TRUE(create_config_params(workspace).isEmpty());
    IniDocument reader = read_ini(workspace.profiles_ini());
    SettingsState state = load_settings(fdkaac(), reader, two_tracks());
    state.set("crccheck", "-C ");
    state.set("sbrdelay", "--include-sbr-delay ");
    // The title is set only to show that it is left out: it adds no key to the file and is empty
    // after reopening.
    state.set("fdkaac_title", "not saved");
    state.set("fdkaac_custom_cmd", "  --artist Me ");
    state.set("acodec_atempo", "2x Speed-up");
    ASSERT_TRUE(save_profile(fdkaac(), state, test_tools(), ProgressView::Default, reader, settings).written);

    // Reads the file again from disk instead of using reader, so the checks see what was really
    // written.
    const IniDocument file = read_ini(workspace.profiles_ini());
    EXPECT_EQ(file.value_or(kFdkaacSection, "fdk_aac_crccheck"), "-C.");
    EXPECT_EQ(file.value_or(kFdkaacSection, "fdk_aac_sbrdelay"), "--include-sbr-delay.");
    EXPECT_EQ(file.value_or(kFdkaacSection, "fdk_aac_afterburner"), "-a1");
    // The tempo is saved although loading ignores it, as the row TempoNotLoaded shows.
    EXPECT_EQ(file.value_or(kFdkaacSection, "fdk_aac_tempo"), "2x Speed-up");
    // The outer blanks of the custom arguments are gone: "  --artist Me " is stored as "--artist
    // Me".
    EXPECT_EQ(file.value_or(kFdkaacSection, "fdk_custom_command_line"), "--artist Me");
    // Compares the whole list of keys, so a key that is lost, added or moved by saving fails here.
    EXPECT_EQ(file.keys(kFdkaacSection), profile_keys(fdkaac()));

    // Completes the round trip: "-C " was saved as "-C." and has to come back as "-C ".
    const SettingsState reopened = load_settings(fdkaac(), file, two_tracks());
    EXPECT_EQ(reopened.value("crccheck"), "-C ");
    EXPECT_EQ(reopened.value("fdkaac_title"), "");
}

// A missing key is created with Afterburner on; Reset turns it off.
TEST_F(FdkAacProfileFile, AfterburnerIsCreatedOnAndResetOff) {
    ASSERT_TRUE(create_config_params(workspace).isEmpty());
    QFile file(workspace.profiles_ini());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray text = file.readAll();
    file.close();
    // Makes sure the line stands in the file in exactly this form. Otherwise the replacement below
    // would change nothing, and the test would pass without a key ever being missing.
    ASSERT_TRUE(text.contains("fdk_aac_afterburner = -a1\n"));
    text.replace("fdk_aac_afterburner = -a1\n", "");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
    // Closing writes out what is still buffered, so the next call finds the shortened file on
    // disk.
    file.close();
    // The second call meets a file that exists but lacks one key, and has to fill that gap.
    ASSERT_TRUE(create_config_params(workspace).isEmpty());
    IniDocument reader = read_ini(workspace.profiles_ini());
    EXPECT_EQ(reader.value_or(kFdkaacSection, "fdk_aac_afterburner"), "-a1");
    EXPECT_EQ(load_settings(fdkaac(), reader, two_tracks()).value("afterburnervar"), "-a1 ");

    ASSERT_TRUE(reset_profile(fdkaac(), reader, settings).ok());
    const IniDocument after_reset = read_ini(workspace.profiles_ini());
    // The two defaults differ on purpose of this check: a created key holds -a1, a reset one -a0.
    // Using one table of defaults for both would break one of the two expectations.
    EXPECT_EQ(after_reset.value_or(kFdkaacSection, "fdk_aac_afterburner"), "-a0");
    const SettingsState reset = load_settings(fdkaac(), after_reset, two_tracks());
    EXPECT_EQ(reset.value("afterburnervar"), "-a0 ");
    const QString segment =
        codec_segment(fdkaac(), reset, test_tools(), ProgressView::Default, CommandForm::Final);
    // The blanks in the searched text belong to the check: they show that the reset value got its
    // blank back on loading and stands between -G0 and -L0.
    EXPECT_TRUE(segment.contains(" -G0 -a0 -L0 ")) << segment.toStdString();
}

TEST(FdkAac, WindowLayout) {
    const CodecDescription& codec = fdkaac();
    EXPECT_EQ(codec.title, "FDK-AAC Settings");
    EXPECT_EQ(codec.profile_section, "FDK-AAC - SETTINGS");
    EXPECT_EQ(codec.position_key(), "audio window - fdk-aac - position");
    EXPECT_EQ(codec.default_width, 780);
    EXPECT_EQ(codec.default_height, 750);
    // With 17 rows ending at row 16, the apply button in row 17 comes directly below them.
    EXPECT_EQ(codec.stretch_rows.size(), 17);
    EXPECT_EQ(codec.stretch_rows.last(), 16);
    EXPECT_EQ(codec.apply_cell.row, 17);
    ASSERT_EQ(codec.static_texts.size(), 1);
    // Row 4 is free for this text: the menus above end in row 3, and the labels of the next group
    // start in row 5.
    EXPECT_EQ(codec.static_texts.first().cell.row, 4);
    // The first pair of numbers is the cell of the label, the second that of the control. Menus
    // and text fields have their label one row above; the check buttons carry their own text, and
    // -1 stands for the label row they do not have.
    for (const LayoutRow& row : {
             LayoutRow{"acodec_stream", "Track :", 0, 0, 1, 0, 12},
             LayoutRow{"acodec_channel", "Channels :", 0, 1, 1, 1, 0},
             LayoutRow{"acodec_bitrate", "Quality :", 0, 2, 1, 2, 0},
             LayoutRow{"ffmpeg_volume", "Volume :", 2, 0, 3, 0, 15},
             LayoutRow{"acodec_samplerate", "Sample Rate :", 2, 1, 3, 1, 0},
             LayoutRow{"acodec_atempo", "Time Modification :", 2, 2, 3, 2, 0},
             LayoutRow{"acodec_profile", "Profile :", 5, 0, 6, 0, 0},
             LayoutRow{"acodec_lowdelay", "Lowdelay SBR :", 5, 1, 6, 1, 0},
             LayoutRow{"acodec_sbr_ratio", "SBR Ratio :", 5, 2, 6, 2, 0},
             LayoutRow{"acodec_gapless_mode", "Gapless Mode :", 7, 0, 8, 0, 0},
             LayoutRow{"acodec_transport_format", "Transport Format :", 7, 1, 8, 1, 0},
             LayoutRow{"afterburnervar", "Afterburner", -1, 0, 8, 2, 0},
             LayoutRow{"crccheck", "CRC Check on\n ADTS Header", -1, 0, 9, 0, 0},
             LayoutRow{"sbrdelay", "SBR Delay", -1, 0, 9, 1, 0},
             LayoutRow{"headerperiod", "Header Period", -1, 0, 9, 2, 0},
             LayoutRow{"moovbox", "Place Moov Box Before Mdat Box", -1, 0, 10, 0, 0},
             LayoutRow{"dolby_pro_logic_ii", " Dolby Pro\nLogic II", -1, 0, 10, 2, 0},
             LayoutRow{"fdkaac_custom_cmd", "FDK-AAC Custom Command Line :", 11, 0, 12, 0, 0},
             LayoutRow{"ffmpeg_custom_cmd", "FFMPEG Custom Command Line :", 13, 0, 14, 0, 0},
             LayoutRow{"fdkaac_title", "Title :", 15, 0, 16, 0, 0},
         }) {
        expect_layout(codec, row);
    }
    // Spans columns 0 and 1 of row 10, which leaves column 2 for the Dolby Pro Logic II button.
    EXPECT_EQ(codec.control("moovbox")->cell.column_span, 2);
    EXPECT_EQ(codec.control("crccheck")->font_points, 12);
    // This is what keeps the title out of the profile, so a saved title is empty again when the
    // settings are reopened.
    EXPECT_EQ(codec.control("fdkaac_title")->use, ProfileUse::None);
    EXPECT_EQ(codec.control("fdkaac_title")->cell.pad_bottom, 10);
    expect_cells_unique(codec, opened_with_defaults("FDK-AAC"));
}
