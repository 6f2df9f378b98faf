#pragma once

#include "core/job_state.h"
#include "core/settings/workspace.h"

#include <QStringList>

class QWidget;

namespace sonabrel {

class Dialogs;

struct StartUp {
    JobState state;        // holds config.ini and profiles.ini as read
    QStringList messages;  // files that could not be written, for "Error" boxes
    QStringList repairs;   // damaged files that were repaired, for "Warning" boxes
};

// The steps before the main window exists: the folders, both INI files completed (and repaired
// when damaged) and read, the log folders trimmed.
StartUp prepare_workspace(const Workspace& workspace);

// Tells the user, once, what start-up could not write and which damaged files it repaired.
void show_start_up_messages(const StartUp& start, Dialogs& dialogs, QWidget* parent = nullptr);

}  // namespace sonabrel
