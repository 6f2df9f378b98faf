#pragma once

#include "core/codecs/codec_description.h"
#include "gui/codecs/codec_window_layout.h"

#include <QObject>

namespace sonabrel {

// Binds a codec window's widgets to its settings state in both directions: a change the user makes
// goes into the state at once and is reported; show_state() makes every widget show the state and
// the look the rules give it (label, table, enabled, shown).
class ControlBindings : public QObject {
    Q_OBJECT

public:
    ControlBindings(const CodecDescription& codec, SettingsState& state, const CodecWindowLayout& layout,
                    QObject* parent);

    void show_state();

signals:
    // The user changed a control; its new value is already in the state.
    void edited(const QString& variable);

private:
    void bind(const ControlWidgets& control);
    void show_control(const ControlWidgets& control);
    void store(const QString& variable, const QString& value);

    const CodecDescription& codec;
    SettingsState& state;
    const CodecWindowLayout& layout;
    bool showing = false;  // widgets changed by show_state are not user edits
};

}  // namespace sonabrel
