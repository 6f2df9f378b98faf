#pragma once

#include "core/settings/ini_document.h"
#include "core/util/status.h"

#include <QString>
#include <functional>

namespace sonabrel {

// Reads an INI file; a missing or unreadable file counts as empty.
IniDocument read_ini(const QString& path);

// The one way to change an INI file. Under one lock it reads the file's current content, lets the
// caller change only its own keys and replaces the file atomically (a temporary file in the same
// folder, then a rename), so writers never undo each other and a crash or a full disk never leaves
// half a file. A value holding a line break is refused: written, it would corrupt the file.
Status update_ini(const QString& path, const std::function<void(IniDocument&)>& change);

// Convenience for the common case of one key.
Status write_ini_value(const QString& path, const QString& section, const QString& key, const QString& value);

}  // namespace sonabrel
