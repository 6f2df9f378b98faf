/*
 * Checks the AAC description from four sides: the command text it yields, the switch between
 * bitrate and quality, what is saved and loaded again, and the window's layout. Most tests build a
 * settings state from profile values plus a list of changes, then compare text made from that
 * state or values read back from it. Each test makes its own job or profile document, so no test
 * depends on another having run. The changes within a case are ordered, because switching the rate
 * mode reloads values that were set before it.
 */
#include "codec_changes.h"
#include "core/codecs/command_preview.h"
#include "core/commands/command_parser.h"

#include <gtest/gtest.h>

using namespace sonabrel;
using namespace sonabrel::testing;

namespace {

const QString kAacSection = "FFMPEG AAC - SETTINGS";
const QString kToggle = "aac_vbr_toggle";

// The result is dereferenced at once, so the name must be one that codec_description knows. Tests
// hold it by reference, which relies on the description outliving the call.
const CodecDescription& aac() {
    return *codec_description("AAC");
}

// Fixes the codec name and expects one and the same segment text for each form the helper covers.
// The ALAC rows cannot do this, because their final form has an extra blank.
SegmentCase aac_segment_row(const char* name, Changes changes, const char* segment) {
    return in_all_forms("AAC", name, std::move(changes), segment);
}

// Each segment ends in a blank so that the next part can be appended directly. In quality mode
// "-q:a 2.0" replaces "-b:a 192k"; the two never appear together. In the last row "7.1 (Surround)"
// becomes 8 channels, and "23.976 to 24" becomes the target over the source, 24/23.976, a speed-up
// of about 0.1 %. Volume and tempo share one -af option, joined by a comma.
INSTANTIATE_TEST_SUITE_P(
    Aac, CodecSegment,
    ::testing::Values(
        aac_segment_row("Defaults", {}, "-c:a aac -b:a 192k -sn -vn -map_chapters -1 -map_metadata -1 "),
        aac_segment_row("QualityWithStereo", {{kToggle, "-q:a "}, {"acodec_channel", "2 (Stereo)"}},
                        "-c:a aac -q:a 2.0 -ac 2 -sn -vn -map_chapters -1 -map_metadata -1 "),
        // The name loses its surrounding blanks and follows the custom arguments.
        aac_segment_row("TrackNameAfterCustomArguments",
                        {{"aac_custom_cmd", " -profile:a aac_low "}, {"aac_title", "   Director's Cut  "}},
                        "-c:a aac -b:a 192k -sn -vn -map_chapters -1 -map_metadata -1 -profile:a aac_low "
                        "-metadata:s:a:0 title=\"Director's Cut\" "),
        aac_segment_row("BlankTrackNameGivesNothing", {{"aac_title", "    "}},
                        "-c:a aac -b:a 192k -sn -vn -map_chapters -1 -map_metadata -1 "),
        aac_segment_row(
            "EverySetting",
            {{"aac_bitrate_spinbox", "799"},
             {"acodec_channel", "7.1 (Surround)"},
             {"acodec_samplerate", "22050 Hz"},
             {"ffmpeg_volume", "1.5"},
             {"acodec_atempo", "23.976 to 24"}},
            "-c:a aac -b:a 799k -ac 8 -ar 22050 -af \"volume=1.5dB\",\"atempo=24/23.976\" -sn -vn "
            "-map_chapters "
            "-1 -map_metadata -1 ")),
    segment_case_name);

}  // namespace

// The preview drops -sn, -vn and the two -map options for chapters and metadata, starts with the
// track's own -map, and has no blank at its end.
TEST(Aac, PreviewLeavesOutTheFixedOptions) {
    const JobDraft job = single_job("AAC");
    EXPECT_EQ(grab_mini_cmd_lines(aac(), window_state("AAC"), job.tools, job.progress_output_view),
              "-map 0:a:0 -c:a aac -b:a 192k");
    EXPECT_EQ(grab_mini_cmd_lines(aac(), window_state("AAC", {{"aac_title", " Main "}}), job.tools,
                                  job.progress_output_view),
              "-map 0:a:0 -c:a aac -b:a 192k -metadata:s:a:0 title=\"Main\"");
}

