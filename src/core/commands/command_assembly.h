#pragma once

#include "core/codecs/codec_description.h"

#include <QString>

namespace sonabrel {

struct JobState;

// The three command forms the program keeps: `finalcommand` (the whole single-job command from its
// opening double quote; the launcher adds the closing one), and `last_used_command` and
// `batch_command` (the codec segment alone).
struct JobCommands {
    QString finalcommand;
    QString last_used_command;
    QString batch_command;
};

// The whole single-job command: opening quote, stored FFmpeg path, prefix, quoted input as received,
// the track's map fragment, the codec segment, the quoted native output path and the tail.
QString final_command(const CodecDescription& codec, const SettingsState& state, const JobState& job);

// The codec segment of one form, with the filter refreshed from the state.
QString codec_segment(const CodecDescription& codec, const SettingsState& state, const JobState& job,
                      CommandForm form);

// `collect_final_job_commands`: with `batch_mode` "no" builds `finalcommand` and `last_used_command`,
// with "yes" `batch_command` only; any other value, an `encoder` of "Set Codec" or "None", a codec
// without description, or a settings state of another codec leaves all three forms as they were.
void collect_final_job_commands(const JobState& job, const SettingsState& state, JobCommands& commands);

// How the command display shows a command: every pair of adjacent double quotes as one.
QString display_command(const QString& command);

}  // namespace sonabrel
