/*
 * These tests follow an output name from input file to finished path, and also cover the intake
 * steps that fill and reset the JobDraft. A codec selects a suffix such as "._new_.ac3",
 * set_auto_save_suffix joins it to the input's stem as a proposal, and update_video_output later
 * puts a tag built from the stream metadata where the "_new_" marker stood. The draft carries
 * file_input, encoder and file_output from one step to the next, so each test sets the fields its
 * step reads. Most paths exist only as text; a temporary folder is used where the presence of a
 * folder matters.
 */
#include "core/source/output_naming.h"
#include "core/draft/input_intake.h"
#include "core/draft/output_proposal.h"
#include "core/settings/ini_file.h"
#include "core/settings/ini_schema.h"
#include "core/settings/settings_service.h"
#include "core/source/name_tags.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

namespace sonabrel {
namespace {

// Builds a probed value together with its list of alternative texts. Leaving out the texts gives
// an empty list, which is enough for delays and plain channel counts.
ProbeField field(const char* value, QStringList texts = {}) {
    return {QString::fromUtf8(value), texts};
}

struct CodecCase {
    const char* codec;
    const char* suffix;
    const char* extension;
    const char* type_label;
};

class CodecOutputs : public ::testing::TestWithParam<CodecCase> {};

// The codec determines both the automatic suffix and the save dialog, so one row checks that the
// two agree on the extension. For AC3 the pattern is "*" plus ".ac3", that is "*.ac3".
TEST_P(CodecOutputs, SuffixAndSaveDialog) {
    const CodecCase& c = GetParam();
    EXPECT_EQ(auto_save_suffix(QString::fromLatin1(c.codec)), QString::fromLatin1(c.suffix));
    const std::optional<SaveDialogSpec> dialog = save_dialog_spec(QString::fromLatin1(c.codec));
    // A fatal assertion, because the lines below dereference the optional and must not run when it
    // is empty.
    ASSERT_TRUE(dialog.has_value());
    EXPECT_EQ(dialog->title, QStringLiteral("Select a Save Location"));
    EXPECT_EQ(dialog->default_extension, QString::fromLatin1(c.extension));
    EXPECT_EQ(dialog->type_label, QString::fromLatin1(c.type_label));
    EXPECT_EQ(dialog->pattern, QStringLiteral("*") + QString::fromLatin1(c.extension));
}

// The extension can't be derived from the codec name: AAC goes to .mp4, E-AC3 drops its hyphen,
// and FDK-AAC, QAAC and ALAC share .m4a and one label. A new codec needs a row of its own here.
INSTANTIATE_TEST_SUITE_P(EveryCodec, CodecOutputs,
                         ::testing::Values(CodecCase{"AAC", "._new_.mp4", ".mp4", "AAC"},
                                           CodecCase{"AC3", "._new_.ac3", ".ac3", "AC3"},
                                           CodecCase{"E-AC3", "._new_.eac3", ".eac3", "E-AC3"},
                                           CodecCase{"DTS", "._new_.dts", ".dts", "DTS"},
                                           CodecCase{"Opus", "._new_.opus", ".opus", "Opus"},
                                           CodecCase{"MP3", "._new_.mp3", ".mp3", "MP3"},
                                           CodecCase{"FDK-AAC", "._new_.m4a", ".m4a", "'AAC,' 'ALAC,'"},
                                           CodecCase{"QAAC", "._new_.m4a", ".m4a", "'AAC,' 'ALAC,'"},
                                           CodecCase{"ALAC", "._new_.m4a", ".m4a", "'AAC,' 'ALAC,'"},
                                           CodecCase{"FLAC", "._new_.flac", ".flac", "FLAC"}));

TEST(OutputNaming, NoSuffixOrDialogWithoutACodec) {
    // Both placeholder entries of the codec list and an unset string count as no codec. QString
    // compares null and empty as equal, so either satisfies the first check.
    for (const QString& value : {kSetCodec, kNoCodec, QString()}) {
        EXPECT_EQ(auto_save_suffix(value), QString());
        EXPECT_FALSE(save_dialog_spec(value).has_value());
    }
    // The filter joins the label and the pattern, here "E-AC3" and "*.eac3" in brackets.
    EXPECT_EQ(save_dialog_spec(QStringLiteral("E-AC3"))->filter(), QStringLiteral("E-AC3 (*.eac3)"));
}

TEST(OutputNaming, OnlyTheLastSuffixIsReplaced) {
    // Only the text from the last dot on is dropped: ".mkv" goes while ".part1" stays in the stem.
    EXPECT_EQ(replace_last_suffix(QStringLiteral("movie.part1.mkv"), QStringLiteral("._new_.ac3")),
              QStringLiteral("movie.part1._new_.ac3"));
    EXPECT_EQ(replace_last_suffix(QStringLiteral("movie"), QStringLiteral("._new_.flac")),
              QStringLiteral("movie._new_.flac"));
    // A dot at the very start belongs to the name and opens no suffix, so the whole of ".hidden"
    // is kept. Cutting there would leave an empty stem.
    EXPECT_EQ(replace_last_suffix(QStringLiteral(".hidden"), QStringLiteral("._new_.mp3")),
              QStringLiteral(".hidden._new_.mp3"));
}

class NamingInFolders : public ::testing::Test {
protected:
    QTemporaryDir temp;
    // Creates the folder and returns its path. mkpath also succeeds for a folder that already
    // exists, so a test can call this again with the same name just to get the path.
    QString folder(const QString& name) {
        QDir(temp.path()).mkpath(name);
        return QDir(temp.path()).filePath(name);
    }
};

TEST_F(NamingInFolders, ProposalLiesInTheConfiguredFolderOrBesideTheInput) {
    JobDraft state;
    // The input's folder is itself called "_new_", like the marker, so a search over the whole
    // path instead of the file name would show up. Only the folder is created; the film need not
    // exist.
    state.file_input = folder(QStringLiteral("_new_")) + QStringLiteral("/film.mkv");
    state.encoder = QStringLiteral("AC3");

    // kFileInputDirectory stands for the folder of the input, so film.mkv with AC3 becomes
    // film._new_.ac3 beside it. The expected paths use native separators, as the returned path
    // does.
    EXPECT_EQ(set_auto_save_suffix(state, kFileInputDirectory),
              QDir::toNativeSeparators(folder(QStringLiteral("_new_")) + "/film._new_.ac3"));
    // Besides returning the path, the call records the folder it settled on in the draft.
    EXPECT_EQ(state.autofilesave_dir_path, QDir::toNativeSeparators(folder(QStringLiteral("_new_"))));

    const QString out = folder(QStringLiteral("out"));
    EXPECT_EQ(set_auto_save_suffix(state, out), QDir::toNativeSeparators(out + QStringLiteral("/film._new_.ac3")));

    // A configured folder that is gone falls back to the input's folder.
    set_auto_save_suffix(state, temp.path() + QStringLiteral("/gone"));
    EXPECT_EQ(state.autofilesave_dir_path, QDir::toNativeSeparators(folder(QStringLiteral("_new_"))));
}

TEST_F(NamingInFolders, ConfiguredFolderIsReadFromConfigIni) {
    const Workspace workspace(temp.path());
    QDir(temp.path()).mkpath(QStringLiteral("Runtime"));
    ASSERT_TRUE(write_ini_value(workspace.config_ini(), QStringLiteral("output_path"), QStringLiteral("path"),
                                QStringLiteral("/srv/audio"))
                    .ok());
    // The service is constructed after the write and shares nothing with it but the workspace, so
    // the value can only have come through the file on disk.
    EXPECT_EQ(SettingsService(workspace).read(keys::output_path), QStringLiteral("/srv/audio"));
}

TEST(OutputNaming, TagReplacesOnlyTheMarkerOfTheAddedSuffix) {
    const QString tag = QStringLiteral("[Audio#2][eng][delay 0ms][chnl 6]");
    // The folder "_new_" stays as it is; only the marker between the dots of the file name gives
    // way to the tag.
    EXPECT_EQ(tag_output(QStringLiteral("/m/_new_/film._new_.ac3"), tag),
              QStringLiteral("/m/_new_/film.[Audio#2][eng][delay 0ms][chnl 6].ac3"));
    // With two markers in the name the last one is replaced, because that is the one the suffix
    // added. The first was already part of the input's own name.
    EXPECT_EQ(tag_output(QStringLiteral("/m/x._new_._new_.ac3"), tag),
              QStringLiteral("/m/x._new_.") + tag + ".ac3");
    // Already tagged, or chosen in the save dialog: unchanged.
    EXPECT_EQ(tag_output(QStringLiteral("/m/film.[Audio#1].ac3"), tag),
              QStringLiteral("/m/film.[Audio#1].ac3"));
    // Here the marker occurs only in a folder name. Replacing it would send the output to a
    // different folder.
    EXPECT_EQ(tag_output(QStringLiteral("/m/._new_.x/mine.ac3"), tag),
              QStringLiteral("/m/._new_.x/mine.ac3"));
    EXPECT_EQ(tag_output(QString(), tag), QString());
}

TEST(OutputNaming, TagCarriesTheElementsOnlyForSeveralStreams) {
    const QString language = QStringLiteral("[eng]"), delay = QStringLiteral("[delay 0ms]"),
                  channel = QStringLiteral("[chnl 6]");
    EXPECT_EQ(output_name_tag(1, 1, {}, {}, {}), QStringLiteral("[Audio#1]"));
    EXPECT_EQ(output_name_tag(3, 2, language, delay, channel),
              QStringLiteral("[Audio#2][eng][delay 0ms][chnl 6]"));
    // An empty element adds nothing, not even empty brackets. The track number is printed as given
    // and not checked against the stream count, so 12 appears even with a count of 2.
    EXPECT_EQ(output_name_tag(2, 12, {}, delay, {}), QStringLiteral("[Audio#12][delay 0ms]"));
}

TEST(OutputNaming, UpdateTagsOnceAndSkipsAfterACancelledPick) {
    JobDraft state;
    state.file_input = QStringLiteral("/nowhere/film.mkv");
    state.encoder = QStringLiteral("AC3");
    state.file_output = QStringLiteral("/nowhere/film._new_.ac3");
    // The first value is the total number of streams; the texts already carry their brackets, so
    // building the tag only has to join them.
    const NameElements elements{3, QStringLiteral("[eng]"), QStringLiteral("[delay 0ms]"), QStringLiteral("[chnl 6]")};

    ASSERT_TRUE(update_video_output(state, kFileInputDirectory, 2, elements));
    EXPECT_EQ(state.file_output, QStringLiteral("/nowhere/film.[Audio#2][eng][delay 0ms][chnl 6].ac3"));
    // autosavefilename follows the tagged name but without its folder and without ".ac3".
    EXPECT_EQ(state.autosavefilename, QStringLiteral("film.[Audio#2][eng][delay 0ms][chnl 6]"));
    // A second Apply keeps the first name.
    ASSERT_TRUE(update_video_output(state, kFileInputDirectory, 1, elements));
    // The second call asks for track 1, yet the name still says Audio#2: the first call used up
    // the marker, so there is nothing left to replace.
    EXPECT_EQ(state.file_output, QStringLiteral("/nowhere/film.[Audio#2][eng][delay 0ms][chnl 6].ac3"));

    state.encoder = kNoCodec;
    state.file_output.clear();
    // With no codec and no output path there is nothing to tag. The call reports false and leaves
    // file_output empty instead of making up a name.
    EXPECT_FALSE(update_video_output(state, kFileInputDirectory, 1, elements));
    EXPECT_EQ(state.file_output, QString());
}

struct DelayCase {
    const char* input;
    const char* source_delay;
    const char* video_delay;
    const char* expected;
};

class DelayElement : public ::testing::TestWithParam<DelayCase> {};

// The end of the input path decides which delay is used, and the other one is ignored even when it
// is the only one present.
TEST_P(DelayElement, SourceDelayForMp4VideoDelayOtherwise) {
    AudioTrackReport track;
    track.source_delay = field(GetParam().source_delay);
    track.video_delay = field(GetParam().video_delay);
    EXPECT_EQ(delay_element(track, QString::fromUtf8(GetParam().input)),
              QString::fromUtf8(GetParam().expected));
}

// The comparison with ".mp4" is case-sensitive, so clip.MP4 takes the video delay: "-21" and "12"
// give 12. An .mp4 without a source delay gives 0 and does not borrow the video delay of -5. "mp4"
// in a folder name has no effect, and a missing delay counts as 0.
INSTANTIATE_TEST_SUITE_P(Inputs, DelayElement,
                         ::testing::Values(DelayCase{"/a/clip.mp4", "-21", "", "[delay -21ms]"},
                                           DelayCase{"/a/clip.mp4", "0", "-5", "[delay 0ms]"},
                                           DelayCase{"/a/clip.mp4", "", "-5", "[delay 0ms]"},
                                           DelayCase{"/a/clip.MP4", "-21", "", "[delay 0ms]"},
                                           DelayCase{"/a/clip.MP4", "-21", "12", "[delay 12ms]"},
                                           DelayCase{"/a/mp4.d/clip.mkv", "-21", "0", "[delay 0ms]"},
                                           DelayCase{"/a/clip.mkv", "", "-5", "[delay -5ms]"},
                                           DelayCase{"/a/clip", "7", "", "[delay 0ms]"}));

TEST(NameElements, LanguageAndChannels) {
    AudioTrackReport track;
    // A track with no language at all is still marked, as "[und]".
    EXPECT_EQ(language_element(track), QStringLiteral("[und]"));
    // The tag takes "eng", the one three-character entry in the texts, and not the value "en" or
    // the longer "English".
    track.language = field("en", {"English", "English", "en", "eng", "en"});
    EXPECT_EQ(language_element(track), QStringLiteral("[eng]"));
    // The value "zxx" is set, but none of the texts has three characters. The element is then
    // empty rather than "[und]", which is kept for a track without a language.
    track.language = field("zxx", {"No linguistic content", "zx"});
    EXPECT_EQ(language_element(track), QString());

    EXPECT_EQ(channel_element(track), QString());
    track.channels = field("0");
    // A channel count of "0" is treated like a missing one, so the name never claims "[chnl 0]".
    EXPECT_EQ(channel_element(track), QString());
    track.channels = field("6", {"6 channels"});
    EXPECT_EQ(channel_element(track), QStringLiteral("[chnl 6]"));
}

// The file's own metadata cannot turn an output name into a path: a "/" in a tag stands as "_"
// (the first fuzz finding of the batch naming target: a language "../" and a delay "1/2").
TEST(NameElements, MetadataCannotAddAFolder) {
    AudioTrackReport track;
    // "../" is three characters long, so it passes as a language entry and reaches the replacement
    // of "/".
    track.language = field("../", {"../"});
    track.video_delay = field("1/2");
    track.channels = field("2/", {"2/"});
    EXPECT_EQ(language_element(track), QStringLiteral("[.._]"));
    EXPECT_EQ(delay_element(track, "/a/clip.mkv"), QStringLiteral("[delay 1_2ms]"));
    EXPECT_EQ(channel_element(track), QStringLiteral("[chnl 2_]"));

    MediaReport report;
    report.readable = true;
    report.audio_count = 2;
    // Two audio streams are needed here, since a report with a single stream leaves the elements
    // empty and the metadata would never reach the name.
    report.audio = {track, track};
    JobDraft state;
    state.encoder = QStringLiteral("AC3");
    state.file_output = QStringLiteral("/out/film._new_.ac3");
    // The two calls count differently: index 0 in the report is track number 1 in the tag.
    ASSERT_TRUE(update_video_output(state, kFileInputDirectory, 1, read_name_elements(report, 0, "/a/film.mkv")));
    // The two slashes are those of "/out/". A third would mean that metadata had added a folder
    // level.
    EXPECT_EQ(state.file_output.count(QLatin1Char('/')), 2) << state.file_output.toStdString();
}

TEST(NameElements, ReadOnlyForInputsWithSeveralStreams) {
    AudioTrackReport track;
    track.channels = field("2");
    MediaReport report;
    report.readable = true;
    report.audio_count = 1;
    report.audio = {track};

    const QString input = QStringLiteral("/a/song.flac");
    NameElements elements = read_name_elements(report, 0, input);
    EXPECT_EQ(elements.total_streams, 1);
    // The track does have a channel count, but with one stream in all there is nothing to tell
    // apart, so even that is left out.
    EXPECT_EQ(elements.channel + elements.language + elements.delay, QString());

    report.video_count = 1;
    report.menu_count = 1;
    elements = read_name_elements(report, 0, input);
    // Video and menu streams count too: 1 audio + 1 video + 1 menu = 3. A single audio track
    // therefore gets its elements once the file holds anything else.
    EXPECT_EQ(elements.total_streams, 3);
    EXPECT_EQ(elements.language + elements.delay + elements.channel, QStringLiteral("[und][delay 0ms][chnl 2]"));
    // A track the report does not hold leaves the elements empty.
    elements = read_name_elements(report, 5, input);
    EXPECT_EQ(elements.language + elements.delay + elements.channel, QString());
}

TEST(InputIntake, AcceptsAudioAndRefusesTheRest) {
    JobDraft state;
    MediaReport report;
    report.readable = true;
    report.audio_count = 2;
    // Left over from an earlier input. Accepting a new file must clear the output and set the
    // encoder back to its placeholder, or the old name would be used for the new input.
    state.file_output = QStringLiteral("old");
    state.encoder = QStringLiteral("MP3");
    EXPECT_TRUE(file_input_check(state, QStringLiteral("/a/b c.mkv"), report).accepted());
    EXPECT_EQ(state.file_input_quoted, QStringLiteral("\"/a/b c.mkv\""));
    EXPECT_EQ(state.track_count, 2);
    EXPECT_EQ(state.file_output, QString());
    EXPECT_EQ(state.encoder, kSetCodec);

    report.audio_count.reset();
    const InputVerdict no_audio = file_input_check(state, QStringLiteral("/a/notes.txt"), report);
    EXPECT_EQ(no_audio.kind, InputVerdict::Kind::no_audio);
    EXPECT_EQ(no_audio.title, QStringLiteral("No Audio Streams"));
    EXPECT_EQ(no_audio.message, QStringLiteral("\"/a/notes.txt\":\n\nDoes not contain any audio streams!"));
    // A refused input also removes the one accepted before, so no later step can work with a file
    // that the message just turned down.
    EXPECT_EQ(state.file_input, QString());
    EXPECT_EQ(state.track_count, 0);

    // The audio count is still unset from the step above, yet the verdict is "unreadable": that
    // check comes first, because a file that could not be read says nothing about its streams.
    report.readable = false;
    report.error = QStringLiteral("Permission denied");
    const InputVerdict unreadable = file_input_check(state, QStringLiteral("/a/locked.mkv"), report);
    EXPECT_EQ(unreadable.kind, InputVerdict::Kind::unreadable);
    EXPECT_EQ(unreadable.title, QStringLiteral("Error"));
    EXPECT_EQ(unreadable.message,
              QStringLiteral("\"/a/locked.mkv\":\n\nCould not be read: Permission denied"));
}

TEST(InputIntake, CodecPickBuildsTableAndProposal) {
    JobDraft state;
    state.file_input = QStringLiteral("/music/movie");
    state.track_count = 2;
    state.encoder = QStringLiteral("FLAC");
    MediaReport report;
    report.audio = {AudioTrackReport{}, AudioTrackReport{}};
    // Only the second track has details. The first must still get its own, empty, entry in t_info,
    // or the entries would no longer line up with the track numbers.
    report.audio[1].channels = field("2");
    encoder_changed(state, report, kFileInputDirectory);
    EXPECT_EQ(state.batch_mode, BatchMode::Single);
    EXPECT_EQ(state.t_info, (QStringList{QString(), QStringLiteral("Chnl: 2  |")}));
    ASSERT_EQ(state.acodec_stream_track_counter.size(), 2);
    // Labels count from 1, so index 1 is "Track #2", followed by that track's t_info text.
    EXPECT_EQ(state.acodec_stream_track_counter[1].label, QStringLiteral("Track #2  |  Chnl: 2  |"));
    EXPECT_EQ(state.file_output, QDir::toNativeSeparators(QStringLiteral("/music/movie._new_.flac")));
    EXPECT_EQ(state.autosavefilename, QStringLiteral("movie._new_.flac"));

    state.encoder = kSetCodec;
    state.file_output.clear();
    // With the placeholder instead of a codec there is no suffix, so no output path is proposed.
    encoder_changed(state, report, kFileInputDirectory);
    EXPECT_EQ(state.file_output, QString());
}

TEST(InputIntake, DropTakesTheFirstLocalFileAndIgnoresFolders) {
    QTemporaryDir temp;
    // The file is never created, so a local path that does not exist is still taken; only an
    // existing folder is refused.
    const QString first = temp.filePath(QStringLiteral("a b.mkv"));
    EXPECT_EQ(dropped_input({QUrl::fromLocalFile(first), QUrl::fromLocalFile(temp.filePath("c.mkv"))}),
              first);
    // The folder comes first and ends the matter: the file after it is not picked up in its place.
    EXPECT_FALSE(dropped_input({QUrl::fromLocalFile(temp.path()), QUrl::fromLocalFile(first)}).has_value());
    EXPECT_FALSE(dropped_input({QUrl(QStringLiteral("https://example.com/a.mkv"))}).has_value());
    EXPECT_FALSE(dropped_input({}).has_value());
}

}  // namespace
}  // namespace sonabrel

