/*
 * Turns a selection of files and folders into one sorted list of paths, and narrows that list by
 * suffix for display. collect_batch_files() sorts with batch_path_less(), and filtering keeps the
 * order it is given. The suffix list and the filter both rely on batch_suffix(), so they agree on
 * what a file's suffix is.
 */
#include "core/batch/batch_files.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <algorithm>

namespace sonabrel {

QStringList collect_batch_files(const QStringList& paths) {
    QStringList files;
    for (const QString& path : paths) {
        const QFileInfo given(path);
        if (given.isDir()) {
            // Folder links are not followed: a link back up the tree would never end the search.
            QDirIterator found(given.absoluteFilePath(), {QStringLiteral("*.*")}, QDir::Files,
                               QDirIterator::Subdirectories);
            while (found.hasNext()) {
                files << QDir::cleanPath(found.next());
            }
        } else if (given.isFile()) {
            files << QDir::cleanPath(given.absoluteFilePath());
        }
    }
    // QDirIterator returns entries in no particular order, so sorting waits until everything is
    // collected.
    sort_batch_paths(files);
    return files;
}

bool batch_path_less(const QString& a, const QString& b) {
    const QStringList left = QDir::fromNativeSeparators(a).split(QLatin1Char('/'));
    const QStringList right = QDir::fromNativeSeparators(b).split(QLatin1Char('/'));
    const qsizetype common = std::min(left.size(), right.size());
    for (qsizetype i = 0; i < common; ++i) {
        const int order = QString::compare(left[i], right[i], Qt::CaseInsensitive);
        if (order != 0) {
            return order < 0;
        }
    }
    if (left.size() != right.size()) {
        return left.size() < right.size();
    }
    // Reached only when the paths match apart from letter case. Identical paths give false both
    // ways, as the strict ordering needed by std::stable_sort requires.
    return a < b;
}

void sort_batch_paths(QStringList& paths) {
    std::stable_sort(paths.begin(), paths.end(), batch_path_less);
}

QString batch_suffix(const QString& path) {
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // A dot in first place does not start a suffix, so .profile has none. Only the last dot
    // counts: a.tar.gz gives .gz.
    return dot > 0 ? name.mid(dot) : QString();
}

QStringList batch_suffixes(const QStringList& paths) {
    QStringList suffixes;
    for (const QString& path : paths) {
        // A file without a suffix (named directly) is shown under "Filter: All" only: an entry
        // without a label would read as a fault.
        const QString suffix = batch_suffix(path);
        // The lookup respects letter case, so .mkv and .MKV become two entries;
        // filter_batch_paths() ignores case and shows the files of both under either one.
        if (!suffix.isEmpty() && !suffixes.contains(suffix)) {
            suffixes << suffix;
        }
    }
    return suffixes;
}

QStringList filter_batch_paths(const QStringList& paths, const QString& entry) {
    // This entry is a label and not a suffix, so it must be handled before the comparison, which
    // no file would pass.
    if (entry == kFilterAll) {
        return paths;
    }
    QStringList shown;
    for (const QString& path : paths) {
        if (batch_suffix(path).compare(entry, Qt::CaseInsensitive) == 0) {
            shown << path;
        }
    }
    return shown;
}

QStringList media_file_patterns() {
    static const char* const kExtensions[] = {
        // Video containers.
        "mkv", "mk3d", "mp4", "m4v", "mov", "qt", "avi", "webm", "wmv", "asf", "flv", "mpg", "mpeg", "mpe",
        "vob", "m2v", "ts", "mts", "m2ts", "ogv", "ogm", "3gp", "3g2", "dv",
        // Audio.
        "mka", "mp3", "mp2", "mpa", "m4a", "m4b", "aac", "ac3", "eac3", "ec3", "dts", "dtshd", "thd", "mlp",
        "flac", "ogg", "oga", "opus", "spx", "wav", "w64", "aif", "aiff", "aifc", "caf", "wma", "ape", "wv",
        "tta", "mpc", "amr"};
    QStringList patterns;
    for (const char* extension : kExtensions) {
        const QString lower = QString::fromLatin1(extension);
        // Each extension yields two neighbouring patterns, such as *.mkv and *.MKV. New entries in
        // the table must be written in lower case, since only the upper-case form is derived.
        patterns << QStringLiteral("*.") + lower << QStringLiteral("*.") + lower.toUpper();
    }
    return patterns;
}

}  // namespace sonabrel
