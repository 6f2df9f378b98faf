/*
 * Converts tool paths between their stored, quoted form and a file path that can be looked up.
 * resolve_tool unquotes a stored path and anchors it, and tool_exists tests what comes back. The
 * bundled tools' paths are given unquoted, with forward slashes and relative to the workspace.
 */
#include "core/settings/tool_paths.h"

#include "core/platform/platform.h"

#include <QFileInfo>

namespace sonabrel {

QString quote_path(const QString& path) {
    return QLatin1Char('"') + platform::native(path) + QLatin1Char('"');
}

QString unquote_path(const QString& stored) {
    QString path = stored;
    path.remove(QLatin1Char('"'));
    return path;
}

QString resolve_tool(const Workspace& workspace, const QString& stored) {
    // Trimming follows unquoting, so blanks inside the quotes go too, and a stored path of just a
    // quoted blank counts as no path.
    const QString path = QDir::fromNativeSeparators(unquote_path(stored).trimmed());
    if (path.isEmpty()) {
        return QString();
    }
    return QFileInfo(path).isAbsolute() ? path : workspace.path(path);
}

bool tool_exists(const Workspace& workspace, const QString& stored) {
    const QString path = resolve_tool(workspace, stored);
    // A folder of that name does not count as the tool.
    return !path.isEmpty() && QFileInfo(path).isFile();
}

QString bundled_ffmpeg() {
    return QStringLiteral("Apps/FFMPEG/ffmpeg") + platform::executable_suffix();
}
QString bundled_fdkaac() {
    return QStringLiteral("Apps/fdkaac/fdkaac") + platform::executable_suffix();
}
QString bundled_qaac() {
    return QStringLiteral("Apps/qaac/qaac64") + platform::executable_suffix();
}
QString bundled_qt_folder() {
    return QStringLiteral("Apps/qaac/QTfiles64");
}
QString bundled_mpv() {
    return QStringLiteral("Apps/mpv/mpv") + platform::executable_suffix();
}

QString bundled_mediainfo() {
#ifdef Q_OS_WIN
    return QStringLiteral("Apps/MediaInfo/MediaInfo.exe");
#else
    return QStringLiteral("Apps/MediaInfo/mediainfo-gui");
#endif
}

}  // namespace sonabrel
