/*
 * Builds one queued job for each listed file from settings all files share and the file's own
 * media report. The track index is settled first, since the report lookup and name tags depend on
 * it. The output path follows from the tags, the command embeds that path, and the job line takes
 * in both, so the steps in build_batch_job must keep this order. A track that is not found still
 * yields a complete job, flagged by track_found.
 */
#include "core/commands/batch_job.h"

#include "core/codecs/codec_registry.h"
#include "core/commands/command_parser.h"
#include "core/commands/tag_keeping.h"
#include "core/draft/output_proposal.h"
#include "core/source/name_tags.h"
#include "core/source/output_naming.h"
#include "core/source/track_table.h"

#include <QDir>
#include <QFileInfo>

namespace sonabrel {

namespace {

const QString kJobQuote = QStringLiteral("\"");

// A double quote inside a name is doubled, so it can never end the argument.
QString quoted_native(const QString& path) {
    return quoted_argument(QDir::toNativeSeparators(path));
}

}  // namespace

QString batch_output_folder(const QString& batch_path, const QString& input_path) {
    return output_folder(batch_path, input_path);
}

QString batch_name_tags(const MediaReport& report, int track_index, qint64 track_number,
                        const QString& input_path) {
    const QString track_tag = QStringLiteral("[Audio#%1]").arg(track_number);
    const AudioTrackReport* track = report.track(track_index);
    // Stands in for a missing track, so the tag functions need no null check. It must be a named
    // local because details only refers to it.
    const AudioTrackReport nothing_reported;
    const AudioTrackReport& details = track != nullptr ? *track : nothing_reported;
    if (report.total_streams() == 1) {
        return track_tag + channel_element(details);
    }
    return track_tag + language_element(details) + delay_element(details, input_path) +
           channel_element(details);
}

// A blank is only noted when met and written before the next kept character, which drops trailing
// blanks; leading ones go because the result is still empty. For example, two blanks, -b:a, three
// blanks and "x  y" become -b:a "x  y". A doubled quote inside quoted text flips the state twice,
// so the text after it still counts as quoted.
QString collapse_unquoted_blanks(const QString& text) {
    QString result;
    result.reserve(text.size());
    bool quoted = false;
    bool blank_pending = false;
    for (const QChar c : text) {
        if (!quoted && c.isSpace()) {
            blank_pending = true;
            continue;
        }
        if (blank_pending && !result.isEmpty()) {
            result += QLatin1Char(' ');
        }
        blank_pending = false;
        if (c == QLatin1Char('"')) {
            quoted = !quoted;
        }
        result += c;
    }
    return result;
}

BatchJob build_batch_job(const BatchJobInput& input, const MediaReport& report) {
    // The fragment decides which stream is encoded and looked up; the label only supplies the
    // number in the name. If neither can be read, the job uses index 0 and the tag [Audio#1].
    const int track_index = track_index_from_fragment(input.track_fragment).value_or(0);
    // Counted in 64 bits: the index of "0:a:2147483647" is the largest int, and its number one more.
    const qint64 track_number = qint64(track_index_from_label(input.track_label).value_or(track_index)) + 1;
    const AudioTrackReport* track = report.track(track_index);
    const std::optional<SaveDialogSpec> save_spec = save_dialog_spec(input.codec);
    const QString extension = save_spec ? save_spec->default_extension : QString();

    BatchJob job;
    job.track_found = track != nullptr;
    const QString input_name = QFileInfo(QDir::fromNativeSeparators(input.input_path)).fileName();
    const QString tags = batch_name_tags(report, track_index, track_number, input.input_path);
    // Folder and name are joined with forward slashes, the form Qt's path functions use, and only
    // the finished path is turned into native form.
    const QString folder =
        QDir::fromNativeSeparators(batch_output_folder(input.batch_path, input.input_path));
    job.output_path = QDir::toNativeSeparators(path_in_folder(
        folder,
        fit_file_name(replace_last_suffix(input_name, QString()), QLatin1Char('.') + tags + extension)));
    job.duration = job_duration_text(reported_duration(track));

    // The pipe codecs carry FFmpeg's options before the pipe; the others get them after the output.
    const bool piped = is_piped_codec(input.codec);
    // In a piped command the output path belongs to the external encoder, so FFmpeg options after
    // it would reach the wrong program.
    const QString tail = piped ? QString() : QStringLiteral(" -v error -hide_banner -stats");
    const CodecDescription* codec = codec_description(input.codec);
    // Tags are added before the blanks are collapsed, so any surplus blanks this brings in are
    // reduced as well. A codec without a description keeps its segment as it is.
    const QString segment = input.keep_tags && codec != nullptr
                                ? segment_keeping_tags(*codec, input.batch_command)
                                : input.batch_command;
    // The three paths pass unchanged; white space elsewhere is reduced, quoted text inside the
    // segment (the encoder path, a title) included in what is kept.
    job.command = kJobQuote + input.ffmpeg + QStringLiteral(" -y -analyzeduration 100M -probesize 50M -i ") +
                  quoted_native(input.input_path) + QLatin1Char(' ') +
                  collapse_unquoted_blanks(input.track_fragment + QLatin1Char(' ') + segment) +
                  QLatin1Char(' ') + quoted_native(job.output_path) + tail;
    job.line = job_line(input.codec, input_name, job.command, job.duration, job.output_path);
    return job;
}

}  // namespace sonabrel
