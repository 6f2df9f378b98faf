/*
 * Checks the command line that auto_command assembles from a quoted FFmpeg path, a quoted input, a
 * track index and the segment remembered for a codec. The shared opening in kStart plus a row's
 * `rest` must equal the result. The codec label decides the ending: "QAAC" and "FDK-AAC" end at
 * the output, while the other labels here get the output, the log options and a final quote.
 */
#include "core/commands/auto_command.h"

#include <gtest/gtest.h>

using namespace sonabrel;

namespace {

// The first of the two leading quotes belongs to the whole command, the second to the path, which
// has a blank in it.
const QString kStart =
    "\"\"/opt/ff mpeg/ffmpeg\" -y -analyzeduration 100M -probesize 50M -i \"/in/film one.mkv\"";

struct AutoCase {
    const char* name;
    const char* codec;
    // Zero-based, and used as it is in the map option: 2 gives "-map 0:a:2", the third audio
    // track.
    int track_index;
    const char* remembered;
    const char* rest;  // everything after the quoted input
};

class AutoCommand : public ::testing::TestWithParam<AutoCase> {};

TEST_P(AutoCommand, ReplaysTheRememberedSegmentOnTheNewInput) {
    // The tool and the input come already quoted but the output does not; the expected text has
    // quotes round it. The remembered segment comes before the codec, and as both are plain
    // strings a swap would still compile.
    const AutoCommandInput input{"\"/opt/ff mpeg/ffmpeg\"", "\"/in/film one.mkv\"",
                                 GetParam().track_index,    GetParam().remembered,
                                 GetParam().codec,          "/out/film one.[Audio#1].ext"};
    EXPECT_EQ(auto_command(input), kStart + GetParam().rest);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AutoCommand,
    ::testing::Values(
        // An audio-only input maps its first track; the file lost the segment's trailing blank.
        AutoCase{"Ac3EndsWithTheFfmpegOptionsAndAQuote", "AC3", 0,
                 "-c:a ac3 -b:a 224k -sn -vn -map_chapters -1 -map_metadata -1",
                 " -map 0:a:0 -c:a ac3 -b:a 224k -sn -vn -map_chapters -1 -map_metadata -1 "
                 "\"/out/film one.[Audio#1].ext\" -v error -hide_banner -stats\""},
        AutoCase{"ThirdTrackPicked", "FLAC", 2, "  -c:a flac -sn -vn -map_chapters -1 -map_metadata -1   ",
                 " -map 0:a:2 -c:a flac -sn -vn -map_chapters -1 -map_metadata -1 "
                 "\"/out/film one.[Audio#1].ext\" -v error -hide_banner -stats\""},
        AutoCase{"TrackIndexWithTwoDigits", "AC3", 11, "-c:a ac3",
                 " -map 0:a:11 -c:a ac3 \"/out/film one.[Audio#1].ext\" -v error -hide_banner -stats\""},
        AutoCase{
            "FdkAacEndsWithTheOutput", "FDK-AAC", 0,
            "-sn -vn -map_chapters -1 -map_metadata -1 -f caf - -v error -hide_banner -stats | "
            "\"/opt/fdkaac\" -p2 -G0 -a1 -L0 -s0 -f0 -b192 --silent - -o",
            " -map 0:a:0 -sn -vn -map_chapters -1 -map_metadata -1 -f caf - -v error -hide_banner -stats | "
            "\"/opt/fdkaac\" -p2 -G0 -a1 -L0 -s0 -f0 -b192 --silent - -o \"/out/film one.[Audio#1].ext\""},
        // The auto command always overwrites, also for QAAC's bit-rate modes.
        AutoCase{
            "QaacEndsWithTheOutput", "QAAC", 1,
            "-sn -vn -map_chapters -1 -map_metadata -1 -f wav - -v error -hide_banner -stats | "
            "\"/opt/qaac64\" --ignorelength --abr 256 --gain 0 --silent - -o",
            " -map 0:a:1 -sn -vn -map_chapters -1 -map_metadata -1 -f wav - -v error -hide_banner -stats | "
            "\"/opt/qaac64\" --ignorelength --abr 256 --gain 0 --silent - -o \"/out/film "
            "one.[Audio#1].ext\""},
        // Only the exact labels "QAAC" and "FDK-AAC" leave the FFmpeg options out.
        AutoCase{"CodecLabelsAreExact", "qaac", 0, "-c:a aac",
                 " -map 0:a:0 -c:a aac \"/out/film one.[Audio#1].ext\" -v error -hide_banner -stats\""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
