/*
 * Takes an input file into JobState and keeps the fields that depend on it and on the encoder in
 * step. file_input_check comes first, since it sets the track_count that track_counter uses to
 * build the track table. encoder_changed rebuilds that table through track_counter and then names
 * the output.
 */
#include "core/source/input_intake.h"

#include "core/commands/command_parser.h"
#include "core/settings/ini_schema.h"
#include "core/source/output_naming.h"
#include "core/source/stream_menu.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace sonabrel {

namespace {

QString tr(const char* text) {
    return QCoreApplication::translate("InputIntake", text);
}

QString quoted(const QString& path) {
    return QLatin1Char('"') + path + QLatin1Char('"');
}

}  // namespace

InputVerdict file_input_check(JobState& state, const QString& path, const MediaReport& report) {
    state.file_input = path;
    // The command's form: a double quote inside the name is doubled, so it can never end the argument.
    state.file_input_quoted = quoted_argument(path);
    // Reset before the verdict, so an accepted and a refused file alike leave no output name and
    // the encoder at kSetCodec.
    state.file_output.clear();
    state.encoder = kSetCodec;

    InputVerdict verdict;
    if (!report.readable) {
        verdict = {
            InputVerdict::Kind::unreadable, tr("Error"),
            quoted(path) + QStringLiteral(":\n\n") + tr("Could not be read: ") + report.error};
    } else if (!report.has_audio()) {
        verdict = {
            InputVerdict::Kind::no_audio, tr("No Audio Streams"),
            quoted(path) + QStringLiteral(":\n\n") + tr("Does not contain any audio streams!")};
    } else {
        // has_audio() was true on this path, so audio_count holds a value to read.
        state.track_count = *report.audio_count;
        return verdict;
    }
    // The no-input state: nothing of the refused file is kept.
    state.file_input.clear();
    state.file_input_quoted.clear();
    state.track_count = 0;
    state.t_info.clear();
    state.acodec_stream_track_counter.clear();
    return verdict;
}

std::optional<QString> dropped_input(const QList<QUrl>& urls) {
    // Only the first of several dropped items counts: if it is a folder or not a local file, the
    // later ones are not tried.
    if (urls.isEmpty() || !urls.first().isLocalFile()) {
        return std::nullopt;
    }
    const QString path = urls.first().toLocalFile();
    if (path.isEmpty() || QFileInfo(path).isDir()) {
        return std::nullopt;
    }
    return path;
}

void track_counter(JobState& state, const MediaReport& report) {
    state.t_info = stream_menu(report);
    state.acodec_stream_track_counter = build_track_table(state.t_info, state.track_count);
}

void encoder_changed(JobState& state, const MediaReport& report, const QString& configured_output) {
    state.batch_mode = BatchMode::Single;
    track_counter(state, report);
    // With kSetCodec still selected no output name is made and file_output stays as it was, though
    // batch mode and the track table are already updated.
    if (state.encoder == kSetCodec) {
        return;
    }
    state.file_output = set_auto_save_suffix(state, configured_output);
    state.autosavefilename = QFileInfo(QDir::fromNativeSeparators(state.file_output)).fileName();
}

bool auto_encode_available(const JobState& state) {
    return !state.config_profile.value_or(kAutoEncodeSection, QStringLiteral("codec")).isEmpty();
}

}  // namespace sonabrel
