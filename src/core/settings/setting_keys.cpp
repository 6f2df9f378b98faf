/*
 * Ties the program's settings to their file, section and key and to the functions that convert the
 * stored text. Fixed settings are constants, while window flags and positions are made on request
 * because their key depends on the window. The constants are set up during static initialisation,
 * so static initialisers in other source files must not rely on them.
 */
#include "core/settings/setting_keys.h"

namespace sonabrel {

namespace {

// For a QString setting both conversions have the same signature, so this one function serves for
// reading and writing.
QString same_text(const QString& text) {
    return text;
}

// Only an empty text is replaced; an unknown word passes through unchanged, unlike in the options
// read by option_words.cpp.
QString command_view_from_text(const QString& text) {
    return text.isEmpty() ? QStringLiteral("on") : text;
}

}  // namespace

Setting<QString> text_setting(IniFile file, const QString& section, const QString& key) {
    return {file, section, key, &same_text, &same_text};
}

namespace keys {

const Setting<QString> ffmpeg_path =
    text_setting(IniFile::Config, QStringLiteral("ffmpeg_path"), QStringLiteral("path"));
const Setting<QString> fdkaac_path =
    text_setting(IniFile::Config, QStringLiteral("fdkaac_path"), QStringLiteral("path"));
const Setting<QString> qaac_path =
    text_setting(IniFile::Config, QStringLiteral("qaac_path"), QStringLiteral("path"));
// Shares its section with qaac_path and differs in the key alone.
const Setting<QString> qaac_qt_path =
    text_setting(IniFile::Config, QStringLiteral("qaac_path"), QStringLiteral("qt_path"));
const Setting<QString> mpv_player_path =
    text_setting(IniFile::Config, QStringLiteral("mpv_player_path"), QStringLiteral("path"));
// The section is "mediainfogui_path", not the constant's name.
const Setting<QString> mediainfo_path =
    text_setting(IniFile::Config, QStringLiteral("mediainfogui_path"), QStringLiteral("path"));

const Setting<QString> output_path =
    text_setting(IniFile::Config, QStringLiteral("output_path"), QStringLiteral("path"));
const Setting<QString> batch_path =
    text_setting(IniFile::Config, QStringLiteral("batch_path"), QStringLiteral("path"));

// The lambda adapts the signature: to_text takes a const reference, progress_view_word takes its
// argument by value. Having no captures, it converts to a plain function pointer.
const Setting<ProgressView> progress_output_view{
    IniFile::Config, QStringLiteral("debug_option"), QStringLiteral("option"), &progress_view_from_word,
    [](const ProgressView& view) { return progress_view_word(view); }};
const Setting<bool> auto_close_window{IniFile::Config, QStringLiteral("auto_close_progress_window"),
                                      QStringLiteral("option"), &auto_close_from_word,
                                      [](const bool& on) { return auto_close_word(on); }};
const Setting<QString> codec_command_view{IniFile::Config, QStringLiteral("audio_settings_command_toggle"),
                                          QStringLiteral("option"), &command_view_from_text, &same_text};
// A function pointer can't carry a default argument, so the reading lambda makes the call itself
// and the core limit is worked out at each read.
const Setting<int> simultaneous_jobs{IniFile::Config, kJobManagerSection, kSimultaneousJobsKey,
                                     [](const QString& text) { return simultaneous_jobs_from_word(text); },
                                     [](const int& jobs) { return simultaneous_jobs_word(jobs); }};
const Setting<bool> keep_tags{IniFile::Config, kOutputSection, kKeepTagsKey, &keep_tags_from_word,
                              [](const bool& keep) { return keep_tags_word(keep); }};
const Setting<Look> look{IniFile::Config, kAppearanceSection, kLookKey, &look_from_word,
                         [](const Look& chosen) { return look_word(chosen); }};

const Setting<QString> open_file_folder =
    text_setting(IniFile::Config, QStringLiteral("dialog_folders"), QStringLiteral("open_file"));
const Setting<QString> batch_files_folder =
    text_setting(IniFile::Config, QStringLiteral("dialog_folders"), QStringLiteral("batch_files"));
const Setting<QString> save_file_folder =
    text_setting(IniFile::Config, QStringLiteral("dialog_folders"), QStringLiteral("save_file"));

Setting<QString> window_flag(const QString& flag) {
    return text_setting(IniFile::Config, kSaveWindowLocations, flag);
}

// The key comes from the same function that fills the schema, so "about" leads to "about position"
// in both.
Setting<QString> window_position(const QString& flag) {
    return text_setting(IniFile::Config, kSaveWindowLocations, window_position_key(flag));
}

// These two live in profiles.ini, so they can't share one set() or store() call with the
// config.ini settings above.
const Setting<QString> auto_encode_codec =
    text_setting(IniFile::Profiles, kAutoEncodeSection, QStringLiteral("codec"));
const Setting<QString> auto_encode_command =
    text_setting(IniFile::Profiles, kAutoEncodeSection, QStringLiteral("command"));

}  // namespace keys

}  // namespace sonabrel
