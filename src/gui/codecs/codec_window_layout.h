#pragma once

#include "core/codecs/codec_description.h"

#include <QFont>
#include <QList>

class QFrame;
class QGridLayout;
class QLabel;
class QPlainTextEdit;
class QWidget;

namespace sonabrel {

class HoverButton;

// The widgets of one control of a codec window.
struct ControlWidgets {
    const ControlDescription* description = nullptr;
    QLabel* label = nullptr;        // the separate label ("Bitrate :"); none for check buttons
    QWidget* widget = nullptr;      // QComboBox, TextSpinBox, QCheckBox or QLineEdit
    QWidget* label_item = nullptr;  // what stands in the grid for the label (a holder when padded)
    QWidget* item = nullptr;        // what stands in the grid for the widget
};

// A codec window's widgets as built from its description: one cell of the three-column grid per
// control, the fixed texts, Apply, and the command preview below everything else.
struct CodecWindowLayout {
    QGridLayout* grid = nullptr;
    QList<ControlWidgets> controls;  // in the description's order
    QList<QLabel*> static_texts;
    HoverButton* apply = nullptr;
    QFrame* preview_frame = nullptr;
    QPlainTextEdit* preview = nullptr;

    const ControlWidgets* find(const QString& variable) const;
};

CodecWindowLayout build_codec_layout(const CodecDescription& codec, QWidget* window);

// A label's text as a screen reader should hear it: line breaks as blanks, blanks collapsed.
QString accessible_text(const QString& label);

// Check buttons use Helvetica at the given size (the font system substitutes its nearest match
// where the machine has no Helvetica).
QFont check_button_font(int points);

}  // namespace sonabrel
