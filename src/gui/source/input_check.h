#pragma once

#include "core/draft/input_intake.h"
#include "core/settings/settings_service.h"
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

// file_input_check: runs the dependency check, probes the file once, takes it in as the draft's
// input or refuses it with its box ("No Audio Streams", or "Error" for a file that cannot be read).
// Auto Encode is offered when a previous job left its codec in [Auto Encode].
InputCheckOutcome run_file_input_check(JobDraft& draft, SettingsService& settings, Dialogs& dialogs,
                                       Desktop& desktop, const MediaProbe& probe, const QString& path,
                                       QWidget* main_window);

}  // namespace sonabrel
