/*
 * Works out which FFmpeg to run and whether qaac is usable, by testing paths against the disk.
 * look_up_ffmpeg does no search itself: it takes a found path, such as executable_on_search_path
 * returns, and hands its decision back without writing any setting. qaac_usable wants both the
 * tool and its support files in place.
 */
#include "core/settings/tool_lookup.h"

#include "core/settings/tool_paths.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace sonabrel {

FfmpegLookup look_up_ffmpeg(const Workspace& workspace, const QString& in_force,
                            const QString& found_on_search_path) {
    FfmpegLookup lookup;
    lookup.path = in_force;
    if (tool_exists(workspace, in_force)) {
        return lookup;
    }
    if (!found_on_search_path.isEmpty()) {
        lookup.kind = FfmpegLookup::Kind::SearchPath;
        lookup.path = quote_path(found_on_search_path);
        lookup.store = lookup.path;
        return lookup;
    }
    if (in_force.isEmpty()) {
        lookup.took_bundled = true;
        lookup.path = quote_path(bundled_ffmpeg());
        lookup.store = lookup.path;
    }
    const bool usable = tool_exists(workspace, lookup.path);
    // An unset `store` leaves the setting alone, while a set but empty string blanks it. With
    // "C:/old/ffmpeg.exe" configured and gone, it stays unset if the bundled file exists and
    // becomes empty if not.
    if (!usable && !QFileInfo(workspace.path(bundled_ffmpeg())).isFile()) {
        lookup.store = QString();
    }
    // A configured path that has gone while the Apps folder still holds a copy stays as it is.
    lookup.kind = usable ? FfmpegLookup::Kind::Bundled : FfmpegLookup::Kind::Missing;
    return lookup;
}

QString executable_on_search_path(const QString& name) {
    const QString found = QStandardPaths::findExecutable(name);
    return found.isEmpty() ? QString() : QFileInfo(found).absoluteFilePath();
}

const QStringList& qaac_support_files() {
    static const QStringList files = {
        QStringLiteral("ASL.dll"),
        QStringLiteral("CoreAudioToolbox.dll"),
        QStringLiteral("CoreFoundation.dll"),
        QStringLiteral("icudt62.dll"),
        QStringLiteral("libdispatch.dll"),
        QStringLiteral("libicuin.dll"),
        QStringLiteral("libicuuc.dll"),
        QStringLiteral("objc.dll"),
    };
    return files;
}

bool qaac_usable(const Workspace& workspace, const QString& stored_qaac) {
    if (!tool_exists(workspace, stored_qaac)) {
        return false;
    }
    // The folder is taken from the resolved path, so a stored "Apps/qaac/qaac64.exe" leads to
    // Apps/qaac/QTfiles64 under the workspace.
    const QDir support(
        QFileInfo(resolve_tool(workspace, stored_qaac)).dir().filePath(QStringLiteral("QTfiles64")));
    for (const QString& file : qaac_support_files()) {
        if (!QFileInfo(support.filePath(file)).isFile()) {
            return false;
        }
    }
    return true;
}

}  // namespace sonabrel
