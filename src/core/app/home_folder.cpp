/*
 * Chooses between the start folder and a per-user data folder by checking the given facts against
 * the disk. It only looks for Runtime and the marker file, and creates nothing.
 */
#include "core/app/home_folder.h"

#include "core/app/version.h"

#include <QDir>
#include <QFileInfo>

namespace sonabrel {

HomeFolder choose_home_folder(const HomeFacts& facts) {
    const QString start = QDir(facts.start_folder).absolutePath();
    if (facts.portable_option || QFileInfo(QDir(start).filePath(QStringLiteral("Runtime"))).isDir() ||
        !runs_installed(facts.program_folder)) {
        return {HomeFolder::Kind::portable, start};
    }
    return {HomeFolder::Kind::per_user, per_user_folder(facts.xdg_data_home, facts.user_home)};
}

QString installed_marker(const QString& program_folder) {
    // The marker's path is relative to the program folder, and cleanPath() folds its "..":
    // /usr/bin leads to /usr/share/sonabrel/installed.
    return QDir::cleanPath(QDir(program_folder).filePath(QStringLiteral(SONABREL_INSTALLED_MARKER)));
}

bool runs_installed(const QString& program_folder) {
    // An empty folder would make the marker's path relative to the current working folder, so it
    // counts as not installed.
    return !program_folder.isEmpty() && QFileInfo(installed_marker(program_folder)).isFile();
}

QString per_user_folder(const QString& xdg_data_home, const QString& user_home) {
    const QString data_home = !xdg_data_home.isEmpty() && QDir::isAbsolutePath(xdg_data_home)
                                  ? xdg_data_home
                                  : QDir(user_home).filePath(QStringLiteral(".local/share"));
    return QDir::cleanPath(QDir(data_home).filePath(QStringLiteral("sonabrel")));
}

}  // namespace sonabrel
