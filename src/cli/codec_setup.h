#pragma once

#include "cli/cli_arguments.h"
#include "core/draft/job_draft.h"
#include "core/settings/settings_service.h"
#include "core/source/media_report.h"

#include <QList>
#include <QString>

namespace sonabrel::cli {

// The "Track :" choices for a batch of files as the batch window's survey offers them, followed by
// plain "Track #<n>" entries up to `track` when that lies beyond them (a file without it is left out
// when its job is built, as the batch window leaves it out).
TrackTable batch_tracks(const QList<MediaReport>& reports, int track);

// Checks every --set pair against the codec's profile section before anything is read: the key
// must be one of the section's keys. Returns why not, empty when all are.
QString check_setting_keys(const QString& codec, const QList<QPair<QString, QString>>& settings);

// Sets `draft` up as the batch window and its codec window set up a batch: the codec in batch mode,
// `tracks` as its track table, the codec's controls loaded from profiles.ini with the --set values
// in place of the saved ones (profiles.ini itself is not written), the codec's opening rules, the
// chosen track, and the commands collected, which gives the batch command. Returns why a --set
// value cannot be taken (the window could not show it), empty when all are.
QString set_up_batch(JobDraft& draft, const JobOptions& options, const TrackTable& tracks,
                     const SettingsService& settings);

}  // namespace sonabrel::cli
