#pragma once

#include "core/draft/job_draft.h"
#include "core/source/name_tags.h"

#include <QString>
#include <optional>

namespace sonabrel {

// The output a draft proposes once a codec is chosen, and its name tag after Apply.

// The codec's marker suffix ("._new_.ac3"); empty for anything that is not a codec label.
QString auto_save_suffix(const QString& codec);

// The save dialog a codec offers: title, default extension, one file type.
struct SaveDialogSpec {
    QString title;
    QString default_extension;  // ".mp4"
    QString type_label;         // "AAC"
    QString pattern;            // "*.mp4"
    // The Qt name filter, for example "AAC (*.mp4)".
    QString filter() const { return type_label + QStringLiteral(" (") + pattern + QLatin1Char(')'); }
};
std::optional<SaveDialogSpec> save_dialog_spec(const QString& codec);

// Sets autofilesave_dir_path and returns the proposed output of the chosen codec (native form), or
// nothing while no codec is chosen. `configured` is config.ini's output folder (or "file input
// directory").
QString set_auto_save_suffix(JobDraft& draft, const QString& configured);

// Applies the name tag to file_output after Apply. Does nothing and returns false after a cancelled
// track pick (the codec selector reads "None"); otherwise refreshes the folder, tags file_output,
// sets autosavefilename and returns true.
bool update_video_output(JobDraft& draft, const QString& configured, int track_number,
                         const NameElements& elements);

}  // namespace sonabrel
