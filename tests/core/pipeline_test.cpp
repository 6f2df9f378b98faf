/*
 * The tests cover the way from a command to its output lines, first the LineSplitter on fixed byte
 * chunks, then the Pipeline with real child processes. A pipeline gets its working folder and its
 * allowed programs, a PipelineRecorder is attached before start so that no signal is missed, and
 * the results are read from recorder.run once wait_finished has returned. A run that cannot go
 * ahead still returns true from start and reports its failure through the result. Several tests
 * look for a file named "pwned", which exists only if some text was executed as a command.
 */
#include "core/process/pipeline.h"
#include "core/process/line_splitter.h"
#include "process_fixtures.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <ostream>

using namespace sonabrel;
using namespace sonabrel::test;

namespace {

// ---- Line splitting on its own -------------------------------------------------------------------

struct SplitCase {
    // Also becomes part of the test's name, where GoogleTest accepts only letters, digits and
    // underscores, and each name once.
    const char* name;
    // Each element is one read. Where the bytes are divided is the point of many cases, so joining
    // two elements changes what is tested.
    QList<QByteArray> reads;
    QStringList lines;
};

void PrintTo(const SplitCase& c, std::ostream* os) {
    *os << c.name;
}

// What the decoder shows for `bytes` bytes that are not UTF-8: one replacement character each.
QString replaced(int bytes) {
    return QString(bytes, QChar(QChar::ReplacementCharacter));
}

class LineSplitting : public ::testing::TestWithParam<SplitCase> {};

TEST_P(LineSplitting, GivesTheLinesOfAllReads) {
    // One splitter serves all reads of a case, because it must remember an unfinished line, half a
    // character or a carriage return from one read to the next.
    LineSplitter splitter;
    QStringList lines;
    for (const QByteArray& read : GetParam().reads) {
        lines += splitter.feed(read);
    }
    // Hands out a last line that had no line end. After input that ends in a line end it adds
    // nothing: "a\rb\nc\r\nd\n" gives four lines, not five.
    lines += splitter.finish();
    EXPECT_EQ(lines, GetParam().lines);
}

// In crlf_split_between_reads, "a\r" ends line "a" at once; the "\n" opening the next read belongs
// to that line end and adds no line. After "b\r" comes "\r\n", a new line end, which gives the
// empty third line. In broken_sequence_before_carriage_return the four bytes of one character lie
// on both sides of "\r"; they are not joined again, so each line shows two replacement characters.
INSTANTIATE_TEST_SUITE_P(
    Pipeline, LineSplitting,
    ::testing::Values(SplitCase{"every_line_end", {"a\rb\nc\r\nd\n"}, {"a", "b", "c", "d"}},
                    SplitCase{"crlf_split_between_reads", {"a\r", "\nb\r", "\r\n"}, {"a", "b", ""}},
                    SplitCase{"empty_lines_kept", {"\n\n", "x\n"}, {"", "", "x"}},
                    SplitCase{"progress_then_final",
                              {"size= 1kB time=1\r", "size= 2kB time=2\r", "size= 3kB time=3   \n"},
                              {"size= 1kB time=1", "size= 2kB time=2", "size= 3kB time=3   "}},
                    SplitCase{"partial_last_line", {"x", "y"}, {"xy"}},
                    SplitCase{"two_byte_character_split", {"caf\xc3", "\xa9\n"}, {QString::fromUtf8("café")}},
                    SplitCase{"four_byte_character_in_three_reads",
                              {"\xf0\x9f", "\x8e", "\xb5 ok"},
                              {QString::fromUtf8("🎵 ok")}},
                    SplitCase{"invalid_bytes_replaced",
                              {"a\xff\n"},
                              {QStringLiteral("a") + QChar(QChar::ReplacementCharacter)}},
                    // An interrupted sequence before a line end stays in its own line: decoding
                    // before splitting once ate the line feed and merged the progress line into it.
                    SplitCase{"broken_sequence_before_line_end",
                              {"a\xE2\x82\nsize= 1kB time=00:00:01.00\r"},
                              {"a" + replaced(2), "size= 1kB time=00:00:01.00"}},
                    SplitCase{"broken_sequence_split_across_reads",
                              {"a\xE2", "\x82\n", "size= 2kB time=00:00:02.00\r"},
                              {"a" + replaced(2), "size= 2kB time=00:00:02.00"}},
                    SplitCase{"broken_sequence_before_carriage_return",
                              {"x\xF0\x9F\r", "\x8E\xB5\n"},
                              {"x" + replaced(2), replaced(2)}},
                    SplitCase{"nothing", {}, {}}),
    [](const ::testing::TestParamInfo<SplitCase>& info) { return std::string(info.param.name); });

// ---- Real processes ------------------------------------------------------------------------------

// Writes each argument ("o:<hex>" to standard output, "e:<hex>" to standard error) as its own flushed
// write, pausing between them so that they arrive as separate reads.
const QString kWriter = QStringLiteral(
    "import sys, time, binascii\n"
    "for a in sys.argv[1:]:\n"
    "    s = sys.stderr.buffer if a[0] == 'e' else sys.stdout.buffer\n"
    "    s.write(binascii.unhexlify(a[2:])); s.flush(); time.sleep(0.03)\n");

// Hex lets any byte pass through a text argument, including half of a UTF-8 character. For
// example, 'o' with "or\r" becomes "o:6f720d".
QString chunk(char stream, const QByteArray& bytes) {
    return QStringLiteral("%1:").arg(QLatin1Char(stream)) + QString::fromLatin1(bytes.toHex());
}

// Builds the parsed form directly, so these tests do not depend on command parsing. With "-c",
// Python puts the chunks from argv[1] on, which is where the script starts reading.
ParsedCommand writer(const QStringList& chunks) {
    ParsedCommand command;
    command.stages = {CommandStage{python_path(), QStringList{"-c", kWriter} + chunks}};
    return command;
}

class PipelineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Child processes and their signals depend on a Qt application object, so it must exist
        // before a test creates a Pipeline.
        ensure_core_application();
        // A fatal failure in SetUp keeps the test body from running, so a missing ffmpeg is
        // reported once here and not as a string of later errors.
        ASSERT_FALSE(ffmpeg_path().isEmpty()) << "ffmpeg is needed on the search path";
        ASSERT_TRUE(folder.isValid());
    }

    QString in_folder(const QString& name) const { return QDir(folder.path()).filePath(name); }

    static QString probe_codec(const QString& file) {
        QProcess probe;
        // Prints only the codec name of each stream, so a file with a single AAC stream gives
        // exactly "aac". If ffprobe cannot be started the result is empty, and the caller's
        // comparison fails.
        probe.start(find_on_path(QStringLiteral("ffprobe")),
                    {"-v", "error", "-show_entries", "stream=codec_name", "-of", "csv=p=0", file});
        probe.waitForFinished(30000);
        return QString::fromUtf8(probe.readAllStandardOutput()).trimmed();
    }

    QTemporaryDir folder;
};

