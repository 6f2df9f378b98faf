/*
 * Checks how a codec's settings travel between profiles.ini and a SettingsState, with AC3 as the
 * example codec. The load cases work on documents in memory. The fixture cases start from a real
 * profiles.ini in a temporary folder, save or reset through the settings service, and then read
 * the file again from disk. What they compare is therefore what was written, not what `reader`
 * still holds.
 */
#include "codec_fixtures.h"
#include "core/settings/ini_file.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

using namespace sonabrel;
using namespace sonabrel::testing;

namespace {

// Spelled out here instead of taken from the description's profile_section, so a changed section
// name fails these tests.
const QString kAc3Section = "FFMPEG AC3 - SETTINGS";

// The lookup gives null for an unknown label, so "AC3" has to stay registered. The result refers
// to the registered description itself; a test that wants to alter it takes a copy first.
const CodecDescription& profile_ac3() {
    return *codec_description("AC3");
}

// Raw bytes, so a comparison also sees line endings and blanks that reading the file as an ini
// document could hide. A file that can't be opened gives an empty array.
QByteArray read_bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// `path` and `settings` are initialised from `folder`, which must stay declared before them.
// GoogleTest builds a new fixture for each case, so each starts from its own freshly created file.
class CodecProfile : public ::testing::Test {
protected:
    // The folder's constructor has already written the creation defaults by now, so `reader` holds
    // a full set of sections.
    void SetUp() override { reader = read_ini(path); }

    ProfilesFolder folder;
    QString path = folder.path;
    // The folder owns the service; this reference is valid only as long as `folder` lives.
    SettingsService& settings = *folder.settings;
    IniDocument reader;
};

}  // namespace

// Each test file's cases are its own (other files have cases of the same name).
namespace {

// `key` and `stored` are the file's side, `variable` and `loaded` the window's. The two sides name
// the same setting differently: ac3_bitrate in the file becomes acodec_bitrate in the state.
struct ProfileLoadCase {
    const char* name;
    const char* key;
    const char* stored;
    const char* variable;
    const char* loaded;
};

class ProfileLoad : public ::testing::TestWithParam<ProfileLoadCase> {};

}  // namespace

TEST_P(ProfileLoad, KeepsWhatTheControlCanShowAndFallsBackOtherwise) {
    // Starting from the full defaults leaves one key under test in each row, and gives a rejected
    // value its default to fall back to.
    IniDocument document = created_profiles();
    document.set(kAc3Section, GetParam().key, GetParam().stored);
    const SettingsState state = load_settings(profile_ac3(), document, two_tracks());
    EXPECT_EQ(state.value(GetParam().variable), GetParam().loaded);
}

// A rejected value becomes the default: "999k" gives "224k" and "25.0" gives "0.0". An accepted
// one keeps its spelling, so "0" does not turn into "0.0". The tempo row stores a label that
// exists and still loads as "Original", because the load passes that key over. The row names
// become test names, so they must be unique and free of blanks.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileLoad,
    ::testing::Values(ProfileLoadCase{"KnownLabel", "ac3_bitrate", "640k", "acodec_bitrate", "640k"},
                      ProfileLoadCase{"UnknownLabel", "ac3_bitrate", "999k", "acodec_bitrate", "224k"},
                      ProfileLoadCase{"LabelsAreCaseSensitive", "ac3_channel", "2 (stereo)", "acodec_channel",
                                      "Original"},
                      ProfileLoadCase{"VolumeTextKept", "ffmpeg_volume", "-7.5", "ffmpeg_volume", "-7.5"},
                      ProfileLoadCase{"HandEditedZeroKept", "ffmpeg_volume", "0", "ffmpeg_volume", "0"},
                      ProfileLoadCase{"VolumeNotANumber", "ffmpeg_volume", "loud", "ffmpeg_volume", "0.0"},
                      ProfileLoadCase{"VolumeOutOfRange", "ffmpeg_volume", "25.0", "ffmpeg_volume", "0.0"},
                      ProfileLoadCase{"VolumeAtTheEdge", "ffmpeg_volume", "-20.0", "ffmpeg_volume", "-20.0"},
                      ProfileLoadCase{"DolbyOn", "dolbyprologicii", "\"aresample=matrix_encoding=dplii\"",
                                      "dolby_pro_logic_ii", "\"aresample=matrix_encoding=dplii\""},
                      ProfileLoadCase{"DolbyGarbage", "dolbyprologicii", "yes", "dolby_pro_logic_ii", ""},
                      ProfileLoadCase{"PercentSignsKept", "custom_command_line", "-metadata comment=100%",
                                      "ac3_custom_cmd", "-metadata comment=100%"},
                      ProfileLoadCase{"TempoIsNotLoaded", "tempo", "24 to 25", "acodec_atempo", "Original"}),
    [](const auto& info) { return std::string(info.param.name); });

