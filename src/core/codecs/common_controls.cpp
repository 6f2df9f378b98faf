#include "core/codecs/common_controls.h"

#include "core/codecs/atempo_table.h"

namespace sonabrel {

ControlSpec track_control(Cell label_cell, Cell cell, int width_chars) {
    ControlSpec spec;
    spec.variable = kTrackVariable;
    spec.kind = ControlKind::TrackMenu;
    spec.label = QStringLiteral("Track :");
    spec.label_cell = label_cell;
    spec.cell = cell;
    spec.width_chars = width_chars;
    spec.text_left = true;
    spec.use = ProfileUse::None;
    return spec;
}

ControlSpec option_menu_control(const QString& variable, const QString& label, ChoiceTable choices,
                                const QString& key, Cell label_cell, Cell cell, int width_chars) {
    ControlSpec spec;
    spec.variable = variable;
    spec.kind = ControlKind::OptionMenu;
    spec.label = label;
    spec.label_cell = label_cell;
    spec.cell = cell;
    spec.width_chars = width_chars;
    spec.choices = std::move(choices);
    spec.profile_key = key;
    spec.use = key.isEmpty() ? ProfileUse::None : ProfileUse::LoadAndSave;
    spec.initial = spec.choices.first_label();
    return spec;
}

ControlSpec channel_control(ChoiceTable choices, const QString& key, Cell label_cell, Cell cell,
                            int width_chars) {
    return option_menu_control(kChannelVariable, QStringLiteral("Channels :"), std::move(choices), key,
                               label_cell, cell, width_chars);
}

ControlSpec samplerate_control(ChoiceTable choices, Cell label_cell, Cell cell, int width_chars) {
    return option_menu_control(kSampleRateVariable, QStringLiteral("Sample Rate :"), std::move(choices),
                               QStringLiteral("samplerate"), label_cell, cell, width_chars);
}

ControlSpec volume_control(const QString& key, Cell label_cell, Cell cell, double limit, double step) {
    ControlSpec spec;
    spec.variable = kVolumeVariable;
    spec.kind = ControlKind::SpinBox;
    spec.label = QStringLiteral("Volume :");
    spec.label_cell = label_cell;
    spec.cell = cell;
    spec.width_chars = 15;
    spec.spin = SpinSpec{-limit, limit, step, 1, {}, true, false};
    spec.profile_key = key;
    spec.load = LoadRule::AsIs;
    spec.initial = QStringLiteral("0.0");
    return spec;
}

ControlSpec atempo_control(const QString& key, Cell label_cell, Cell cell) {
    ControlSpec spec;
    spec.variable = kAtempoVariable;
    spec.kind = ControlKind::ComboBox;
    spec.label = QStringLiteral("Time Modification :");
    spec.label_cell = label_cell;
    spec.cell = cell;
    spec.choices = acodec_atempo_choices();
    spec.profile_key = key;
    spec.use = ProfileUse::SaveOnly;
    spec.initial = QStringLiteral("Original");
    return spec;
}

ControlSpec dolby_pro_logic_ii_control(Cell cell, const QString& text) {
    ControlSpec spec;
    spec.variable = kDolbyProLogicIIVariable;
    spec.kind = ControlKind::CheckButton;
    spec.label = text;
    spec.cell = cell;
    spec.font_points = 11;
    spec.on_value = kDolbyProLogicIIOn;
    spec.off_value = QString();
    spec.profile_key = QStringLiteral("dolbyprologicii");
    return spec;
}

ControlSpec entry_control(const QString& variable, const QString& label, const QString& key, Cell label_cell,
                          Cell cell) {
    ControlSpec spec;
    spec.variable = variable;
    spec.kind = ControlKind::Entry;
    spec.label = label;
    spec.label_cell = label_cell;
    spec.cell = cell;
    spec.profile_key = key;
    spec.use = key.isEmpty() ? ProfileUse::None : ProfileUse::LoadAndSave;
    return spec;
}

ControlSpec custom_command_control(const QString& variable, Cell label_cell, Cell cell) {
    return entry_control(variable, QStringLiteral("Custom Command Line :"),
                         QStringLiteral("custom_command_line"), label_cell, cell);
}

QString advanced_settings_heading(int pairs) {
    return QStringLiteral("- ").repeated(pairs) + QStringLiteral("Advanced Settings") +
           QStringLiteral(" -").repeated(pairs);
}

}  // namespace sonabrel
