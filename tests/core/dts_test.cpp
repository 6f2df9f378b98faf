/*
 * Checks how the DTS codec turns its settings into FFmpeg arguments, which controls each mode
 * enables, and what reaches the profiles file. The tests drive it with ordered lists of changes,
 * applied to a state loaded from profile values, so a later change acts on what the earlier ones
 * left. Nearly everything hangs on "dts_settings": the two copy modes ignore bitrate, channel,
 * sample rate and filter, while the encoder mode uses them and reloads them from the profile when
 * it is chosen.
 */
#include "codec_changes.h"
#include "core/codecs/command_preview.h"
#include "core/settings/ini_file.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

using namespace sonabrel;
using namespace sonabrel::testing;

namespace {

// Keys under this section belong to the file and differ from the control variables: "dts_bitrate"
// in the file is "dts_bitrate_spinbox" in the state, and "tempo" is "acodec_atempo".
const QString kDtsSection = "FFMPEG DTS - SETTINGS";
const QString kEncoder = "DTS Encoder";

const CodecDescription& dts() {
    return *codec_description("DTS");
}

// Values a user may set while a copy mode has them disabled.
const Changes kFilterInCopyMode = {{"ffmpeg_volume", "5.0"},
                                   {"acodec_atempo", "24 to 25"},
                                   {"dolby_pro_logic_ii", kDolbyProLogicIIOn},
                                   {"acodec_samplerate", "48000 Hz"}};

// One expected text serves every form, because DTS closes with the same options in each of them.
// E-AC3 cannot use this helper, since its closing options differ between forms.
SegmentCase dts_segment_row(const char* name, Changes changes, const char* segment) {
    return in_all_forms("DTS", name, std::move(changes), segment);
}

// The rows fix the order of the segment: codec, bitrate, channels, sample rate, filter, custom
// arguments, fixed options. Inside the filter the Dolby matrix comes first, then volume, then
// tempo, so "1/2 Speed-up" ends the chain as atempo=1.5. Rows that set encoder values name the
// mode first, because choosing the encoder reloads the profile: a bitrate of 3000 entered before
// the second choice is back at 448.
INSTANTIATE_TEST_SUITE_P(
    Dts, CodecSegment,
    ::testing::Values(
        dts_segment_row("OpeningState", {},
                        "-bsf:a dca_core -c:a copy -sn -vn -map_chapters -1 -map_metadata -1 "),
        // The custom arguments stand before the fixed options.
        dts_segment_row(
            "CustomArgumentsBeforeTheFixedOptions", {{"dts_custom_cmd", "  -metadata title=core  "}},
            "-bsf:a dca_core -c:a copy -metadata title=core -sn -vn -map_chapters -1 -map_metadata -1 "),
        dts_segment_row("ExtractHdTrack", {{"dts_settings", "Extract HD Track"}},
                        "-c:a copy -sn -vn -map_chapters -1 -map_metadata -1 "),
        dts_segment_row("EncoderDefaults", {{"dts_settings", kEncoder}},
                        "-strict -2 -c:a dca -b:a 448k -ac 2 -sn -vn -map_chapters -1 -map_metadata -1 "),
        dts_segment_row(
            "EncoderWithEverything",
            {{"dts_settings", kEncoder},
             {"dts_bitrate_spinbox", "1536"},
             {"acodec_samplerate", "44100 Hz"},
             {"ffmpeg_volume", "-2.5"},
             {"acodec_atempo", "1/2 Speed-up"},
             {"dolby_pro_logic_ii", kDolbyProLogicIIOn},
             {"dts_custom_cmd", "-metadata title=x"}},
            "-strict -2 -c:a dca -b:a 1536k -ac 2 -ar 44100 -af \"aresample=matrix_encoding=dplii\","
            "\"volume=-2.5dB\",\"atempo=1.5\" -metadata title=x -sn -vn -map_chapters -1 -map_metadata -1 "),
        dts_segment_row("EncoderMono", {{"dts_settings", kEncoder}, {"acodec_channel", "(Mono)"}},
                        "-strict -2 -c:a dca -b:a 448k -ac 1 -sn -vn -map_chapters -1 -map_metadata -1 "),
        dts_segment_row("FilterSetInCopyModeIsLeftOut", kFilterInCopyMode,
                        "-bsf:a dca_core -c:a copy -sn -vn -map_chapters -1 -map_metadata -1 "),
        // Choosing the encoder again brings back the profile's bitrate.
        dts_segment_row("EncoderAgainReloadsTheBitrate",
                        Changes{{"dts_settings", kEncoder},
                                {"dts_bitrate_spinbox", "3000"},
                                {"dts_settings", "Reduce to Core"},
                                {"dts_settings", kEncoder}},
                        "-strict -2 -c:a dca -b:a 448k -ac 2 -sn -vn -map_chapters -1 -map_metadata -1 "),
        // Switching away from the encoder keeps the values but they no longer reach the command.
        dts_segment_row("SwitchingToReduceToCoreDropsTheFilter",
                        Changes{{"dts_settings", kEncoder},
                                {"dolby_pro_logic_ii", kDolbyProLogicIIOn},
                                {"dts_settings", "Reduce to Core"}},
                        "-bsf:a dca_core -c:a copy -sn -vn -map_chapters -1 -map_metadata -1 ")),
    segment_case_name);

}  // namespace

