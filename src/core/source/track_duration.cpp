/*
 * Reads a track's reported duration as a number, giving nothing for a null track.
 */
#include "core/source/track_duration.h"

#include <QLocale>
#include <cmath>

namespace sonabrel {

std::optional<double> reported_duration(const AudioTrackReport* track) {
    if (track == nullptr || !track->duration.reported()) {
        return std::nullopt;
    }
    bool ok = false;
    const double value = QLocale::c().toDouble(track->duration.value.trimmed(), &ok);
    // Parsing can succeed with an infinite value, hence the separate finite test.
    return ok && std::isfinite(value) && value > 0 ? std::optional<double>(value) : std::nullopt;
}

}  // namespace sonabrel
