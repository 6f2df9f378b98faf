#pragma once

#include "cli/cli_arguments.h"
#include "core/commands/batch_job.h"
#include "core/draft/job_draft.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace sonabrel::cli {

class Session;

// How the paths of the jobs are written: made absolute (jobs run here, whatever folder the queue
// runs them in), or as they were given, relative ones kept relative (a plan, whose jobs run in
// another folder on another machine, where the same relative names stand for the copied files).
enum class PathForm { Absolute, AsGiven };

// An input that gives no job, and why.
struct LeftOut {
    QString path;
    QString reason;
    // Named on the command line, or unreadable: the run did not do what was asked (exit status 1).
    // A file found in a folder that has no audio, or not the chosen track, is left out as the batch
    // window leaves it out.
    bool failure = false;
};

struct PreparedJobs {
    QList<BatchJob> jobs;  // in batch order
    QStringList inputs;    // the input of each job
    JobDraft draft;        // the batch's setting: codec, track, settings, batch command
    bool input_failed = false;
    // Nothing could be prepared: why, and the exit status (2 for a value the codec does not take,
    // 1 for an output folder that cannot be written).
    QString fatal;
    int fatal_status = 0;
};

// The batch window's road from files and folders to job lines, without its window: folders
// searched and the files sorted as it sorts them, the extension filter, every file read once on all
// cores, files without audio sorted out, the track survey, the codec's settings (the saved ones,
// --set values in their place) applied in batch mode, and one job per file by the job builder's
// rules (names, tags, duration, command). `left_out` hears of every input that gives no job, as it
// is found. With `check_outputs`, an output folder that cannot take a file leaves its jobs out.
PreparedJobs prepare_jobs(Session& session, const Request& request, PathForm form, bool check_outputs,
                          const std::function<void(const LeftOut&)>& left_out);

// Whether a file can be made in `folder` (tried with a temporary file, so that permissions, a
// read-only file system and a full disk all count); `reason` says why not.
bool folder_takes_files(const QString& folder, QString* reason);

}  // namespace sonabrel::cli
