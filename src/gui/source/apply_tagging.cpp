#include "gui/source/apply_tagging.h"

#include "core/settings/ini_schema.h"
#include "core/source/media_probe.h"
#include "core/source/name_tags.h"
#include "core/source/output_naming.h"
#include "gui/source/track_picker.h"

namespace sonabrel {

bool apply_output_tag(JobState& state, const MediaProbe& probe, const QString& configured_output,
                      int track_index, QWidget* main_window) {
    const MediaReport report = probe.probe(state.file_input);
    const bool auto_job = state.encoding_job_type == JobType::Auto;
    if (auto_job) {
        track_index = 0;
        if (report.total_streams() >= 2) {
            const QString command =
                state.config_profile.value_or(kAutoEncodeSection, QStringLiteral("command"));
            const std::optional<int> picked =
                track_window(state.acodec_stream_track_counter, command, main_window);
            if (!picked) {
                state.encoder = kNoCodec;
                state.file_output.clear();
                return false;
            }
            track_index = *picked;
        }
        state.auto_track_input = track_index;
    }
    return update_video_output(state, configured_output, track_index + 1,
                               read_name_elements(report, track_index, state.file_input));
}

}  // namespace sonabrel
