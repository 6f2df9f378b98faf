#include "core/codecs/audio_filter.h"

#include "core/codecs/atempo_table.h"
#include "core/codecs/settings_state.h"

#include <QStringList>

namespace sonabrel {

QString audio_filter_function(const QString& dolby_pro_logic_ii, const QString& volume_text,
                              const QString& atempo_label, FilterVariant variant) {
    QStringList elements;
    if (variant == FilterVariant::WithDolbyProLogicII && dolby_pro_logic_ii == kDolbyProLogicIIOn) {
        elements << dolby_pro_logic_ii;
    }
    // Only the exact text "0.0" means "unchanged"; a hand-edited "0" still gives an element. The
    // Volume control counts in decibels: a bare number would be a factor to FFmpeg (-5 inverts the
    // wave and makes it five times louder, 0 silences it).
    if (!volume_text.isEmpty() && volume_text != QLatin1String("0.0")) {
        elements << QStringLiteral("\"volume=") + volume_text + QStringLiteral("dB\"");
    }
    const QString tempo = acodec_atempo_choices().fragment(atempo_label);
    if (!tempo.isEmpty()) {
        elements << tempo;
    }
    if (elements.isEmpty()) {
        return QString();
    }
    return QStringLiteral("-af ") + elements.join(QLatin1Char(',')) + QLatin1Char(' ');
}

QString audio_filter_setting(const SettingsState& state, FilterVariant variant) {
    return audio_filter_function(state.value(kDolbyProLogicIIVariable), state.value(kVolumeVariable),
                                 state.value(kAtempoVariable), variant);
}

}  // namespace sonabrel
