#pragma once

#include "core/source/media_probe.h"
#include "core/source/mediainfo_probe.h"

#include <atomic>

namespace sonabrel::test {

// The real parser, counting its parses.
struct CountingProbe final : MediaProbe {
    MediaInfoProbe real;
    mutable std::atomic<int> parses{0};
    MediaReport probe(const QString& path) const override {
        ++parses;
        return real.probe(path);
    }
};

}  // namespace sonabrel::test
