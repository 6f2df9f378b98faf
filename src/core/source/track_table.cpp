/*
 * Builds the label and stream-map fragment of each audio track and reads an index back from
 * either. Both readers go through number_after, with their own marker and counting base.
 */
#include "core/source/track_table.h"

namespace sonabrel {

namespace {

// The whole number (digits only) that directly follows the first `marker` in `text`.
std::optional<int> number_after(const QString& text, const QString& marker) {
    const qsizetype start = text.indexOf(marker);
    if (start < 0) {
        return std::nullopt;
    }
    qsizetype end = start + marker.size();
    // isDigit also accepts digits of other scripts, hence the limit to ASCII.
    while (end < text.size() && text.at(end).isDigit() && text.at(end).unicode() < 128) {
        ++end;
    }
    bool ok = false;
    const int value = text.mid(start + marker.size(), end - start - marker.size()).toInt(&ok);
    // No digits after the marker, or too many for an int, give nothing.
    return ok ? std::optional<int>(value) : std::nullopt;
}

}  // namespace

QString stream_map_fragment(int index) {
    return QStringLiteral(" -map 0:a:%1 ").arg(index);
}

TrackTable build_track_table(const QStringList& bodies, int track_count) {
    TrackTable table;
    for (int index = 0; index < track_count; ++index) {
        // The body goes in last, so a "%1" inside a title is not taken for a placeholder.
        table.append({QStringLiteral("Track #%1  |  %2").arg(index + 1).arg(bodies.value(index)),
                      stream_map_fragment(index)});
    }
    return table;
}

std::optional<int> track_index_from_label(const QString& label) {
    const std::optional<int> number = number_after(label, QStringLiteral("#"));
    // "#0" would otherwise give index -1.
    if (!number || *number < 1) {
        return std::nullopt;
    }
    return *number - 1;
}

std::optional<int> track_index_from_fragment(const QString& fragment) {
    return number_after(fragment, QStringLiteral("0:a:"));
}

}  // namespace sonabrel
