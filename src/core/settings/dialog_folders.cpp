#include "core/settings/dialog_folders.h"

#include <QDir>
#include <QFileInfo>

namespace sonabrel {

QString dialog_start_folder(const QString& remembered, const QString& otherwise) {
    // A folder that went away (a removed disk, a deleted download folder) is forgotten quietly.
    if (!remembered.isEmpty() && QFileInfo(QDir::fromNativeSeparators(remembered)).isDir()) {
        return QDir::fromNativeSeparators(remembered);
    }
    return otherwise;
}

QString folder_of_choice(const QString& chosen_file) {
    if (chosen_file.isEmpty()) {
        return {};
    }
    return QDir::toNativeSeparators(QFileInfo(QDir::fromNativeSeparators(chosen_file)).absolutePath());
}

}  // namespace sonabrel
