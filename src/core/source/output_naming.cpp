/*
 * Works out an output's folder and name, treating paths mostly as plain text. A proposed name
 * carries kOutputMarker in its added suffix; tag_output() swaps it for the tag from
 * output_name_tag(), and fit_tagged_name() can then shorten the stem without touching the tag.
 * Only output_folder() asks the file system anything.
 */
#include "core/source/output_naming.h"

#include "core/settings/ini_schema.h"

#include <QDir>
#include <QFileInfo>

namespace sonabrel {

namespace {

// Where a name's last suffix starts, or -1: a leading dot (".profile") and a trailing dot do not
// make a suffix.
qsizetype last_suffix_start(const QString& file_name) {
    const qsizetype dot = file_name.lastIndexOf(QLatin1Char('.'));
    return dot > 0 && dot < file_name.size() - 1 ? dot : -1;
}

}  // namespace

qsizetype name_start(const QString& path) {
    // Without a separator both searches give -1, so the result is 0 and the whole path is the
    // name.
    return std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\'))) + 1;
}

QString replace_last_suffix(const QString& file_name, const QString& suffix) {
    const qsizetype dot = last_suffix_start(file_name);
    return (dot < 0 ? file_name : file_name.left(dot)) + suffix;
}

QString fit_file_name(const QString& stem, const QString& tail) {
    // Counted in UTF-8 bytes, not QString units. It is zero or less when the tail alone takes up
    // the limit, and the stem is then left uncut.
    const qsizetype room = kMaxFileNameBytes - tail.toUtf8().size();
    if (stem.toUtf8().size() <= room || room <= 0) {
        return stem + tail;
    }
    // Whole characters only: a surrogate pair is never cut in two.
    qsizetype end = 0;
    qsizetype bytes = 0;
    while (end < stem.size()) {
        const qsizetype width = stem.at(end).isHighSurrogate() && end + 1 < stem.size() ? 2 : 1;
        // With 5 bytes of room, three "é" of 2 bytes each keep two: 4 bytes fit, 6 would not.
        const qsizetype character_bytes = stem.mid(end, width).toUtf8().size();
        if (bytes + character_bytes > room) {
            break;
        }
        bytes += character_bytes;
        end += width;
    }
    return stem.left(end) + tail;
}

QString path_in_folder(const QString& folder, const QString& name) {
    if (folder.isEmpty()) {
        return name;
    }
    const bool has_separator = folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\'));
    return folder + (has_separator ? QString() : QStringLiteral("/")) + name;
}

QString output_folder(const QString& configured, const QString& input_path) {
    // The keyword is ruled out before the disk is asked, so a real folder of that name is not
    // picked up by accident.
    if (configured != kFileInputDirectory && !configured.isEmpty() && QFileInfo(configured).isDir()) {
        return configured;
    }
    return QFileInfo(QDir::fromNativeSeparators(input_path)).absolutePath();
}

QString output_name_tag(int total_streams, int track_number, const QString& language, const QString& delay,
                        const QString& channel) {
    const QString track = QStringLiteral("[Audio#%1]").arg(track_number);
    // Any count but 1 takes the longer form; for 0 streams the elements from read_name_elements()
    // are empty, so the result is the same.
    return total_streams == 1 ? track : track + language + delay + channel;
}

QString tag_output(const QString& output, const QString& tag) {
    const QString marker = QLatin1Char('.') + kOutputMarker + QLatin1Char('.');
    const qsizetype at = output.lastIndexOf(marker);
    // The marker belongs to the added suffix only when just the extension follows it.
    if (at < name_start(output)) {
        return output;
    }
    const QString rest = output.mid(at + marker.size());
    // "film._new_.ac3" leaves "ac3" and goes on; "film._new_.part.ac3" leaves "part.ac3" and comes
    // back unchanged.
    if (rest.isEmpty() || rest.contains(QLatin1Char('.'))) {
        return output;
    }
    // The dots around the marker stay: with the tag "[Audio#2]", "film._new_.ac3" becomes
    // "film.[Audio#2].ac3".
    return output.left(at + 1) + tag + output.mid(at + 1 + kOutputMarker.size());
}

QString fit_tagged_name(const QString& path, const QString& tag) {
    const qsizetype start = name_start(path);
    const QString name = path.mid(start);
    // The last match is used, so a stem that already contains the same tag is not split there.
    const qsizetype tail = name.lastIndexOf(QLatin1Char('.') + tag);
    if (tail < 0) {
        return path;
    }
    return path.left(start) + fit_file_name(name.left(tail), name.mid(tail));
}

QString save_name_without_suffix(const QString& path) {
    const QString name = path.mid(name_start(path));
    const qsizetype dot = last_suffix_start(name);
    return dot < 0 ? name : name.left(dot);
}

}  // namespace sonabrel
