#pragma once

#include "cli/cli_arguments.h"

#include <QString>

namespace sonabrel::cli {

// The texts of --version and --help (each ends with a line break).
QString version_text();
QString help_text(Command command);

}  // namespace sonabrel::cli
