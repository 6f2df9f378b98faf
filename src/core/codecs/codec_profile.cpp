/*
 * Moves values between a codec window's settings state and the codec's profile section. On
 * loading, a stored text goes through the control's load rule and is checked against its choices,
 * range or check values, and the creation default replaces what fails. On saving, state values are
 * turned back into stored text, put into the window's reader, and copied from there into the
 * file's current content. write_profile_keys takes its values from the reader alone, so the reader
 * has to be updated before that call.
 */
#include "core/codecs/codec_profile.h"

#include "core/codecs/command_preview.h"

#include <QCoreApplication>
#include <QLocale>
#include <cmath>

namespace sonabrel {

namespace {

std::optional<double> parse_number(const QString& text) {
    bool ok = false;
    // The C locale keeps the decimal sign a dot, whatever language the system uses.
    const double number = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(number)) {
        return std::nullopt;
    }
    return number;
}

QString apply_text_rule(LoadRule rule, const QString& stored) {
    switch (rule) {
        case LoadRule::AppendBlank:
            return stored + QLatin1Char(' ');
        case LoadRule::DotsToBlanks:
            // replace() edits in place, so it works on a copy of the const argument.
            return QString(stored).replace(QLatin1Char('.'), QLatin1Char(' '));
        default:
            return stored;
    }
}

std::optional<QString> loaded_number(const ControlDescription& control, const QString& stored) {
    const std::optional<double> number = parse_number(stored);
    if (!number) {
        return std::nullopt;
    }
    // Both ends of the range are allowed, and the tolerance absorbs binary rounding of decimal
    // fractions such as 0.1.
    const double tolerance = 1e-9;
    if (*number < control.spin.from - tolerance || *number > control.spin.to + tolerance) {
        return std::nullopt;
    }
    switch (control.load) {
        case LoadRule::WholeNumber:
            // A fraction is refused, not rounded: "640.0" becomes "640", while "640.5" gives
            // nothing and the caller falls back to the default.
            if (std::abs(*number - std::round(*number)) > tolerance) {
                return std::nullopt;
            }
            return QString::number(static_cast<long long>(std::llround(*number)));
        case LoadRule::OneDecimal:
            return QString::number(*number, 'f', 1);
        default:
            return stored.trimmed();
    }
}

std::optional<QString> loaded_check_value(const ControlDescription& control, const QString& stored) {
    // The file drops trailing blanks, so a value is recognised by its text without them.
    const QString value = apply_text_rule(control.load, stored).trimmed();
    if (value == control.on_value.trimmed()) {
        // Returns the control's own text, not the trimmed one, so the blanks lost in the file come
        // back.
        return control.on_value;
    }
    if (value == control.off_value.trimmed()) {
        return control.off_value;
    }
    return std::nullopt;
}

}  // namespace

std::optional<QString> loaded_value(const ControlDescription& control, const QString& stored) {
    switch (control.kind) {
        case ControlKind::OptionMenu:
        case ControlKind::ComboBox: {
            const QString label = apply_text_rule(control.load, stored);
            return control.choices.contains(label) ? std::optional<QString>(label) : std::nullopt;
        }
        case ControlKind::SpinBox: {
            // A spin box with a value list is matched by exact text; only one without a list is
            // checked as a number.
            if (!control.spin.values.isEmpty()) {
                const QString value = apply_text_rule(control.load, stored);
                return control.spin.values.contains(value) ? std::optional<QString>(value) : std::nullopt;
            }
            return loaded_number(control, stored);
        }
        case ControlKind::CheckButton:
            return loaded_check_value(control, stored);
        case ControlKind::Entry:
        case ControlKind::TrackMenu:
            // Free text and track labels have nothing to be checked against, so whatever is stored
            // is accepted.
            return apply_text_rule(control.load, stored);
    }
    return std::nullopt;
}

void reload_control(const CodecDescription& codec, SettingsState& state, const IniDocument& reader,
                    const QString& variable) {
    const ControlDescription* control = codec.control(variable);
    if (control == nullptr || control->profile_key.isEmpty()) {
        return;
    }
    // Only the key matters here, not the control's ProfileUse, so a SaveOnly control also takes
    // its profile value when it is reloaded by name.
    const QString fallback = creation_default(codec, control->profile_key);
    const QString stored = reader.value_or(codec.profile_section, control->profile_key, fallback);
    // Three steps: the stored text if the control can show it, else the default passed through the
    // same rule, else the default as it stands. A stored "abc" for a numeric control therefore
    // ends at the default.
    state.set(variable,
              loaded_value(*control, stored).value_or(loaded_value(*control, fallback).value_or(fallback)));
}

