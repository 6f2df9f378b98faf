#pragma once

#include "core/settings/settings_service.h"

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

// The QuickTime support files qaac64 needs in the QTfiles64 folder beside it.
const QStringList& qaac_support_files();

// Whether the stored qaac path names an existing file with every support file in QTfiles64 beside it.
bool qaac_usable(const Workspace& workspace, const QString& stored_qaac);

// Finds FFmpeg, mpv and MediaInfo GUI when their paths are gone (search path, then the Apps
// folder), puts what it settles on into the tool paths in force and config.ini (through `settings`),
// tells the user about FFmpeg through `dialogs` (boxes owned by `main_window`) and reports which
// external encoders are usable. Runs at start, on every input check and on Reset GUI.
DependencyOutcome check_dependencies(SettingsService& settings, Dialogs& dialogs, Desktop& desktop,
                                     QWidget* main_window = nullptr);

}  // namespace sonabrel
