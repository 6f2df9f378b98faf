#pragma once

#include "core/codecs/codec_description.h"

namespace sonabrel {

// Every run of blanks and line breaks becomes one blank; both ends are trimmed.
QString collapse_blanks(const QString& text);

// `grab_mini_cmd_lines`: the preview of the codec segment shown under the controls and examined by
// Save Current Settings: the selected track's map fragment, then the codec's preview text, with the
// filter refreshed first and blanks collapsed.
// `tools` and `progress_output_view` are what the command is built with.
QString grab_mini_cmd_lines(const CodecDescription& codec, const SettingsState& state, const ToolPaths& tools,
                            ProgressView progress_output_view);

}  // namespace sonabrel
