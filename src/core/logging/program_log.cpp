/*
 * Defines the logging category "sonabrel"; with no severity given, debug messages are enabled too.
 */
#include "core/logging/program_log.h"

namespace sonabrel {

Q_LOGGING_CATEGORY(program_log, "sonabrel")

}  // namespace sonabrel
