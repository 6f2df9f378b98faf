#pragma once

#include "cli/cli_arguments.h"

#include <QString>
#include <functional>

namespace sonabrel::cli {

class Session;

// The commands, each from its request to its exit status (0, 1 or 2). A command that runs jobs
// returns once they have ended; `private_folder` hears of the temporary folder of its private
// queue, which a signal's ending removes.
int probe(Session& session, const Request& request);
int convert(Session& session, const Request& request, const std::function<void(const QString&)>& private_folder);
int queue_list(Session& session, const Request& request);
int queue_add(Session& session, const Request& request);
int queue_run(Session& session, const Request& request);
int queue_clear(Session& session);
int plan(Session& session, const Request& request);
int run_job(Session& session, const Request& request, const std::function<void(const QString&)>& private_folder);

}  // namespace sonabrel::cli