TEST_F(PipelineTest, MergesStandardOutputAndErrorIntoLinesAcrossReads) {
    Pipeline pipeline;
    pipeline.set_allowed_programs({python_path()});
    PipelineRecorder recorder(pipeline);
    // Joined in order, the chunks switch between the two streams in the middle of a word, of a
    // CRLF pair and of characters: the "é" starts with \xc3 on standard output and ends with \xa9
    // on standard error. The expected lines come out only if both streams are merged as bytes,
    // before any splitting or decoding.
    ASSERT_TRUE(pipeline.start(writer({chunk('o', "first\rsec"), chunk('e', "ond on err"), chunk('o', "or\r"),
                                       chunk('o', "\ncaf\xc3"), chunk('e', "\xa9 \xf0\x9f\x8e"),
                                       chunk('e', "\xb5\n"), chunk('o', "no line end")})));
    ASSERT_TRUE(recorder.wait_finished());
    EXPECT_EQ(recorder.run.lines,
              (QStringList{"first", "second on error", QString::fromUtf8("café 🎵"), "no line end"}));
    // Stops the test before stages[0] is read from a list that might be empty.
    ASSERT_EQ(recorder.run.result->stages.size(), 1);
    EXPECT_TRUE(recorder.run.result->stages[0].started);
    EXPECT_EQ(recorder.run.result->stages[0].exit_code, 0);
    EXPECT_FALSE(recorder.run.result->start_failed());
    EXPECT_FALSE(pipeline.is_running());
    // A pipeline serves one run: after it has finished, start refuses and returns false. Every
    // further command needs a new object, which is why the loops below create one per pass.
    EXPECT_FALSE(pipeline.start(writer({})));
}

