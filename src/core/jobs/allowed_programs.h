#pragma once

#include "core/settings/tool_paths.h"

#include <QString>
#include <QStringList>

namespace sonabrel {

// The programs a job of `codec` may start, as the tool paths are stored (quoted): the configured
// FFmpeg, then fdkaac for FDK-AAC or qaac64 for QAAC. Every run hands this list to its pipeline, so
// a command whose text names anything else (a stored Auto Encode command, a queued job line, a
// title that once broke out of its quotes) is refused before anything starts.
QStringList allowed_programs(const ToolPaths& tools, const QString& codec);

}  // namespace sonabrel
