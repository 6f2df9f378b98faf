/*
 * Builds the one-line preview of a codec's arguments from the current state.
 */
#include "core/codecs/command_preview.h"

namespace sonabrel {

QString collapse_blanks(const QString& text) {
    return text.simplified();
}

QString grab_mini_cmd_lines(const CodecDescription& codec, const SettingsState& state, const ToolPaths& tools,
                            ProgressView progress_output_view) {
    // Without a preview hook the text is empty, so save_profile finds no "-af" in it.
    if (!codec.preview) {
        return QString();
    }
    // The filter is worked out from the state on each call, so the preview follows the latest
    // values.
    const SegmentInput input{codec,
                             state,
                             tools,
                             progress_output_view,
                             CommandForm::Final,
                             audio_filter_setting(state, codec.filter_variant)};
    return collapse_blanks(state.track_fragment() + codec.preview(input));
}

}  // namespace sonabrel