TEST_F(PipelineTest, MissingProgramEndsWithAClearErrorAndStartsNothing) {
    // Three ways to fail before any process exists: a path that is not there, a working ffmpeg
    // piped into an unknown encoder, and a quote that is never closed.
    for (const QString& command :
         {QStringLiteral("\"\"/no/such/ffmpeg\" -i x"),
          QStringLiteral("\"") + quoted(ffmpeg_path()) +
              QStringLiteral(" -f lavfi -i anullsrc -f wav - | \"no-such-encoder\" - -o x"),
          QStringLiteral("\"\"ffmpeg\" -i \"unclosed")}) {
        Pipeline pipeline;
        PipelineRecorder recorder(pipeline);
        // The named programs are allowed first, so that the run fails because of the missing
        // program and not because the program is refused.
        allow_named_programs(pipeline, command);
        // True means only that the run was accepted. The failure arrives later with the result, so
        // callers have a single place to handle the end of a run.
        ASSERT_TRUE(pipeline.start(command));
        // In the second command ffmpeg itself could run, but it must not be started when a later
        // stage has no program.
        EXPECT_TRUE(pipeline.stage_ids().isEmpty());
        ASSERT_TRUE(recorder.wait_finished(5000)) << qPrintable(command);
        EXPECT_TRUE(recorder.run.result->start_failed());
        for (const StageExit& stage : recorder.run.result->stages) {
            EXPECT_FALSE(stage.started);
        }
        EXPECT_TRUE(recorder.run.lines.isEmpty());
    }
    Pipeline pipeline;
    PipelineRecorder recorder(pipeline);
    allow_named_programs(pipeline, QStringLiteral("\"\"/no/such/ffmpeg\" -i x"));
    pipeline.start(QStringLiteral("\"\"/no/such/ffmpeg\" -i x"));
    ASSERT_TRUE(recorder.wait_finished(5000));
    // Pins the exact wording, with the path shown without the quotes it has in the command.
    EXPECT_EQ(recorder.run.result->error, QStringLiteral("The program \"/no/such/ffmpeg\" was not found."));
}

