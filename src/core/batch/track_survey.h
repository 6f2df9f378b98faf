#pragma once

#include "core/source/media_report.h"
#include "core/source/track_table.h"

#include <QList>
#include <QString>

namespace sonabrel {

// The number of tracks a batch list offers: the most frequent audio-stream count among the files,
// the counts ordered as their decimal text ("10" before "2") and a tie going to the first of them.
// 0 for a list without a reported count.
int most_frequent_track_count(const QList<MediaReport>& reports);

// Whether every file that has a track at a position reports the same language, format and channel
// count for it as every other file, at every position.
bool track_details_common(const QList<MediaReport>& reports);

// The "Track :" menu of a batch list (acodec_stream_track_counter in batch mode): one entry per
// track up to the most frequent count, "Track #2" -> " -map 0:a:1 ", the label followed by
// "   (<language>, <format>, chnl <channels>)" ("None" for a detail not reported) when the files
// agree on the details of every track.
TrackTable survey_tracks(const QList<MediaReport>& reports);

}  // namespace sonabrel
