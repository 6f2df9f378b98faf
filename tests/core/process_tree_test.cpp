/*
 * Suspends, resumes and kills real child processes, both through a Pipeline and through the
 * process_tree functions directly, and checks what became of each process. A test starts stages
 * that would run for ten minutes, keeps their ids, sends an action and then polls the one-letter
 * process state, because a signal takes effect some time after the call that sent it. The recorder
 * is made before the pipeline starts, so that it receives the lines and the result from the
 * beginning. The ids have to be saved while the stages run, since a finished pipeline lists none.
 */
#include "core/process/process_tree.h"
#include "core/process/pipeline.h"
#include "process_fixtures.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/types.h>
#include <unistd.h>
#include <csignal>

using namespace sonabrel;
using namespace sonabrel::test;
namespace tree = sonabrel::process_tree;

namespace {

// Waits by running the event loop instead of sleeping, so the pipeline goes on handling output and
// exits while the state is awaited. Gives false when the time runs out.
bool wait_state(tree::ProcessId process, const std::function<bool(char)>& wanted, int timeout_ms = 5000) {
    return PipelineRecorder::wait_until([&] { return wanted(tree::state(process)); }, timeout_ms);
}

bool stopped(char state) {
    return state == 'T';
}
// Sleeping states count as running: an FFmpeg held to real time, or an encoder waiting for input,
// spends most of its time in S, and asking for R alone would rarely succeed.
bool running(char state) {
    return state == 'R' || state == 'S' || state == 'D';
}
// The null character stands for "no such process". A zombie still has the state Z, so this also
// demands that the process was reaped.
bool gone(char state) {
    return state == '\0';
}
// A descendant whose parent was killed with it is reparented; whether it is reaped at once then
// depends on the system's init, so "ended" is what can be asked of it.
bool ended(char state) {
    return state == '\0' || state == 'Z';
}

// The folder belongs to the fixture and the pipelines are locals of the test bodies, so a pipeline
// is destroyed before the folder it writes to is removed.
class ProcessTreeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ensure_core_application();
        ASSERT_FALSE(ffmpeg_path().isEmpty());
        ASSERT_TRUE(folder.isValid());
    }

    // Starts the pipeline and waits until every stage runs.
    void start(Pipeline& pipeline, const QString& command, int stages) {
        pipeline.set_working_directory(folder.path());
        allow_named_programs(pipeline, command);
        ASSERT_TRUE(pipeline.start(command));
        ASSERT_TRUE(PipelineRecorder::wait_until(
            [&] {
                // The size is compared first because all_of is true for an empty list, which would
                // end the wait before a stage exists.
                const QList<tree::ProcessId> ids = pipeline.stage_ids();
                return ids.size() == stages && std::all_of(ids.begin(), ids.end(), [](tree::ProcessId id) {
                           return running(tree::state(id));
                       });
            },
            10000));
    }

    // At real-time pace 600 seconds of sound outlast all the timeouts here, so the encode ends
    // only by being killed. The option -stats keeps the progress lines coming although -v error
    // silences the rest.
    QString long_encode() const {
        return QStringLiteral("\"") + quoted(ffmpeg_path()) +
               slow_ffmpeg_args(600, QStringLiteral("-c:a ac3 -f ac3 -y \"") +
                                         QDir(folder.path()).filePath("out.ac3") +
                                         QStringLiteral("\" -v error -hide_banner -stats"));
    }

    // Stage 0 is FFmpeg writing to its standard output, stage 1 the encoder reading that from its
    // standard input. Tests index the results in this order.
    QString long_pipe() const {
        return QStringLiteral("\"") + quoted(ffmpeg_path()) +
               slow_ffmpeg_args(600, QStringLiteral("-f caf - -v error -hide_banner -stats | ")) +
               quoted(tool_path("fdkaac")) + QStringLiteral(" -p2 -b128 --silent - -o \"") +
               QDir(folder.path()).filePath("out.m4a") + QStringLiteral("\"");
    }

    QTemporaryDir folder;
};