// The preview puts the stream mapping in front of the codec's arguments, and leaves out the
// closing -sn, -vn and -map options as well as the trailing blank of the real segment.
TEST(Dts, PreviewFollowsTheMode) {
    const JobDraft job = single_job("DTS");
    EXPECT_EQ(grab_mini_cmd_lines(dts(), window_state("DTS"), job.tools, job.progress_output_view),
              "-map 0:a:0 -bsf:a dca_core -c:a copy");
    // Tools and progress view stay those of the same job, so the mode alone accounts for the
    // difference from the text above.
    EXPECT_EQ(grab_mini_cmd_lines(dts(), window_state("DTS", {{"dts_settings", kEncoder}}), job.tools,
                                  job.progress_output_view),
              "-map 0:a:0 -strict -2 -c:a dca -b:a 448k -ac 2");
}

// Follows the enabled state through three situations: the opening copy mode, the encoder, and a
// copy mode reached again from the encoder.
TEST(Dts, CopyModesDisableWhatOnlyTheEncoderUses) {
    // Tempo and the custom arguments are missing from this list on purpose: they stay enabled in a
    // copy mode, as checked below.
    const QStringList encoder_only = {"acodec_channel", "acodec_samplerate", "ffmpeg_volume",
                                      "dts_bitrate_spinbox", "dolby_pro_logic_ii"};
    const SettingsState opened = window_state("DTS");
    EXPECT_EQ(opened.value("dts_settings"), "Reduce to Core");
    for (const QString& variable : encoder_only) {
        EXPECT_FALSE(control_view(dts(), opened, variable).enabled) << variable.toStdString();
    }
    // Enabled does not mean used. In Reduce to Core a chosen tempo still adds no -af to the
    // command, as the row FilterSetInCopyModeIsLeftOut shows.
    EXPECT_TRUE(control_view(dts(), opened, "acodec_atempo").enabled);
    EXPECT_TRUE(control_view(dts(), opened, "dts_custom_cmd").enabled);

    // The channel default is "2 (Stereo)", so Dolby Pro Logic II becomes available with the encoder.
    const SettingsState encoder = window_state("DTS", {{"dts_settings", kEncoder}});
    for (const QString& variable : encoder_only) {
        EXPECT_TRUE(control_view(dts(), encoder, variable).enabled) << variable.toStdString();
    }

    // Passing through the encoder first shows that the controls are disabled again on leaving it,
    // and not just when the window opens. The other copy mode is used here, so both are covered.
    const SettingsState back =
        window_state("DTS", {{"dts_settings", kEncoder}, {"dts_settings", "Extract HD Track"}});
    EXPECT_FALSE(control_view(dts(), back, "dolby_pro_logic_ii").enabled);
}

