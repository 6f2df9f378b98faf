/*
 * Assembles the commands of a job draft from its settings. Each form comes from the codec's own
 * segment function, called with a different CommandForm; only the final form is wrapped with
 * FFmpeg, input, track map and output. Results are written back into the draft, and draft_job_line
 * collects them before it reads finalcommand. Both refuse settings that belong to another codec,
 * because segments are computed from those values.
 */
#include "core/commands/command_assembly.h"

#include "core/codecs/codec_registry.h"
#include "core/commands/job_line.h"
#include "core/commands/tag_keeping.h"
#include "core/source/track_duration.h"
#include "core/util/quoting.h"

#include <QDir>
#include <QFileInfo>

namespace sonabrel {

namespace {

const QString kQuote = QStringLiteral("\"");
const QString kFfmpegTail = QStringLiteral(" -v error -hide_banner -stats");

// A codec without an overwrite_output rule gets -y. Where the rule returns false, -y is left out
// and FFmpeg itself asks before replacing an existing file.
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
            // This quote remains once the launch line has lost its outer pair; the parser takes it
            // as an empty open quote at the very end.
            return kFfmpegTail + kQuote;
        case OutputTail::None:
            return QString();
    }
    return QString();
}

}  // namespace

QString codec_segment(const CodecDescription& codec, const SettingsState& state, const ToolPaths& tools,
                      ProgressView progress_output_view, CommandForm form) {
    if (!codec.segment) {
        return QString();
    }
    return codec.segment(SegmentInput{codec, state, tools, progress_output_view, form,
                                      audio_filter_setting(state, codec.filter_variant)});
}

QString final_command(const CodecDescription& codec, const JobDraft& draft) {
    const SettingsState& state = draft.settings;
    QString segment = codec_segment(codec, state, draft.tools, draft.progress_output_view, CommandForm::Final);
    if (draft.keep_tags) {
        segment = segment_keeping_tags(codec, segment);
    }
    // No blank is inserted between these parts: the track fragment brings its own on both sides,
    // and the segment must end in one, or the output path would fuse with its last option.
    return kQuote + draft.tools.ffmpeg + prefix(codec, state) + draft.file_input_quoted +
           state.track_fragment() + segment + quoted_argument(QDir::toNativeSeparators(draft.file_output)) + tail(codec.output_tail);
}

void collect_final_job_commands(JobDraft& draft) {
    if (draft.encoder == kSetCodec || draft.encoder == kNoCodec) {
        return;
    }
    const CodecDescription* codec = codec_description(draft.encoder);
    if (codec == nullptr || draft.settings.codec != codec->label) {
        return;
    }
    JobCommands& commands = draft.commands;
    if (draft.batch_mode == BatchMode::Single) {
        commands.finalcommand = final_command(*codec, draft);
        // This form and the batch form stay without the tag options, since auto_command and
        // build_batch_job add them according to their own keep_tags.
        commands.last_used_command = codec_segment(*codec, draft.settings, draft.tools,
                                                   draft.progress_output_view, CommandForm::LastUsed);
    } else if (draft.batch_mode == BatchMode::Batch) {
        commands.batch_command = codec_segment(*codec, draft.settings, draft.tools,
                                               draft.progress_output_view, CommandForm::Batch);
    }
}

std::optional<QString> draft_job_line(JobDraft& draft) {
    if (draft.settings.codec != draft.encoder) {
        return std::nullopt;
    }
    collect_final_job_commands(draft);
    if (draft.commands.finalcommand.isEmpty()) {
        return std::nullopt;
    }
    // An unknown track label gives an empty fragment, and the duration is then taken from the
    // first track.
    const int track = track_index_from_fragment(draft.settings.track_fragment()).value_or(0);
    return make_job_line(draft.encoder, QFileInfo(draft.file_input).fileName(), draft.commands.finalcommand,
                         reported_duration(draft.report.track(track)), draft.file_output);
}

// For display only, as the result no longer parses the same way: a command starting
// ""C:\ffmpeg.exe" is shown as "C:\ffmpeg.exe", without its opening quote.
QString display_command(const QString& command) {
    return QString(command).replace(QStringLiteral("\"\""), QStringLiteral("\""));
}

}  // namespace sonabrel
