#pragma once

#include "core/settings/workspace.h"

namespace sonabrel {

class Dialogs;
class Desktop;
class MediaProbe;

// What every window needs from outside: the working folder, the boxes, the desktop and the media
// probe.
struct AppServices {
    Workspace workspace;
    Dialogs& dialogs;
    Desktop& desktop;
    const MediaProbe& probe;
};

}  // namespace sonabrel