// The profile holds values that differ both from the defaults and from those entered later, so
// each result tells where it came from. For the bitrate, 768 is stored, 3000 is entered, and
// choosing the encoder again gives 768.
TEST(Dts, ChoosingTheEncoderReloadsTheProfilesValues) {
    IniDocument reader = created_profiles();
    reader.set(kDtsSection, "dts_bitrate", "768");
    reader.set(kDtsSection, "dts_channel", "(Mono)");
    reader.set(kDtsSection, "samplerate", "48000 Hz");
    reader.set(kDtsSection, "ffmpeg_volume", "2.0");
    reader.set(kDtsSection, "tempo", "25 to 24");
    reader.set(kDtsSection, "dolbyprologicii", kDolbyProLogicIIOn);
    // The order of the changes matters: the values are entered in the encoder mode, and the last
    // two steps leave that mode and return to it, which triggers the reload under test.
    SettingsState state = window_state(dts(), reader,
                                       {{"dts_settings", kEncoder},
                                        {"dts_bitrate_spinbox", "3000"},
                                        {"acodec_samplerate", "16000 Hz"},
                                        {"ffmpeg_volume", "9.0"},
                                        {"acodec_atempo", "2x Speed-up"},
                                        {"dts_settings", "Reduce to Core"},
                                        {"dts_settings", kEncoder}});
    EXPECT_EQ(state.value("dts_bitrate_spinbox"), "768");
    EXPECT_EQ(state.value("acodec_samplerate"), "48000 Hz");
    EXPECT_EQ(state.value("ffmpeg_volume"), "2.0");
    EXPECT_EQ(state.value("acodec_atempo"), "25 to 24");
    EXPECT_EQ(state.value("acodec_channel"), "(Mono)");
    // Mono cannot carry Dolby Pro Logic II: the reloaded channel clears it.
    EXPECT_EQ(state.value("dolby_pro_logic_ii"), "");
    // The profile has Dolby Pro Logic II switched on, yet the control ends up empty and disabled,
    // because the channel loaded with it is "(Mono)".
    EXPECT_FALSE(control_view(dts(), state, "dolby_pro_logic_ii").enabled);
}

// Each stored text fails for its own reason: 448.5 has a fraction, "fast" is no number, 100 lies
// below the lower bound of 250, and 4000 above the upper bound of 3840. A bad value is replaced by
// the default, not moved to the nearest bound, so 4000 gives 448.
TEST(Dts, StoredBitrateThatIsNotAWholeNumberInRangeLoadsTheDefault) {
    for (const QString stored : {"448.5", "fast", "100", "4000"}) {
        IniDocument reader = created_profiles();
        reader.set(kDtsSection, "dts_bitrate", stored);
        EXPECT_EQ(window_state(dts(), reader, {{"dts_settings", kEncoder}}).value("dts_bitrate_spinbox"),
                  "448")
            << stored.toStdString();
    }
}

// One state is carried through a refused save, an accepted save and a reset, so the steps depend
// on their order.
TEST(Dts, SavesOnlyInTheEncoderModeButResetsInAny) {
    ProfilesFolder folder;
    const QString path = folder.path;
    SettingsService& settings = *folder.settings;
    IniDocument reader = read_ini(path);
    // The raw bytes are kept so that the refused save can be shown to leave the file entirely
    // unchanged, which comparing single values would not prove.
    const QByteArray before = [&] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();

    SettingsState state =
        window_state(dts(), reader, {{"dts_settings", "Extract HD Track"}, {"dts_custom_cmd", "-x"}});
    // A refusal is told through the information text, which stays empty when a save goes through.
    const SaveResult refused =
        save_profile(dts(), state, test_tools(), ProgressView::Default, reader, settings);
    ASSERT_TRUE(refused.information);
    EXPECT_EQ(*refused.information, "You can only save 'DTS' settings if 'DTS Settings' is set to 'Encoder'");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
    file.close();

    // Choosing the encoder reloads the bitrate but leaves the custom arguments alone, so the "-x"
    // entered in the copy mode is still there to be saved. The bitrate has to be changed after the
    // mode, or the reload would replace it.
    change(dts(), state, reader, "dts_settings", kEncoder);
    change(dts(), state, reader, "dts_bitrate_spinbox", "2048");
    const SaveResult saved =
        save_profile(dts(), state, test_tools(), ProgressView::Default, reader, settings);
    EXPECT_FALSE(saved.information);
    EXPECT_TRUE(saved.written);
    EXPECT_EQ(read_ini(path).value_or(kDtsSection, "dts_bitrate"), "2048");
    EXPECT_EQ(read_ini(path).value_or(kDtsSection, "custom_command_line"), "-x");

    change(dts(), state, reader, "dts_settings", "Reduce to Core");
    // The reset is not given the window's state, so the mode cannot hold it back. It returns the
    // section to its defaults: 2048 becomes 448 and "-x" becomes empty.
    ASSERT_TRUE(reset_profile(dts(), reader, settings).ok());
    EXPECT_EQ(read_ini(path).value_or(kDtsSection, "dts_bitrate"), "448");
    EXPECT_EQ(read_ini(path).value_or(kDtsSection, "custom_command_line"), "");
}

