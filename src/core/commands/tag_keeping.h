#pragma once

#include "core/codecs/codec_description.h"

#include <QString>

namespace sonabrel {

// A codec segment as it reads when the input's tags are kept ([output] keep_tags = yes): the codec's
// kept_tags_fragment in place of the options that drop tags, chapters and pictures. A segment of a
// codec whose output holds none of them comes back unchanged, and so does one without those options.
// It takes a segment read back from profiles.ini too, which has lost its trailing blank.
QString segment_keeping_tags(const CodecDescription& codec, const QString& segment);

}  // namespace sonabrel
