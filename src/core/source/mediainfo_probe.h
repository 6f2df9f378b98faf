#pragma once

#include "core/source/media_probe.h"

namespace sonabrel {

// The probe on the real MediaInfo library. The file is opened by us and handed to the library as
// buffers, so names in any script work whatever the process's locale, and a file that cannot be
// read is told apart from one that holds no media. Safe to call from several threads at once.
class MediaInfoProbe final : public MediaProbe {
public:
    MediaReport probe(const QString& path) const override;
};

}  // namespace sonabrel
