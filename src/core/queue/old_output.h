#pragma once

#include <QString>
#include <functional>
#include <optional>

namespace sonabrel {

// A queued job never overwrites an existing output: the old file is renamed within its folder first.
// Movie.ac3 becomes Movie[old_file].ac3; when that name is taken, Movie[old_file(N)].ac3 with N a
// random number from 0 to 99, then the other numbers up to 99, then the first free one above.

// The name (no folder) that `file_name` gets for `number` (none: the plain "[old_file]" form).
QString old_file_name(const QString& file_name, std::optional<int> number);

struct OldOutputRename {
    QString old_name;  // names without folder, as the progress text shows them
    QString new_name;
    QString error;  // why the existing output could not be renamed; empty on success

    bool ok() const { return error.isEmpty(); }
};

// Renames the existing file `output` (nothing when there is no file there). `random_number` gives
// the first number to try (0 to 99); tests pass a fixed one.
[[nodiscard]] std::optional<OldOutputRename> rename_existing_output(
    const QString& output, const std::function<int()>& random_number = {});

// The text the run shows for a rename:
// "## RENAME OLD FILE ##\nOutput already exists!!\nRenaming older file "a" to "b"\n## RENAME OLD FILE ##\n\n"
QString old_output_text(const OldOutputRename& rename);

}  // namespace sonabrel
