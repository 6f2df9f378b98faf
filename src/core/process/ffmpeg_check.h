#pragma once

#include <QString>

namespace sonabrel {

// Whether a program is FFmpeg, as far as one can tell without trusting its name: it is run
// directly (no shell) as `<program> -version`, with empty input, for at most `limit_ms`, and FFmpeg
// answers with a first line beginning "ffmpeg version". `problem` says, in the program's words,
// what it did instead (could not be started, answered otherwise, did not end in time).
struct FfmpegCheck {
    bool is_ffmpeg = false;
    QString problem;
};

FfmpegCheck check_ffmpeg_program(const QString& program, int limit_ms = 5000);

}  // namespace sonabrel
