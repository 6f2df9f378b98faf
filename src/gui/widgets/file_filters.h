#pragma once

#include <QString>

namespace sonabrel {

// "All Files": "*.*" is every file on Windows, but on other systems it leaves out names without a dot.
QString all_files_filter();

// The file types the open dialogs offer: "Media files" (media_file_patterns()) first, then
// all_files_filter().
QString open_dialog_filter();

}  // namespace sonabrel
