#pragma once

#include "core/settings/workspace.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace sonabrel {

// What the dependency check settles on for FFmpeg, before anything is shown: the windows tell the
// user about it in boxes, the command line in a line on its error stream.
struct FfmpegLookup {
    enum class Kind {
        Stored,      // the path in force names a file
        SearchPath,  // it did not, and FFmpeg was found on the search path
        Bundled,     // the Apps folder's copy (none was configured)
        Missing,     // none of these (or a configured path that has gone): jobs cannot run
    };
    Kind kind = Kind::Stored;
    // The path the program goes by from now on, in its double quotes.
    QString path;
    // What config.ini's ffmpeg_path takes, when it changes.
    std::optional<QString> store;
    // No path was configured, so the Apps folder's copy was taken: "Program will use the included".
    bool took_bundled = false;
};

// The rule: the path in force when it names a file; else `found_on_search_path` (an absolute path,
// empty when the search found none); else, with no path configured, the Apps folder's copy. When
// that is missing as well, FFmpeg is missing and config.ini's path is emptied (the path in force
// keeps the Apps location, so a later check in the same run asks again without a second "Info").
FfmpegLookup look_up_ffmpeg(const Workspace& workspace, const QString& in_force,
                            const QString& found_on_search_path);

// The absolute path of an executable named `name` on the search path, or empty.
QString executable_on_search_path(const QString& name);

// The QuickTime support files qaac64 needs in the QTfiles64 folder beside it.
const QStringList& qaac_support_files();

// Whether the stored qaac path names an existing file with every support file in QTfiles64 beside it.
bool qaac_usable(const Workspace& workspace, const QString& stored_qaac);

}  // namespace sonabrel
