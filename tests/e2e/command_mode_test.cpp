// The program's terminal-only mode (what the Debug view runs in its terminal) and what becomes of a
// job's processes and output when the program running it is ended from outside.
#include "core/jobs/command_mode.h"
#include "core/codecs/codec_profile.h"
#include "core/codecs/codec_registry.h"
#include "core/commands/command_assembly.h"
#include "core/draft/job_draft.h"
#include "core/jobs/allowed_programs.h"
#include "core/jobs/running_outputs.h"
#include "core/process/pipeline.h"
#include "core/process/process_tree.h"
#include "core/settings/ini_schema.h"
#include "core/util/quoting.h"
#include "media_fixtures.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <csignal>

namespace sonabrel {
namespace {

namespace tree = process_tree;

const QString kProgram = QStringLiteral(SONABREL_PROGRAM);

// Waits, running the event loop, until `condition` holds or `timeout_ms` has passed.
bool wait_for(const std::function<bool()>& condition, int timeout_ms) {
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > timeout_ms) {
            return false;
        }
        QEventLoop loop;
        QTimer::singleShot(10, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

bool gone(tree::ProcessId process) {
    const char state = tree::state(process);
    return state == '\0' || state == 'Z' || state == 'X';
}

QString metadata_title(const QString& file) {
    QProcess probe;
    probe.start(test::find_on_path("ffprobe"),
                {"-v", "error", "-show_entries", "format_tags=title", "-of", "default=nw=1:nk=1", file});
    probe.waitForFinished(30000);
    return QString::fromUtf8(probe.readAllStandardOutput()).trimmed();
}

class CommandModeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(QCoreApplication::instance() != nullptr);
        ASSERT_TRUE(folder.isValid());
        ASSERT_FALSE(test::find_on_path("ffmpeg").isEmpty());
        job.tools.ffmpeg = quoted(test::find_on_path("ffmpeg"));
        job.tools.fdkaac = quoted(QStringLiteral(SONABREL_TEST_TOOLS_DIR "/fdkaac"));
        job.tools.qaac = quoted(QStringLiteral(SONABREL_TEST_TOOLS_DIR "/qaac64"));
    }

    QString in_folder(const QString& name) const { return QDir(folder.path()).filePath(name); }

    // The program in its terminal-only mode, started in the test's folder as the Debug view's
    // terminal would start it.
    void start_mode(QProcess& mode, const CommandModeRequest& request) const {
        mode.setWorkingDirectory(folder.path());
        mode.setProcessChannelMode(QProcess::MergedChannels);
        mode.start(kProgram, command_mode_arguments(request));
        ASSERT_TRUE(mode.waitForStarted(10000)) << qPrintable(mode.errorString());
    }

    // The FDK-AAC job as the program assembles it, writing `output`.
    QString fdkaac_command(const QString& input, const QString& output, const QString& title) {
        job.encoder = "FDK-AAC";
        job.batch_mode = BatchMode::Single;
        job.progress_output_view = ProgressView::Debug;
        job.file_input = input;
        job.file_input_quoted = quoted_argument(input);
        job.file_output = output;
        IniDocument profiles;
        for (const SchemaSection& section : profiles_schema()) {
            for (const SchemaKey& key : section.keys) {
                profiles.set(section.name, key.key, key.creation_default);
            }
        }
        const CodecDescription& codec = *codec_description("FDK-AAC");
        SettingsState state = load_settings(codec, profiles, {{"Track #1", " -map 0:a:0 "}});
        state.set("fdkaac_title", title);
        job.settings = state;
        return final_command(codec, job);
    }

    // A job that runs for minutes (-re): its processes are there to be found and killed.
    QString long_command(const QString& output, bool piped) const {
        const QString source = "\"" + job.tools.ffmpeg +
                               " -y -re -f lavfi -i sine=frequency=440:sample_rate=48000:duration=600 -ac 2 ";
        if (piped) {
            return source + "-f caf - -v error -hide_banner -stats | " + job.tools.fdkaac +
                   " -p2 -b128 --silent - -o " + quoted(output);
        }
        return source + "-c:a ac3 " + quoted(output) + " -v error -hide_banner -stats";
    }

    // Waits until the mode runs every stage of its job; returns their ids.
    QList<tree::ProcessId> running_stages(const QProcess& mode, int stages) const {
        QList<tree::ProcessId> found;
        wait_for(
            [&] {
                found = tree::descendants(mode.processId());
                return found.size() >= stages;
            },
            20000);
        return found;
    }

