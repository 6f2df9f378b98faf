/*
 * Moves an existing output out of the way by renaming it within its own folder, so that its name
 * becomes free. The rename step builds an ordered list of candidate numbers, turns each into a
 * marked name, and stops at the first one the file system accepts. A separate function words the
 * finished rename as a text block.
 */
#include "core/queue/old_output.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

namespace sonabrel {

QString old_file_name(const QString& file_name, std::optional<int> number) {
    // The suffix is the last extension; a name that only starts with a dot has none.
    const qsizetype dot = file_name.lastIndexOf(QLatin1Char('.'));
    // A trailing dot is no suffix either: "a.b.flac" becomes "a.b[old_file].flac", but "name."
    // becomes "name.[old_file]".
    const bool has_suffix = dot > 0 && dot < file_name.size() - 1;
    const QString stem = has_suffix ? file_name.left(dot) : file_name;
    const QString suffix = has_suffix ? file_name.mid(dot) : QString();
    const QString mark =
        number ? QStringLiteral("[old_file(%1)]").arg(*number) : QStringLiteral("[old_file]");
    return stem + mark + suffix;
}

// Returns nothing when no file is in the way; otherwise either new_name or error is filled in, so
// check error before relying on the rename.
std::optional<OldOutputRename> rename_existing_output(const QString& output,
                                                      const std::function<int()>& random_number) {
    const QFileInfo info(output);
    if (output.isEmpty() || !info.exists()) {
        return std::nullopt;
    }
    OldOutputRename rename;
    rename.old_name = info.fileName();
    const QDir folder = info.dir();
    const int first = random_number ? random_number() : int(QRandomGenerator::global()->bounded(100));
    // With first = 42 the order is unnumbered, 42, 0 to 41, 43 to 99, then 100 upwards.
    QList<std::optional<int>> candidates = {std::nullopt, first};
    for (int number = 0; number < 100; ++number) {
        if (number != first) {
            candidates.append(number);
        }
    }
    // Past the hundred numbered names, the first free number above them.
    for (int number = 100; number < 100000; ++number) {
        candidates.append(number);
    }
    for (const std::optional<int>& number : candidates) {
        const QString name = old_file_name(rename.old_name, number);
        const QString target = folder.filePath(name);
        if (QFileInfo::exists(target)) {
            continue;
        }
        // rename() never replaces a file, so a name taken meanwhile just moves on to the next one.
        QFile file(output);
        if (file.rename(target)) {
            rename.new_name = name;
            return rename;
        }
        // A target that still does not exist means the name was not the obstacle, so trying
        // further names would be pointless.
        if (!QFileInfo::exists(target)) {
            rename.error = QStringLiteral("%1 could not be renamed (%2)")
                               .arg(QDir::toNativeSeparators(output), file.errorString());
            return rename;
        }
    }
    rename.error = QStringLiteral("%1 could not be renamed")
                       .arg(QDir::toNativeSeparators(output));
    return rename;
}

// Expects a successful rename, since new_name stays empty after a failed one.
QString old_output_text(const OldOutputRename& rename) {
    return QStringLiteral("## RENAME OLD FILE ##\nOutput already exists!!\nRenaming older file \"") +
           rename.old_name + QStringLiteral("\" to \"") + rename.new_name +
           QStringLiteral("\"\n## RENAME OLD FILE ##\n\n");
}

}  // namespace sonabrel
