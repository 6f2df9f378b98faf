#pragma once

#include <QString>

namespace sonabrel {

// How the jobs of one queue run ended.
struct QueueRunSummary {
    int completed = 0;  // a progress line came and the output exists
    int failed = 0;     // the job never got under way, or ended without its output
    int cancelled = 0;  // stopped by Cancel or Cancel All Jobs
    bool list_run = false;
    // A list run ended by Cancel All Jobs rather than by running out of lines.
    bool stopped = false;
};

// A desktop notification: its title line and its text.
struct DesktopNotice {
    QString summary;
    QString body;
};

// What the desktop is told when a run ends unwatched: "All jobs finished" (a list run), "Jobs
// stopped" (Cancel All Jobs) or "Job finished" (a single run), and "2 jobs completed, 1 failed"
// (", 1 cancelled" when any was).
DesktopNotice queue_run_notice(const QueueRunSummary& summary);

}  // namespace sonabrel
