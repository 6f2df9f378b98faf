/*
 * Turns raw control values into command text: the chosen track label is matched exactly and the
 * first hit wins, while typed options gain one trailing blank.
 */
#include "core/codecs/settings_state.h"

namespace sonabrel {

QString SettingsState::track_fragment() const {
    const QString label = value(kTrackVariable);
    for (const TrackEntry& entry : acodec_stream_choices) {
        if (entry.label == label) {
            return entry.fragment;
        }
    }
    return QString();
}

QString custom_cmd_input(const QString& entry_text) {
    const QString stripped = entry_text.trimmed();
    return stripped.isEmpty() ? QString() : stripped + QLatin1Char(' ');
}

}  // namespace sonabrel
