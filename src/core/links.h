#pragma once

#include <QString>

namespace sonabrel::links {

// The program's web addresses, kept in one place so a move of the project touches one file.
inline const QString kDocumentation = QStringLiteral("https://github.com/sonabrel/sonabrel/wiki");
inline const QString kProjectPage = QStringLiteral("https://github.com/sonabrel/sonabrel");
inline const QString kNewIssue = QStringLiteral("https://github.com/sonabrel/sonabrel/issues/new");
// Offered when no FFmpeg is found anywhere; the official page lists builds for every platform.
inline const QString kFfmpegDownload = QStringLiteral("https://ffmpeg.org/download.html");

}  // namespace sonabrel::links
