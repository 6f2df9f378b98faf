#pragma once

#include "core/settings/workspace.h"

#include <QString>

namespace sonabrel {

// The external tools' paths as config.ini stores them (in double quotes, or empty) and as the
// commands use them.
struct ToolPaths {
    QString ffmpeg;
    QString fdkaac;
    QString qaac;
    QString mpv_player;
    QString mediainfo;
};

// Tool paths are stored in double quotes, in native form, and used in commands as stored.
QString quote_path(const QString& path);
// Every reader removes all double quotes before it looks at the file.
QString unquote_path(const QString& stored);

// Whether a stored tool path names an existing file; relative paths count from the workspace.
bool tool_exists(const Workspace& workspace, const QString& stored);
// The absolute file a stored tool path names (relative paths count from the workspace).
QString resolve_tool(const Workspace& workspace, const QString& stored);

// Where the bundled tools live, relative to the working folder.
QString bundled_ffmpeg();
QString bundled_fdkaac();
QString bundled_qaac();
QString bundled_qt_folder();
QString bundled_mpv();
QString bundled_mediainfo();

}  // namespace sonabrel
