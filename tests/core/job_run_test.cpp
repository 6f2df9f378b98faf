#include "core/jobs/job_run.h"
#include "core/jobs/single_job_text.h"
#include "core/process/pipeline.h"
#include "core/process/process_tree.h"
#include "process_fixtures.h"
#include "kept_text.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <memory>
#include <optional>

using namespace sonabrel;
using namespace sonabrel::test;

namespace {

// A stored command as the program keeps it: an opening double quote that launching pairs.
QString stored(const QStringList& quoted_words) {
    return QStringLiteral("\"") + quoted_words.join(QLatin1Char(' '));
}

// What a run said up to its end.
struct Watched {
    std::optional<Verdict> verdict;
    QString streamed;  // text_added, joined
    int last_bar = -1;
    bool ended = false;
};

std::shared_ptr<Watched> watch(JobRun& run) {
    auto seen = std::make_shared<Watched>();
    seen->streamed = run.text();
    QObject::connect(&run, &JobRun::text_added, &run,
                     [seen](const QString& text) { seen->streamed += text; });
    QObject::connect(&run, &JobRun::progress_changed, &run, [seen](int bar) { seen->last_bar = bar; });
    QObject::connect(&run, &JobRun::finished, &run,
                     [seen](const Verdict& verdict) { seen->verdict = verdict; });
    QObject::connect(&run, &JobRun::run_ended, &run, [seen] { seen->ended = true; });
    return seen;
}

bool wait_ended(const Watched& seen, int timeout_ms = 30000) {
    return PipelineRecorder::wait_until([&seen] { return seen.ended; }, timeout_ms);
}

class JobRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        ensure_core_application();
        ASSERT_TRUE(dir.isValid());
    }
    QString path(const QString& name) const { return dir.filePath(name); }
    QString logs() const { return path(QStringLiteral("logs")); }

    // A stand-in tool: prints `lines` to standard error, writes the output file and exits with `status`.
    QString stand_in(const QStringList& lines, const QString& output, int status) {
        const QString script = path(QStringLiteral("tool.py"));
        QFile file(script);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        QByteArray body = "import sys\n";
        for (const QString& line : lines) {
            body += "sys.stderr.write(" + QByteArray("'") + line.toUtf8() + "\\n')\n";
        }
        body += "open(sys.argv[1], 'w').write('x')\nsys.exit(" + QByteArray::number(status) + ")\n";
        file.write(body);
        file.close();
        return stored({quoted(python_path()), quoted(script), quoted(output)});
    }

    QTemporaryDir dir;
};

TEST_F(JobRunTest, RealJobGivesTheVerdictTheTextAndTheLogUnderTheGivenName) {
    const QString output = path(QStringLiteral("out.ac3"));
    JobRun run(JobSetup{QStringLiteral("AC3"), path(QStringLiteral("in put.wav")), output,
                        stored({quoted(ffmpeg_path()), "-y -f lavfi -i sine=duration=1 -c:a ac3 " +
                                                           quoted(output) + " -v error -hide_banner -stats"}),
                        1000.0, false});
    // The single job's text around the tools' lines, as the progress window shows it.
    add_single_job_text(run);
    run.set_allowed_programs({quoted(ffmpeg_path())});
    run.set_log_target(JobLogTarget{logs(), QStringLiteral("in put.wav")});
    auto seen = watch(run);
    run.start();
    ASSERT_TRUE(wait_ended(*seen));
    ASSERT_TRUE(seen->verdict.has_value());
    EXPECT_EQ(seen->verdict->outcome, VerdictOutcome::Completed);
    EXPECT_TRUE(run.has_verdict());
    EXPECT_EQ(seen->last_bar, 100);
    // The whole text: banner, info line, the tools' lines, the verdict; streamed piece by piece.
    EXPECT_TRUE(run.text().startsWith(progress_banner()));
    EXPECT_TRUE(run.text().contains("Encoding \"" + path("in put.wav") +
                                    "\" via \"FFMPEG\" with internal encoder: \"AC3\""));
    EXPECT_TRUE(run.text().contains("Job Completed!"));
    // Kept as FFmpeg's display leaves it: a progress line that the next one replaced is gone.
    EXPECT_EQ(without_replaced_progress(seen->streamed), run.text());
    // The log holds exactly that text, named after the given name part.
    ASSERT_FALSE(run.log_path().isEmpty());
    EXPECT_TRUE(QFileInfo(run.log_path()).fileName().endsWith("-[in put.wav]-log.txt"));
    QFile log(run.log_path());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_EQ(log.readAll(), run.utf8_text());
    // Nothing runs after the verdict: nothing to pause or resume.
    EXPECT_FALSE(run.pause());
    EXPECT_FALSE(run.resume());
}

