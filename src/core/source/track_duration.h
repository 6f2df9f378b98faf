#pragma once

#include "core/source/media_report.h"

#include <optional>

namespace sonabrel {

// A track's duration in milliseconds as MediaInfo reports it, when it reports one that reads as a
// positive number. A duration of 0 or less is no duration: a progress bar cannot be measured
// against it, so every job treats it as MediaInfo reporting none.
std::optional<double> reported_duration(const AudioTrackReport* track);

}  // namespace sonabrel
