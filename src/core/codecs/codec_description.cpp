/*
 * Answers lookups on a codec description: a control by its variable, a selected label's fragment,
 * and the defaults and keys of the codec's profile section. The defaults come from the schema
 * section named by the description, so they are not stored with the controls. A failed lookup
 * yields a null pointer, an empty string or an empty list, not an error.
 */
#include "core/codecs/codec_description.h"

#include "core/settings/ini_schema.h"

namespace sonabrel {

namespace {

const SchemaKey* schema_key(const CodecDescription& codec, const QString& key) {
    const SchemaSection* section = profile_section(codec.profile_section);
    if (section == nullptr) {
        return nullptr;
    }
    for (const SchemaKey& candidate : section->keys) {
        if (candidate.key == key) {
            return &candidate;
        }
    }
    return nullptr;
}

}  // namespace

// The pointer refers into the controls list, so it holds only while that list is unchanged.
const ControlDescription* CodecDescription::control(const QString& variable) const {
    for (const ControlDescription& control : controls) {
        if (control.variable == variable) {
            return &control;
        }
    }
    return nullptr;
}

QString CodecDescription::position_key() const {
    return window_position_key(placement_flag);
}

QString SegmentInput::choice(const QString& variable) const {
    return choice_fragment(codec, state, variable);
}

// The state holds the label, not the fragment; an unknown variable or label gives an empty text.
QString choice_fragment(const CodecDescription& codec, const SettingsState& state, const QString& variable) {
    const ControlDescription* control = codec.control(variable);
    return control == nullptr ? QString() : control->choices.fragment(state.value(variable));
}

// An empty result can mean an unknown key or a default that is itself empty.
QString creation_default(const CodecDescription& codec, const QString& key) {
    const SchemaKey* found = schema_key(codec, key);
    return found == nullptr ? QString() : found->creation_default;
}

QString reset_default(const CodecDescription& codec, const QString& key) {
    const SchemaKey* found = schema_key(codec, key);
    return found == nullptr ? QString() : found->reset_default;
}

QStringList profile_keys(const CodecDescription& codec) {
    QStringList keys;
    if (const SchemaSection* section = profile_section(codec.profile_section)) {
        for (const SchemaKey& key : section->keys) {
            keys << key.key;
        }
    }
    return keys;
}

}  // namespace sonabrel