// The FDK-AAC and QAAC forms as the workspace runs them: FFmpeg decodes into the encoder stand-in,
// both found relative to the working folder, and a real .m4a comes out.
TEST_F(PipelineTest, PipeFormThroughEncoderWritesARealM4a) {
    // An empty result means the sound file could not be made. The space in its name also tests the
    // quoting of the input.
    ASSERT_FALSE(
        make_media(folder.path(), QStringLiteral("in put.wav"), lavfi_sine(2.0) + QStringList{"-ac", "2"})
            .isEmpty());
    QDir(folder.path()).mkpath(QStringLiteral("Apps/fdkaac"));
    QDir(folder.path()).mkpath(QStringLiteral("Apps/qaac"));
    ASSERT_TRUE(QFile::link(tool_path("fdkaac"), in_folder("Apps/fdkaac/fdkaac")));
    ASSERT_TRUE(QFile::link(tool_path("qaac64"), in_folder("Apps/qaac/qaac64")));
    // The command opens with one extra quote before the quoted program, the form used by the other
    // command strings here. The parser has to accept it although nothing closes it.
    const QString ffmpeg_side = QStringLiteral("\"") + quoted(ffmpeg_path()) +
                                QStringLiteral(
                                    " -y -analyzeduration 100M -probesize 50M -i \"in put.wav\" -map 0:a:0 "
                                    "-sn -vn -map_chapters -1 -map_metadata -1 ");
    // The "-" after "-f caf" sends FFmpeg's sound to standard output, and the "-" before "-o"
    // makes the encoder read it from standard input. The two spaces in the title must stay inside
    // a single argument.
    const QString fdk =
        ffmpeg_side + QStringLiteral(
                          "-f caf - -v error -hide_banner -stats | \"Apps/fdkaac/fdkaac\" -p2 "
                          "--title \"My  Title\" -G0 -a1 -L0 -s0 -f0 -b192 --silent - -o \"fdk out.m4a\"");
    const QString qaac = ffmpeg_side + QStringLiteral(
                                           "-f wav - -v error -hide_banner -stats | \"Apps/qaac/qaac64\" "
                                           "--ignorelength --tvbr 109 --gain 0   - -o \"qaac out.m4a\"");
    // An empty encoder_text marks the silent form, in which no text from the encoder is expected.
    for (const auto& [command, output, encoder_text] :
         {std::tuple{fdk, QStringLiteral("fdk out.m4a"), QString()},
          std::tuple{qaac, QStringLiteral("qaac out.m4a"), QStringLiteral("qaac (test stand-in)")}}) {
        Pipeline pipeline;
        pipeline.set_working_directory(folder.path());
        // Each allowed program is written as it stands in the command, quotes and relative path
        // included.
        pipeline.set_allowed_programs({quoted(ffmpeg_path()), QStringLiteral("\"Apps/fdkaac/fdkaac\""),
                                       QStringLiteral("\"Apps/qaac/qaac64\"")});
        PipelineRecorder recorder(pipeline);
        ASSERT_TRUE(pipeline.start(command));
        ASSERT_TRUE(recorder.wait_finished()) << qPrintable(output);
        ASSERT_FALSE(recorder.run.result->start_failed()) << qPrintable(recorder.run.result->error);
        ASSERT_EQ(recorder.run.result->stages.size(), 2);
        // Stage 1 is the encoder. The collected lines are printed on failure, since they hold the
        // error output of both programs.
        EXPECT_EQ(recorder.run.result->stages[1].exit_code, 0) << qPrintable(recorder.run.lines.join('\n'));
        EXPECT_EQ(probe_codec(in_folder(output)), QStringLiteral("aac"));
        // Guards the call to last() below, which must not be made on an empty list.
        ASSERT_FALSE(recorder.run.lines.isEmpty());
        // FFmpeg's progress comes through the merged stream and ends it in the silent form.
        EXPECT_TRUE(recorder.run.lines.filter(QRegularExpression("^size=")).size() >= 1);
        if (encoder_text.isEmpty()) {
            EXPECT_TRUE(recorder.run.lines.last().startsWith(QStringLiteral("size=")));
        } else {
            // Without --silent the encoder's own output joins the same stream.
            EXPECT_FALSE(recorder.run.lines.filter(encoder_text).isEmpty());
        }
    }
}

