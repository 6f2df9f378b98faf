#pragma once

#include "core/codecs/codec_description.h"

namespace sonabrel {

// Builders for the controls every codec window shares, so a codec file only says where they stand
// and which keys they use.

// "Track :" option menu over the track table; not saved, first track at every opening.
ControlDescription track_control(Cell label_cell, Cell cell, int width_chars = 12);

// "Channels :" option menu (`acodec_channel`) saved under the codec's channel key.
ControlDescription channel_control(ChoiceTable choices, const QString& key, Cell label_cell, Cell cell,
                                   int width_chars = 0);

// "Sample Rate :" option menu (`acodec_samplerate`) saved under "samplerate".
ControlDescription samplerate_control(ChoiceTable choices, Cell label_cell, Cell cell, int width_chars = 0);

// "Volume :" read-only spin box (`ffmpeg_volume`), -limit..limit, wraps, one decimal, 15 characters
// wide. The stored text is kept as it is (a hand-edited "0" stays "0") when it is a number in range.
ControlDescription volume_control(const QString& key, Cell label_cell, Cell cell, double limit = 20,
                                  double step = 0.1);

// "Time Modification :" read-only combo box (`acodec_atempo`); written to `key`, "Original" at opening.
ControlDescription atempo_control(const QString& key, Cell label_cell, Cell cell);

// The Dolby Pro Logic II check button; its text is " Dolby Pro\nLogic II" in most windows.
ControlDescription dolby_pro_logic_ii_control(Cell cell,
                                              const QString& text = QStringLiteral(" Dolby Pro\nLogic II"));

// A free-text entry saved without leading and trailing blanks.
ControlDescription entry_control(const QString& variable, const QString& label, const QString& key,
                                 Cell label_cell, Cell cell);

// "Custom Command Line :" entry saved under "custom_command_line".
ControlDescription custom_command_control(const QString& variable, Cell label_cell, Cell cell);

// An option menu of the codec's own.
ControlDescription option_menu_control(const QString& variable, const QString& label, ChoiceTable choices,
                                       const QString& key, Cell label_cell, Cell cell, int width_chars = 0);

// `pairs` times "- ", "Advanced Settings", `pairs` times " -".
QString advanced_settings_heading(int pairs);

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
