#pragma once

#include "core/codecs/codec_description.h"

namespace sonabrel {

// Builders for the kinds of codec-own controls the shared builders do not cover.

// A spin box with a label beside it, saved under `key`. Editable ones accept typed text.
ControlDescription spin_box_control(const QString& variable, const QString& label, SpinBoxRange range,
                                    const QString& key, LoadRule load, Cell label_cell, Cell cell,
                                    int width_chars);

// A whole-number spin box that wraps at its ends and accepts typed text.
SpinBoxRange typed_whole_numbers(int from, int to);

// A check button of the codec's own (Helvetica `font_points`) saved under `key`.
ControlDescription check_button_control(const QString& variable, const QString& text, const QString& on_value,
                                        const QString& off_value, const QString& key, LoadRule load,
                                        Cell cell, int font_points);

// The grooved "Advanced Settings" heading across the three columns, 10 pixels above and below.
StaticText advanced_settings_text(int row);

}  // namespace sonabrel