TEST_F(ProcessTreeTest, SuspendResumeAndKillAnEncode) {
    Pipeline pipeline;
    PipelineRecorder recorder(pipeline);
    start(pipeline, long_encode(), 1);
    const tree::ProcessId ffmpeg = pipeline.stage_ids().first();
    EXPECT_EQ(tree::parent(ffmpeg), tree::self());

    EXPECT_EQ(pipeline.suspend().signalled, QList<tree::ProcessId>{ffmpeg});
    EXPECT_TRUE(wait_state(ffmpeg, stopped));
    // Counted only after the stop is confirmed; a line printed between the signal and the stop
    // would otherwise spoil the comparison.
    const qsizetype lines_while_stopped = recorder.run.lines.size();
    // The condition is never true, so this lets the event loop run for the full 700 ms. FFmpeg
    // reports about every half second, so a running one would have added a line by then.
    PipelineRecorder::wait_until([] { return false; }, 700);
    EXPECT_EQ(recorder.run.lines.size(), lines_while_stopped) << "a stopped FFmpeg prints no progress";

    EXPECT_EQ(pipeline.resume().signalled, QList<tree::ProcessId>{ffmpeg});
    EXPECT_TRUE(wait_state(ffmpeg, running));
    EXPECT_TRUE(
        PipelineRecorder::wait_until([&] { return recorder.run.lines.size() > lines_while_stopped; }, 5000));

    EXPECT_EQ(pipeline.kill().signalled, QList<tree::ProcessId>{ffmpeg});
    ASSERT_TRUE(recorder.wait_finished(10000));
    EXPECT_TRUE(recorder.run.result->stages[0].crashed);
    EXPECT_TRUE(gone(tree::state(ffmpeg))) << "killed and reaped, no zombie";
    EXPECT_TRUE(pipeline.stage_ids().isEmpty());
    // With no stage left, a second kill does nothing and returns an empty action.
    EXPECT_EQ(pipeline.kill(), tree::TreeAction{});
}

TEST_F(ProcessTreeTest, PipeFormActsOnFfmpegAndTheEncoder) {
    Pipeline pipeline;
    PipelineRecorder recorder(pipeline);
    start(pipeline, long_pipe(), 2);
    const QList<tree::ProcessId> stages = pipeline.stage_ids();

    EXPECT_EQ(pipeline.suspend().signalled.size(), 2);
    for (const tree::ProcessId stage : stages) {
        EXPECT_TRUE(wait_state(stage, stopped)) << stage;
    }
    pipeline.resume();
    for (const tree::ProcessId stage : stages) {
        EXPECT_TRUE(wait_state(stage, running)) << stage;
    }
    // Killing a stopped pipeline works as well.
    pipeline.suspend();
    // Nothing waits for the stop between suspend and kill, so the kill has to work whether or not
    // the stages have stopped yet.
    EXPECT_EQ(pipeline.kill().signalled.size(), 2);
    ASSERT_TRUE(recorder.wait_finished(10000));
    for (const tree::ProcessId stage : stages) {
        EXPECT_TRUE(gone(tree::state(stage))) << stage;
    }
    EXPECT_TRUE(recorder.run.result->stages[0].crashed);
    EXPECT_TRUE(recorder.run.result->stages[1].crashed);
}

