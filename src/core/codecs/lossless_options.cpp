/*
 * Builds the FFmpeg argument text for settings that the lossless codecs have in common; both
 * functions return fragments ending in one blank, or empty text, so callers can join them
 * directly.
 */
#include "core/codecs/lossless_options.h"

namespace sonabrel {

ChoiceTable lossless_samplerate_choices() {
    ChoiceTable table{{QStringLiteral("Original"), QString()}};
    for (const char* rate : {"8000", "11025", "22050", "32000", "44100", "48000", "96000"}) {
        const QString number = QString::fromLatin1(rate);
        table.append(number + QStringLiteral(" Hz"), QStringLiteral("-ar ") + number + QLatin1Char(' '));
    }
    return table;
}

QString spin_box_argument(const QString& text, const QString& default_text, const QString& option) {
    // With default "5" and option "-x", text "8" gives "-x 8 ".
    return text == default_text ? QString() : option + QLatin1Char(' ') + text + QLatin1Char(' ');
}

}  // namespace sonabrel
