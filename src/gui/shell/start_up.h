#pragma once

#include "core/settings/workspace.h"

#include <QStringList>

class QWidget;

namespace sonabrel {

class Dialogs;

struct StartUp {
    QStringList messages;  // files that could not be written, for "Error" boxes
    QStringList repairs;   // damaged files that were repaired, for "Warning" boxes
    QStringList notices;   // what start-up did that the user should know of, for "Info" boxes
};

// The steps before the program's core and the main window exist: the folders, both INI files
// completed (and repaired when damaged), the log folders trimmed. The core reads the INI files next.
StartUp prepare_workspace(const Workspace& workspace);

// Tells the user, once, what start-up could not write, which damaged files it repaired and what else
// it did (partial outputs of an interrupted run kept).
void show_start_up_messages(const StartUp& start, Dialogs& dialogs, QWidget* parent = nullptr);

}  // namespace sonabrel
