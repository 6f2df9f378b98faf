#pragma once

#include "core/job_state.h"

#include <QString>

namespace sonabrel {

// The words config.ini stores for the program's options. An empty or unknown word reads as the
// default, so a fresh or hand-edited file never leaves an option in no state at all.
QString progress_view_word(ProgressView view);                // "Default", "Debug"
ProgressView progress_view_from_word(const QString& word);    // "Debug" or the default
QString auto_close_word(bool on);                              // "on", "off"
bool auto_close_from_word(const QString& word);                // "off" or the default (on)

}  // namespace sonabrel
