#pragma once

#include <QList>
#include <QString>

namespace sonabrel {

// One entry of the track table: the label every Track menu shows ("Track #2  |  ...") and the
// stream-map fragment the command uses (" -map 0:a:1 ").
struct TrackEntry {
    QString label;
    QString fragment;
};

using TrackTable = QList<TrackEntry>;

}  // namespace sonabrel
