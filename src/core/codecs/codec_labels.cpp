/*
 * Lists the codec labels in a fixed order and maps a label to its encoder text: an FFmpeg option
 * for most, the caller's encoder path for the two piped codecs. Labels are compared exactly,
 * including case.
 */
#include "core/codecs/codec_labels.h"

namespace sonabrel {

QStringList codec_labels() {
    return {QStringLiteral("AC3"),     QStringLiteral("AAC"), QStringLiteral("E-AC3"), QStringLiteral("DTS"),
            QStringLiteral("Opus"),    QStringLiteral("MP3"), QStringLiteral("FLAC"),  QStringLiteral("ALAC"),
            QStringLiteral("FDK-AAC"), QStringLiteral("QAAC")};
}

QString encoder_fragment(const QString& label, const QString& fdkaac_path, const QString& qaac_path) {
    static const QList<std::pair<QString, QString>> fragments = {
        {QStringLiteral("AC3"), QStringLiteral("-c:a ac3 ")},
        {QStringLiteral("AAC"), QStringLiteral("-c:a aac ")},
        {QStringLiteral("E-AC3"), QStringLiteral("-c:a eac3 ")},
        {QStringLiteral("DTS"), QStringLiteral("-c:a dts ")},
        {QStringLiteral("Opus"), QStringLiteral("-c:a libopus ")},
        {QStringLiteral("MP3"), QStringLiteral("-c:a libmp3lame ")},
        {QStringLiteral("FLAC"), QStringLiteral("-c:a flac ")},
        {QStringLiteral("ALAC"), QStringLiteral("-c:a alac ")},
    };
    // The paths are handled outside the static table because it is built once and would keep those
    // of the first call. They are returned unchanged, with no blank added.
    if (label == QLatin1String("FDK-AAC")) {
        return fdkaac_path;
    }
    if (label == QLatin1String("QAAC")) {
        return qaac_path;
    }
    for (const auto& [name, fragment] : fragments) {
        if (name == label) {
            return fragment;
        }
    }
    // An unknown label gives an empty text, just as an empty path does.
    return QString();
}

}  // namespace sonabrel
