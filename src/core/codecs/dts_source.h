#pragma once

#include <QString>

namespace sonabrel {

struct AudioTrackReport;

// The DTS copy modes ("Reduce to Core", "Extract HD Track") take the track over as it is, so they
// only work on a DTS track; on any other FFmpeg stops with its raw "Error initializing output
// stream". The default DTS mode is a copy mode, so a new user meets this first.
//
// What to tell the user before such a job starts, in plain words, or nothing when there is nothing
// to tell: another codec, the encoder mode, a DTS track, or a track whose format is not known.
// `segment` is the job's codec segment (it names the mode); `track_number` counts from 1.
QString dts_copy_mode_notice(const QString& codec, const QString& segment, const AudioTrackReport* track,
                             int track_number);

}  // namespace sonabrel
