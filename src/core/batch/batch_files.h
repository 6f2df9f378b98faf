#pragma once

#include <QString>
#include <QStringList>

namespace sonabrel {

// The files a batch selection stands for: every folder searched at any depth for the files whose
// name holds a dot (hidden ones left out, as a file browser leaves them out), every existing file
// taken as named, anything else skipped. The result is in batch order (batch_path_less).
QStringList collect_batch_files(const QStringList& paths);

// The one order of a batch list, for files found in folders and files named directly alike: path
// components compared one by one without regard to letter case (the order a Windows file list
// shows), a path that is a prefix of another first, and plain text deciding between paths that
// differ only in letter case, so the order never depends on the order of the selection.
bool batch_path_less(const QString& a, const QString& b);
void sort_batch_paths(QStringList& paths);

// The name patterns of the media files the program's open dialogs offer first ("*.mkv", "*.MKV", ...):
// the usual video and audio containers and the audio formats FFmpeg reads, each in lower and upper
// case, since file names are matched with their case on most systems.
QStringList media_file_patterns();

// A file's last suffix with its dot, letter case kept (".mkv", ".MKV"); empty when the name has none.
QString batch_suffix(const QString& path);

// The distinct suffixes of `paths` in order of first appearance, letter case kept.
QStringList batch_suffixes(const QStringList& paths);

// The files of `paths` the extension filter shows: all for "Filter: All", else those whose suffix
// equals `entry` without regard to letter case, in their order.
QStringList filter_batch_paths(const QStringList& paths, const QString& entry);

// A message the batch window shows, title and text.
struct BatchMessage {
    QString title;
    QString text;
};

inline const QString kFilterAll = QStringLiteral("Filter: All");

}  // namespace sonabrel
