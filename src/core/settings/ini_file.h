#pragma once

#include "core/settings/ini_document.h"
#include "core/util/status.h"

#include <QString>
#include <functional>

namespace sonabrel {

// Reads an INI file; a missing or unreadable file counts as empty, and so does anything that is not
// a regular file of at most kSettingsFileLimit bytes (it is never read).
IniDocument read_ini(const QString& path);

// A damaged file that a write repaired: the damaged original was kept under `backup`.
struct IniRepair {
    QString file;
    QString backup;
    IniDamage damage;
    // Not empty when the file could not be read at all (not a regular file, or too large): it was
    // moved aside whole, and the settings started afresh. Says why.
    QString set_aside;
};

// The one way to change an INI file. Under a lock held across threads and processes (a lock file
// beside the INI file, waited for a bounded time) it reads the file's current content, lets the
// caller change only its own keys and replaces the file atomically (a temporary file in the same
// folder, then a rename), so writers never undo each other and a crash or a full disk never leaves
// half a file. A document that would not read back identical (a line break or NUL in a value, ...)
// is refused and the file left as it was. When the current file was damaged, its original bytes
// are first kept beside it (`repaired`, when given, then says where); one that is not a regular file
// or is larger than kSettingsFileLimit is moved aside unread and the change applied to an empty
// document.
// A change the file already holds writes nothing. `change` may be called more than once, each
// time on a fresh document, so it only edits the document it is given.
Status update_ini(const QString& path, const std::function<void(IniDocument&)>& change,
                  IniRepair* repaired = nullptr);

// Convenience for the common case of one key.
Status write_ini_value(const QString& path, const QString& section, const QString& key, const QString& value);

// The name the damaged original of `path` is kept under: "<name>.damaged", or "<name>.damaged-2",
// "-3", ... when earlier ones are still there.
QString damaged_copy_name(const QString& path);

}  // namespace sonabrel
