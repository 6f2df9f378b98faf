/*
 * Starts from FFmpeg and adds at most one piped encoder, chosen by the codec's description.
 */
#include "core/jobs/allowed_programs.h"

#include "core/codecs/codec_registry.h"

namespace sonabrel {

QStringList allowed_programs(const ToolPaths& tools, const QString& codec) {
    QStringList programs{tools.ffmpeg};
    const CodecDescription* description = codec_description(codec);
    // A codec without a description counts as having no piped encoder, which leaves FFmpeg alone
    // in the list.
    switch (description ? description->piped_encoder : PipedEncoder::None) {
        case PipedEncoder::Fdkaac:
            programs.append(tools.fdkaac);
            break;
        case PipedEncoder::Qaac:
            programs.append(tools.qaac);
            break;
        case PipedEncoder::None:
            break;
    }
    return programs;
}

}  // namespace sonabrel
