/*
 * Moves an input file into a draft and keeps the draft consistent as the input or codec changes. A
 * dropped path goes through file_input_check, which either stores the report and track count or
 * empties the input fields. encoder_changed then rebuilds the track table through track_counter
 * and proposes an output.
 */
#include "core/draft/input_intake.h"

#include "core/draft/output_proposal.h"
#include "core/source/stream_menu.h"
#include "core/util/quoting.h"
#include "core/util/translation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace sonabrel {

SONABREL_TRANSLATION_CONTEXT(InputIntakeText)

InputVerdict file_input_check(JobDraft& draft, const QString& path, const MediaReport& report) {
    draft.file_input = path;
    // The command's form: a double quote inside the name is doubled, so it can never end the argument.
    draft.file_input_quoted = quoted_argument(path);
    // Accepted or refused, a new file drops the old output and codec choice, which belonged to the
    // previous input.
    draft.file_output.clear();
    draft.encoder = kSetCodec;

    InputVerdict verdict;
    if (!report.readable) {
        verdict = {InputVerdict::Kind::unreadable, InputIntakeText::tr("Error"),
                   quoted(path) + QStringLiteral(":\n\n") + InputIntakeText::tr("Could not be read: ") + report.error};
    } else if (!report.has_audio()) {
        verdict = {InputVerdict::Kind::no_audio, InputIntakeText::tr("No Audio Streams"),
                   quoted(path) + QStringLiteral(":\n\n") + InputIntakeText::tr("Does not contain any audio streams!")};
    } else {
        // The count is dereferenced only after has_audio() has passed. t_info and the track table
        // are not touched here; track_counter fills them from this count.
        draft.track_count = *report.audio_count;
        draft.report = report;
        return verdict;
    }
    // The no-input state: nothing of the refused file is kept.
    draft.file_input.clear();
    draft.file_input_quoted.clear();
    draft.report = MediaReport{};
    draft.track_count = 0;
    draft.t_info.clear();
    draft.acodec_stream_track_counter.clear();
    return verdict;
}

std::optional<QString> dropped_input(const QList<QUrl>& urls) {
    if (urls.isEmpty() || !urls.first().isLocalFile()) {
        return std::nullopt;
    }
    const QString path = urls.first().toLocalFile();
    // Only the first URL counts, so a folder in front of a file yields nothing.
    if (path.isEmpty() || QFileInfo(path).isDir()) {
        return std::nullopt;
    }
    return path;
}

void track_counter(JobDraft& draft, const MediaReport& report) {
    draft.report = report;
    draft.t_info = stream_menu(report);
    // Needs track_count already set by file_input_check, and t_info from the step before.
    draft.acodec_stream_track_counter = build_track_table(draft.t_info, draft.track_count);
}

void encoder_changed(JobDraft& draft, const MediaReport& report, const QString& configured_output) {
    draft.batch_mode = BatchMode::Single;
    track_counter(draft, report);
    // The table is fresh by now even with no codec chosen; file_output then stays as it was.
    if (draft.encoder == kSetCodec) {
        return;
    }
    draft.file_output = set_auto_save_suffix(draft, configured_output);
    // QFileInfo splits at forward slashes, hence the conversion of the native path first.
    draft.autosavefilename = QFileInfo(QDir::fromNativeSeparators(draft.file_output)).fileName();
}

}  // namespace sonabrel
