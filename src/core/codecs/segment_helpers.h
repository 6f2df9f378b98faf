#pragma once

#include "core/settings/option_words.h"

#include <QString>

namespace sonabrel {

// Fixed FFmpeg options most segments carry: no subtitles, video, chapters or global metadata.
inline const QString kDropOtherStreams = QStringLiteral("-sn -vn -map_chapters -1 -map_metadata -1 ");

// In its place when tags are kept: the input's global tags and chapters (the track's own tags come
// with its stream anyway), and, for containers that hold one, the attached pictures: every video
// stream ("0:v?", none is fine) less those that are no picture ("0:V"). ID3 takes any picture FFmpeg
// reads; FLAC and MP4 refuse some (GIF, TIFF), so they get each one as PNG, which both hold.
inline const QString kKeepTagsAndChapters = QStringLiteral("-sn -vn -map_chapters 0 -map_metadata 0 ");
inline const QString kKeepTagsChaptersAndPicture =
    QStringLiteral("-sn -map 0:v? -map -0:V? -c:v copy -map_chapters 0 -map_metadata 0 ");
inline const QString kKeepTagsChaptersAndPngPicture =
    QStringLiteral("-sn -map 0:v? -map -0:V? -c:v png -map_chapters 0 -map_metadata 0 ");

// `silent` of the pipe codecs: "--silent " in the Default progress view, a single blank otherwise
// (the encoder then prints its own progress).
inline QString silent_flag(ProgressView progress_output_view) {
    return progress_output_view == ProgressView::Default ? QStringLiteral("--silent ") : QStringLiteral(" ");
}

}  // namespace sonabrel