SettingsState load_settings(const CodecDescription& codec, const IniDocument& reader,
                            const TrackTable& tracks) {
    SettingsState state;
    state.codec = codec.label;
    state.acodec_stream_choices = tracks;
    for (const ControlDescription& control : codec.controls) {
        // Tested before the profile rules because the track comes from the given table; first()
        // needs a non-empty table, hence the empty text without tracks.
        if (control.kind == ControlKind::TrackMenu) {
            state.set(control.variable, tracks.isEmpty() ? QString() : tracks.first().label);
        } else if (control.use == ProfileUse::LoadAndSave && !control.profile_key.isEmpty()) {
            reload_control(codec, state, reader, control.variable);
        } else {
            // Reached by controls that are not saved, by SaveOnly ones and by those without a key.
            state.set(control.variable, control.initial);
        }
    }
    return state;
}

QString stored_value(const ControlDescription& control, const QString& value) {
    // Reverses the loading rule: "-a 1 " is kept as "-a.1.", so its trailing blank survives in the
    // file. Values under this rule must hold no dot of their own, since "0.5" would load as "0 5".
    if (control.load == LoadRule::DotsToBlanks) {
        return QString(value).replace(QLatin1Char(' '), QLatin1Char('.'));
    }
    return value.trimmed();
}

ProfileWrite profile_write(const CodecDescription& codec, const SettingsState& state) {
    ProfileWrite write;
    for (const QString& key : profile_keys(codec)) {
        for (const ControlDescription& control : codec.controls) {
            // The first control with the key supplies the value and ends the search, so a key is
            // written at most once; a key without a saved control is left out.
            if (control.profile_key == key && control.use != ProfileUse::None) {
                write.values.append({key, stored_value(control, state.value(control.variable))});
                break;
            }
        }
    }
    // Runs last so that the hook sees the complete list and can change or empty it.
    if (codec.adjust_save) {
        codec.adjust_save(state, write);
    }
    return write;
}

QString multiple_filter_error_text() {
    return QCoreApplication::translate(
        "CodecProfile",
        "You cannot use multiple \"-af\" filter commands at once. Instead combine "
        "the commands separated by a comma.\nExample:\n\n"
        "-af \"volume=0.1\",\"atempo=23.976/24\"");
}

SaveResult save_profile(const CodecDescription& codec, const SettingsState& state, const ToolPaths& tools,
                        ProgressView progress_output_view, IniDocument& reader, SettingsService& settings) {
    SaveResult result;
    const ProfileWrite write = profile_write(codec, state);
    for (const auto& [key, value] : write.values) {
        reader.set(codec.profile_section, key, value);
    }
    // Set before the check below, so the message reaches the caller even when saving stops with an
    // error.
    result.information = write.information;
    // Two "-af" arguments would make FFmpeg use only the last one; the values stay in the reader and
    // go to the file with the next save that passes.
    if (grab_mini_cmd_lines(codec, state, tools, progress_output_view).count(QLatin1String("-af")) > 1) {
        result.error = multiple_filter_error_text();
        return result;
    }
    // Passes every key of the section, not only those in write.values; keys the hook removed go
    // out with what the reader already held.
    const Status status = write_profile_keys(codec, reader, profile_keys(codec), settings);
    if (!status) {
        result.error = status.error();
        return result;
    }
    result.written = true;
    return result;
}

Status reset_profile(const CodecDescription& codec, IniDocument& reader, SettingsService& settings) {
    const QStringList keys = profile_keys(codec);
    for (const QString& key : keys) {
        // The reader is changed before the file, so it holds the defaults even if writing fails.
        // The settings state is not touched here.
        reader.set(codec.profile_section, key, reset_default(codec, key));
    }
    return write_profile_keys(codec, reader, keys, settings);
}

Status write_profile_keys(const CodecDescription& codec, const IniDocument& reader, const QStringList& keys,
                          SettingsService& settings) {
    return settings.update(IniFile::Profiles, [&](IniDocument& document) {
        for (const QString& key : keys) {
            // A key the reader lacks is skipped, which leaves the file's own entry as it is.
            if (const std::optional<QString> value = reader.value(codec.profile_section, key)) {
                document.set(codec.profile_section, key, *value);
            }
        }
    });
}

}  // namespace sonabrel
