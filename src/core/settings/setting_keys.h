#pragma once

#include "core/settings/ini_document.h"
#include "core/settings/ini_schema.h"
#include "core/settings/option_words.h"

#include <QString>

namespace sonabrel {

enum class IniFile { Config, Profiles };

// One key of config.ini or profiles.ini, declared once: where it lives, how its stored text reads
// as the value the program works with (an empty or unknown word reads as the default) and how that
// value is written back. Modes are enums and numbers in memory and words only in the files.
template <typename T>
struct Setting {
    IniFile file;
    QString section;
    QString key;
    T (*from_text)(const QString& text);
    QString (*to_text)(const T& value);
};

// A key whose value is its text (paths, labels, stored commands).
Setting<QString> text_setting(IniFile file, const QString& section, const QString& key);

// The value of `setting` in a document of its file.
template <typename T>
T value_in(const IniDocument& document, const Setting<T>& setting) {
    return setting.from_text(document.value_or(setting.section, setting.key));
}

// Whether `setting` is that key of that file.
template <typename T>
bool is_key(const Setting<T>& setting, IniFile file, const QString& section, const QString& key) {
    return setting.file == file && setting.section == section && setting.key == key;
}

namespace keys {

// config.ini: the tools, stored in double quotes in native form (or empty).
extern const Setting<QString> ffmpeg_path;
extern const Setting<QString> fdkaac_path;
extern const Setting<QString> qaac_path;
// The QTfiles64 support folder beside qaac64.
extern const Setting<QString> qaac_qt_path;
extern const Setting<QString> mpv_player_path;
extern const Setting<QString> mediainfo_path;

// config.ini: the output folders of single and auto jobs and of batch jobs, or kFileInputDirectory.
extern const Setting<QString> output_path;
extern const Setting<QString> batch_path;

// config.ini: the options of the Options menu, of the codec window's View Command and of the Job
// Manager.
extern const Setting<ProgressView> progress_output_view;  // [debug_option] "Default" or "Debug"
extern const Setting<bool> auto_close_window;             // [auto_close_progress_window] "on" or "off"
// [audio_settings_command_toggle]: "on" shows the codec window's command preview; empty reads "on".
extern const Setting<QString> codec_command_view;
extern const Setting<int> simultaneous_jobs;  // [job_manager] 1 up to the number of cores
extern const Setting<bool> keep_tags;         // [output] "yes" keeps tags, chapters and cover
extern const Setting<Look> look;              // [appearance] "sonabrel" or "desktop"

// config.ini [dialog_folders]: the folder Open File, the batch window's Add Files and Save File last
// took a file from (native form), or empty.
extern const Setting<QString> open_file_folder;
extern const Setting<QString> batch_files_folder;
extern const Setting<QString> save_file_folder;

// config.ini [save_window_locations]: a window's flag ("yes" keeps its place) and its stored place.
Setting<QString> window_flag(const QString& flag);
Setting<QString> window_position(const QString& flag);

// profiles.ini [Auto Encode]: the codec and the codec segment of the last single job.
extern const Setting<QString> auto_encode_codec;
extern const Setting<QString> auto_encode_command;

}  // namespace keys

}  // namespace sonabrel
