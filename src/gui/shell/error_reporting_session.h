#pragma once

#include "core/logging/error_reporting.h"
#include "core/settings/workspace.h"

#include <memory>

namespace sonabrel {

class Desktop;
class Dialogs;
class ErrorWindows;

// The error reporting of a run of the program: the core's ErrorReporting with all its hooks, and
// the windows that show what it records. Held by main() for the whole run; ending it (after the main
// window has gone) closes the log and deletes the empty error logs.
struct ErrorReportingSession {
    std::unique_ptr<ErrorReporting> reporting;
    std::unique_ptr<ErrorWindows> windows;

    ~ErrorReportingSession();
};

// "Force Close Program" ends the event loop at once, without the exit procedure. When the error log
// cannot be made, the user is told so in an "Error" box and the program runs without one.
std::unique_ptr<ErrorReportingSession> start_error_reporting(const Workspace& workspace, Dialogs& dialogs,
                                                             Desktop& desktop);

}  // namespace sonabrel
