/*
 * Swaps the first run of stream-dropping options in a codec segment for the codec's own
 * tag-keeping fragment and leaves the text around it alone.
 */
#include "core/commands/tag_keeping.h"

#include "core/codecs/segment_helpers.h"

namespace sonabrel {

QString segment_keeping_tags(const CodecDescription& codec, const QString& segment) {
    const QString kept = codec.kept_tags_fragment.trimmed();
    const QString dropped = kDropOtherStreams.trimmed();
    const qsizetype at = segment.indexOf(dropped);
    if (kept.isEmpty() || at < 0) {
        return segment;
    }
    return segment.left(at) + kept + segment.mid(at + dropped.size());
}

}  // namespace sonabrel
