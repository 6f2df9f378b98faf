#pragma once

#include "core/job_state.h"
#include "core/settings/workspace.h"

#include <QStringList>

namespace sonabrel {

struct StartUp {
    JobState state;        // holds config.ini and profiles.ini as read
    QStringList messages;  // files that could not be written, for "Error" boxes
};

// The steps before the main window exists: the folders, both INI files completed and read, the
// log folders trimmed.
StartUp prepare_workspace(const Workspace& workspace);

}  // namespace sonabrel
