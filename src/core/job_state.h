#pragma once

#include "core/settings/ini_document.h"
#include "core/source/track_table.h"

#include <QString>
#include <QStringList>

namespace sonabrel {

// Whether the job being prepared is a single job or a batch; unset until an input or the batch
// window decides.
enum class BatchMode { Unset, Single, Batch };
// A job set up through the codec window, or one replaying the remembered Auto Encode command.
enum class JobType { Manual, Auto };
// How a job's output is shown: the progress window, or a terminal with FFmpeg's own text.
enum class ProgressView { Default, Debug };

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
    QString autosavefilename;
    QString autofilesave_dir_path;

    // The audio track (0-based) an Auto Encode job takes, picked when its output is named.
    int auto_track_input = 0;

    // Run flags.
    BatchMode batch_mode = BatchMode::Unset;
    JobType encoding_job_type = JobType::Manual;
    ProgressView progress_output_view = ProgressView::Default;
    bool auto_close_window = true;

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