// File names full of shell syntax are only ever names: nothing but FFmpeg and the encoder runs.
TEST_F(PipelineTest, FileNamesCannotRunAnything) {
    // Holds command substitution, backticks, ";", "&" and "|", each next to a command that would
    // create "pwned". It has no "/" and no double quote, so it is a valid file name that plain
    // quoting can hold.
    const QString hostile = QStringLiteral("a $(touch pwned) `touch pwned`; touch pwned & b | touch pwned");
    ASSERT_FALSE(make_media(folder.path(), hostile + ".wav", lavfi_sine(1.0)).isEmpty());
    const QString input = in_folder(hostile + ".wav");
    const QString ffmpeg = quoted(ffmpeg_path());
    const QString fdkaac = quoted(tool_path("fdkaac"));
    const QString prefix = QStringLiteral("\"") + ffmpeg +
                           QStringLiteral(" -y -analyzeduration 100M -probesize 50M -i \"") + input +
                           QStringLiteral("\" -map 0:a:0 ");
    // Two direct encodes and one piped one. The second command has an extra quote at its end, the
    // first does not, and both must run. In the third the title carries shell syntax as well, so
    // an argument that is not a file name is covered too.
    const QStringList commands = {
        prefix + QStringLiteral("-c:a ac3 -b:a 192k \"") + in_folder(hostile + ".ac3") +
            QStringLiteral("\" -v error -hide_banner -stats"),
        prefix + QStringLiteral("-c:a flac \"") + in_folder(hostile + ".flac") +
            QStringLiteral("\" -v error -hide_banner -stats\""),
        prefix +
            QStringLiteral(
                "-sn -vn -map_chapters -1 -map_metadata -1 -f caf - -v error -hide_banner -stats | ") +
            fdkaac +
            QStringLiteral(" -p2 --title \"$(touch pwned)\" -G0 -a1 -L0 -s0 -f0 -b192 --silent - -o \"") +
            in_folder(hostile + ".m4a") + QStringLiteral("\"")};
    for (const QString& command : commands) {
        Pipeline pipeline;
        pipeline.set_working_directory(folder.path());
        pipeline.set_allowed_programs({ffmpeg, fdkaac});
        PipelineRecorder recorder(pipeline);
        ASSERT_TRUE(pipeline.start(command));
        ASSERT_TRUE(recorder.wait_finished());
        ASSERT_FALSE(recorder.run.result->start_failed()) << qPrintable(recorder.run.result->error);
        // FFmpeg's progress is the last output in all three forms, because the encoder runs with
        // --silent.
        EXPECT_TRUE(recorder.run.lines.last().startsWith(QStringLiteral("size=")))
            << qPrintable(recorder.run.lines.join('\n'));
    }
    for (const char* suffix : {".ac3", ".flac", ".m4a"}) {
        // The output exists under the full name, which shows that the name reached the program as
        // one argument and was neither split nor altered.
        EXPECT_GT(QFileInfo(in_folder(hostile + suffix)).size(), 0) << suffix;
    }
    EXPECT_EQ(probe_codec(in_folder(hostile + ".m4a")), QStringLiteral("aac"));
    EXPECT_FALSE(QFileInfo::exists(in_folder("pwned")));
    // A relative "pwned" would land in the working folder of whatever ran it, so the test
    // process's own folder is checked as well as the temporary one.
    EXPECT_FALSE(QFileInfo::exists(QDir::current().filePath("pwned")));
}

// A double quote in a name breaks the plain quoting; the stage it makes up is refused before
// anything starts.
TEST_F(PipelineTest, StagesOtherThanTheConfiguredToolsAreRefused) {
    const QString ffmpeg = quoted(ffmpeg_path());
    // This is what results when the input is named x" | touch pwned "b.wav. The quote in the name
    // closes the quoted part, the "|" then stands outside it, and "touch" becomes the program of a
    // second stage.
    const QString command = QStringLiteral("\"") + ffmpeg +
                            QStringLiteral(" -y -i \"x\" | touch pwned \"b.wav\" -c:a ac3 \"") +
                            in_folder("out.ac3") + QStringLiteral("\" -v error -hide_banner -stats");
    Pipeline pipeline;
    pipeline.set_working_directory(folder.path());
    // FFmpeg, the first stage, is on this list and "touch" is not. One stage outside the list is
    // enough to refuse the whole command.
    pipeline.set_allowed_programs({ffmpeg, quoted(tool_path("fdkaac"))});
    PipelineRecorder recorder(pipeline);
    ASSERT_TRUE(pipeline.start(command));
    ASSERT_TRUE(recorder.wait_finished(5000));
    // The refusal takes the same route as a missing program: start returns true and the result
    // carries the error, which names the program concerned.
    EXPECT_EQ(recorder.run.result->error,
              QStringLiteral("The command would run \"touch\", which is not one of the configured tools."));
    EXPECT_FALSE(QFileInfo::exists(in_folder("pwned")));
}

}  // namespace

