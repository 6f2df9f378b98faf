#pragma once

#include "core/source/media_report.h"

#include <QString>

namespace sonabrel {

// The stream viewer's text: one block per audio track, each framed by rules of 80 "#", holding one
// "<label padded to 30>: <value>" line per reported field, with an empty line between blocks.
QString stream_block(const AudioTrackReport& track);
QString stream_blocks_text(const MediaReport& report);

}  // namespace sonabrel
