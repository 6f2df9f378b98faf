#pragma once

#include "core/app/workspace_start.h"

class QWidget;

namespace sonabrel {

class Dialogs;

// Tells the user, once, what start-up could not write, which damaged files it repaired and what else
// it did (partial outputs of an interrupted run kept).
void show_start_up_messages(const StartUp& start, Dialogs& dialogs, QWidget* parent = nullptr);

}  // namespace sonabrel
