#pragma once

// What the program reads of a media file with the MediaInfo library, without Qt: the media reader
// (sonabrel-probe) is built from this alone, so that it starts as fast as the library's own tool
// (loading QtCore and the libraries it needs cost about 9 ms of CPU per start, a fifth of what
// `mediainfo` takes for a small file). Text is UTF-8.

#include "core/source/plain_report.h"

#include <cstddef>
#include <string>

namespace sonabrel {

// The address space the media reader may use, libraries included. A damaged file can make the
// library ask for memory without end (one of 3 kB asked for more than 4 GB); a real file needs about
// a tenth of this (a ten-hour MP4's index: 112 MB, the reader's libraries included), so past it an
// allocation fails and the file is refused.
inline constexpr std::size_t kProbeMemoryLimitMb = 1024;

// The limit in effect: kProbeMemoryLimitMb, or a lower one named in SONABREL_PROBE_MEMORY_MB (so that
// a test shows the refusal without the parser first filling a gigabyte). A higher one is ignored.
std::size_t probe_memory_limit_mb();

// The library opens the file by its name, as its own tools do, and the fields are read from what it
// found. Values and texts are trimmed of surrounding white space. A path that is not a regular file
// (a pipe or a device could hold the library forever, a folder would be searched) and a file the
// library cannot open give an unreadable report with a plain reason; callers that can say why in the
// program's words (media_file.h) check first. Throws std::bad_alloc when the library runs out of memory.
// The library makes the name into bytes by the C library's character type, so a name outside ASCII
// needs a UTF-8 one: see use_utf8_file_names().
PlainReport read_media(const std::string& path);

// read_media(), or, when the library ran out of memory (in the reader, a damaged file asking for
// more than probe_memory_limit_mb()), an unreadable report that says so; `ran_out` is then set, and the
// library is best not used again in this process.
PlainReport read_media_within_memory(const std::string& path, bool* ran_out = nullptr);

// Makes the C library's character type UTF-8 (names here are UTF-8), numbers left as they were. A
// program without Qt's application object (which sees to it) calls this once before any thread starts.
void use_utf8_file_names();

}  // namespace sonabrel
