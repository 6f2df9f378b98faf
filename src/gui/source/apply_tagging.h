#pragma once

#include "core/draft/job_draft.h"

#include <QString>

class QWidget;

namespace sonabrel {

class MediaProbe;

// The reading and naming half of Apply (delay_and_lang_check, then update_video_output), run after
// the codec settings window has closed and the other windows are arranged. The input is probed
// once. `track_index` is the single job's track (the number in its stream-map fragment); an auto
// job on an input with two or more streams asks the track picker instead (modal, at the main
// window), offering `remembered_command` ([Auto Encode] command). Returns false when that pick was
// cancelled: the codec selector value becomes "None" and file_output is emptied, so the caller
// empties the output field and enables Auto Encode. Otherwise file_output carries its tag and
// autosavefilename is set.
bool apply_output_tag(JobDraft& draft, const MediaProbe& probe, const QString& configured_output,
                      const QString& remembered_command, int track_index, QWidget* main_window);

}  // namespace sonabrel
