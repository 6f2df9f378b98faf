#pragma once

#include "core/codecs/codec_description.h"
#include "core/draft/job_draft.h"

#include <QString>
#include <optional>

namespace sonabrel {

// The whole single-job command of a draft: opening quote, stored FFmpeg path, prefix, quoted input
// as received, the track's map fragment, the codec segment of the draft's settings, the quoted
// native output path and the tail. With the draft's keep_tags the segment keeps the input's tags.
QString final_command(const CodecDescription& codec, const JobDraft& draft);

// The codec segment of one form, with the filter refreshed from the state; `tools` and
// `progress_output_view` are what the command is built with.
QString codec_segment(const CodecDescription& codec, const SettingsState& state, const ToolPaths& tools,
                      ProgressView progress_output_view, CommandForm form);

// `collect_final_job_commands`: with `batch_mode` "no" builds the draft's `finalcommand` and
// `last_used_command`, with "yes" its `batch_command` only; any other value, an `encoder` of
// "Set Codec" or "None", a codec without description, or settings of another codec leave all three
// forms as they were.
void collect_final_job_commands(JobDraft& draft);

// "Add to Jobs List": the draft's job as a job line (its commands collected first), with the
// duration its report gives the chosen track. Nothing when the draft's settings belong to another
// codec (an older job's command would be queued) or no command comes of them.
std::optional<QString> draft_job_line(JobDraft& draft);

// How the command display shows a command: every pair of adjacent double quotes as one.
QString display_command(const QString& command);

}  // namespace sonabrel
