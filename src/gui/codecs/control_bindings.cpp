/*
 * Keeps the widgets of one window and one settings state in step, in both directions. The
 * constructor connects each control, and from then on a user's change runs through store(), which
 * writes the state and then emits edited(). The other way, show_state() goes through the same
 * controls and copies value, caption, enabled and visible state from the description and the state
 * to the widget. Both ways share the showing flag, which keeps widget signals raised by
 * show_state() from being stored as edits.
 */
#include "gui/codecs/control_bindings.h"

#include "core/codecs/codec_captions.h"
#include "core/codecs/codec_rules.h"
#include "gui/codecs/text_spin_box.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace sonabrel {

namespace {

QStringList menu_labels(const ControlDescription& control, const ControlView& view,
                        const SettingsState& state) {
    // A track menu takes its entries from the state, so its list can change while the window is
    // open; other menus use the choices of their view.
    if (control.kind != ControlKind::TrackMenu) {
        return view.choices.labels();
    }
    QStringList labels;
    for (const TrackEntry& entry : state.acodec_stream_choices) {
        labels << entry.label;
    }
    return labels;
}

QStringList items_of(const QComboBox* menu) {
    QStringList items;
    for (int i = 0; i < menu->count(); ++i) {
        items << menu->itemText(i);
    }
    return items;
}

}  // namespace

ControlBindings::ControlBindings(const CodecDescription& description, SettingsState& settings,
                                 const CodecWindowLayout& widgets, QObject* parent)
    : QObject(parent), codec(description), state(settings), layout(widgets) {
    for (const ControlWidgets& control : layout.controls) {
        bind(control);
    }
}

void ControlBindings::bind(const ControlWidgets& control) {
    const ControlDescription& description = *control.description;
    const QString variable = description.variable;
    if (auto* menu = qobject_cast<QComboBox*>(control.widget)) {
        connect(menu, &QComboBox::currentIndexChanged, this, [this, menu, variable](int index) {
            // Clearing a menu, or selecting a value it lacks, reports index -1, which has no text
            // to store.
            if (index >= 0) {
                store(variable, menu->itemText(index));
            }
        });
    } else if (auto* spin = qobject_cast<TextSpinBox*>(control.widget)) {
        connect(spin, &TextSpinBox::value_edited, this,
                [this, variable](const QString& text) { store(variable, text); });
    } else if (auto* check = qobject_cast<QCheckBox*>(control.widget)) {
        // The description is captured by reference, so it must outlive this connection; the
        // variable's name is copied.
        connect(check, &QCheckBox::toggled, this, [this, variable, &description](bool on) {
            store(variable, on ? description.on_value : description.off_value);
        });
    } else if (auto* entry = qobject_cast<QLineEdit*>(control.widget)) {
        connect(entry, &QLineEdit::textChanged, this,
                [this, variable](const QString& text) { store(variable, text); });
    }
}

void ControlBindings::store(const QString& variable, const QString& value) {
    // Refilling a menu selects its first entry for a moment; without this return that entry would
    // overwrite the stored value before show_control() reads the next control.
    if (showing) {
        return;
    }
    state.set(variable, value);
    emit edited(variable);
}

void ControlBindings::show_state() {
    showing = true;
    for (const ControlWidgets& control : layout.controls) {
        show_control(control);
    }
    showing = false;
}

void ControlBindings::show_control(const ControlWidgets& control) {
    const ControlDescription& description = *control.description;
    const ControlView view = control_view(codec, state, description.variable);
    const QString value = state.value(description.variable);
    const QString caption = codec_caption(view.label);

    if (control.label && control.label->text() != caption) {
        control.label->setText(caption);
        control.widget->setAccessibleName(accessible_text(caption));
    }
    if (auto* menu = qobject_cast<QComboBox*>(control.widget)) {
        const QStringList labels = menu_labels(description, view, state);
        // An unchanged list is left alone, so the menu isn't emptied and refilled on each call.
        if (items_of(menu) != labels) {
            menu->clear();
            menu->addItems(labels);
        }
        // A value that isn't in the list gives index -1: the menu goes blank and the state keeps
        // its value.
        menu->setCurrentIndex(menu->findText(value));
    } else if (auto* spin = qobject_cast<TextSpinBox*>(control.widget)) {
        spin->show_value(value);
    } else if (auto* check = qobject_cast<QCheckBox*>(control.widget)) {
        if (check->text() != caption) {
            check->setText(caption);
            check->setAccessibleName(accessible_text(caption));
        }
        check->setChecked(value == description.on_value);
    } else if (auto* entry = qobject_cast<QLineEdit*>(control.widget)) {
        // Setting the text moves the cursor to the end, so equal text is skipped and a user typing
        // in mid-word keeps their place.
        if (entry->text() != value) {
            entry->setText(value);
        }
    }
    control.widget->setEnabled(view.enabled);
    control.item->setVisible(view.visible);
    if (control.label_item) {
        control.label_item->setVisible(view.visible);
    }
}

}  // namespace sonabrel
