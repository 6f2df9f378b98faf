/*
 * Checks the one-line text form of a job: make_job_line joins codec, input name, command, duration
 * and output path, and the job_* readers recover each from that text alone. The first two tests
 * send values through the writer and back, while the last gives hand-written lines straight to the
 * readers to cover odd spacing and damage.
 */
#include "core/commands/job_line.h"

#include <gtest/gtest.h>

using namespace sonabrel;

TEST(JobLine, DurationIsTheShortestTextThatReadsBackWithADigitAfterThePoint) {
    // 0.1 + 0.2 is not the double nearest 0.3, so it needs all 17 digits to read back equal, and
    // 100000.0 must not turn into exponent form.
    const std::pair<std::optional<double>, const char*> cases[] = {
        {250.0, "250.0"},
        {0.0, "0.0"},
        {1234.5, "1234.5"},
        {100000.0, "100000.0"},
        {0.1 + 0.2, "0.30000000000000004"},
        {5939616.666666667, "5939616.666666667"},
        {std::nullopt, "None"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(job_duration_text(value), QString::fromLatin1(text));
        const QString line = make_job_line("AC3", "a.mkv", "\"ffmpeg\" -i x", value, "/o.ac3");
        const JobDurationField read = job_duration(line);
        // This asks whether a duration is present, not whether it is nonzero, so 0.0 is checked as
        // Milliseconds and only nullopt as None.
        if (value) {
            ASSERT_EQ(read.kind, JobDurationField::Kind::Milliseconds) << text;
            EXPECT_EQ(read.ms, *value) << text;  // exactly the same double
        } else {
            EXPECT_EQ(read.kind, JobDurationField::Kind::None);
            EXPECT_FALSE(read.value().has_value());
        }
    }
}

TEST(JobLine, LineJoinsTheFiveFieldsAndTheReadersFindThemAgain) {
    // The doubled spaces and inner quotes matter: job_command must return them unchanged, trimming
    // only at the field's ends.
    const QString command =
        "\"/usr/bin/ffmpeg\" -y -analyzeduration 100M -probesize 50M -i \"/v/Film [x].mkv\"  -map 0:a:1  "
        "-c:a ac3 -b:a 640k  \"/v/Film [x][Audio#2][eng][delay 0ms][chnl 6].ac3\" -v error -hide_banner "
        "-stats";
    const QString output = "/v/Film [x][Audio#2][eng][delay 0ms][chnl 6].ac3";
    const QString line = make_job_line("Opus", "Film [x].mkv", command, 81234.0, output);
    EXPECT_EQ(line, "Codec: Opus  >>>>  \"Film [x].mkv\"  >>>>  Command: " + command +
                        "  >>>>  Duration = 81234.0  >>>>  Output Filename = [" + output + "]");
    EXPECT_EQ(job_command(line), command);
    EXPECT_EQ(job_duration(line).value(), 81234.0);
    // The writer adds the quotes around the input name and the reader leaves them on, so callers
    // get a quoted name.
    EXPECT_EQ(job_input_name(line), "\"Film [x].mkv\"");
    // The line stores "Opus" as given; upper case comes from the reader.
    EXPECT_EQ(job_codec(line), "OPUS");
    // Stopping at the first closing bracket would give "/v/Film [x" here.
    EXPECT_EQ(job_output_path(line), output);  // inner brackets stay
}

TEST(JobLine, ReadersTakeFirstMatchesAndTrimAsTheLineFormatSays) {
    struct Case {
        const char* line;
        const char* command;
        JobDurationField::Kind duration;
        const char* input;
        const char* codec;
        const char* output;
    };
    const Case cases[] = {
        // Accented names and a duration of "None".
        {"Codec: FDK-AAC  >>>>  \"Éte à Noël.mka\"  >>>>  Command: \"ff\" -i \"Éte à Noël.mka\"  >>>>  "
         "Duration = None  >>>>  Output Filename = [/o/Éte.m4a]",
         "\"ff\" -i \"Éte à Noël.mka\"", JobDurationField::Kind::None, "\"Éte à Noël.mka\"", "FDK-AAC",
         "/o/Éte.m4a"},
        // Extra white space around every field is trimmed.
        {"Codec:   e-ac3   >>>>    \"a.mkv\"   >>>>  Command:    x y   >>>>  Duration =   12.5   >>>>  "
         "Output Filename =    [b.eac3]   ",
         "x y", JobDurationField::Kind::Milliseconds, "\"a.mkv\"", "E-AC3", "b.eac3"},
        // A damaged line: fields that are missing read as empty, an odd duration as unreadable.
        {"Codec: AC3  >>>>  \"a.mkv\"  >>>>  Command: x  >>>>  Duration = soon  >>>>  Output Filename = []",
         "x", JobDurationField::Kind::Unreadable, "\"a.mkv\"", "AC3", ""},
        {"just some text", "", JobDurationField::Kind::Unreadable, "", "", ""},
        {"Codec: AC3", "", JobDurationField::Kind::Unreadable, "", "AC3", ""},
    };
    for (const Case& c : cases) {
        const QString line = QString::fromUtf8(c.line);
        SCOPED_TRACE(c.line);
        EXPECT_EQ(job_command(line), QString::fromUtf8(c.command));
        // Only the kind is compared, so the 12.5 of the spaced line is not itself checked.
        EXPECT_EQ(job_duration(line).kind, c.duration);
        EXPECT_EQ(job_input_name(line), QString::fromUtf8(c.input));
        EXPECT_EQ(job_codec(line), QString::fromUtf8(c.codec));
        EXPECT_EQ(job_output_path(line), QString::fromUtf8(c.output));
    }
}
