/*
 * Runs FFmpeg and ffprobe as child processes found on the search path and blocks until each one
 * ends. A program that is not found, runs past its time limit, crashes or exits with a non-zero
 * code gives the caller an empty text. The lavfi helpers start nothing: they build input
 * arguments, which go before the output path.
 */
#include "media_fixtures.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <cstdio>

namespace sonabrel::test {

QString make_media(const QString& folder, const QString& name, const QStringList& arguments) {
    const QString output = QDir(folder).filePath(name);
    QProcess ffmpeg;
    // Puts FFmpeg's error output into the channel that readAll() reads, so the message printed on
    // failure holds its reason.
    ffmpeg.setProcessChannelMode(QProcess::MergedChannels);
    ffmpeg.start(find_on_path(QStringLiteral("ffmpeg")),
                 QStringList{QStringLiteral("-y"), QStringLiteral("-v"), QStringLiteral("error")} + arguments +
                     QStringList{output});
    // The wait also returns false when the process never started. The exit code means something
    // only after a normal exit, so the exit status is tested first.
    if (!ffmpeg.waitForFinished(120000) || ffmpeg.exitStatus() != QProcess::NormalExit || ffmpeg.exitCode() != 0) {
        std::fprintf(stderr, "ffmpeg failed for %s: %s\n", qPrintable(name), ffmpeg.readAll().constData());
        return QString();
    }
    return output;
}

QStringList lavfi_sine(double seconds, int sample_rate, int frequency) {
    return {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
            QStringLiteral("sine=frequency=%1:sample_rate=%2:duration=%3").arg(frequency).arg(sample_rate).arg(seconds)};
}

QStringList lavfi_video(double seconds) {
    // At 25 frames a second, 2 seconds give 50 frames.
    return {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
            QStringLiteral("testsrc=size=160x90:rate=25:duration=%1").arg(seconds)};
}

QString probe_audio(const QString& path) {
    QProcess ffprobe;
    ffprobe.start(find_on_path(QStringLiteral("ffprobe")),
                  {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-select_streams"),
                   QStringLiteral("a:0"), QStringLiteral("-show_entries"),
                   QStringLiteral("stream=codec_name,channels:format=duration"), QStringLiteral("-of"),
                   QStringLiteral("csv=p=0:s=,"), path});
    if (!ffprobe.waitForFinished(60000) || ffprobe.exitStatus() != QProcess::NormalExit ||
        ffprobe.exitCode() != 0) {
        return QString();
    }
    // The stream and the duration come on separate lines: "ac3,2" and "1.024000" become "ac3,2
    // 1.024000" through simplified(), then "ac3,2,1.024000".
    return QString::fromUtf8(ffprobe.readAllStandardOutput()).simplified().replace(QLatin1Char(' '),
                                                                                   QLatin1Char(','));
}

QString find_on_path(const QString& name) { return QStandardPaths::findExecutable(name); }

}  // namespace sonabrel::test
