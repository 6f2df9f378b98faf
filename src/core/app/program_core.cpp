#include "core/app/program_core.h"

#include "core/jobs/allowed_programs.h"

namespace sonabrel {

ProgramCore::ProgramCore(const Workspace& workspace, const MediaProbe& probe, const QString& probe_helper,
                         int probe_limit_ms)
    : workspace_(workspace),
      settings_(workspace),
      reader_(probe, probe_helper, probe_limit_ms),
      // A queued job may start the tools in force when it starts.
      queue_(workspace, [this](const QString& codec) { return allowed_programs(settings_.tools(), codec); }) {
}

ProgramCore::~ProgramCore() = default;

}  // namespace sonabrel
