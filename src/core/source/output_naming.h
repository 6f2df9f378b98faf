#pragma once

#include "core/source/name_tags.h"

#include <QString>
#include <optional>

namespace sonabrel {

// Stands in the proposed output name until the codec settings are applied and the name is tagged.
inline const QString kOutputMarker = QStringLiteral("_new_");

// A file name with its last suffix replaced by `suffix` ("movie.part1.mkv" -> "movie.part1._new_.ac3");
// a name without a suffix gets it appended.
QString replace_last_suffix(const QString& file_name, const QString& suffix);

// The longest file name the file systems we write to accept, in bytes of its UTF-8 form.
inline constexpr qsizetype kMaxFileNameBytes = 255;

// `stem` + `tail`, with the stem cut short (by whole characters) so that the name fits in
// kMaxFileNameBytes; the tail (tags and suffix) is always kept whole. A 255-byte input name would
// otherwise give an output name that no file system takes.
QString fit_file_name(const QString& stem, const QString& tail);

// `name` inside `folder`, joined as text: a name that starts with ":" (which Qt would read as a
// resource path) or looks absolute in any other way stays a name in that folder.
QString path_in_folder(const QString& folder, const QString& name);

// The folder of single and auto outputs: the configured folder when it exists, the input's folder
// for "file input directory", and also the input's folder when the configured one is gone.
QString output_folder(const QString& configured, const QString& input_path);

// The name tag that replaces the marker: "[Audio#<n>]" for an input with one stream in all, else that
// followed by the language, delay and channel elements.
QString output_name_tag(int total_streams, int track_number, const QString& language, const QString& delay,
                        const QString& channel);

// `output` with the marker of its added suffix replaced by `tag`; "_new_" elsewhere in the folder or
// name stays, and an output without that suffix comes back unchanged.
QString tag_output(const QString& output, const QString& tag);

// A file name without folder and last suffix ("film.[Audio#2][eng][delay 0ms][chnl 6]").
QString save_name_without_suffix(const QString& path);

// Where a path's file name starts (after its last "/" or "\\").
qsizetype name_start(const QString& path);
// A tagged output whose name went past the file-system limit, with its stem shortened; the tag and
// the suffix after it stay whole.
QString fit_tagged_name(const QString& path, const QString& tag);

}  // namespace sonabrel
