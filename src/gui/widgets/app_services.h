#pragma once

#include "core/app/program_core.h"

#include <QCoreApplication>
#include <QString>

namespace sonabrel {

class Dialogs;
class Desktop;

// What every window needs from outside: the program's core (its working folder, settings, media
// reader and job queue, shared by every window and owned by the program, not by a window), the
// boxes and the desktop. Files are read through `probe`, the core's media reader (one report per
// file, off the GUI thread, within its time limit).
struct AppServices {
    AppServices(ProgramCore& program, Dialogs& boxes, Desktop& desk)
        : core(program),
          workspace(program.workspace()),
          settings(program.settings()),
          probe(program.reader()),
          queue(program.queue()),
          dialogs(boxes),
          desktop(desk) {}

    ProgramCore& core;
    const Workspace& workspace;
    SettingsService& settings;
    const MediaReader& probe;
    QueueService& queue;
    Dialogs& dialogs;
    Desktop& desktop;
    // The program to start for the Debug view's terminal (this program in its terminal-only mode;
    // tests name the built program).
    QString command_runner = QCoreApplication::applicationFilePath();
};

}  // namespace sonabrel
