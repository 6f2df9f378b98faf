#pragma once

#include "core/source/media_probe.h"

#include <cstddef>

namespace sonabrel {

// The address space the media reader (sonabrel-probe) may use, libraries included. A damaged file
// can make the library ask for memory without end (one of 3 kB asked for more than 4 GB); a real
// file needs about a tenth of this (a ten-hour MP4's index: 112 MB, the reader's libraries
// included), so past it an allocation fails and the file is refused.
inline constexpr std::size_t kProbeMemoryLimitMb = 1024;

// The probe on the real MediaInfo library. The file is opened by us and handed to the library as
// buffers, so names in any script work whatever the process's locale, and a file that cannot be
// read is told apart from one that holds no media. Safe to call from several threads at once.
class MediaInfoProbe final : public MediaProbe {
public:
    MediaReport probe(const QString& path) const override;
};

// MediaInfoProbe's report, or, when the library ran out of memory (in the reader, a damaged file
// asking for more than kProbeMemoryLimitMb), an unreadable report that says so; `ran_out` is then
// set, and the library is best not used again in this process.
MediaReport probe_within_memory(const QString& path, bool* ran_out = nullptr);

}  // namespace sonabrel
