// What a job writes and how it is judged, with the real FFmpeg on media made here: the Volume
// control in decibels, the verdict of a job whose tempo changes its length, and what a job that
// fails before writing any audio leaves behind.

#include "../core/codec_fixtures.h"
#include "core/codecs/atempo_table.h"
#include "core/commands/command_assembly.h"
#include "core/jobs/job_run.h"
#include "media_fixtures.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <optional>

namespace sonabrel {
namespace {

QString quoted(const QString& text) {
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// The command the program builds for `codec` with its window's defaults changed by `adjust`.
QString job_command(const QString& codec, const QString& input, const QString& output,
                    const std::function<void(SettingsState&)>& adjust = {}) {
    JobDraft job = sonabrel::testing::single_job(codec);
    job.tools.ffmpeg = quoted(test::find_on_path(QStringLiteral("ffmpeg")));
    job.file_input = input;
    job.file_input_quoted = quoted(input);
    job.file_output = output;
    SettingsState settings = sonabrel::testing::opened_with_defaults(codec);
    settings.set(kTrackVariable, QStringLiteral("Track #1  |  AC3  |  6 ch"));
    if (adjust) {
        adjust(settings);
    }
    job.settings = settings;
    collect_final_job_commands(job);
    return job.commands.finalcommand;
}

struct Ended {
    std::optional<Verdict> verdict;
    QString text;
};

// Runs one job to its end, as the progress window's run does.
Ended run_job(const QString& codec, const QString& input, const QString& output, const QString& command,
              std::optional<double> duration_ms) {
    JobRun run(JobSetup{codec, input, output, command, duration_ms, false});
    run.set_allowed_programs({test::find_on_path(QStringLiteral("ffmpeg"))});
    QEventLoop loop;
    QObject::connect(&run, &JobRun::run_ended, &loop, &QEventLoop::quit);
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    run.start();
    if (!run.ended()) {
        loop.exec();
    }
    return {run.verdict(), run.text()};
}

// FFmpeg's mean volume of a file in dB, from its volumedetect filter.
std::optional<double> mean_volume(const QString& path) {
    QProcess ffmpeg;
    ffmpeg.setProcessChannelMode(QProcess::MergedChannels);
    ffmpeg.start(
        test::find_on_path(QStringLiteral("ffmpeg")),
        {QStringLiteral("-hide_banner"), QStringLiteral("-i"), path, QStringLiteral("-af"),
         QStringLiteral("volumedetect"), QStringLiteral("-f"), QStringLiteral("null"), QStringLiteral("-")});
    if (!ffmpeg.waitForFinished(60000)) {
        return std::nullopt;
    }
    const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("mean_volume: (-?[0-9.]+) dB"))
                                              .match(QString::fromUtf8(ffmpeg.readAll()));
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    return match.captured(1).toDouble();
}

class JobOutcome : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        media = new QTemporaryDir;
        // A tone at -20 dB, so that 5 dB more does not clip.
        tone = test::make_media(
            media->path(), QStringLiteral("tone.wav"),
            test::lavfi_sine(1.0) + QStringList{QStringLiteral("-af"), QStringLiteral("volume=-20dB"),
                                                QStringLiteral("-ac"), QStringLiteral("2")});
        flac = test::make_media(media->path(), QStringLiteral("tone.flac"), {QStringLiteral("-i"), tone});
        // Long enough that FFmpeg's last time, which stops a frame short of the end, is within the
        // verdict's one percent at every tempo up to four times as fast.
        long_tone = test::make_media(media->path(), QStringLiteral("long tone.wav"), test::lavfi_sine(20.0));
    }
    static void TearDownTestSuite() {
        delete media;
        media = nullptr;
    }
    void SetUp() override {
        ASSERT_FALSE(tone.isEmpty());
        ASSERT_FALSE(flac.isEmpty());
        ASSERT_FALSE(long_tone.isEmpty());
    }

    QTemporaryDir out;
    static QTemporaryDir* media;
    static QString tone;
    static QString flac;
    static QString long_tone;
};

QTemporaryDir* JobOutcome::media = nullptr;
QString JobOutcome::tone;
QString JobOutcome::flac;
QString JobOutcome::long_tone;

