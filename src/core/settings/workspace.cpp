/*
 * Anchors the program's relative paths at one root folder, made absolute on construction, so a
 * later change of the process's current folder does not move them. create_folders makes the
 * start-up folders below that root.
 */
#include "core/settings/workspace.h"

namespace sonabrel {

Workspace::Workspace(const QString& root) : root_(QDir(root).absolutePath()) {}

QString Workspace::path(const QString& relative) const {
    return QDir(root_).filePath(relative);
}

QStringList Workspace::start_up_folders() {
    return {QStringLiteral("Runtime"),
            QStringLiteral("Runtime/logs"),
            QStringLiteral("Runtime/logs/error_logs"),
            QStringLiteral("Runtime/logs/job_manager_multi"),
            QStringLiteral("Runtime/logs/job_manager_single"),
            QStringLiteral("Runtime/logs/manual_auto"),
            QStringLiteral("Apps/FFMPEG"),
            QStringLiteral("Apps/MediaInfo"),
            QStringLiteral("Apps/fdkaac"),
            QStringLiteral("Apps/qaac"),
            QStringLiteral("Apps/qaac/QTfiles64"),
            QStringLiteral("Apps/mpv")};
}

bool Workspace::create_folders() const {
    bool all_made = true;
    QDir dir(root_);
    for (const QString& folder : start_up_folders()) {
        // mkpath stands before && so that it still runs for the remaining folders after one has
        // failed; the result stays false.
        all_made = dir.mkpath(folder) && all_made;
    }
    return all_made;
}

}  // namespace sonabrel
