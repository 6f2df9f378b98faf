/*
 * Fills in control descriptions for the codec files, which add position, keys and choices. The
 * builders only set data: the kind, load rule and profile use chosen here decide how load_settings
 * and profile_write later treat the control. Members a builder does not set keep the defaults of
 * ControlDescription.
 */
#include "core/codecs/common_controls.h"

#include "core/codecs/atempo_table.h"

namespace sonabrel {

ControlDescription track_control(Cell label_cell, Cell cell, int width_chars) {
    ControlDescription control;
    control.variable = kTrackVariable;
    // load_settings picks the first track by this kind, before it looks at the profile use.
    control.kind = ControlKind::TrackMenu;
    control.label = QStringLiteral("Track :");
    control.label_cell = label_cell;
    control.cell = cell;
    control.width_chars = width_chars;
    control.text_left = true;
    control.use = ProfileUse::None;
    return control;
}

ControlDescription option_menu_control(const QString& variable, const QString& label, ChoiceTable choices,
                                       const QString& key, Cell label_cell, Cell cell, int width_chars) {
    ControlDescription control;
    control.variable = variable;
    control.kind = ControlKind::OptionMenu;
    control.label = label;
    control.label_cell = label_cell;
    control.cell = cell;
    control.width_chars = width_chars;
    control.choices = std::move(choices);
    control.profile_key = key;
    // An empty key marks the menu as not saved. The DTS mode menu uses this, so it opens at its
    // first choice each time.
    control.use = key.isEmpty() ? ProfileUse::None : ProfileUse::LoadAndSave;
    // Read from control.choices because the parameter was moved from two steps earlier.
    control.initial = control.choices.first_label();
    return control;
}

ControlDescription channel_control(ChoiceTable choices, const QString& key, Cell label_cell, Cell cell,
                                   int width_chars) {
    // The shared variable name is what lets the Dolby Pro Logic II rule in apply_change notice
    // this menu, whichever key the codec saves it under.
    return option_menu_control(kChannelVariable, QStringLiteral("Channels :"), std::move(choices), key,
                               label_cell, cell, width_chars);
}

ControlDescription samplerate_control(ChoiceTable choices, Cell label_cell, Cell cell, int width_chars) {
    return option_menu_control(kSampleRateVariable, QStringLiteral("Sample Rate :"), std::move(choices),
                               QStringLiteral("samplerate"), label_cell, cell, width_chars);
}

ControlDescription volume_control(const QString& key, Cell label_cell, Cell cell, double limit, double step) {
    ControlDescription control;
    control.variable = kVolumeVariable;
    control.kind = ControlKind::SpinBox;
    control.label = QStringLiteral("Volume :");
    control.label_cell = label_cell;
    control.cell = cell;
    control.width_chars = 15;
    // The order is from, to, step, decimals, value list, wrapping, typing allowed. The empty list
    // sends loading through the numeric range check; with the default limit, "-20" is accepted and
    // "20.5" is not.
    control.spin = SpinBoxRange{-limit, limit, step, 1, {}, true, false};
    control.profile_key = key;
    // With this rule the number is only checked and its text kept, so a stored "3" is not
    // rewritten as "3.0".
    control.load = LoadRule::AsIs;
    control.initial = QStringLiteral("0.0");
    return control;
}

ControlDescription atempo_control(const QString& key, Cell label_cell, Cell cell) {
    ControlDescription control;
    control.variable = kAtempoVariable;
    control.kind = ControlKind::ComboBox;
    control.label = QStringLiteral("Time Modification :");
    control.label_cell = label_cell;
    control.cell = cell;
    control.choices = acodec_atempo_choices();
    control.profile_key = key;
    // Saved but not read at opening: load_settings takes the initial value below. reload_control
    // ignores this setting and does fetch the stored value.
    control.use = ProfileUse::SaveOnly;
    control.initial = QStringLiteral("Original");
    return control;
}

ControlDescription dolby_pro_logic_ii_control(Cell cell, const QString& text) {
    ControlDescription control;
    control.variable = kDolbyProLogicIIVariable;
    control.kind = ControlKind::CheckButton;
    control.label = text;
    control.cell = cell;
    control.font_points = 11;
    // This text is the control's value while it is checked, and loading compares the stored text
    // with it.
    control.on_value = kDolbyProLogicIIOn;
    // Unchecked is the empty text, the same value the channel rules set when they clear the
    // control.
    control.off_value = QString();
    control.profile_key = QStringLiteral("dolbyprologicii");
    return control;
}

ControlDescription entry_control(const QString& variable, const QString& label, const QString& key,
                                 Cell label_cell, Cell cell) {
    ControlDescription control;
    control.variable = variable;
    control.kind = ControlKind::Entry;
    control.label = label;
    control.label_cell = label_cell;
    control.cell = cell;
    control.profile_key = key;
    // As with option menus, an empty key keeps the text out of the profile.
    control.use = key.isEmpty() ? ProfileUse::None : ProfileUse::LoadAndSave;
    return control;
}

ControlDescription custom_command_control(const QString& variable, Cell label_cell, Cell cell) {
    return entry_control(variable, QStringLiteral("Custom Command Line :"),
                         QStringLiteral("custom_command_line"), label_cell, cell);
}

QString advanced_settings_heading(int pairs) {
    // Two pairs give "- - Advanced Settings - -": the blank ends each left pair and begins each
    // right one, so the text is evenly spaced.
    return QStringLiteral("- ").repeated(pairs) + QStringLiteral("Advanced Settings") +
           QStringLiteral(" -").repeated(pairs);
}

ControlDescription spin_box_control(const QString& variable, const QString& label, SpinBoxRange range,
                                    const QString& key, LoadRule load, Cell label_cell, Cell cell,
                                    int width_chars) {
    ControlDescription control;
    control.variable = variable;
    control.kind = ControlKind::SpinBox;
    control.label = label;
    control.label_cell = label_cell;
    control.cell = cell;
    control.width_chars = width_chars;
    // No initial value is set here, so a saved spin box depends on the profile or its creation
    // default for its first number.
    control.spin = std::move(range);
    control.profile_key = key;
    control.load = load;
    return control;
}

SpinBoxRange typed_whole_numbers(int from, int to) {
    // A step of 1 with no decimals; the two flags turn on wrapping and typing. Pair it with
    // LoadRule::WholeNumber so that a stored fraction is refused.
    return SpinBoxRange{static_cast<double>(from), static_cast<double>(to), 1, 0, {}, true, true};
}

ControlDescription check_button_control(const QString& variable, const QString& text, const QString& on_value,
                                        const QString& off_value, const QString& key, LoadRule load,
                                        Cell cell, int font_points) {
    ControlDescription control;
    control.variable = variable;
    control.kind = ControlKind::CheckButton;
    control.label = text;
    control.cell = cell;
    control.font_points = font_points;
    control.on_value = on_value;
    control.off_value = off_value;
    control.profile_key = key;
    // The same rule serves both directions: with DotsToBlanks, stored_value writes blanks as dots
    // and loading turns them back. The on and off texts must differ after trimming, or loading
    // cannot tell them apart and picks the on value.
    control.load = load;
    return control;
}

StaticText advanced_settings_text(int row) {
    // Twenty pairs on each side of the words.
    return StaticText{advanced_settings_heading(20),
                      {.row = row, .column = 0, .column_span = 3, .pad_top = 10, .pad_bottom = 10},
                      true};
}

}  // namespace sonabrel
