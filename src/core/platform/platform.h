#pragma once

#include <QString>

namespace sonabrel::platform {

// ".exe" where executables carry it, nothing elsewhere.
QString executable_suffix();

// The name the program's messages use for FFmpeg's executable ("ffmpeg.exe" on Windows).
QString ffmpeg_display_name();

// Native separators for paths that are shown or put in commands.
QString native(const QString& path);

}  // namespace sonabrel::platform
