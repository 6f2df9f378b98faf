/*
 * Supplies the option texts shared by codecs whose encoder runs behind an FFmpeg pipe. The two
 * tables yield FFmpeg options, while the title goes to the encoder, so they belong on opposite
 * sides of the pipe.
 */
#include "core/codecs/pipe_encoder_options.h"

#include "core/util/quoting.h"

namespace sonabrel {

ChoiceTable pipe_encoder_channel_choices() {
    // The fragment counts the low-frequency channel, so 5.1 becomes "-ac 6 ".
    return {{QStringLiteral("Original"), QString()},
            {QStringLiteral("1 (Mono)"), QStringLiteral("-ac 1 ")},
            {QStringLiteral("2 (Stereo)"), QStringLiteral("-ac 2 ")},
            {QStringLiteral("5.1 (Surround)"), QStringLiteral("-ac 6 ")},
            {QStringLiteral("6.1 (Surround)"), QStringLiteral("-ac 7 ")},
            {QStringLiteral("7.1 (Surround)"), QStringLiteral("-ac 8 ")}};
}

ChoiceTable pipe_encoder_samplerate_choices() {
    ChoiceTable table{{QStringLiteral("Original"), QString()}};
    for (const char* rate : {"11025", "22050", "44100", "48000", "88200", "96000"}) {
        const QString number = QString::fromLatin1(rate);
        table.append(number + QStringLiteral(" Hz"), QStringLiteral("-ar ") + number + QLatin1Char(' '));
    }
    return table;
}

QString title_input(const QString& entry_text) {
    // Trimming comes before the emptiness test, so an entry of blanks gives no "--title" without a
    // value.
    const QString stripped = entry_text.trimmed();
    return stripped.isEmpty() ? QString() : QStringLiteral("--title ") + quoted_argument(stripped) + QLatin1Char(' ');
}

}  // namespace sonabrel
