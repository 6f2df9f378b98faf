#pragma once

#include <QString>

namespace sonabrel {

struct SettingsState;

// Whether the Dolby Pro Logic II element takes part in the filter chain. The E-AC3 window has no
// such control, so its chain is built from volume and time elements only.
enum class FilterVariant { WithDolbyProLogicII, WithoutDolbyProLogicII };

// `audio_filter_function`: the one "-af" argument, elements in this order: Dolby Pro Logic II (when
// it holds the on value), "\"volume=<v>dB\"" (unless the volume text is exactly "0.0"), the Time
// Modification element (when not empty); joined by "," after "-af " with one trailing blank, or
// empty when no element is present.
QString audio_filter_function(const QString& dolby_pro_logic_ii, const QString& volume_text,
                              const QString& atempo_label, FilterVariant variant);

// `audio_filter_setting` of a settings state.
QString audio_filter_setting(const SettingsState& state, FilterVariant variant);

}  // namespace sonabrel
