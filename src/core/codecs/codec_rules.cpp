/*
 * Decides how dependent controls look and which values follow a change, using the settings state
 * alone. Shared Dolby Pro Logic II rules run first and the codec's optional hooks after them.
 */
#include "core/codecs/codec_rules.h"

namespace sonabrel {

bool dolby_pro_logic_ii_enabled(const SettingsState& state) {
    return state.value(kChannelVariable) == kStereoLabel;
}

ControlView control_view(const CodecDescription& codec, const SettingsState& state, const QString& variable) {
    ControlView view;
    if (const ControlDescription* control = codec.control(variable)) {
        view.label = control->label;
        view.choices = control->choices;
    }
    if (variable == kDolbyProLogicIIVariable) {
        view.enabled = dolby_pro_logic_ii_enabled(state);
    }
    // Runs last, so the hook can override the shared result.
    if (codec.adjust_view) {
        codec.adjust_view(state, variable, view);
    }
    return view;
}

QStringList apply_change(const CodecDescription& codec, SettingsState& state, const QString& variable,
                         IniDocument& reader) {
    // The has() test keeps the variable from being added to the state of a codec without that
    // control.
    if (variable == kChannelVariable && !dolby_pro_logic_ii_enabled(state) &&
        state.has(kDolbyProLogicIIVariable)) {
        state.set(kDolbyProLogicIIVariable, QString());
    }
    return codec.changed ? codec.changed(state, variable, reader) : QStringList();
}

QStringList apply_opening(const CodecDescription& codec, SettingsState& state, IniDocument& reader) {
    return codec.opened ? codec.opened(state, reader) : QStringList();
}

}  // namespace sonabrel