    QTemporaryDir folder;
    JobDraft job;
};

// The Debug view's run of a piped job writes what the same job writes in the progress window, the
// encoder receives the title as typed, and a title written to break out of its quotes stays a
// title: no third stage, nothing touched.
TEST_F(CommandModeTest, PipedJobWritesWhatANormalJobWrites) {
    const QString input = test::make_media(folder.path(), "in put.wav", test::lavfi_sine(2.0) + QStringList{"-ac", "2"});
    ASSERT_FALSE(input.isEmpty());
    for (const QString& title : {QStringLiteral("12\" Single"), QStringLiteral("x\" | touch PWNED | true \"")}) {
        const QString normal_output = in_folder("normal.m4a");
        const QString mode_output = in_folder("debug view.m4a");
        QFile::remove(normal_output);
        QFile::remove(mode_output);

        Pipeline pipeline;
        pipeline.set_working_directory(folder.path());
        pipeline.set_allowed_programs(allowed_programs(job.tools, "FDK-AAC"));
        bool finished = false;
        QObject::connect(&pipeline, &Pipeline::finished, [&] { finished = true; });
        pipeline.start(fdkaac_command(input, normal_output, title));
        ASSERT_TRUE(wait_for([&] { return finished; }, 60000));

        QProcess mode;
        start_mode(mode, {fdkaac_command(input, mode_output, title), allowed_programs(job.tools, "FDK-AAC"),
                          mode_output});
        ASSERT_TRUE(mode.waitForFinished(60000));
        const QString printed = QString::fromUtf8(mode.readAll());
        EXPECT_EQ(mode.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(mode.exitCode(), 0) << qPrintable(printed);
        EXPECT_TRUE(printed.contains("size=")) << qPrintable(printed);
        EXPECT_TRUE(printed.endsWith("The command has ended.\n")) << qPrintable(printed);

        QFile normal(normal_output);
        QFile debug(mode_output);
        ASSERT_TRUE(normal.open(QIODevice::ReadOnly));
        ASSERT_TRUE(debug.open(QIODevice::ReadOnly));
        EXPECT_GT(normal.size(), 1000);
        EXPECT_TRUE(normal.readAll() == debug.readAll()) << "the two outputs differ";
        EXPECT_EQ(metadata_title(mode_output), title);
        EXPECT_FALSE(QFileInfo::exists(in_folder("PWNED")));
        EXPECT_FALSE(QFileInfo::exists(QDir::current().filePath("PWNED")));
        EXPECT_TRUE(QDir(running_outputs_folder(folder.path())).isEmpty()) << "the mark goes with the job";
    }
}

// A command that would start anything but the job's tools is refused with the reason, and nothing
// of it runs.
TEST_F(CommandModeTest, RefusesACommandWithAnotherProgram) {
    QProcess mode;
    const QString command = "\"" + job.tools.ffmpeg + " -f lavfi -i anullsrc -t 1 -f wav - | touch PWNED | " +
                            job.tools.fdkaac + " - -o \"x.m4a\"";
    start_mode(mode, {command, allowed_programs(job.tools, "FDK-AAC"), in_folder("x.m4a")});
    ASSERT_TRUE(mode.waitForFinished(30000));
    const QString printed = QString::fromUtf8(mode.readAll());
    EXPECT_EQ(mode.exitCode(), 1);
    EXPECT_TRUE(printed.contains("The command would run \"touch\", which is not one of the configured tools."))
        << qPrintable(printed);
    EXPECT_FALSE(QFileInfo::exists(in_folder("PWNED")));
    EXPECT_FALSE(QFileInfo::exists(in_folder("x.m4a")));
}

// Killed outright, the program cannot clean up: its tools end with it all the same (parent-death
// signal), and the next start finds the job's mark and keeps the partial output under a name that
// says so.
TEST_F(CommandModeTest, KilledProgramLeavesNoToolRunningAndNoFinishedLookingOutput) {
    const QString output = in_folder("film.ac3");
    QProcess mode;
    start_mode(mode, {long_command(output, false), allowed_programs(job.tools, "AC3"), output});
    const QList<tree::ProcessId> stages = running_stages(mode, 1);
    ASSERT_EQ(stages.size(), 1);
    ASSERT_TRUE(wait_for([&] { return QFileInfo(output).size() > 0; }, 20000));

    ASSERT_EQ(::kill(static_cast<pid_t>(mode.processId()), SIGKILL), 0);
    ASSERT_TRUE(mode.waitForFinished(10000));
    for (const tree::ProcessId stage : stages) {
        EXPECT_TRUE(wait_for([&] { return gone(stage); }, 10000)) << "FFmpeg " << stage << " outlived the program";
    }

    const QList<InterruptedOutput> settled = settle_interrupted_outputs(running_outputs_folder(folder.path()), false);
    ASSERT_EQ(settled.size(), 1);
    EXPECT_EQ(settled.first().output, output);
    EXPECT_EQ(settled.first().kept_as, output + ".partial");
    EXPECT_FALSE(QFileInfo::exists(output));
    EXPECT_GT(QFileInfo(output + ".partial").size(), 0);
    EXPECT_TRUE(interrupted_outputs_message(settled).contains(QDir::toNativeSeparators(output + ".partial")));
    // Settled once: the next start finds nothing more.
    EXPECT_TRUE(settle_interrupted_outputs(running_outputs_folder(folder.path()), false).isEmpty());
}

// Ended by SIGTERM, SIGHUP (the terminal closed, the session ended) or SIGINT, the program ends
// FFmpeg and the encoder itself and keeps the partial output under its partial name at once.
TEST_F(CommandModeTest, EndedProgramEndsItsToolsAndMarksThePartialOutput) {
    for (const int signal_number : {SIGTERM, SIGHUP}) {
        const QString output = in_folder(QStringLiteral("piped %1.m4a").arg(signal_number));
        QProcess mode;
        start_mode(mode, {long_command(output, true), allowed_programs(job.tools, "FDK-AAC"), output});
        const QList<tree::ProcessId> stages = running_stages(mode, 2);
        ASSERT_EQ(stages.size(), 2);
        ASSERT_TRUE(wait_for([&] { return QFileInfo::exists(output); }, 20000));

        ASSERT_EQ(::kill(static_cast<pid_t>(mode.processId()), signal_number), 0);
        ASSERT_TRUE(mode.waitForFinished(15000));
        EXPECT_EQ(mode.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(mode.exitCode(), 128 + signal_number);
        for (const tree::ProcessId stage : stages) {
            EXPECT_TRUE(wait_for([&] { return gone(stage); }, 10000)) << "stage " << stage << " outlived the program";
        }
        EXPECT_FALSE(QFileInfo::exists(output));
        EXPECT_TRUE(QFileInfo::exists(output + ".partial"));
        EXPECT_TRUE(QDir(running_outputs_folder(folder.path())).isEmpty());
    }
}

}  // namespace
}  // namespace sonabrel
