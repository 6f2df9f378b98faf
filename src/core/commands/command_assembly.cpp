#include "core/commands/command_assembly.h"

#include "core/commands/command_parser.h"

#include "core/codecs/codec_registry.h"
#include "core/job_state.h"

#include <QDir>

namespace sonabrel {

namespace {

const QString kQuote = QStringLiteral("\"");
const QString kFfmpegTail = QStringLiteral(" -v error -hide_banner -stats");

QString prefix(const CodecDescription& codec, const SettingsState& state) {
    const bool overwrite = !codec.overwrite_output || codec.overwrite_output(state);
    return overwrite ? QStringLiteral(" -y -analyzeduration 100M -probesize 50M -i ")
                     : QStringLiteral(" -analyzeduration 100M -probesize 50M -i ");
}

QString tail(OutputTail kind) {
    switch (kind) {
        case OutputTail::FfmpegOptions:
            return kFfmpegTail;
        case OutputTail::FfmpegOptionsAndQuote:
            return kFfmpegTail + kQuote;
        case OutputTail::None:
            return QString();
    }
    return QString();
}

}  // namespace

QString codec_segment(const CodecDescription& codec, const SettingsState& state, const JobState& job,
                      CommandForm form) {
    if (!codec.segment) {
        return QString();
    }
    return codec.segment(
        SegmentInput{codec, state, job, form, audio_filter_setting(state, codec.filter_variant)});
}

QString final_command(const CodecDescription& codec, const SettingsState& state, const JobState& job) {
    return kQuote + job.ffmpeg + prefix(codec, state) + job.file_input_quoted + state.track_fragment() +
           codec_segment(codec, state, job, CommandForm::Final) +
           quoted_argument(QDir::toNativeSeparators(job.file_output)) + tail(codec.output_tail);
}

void collect_final_job_commands(const JobState& job, const SettingsState& state, JobCommands& commands) {
    if (job.encoder == kSetCodec || job.encoder == kNoCodec) {
        return;
    }
    const CodecDescription* codec = codec_description(job.encoder);
    if (codec == nullptr || state.codec != codec->label) {
        return;
    }
    if (job.batch_mode == BatchMode::Single) {
        commands.finalcommand = final_command(*codec, state, job);
        commands.last_used_command = codec_segment(*codec, state, job, CommandForm::LastUsed);
    } else if (job.batch_mode == BatchMode::Batch) {
        commands.batch_command = codec_segment(*codec, state, job, CommandForm::Batch);
    }
}

QString display_command(const QString& command) {
    return QString(command).replace(QStringLiteral("\"\""), QStringLiteral("\""));
}

}  // namespace sonabrel
