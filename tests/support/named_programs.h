#pragma once

#include "core/commands/command_parser.h"
#include "core/process/pipeline.h"

namespace sonabrel::test {

// For tests of the pipeline's own workings: the run may start exactly the programs its command names.
inline void allow_named_programs(Pipeline& pipeline, const ParsedCommand& command) {
    QStringList programs;
    for (const CommandStage& stage : command.stages) {
        programs.append(stage.program);
    }
    pipeline.set_allowed_programs(programs.isEmpty() ? QStringList{QStringLiteral("-")} : programs);
}
inline void allow_named_programs(Pipeline& pipeline, const QString& command) {
    allow_named_programs(pipeline, parse_command(command));
}

}  // namespace sonabrel::test
