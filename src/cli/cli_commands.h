#pragma once

#include "cli/cli_arguments.h"

#include <QString>
#include <functional>

namespace sonabrel::cli {

class RunPresenter;
class Session;

// What an ending by a signal has to tidy while jobs run: the temporary folder of a private queue,
// and the bars on the terminal, taken off before the last messages.
struct RunInProgress {
    QString private_folder;
    RunPresenter* presenter = nullptr;
};

// The commands, each from its request to its exit status (0, 1 or 2). A command that runs jobs
// returns once they have ended, and keeps `running` up to date meanwhile.
int probe(Session& session, const Request& request);
int convert(Session& session, const Request& request, RunInProgress& running);
int queue_list(Session& session, const Request& request);
int queue_add(Session& session, const Request& request);
int queue_run(Session& session, const Request& request, RunInProgress& running);
int queue_clear(Session& session);
int plan(Session& session, const Request& request);
int run_job(Session& session, const Request& request, RunInProgress& running);

}  // namespace sonabrel::cli
