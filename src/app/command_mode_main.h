#pragma once

#include <QStringList>

namespace sonabrel {

// The terminal-only mode (core/jobs/command_mode.h) as the program's entry, from the core
// application to the exit status. `mode_arguments` is the line from "--run-command" on.
int command_mode_main(int argc, char* argv[], const QStringList& mode_arguments);

}  // namespace sonabrel
