#include "core/source/media_file.h"

#include "core/util/translation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <dirent.h>
#endif

namespace sonabrel {

SONABREL_TRANSLATION_CONTEXT(MediaFileText)

namespace {

// File names are handed to us as text; bytes that are not UTF-8 arrive as U+FFFD and no longer name
// the file on disk. Such a file is there when its folder holds an entry whose bytes read the same.
// The folder is read by its bytes: Qt's own listing leaves such entries out.
bool name_not_utf8(const QFileInfo& file) {
    const QString name = file.fileName();
    if (!name.contains(QChar(QChar::ReplacementCharacter))) {
        return false;
    }
#ifdef Q_OS_UNIX
    DIR* folder = ::opendir(QFile::encodeName(file.absolutePath()).constData());
    if (folder == nullptr) {
        return false;
    }
    bool found = false;
    while (const dirent* entry = ::readdir(folder)) {
        if (QFile::decodeName(entry->d_name) == name) {
            found = true;
            break;
        }
    }
    ::closedir(folder);
    return found;
#else
    return false;  // names are UTF-16 there: every name is text
#endif
}

}  // namespace

std::optional<QString> open_media_file(const QString& path, QFile& file) {
    const QFileInfo info(path);
    if (!info.exists()) {
        return name_not_utf8(info) ? MediaFileText::tr("The file name is not valid UTF-8 text, so the file cannot "
                                        "be opened by its name. Rename the file and open it again")
                                   : MediaFileText::tr("The file does not exist");
    }
    if (info.isDir()) {
        return MediaFileText::tr("It is a folder");
    }
    if (!info.isFile()) {
        return MediaFileText::tr("It is not a regular file");
    }
    file.setFileName(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return file.errorString();
    }
    return std::nullopt;
}

MediaReport UnparsedProbe::probe(const QString& path) const {
    MediaReport report;
    QFile file;
    report.error = open_media_file(path, file).value_or(reason);
    return report;
}

}  // namespace sonabrel
