#pragma once

#include "core/codecs/codec_description.h"

namespace sonabrel {

// The dependent-control rules every codec window shares, followed by the codec's own hooks. They
// work on the settings state only, so the window merely shows what they decide.

// `dolby_pro_logic_ii_enable_disable`: Dolby Pro Logic II can be chosen only at "2 (Stereo)".
bool dolby_pro_logic_ii_enabled(const SettingsState& state);

// A control's look now: shared rules first, then the codec's adjust_view hook.
ControlView control_view(const CodecDescription& codec, const SettingsState& state, const QString& variable);

// Applies the rules that follow a change of `variable` (already stored in the state): a Channels
// value other than "2 (Stereo)" clears Dolby Pro Logic II; then the codec's changed hook. Returns the
// profile keys the codec wants written to the file at once.
QStringList apply_change(const CodecDescription& codec, SettingsState& state, const QString& variable,
                         IniDocument& reader);

// The rules that run once after opening (the codec's opened hook).
QStringList apply_opening(const CodecDescription& codec, SettingsState& state, IniDocument& reader);

}  // namespace sonabrel
