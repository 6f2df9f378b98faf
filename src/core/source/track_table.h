#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace sonabrel {

// One entry of the track table: the label every Track menu shows ("Track #2  |  ...") and the
// stream-map fragment the command uses (" -map 0:a:1 ").
struct TrackEntry {
    QString label;
    QString fragment;
};

using TrackTable = QList<TrackEntry>;

// The table for `track_count` audio tracks: "Track #<n>  |  <body>" -> " -map 0:a:<n-1> ", where the
// body is the n-th of `bodies` (empty when there are fewer bodies than tracks).
TrackTable build_track_table(const QStringList& bodies, int track_count);

// The stream-map fragment of a 0-based track index: " -map 0:a:<index> ".
QString stream_map_fragment(int index);

// A track's 0-based index read back from either side of the table. Indices may have several digits,
// so the whole number is read, never a single character; text without one gives nothing.
std::optional<int> track_index_from_label(const QString& label);        // number after "#", minus 1
std::optional<int> track_index_from_fragment(const QString& fragment);  // number after "0:a:"

}  // namespace sonabrel