// A double quote in the name is doubled so the command reader still sees one argument.
TEST(Aac, TrackNameWithADoubleQuoteStaysOneArgument) {
    JobDraft job = single_job("AAC");
    job.file_output = "/out/a.mp4";
    const SettingsState state = window_state("AAC", {{"aac_title", "The \"Best\" Mix"}});
    // A round trip: the name is quoted into the full command line and then split again by the
    // command reader, so the test holds whichever way the quoting is done, as long as both sides
    // agree.
    const ParsedCommand parsed = parse_command(final_command(aac(), with_settings(job, state)));
    // This must stop the test on failure, since the next line takes the first stage and a failed
    // parse may have none.
    ASSERT_TRUE(parsed.ok()) << parsed.error.toStdString();
    const QStringList arguments = parsed.stages.first().arguments;
    EXPECT_TRUE(arguments.contains("title=The \"Best\" Mix")) << arguments.join('|').toStdString();
    // The options after the output file are still read as separate arguments. A quote that closed
    // too early or too late would disturb this tail as well as the name.
    EXPECT_EQ(arguments.last(), "-stats");
}

// The toggle's value is itself the option text: "-c:a " stands for bitrate mode and "-q:a " for
// quality mode, both with the blank at the end.
TEST(Aac, ToggleSwapsTheRateControlAndReloadsItFromTheProfile) {
    IniDocument reader = created_profiles();
    // Both values differ from the defaults, 192 and 2.0, so a reload from the profile can be told
    // from a reset to the default.
    reader.set(kAacSection, "aac_bitrate", "256");
    reader.set(kAacSection, "aac_vbr_quality", "1.2");
    SettingsState state = window_state(aac(), reader);
    EXPECT_EQ(state.value(kToggle), "-c:a ");
    EXPECT_TRUE(control_view(aac(), state, "aac_bitrate_spinbox").visible);
    EXPECT_FALSE(control_view(aac(), state, "aac_quality_spinbox").visible);

    // 101 goes into the state only; the profile still holds 256. Switching to quality and back
    // therefore ends at 256.
    change(aac(), state, reader, "aac_bitrate_spinbox", "101");
    change(aac(), state, reader, kToggle, "-q:a ");
    EXPECT_FALSE(control_view(aac(), state, "aac_bitrate_spinbox").visible);
    EXPECT_TRUE(control_view(aac(), state, "aac_quality_spinbox").visible);
    EXPECT_EQ(control_view(aac(), state, "aac_quality_spinbox").label, "VBR Quality :");
    EXPECT_EQ(state.value("aac_quality_spinbox"), "1.2");

    // The same check for the other rate: 4.0 is never saved, so after two more switches the
    // profile's 1.2 is back.
    change(aac(), state, reader, "aac_quality_spinbox", "4.0");
    change(aac(), state, reader, kToggle, "-c:a ");
    // The unsaved bitrate is gone.
    EXPECT_EQ(state.value("aac_bitrate_spinbox"), "256");
    change(aac(), state, reader, kToggle, "-q:a ");
    EXPECT_EQ(state.value("aac_quality_spinbox"), "1.2");
}

// An empty subclass gives these cases a suite name of their own, so that other codecs can use
// StoredCase without a clash.
class AacStored : public ::testing::TestWithParam<StoredCase> {};

TEST_P(AacStored, IsWrittenAndComesBack) {
    expect_stored_and_reopened("AAC", GetParam());
}

