/*
 * Probes the input into the draft, settles which audio track the job uses, and has
 * update_video_output name the output for that track.
 */
#include "gui/source/apply_tagging.h"

#include "core/draft/output_proposal.h"
#include "core/source/media_probe.h"
#include "core/source/name_tags.h"
#include "gui/source/track_picker.h"

namespace sonabrel {

bool apply_output_tag(JobDraft& draft, const MediaProbe& probe, const QString& configured_output,
                      const QString& remembered_command, int track_index, QWidget* main_window) {
    const MediaReport report = probe.probe(draft.file_input);
    draft.report = report;
    const bool auto_job = draft.encoding_job_type == JobType::Auto;
    if (auto_job) {
        // An auto job drops the caller's index: 0 stands for an input with fewer than two streams,
        // otherwise the pick replaces it.
        track_index = 0;
        if (report.total_streams() >= 2) {
            const std::optional<int> picked =
                track_window(draft.acodec_stream_track_counter, remembered_command, main_window);
            if (!picked) {
                draft.encoder = kNoCodec;
                draft.file_output.clear();
                return false;
            }
            track_index = *picked;
        }
        draft.auto_track_input = track_index;
    }
    // The two calls count differently: track index 1 is passed as 2 here and as 1 to
    // read_name_elements.
    return update_video_output(draft, configured_output, track_index + 1,
                               read_name_elements(report, track_index, draft.file_input));
}

}  // namespace sonabrel
