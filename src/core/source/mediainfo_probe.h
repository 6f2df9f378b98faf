#pragma once

#include "core/source/media_probe.h"
#include "core/source/mediainfo_reading.h"

namespace sonabrel {

// The probe on the real MediaInfo library, which opens the file by its name as its own tools do, so
// the report holds what they show (read_media). The file is first opened by us, so that a file that
// cannot be read is told apart from one that holds no media. Safe to call from several threads at once.
class MediaInfoProbe final : public MediaProbe {
public:
    MediaReport probe(const QString& path) const override;
};

// MediaInfoProbe's report, or, when the library ran out of memory (in the reader, a damaged file
// asking for more than kProbeMemoryLimitMb), an unreadable report that says so; `ran_out` is then
// set, and the library is best not used again in this process.
MediaReport probe_within_memory(const QString& path, bool* ran_out = nullptr);

}  // namespace sonabrel
