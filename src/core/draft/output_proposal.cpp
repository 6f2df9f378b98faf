/*
 * Derives the output path, folder and save dialog from the chosen codec's description. A draft is
 * first given a proposed path by set_auto_save_suffix; after Apply, update_video_output refreshes
 * the folder and adds the track's name tag to file_output.
 */
#include "core/draft/output_proposal.h"

#include "core/codecs/codec_registry.h"
#include "core/platform/platform.h"
#include "core/source/output_naming.h"

#include <QDir>
#include <QFileInfo>

namespace sonabrel {

// The marker suffix is "._new_" + the codec's default suffix.
QString auto_save_suffix(const QString& codec) {
    const CodecDescription* description = codec_description(codec);
    return description ? QLatin1Char('.') + kOutputMarker + description->output_suffix : QString();
}

std::optional<SaveDialogSpec> save_dialog_spec(const QString& codec) {
    const CodecDescription* description = codec_description(codec);
    if (!description) {
        return std::nullopt;
    }
    // The suffix brings its own dot, so ".mp4" needs just an asterisk to become "*.mp4".
    const QString& extension = description->output_suffix;
    return SaveDialogSpec{QStringLiteral("Select a Save Location"), extension, description->save_type_label,
                          QLatin1Char('*') + extension};
}

QString set_auto_save_suffix(JobDraft& draft, const QString& configured) {
    const QString folder = QDir::fromNativeSeparators(output_folder(configured, draft.file_input));
    // Stored before the codec is looked at, so the folder is current even when no output can be
    // proposed.
    draft.autofilesave_dir_path = platform::native(folder);
    const QString suffix = auto_save_suffix(draft.encoder);
    if (suffix.isEmpty()) {
        return QString();
    }
    const QString name = QFileInfo(QDir::fromNativeSeparators(draft.file_input)).fileName();
    const QString stem = replace_last_suffix(name, QString());
    return platform::native(path_in_folder(folder, fit_file_name(stem, suffix)));
}

bool update_video_output(JobDraft& draft, const QString& configured, int track_number,
                         const NameElements& elements) {
    if (draft.encoder == kNoCodec) {
        return false;
    }
    // Called for the folder alone: the returned proposal is dropped, so the path already in
    // file_output is the one that gets tagged.
    set_auto_save_suffix(draft, configured);
    const QString tag = output_name_tag(elements.total_streams, track_number, elements.language,
                                        elements.delay, elements.channel);
    draft.file_output = fit_tagged_name(tag_output(draft.file_output, tag), tag);
    // Unlike encoder_changed, which stores the whole file name, this takes the name from
    // save_name_without_suffix.
    draft.autosavefilename = save_name_without_suffix(draft.file_output);
    return true;
}

}  // namespace sonabrel
