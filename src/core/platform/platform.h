#pragma once

#include <QString>

namespace sonabrel::platform {

// ".exe" where executables carry it, nothing elsewhere.
QString executable_suffix();

// The name the program's messages use for FFmpeg's executable ("ffmpeg.exe" on Windows).
QString ffmpeg_display_name();

// Native separators for paths that are shown or put in commands.
QString native(const QString& path);

// Lets the heap keep up to a bound of what the program frees for its next allocations, instead of
// handing each large free back to the system at once. The job queue is read again at every change,
// and a queue of thousands of jobs is megabytes of text: where touching memory fresh from the
// system is slow (virtual machines most of all), getting those pages again costs many times the
// reading itself. Call once, before anything is allocated in earnest.
void keep_freed_memory_for_reuse();

// Hands the heap's free pages back to the system once: what a passing burst (the start-up's
// building and parsing) freed would otherwise stay with the program under that bound.
void return_freed_memory();

}  // namespace sonabrel::platform
