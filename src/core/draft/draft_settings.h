#pragma once

#include "core/codecs/codec_description.h"
#include "core/draft/job_draft.h"
#include "core/settings/settings_service.h"

namespace sonabrel {

// The codec settings a draft takes when its codec window opens (or a command line sets the job up
// without one): the tools and the progress view the commands are built with, and the controls
// loaded from `profiles` (the copy of profiles.ini the window works on) over the draft's track
// table, the first track selected. The codec's opening rules (apply_opening) run next.
void open_draft_settings(JobDraft& draft, const CodecDescription& codec, const SettingsService& settings,
                         const IniDocument& profiles);

}  // namespace sonabrel
