/*
 * Runs a program with -version, blocking the calling thread, and judges it by the first line it
 * prints; the exit code plays no part. Each way out returns its own problem text, which is empty
 * only on success.
 */
#include "core/process/ffmpeg_check.h"

#include "core/util/translation.h"

#include <QCoreApplication>
#include <QProcess>

namespace sonabrel {

SONABREL_TRANSLATION_CONTEXT(FfmpegCheckText)

FfmpegCheck check_ffmpeg_program(const QString& program, int limit_ms) {
    QProcess process;
    process.setProgram(program);
    process.setArguments({QStringLiteral("-version")});
    process.setStandardInputFile(QProcess::nullDevice());
    // Merged, so that an answer given only on the error stream is judged and quoted too.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start();
    if (!process.waitForStarted(limit_ms)) {
        return {false, FfmpegCheckText::tr("it could not be started (%1)").arg(process.errorString())};
    }
    // The limit counts afresh here: with 5000 ms, starting and running may take nearly ten seconds
    // together.
    if (!process.waitForFinished(limit_ms)) {
        process.kill();
        process.waitForFinished(2000);
        return {false, FfmpegCheckText::tr("run with -version, it did not end within %1 seconds").arg(limit_ms / 1000.0)};
    }
    const QByteArray output = process.readAll();
    const QString first_line = QString::fromUtf8(output.left(output.indexOf('\n'))).trimmed();
    if (first_line.startsWith(QLatin1String("ffmpeg version"))) {
        return {true, QString()};
    }
    if (first_line.isEmpty()) {
        return {false, FfmpegCheckText::tr("run with -version, it printed nothing")};
    }
    return {false, FfmpegCheckText::tr("run with -version, it answered \"%1\"").arg(first_line.left(200))};
}

}  // namespace sonabrel
