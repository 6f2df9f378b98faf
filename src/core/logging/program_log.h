#pragma once

#include <QLoggingCategory>

namespace sonabrel {

// The category of the program's own warnings. A qCWarning(program_log) is a failure the user is
// shown in the error window; Qt's and other libraries' warnings are only recorded in the error log.
Q_DECLARE_LOGGING_CATEGORY(program_log)

}  // namespace sonabrel
