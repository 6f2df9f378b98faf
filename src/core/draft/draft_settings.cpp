/*
 * Fills a draft's tools, progress view and codec controls; the track table must already be built,
 * since load_settings reads it from the draft.
 */
#include "core/draft/draft_settings.h"

#include "core/codecs/codec_profile.h"

namespace sonabrel {

void open_draft_settings(JobDraft& draft, const CodecDescription& codec, const SettingsService& settings,
                         const IniDocument& profiles) {
    draft.tools = settings.tools();
    draft.progress_output_view = settings.value(keys::progress_output_view);
    draft.settings = load_settings(codec, profiles, draft.acodec_stream_track_counter);
}

}  // namespace sonabrel