TEST_F(JobRunTest, JobWithoutDurationKilledFromOutsideFailsWithTheErrorText) {
    const QString output = path(QStringLiteral("out.ac3"));
    JobRun run(JobSetup{
        QStringLiteral("AC3"), path(QStringLiteral("in.wav")), output,
        stored({quoted(ffmpeg_path()),
                "-y" + slow_ffmpeg_args(20, "-c:a ac3 " + quoted(output)) + " -v error -hide_banner -stats"}),
        std::nullopt, false});
    // The single job's text around the tools' lines, as the progress window shows it.
    add_single_job_text(run);
    run.set_allowed_programs({quoted(ffmpeg_path())});
    // The job manager's form: no name part.
    run.set_log_target(JobLogTarget{logs(), std::nullopt});
    auto seen = watch(run);
    run.start();
    ASSERT_TRUE(PipelineRecorder::wait_until([&run] { return run.tracker().progress_seen(); }, 20000));
    ASSERT_TRUE(QFile::exists(output));
    // Without a duration the percent stands at 100 from the first progress line on.
    EXPECT_EQ(run.tracker().bar(), 100);
    process_tree::kill(run.pipeline()->stage_ids());
    ASSERT_TRUE(wait_ended(*seen));
    ASSERT_TRUE(seen->verdict.has_value());
    EXPECT_EQ(seen->verdict->outcome, VerdictOutcome::Failed);
    EXPECT_FALSE(run.text().contains("Job Completed!"));
    EXPECT_TRUE(run.text().contains("There was an error, run the job in debug mode to troubleshoot"));
    EXPECT_TRUE(run.text().contains("was ended by a signal"));
    ASSERT_FALSE(run.log_path().isEmpty());
    EXPECT_TRUE(QRegularExpression(R"(^\d\d-\d\d-\d\d - \d\d\.\d\d\.\d\d-log\.txt$)")
                    .match(QFileInfo(run.log_path()).fileName())
                    .hasMatch())
        << run.log_path().toStdString();
}

// FFmpeg rewrites its progress line in place (a carriage return ends each): the kept text and the
// log hold each run of them as the display ends it, by its last line, and every other line whole;
// the lines as they come are all shown.
TEST_F(JobRunTest, KeptTextHoldsEveryOtherLineAndTheLastOfEachRunOfProgressUpdates) {
    const QString output = path(QStringLiteral("out.ac3"));
    const QString script = path(QStringLiteral("flood.py"));
    QFile file(script);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(
        "import sys\n"
        "w = sys.stderr.write\n"
        "w('Input #0, wav, from in.wav:\\n')\n"
        "for i in range(1, 2001):\n"
        "    w('size=%6dkB time=00:00:00.%02d bitrate= 1kbits/s speed=9x\\r' % (i, i % 50))\n"
        "w('size= 2001kB time=N/A bitrate=N/A speed=N/A\\r')\n"
        "w('[ac3 @ 0x1] Queue input is backward in time\\n')\n"
        "w('\\n')\n"
        "for i in range(1, 1001):\n"
        "    w('size=%6dkB time=00:00:00.%02d bitrate= 1kbits/s speed=9x\\r' % (3000 + i, 50 + i % 40))\n"
        "w('size=  4001kB time=00:00:01.00 bitrate= 1kbits/s speed=9x\\n')\n"
        "open(sys.argv[1], 'w').write('x')\n");
    file.close();
    JobRun run(JobSetup{QStringLiteral("AC3"), path(QStringLiteral("in.wav")), output,
                        stored({quoted(python_path()), quoted(script), quoted(output)}), 1000.0, false});
    add_single_job_text(run);
    run.set_allowed_programs({quoted(python_path())});
    run.set_log_target(JobLogTarget{logs(), QStringLiteral("in.wav")});
    auto seen = watch(run);
    run.start();
    ASSERT_TRUE(wait_ended(*seen));
    ASSERT_TRUE(seen->verdict.has_value());
    EXPECT_EQ(seen->verdict->outcome, VerdictOutcome::Completed);

    // Shown as they came: every update.
    EXPECT_EQ(seen->streamed.count(QStringLiteral("size=")), 3002);
    // Kept: the tool's other lines and the last update of each run, in their order.
    const QString tool_lines = QStringLiteral(
        "Input #0, wav, from in.wav:\n"
        "size= 2001kB time=N/A bitrate=N/A speed=N/A\n"
        "[ac3 @ 0x1] Queue input is backward in time\n"
        "\n"
        "size= 4001kB time=00:00:01.00 bitrate= 1kbits/s speed=9x\n");
    const QString kept = run.text();
    EXPECT_EQ(kept.count(QStringLiteral("size=")), 2) << kept.toStdString();
    EXPECT_TRUE(kept.contains(tool_lines)) << kept.toStdString();
    EXPECT_TRUE(kept.startsWith(progress_banner()));
    EXPECT_TRUE(kept.contains(QStringLiteral("Job Completed!")));
    // The text before and after the tool's lines is the same as shown.
    const qsizetype at = kept.indexOf(tool_lines);
    EXPECT_TRUE(seen->streamed.startsWith(kept.left(at)));
    EXPECT_TRUE(seen->streamed.endsWith(kept.mid(at + tool_lines.size())));
    ASSERT_FALSE(run.log_path().isEmpty());
    QFile log(run.log_path());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_EQ(log.readAll(), run.utf8_text());
}

