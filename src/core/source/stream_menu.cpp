/*
 * Turns audio tracks into one-line descriptions, and holds the text helpers that the stream blocks
 * also use. stream_menu walks the report's tracks, and stream_menu_body strings together the
 * fields that are present, sending channels, delay and title through the helpers first.
 */
#include "core/source/stream_menu.h"

namespace sonabrel {

// The whole text must match, so "2" or any longer wording comes back as it is.
QString channel_text(const QString& count) {
    if (count == QLatin1String("8")) {
        return QStringLiteral("7.1");
    }
    if (count == QLatin1String("6")) {
        return QStringLiteral("5.1");
    }
    if (count == QLatin1String("3")) {
        return QStringLiteral("2.1");
    }
    return count;
}

QString shorten_title(const QString& text, int keep) {
    // Counted in characters, not UTF-16 units, so a cut never splits a surrogate pair.
    const QList<uint> characters = text.toUcs4();
    // The 40 holds whatever `keep` is: with a `keep` of 20, a title of 40 characters stays whole
    // and one of 41 becomes 20 characters plus the dots.
    if (characters.size() <= 40) {
        return text;
    }
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(characters.constData()), keep) +
           QStringLiteral("...");
}

bool is_zero(const QString& number) {
    bool ok = false;
    const double value = number.toDouble(&ok);
    // "0.000" counts as zero, while empty or non-numeric text does not.
    return ok && value == 0.0;
}

QString stream_menu_body(const AudioTrackReport& track) {
    QString body;
    auto add = [&body](const QString& element) { body += element + QStringLiteral("  |  "); };

    if (track.format.reported() && track.commercial_name.reported()) {
        add(track.commercial_name.value + QStringLiteral(" - (") + track.format.value.toLower() +
            QLatin1Char(')'));
    }
    if (track.channels.reported()) {
        add(QStringLiteral("Chnl: ") + channel_text(track.channels.value));
    }
    if (track.bit_rate_mode.reported() && track.bit_rate_mode.has_text(0)) {
        add(track.bit_rate_mode.value);
    }
    if (track.bit_rate.has_text(0)) {
        add(track.bit_rate.text(0));
    }
    if (track.sampling_rate.has_text(0)) {
        add(track.sampling_rate.text(0));
    }
    if (track.delay.reported() && !is_zero(track.delay.value)) {
        add(track.delay.value + QStringLiteral("ms"));
    }
    if (track.duration.has_text(0)) {
        add(track.duration.text(0));
    }
    if (track.language.has_text(0)) {
        add(track.language.text(0));
    }
    if (track.title.reported()) {
        add(shorten_title(track.title.value, 20));
    }
    if (track.stream_size.has_text(4)) {
        add(track.stream_size.text(4));
    }
    // The raw depth ("24"): its text form already reads "24 bits".
    if (track.bit_depth.reported()) {
        add(track.bit_depth.value + QStringLiteral("-bit"));
    }

    // Only blanks go, so a body whose last element is "24-bit" ends in "24-bit  |" with its bar
    // kept.
    while (body.endsWith(QLatin1Char(' '))) {
        body.chop(1);
    }
    return body;
}

QStringList stream_menu(const MediaReport& report) {
    QStringList bodies;
    // A track with nothing reported still adds an empty body, which keeps list positions equal to
    // track indices.
    for (const AudioTrackReport& track : report.audio) {
        bodies.append(stream_menu_body(track));
    }
    return bodies;
}

}  // namespace sonabrel
