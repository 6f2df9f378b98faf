/*
 * Compares the text made from audio track reports with exact expected strings, spaces and newlines
 * included. Three outputs are covered: a one-line menu body per track, a table pairing each label
 * with an FFmpeg -map fragment, and a multi-line block between two rules. ac3_track gives a full
 * report, while other tests start from an empty AudioTrackReport and set only the fields they
 * study. The table's labels and fragments are also read back to the zero-based index they came
 * from.
 */
#include "core/source/stream_blocks.h"
#include "core/source/stream_menu.h"
#include "core/source/track_table.h"

#include <gtest/gtest.h>

#include <QString>

namespace sonabrel {
namespace {

// Leaving out the texts gives a field with a raw value but no display form, which some elements
// accept and others need.
ProbeField label_field(const char* value, QStringList texts = {}) {
    return {QString::fromUtf8(value), texts};
}

// A six-channel AC-3 track as MediaInfo reports it for an MKV.
AudioTrackReport ac3_track() {
    AudioTrackReport track;
    // Counted from zero: the block for this track prints it as Track# 2.
    track.stream_identifier = label_field("1");
    track.format = label_field("AC-3", {"AC-3"});
    track.commercial_name = label_field("Dolby Digital");
    track.channels = label_field("6", {"6 channels"});
    track.channel_layout = label_field("L R C LFE Ls Rs");
    track.bit_rate_mode = label_field("CBR", {"Constant"});
    track.bit_rate = label_field("448000", {"448 kb/s"});
    track.sampling_rate = label_field("48000", {"48.0 kHz"});
    track.duration = label_field("1024.000000", {"1 s 24 ms", "1 s 24 ms", "1 s 24 ms", "00:00:01.024"});
    track.delay = label_field("0", {"00:00:00.000"});
    track.video_delay = label_field("0");
    track.language = label_field("en", {"English", "English", "en", "eng", "en"});
    // The figures agree: 448000 bits per second for 1.024 seconds is 458752 bits, or 57344 bytes,
    // which is 56 KiB. Only the fifth text has two decimals, so 56.00 KiB in the output shows
    // which entry was taken.
    track.stream_size = label_field("57344", {"56.0 KiB (57%)", "56 KiB", "56 KiB", "56.0 KiB", "56.00 KiB"});
    track.bit_depth = label_field("32", {"32 bits"});
    track.compression_mode = label_field("Lossy", {"Lossy"});
    track.default_flag = label_field("Yes", {"Yes"});
    track.forced = label_field("No", {"No"});
    return track;
}

// Builds one expected block row, with the label padded to 30 columns. leftJustified does not cut,
// so a longer label would push the colon to the right.
QString line(const char* label, const char* value) {
    return QString::fromUtf8(label).leftJustified(30) + QStringLiteral(": ") + QString::fromUtf8(value);
}

// Elements draw on different sides of a field: CBR and the 32 of 32-bit are raw values, 448 kb/s
// is a text, and the format is lower-cased into brackets after the commercial name. The zero
// delay, compression mode and flags add nothing.
TEST(StreamMenu, FullTrackGivesEveryElementInOrderEndingInBar) {
    EXPECT_EQ(stream_menu_body(ac3_track()),
              QStringLiteral("Dolby Digital - (ac-3)  |  Chnl: 5.1  |  CBR  |  448 kb/s  |  48.0 kHz  |  "
                             "1 s 24 ms  |  English  |  56.00 KiB  |  32-bit  |"));
}

TEST(StreamMenu, LeavesOutWhatIsNotReported) {
    AudioTrackReport track;
    EXPECT_EQ(stream_menu_body(track), QString());
    track.channels = label_field("2");
    EXPECT_EQ(stream_menu_body(track), QStringLiteral("Chnl: 2  |"));
    // The bit rate mode needs its text form too; the stream size needs its fifth.
    track.bit_rate_mode = label_field("VBR");
    // Four texts are one short of the entry needed, so the element is dropped instead of falling
    // back to another text.
    track.stream_size = label_field("100", {"1", "2", "3", "4"});
    EXPECT_EQ(stream_menu_body(track), QStringLiteral("Chnl: 2  |"));
}

TEST(StreamMenu, ShowsANonZeroDelayOnly) {
    AudioTrackReport track;
    track.delay = label_field("0");
    EXPECT_EQ(stream_menu_body(track), QString());
    // The raw value is printed with its sign and ms attached; no text form is needed.
    track.delay = label_field("-21");
    EXPECT_EQ(stream_menu_body(track), QStringLiteral("-21ms  |"));
}

class ChannelNames : public ::testing::TestWithParam<std::pair<const char*, const char*>> {};

// Counts of 8, 6 and 3 get their last channel moved behind the point, as in 5.1; the other counts
// listed come back unchanged.
TEST_P(ChannelNames, NameLayoutsOfThreeSixAndEight) {
    EXPECT_EQ(channel_text(QString::fromLatin1(GetParam().first)), QString::fromLatin1(GetParam().second));
}

INSTANTIATE_TEST_SUITE_P(Counts, ChannelNames,
                         ::testing::Values(std::pair{"8", "7.1"}, std::pair{"6", "5.1"},
                                           std::pair{"3", "2.1"}, std::pair{"2", "2"}, std::pair{"1", "1"},
                                           std::pair{"16", "16"}));

TEST(StreamMenu, CutsTitlesLongerThanFortyCharactersToTwenty) {
    AudioTrackReport track;
    const QString forty = QString(40, QLatin1Char('t'));
    track.title = {forty, {}};
    EXPECT_EQ(stream_menu_body(track), forty + QStringLiteral("  |"));
    // These 40 characters take 41 bytes in UTF-8, so a limit counted in bytes would wrongly cut
    // the title.
    track.title = {QStringLiteral("Commentaire du réalisateur, version long"), {}};  // 40 with é
    EXPECT_EQ(stream_menu_body(track), track.title.value + QStringLiteral("  |"));
    track.title = {QStringLiteral("Commentaire du réalisateur, version longue"), {}};  // 42
    EXPECT_EQ(stream_menu_body(track), QStringLiteral("Commentaire du réali...  |"));
    // Characters outside the basic plane count once and are never split.
    track.title = {QString::fromUtf8("\U0001F3B5").repeated(41), {}};
    // Each character here takes two QChar units. The cut keeps 20 characters, which is 40 units;
    // cutting at 20 units would leave only ten of them.
    EXPECT_EQ(stream_menu_body(track),
              QString::fromUtf8("\U0001F3B5").repeated(20) + QStringLiteral("...  |"));
}

TEST(StreamMenu, OneBodyPerAudioTrackInOrder) {
    MediaReport report;
    report.audio = {ac3_track(), AudioTrackReport{}};
    report.audio[1].channels = label_field("2");
    EXPECT_EQ(stream_menu(report),
              (QStringList{stream_menu_body(ac3_track()), QStringLiteral("Chnl: 2  |")}));
}

TEST(TrackTable, LabelsAndFragmentsInTrackOrder) {
    // Labels count from one and fragments from zero, as FFmpeg does, so the first row pairs Track
    // #1 with 0:a:0. The second argument sets the number of rows, not the list of bodies.
    const TrackTable table = build_track_table({QStringLiteral("AAC - (aac)  |"), QStringLiteral("x  |")}, 2);
    ASSERT_EQ(table.size(), 2);
    EXPECT_EQ(table[0].label, QStringLiteral("Track #1  |  AAC - (aac)  |"));
    EXPECT_EQ(table[0].fragment, QStringLiteral(" -map 0:a:0 "));
    EXPECT_EQ(table[1].label, QStringLiteral("Track #2  |  x  |"));
    EXPECT_EQ(table[1].fragment, QStringLiteral(" -map 0:a:1 "));
    // More tracks than bodies (a file that changed between two reads) still gives every track.
    EXPECT_EQ(build_track_table({}, 1).value(0).label, QStringLiteral("Track #1  |  "));
}

TEST(TrackTable, EveryIndexOfTwelveTracksRoundTripsFromBothSides) {
    const TrackTable table = build_track_table({}, 12);
    // Going past nine matters: a reader that took one digit would turn Track #12 into index 0 and
    // 0:a:11 into index 1.
    for (int index = 0; index < 12; ++index) {
        EXPECT_EQ(track_index_from_label(table[index].label), index);
        EXPECT_EQ(track_index_from_fragment(table[index].fragment), index);
    }
    EXPECT_EQ(table[11].label, QStringLiteral("Track #12  |  "));
    EXPECT_EQ(table[11].fragment, QStringLiteral(" -map 0:a:11 "));
}

TEST(TrackTable, IndexReadersTakeTheWholeNumberOrNothing) {
    // Only the number right after the leading Track # counts; the #2 inside the title text is
    // ignored.
    EXPECT_EQ(track_index_from_label(QStringLiteral("Track #103  |  Opus #2 - (opus)  |")), 102);
    EXPECT_EQ(track_index_from_label(QStringLiteral("Track #2   (eng, AC-3, chnl 6)")), 1);
    EXPECT_EQ(track_index_from_fragment(QStringLiteral(" -map 0:a:250 ")), 250);
    EXPECT_EQ(track_index_from_fragment(QStringLiteral("-map 0:a:7")), 7);
    // Zero is refused because taking one off would give index -1.
    EXPECT_FALSE(track_index_from_label(QStringLiteral("Track #0")).has_value());
    EXPECT_FALSE(track_index_from_label(QStringLiteral("Track one")).has_value());
    EXPECT_FALSE(track_index_from_fragment(QStringLiteral(" -map 0:a: ")).has_value());
    EXPECT_FALSE(track_index_from_fragment(QString()).has_value());
}

// Some rows join two sources: the channel name with the layout, and the raw rate mode with its
// text. Bit Depth shows the text 32 bits, where the menu writes 32-bit. A blank line follows the
// closing rule.
TEST(StreamBlocks, FullTrackBlockLayout) {
    const QString rule(80, QLatin1Char('#'));
    const QString expected =
        rule + QLatin1Char('\n') +                                     //
        line("Track#", "2") + QLatin1Char('\n') +                      //
        line("Codec", "Dolby Digital - (ac-3)") + QLatin1Char('\n') +  //
        line("Channels", "5.1 - L R C LFE Ls Rs") + QLatin1Char('\n') +
        line("Bit rate mode", "CBR / Constant") + QLatin1Char('\n') + line("Bit rate", "448 kb/s") +
        QLatin1Char('\n') + line("Sampling Rate", "48.0 kHz") + QLatin1Char('\n') +
        line("Duration", "1 s 24 ms") + QLatin1Char('\n') + line("Language", "English") + QLatin1Char('\n') +
        line("Stream size", "56.00 KiB") + QLatin1Char('\n') + line("Bit Depth", "32 bits") +
        QLatin1Char('\n') + line("Compression", "Lossy") + QLatin1Char('\n') +  //
        line("Default", "Yes") + QLatin1Char('\n') +                            //
        line("Forced", "No") + QLatin1Char('\n') + rule + QStringLiteral("\n\n");
    EXPECT_EQ(stream_block(ac3_track()), expected);
    EXPECT_TRUE(
        line("Codec", "x").startsWith(QStringLiteral("Codec") + QString(25, QLatin1Char(' ')) + ": "));
}

TEST(StreamBlocks, WithoutForcedFlagAnEmptyLineComesBeforeTheClosingRule) {
    AudioTrackReport track;
    track.channels = label_field("2");
    const QString rule(80, QLatin1Char('#'));
    // The first newline ends the Channels row and the second makes the empty line. Without a
    // layout the row holds the channel name alone.
    EXPECT_EQ(stream_block(track), rule + QLatin1Char('\n') + line("Channels", "2") + QStringLiteral("\n\n") +
                                       rule + QStringLiteral("\n\n"));
    EXPECT_EQ(stream_block(AudioTrackReport{}),
              rule + QStringLiteral("\n\n") + rule + QStringLiteral("\n\n"));
}

TEST(StreamBlocks, DelayLinesOnlyForANonZeroDelay) {
    AudioTrackReport track = ac3_track();
    EXPECT_FALSE(stream_block(track).contains(QStringLiteral("Delay")));
    // The rows print the raw value with ms attached, so 16ms is expected and not the text 16 ms.
    track.delay = label_field("16", {"16 ms"});
    track.video_delay = label_field("-5", {"-5 ms"});
    EXPECT_TRUE(stream_block(track).contains(
        line("Sampling Rate", "48.0 kHz") + QLatin1Char('\n') + line("Delay", "16ms") + QLatin1Char('\n') +
        line("Delay to Video", "-5ms") + QLatin1Char('\n') + line("Duration", "1 s 24 ms")));
    track.video_delay = {};
    // An empty value matches just the start of the Duration row; finding it straight after Delay
    // shows that no Delay to Video row stands between.
    EXPECT_TRUE(
        stream_block(track).contains(line("Delay", "16ms") + QLatin1Char('\n') + line("Duration", "")));
}

TEST(StreamBlocks, LongTitleKeepsFortyCharacters) {
    AudioTrackReport track;
    // The block cuts later than the menu: 45 characters keep their first 40 here, where the menu
    // would keep 20.
    const QString title = QStringLiteral("0123456789").repeated(4) + QStringLiteral("abcde");  // 45
    track.title = {title, {}};
    EXPECT_TRUE(stream_block(track).contains(line("Title", "") + title.left(40) + QStringLiteral("...\n")));
}

TEST(StreamBlocks, OneBlockPerTrackAndNothingWithoutAudio) {
    MediaReport report;
    EXPECT_EQ(stream_blocks_text(report), QString());
    report.audio = {ac3_track(), ac3_track()};
    // Blocks are joined with nothing between them, and both show the same track number because it
    // comes from the report, not from the position.
    EXPECT_EQ(stream_blocks_text(report), stream_block(ac3_track()).repeated(2));
}

}  // namespace
}  // namespace sonabrel
