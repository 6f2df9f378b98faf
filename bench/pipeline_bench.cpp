// Compares an FFmpeg job run through Pipeline (parsed command, merged output read line by line,
// progress computed and the display text made for every line, as the progress window does) with the
// same FFmpeg arguments started directly with their output thrown away.
//
// pipeline_bench <input audio> <output folder> [rounds]

#include "core/commands/command_parser.h"
#include "core/jobs/progress.h"
#include "core/process/pipeline.h"

#include <sys/resource.h>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QStandardPaths>
#include <algorithm>
#include <cstdio>

using namespace sonabrel;

namespace {

// One run's figures. A direct run leaves `lines` at 0, since its output is never read.
struct Timing {
    double seconds = 0.0;
    double tool_cpu = 0.0;  // CPU time of the reaped FFmpeg
    double own_cpu = 0.0;   // CPU time this program spent meanwhile (reading, splitting, progress)
    int lines = 0;
    bool ok = false;
};

// Adds user and system time. With RUSAGE_CHILDREN the kernel counts only children that have ended
// and been waited for, so a tool's time shows up only once it has been reaped.
double cpu_seconds(int who) {
    rusage usage{};
    getrusage(who, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Wall clock and CPU use of one run.
class Meter {
public:
    // The CPU counters are read before the clock starts, so reading them adds nothing to the wall
    // time.
    Meter() : tool(cpu_seconds(RUSAGE_CHILDREN)), own(cpu_seconds(RUSAGE_SELF)) { clock.start(); }
    void stop(Timing& timing) const {
        timing.seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
        // Both counters are running totals: the children's total already holds ffprobe and the
        // earlier rounds, so only the difference from the starting value belongs to this run.
        timing.tool_cpu = cpu_seconds(RUSAGE_CHILDREN) - tool;
        timing.own_cpu = cpu_seconds(RUSAGE_SELF) - own;
    }

private:
    QElapsedTimer clock;
    double tool;
    double own;
};

// Runs the command once and blocks in a local event loop until `finished` arrives. The handlers
// capture locals by reference, which works because those locals outlive the loop.
Timing run_pipeline(const QString& command, double duration_ms) {
    Pipeline pipeline;
    ProgressTracker tracker(duration_ms);
    Timing timing;
    QEventLoop loop;
    QObject::connect(&pipeline, &Pipeline::line_read, [&](const QString& line) {
        tracker.feed(line);
        const QString shown = display_text(line);
        // Lines for which display_text gives a null string are not counted, so the printed figure
        // can be lower than the number of lines received.
        timing.lines += shown.isNull() ? 0 : 1;
    });
    QObject::connect(&pipeline, &Pipeline::finished, [&](const PipelineResult& result) {
        // Success is judged from the output as well: the last line must be a progress line and the
        // bar at 99 or more, so a run that ends on some other line counts as failed.
        timing.ok = !result.start_failed() && tracker.last_line_was_progress() && tracker.bar() >= 99;
        loop.quit();
    });
    QStringList programs;
    // The allowed programs are taken from the command itself and set before the start, outside the
    // measured time.
    for (const CommandStage& stage : parse_command(command).stages) {
        programs.append(stage.program);
    }
    pipeline.set_allowed_programs(programs);
    const Meter meter;
    pipeline.start(command);
    loop.exec();
    meter.stop(timing);
    return timing;
}

// Starts only the first stage of the parsed command, so the command must have at least one.
// Parsing happens before the meter starts and is not timed.
Timing run_direct(const QString& command) {
    const ParsedCommand parsed = parse_command(command);
    QProcess process;
    // FFmpeg reads keys from standard input while it runs; the null device keeps it off the
    // terminal.
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    Timing timing;
    const Meter meter;
    process.start(parsed.stages[0].program, parsed.stages[0].arguments);
    // -1 lifts QProcess's default limit of 30 seconds, which a long encode would exceed.
    process.waitForFinished(-1);
    meter.stop(timing);
    timing.ok = process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    return timing;
}

// Sorts its own copy, so the caller's order stays. An even count gives the upper middle value: of
// four, the third smallest. The list must not be empty, which holds because `rounds` is at least
// 1.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// ffprobe prints the bare number of seconds, so "12.5" becomes 12500. Output that is not a number
// gives 0.
double probe_duration_ms(const QString& input) {
    QProcess probe;
    probe.start(QStandardPaths::findExecutable(QStringLiteral("ffprobe")),
                {"-v", "error", "-show_entries", "format=duration", "-of", "csv=p=0", input});
    probe.waitForFinished(-1);
    return probe.readAllStandardOutput().trimmed().toDouble() * 1000.0;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: pipeline_bench <input audio> <output folder> [rounds]\n");
        return 2;
    }
    const QString input = QString::fromLocal8Bit(argv[1]);
    const QDir out(QString::fromLocal8Bit(argv[2]));
    // atoi gives 0 for text that is no number, which the lower bound turns into one round.
    const int rounds = argc > 3 ? std::max(1, std::atoi(argv[3])) : 5;
    const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    const double duration_ms = probe_duration_ms(input);
    std::printf("input %s, %.1f s, %d rounds per mode (median of each)\n", qPrintable(input),
                duration_ms / 1000.0, rounds);

    const struct {
        const char* name;
        QString segment;
        QString extension;
        QString tail;
    } jobs[] = {
        {"FLAC", QStringLiteral("-c:a flac "), QStringLiteral(".flac"), QStringLiteral("\"")},
        {"AC3", QStringLiteral("-c:a ac3 -b:a 640k "), QStringLiteral(".ac3"), QString()},
    };
    int failures = 0;
    for (const auto& job : jobs) {
        // The text opens with two quotes. The FLAC tail adds a quote at the very end to pair with
        // the outer one, while the AC3 command leaves it unpaired. Both modes write the same
        // output file, and -y lets each run overwrite the last.
        const QString command = QStringLiteral("\"\"") + ffmpeg +
                                QStringLiteral("\" -y -analyzeduration 100M -probesize 50M -i \"") + input +
                                QStringLiteral("\" -map 0:a:0 ") + job.segment +
                                QStringLiteral("-sn -vn \"") +
                                out.filePath(QStringLiteral("bench") + job.extension) +
                                QStringLiteral("\" -v error -hide_banner -stats") + job.tail;
        std::vector<double> through_pipeline;
        std::vector<double> direct;
        std::vector<double> pipeline_tool_cpu;
        std::vector<double> direct_tool_cpu;
        std::vector<double> pipeline_own_cpu;
        int lines = 0;
        for (int round = 0; round < rounds; ++round) {
            // Alternating keeps caches and clock speed changes from favouring one side.
            const Timing a = run_direct(command);
            const Timing b = run_pipeline(command, duration_ms);
            // A round can add up to two failures. The times of failed runs still enter the
            // medians.
            failures += (a.ok ? 0 : 1) + (b.ok ? 0 : 1);
            direct.push_back(a.seconds);
            through_pipeline.push_back(b.seconds);
            direct_tool_cpu.push_back(a.tool_cpu);
            pipeline_tool_cpu.push_back(b.tool_cpu);
            pipeline_own_cpu.push_back(b.own_cpu);
            lines = b.lines;
        }
        const double d = median(direct);
        const double p = median(through_pipeline);
        // A ratio above 1 means the pipeline was slower: 2.0 s direct and 2.1 s through it print
        // 1.0500. The line count is that of the last round.
        std::printf("%-5s wall: direct %.3f s  pipeline %.3f s  ratio %.4f  (%d lines read per run)\n",
                    job.name, d, p, p / d, lines);
        std::printf(
            "      FFmpeg CPU: direct %.3f s  pipeline %.3f s;  our own CPU per pipeline run %.4f s\n",
            median(direct_tool_cpu), median(pipeline_tool_cpu), median(pipeline_own_cpu));
    }
    if (failures > 0) {
        std::printf("%d runs failed\n", failures);
    }
    return failures == 0 ? 0 : 1;
}
