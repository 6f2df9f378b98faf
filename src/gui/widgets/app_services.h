#pragma once

#include "core/settings/workspace.h"

#include <QCoreApplication>
#include <QString>

namespace sonabrel {

class Dialogs;
class Desktop;
class MediaProbe;

// How long reading one file's media report may take before the file is refused.
inline constexpr int kProbeLimitMs = 10000;

// What every window needs from outside: the working folder, the boxes, the desktop and the media
// probe. The main window reads every file through a MediaReader over `probe` (one report per file,
// off the GUI thread, within `probe_limit_ms`), run in `probe_helper` when one is given (the program
// gives its sonabrel-probe, which can be killed); the services it hands on carry that reader.
struct AppServices {
    Workspace workspace;
    Dialogs& dialogs;
    Desktop& desktop;
    const MediaProbe& probe;
    QString probe_helper = {};
    int probe_limit_ms = kProbeLimitMs;
    // The program to start for the Debug view's terminal (this program in its terminal-only mode;
    // tests name the built program).
    QString command_runner = QCoreApplication::applicationFilePath();
};

}  // namespace sonabrel
