#pragma once

#include "core/source/media_report.h"

#include <QString>

namespace sonabrel {

// Parses a media file once and returns what the program reads of it. The program and the
// end-to-end tests use MediaInfoProbe; unit tests may hand in reports of their own.
class MediaProbe {
public:
    virtual ~MediaProbe() = default;
    virtual MediaReport probe(const QString& path) const = 0;
};

}  // namespace sonabrel
