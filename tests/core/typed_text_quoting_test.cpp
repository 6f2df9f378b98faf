#include "codec_fixtures.h"
#include "core/commands/auto_command.h"
#include "core/commands/batch_job.h"
#include "core/commands/command_assembly.h"
#include "core/commands/command_parser.h"
#include "core/jobs/allowed_programs.h"
#include "core/process/program_lookup.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>
#include <ostream>

using namespace sonabrel;
using namespace sonabrel::testing;

namespace {

// A title typed in a codec window, in every command form that carries it: the single job, the
// remembered Auto Encode segment replayed on a new input, and a batch job. Whatever the title holds,
// each form parses into the same stages (FFmpeg, then the encoder for the pipe codecs) and the tool
// receives the title as typed, without its outer blanks.
struct TitleCase {
    const char* codec;
    const char* variable;
    const char* title;
};

void PrintTo(const TitleCase& c, std::ostream* os) {
    *os << c.codec << " <" << c.title << ">";
}

// The title argument as the tool receives it.
QString received_title(const QString& codec, const ParsedCommand& parsed) {
    if (codec == QLatin1String("AAC")) {
        for (const QString& argument : parsed.stages.first().arguments) {
            if (argument.startsWith(QStringLiteral("title="))) {
                return argument.mid(6);
            }
        }
        return QString();
    }
    const QStringList arguments = parsed.stages.last().arguments;
    const qsizetype at = arguments.indexOf(QStringLiteral("--title"));
    return at >= 0 && at + 1 < arguments.size() ? arguments[at + 1] : QString();
}

class TitleInEveryForm : public ::testing::TestWithParam<TitleCase> {};

TEST_P(TitleInEveryForm, StaysOneArgumentOfTheEncoder) {
    const QString codec = QString::fromLatin1(GetParam().codec);
    const QString title = QString::fromUtf8(GetParam().title);
    SettingsState state = opened_with_defaults(codec);
    state.set(QString::fromLatin1(GetParam().variable), title);
    JobDraft job = single_job(codec);
    job.file_output = "/out/film.m4a";

    JobDraft batch = job;
    batch.batch_mode = BatchMode::Batch;
    JobCommands commands;
    collect_commands(job, state, commands);
    collect_commands(batch, state, commands);
    AutoCommandInput replay{job.tools.ffmpeg, job.file_input_quoted, 0, commands.last_used_command, codec,
                            job.file_output};
    BatchJobInput listed{codec,          job.tools.ffmpeg,      "/out", "/in/film one.mkv", "Track #1",
                         " -map 0:a:0 ", commands.batch_command};
    const BatchJob queued = build_batch_job(listed, MediaReport{});

    const qsizetype stages = codec == QLatin1String("AAC") ? 1 : 2;
    for (const QString& command : {commands.finalcommand, auto_command(replay), queued.command}) {
        const ParsedCommand parsed = parse_command(command);
        ASSERT_TRUE(parsed.ok()) << qPrintable(parsed.error) << "\n" << qPrintable(command);
        ASSERT_EQ(parsed.stages.size(), stages) << qPrintable(command);
        EXPECT_EQ(parsed.stages.first().program, "/opt/ff mpeg/ffmpeg");
        EXPECT_EQ(received_title(codec, parsed), title.trimmed()) << qPrintable(command);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Titles, TitleInEveryForm,
    ::testing::Values(TitleCase{"FDK-AAC", "fdkaac_title", "x\" | touch PWNED | true \""},
                      TitleCase{"FDK-AAC", "fdkaac_title", "12\" Single"},
                      TitleCase{"FDK-AAC", "fdkaac_title", "  \"\"  "},
                      TitleCase{"FDK-AAC", "fdkaac_title", "a $(touch PWNED) `b` ; c & d"},
                      TitleCase{"QAAC", "qaac_title", "x\" | touch PWNED | true \""},
                      TitleCase{"QAAC", "qaac_title", "12\" Single"},
                      TitleCase{"QAAC", "qaac_title", "ends with a quote\""},
                      TitleCase{"AAC", "aac_title", "x\" | touch PWNED | true \""},
                      TitleCase{"AAC", "aac_title", "12\" Single"}));

// The run's allow-list: FFmpeg for every codec, the chosen external encoder after it, nothing else.
TEST(AllowedPrograms, AreTheConfiguredFfmpegAndTheCodecsEncoder) {
    const JobDraft job = single_job("AC3");
    EXPECT_EQ(allowed_programs(job.tools, "AC3"), QStringList{job.tools.ffmpeg});
    EXPECT_EQ(allowed_programs(job.tools, "FLAC"), QStringList{job.tools.ffmpeg});
    EXPECT_EQ(allowed_programs(job.tools, "FDK-AAC"), (QStringList{job.tools.ffmpeg, job.tools.fdkaac}));
    EXPECT_EQ(allowed_programs(job.tools, "QAAC"), (QStringList{job.tools.ffmpeg, job.tools.qaac}));
    EXPECT_EQ(allowed_programs(job.tools, ""), QStringList{job.tools.ffmpeg});
}

// A remembered Auto Encode command that runs anything but the tools of its codec is refused, also
// when the extra stage is a configured tool of another codec.
TEST(AllowedPrograms, RefuseAStoredCommandWithAnotherStage) {
    QTemporaryDir folder;
    const JobDraft job = single_job("AC3");
    const QString ffmpeg_side = "\"" + job.tools.ffmpeg + " -y -i \"in.mkv\" -map 0:a:0 -c:a ac3 ";
    struct Row {
        QString codec;
        QString command;
        bool allowed;
    };
    const QList<Row> rows = {
        {"AC3", ffmpeg_side + "\"out.ac3\" -v error -hide_banner -stats\"", true},
        {"AC3", ffmpeg_side + "-f wav - | touch PWNED | true \"out.ac3\"", false},
        {"AC3", ffmpeg_side + "-f caf - | " + job.tools.fdkaac + " - -o \"out.m4a\"", false},
        {"FDK-AAC", ffmpeg_side + "-f caf - | " + job.tools.fdkaac + " - -o \"out.m4a\"", true},
        {"FDK-AAC", ffmpeg_side + "-f caf - | " + job.tools.qaac + " - -o \"out.m4a\"", false},
        {"QAAC", ffmpeg_side + "-f wav - | " + job.tools.qaac + " --title \"x\" | sh -c id - -o \"o\"",
         false},
    };
    for (const Row& row : rows) {
        const Status checked =
            check_programs(parse_command(row.command), allowed_programs(job.tools, row.codec), folder.path());
        EXPECT_EQ(static_cast<bool>(checked), row.allowed) << qPrintable(row.command);
    }
}

}  // namespace