// In each row the changes run from top to bottom. In the second one the quality 1.0 is set while
// quality mode is on, and the switch back to bitrate mode discards it, so the file keeps "4" and
// the reopened window shows "4.0". The toggle is stored without its final blank, as "-q:a", and
// gets it back on loading.
INSTANTIATE_TEST_SUITE_P(
    Cases, AacStored,
    ::testing::Values(
        // Only the shown rate is saved; the hidden one keeps the file's value.
        StoredCase{
            "QualityModeLeavesTheBitrate",
            {},
            {{"aac_bitrate_spinbox", "320"}, {"aac_vbr_toggle", "-q:a "}, {"aac_quality_spinbox", "3.5"}},
            true,
            {{"aac_bitrate", "192"}, {"aac_vbr_quality", "3.5"}, {"aac_vbr_toggle", "-q:a"}},
            {{"aac_vbr_toggle", "-q:a "}, {"aac_quality_spinbox", "3.5"}}},
        StoredCase{"BitrateModeLeavesTheQuality",
                   {{"aac_vbr_quality", "4"}},
                   {{"aac_vbr_toggle", "-q:a "},
                    {"aac_quality_spinbox", "1.0"},
                    {"aac_vbr_toggle", "-c:a "},
                    {"aac_bitrate_spinbox", "256"}},
                   true,
                   {{"aac_bitrate", "256"}, {"aac_vbr_quality", "4"}, {"aac_vbr_toggle", "-c:a"}},
                   {{"aac_bitrate_spinbox", "256"}, {"aac_quality_spinbox", "4.0"}}},
        StoredCase{"TrackNameIsNotSaved",
                   {},
                   {{"aac_title", "Main"}, {"aac_custom_cmd", " -cutoff 15000 "}},
                   true,
                   {{"custom_command_line", "-cutoff 15000"}},
                   {{"aac_title", ""}, {"aac_custom_cmd", "-cutoff 15000"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Each test file's cases are its own (other files have cases of the same name).
namespace {

// One profile entry and its effect: the text stored under the key, and the text the named window
// variable must hold after loading. The two names can differ, as with aac_channel and
// acodec_channel.
struct AacLoadCase {
    const char* key;
    const char* stored;
    const char* variable;
    const char* loaded;
};

class AacLoad : public ::testing::TestWithParam<AacLoadCase> {};

}  // namespace

TEST_P(AacLoad, TakesWhatTheControlCanShowElseTheDefault) {
    IniDocument reader = created_profiles();
    reader.set(kAacSection, GetParam().key, GetParam().stored);
    EXPECT_EQ(window_state(aac(), reader).value(GetParam().variable), GetParam().loaded);
}

// Numbers are checked and then rewritten in the control's format: quality "2" loads as "2.0",
// while "5.5" and "good" fall back to 2.0. Bitrate 800 is accepted but 801 is not, and "96.5"
// fails because the rate is a whole number. A channel must match a full label, so "7.1" alone
// gives "Original". The cases have no names and are numbered by position, so a row added in the
// middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(
    Cases, AacLoad,
    ::testing::Values(AacLoadCase{"aac_vbr_quality", "2", "aac_quality_spinbox", "2.0"},
                      AacLoadCase{"aac_vbr_quality", "0.1", "aac_quality_spinbox", "0.1"},
                      AacLoadCase{"aac_vbr_quality", "good", "aac_quality_spinbox", "2.0"},
                      AacLoadCase{"aac_vbr_quality", "5.5", "aac_quality_spinbox", "2.0"},
                      AacLoadCase{"aac_bitrate", "96.5", "aac_bitrate_spinbox", "192"},
                      AacLoadCase{"aac_bitrate", "801", "aac_bitrate_spinbox", "192"},
                      AacLoadCase{"aac_bitrate", "800", "aac_bitrate_spinbox", "800"},
                      AacLoadCase{"aac_vbr_toggle", "-q:a", "aac_vbr_toggle", "-q:a "},
                      AacLoadCase{"aac_vbr_toggle", "on", "aac_vbr_toggle", "-c:a "},
                      AacLoadCase{"aac_channel", "7.1 (Surround)", "acodec_channel", "7.1 (Surround)"},
                      AacLoadCase{"aac_channel", "7.1", "acodec_channel", "Original"}));

TEST(Aac, WindowLayout) {
    const CodecDescription& codec = aac();
    EXPECT_EQ(codec.title, "AAC Settings");
    EXPECT_EQ(codec.default_width, 628);
    EXPECT_EQ(codec.default_height, 480);
    EXPECT_EQ(codec.apply_cell.row, 10);
    EXPECT_EQ(codec.control(kToggle)->label, " Variable\n Bit-Rate");
    // An empty key means that the control has no place in the profile, which is why the track name
    // comes back empty in the stored cases.
    EXPECT_EQ(codec.control("aac_title")->profile_key, "");
    EXPECT_EQ(codec.control("acodec_channel")->choices.size(), 9);
    EXPECT_EQ(codec.control("acodec_samplerate")->choices.size(), 10);
    expect_own_cells(codec, {"aac_bitrate_spinbox", "aac_quality_spinbox"});
}
