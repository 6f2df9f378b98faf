#pragma once

#include "core/source/media_report.h"

#include <QString>

namespace sonabrel {

// The delay element of the output name. Inputs whose last suffix contains "mp4" (letter case exact)
// carry the source delay ("[delay -21ms]"); others the delay relative to video; "[delay 0ms]" when
// the field that applies is not reported (or, for the source delay, is zero).
QString delay_element(const AudioTrackReport& track, const QString& input_path);

// "[eng]": the first text form of the language that is three characters long; nothing when no form
// has three; "[und]" when the track reports no language.
QString language_element(const AudioTrackReport& track);

// "[chnl 6]" when a non-zero channel count is reported, else nothing.
QString channel_element(const AudioTrackReport& track);

// What an output name's tag is made of: the input's stream count and the elements of the job's
// audio track.
struct NameElements {
    int total_streams = 0;
    QString language;
    QString delay;
    QString channel;
};

// The reading step of Apply: total_streams from the report and, for an input with two or more
// streams, the three elements of the audio track at `track_index` (0-based); with a single stream
// (or no such track) the elements stay empty.
NameElements read_name_elements(const MediaReport& report, int track_index, const QString& input_path);

}  // namespace sonabrel
