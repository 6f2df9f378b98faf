/*
 * Fills in control descriptions for widgets that single codecs need, so that their files can list
 * a control in one expression. The builders only set fields and check nothing; fields not named
 * here keep the defaults of ControlDescription, and a caller may still change the returned copy
 * before listing it.
 */
#include "core/codecs/own_controls.h"

#include "core/codecs/common_controls.h"

namespace sonabrel {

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
    // The range arrives by value and may hold a list of texts, so it is moved and not copied
    // again.
    control.spin = std::move(range);
    control.profile_key = key;
    control.load = load;
    return control;
}

SpinBoxRange typed_whole_numbers(int from, int to) {
    // The casts are required: inside braces an int variable does not convert to double implicitly,
    // since that counts as narrowing.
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
    // Both values are the literal texts the variable takes, so an on value meant for a command
    // must bring its own trailing blank.
    control.on_value = on_value;
    control.off_value = off_value;
    control.profile_key = key;
    control.load = load;
    return control;
}

StaticText advanced_settings_text(int row) {
    return StaticText{advanced_settings_heading(20),
                      {.row = row, .column = 0, .column_span = 3, .pad_top = 10, .pad_bottom = 10},
                      true};
}

}  // namespace sonabrel