// An empty document stands for a file with no sections at all, and the empty track table leaves no
// stream to select, hence the empty acodec_stream.
TEST(ProfileLoad, MissingKeysTakeTheirCreationDefaults) {
    const SettingsState state = load_settings(profile_ac3(), IniDocument(), {});
    EXPECT_EQ(state.value("acodec_bitrate"), "224k");
    EXPECT_EQ(state.value("ffmpeg_volume"), "0.0");
    EXPECT_EQ(state.value("acodec_stream"), "");
}

// The controls are built by hand, so each load rule is tested without a codec or a file. An empty
// optional means the stored text doesn't fit the control.
TEST(ProfileLoad, NumericRulesOfOtherControls) {
    ControlDescription whole;
    whole.kind = ControlKind::SpinBox;
    // The number is parsed and written anew, which turns "015" into "15". 15 is the last value
    // accepted, and "7.5" fails for not being whole.
    whole.spin = SpinBoxRange{0, 15, 1, 0, {}, true, true};
    whole.load = LoadRule::WholeNumber;
    EXPECT_EQ(loaded_value(whole, "015"), "15");
    EXPECT_EQ(loaded_value(whole, "7.5"), std::nullopt);
    EXPECT_EQ(loaded_value(whole, "16"), std::nullopt);

    // The lower bound itself is accepted, and the text is brought to one decimal: "-1" becomes
    // "-1.0".
    ControlDescription decimal = whole;
    decimal.spin = SpinBoxRange{-1, 1, 0.1, 1, {}, true, false};
    decimal.load = LoadRule::OneDecimal;
    EXPECT_EQ(loaded_value(decimal, "-1"), "-1.0");
    EXPECT_EQ(loaded_value(decimal, "x"), std::nullopt);

    // The file holds the value without its closing blank. The rule adds the blank before it
    // searches the list, so "96k" finds "96k " while "97k " isn't there.
    ControlDescription listed = whole;
    listed.spin = SpinBoxRange{0, 0, 1, 0, {"64k ", "96k "}, true, false};
    listed.load = LoadRule::AppendBlank;
    EXPECT_EQ(loaded_value(listed, "96k"), "96k ");
    EXPECT_EQ(loaded_value(listed, "97k"), std::nullopt);

    // A dot takes the place of the blank in the file, and the two functions must undo each other:
    // "-C " is stored as "-C." and loads as "-C ". Empty text is the off state, a valid value and
    // not a rejected one.
    ControlDescription check;
    check.kind = ControlKind::CheckButton;
    check.on_value = "-C ";
    check.load = LoadRule::DotsToBlanks;
    EXPECT_EQ(loaded_value(check, "-C."), "-C ");
    EXPECT_EQ(stored_value(check, "-C "), "-C.");
    EXPECT_EQ(loaded_value(check, ""), "");
}

TEST_F(CodecProfile, SaveWritesOnlyTheCodecsKeysIntoTheCurrentFile) {
    SettingsState state = load_settings(profile_ac3(), reader, two_tracks());
    state.set("acodec_bitrate", "448k");
    state.set("acodec_atempo", "24 to 25");
    // The outer blanks go when saving; the inner ones and the percent sign must survive.
    state.set("ac3_custom_cmd", "   -dialnorm -27 100%  ");
    // Another writer changes the file while the window is open.
    ASSERT_TRUE(write_ini_value(path, "Auto Encode", "codec", "AAC").ok());
    ASSERT_TRUE(write_ini_value(path, "FFMPEG AAC - SETTINGS", "aac_bitrate", "256").ok());

    // `reader` was read before the two outside writes. A save that wrote it back whole would lose
    // both of them, so the keys have to go into the file as it is now.
    const SaveResult result =
        save_profile(profile_ac3(), state, test_tools(), ProgressView::Default, reader, settings);
    EXPECT_TRUE(result.written);
    EXPECT_FALSE(result.error);
    EXPECT_FALSE(result.information);

    const IniDocument file = read_ini(path);
    EXPECT_EQ(file.value_or(kAc3Section, "ac3_bitrate"), "448k");
    EXPECT_EQ(file.value_or(kAc3Section, "tempo"), "24 to 25");
    EXPECT_EQ(file.value_or(kAc3Section, "custom_command_line"), "-dialnorm -27 100%");
    EXPECT_EQ(file.value_or("Auto Encode", "codec"), "AAC");
    EXPECT_EQ(file.value_or("FFMPEG AAC - SETTINGS", "aac_bitrate"), "256");
    // Compares the whole list, so a key too many fails as well as a missing one.
    EXPECT_EQ(file.keys(kAc3Section), profile_keys(profile_ac3()));

    const SettingsState reopened = load_settings(profile_ac3(), file, two_tracks());
    EXPECT_EQ(reopened.value("ac3_custom_cmd"), "-dialnorm -27 100%");
    EXPECT_EQ(reopened.value("acodec_bitrate"), "448k");
}

