/*
 * Turns a codec's description into the widgets of its window, set out in a three-column grid.
 * build_codec_layout makes each control with its label, then the fixed texts, Apply and last the
 * preview, whose row follows from the lowest cell in use. Widgets that have a cell in the
 * description go into the grid through place(), which may wrap them in a holder, so for controls
 * and labels the result keeps both the widget and the item that stands in the grid.
 */
#include "gui/codecs/codec_window_layout.h"

#include "core/codecs/codec_captions.h"

#include "gui/codecs/text_spin_box.h"
#include "gui/widgets/hover_button.h"
#include "gui/widgets/option_menu.h"
#include "gui/widgets/theme.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <algorithm>

namespace sonabrel {

namespace {

// Space between neighbouring cells, as the controls' own padding in the grid.
constexpr int kCellPadX = 10;
// Both paddings are doubled for the grid's spacing, since each of two neighbours brings its own:
// 20 pixels between columns and 2 between rows.
constexpr int kCellPadY = 1;

// Spans count: a cell at row 4 with a span of 2 ends at row 5, so the preview would go to row 6.
// Label cells are looked at as well, since a label may stand lower than its control.
int last_row(const CodecDescription& codec) {
    int row = codec.apply_cell.row + codec.apply_cell.row_span - 1;
    for (const ControlDescription& control : codec.controls) {
        row = std::max(row, control.cell.row + control.cell.row_span - 1);
        if (control.label_cell) {
            row = std::max(row, control.label_cell->row + control.label_cell->row_span - 1);
        }
    }
    for (const StaticText& text : codec.static_texts) {
        row = std::max(row, text.cell.row + text.cell.row_span - 1);
    }
    return row;
}

// Puts a widget into its cell; a cell with space above or below gets a holder that keeps it.
QWidget* place(QGridLayout* grid, QWidget* widget, const Cell& cell, Qt::Alignment alignment) {
    QWidget* item = widget;
    if (cell.pad_top > 0 || cell.pad_bottom > 0) {
        item = new QWidget(widget->parentWidget());
        auto* box = new QVBoxLayout(item);
        box->setContentsMargins(0, cell.pad_top, 0, cell.pad_bottom);
        box->setSpacing(0);
        box->addWidget(widget, 0, alignment);
        // The alignment now works inside the holder, which itself fills the whole cell.
        alignment = {};
    }
    grid->addWidget(item, cell.row, cell.column, cell.row_span, cell.column_span, alignment);
    // Hiding only the widget would leave the holder's padding in the grid, so the caller is given
    // what the grid really holds.
    return item;
}

// The caption also becomes the accessible name, because the visible label is a separate widget
// that is not tied to this one. A new kind needs a case of its own here: `widget` starts as null
// and is used right after the switch.
QWidget* make_widget(const ControlDescription& control, QWidget* window) {
    const QString caption = codec_caption(control.label);
    const QString name = accessible_text(caption);
    QWidget* widget = nullptr;
    switch (control.kind) {
        case ControlKind::OptionMenu:
        case ControlKind::TrackMenu:
        case ControlKind::ComboBox: {
            auto* menu = new OptionMenu(window);
            // Option menus turn grey under the pointer; the Time Modification box is a plain list.
            menu->setObjectName(control.kind == ControlKind::ComboBox ? QStringLiteral("read_only_combo")
                                                                      : QStringLiteral("option_menu"));
            // The width in characters is the least the menu takes; it fills the rest of its cell.
            menu->setMinimumContentsLength(control.width_chars > 0 ? control.width_chars : 8);
            menu->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
            menu->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
            widget = menu;
            break;
        }
        case ControlKind::SpinBox: {
            auto* spin = new TextSpinBox(control.spin, control.width_chars, window);
            spin->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
            widget = spin;
            break;
        }
        case ControlKind::CheckButton: {
            auto* check = new QCheckBox(caption, window);
            check->setObjectName(QStringLiteral("codec_check_button"));
            // Zero points leaves the check button in the font it would have anyway.
            if (control.font_points > 0) {
                check->setFont(check_button_font(control.font_points));
            }
            theme::window_coloured_indicator(check);
            widget = check;
            break;
        }
        case ControlKind::Entry: {
            auto* entry = new QLineEdit(window);
            entry->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
            widget = entry;
            break;
        }
    }
    widget->setAccessibleName(name);
    return widget;
}

QLabel* make_label(const QString& text, QWidget* window) {
    auto* label = new QLabel(text, window);
    label->setObjectName(QStringLiteral("codec_label"));
    return label;
}

// Menus, spin boxes and entries fill their cells, so the columns line up; check buttons stand at
// the left of theirs.
Qt::Alignment control_alignment(const ControlDescription& control) {
    return control.kind == ControlKind::CheckButton ? Qt::AlignLeft | Qt::AlignVCenter : Qt::Alignment{};
}

void build_preview(CodecWindowLayout& layout, int row, QWidget* window) {
    layout.preview_frame = new QFrame(window);
    layout.preview_frame->setObjectName(QStringLiteral("command_preview_frame"));
    auto* box = new QVBoxLayout(layout.preview_frame);
    box->setContentsMargins(0, 0, 0, 0);
    layout.preview = new QPlainTextEdit(layout.preview_frame);
    layout.preview->setObjectName(QLatin1String(theme::kTextArea));
    layout.preview->setReadOnly(true);
    layout.preview->setAccessibleName(QCoreApplication::translate("CodecWindow", "Command"));
    // With this policy a right click emits customContextMenuRequested, to which build_preview_menu
    // connects the copy menu; otherwise Qt would show its own menu.
    layout.preview->setContextMenuPolicy(Qt::CustomContextMenu);
    layout.preview->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Three lines, plus the 8-pixel border on each side and the document margins.
    const QFontMetrics metrics(layout.preview->font());
    // With a line spacing of 15 and a document margin of 4 this gives 45 + 16 + 8 + 4 = 73 pixels.
    // The height is fixed, so a longer command scrolls instead of changing the window's rows.
    const int height = metrics.lineSpacing() * 3 + 16 +
                       2 * static_cast<int>(layout.preview->document()->documentMargin()) + 4;
    layout.preview->setFixedHeight(height);
    box->addWidget(layout.preview);
    layout.grid->addWidget(layout.preview_frame, row, 0, 1, 3);
}

}  // namespace

const ControlWidgets* CodecWindowLayout::find(const QString& variable) const {
    // The result points into this layout's own list, so it holds only as long as the list is left
    // unchanged. Null tells the caller that the codec has no such control.
    for (const ControlWidgets& control : controls) {
        if (control.description->variable == variable) {
            return &control;
        }
    }
    return nullptr;
}

QString accessible_text(const QString& label) {
    // simplified() also trims both ends: "Sample\nRate : " becomes "Sample Rate :".
    return QString(label).replace(QLatin1Char('\n'), QLatin1Char(' ')).simplified();
}

QFont check_button_font(int points) {
    QFont font(QStringLiteral("Helvetica"), points);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

// Qt's default tab order follows the order in which widgets are made, so moving a step here can
// also change how the keyboard travels through the window: controls in the description's order,
// then Apply, then the preview.
CodecWindowLayout build_codec_layout(const CodecDescription& codec, QWidget* window) {
    CodecWindowLayout layout;
    layout.grid = new QGridLayout(window);
    layout.grid->setContentsMargins(kCellPadX, 2, kCellPadX, 6);
    layout.grid->setHorizontalSpacing(2 * kCellPadX);
    layout.grid->setVerticalSpacing(2 * kCellPadY);
    // Equal factors let the three columns share spare width evenly, whatever their contents ask
    // for.
    for (int column = 0; column < 3; ++column) {
        layout.grid->setColumnStretch(column, 1);
    }
    for (int row : codec.stretch_rows) {
        layout.grid->setRowStretch(row, 1);
    }

    for (const ControlDescription& control : codec.controls) {
        ControlWidgets widgets;
        // Points at the element in the codec's own list, not at a copy, so the description has to
        // stay in place as long as the layout is used.
        widgets.description = &control;
        widgets.widget = make_widget(control, window);
        widgets.item = place(layout.grid, widgets.widget, control.cell, control_alignment(control));
        // A check button carries its caption itself, so a label cell in its description is passed
        // over, and `label` and `label_item` stay null.
        if (control.label_cell && control.kind != ControlKind::CheckButton) {
            widgets.label = make_label(codec_caption(control.label), window);
            const Qt::Alignment alignment =
                control.label_cell->align_left ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter;
            widgets.label->setAlignment(alignment);  // lines of a two-line label stay centred
            widgets.label_item = place(layout.grid, widgets.label, *control.label_cell, alignment);
        }
        layout.controls.append(widgets);
    }

    for (const StaticText& text : codec.static_texts) {
        QLabel* label = make_label(codec_heading(text.text), window);
        label->setAlignment(Qt::AlignCenter);
        label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);  // a heading, not a filler
        if (text.grooved) {
            label->setObjectName(QStringLiteral("grooved_heading"));
        }
        // No alignment is given, so the label fills its cell and centres the text by itself.
        place(layout.grid, label, text.cell, {});
        layout.static_texts.append(label);
    }

    // A free function has no tr() of its own, so the context is named and the text is looked up
    // among those of CodecWindow.
    layout.apply = new HoverButton(QCoreApplication::translate("CodecWindow", "Apply"), window);
    place(layout.grid, layout.apply, codec.apply_cell, {});

    build_preview(layout, last_row(codec) + 1, window);
    return layout;
}

}  // namespace sonabrel
