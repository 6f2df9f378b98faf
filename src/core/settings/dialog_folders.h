#pragma once

#include <QString>

namespace sonabrel {

// Where a file dialog opens: the folder it last took a file from while that is still a folder,
// otherwise `otherwise` (the dialog's start before anything was remembered).
QString dialog_start_folder(const QString& remembered, const QString& otherwise);

// The folder to remember for a chosen file: the file's folder, in native form.
QString folder_of_choice(const QString& chosen_file);

}  // namespace sonabrel
