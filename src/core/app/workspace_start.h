#pragma once

#include "core/settings/workspace.h"

#include <QStringList>

namespace sonabrel {

// What start-up found that the user must be told, in the program's words; the windows show each
// in a box, the command line on its error stream.
struct StartUp {
    QStringList messages;  // files that could not be written, for "Error" boxes
    QStringList repairs;   // damaged files that were repaired, for "Warning" boxes
    QStringList notices;   // what start-up did that the user should know of, for "Info" boxes
};

// The steps before the program's core exists, for the windows and the command line alike: the
// folders, both INI files completed (and repaired when damaged), the log folders trimmed. The core
// reads the INI files next.
StartUp prepare_workspace(const Workspace& workspace);

}  // namespace sonabrel
