#pragma once

#include "core/settings/ini_document.h"
#include "core/source/track_table.h"

#include <QString>
#include <QStringList>

namespace sonabrel {

inline const QString kSetCodec = QStringLiteral("Set Codec");
inline const QString kNoCodec = QStringLiteral("None");

// The program-wide state of the job being prepared. One instance, owned by the main window and
// passed by reference to whoever reads or changes it.
struct JobState {
    // Input (file_input as received; file_input_quoted is used as the command's input argument).
    QString file_input;
    QString file_input_quoted;
    int track_count = 0;
    QStringList t_info;
    TrackTable acodec_stream_track_counter;

    // Codec selector value: "Set Codec", a codec label, or "None" after a cancelled track pick.
    QString encoder = kSetCodec;

    // Output.
    QString file_output;
    QString file_out;
    QString autosavefilename;
    QString autofilesave_dir_path;

    // Name tag elements of the job's track.
    int total_streams = 0;
    QString delay_string;
    QString language_string;
    QString channel_string;
    int auto_track_input = 0;

    // Run flags.
    QString batch_mode;  // empty at start, then "no" or "yes"
    QString encoding_job_type = QStringLiteral("manual");
    QString progress_output_view = QStringLiteral("Default");
    QString auto_close_window = QStringLiteral("on");

    // Tool paths as stored (in double quotes, or empty).
    QString ffmpeg;
    QString fdkaac;
    QString qaac;
    QString mpv_player;
    QString mediainfo;

    // config.ini and profiles.ini as read at start; the main window's own writers keep them current.
    IniDocument config;
    IniDocument config_profile;
};

}  // namespace sonabrel
