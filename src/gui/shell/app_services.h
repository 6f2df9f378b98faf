#pragma once

#include "core/settings/workspace.h"

namespace sonabrel {

class Dialogs;
class Desktop;

// What every window needs from outside: the working folder, the boxes and the desktop.
struct AppServices {
    Workspace workspace;
    Dialogs& dialogs;
    Desktop& desktop;
};

}  // namespace sonabrel
