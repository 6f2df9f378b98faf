#include "gui/shell/start_up.h"

#include "core/jobs/log_housekeeping.h"
#include "core/settings/config_params.h"
#include "core/settings/ini_file.h"

namespace sonabrel {

StartUp prepare_workspace(const Workspace& workspace) {
    StartUp start;
    workspace.create_folders();
    start.messages = create_config_params(workspace);
    start.state.config = read_ini(workspace.config_ini());
    start.state.config_profile = read_ini(workspace.profiles_ini());
    prune_logs_at_start(workspace);
    return start;
}

}  // namespace sonabrel