class DtsStored : public ::testing::TestWithParam<StoredCase> {};

TEST_P(DtsStored, IsWrittenAndComesBack) {
    expect_stored_and_reopened("DTS", GetParam());
}

// The same value is named twice in a case, by its file key and by its control: 2048 entered in
// "dts_bitrate_spinbox" must stand in the file as "dts_bitrate" and be shown again on reopening.
// In the copy mode the entered "-x" is lost, and the 1024 already stored survives.
INSTANTIATE_TEST_SUITE_P(
    Cases, DtsStored,
    ::testing::Values(StoredCase{"EncoderModeSaves",
                                 {},
                                 {{"dts_settings", "DTS Encoder"},
                                  {"dts_bitrate_spinbox", "2048"},
                                  {"acodec_channel", "(Mono)"},
                                  {"acodec_atempo", "25 to 24"}},
                                 true,
                                 {{"dts_bitrate", "2048"}, {"dts_channel", "(Mono)"}, {"tempo", "25 to 24"}},
                                 {{"dts_bitrate_spinbox", "2048"}, {"acodec_channel", "(Mono)"}}},
                      // A copy mode saves nothing of its own: the file keeps its DTS values.
                      StoredCase{"CopyModeKeepsTheFile",
                                 {{"dts_bitrate", "1024"}},
                                 {{"dts_settings", "Extract HD Track"}, {"dts_custom_cmd", "-x"}},
                                 true,
                                 {{"dts_bitrate", "1024"}, {"custom_command_line", ""}},
                                 {{"dts_bitrate_spinbox", "1024"}, {"dts_custom_cmd", ""}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Dts, WindowLayout) {
    const CodecDescription& codec = dts();
    EXPECT_EQ(codec.title, "DTS Settings");
    EXPECT_EQ(codec.default_width, 550);
    EXPECT_EQ(codec.default_height, 420);
    // Rows 0 to 8 stretch, and the apply button sits in row 9 just below them, so a row added to
    // the window moves both expectations.
    EXPECT_EQ(codec.stretch_rows, QList<int>({0, 1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(codec.apply_cell.row, 9);
    EXPECT_EQ(codec.control("dts_settings")->choices.labels(),
              QStringList({"Reduce to Core", "Extract HD Track", "DTS Encoder"}));
    EXPECT_EQ(codec.control("acodec_channel")->choices.labels(), QStringList({"(Mono)", "2 (Stereo)"}));
    EXPECT_EQ(codec.control("acodec_samplerate")->choices.size(), 7);
    // These bounds decide which stored bitrates are accepted; the test of stored bitrates uses 100
    // and 4000 because they fall outside them.
    const SpinBoxRange& bitrate = codec.control("dts_bitrate_spinbox")->spin;
    EXPECT_EQ(bitrate.from, 250);
    EXPECT_EQ(bitrate.to, 3840);
    EXPECT_TRUE(bitrate.editable);
    expect_own_cells(codec);
}
