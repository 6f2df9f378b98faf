// Inputs whose names hold the job line's own markers, quotes, a pipe, shell syntax, non-ASCII text
// or a leading dash: each is queued as Add to Jobs List queues it and run from the queue with the
// real FFmpeg to a whole output.

#include "../core/codec_fixtures.h"
#include "core/commands/command_assembly.h"
#include "core/commands/command_parser.h"
#include "core/commands/job_line.h"
#include "core/queue/job_queue.h"
#include "core/queue/queue_runner.h"
#include "media_fixtures.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

namespace sonabrel {
namespace {

// Each string serves both as a file name on disk and as the name field of a job line. None holds a
// slash, since that would turn the rename into a move to another folder.
const char* const kNames[] = {
    "take Command: x.wav",
    "a  >>>>  Duration = 5  >>>>  b.wav",
    "x\"  >>>>  Command: y.wav",
    "d  >>>>  Duration = 5  >>>>  Output Filename = [z].wav",
    "q\"uote\".wav",
    "pi|pe | touch pwned.wav",
    "$(touch pwned) `id`; & two  blanks.wav",
    "Ünïcødé ☃ – 東京.wav",
    "-leading dash.wav",
};

class HostileNamesQueue : public ::testing::TestWithParam<const char*> {};

// The name goes through the steps in order: a draft builds the command, the command goes into a
// job line, the line into the queue, and the runner takes it from there.
TEST_P(HostileNamesQueue, IsQueuedAndRunsToAWholeOutput) {
    const QString name = QString::fromUtf8(GetParam());
    QTemporaryDir dir;
    // The tone is made under a plain name and then renamed, so only the queued command has to cope
    // with the odd one.
    const QString made = test::make_media(dir.path(), QStringLiteral("tone.wav"), test::lavfi_sine(0.5));
    ASSERT_FALSE(made.isEmpty());
    const QString input = dir.filePath(name);
    ASSERT_TRUE(QFile::rename(made, input));
    const QString ffmpeg = test::find_on_path(QStringLiteral("ffmpeg"));
    // The output name repeats the input name, so both ends of the command carry the odd
    // characters.
    const QString output = dir.filePath(name + QStringLiteral(".[Audio#1][und][delay 0ms][chnl 1].ac3"));

    JobDraft job = sonabrel::testing::single_job(QStringLiteral("AC3"));
    job.tools.ffmpeg = QLatin1Char('"') + ffmpeg + QLatin1Char('"');
    job.file_input = input;
    // Wrapping the path in plain quotes would not do here: a name such as q"uote".wav has quotes
    // of its own that would end the argument early.
    job.file_input_quoted = quoted_argument(input);
    job.file_output = output;
    job.settings = sonabrel::testing::opened_with_defaults(QStringLiteral("AC3"));
    // Reads the draft and fills job.commands, so every field above has to be set first.
    collect_final_job_commands(job);
    const JobCommands& commands = job.commands;

    JobQueue queue(dir.filePath(QStringLiteral("jobs.dat")));
    queue.load();
    // 500.0 is the length of the 0.5 s tone in milliseconds.
    ASSERT_TRUE(
        queue.append({make_job_line(QStringLiteral("AC3"), name, commands.finalcommand, 500.0, output)}));
    QueueRunSetup setup;
    setup.working_directory = dir.path();
    setup.single_log_folder = dir.filePath(QStringLiteral("logs"));
    // The path here is bare, while the command holds it in quotes. The lambda keeps a reference,
    // so ffmpeg must outlive the runner.
    setup.allowed_programs = [&ffmpeg](const QString&) { return QStringList{ffmpeg}; };
    QueueRunner runner(queue, setup);
    QEventLoop loop;
    QObject::connect(&runner, &QueueRunner::run_finished, &loop, &QEventLoop::quit);
    // Ends the wait after a minute if the run never finishes; the check on running() then reports
    // it.
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    ASSERT_TRUE(runner.start_single(queue.at(0).id));
    loop.exec();
    EXPECT_FALSE(runner.running());
    EXPECT_EQ(queue.count(), 0) << runner.text().toStdString();  // it left the queue as it ran
    EXPECT_TRUE(test::probe_audio(output).startsWith(QStringLiteral("ac3,1,")))
        << runner.text().toStdString();
    EXPECT_TRUE(runner.text().contains(QStringLiteral("Saved Output to:\n\"") + output + QLatin1Char('"')));
    EXPECT_TRUE(runner.text().contains(QStringLiteral("Encoding: \"") + name +
                                       QStringLiteral("\" with codec [AC3]")));
    // Had a shell read the name, its touch would have left this file in the run's folder or in the
    // test's own current folder, so both are looked at.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("pwned"))));
    EXPECT_FALSE(QFile::exists(QDir::current().filePath(QStringLiteral("pwned"))));
}

INSTANTIATE_TEST_SUITE_P(Names, HostileNamesQueue, ::testing::ValuesIn(kNames));

}  // namespace
}  // namespace sonabrel
