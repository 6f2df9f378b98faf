#pragma once

#include "core/commands/job_line.h"
#include "core/source/media_report.h"
#include "core/source/track_duration.h"

#include <QString>
#include <optional>

namespace sonabrel {

// One listed file of the batch window and the setting every file shares.
struct BatchJobInput {
    QString codec;           // the codec label ("AC3", ..., "QAAC")
    QString ffmpeg;          // stored FFmpeg path, in its own double quotes
    QString batch_path;      // [batch_path] key path: a folder or "file input directory"
    QString input_path;      // the listed file
    QString track_label;     // the label chosen in the codec settings window ("Track #2   (...)")
    QString track_fragment;  // its stream-map fragment (" -map 0:a:1 ")
    QString batch_command;   // the codec segment applied in batch mode
    bool keep_tags = false;  // [output] keep_tags: the segment keeps the input's tags
};

// What the job builder queues for one file.
struct BatchJob {
    QString output_path;  // native form
    QString command;      // without the closing quote the runner adds
    QString duration;     // job line duration text ("250.0", or "None")
    QString line;         // the job line
    // False when the file has no audio track at the chosen index: the job is still built (tags and
    // duration as for a track MediaInfo reports nothing of) and FFmpeg will refuse the stream map.
    bool track_found = false;
};

// The output folder: the batch folder when it is set and still exists, else the input's own folder
// (for "file input directory", and when the set folder has gone since it was chosen).
QString batch_output_folder(const QString& batch_path, const QString& input_path);

// The name tags of a batch output: "[Audio#<n>]" and the channel tag for an input with one stream in
// all; otherwise the track, language, delay and channel tags.
QString batch_name_tags(const MediaReport& report, int track_index, qint64 track_number,
                        const QString& input_path);

// Reduces every run of white space to one blank and trims both ends, leaving text between double
// quotes as it is (paths, titles).
QString collapse_unquoted_blanks(const QString& text);

// The job for one listed file, given what MediaInfo reports of it.
BatchJob build_batch_job(const BatchJobInput& input, const MediaReport& report);

}  // namespace sonabrel
