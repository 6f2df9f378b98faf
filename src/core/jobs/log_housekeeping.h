#pragma once

#include "core/settings/workspace.h"

#include <QDateTime>
#include <QString>

namespace sonabrel {

// "%m-%d-%y - %I.%M.%S": month-day-two-digit year, then the 12-hour clock without AM/PM.
QString log_time_stamp(const QDateTime& when);

// Keeps the `limit` newest "*.txt" files of a folder (by modification time) and deletes the older
// ones; other files are never touched. Makes the folder when it is missing. Returns how many went.
int prune_log_folder(const QString& folder, int limit);

// Deletes every empty "*.txt" file of a folder.
int delete_empty_logs(const QString& folder);

// The four trims of the start, in their order: manual_auto 50, job_manager_single 100,
// job_manager_multi 100, error_logs 10 (empty error logs deleted before counting).
void prune_logs_at_start(const Workspace& workspace);

// "Clean Log Files": deletes every file directly in the three job-log folders and in the error-log
// folder, except `in_use` (the run's own error log, which is still being written: on this system
// deleting it would succeed and lose whatever the run writes afterwards). Returns true when the
// job-log folders are then empty and the error-log folder holds at most one entry, the state the
// "Info" message announces.
bool clean_all_logs(const Workspace& workspace, const QString& in_use);

// A file name in `folder` that no existing file has: `base` + `suffix`, or with " (2)", " (3)", ...
// before the suffix when that is taken (two logs of the same second, or twelve hours apart).
QString unique_log_path(const QString& folder, const QString& base, const QString& suffix);

}  // namespace sonabrel