TEST_F(ProcessTreeTest, DescendantsOfTheStagesAreReachedToo) {
    // A stage that starts a child of its own and waits; the child's id is its first line.
    const QString spawner = QStringLiteral(
        "import subprocess, sys, time\n"
        "child = subprocess.Popen(['sleep', '600'])\n"
        "print(child.pid, flush=True)\n"
        "time.sleep(600)\n");
    // Handing the command over already parsed keeps the script's quotes and line breaks away from
    // command-line parsing.
    ParsedCommand command;
    command.stages = {CommandStage{python_path(), {"-c", spawner}}};
    Pipeline pipeline;
    PipelineRecorder recorder(pipeline);
    allow_named_programs(pipeline, command);
    ASSERT_TRUE(pipeline.start(command));
    // The script must flush its print: Python buffers output to a pipe, and the id would otherwise
    // stay in the buffer during the long sleep.
    ASSERT_TRUE(PipelineRecorder::wait_until([&] { return !recorder.run.lines.isEmpty(); }, 10000));
    const tree::ProcessId stage = pipeline.stage_ids().first();
    const tree::ProcessId child = recorder.run.lines.first().toLongLong();
    EXPECT_EQ(tree::descendants(stage), QList<tree::ProcessId>{child});
    // The root comes first and its descendants follow; descendants() alone leaves the root out.
    EXPECT_EQ(tree::with_descendants({stage}), (QList<tree::ProcessId>{stage, child}));

    EXPECT_EQ(pipeline.suspend().signalled, (QList<tree::ProcessId>{stage, child}));
    EXPECT_TRUE(wait_state(child, stopped));
    pipeline.resume();
    EXPECT_TRUE(wait_state(child, running));
    EXPECT_EQ(pipeline.kill().signalled, (QList<tree::ProcessId>{stage, child}));
    ASSERT_TRUE(recorder.wait_finished(10000));
    EXPECT_TRUE(gone(tree::state(stage)));
    EXPECT_TRUE(wait_state(child, ended));
}

TEST_F(ProcessTreeTest, ToolKilledFromOutsideEndsThePipeline) {
    for (const int victim : {0, 1}) {
        Pipeline pipeline;
        PipelineRecorder recorder(pipeline);
        start(pipeline, long_pipe(), 2);
        const QList<tree::ProcessId> stages = pipeline.stage_ids();
        ASSERT_EQ(::kill(static_cast<pid_t>(stages[victim]), SIGKILL), 0);
        ASSERT_TRUE(recorder.wait_finished(15000)) << "victim " << victim;
        // Only the victim must have crashed. The other stage may end normally, for example when
        // its input ends, but it must be gone too.
        EXPECT_TRUE(recorder.run.result->stages[victim].crashed);
        for (const tree::ProcessId stage : stages) {
            EXPECT_TRUE(gone(tree::state(stage))) << stage;
        }
    }
}

TEST_F(ProcessTreeTest, ReapsOwnChildrenAndReportsGoneProcesses) {
    QProcess sleeper;
    sleeper.start(find_on_path(QStringLiteral("sleep")), {QStringLiteral("600")});
    ASSERT_TRUE(sleeper.waitForStarted());
    const tree::ProcessId id = sleeper.processId();
    EXPECT_EQ(tree::kill({id}).signalled, QList<tree::ProcessId>{id});
    // QProcess reaps the sleeper here, which is why the state is then empty and not Z.
    ASSERT_TRUE(sleeper.waitForFinished(5000));
    EXPECT_TRUE(gone(tree::state(id)));
    // Gone processes are reported, not signalled; no process of ours is left to reap.
    EXPECT_EQ(tree::suspend({id}).gone, QList<tree::ProcessId>{id});
    EXPECT_TRUE(tree::reap_children({id}, 100).isEmpty());
    EXPECT_TRUE(tree::descendants(id).isEmpty());
    EXPECT_EQ(tree::state(-1), '\0');

    // A child no QProcess looks after stays a zombie until it is reaped.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The forked copy leaves through _exit, so it neither runs the test program's exit handlers
    // nor flushes its copied output buffers a second time.
    if (child == 0) {
        ::_exit(0);
    }
    EXPECT_TRUE(wait_state(child, [](char state) { return state == 'Z'; }));
    EXPECT_EQ(tree::reap_children({child}, 5000), QList<tree::ProcessId>{child});
    EXPECT_TRUE(gone(tree::state(child)));
}

}  // namespace
