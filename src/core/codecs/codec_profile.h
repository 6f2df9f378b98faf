#pragma once

#include "core/codecs/codec_description.h"
#include "core/settings/settings_service.h"
#include "core/util/status.h"

#include <optional>

namespace sonabrel {

// A codec window's values and the codec's profile section: loading at opening, Save Current
// Settings and Reset Settings To Default. `reader` is the copy of profiles.ini the window read when
// it opened; the file itself is changed only through the settings service, and only the codec's
// keys.

// The state a window opens with: saved controls from the reader (a missing key counts as its
// creation default; a value the control cannot show falls back to that default), the others at
// their initial value, the first track selected.
SettingsState load_settings(const CodecDescription& codec, const IniDocument& reader,
                            const TrackTable& tracks);

// The value a control takes from a stored text, or nothing when the control cannot show it (a label
// that is not among its choices, a non-number or a number outside the range of a numeric control).
std::optional<QString> loaded_value(const ControlDescription& control, const QString& stored);

// Loads one control again from the reader (mode switches that go back to the profile's values).
void reload_control(const CodecDescription& codec, SettingsState& state, const IniDocument& reader,
                    const QString& variable);

// The text the profile keeps for a control value (check buttons stored with "." for blanks, entry
// texts and values without their trailing blanks).
QString stored_value(const ControlDescription& control, const QString& value);

// What Save Current Settings writes: every saved control under its key in the section's key order,
// then the codec's adjust_save hook.
ProfileWrite profile_write(const CodecDescription& codec, const SettingsState& state);

struct SaveResult {
    std::optional<QString> information;  // shown first, titled "Information"
    std::optional<QString> error;        // shown titled "Error"; the file was not written
    bool written = false;
};

// The text shown when the preview holds "-af" more than once.
QString multiple_filter_error_text();

// `save_profile`: puts the values into the reader; then, unless the preview holds "-af" more than
// once, writes the codec section's keys from the reader into the file's current content.
// `tools` and `progress_output_view` are what the preview is built with.
SaveResult save_profile(const CodecDescription& codec, const SettingsState& state, const ToolPaths& tools,
                        ProgressView progress_output_view, IniDocument& reader, SettingsService& settings);

// `reset_profile` after the user agreed: every key of the section to its reset default, then written.
[[nodiscard]] Status reset_profile(const CodecDescription& codec, IniDocument& reader,
                                   SettingsService& settings);

// Writes the given keys of the codec section, as the reader holds them, into the file at once.
[[nodiscard]] Status write_profile_keys(const CodecDescription& codec, const IniDocument& reader,
                                        const QStringList& keys, SettingsService& settings);

}  // namespace sonabrel