namespace {

// A file that is marked executable but is no program (no "#!" line) is not handed to a shell: the
// stage fails to start, the other stage is stopped, and the run still ends.
TEST_F(PipelineTest, StageThatCannotStartEndsTheRun) {
    const QString fake = in_folder(QStringLiteral("not-a-program"));
    {
        // The inner block closes the file before it is run. Its text is then written out in full,
        // and the system does not refuse to execute it for being open for writing.
        QFile file(fake);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // If a shell took over the file as a script, this line would create "pwned" in the working
        // folder, which the last check looks for.
        file.write("touch pwned\n");
    }
    // With the execute bit set the file passes as a program when it is looked up, so the failure
    // comes from the attempt to start it.
    QFile::setPermissions(fake, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString ffmpeg =
        quoted(ffmpeg_path()) + slow_ffmpeg_args(60, QStringLiteral("-f wav - -v error -stats"));
    // The broken stage stands once after ffmpeg and once before it, since the other stage has to
    // be stopped whether it feeds the broken one or reads from it.
    for (const QString& command :
         {QStringLiteral("\"") + ffmpeg + QStringLiteral(" | \"./not-a-program\" - -o x"),
          QStringLiteral("\"\"./not-a-program\" -i x | ") + ffmpeg}) {
        Pipeline pipeline;
        pipeline.set_working_directory(folder.path());
        allow_named_programs(pipeline, command);
        PipelineRecorder recorder(pipeline);
        ASSERT_TRUE(pipeline.start(command));
        ASSERT_TRUE(recorder.wait_finished(15000)) << qPrintable(command);
        EXPECT_TRUE(recorder.run.result->error.contains(QStringLiteral("could not be started")))
            << qPrintable(recorder.run.result->error);
        // After the end no stage may be left running; an empty list shows that the ffmpeg stage is
        // gone too.
        EXPECT_TRUE(pipeline.stage_ids().isEmpty());
    }
    EXPECT_FALSE(QFileInfo::exists(in_folder(QStringLiteral("pwned"))));
}

// A tool that writes far more than is read in one turn and ends at once: its backlog is read a
// piece per turn after it has ended, and every line arrives, in order, before `finished`.
TEST_F(PipelineTest, BacklogOfAnEndedToolIsReadWholeAndInOrderBeforeTheEnd) {
    constexpr int kLines = 100000;
    ParsedCommand command;
    // Python joins all lines and writes them in one call. arg replaces only the %1; the "%d" and
    // "% i" are left for Python because no digit follows the percent sign.
    command.stages = {CommandStage{
        python_path(),
        QStringList{"-c", QStringLiteral("import sys\nsys.stdout.write(''.join('line %d\\n' % i for i in range(%1)))")
                              .arg(kLines)}}};
    Pipeline pipeline;
    pipeline.set_allowed_programs({python_path()});
    PipelineRecorder recorder(pipeline);
    // Stays at -1 if the signal never comes, which keeps that apart from a run that ended with no
    // lines.
    int lines_at_finish = -1;
    // Records the number of lines at the moment of the signal. Checking only after wait_finished
    // would not notice lines that arrive late.
    QObject::connect(&pipeline, &Pipeline::finished, &pipeline,
                     [&] { lines_at_finish = int(recorder.run.lines.size()); });
    ASSERT_TRUE(pipeline.start(command));
    ASSERT_TRUE(recorder.wait_finished());
    ASSERT_EQ(recorder.run.lines.size(), kLines);
    EXPECT_EQ(lines_at_finish, kLines);
    // Checks 11 lines spread over the output. Together with the exact count, a lost or repeated
    // line would shift the numbers after it and show up here.
    for (int i = 0; i < kLines; i += 9973) {
        EXPECT_EQ(recorder.run.lines[i], QStringLiteral("line %1").arg(i));
    }
    EXPECT_EQ(recorder.run.lines.last(), QStringLiteral("line %1").arg(kLines - 1));
    EXPECT_EQ(recorder.run.result->stages[0].exit_code, 0);
}

// Every stage runs in a session of its own (so the kernel schedules it apart from the window).
TEST_F(PipelineTest, StagesRunInSessionsOfTheirOwn) {
    ParsedCommand command;
    // getsid(0) returns the caller's session, and its number equals the process's own id only for
    // the leader of that session. The child therefore prints True only if it was given a new
    // session.
    command.stages = {CommandStage{python_path(), QStringList{"-c", "import os; print(os.getsid(0) == os.getpid())"}}};
    Pipeline pipeline;
    pipeline.set_allowed_programs({python_path()});
    PipelineRecorder recorder(pipeline);
    ASSERT_TRUE(pipeline.start(command));
    ASSERT_TRUE(recorder.wait_finished());
    EXPECT_EQ(recorder.run.lines, QStringList{QStringLiteral("True")});
}

}  // namespace
