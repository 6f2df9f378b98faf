#pragma once

#include <QString>

namespace sonabrel::links {

// The program's web addresses, in one place.
inline const QString kDocumentation = QStringLiteral("https://github.com/sonabrel/sonabrel/wiki");
inline const QString kProjectPage = QStringLiteral("https://github.com/sonabrel/sonabrel");
inline const QString kReportIssue = QStringLiteral("https://github.com/sonabrel/sonabrel/issues/new");
// Where the QuickTime support files that qaac64 needs can be had.
inline const QString kQtFilesDownload = QStringLiteral("https://github.com/AnimMouse/QTFiles/releases");
inline const QString kFfmpegDownload = QStringLiteral("https://ffmpeg.org/download.html");

}  // namespace sonabrel::links