TEST_F(JobRunTest, StageThatEndsWithAnErrorStatusFailsTheJobDespiteCompleteProgress) {
    const QString output = path(QStringLiteral("out.ac3"));
    JobRun run(JobSetup{QStringLiteral("AC3"), path(QStringLiteral("in.wav")), output,
                        stand_in({"size= 1kB time=00:00:01.00 bitrate= 1kbits/s"}, output, 3), 1000.0,
                        false});
    // The single job's text around the tools' lines, as the progress window shows it.
    add_single_job_text(run);
    run.set_allowed_programs({quoted(python_path())});
    auto seen = watch(run);
    run.start();
    ASSERT_TRUE(wait_ended(*seen));
    ASSERT_TRUE(seen->verdict.has_value());
    EXPECT_EQ(seen->verdict->outcome, VerdictOutcome::Failed);
    EXPECT_TRUE(run.text().contains("ended with exit status 3"));
    // No log target: no log.
    EXPECT_TRUE(run.log_path().isEmpty());
    EXPECT_FALSE(QDir(logs()).exists());
}

TEST_F(JobRunTest, CancelRemovesThePartialOutputAndGivesNoVerdict) {
    const QString output = path(QStringLiteral("out.ac3"));
    JobRun run(JobSetup{
        QStringLiteral("AC3"), path(QStringLiteral("in.wav")), output,
        stored({quoted(ffmpeg_path()),
                "-y" + slow_ffmpeg_args(20, "-c:a ac3 " + quoted(output)) + " -v error -hide_banner -stats"}),
        20000.0, false});
    // The single job's text around the tools' lines, as the progress window shows it.
    add_single_job_text(run);
    run.set_allowed_programs({quoted(ffmpeg_path())});
    run.set_log_target(JobLogTarget{logs(), QStringLiteral("in.wav")});
    auto seen = watch(run);
    run.start();
    ASSERT_TRUE(PipelineRecorder::wait_until([&run] { return run.tracker().progress_seen(); }, 20000));
    EXPECT_TRUE(run.pause());
    EXPECT_TRUE(run.paused());
    EXPECT_FALSE(run.pause());
    run.cancel();
    ASSERT_TRUE(wait_ended(*seen));
    EXPECT_FALSE(seen->verdict.has_value());
    EXPECT_TRUE(run.stopped());
    EXPECT_FALSE(QFile::exists(output));
    EXPECT_FALSE(QDir(logs()).exists());
    EXPECT_TRUE(process_tree::descendants(process_tree::self()).isEmpty());
}

TEST_F(JobRunTest, ProgramOutsideTheAllowListIsRefusedAndNeverStarted) {
    const QString output = path(QStringLiteral("out.ac3"));
    const QString marker = path(QStringLiteral("started"));
    JobRun run(JobSetup{QStringLiteral("AC3"), path(QStringLiteral("in.wav")), output,
                        stored({quoted(find_on_path(QStringLiteral("touch"))), quoted(marker)}), 1000.0,
                        false});
    // The single job's text around the tools' lines, as the progress window shows it.
    add_single_job_text(run);
    run.set_allowed_programs({quoted(ffmpeg_path())});
    auto seen = watch(run);
    run.start();
    ASSERT_TRUE(wait_ended(*seen));
    ASSERT_TRUE(seen->verdict.has_value());
    EXPECT_EQ(seen->verdict->outcome, VerdictOutcome::Failed);
    EXPECT_FALSE(QFile::exists(marker));
    EXPECT_TRUE(run.text().contains("There was an error, run the job in debug mode to troubleshoot"));
}

}  // namespace
