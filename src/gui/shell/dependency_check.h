#pragma once

#include "core/settings/settings_service.h"
#include "core/settings/tool_lookup.h"

#include <QString>
#include <QStringList>

class QWidget;

namespace sonabrel {

class Dialogs;
class Desktop;

// Which codec selector entries the external encoders allow.
struct DependencyOutcome {
    bool fdk_aac_enabled = false;  // entry "FDK-AAC"
    bool qaac_enabled = false;     // entry "QAAC"
};

// Finds FFmpeg, mpv and MediaInfo GUI when their paths are gone (search path, then the Apps
// folder), puts what it settles on into the tool paths in force and config.ini (through `settings`),
// tells the user about FFmpeg through `dialogs` (boxes owned by `main_window`) and reports which
// external encoders are usable. Runs at start, on every input check and on Reset GUI.
DependencyOutcome check_dependencies(SettingsService& settings, Dialogs& dialogs, Desktop& desktop,
                                     QWidget* main_window = nullptr);

}  // namespace sonabrel
