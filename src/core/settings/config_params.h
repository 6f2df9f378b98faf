#pragma once

#include "core/settings/ini_file.h"
#include "core/settings/settings_service.h"
#include "core/settings/workspace.h"
#include "core/util/status.h"

#include <QStringList>

namespace sonabrel {

// Completes config.ini and profiles.ini: missing sections and keys are appended with their
// defaults in creation order; existing values and unknown keys stay. Returns the messages the user
// must see, one per file that could not be written. A damaged file is repaired on the way, its
// original kept beside it; `repairs`, when given, receives one entry per repaired file.
QStringList create_config_params(const Workspace& workspace, QList<IniRepair>* repairs = nullptr);

// Start-up repair of the external encoder paths: a stored path (read afresh) that no longer
// exists, or an empty one, becomes the bundled encoder when that exists, and empty otherwise; the
// program goes by the repaired path at once.
[[nodiscard]] Status fix_fdkaac_path(SettingsService& settings);
[[nodiscard]] Status fix_qaac_path(SettingsService& settings);

}  // namespace sonabrel
