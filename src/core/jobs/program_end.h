#pragma once

#include <QString>

namespace sonabrel {

// What the program does about its processes when it ends, by the exit procedure or by a signal:
// every process it started and everything those started (running encoders, a Debug view's terminal
// and what runs in it, launched tools) is stopped and killed. Waits up to `wait_ms` for them to be
// gone, so that no tool writes into an output after this returns. Returns whether they are gone.
bool end_started_processes(int wait_ms = 3000);

// The program's whole ending on a signal (SIGTERM, SIGHUP, SIGINT): the processes above, then the
// outputs of its running jobs kept under a partial name (running_outputs.h).
void end_jobs_on_signal(const QString& workspace_root);

}  // namespace sonabrel