// The Volume control counts in decibels: -5.0 makes the output 5 dB quieter, +5.0 5 dB louder (as
// a factor, FFmpeg would make -5 five times louder and phase-inverted, and 0 silent).
TEST_F(JobOutcome, VolumeChangesTheLevelByItsDecibels) {
    const std::optional<double> input_level = mean_volume(tone);
    ASSERT_TRUE(input_level.has_value());
    for (const double decibels : {-5.0, 5.0}) {
        const QString text = QString::number(decibels, 'f', 1);
        SCOPED_TRACE(text.toStdString());
        const QString output = out.filePath(QStringLiteral("level %1.flac").arg(text));
        const QString command =
            job_command(QStringLiteral("FLAC"), tone, output,
                        [&](SettingsState& settings) { settings.set(kVolumeVariable, text); });
        const Ended ended = run_job(QStringLiteral("FLAC"), tone, output, command, 1000.0);
        ASSERT_TRUE(ended.verdict.has_value()) << ended.text.toStdString();
        EXPECT_EQ(ended.verdict->outcome, VerdictOutcome::Completed) << ended.text.toStdString();
        const std::optional<double> level = mean_volume(output);
        ASSERT_TRUE(level.has_value());
        std::printf("Volume %s: input %.1f dB, output %.1f dB\n", qPrintable(text), *input_level, *level);
        EXPECT_NEAR(*level - *input_level, decibels, 1.0);
    }
}

// A job whose Time Modification shortens or lengthens its output is judged against the output's
// length: with "24 to 25" the output lasts 24/25 of the track, and that is a whole job.
TEST_F(JobOutcome, EveryTimeModificationIsJudgedAgainstTheLengthItGives) {
    const ChoiceTable& tempos = acodec_atempo_choices();
    for (const QString& label : tempos.labels()) {
        SCOPED_TRACE(label.toStdString());
        const QString output = out.filePath(QStringLiteral("tempo.ac3"));
        const QString command =
            job_command(QStringLiteral("AC3"), long_tone, output,
                        [&](SettingsState& settings) { settings.set(kAtempoVariable, label); });
        const Ended ended = run_job(QStringLiteral("AC3"), long_tone, output, command, 20000.0);
        ASSERT_TRUE(ended.verdict.has_value()) << ended.text.toStdString();
        EXPECT_EQ(ended.verdict->outcome, VerdictOutcome::Completed) << ended.text.toStdString();
        QFile::remove(output);
    }
}

// A job that fails before FFmpeg writes anything removes the empty file it made; a file that was
// there before the job is never touched.
TEST_F(JobOutcome, AFailedJobLeavesNoEmptyOutputOfItsOwn) {
    struct Case {
        const char* name;
        QString codec;
        std::function<void(SettingsState&)> adjust;
    };
    const QList<Case> cases{
        // The DTS copy mode on a FLAC track: FFmpeg stops at "Error initializing output stream".
        {"reduce to core on flac", QStringLiteral("DTS"), {}},
        // An encoder option FFmpeg refuses once the output is open.
        {"bad custom option", QStringLiteral("AC3"),
         [](SettingsState& settings) {
             settings.set(QStringLiteral("ac3_custom_cmd"), QStringLiteral("-b:a nonsense"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString output =
            out.filePath(QString::fromLatin1(c.name) +
                         (c.codec == QLatin1String("DTS") ? QStringLiteral(".dts") : QStringLiteral(".ac3")));
        const QString command = job_command(c.codec, flac, output, c.adjust);
        const Ended ended = run_job(c.codec, flac, output, command, 1000.0);
        ASSERT_TRUE(ended.verdict.has_value()) << ended.text.toStdString();
        EXPECT_EQ(ended.verdict->outcome, VerdictOutcome::Failed) << ended.text.toStdString();
        EXPECT_FALSE(QFileInfo::exists(output)) << QFileInfo(output).size() << " bytes left";

        // The same job over a file that was there before (the user agreed to overwrite it).
        {
            QFile before(output);
            ASSERT_TRUE(before.open(QIODevice::WriteOnly));
            before.write("kept");
        }
        run_job(c.codec, flac, output, command, 1000.0);
        EXPECT_TRUE(QFileInfo::exists(output));
        QFile::remove(output);
    }
}

}  // namespace
}  // namespace sonabrel
