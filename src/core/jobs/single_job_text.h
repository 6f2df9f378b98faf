#pragma once

#include "core/jobs/job_run.h"

#include <QString>

namespace sonabrel {

// The text of a single or auto job as its progress window and its log show it: the banner first,
// the info line once the tools are started, and at the verdict a word on a tool that failed without
// saying so (its last line was a progress line) and the verdict's own text.

// The text the progress text starts with: the banner and two line breaks.
QString progress_banner();

// The info line framed by separators.
QString job_info_text(const JobSetup& setup);

// Gives `run` that text: the banner at once (call it before anything else is added), the rest as
// the run goes.
void add_single_job_text(JobRun& run);

}  // namespace sonabrel
