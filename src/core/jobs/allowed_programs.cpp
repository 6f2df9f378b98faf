#include "core/jobs/allowed_programs.h"

#include "core/codecs/codec_registry.h"
#include "core/job_state.h"

namespace sonabrel {

QStringList allowed_programs(const JobState& job, const QString& codec) {
    QStringList programs{job.ffmpeg};
    const CodecDescription* description = codec_description(codec);
    switch (description ? description->piped_encoder : PipedEncoder::None) {
        case PipedEncoder::Fdkaac:
            programs.append(job.fdkaac);
            break;
        case PipedEncoder::Qaac:
            programs.append(job.qaac);
            break;
        case PipedEncoder::None:
            break;
    }
    return programs;
}

}  // namespace sonabrel
