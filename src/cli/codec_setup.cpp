/*
 * Turns the codec, track and --set values of a command line into a filled JobDraft, by the same
 * rules the codec windows use. check_setting_keys() looks at the keys alone and needs no files,
 * while set_up_batch() repeats that check, loads the values through a private copy of profiles.ini
 * and then compares what the draft holds with what was asked. batch_tracks() supplies the track
 * table that set_up_batch() picks the chosen track from. Errors come back as text, empty on
 * success.
 */
#include "cli/codec_setup.h"

#include "core/batch/track_survey.h"
#include "core/codecs/codec_profile.h"
#include "core/codecs/codec_registry.h"
#include "core/codecs/codec_rules.h"
#include "core/commands/command_assembly.h"
#include "core/draft/draft_settings.h"
#include "core/util/translation.h"

namespace sonabrel::cli {

SONABREL_TRANSLATION_CONTEXT(CodecSetupText)

namespace {

// Null is an ordinary answer: some keys of a profile section belong to no control, and
// set_up_batch() checks those in another way.
const ControlDescription* control_of_key(const CodecDescription& codec, const QString& key) {
    for (const ControlDescription& control : codec.controls) {
        if (control.profile_key == key) {
            return &control;
        }
    }
    return nullptr;
}

// Fixed notation with all its decimals: 0.5 with two decimals gives "0.50", never an exponent.
QString number_text(double value, int decimals) {
    return QString::number(value, 'f', decimals);
}

// What a control takes, for the message about a value it cannot take.
QString accepted_values(const ControlDescription& control) {
    switch (control.kind) {
        case ControlKind::OptionMenu:
        case ControlKind::ComboBox:
            return CodecSetupText::tr("one of: %1").arg(control.choices.labels().join(QStringLiteral(" | ")));
        case ControlKind::SpinBox:
            // A spin box with a list of values takes just those, so its range would be misleading
            // in the message.
            if (!control.spin.values.isEmpty()) {
                return CodecSetupText::tr("one of: %1").arg(control.spin.values.join(QStringLiteral(" | ")));
            }
            return CodecSetupText::tr("a number from %1 to %2")
                .arg(number_text(control.spin.from, control.spin.decimals),
                     number_text(control.spin.to, control.spin.decimals));
        case ControlKind::CheckButton:
            // Shown as they are written in the profile, since that is the form --set takes, not
            // the on and off values the control holds inside.
            return CodecSetupText::tr("\"%1\" (on) or \"%2\" (off)")
                .arg(stored_value(control, control.on_value), stored_value(control, control.off_value));
        // No list can be given for these kinds; the caller then leaves out the brackets at the end
        // of its message.
        case ControlKind::Entry:
        case ControlKind::TrackMenu:
            return QString();
    }
    return QString();
}

}  // namespace

TrackTable batch_tracks(const QList<MediaReport>& reports, int track) {
    TrackTable tracks = survey_tracks(reports);
    // Track numbers count from 1 and stream map fragments from 0. With two surveyed tracks and
    // `track` 4, this adds "Track #3" with fragment 2 and "Track #4" with fragment 3; with `track`
    // 2 it adds nothing.
    for (int number = int(tracks.size()) + 1; number <= track; ++number) {
        tracks.append({QStringLiteral("Track #%1").arg(number), stream_map_fragment(number - 1)});
    }
    return tracks;
}

QString check_setting_keys(const QString& codec, const QList<QPair<QString, QString>>& settings) {
    const CodecDescription* description = codec_description(codec);
    if (description == nullptr) {
        return CodecSetupText::tr("unknown codec \"%1\"").arg(codec);
    }
    const QStringList keys = profile_keys(*description);
    // Stops at the first unknown key and names the allowed ones. Values are not judged here, as
    // that takes the loaded draft.
    for (const auto& [key, value] : settings) {
        if (!keys.contains(key)) {
            return CodecSetupText::tr("--set: %1 has no setting \"%2\" (its keys in profiles.ini [%3]: %4)")
                .arg(codec, key, description->profile_section, keys.join(QStringLiteral(", ")));
        }
    }
    return {};
}

// The order matters: the values are loaded, the opening rules run over them, the result is
// checked, and the commands are collected at the end. After an error the draft is left partly
// filled and should be dropped.
QString set_up_batch(JobDraft& draft, const JobOptions& options, const TrackTable& tracks,
                     const SettingsService& settings) {
    const CodecDescription* codec = codec_description(options.codec);
    if (codec == nullptr) {
        return CodecSetupText::tr("unknown codec \"%1\"").arg(options.codec);
    }
    if (const QString error = check_setting_keys(options.codec, options.settings); !error.isEmpty()) {
        return error;
    }
    draft.encoder = codec->label;
    draft.batch_mode = BatchMode::Batch;
    draft.acodec_stream_track_counter = tracks;

    // The codec window's copy of profiles.ini, with the given values where the saved ones stand.
    IniDocument profiles = settings.read_file(IniFile::Profiles);
    // `profiles` is a local document, so the given values reach the draft without touching the
    // saved ones.
    for (const auto& [key, value] : options.settings) {
        profiles.set(codec->profile_section, key, value);
    }
    open_draft_settings(draft, *codec, settings, profiles);
    // The opening rules may write keys to the file in the window (the MP3 modes); the command line
    // takes their values for this run only.
    static_cast<void>(apply_opening(*codec, draft.settings, profiles));

    // A value the window could not show would fall back to its default without a word.
    const ProfileWrite written = profile_write(*codec, draft.settings);
    // Runs after the opening rules, so it compares each given value with what would really be
    // used.
    for (const auto& [key, value] : options.settings) {
        const ControlDescription* control = control_of_key(*codec, key);
        // Such a key would be accepted in the document and then have no effect, so it is refused
        // aloud.
        if (control != nullptr && control->use != ProfileUse::LoadAndSave) {
            return CodecSetupText::tr("--set %1: the %2 window does not read this key from profiles.ini, so it cannot be set")
                .arg(key, codec->label);
        }
        if (control != nullptr) {
            // Converts the text from its profile form to the control's own; no result means that
            // the control has no such value.
            const std::optional<QString> loaded = loaded_value(*control, value);
            if (!loaded) {
                const QString accepted = accepted_values(*control);
                return CodecSetupText::tr("--set %1: \"%2\" is not a value %3 takes%4")
                    .arg(key, value, codec->label,
                         accepted.isEmpty() ? QString() : QStringLiteral(" (") + accepted + QLatin1Char(')'));
            }
            // The value is valid by itself, but loading or an opening rule has put another in its
            // place because of the remaining settings.
            if (draft.settings.value(control->variable) != *loaded) {
                return CodecSetupText::tr("--set %1: \"%2\" does not go with the other %3 settings (the window would show "
                          "\"%4\")")
                    .arg(key, value, codec->label,
                         stored_value(*control, draft.settings.value(control->variable)));
            }
            // The check below is for keys without a control.
            continue;
        }
        // Keys the codec's own rules read (the MP3 rate of each mode): the value must be what the
        // window would save again.
        for (const auto& [written_key, written_value] : written.values) {
            // Compared as text, so the value must be spelled exactly as it would be saved.
            if (written_key == key && written_value != value) {
                return CodecSetupText::tr("--set %1: \"%2\" is not a value %3 takes here (it would use \"%4\")")
                    .arg(key, value, codec->label, written_value);
            }
        }
    }

    // `options.track` counts from 1: track 3 is entry 2. A table from batch_tracks() is long
    // enough for the chosen track.
    const int index = options.track - 1;
    if (index < tracks.size()) {
        draft.settings.set(kTrackVariable, tracks.at(index).label);
    }
    // Has to stay last, because the commands are collected from the settings and the track chosen
    // above.
    collect_final_job_commands(draft);
    return {};
}

}  // namespace sonabrel::cli
