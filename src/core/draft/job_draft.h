#pragma once

#include "core/codecs/settings_state.h"
#include "core/settings/option_words.h"
#include "core/settings/tool_paths.h"
#include "core/source/media_report.h"
#include "core/source/track_table.h"

#include <QString>
#include <QStringList>

namespace sonabrel {

// Whether a draft is a single job or the setting of a batch; unset until its owner decides.
enum class BatchMode { Unset, Single, Batch };
// A job set up through the codec window, or one replaying the remembered Auto Encode command.
enum class JobType { Manual, Auto };

inline const QString kSetCodec = QStringLiteral("Set Codec");
inline const QString kNoCodec = QStringLiteral("None");

// The three command forms a draft keeps: `finalcommand` (the whole single-job command from its
// opening double quote; the launcher adds the closing one), and `last_used_command` and
// `batch_command` (the codec segment alone).
struct JobCommands {
    QString finalcommand;
    QString last_used_command;
    QString batch_command;
};

// One job being prepared: its input and the input's report, the track table, the codec and its
// settings, the output, and the commands assembled from them. It belongs to whoever prepares the
// job (the main window has one, the batch window its own, a command line its own) and holds no
// widget: every step of preparing it is a function of the draft in this folder or in commands/.
struct JobDraft {
    // Input (file_input as received; file_input_quoted is used as the command's input argument).
    QString file_input;
    QString file_input_quoted;
    // The input's report as last read, and its audio stream count.
    MediaReport report;
    int track_count = 0;
    QStringList t_info;
    TrackTable acodec_stream_track_counter;

    // Codec selector value: "Set Codec", a codec label, or "None" after a cancelled track pick.
    QString encoder = kSetCodec;
    // The settings of the codec window opened for this draft (they outlive the window), and the
    // commands assembled from them.
    SettingsState settings;
    JobCommands commands;

    // Output.
    QString file_output;
    QString autosavefilename;
    QString autofilesave_dir_path;

    // The audio track (0-based) an Auto Encode job takes, picked when its output is named.
    int auto_track_input = 0;

    BatchMode batch_mode = BatchMode::Unset;
    JobType encoding_job_type = JobType::Manual;

    // What the commands are built with: the tools' stored paths and the progress view (the pipe
    // encoders print their own progress in the Debug view). The owner sets them before it
    // assembles or previews a command.
    ToolPaths tools;
    ProgressView progress_output_view = ProgressView::Default;
    // [output] keep_tags: the single job's command keeps the input's tags, chapters and cover where
    // its output holds them. The remembered and batch segments stay as they are; who builds a whole
    // command from one of those applies the setting then.
    bool keep_tags = false;
};

}  // namespace sonabrel