namespace sonabrel {
namespace {

// Names that once broke the proposal: each stays a file name in its folder, and the tagged name
// fits the file-system limit with its tags and suffix whole.
struct ProposalCase {
    const char* name;
    QString input;
    QString expected_output;
};

// GoogleTest finds this overload through the argument's namespace and prints the case name in
// place of a dump of the object's bytes.
void PrintTo(const ProposalCase& c, std::ostream* os) {
    *os << c.name;
}

// Equals the tag the test below builds from its elements for track 2. It is 33 characters, all
// ASCII, so characters and bytes agree in the length sums of the cases.
const QString kTag = QStringLiteral("[Audio#2][eng][delay 0ms][chnl 6]");

class TaggedProposal : public ::testing::TestWithParam<ProposalCase> {};

TEST_P(TaggedProposal, StaysInTheInputFolderAndFits) {
    JobDraft state;
    state.file_input = GetParam().input;
    state.encoder = QStringLiteral("AC3");
    // The proposal has to be stored first, since update_video_output looks in file_output for the
    // marker to replace.
    state.file_output = set_auto_save_suffix(state, kFileInputDirectory);
    const NameElements elements{3, QStringLiteral("[eng]"), QStringLiteral("[delay 0ms]"), QStringLiteral("[chnl 6]")};
    ASSERT_TRUE(update_video_output(state, kFileInputDirectory, 2, elements));
    EXPECT_EQ(state.file_output, GetParam().expected_output);
    const QString name = state.file_output.mid(state.file_output.lastIndexOf(QLatin1Char('/')) + 1);
    // The limit is measured in UTF-8 bytes, not in QString units: one wide character is one unit
    // but three bytes.
    EXPECT_LE(name.toUtf8().size(), kMaxFileNameBytes);
}

// The stem may use 255 - 1 - 33 - 4 = 217 bytes, after the dot, the tag and ".ac3". ASCII fills
// this exactly, for 255 in all. Three-byte characters fit 217 / 3 = 72 times and four-byte ones
// 217 / 4 = 54 times; both take 216 bytes, for a name of 254.
INSTANTIATE_TEST_SUITE_P(
    Names, TaggedProposal,
    ::testing::Values(
        ProposalCase{"colon_first", "/m/:film.mkv", "/m/:film." + kTag + ".ac3"},
        ProposalCase{"longest_ascii_name", "/m/" + QString(251, 'a') + ".mkv",
                     "/m/" + QString(255 - 1 - kTag.size() - 4, 'a') + "." + kTag + ".ac3"},
        // Three bytes a character: the stem is cut at a character boundary, below the limit.
        ProposalCase{"longest_name_of_wide_characters", "/m/" + QString(83, QChar(0x4E2D)) + ".mkv",
                     "/m/" + QString((255 - 1 - kTag.size() - 4) / 3, QChar(0x4E2D)) + "." + kTag + ".ac3"},
        // Four bytes a character, two UTF-16 units: a pair is never split.
        ProposalCase{"longest_name_of_surrogate_pairs", "/m/" + QString::fromUtf8("🎵").repeated(62) + ".mkv",
                     "/m/" + QString::fromUtf8("🎵").repeated((255 - 1 - kTag.size() - 4) / 4) + "." + kTag +
                         ".ac3"}));

TEST(OutputNaming, FittingKeepsShortNamesAndJoinsAnyNameIntoItsFolder) {
    EXPECT_EQ(fit_file_name(QStringLiteral("film"), QStringLiteral(".ac3")), QStringLiteral("film.ac3"));
    // The ending alone is over the limit, so no cut of the stem could make the name fit. Both
    // parts come back whole.
    EXPECT_EQ(fit_file_name(QString(300, 'a'), QString(300, 't')), QString(300, 'a') + QString(300, 't'));
    // Qt reads a path starting with ":" as a resource path and treats it as absolute, so
    // QDir::filePath would drop the folder. The join therefore has to be plain text.
    EXPECT_EQ(path_in_folder(QStringLiteral("/m"), QStringLiteral(":a.ac3")), QStringLiteral("/m/:a.ac3"));
    EXPECT_EQ(path_in_folder(QStringLiteral("/"), QStringLiteral(":a.ac3")), QStringLiteral("/:a.ac3"));
    // The folder already ends in "/", so none is added, and the name's own slash cannot replace
    // the folder: the result still lies under /m.
    EXPECT_EQ(path_in_folder(QStringLiteral("/m/"), QStringLiteral("/etc")), QStringLiteral("/m//etc"));
}

}  // namespace
}  // namespace sonabrel