// A volume other than the default already takes up one -af filter, so the custom command's own -af
// is the second.
TEST_F(CodecProfile, SecondFilterLeavesTheFileByteIdenticalUntilFixed) {
    SettingsState state = load_settings(profile_ac3(), reader, two_tracks());
    state.set("ffmpeg_volume", "5.0");
    state.set("ac3_custom_cmd", "-af \"atempo=0.5\"");
    const QByteArray before = read_bytes(path);

    const SaveResult blocked =
        save_profile(profile_ac3(), state, test_tools(), ProgressView::Default, reader, settings);
    ASSERT_TRUE(blocked.error);
    EXPECT_EQ(
        *blocked.error,
        "You cannot use multiple \"-af\" filter commands at once. Instead combine the commands separated by "
        "a comma.\nExample:\n\n-af \"volume=0.1\",\"atempo=23.976/24\"");
    EXPECT_FALSE(blocked.written);
    EXPECT_EQ(read_bytes(path), before);

    // The same state and reader are used again: after a refused save, correcting the field is
    // enough.
    state.set("ac3_custom_cmd", "");
    EXPECT_TRUE(
        save_profile(profile_ac3(), state, test_tools(), ProgressView::Default, reader, settings).written);
    EXPECT_EQ(read_ini(path).value_or(kAc3Section, "ffmpeg_volume"), "5.0");
}

TEST_F(CodecProfile, ResetStoresTheResetDefaults) {
    SettingsState state = load_settings(profile_ac3(), reader, two_tracks());
    state.set("acodec_bitrate", "640k");
    state.set("acodec_channel", "2 (Stereo)");
    state.set("dolby_pro_logic_ii", kDolbyProLogicIIOn);
    // Values other than the defaults have to be in the file first, or the reset would have nothing
    // visible to change.
    ASSERT_TRUE(
        save_profile(profile_ac3(), state, test_tools(), ProgressView::Default, reader, settings).written);
    ASSERT_TRUE(write_ini_value(path, "Auto Encode", "command", "-c:a aac ").ok());

    ASSERT_TRUE(reset_profile(profile_ac3(), reader, settings).ok());
    const IniDocument file = read_ini(path);
    // The expected values come from reset_default, not from the creation defaults the file began
    // with.
    for (const QString& key : profile_keys(profile_ac3())) {
        EXPECT_EQ(file.value_or(kAc3Section, key), reset_default(profile_ac3(), key)) << key.toStdString();
    }
    EXPECT_EQ(file.value_or("Auto Encode", "command"), "-c:a aac");
    const SettingsState reopened = load_settings(profile_ac3(), file, two_tracks());
    EXPECT_EQ(reopened.value("acodec_bitrate"), "224k");
    EXPECT_EQ(reopened.value("dolby_pro_logic_ii"), "");
}

// The codec's save hook can refuse part of a save with a message; the filter check still runs.
TEST_F(CodecProfile, SaveHookCanWithholdKeysAndInform) {
    // A copy, so the hook doesn't stay on the registered description that the other tests use.
    CodecDescription codec = profile_ac3();
    // Clearing the values leaves nothing to write, so the file keeps "224k" although the state
    // says "640k".
    codec.adjust_save = [](const SettingsState&, ProfileWrite& write) {
        write.values.clear();
        write.information = "not now";
    };
    SettingsState state = load_settings(codec, reader, two_tracks());
    state.set("acodec_bitrate", "640k");
    const SaveResult result =
        save_profile(codec, state, test_tools(), ProgressView::Default, reader, settings);
    EXPECT_EQ(result.information, "not now");
    EXPECT_EQ(read_ini(path).value_or(kAc3Section, "ac3_bitrate"), "224k");
}
