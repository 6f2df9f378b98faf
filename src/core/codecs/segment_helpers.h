#pragma once

#include "core/settings/option_words.h"

#include <QString>

namespace sonabrel {

// Fixed FFmpeg options most segments carry: no subtitles, video, chapters or global metadata.
inline const QString kDropOtherStreams = QStringLiteral("-sn -vn -map_chapters -1 -map_metadata -1 ");

// `silent` of the pipe codecs: "--silent " in the Default progress view, a single blank otherwise
// (the encoder then prints its own progress).
inline QString silent_flag(ProgressView progress_output_view) {
    return progress_output_view == ProgressView::Default ? QStringLiteral("--silent ") : QStringLiteral(" ");
}

}  // namespace sonabrel
