#pragma once

#include "core/settings/workspace.h"

#include <QCoreApplication>
#include <QString>

namespace sonabrel {

class Dialogs;
class Desktop;
class MediaProbe;

// What every window needs from outside: the working folder, the boxes, the desktop, the media
// probe, and the program to start for the Debug view's terminal (this program in its
// terminal-only mode; tests name the built program).
struct AppServices {
    Workspace workspace;
    Dialogs& dialogs;
    Desktop& desktop;
    const MediaProbe& probe;
    QString command_runner = QCoreApplication::applicationFilePath();
};

}  // namespace sonabrel
