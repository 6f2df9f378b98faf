#pragma once

#include "core/job_state.h"
#include "core/settings/workspace.h"
#include "core/source/input_intake.h"
#include "gui/shell/dependency_check.h"

#include <QString>

class QWidget;

namespace sonabrel {

class Dialogs;
class Desktop;
class MediaProbe;

// What the main window sets its controls from after an input check.
struct InputCheckOutcome {
    InputVerdict verdict;            // accepted, or refused with the box already shown
    DependencyOutcome dependencies;  // "FDK-AAC" and "QAAC" selector entries
    bool auto_encode_enabled = false;
};

// file_input_check: runs the dependency check, probes the file once, takes it in as the job's
// input or refuses it with its box ("No Audio Streams", or "Error" for a file that cannot be read).
InputCheckOutcome run_file_input_check(JobState& state, const Workspace& workspace, Dialogs& dialogs,
                                       Desktop& desktop, const MediaProbe& probe, const QString& path,
                                       QWidget* main_window);

}  // namespace sonabrel
