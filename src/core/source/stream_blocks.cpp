/*
 * Lays out the audio tracks of a media report as framed blocks of aligned text lines.
 * stream_blocks_text joins the blocks in report order, and stream_block builds one by testing each
 * field and passing those present through field_line. Channel names, title cuts and the zero test
 * come from the stream menu helpers, so a change there shows here too.
 */
#include "core/source/stream_blocks.h"

#include "core/source/stream_menu.h"

namespace sonabrel {

namespace {

// Padding fills up to 30 characters but never cuts, so a longer label would push its colon out of
// the column.
QString field_line(const char* label, const QString& value) {
    return QString::fromLatin1(label).leftJustified(30, QLatin1Char(' ')) + QStringLiteral(": ") + value;
}

}  // namespace

QString stream_block(const AudioTrackReport& track) {
    const QString rule(80, QLatin1Char('#'));
    QString block = rule + QLatin1Char('\n');
    auto line = [&block](const char* label, const QString& value) {
        block += field_line(label, value) + QLatin1Char('\n');
    };

    bool ok = false;
    // The identifier is raised by one for display, so "0" prints as 1; empty or non-numeric text
    // fails to parse and leaves the line out.
    const int identifier = track.stream_identifier.value.toInt(&ok);
    if (ok) {
        line("Track#", QString::number(identifier + 1));
    }
    if (track.format.reported() && track.commercial_name.reported()) {
        line("Codec", track.commercial_name.value + QStringLiteral(" - (") + track.format.value.toLower() +
                          QLatin1Char(')'));
    }
    if (track.channels.reported()) {
        QString channels = channel_text(track.channels.value);
        if (track.channel_layout.reported()) {
            channels += QStringLiteral(" - ") + track.channel_layout.value;
        }
        line("Channels", channels);
    }
    if (track.bit_rate_mode.reported()) {
        QString mode = track.bit_rate_mode.value;
        // With the value "VBR" and the text "Variable" the line reads "VBR / Variable".
        if (track.bit_rate_mode.has_text(0)) {
            mode += QStringLiteral(" / ") + track.bit_rate_mode.text(0);
        }
        line("Bit rate mode", mode);
    }
    if (track.bit_rate.has_text(0)) {
        line("Bit rate", track.bit_rate.text(0));
    }
    if (track.sampling_rate.has_text(0)) {
        line("Sampling Rate", track.sampling_rate.text(0));
    }
    // Text that is not a number does not count as zero and is still printed. The delay to video
    // appears only under a delay that is itself printed.
    if (track.delay.reported() && !is_zero(track.delay.value)) {
        line("Delay", track.delay.value + QStringLiteral("ms"));
        if (track.video_delay.reported()) {
            line("Delay to Video", track.video_delay.value + QStringLiteral("ms"));
        }
    }
    if (track.duration.has_text(0)) {
        line("Duration", track.duration.text(0));
    }
    if (track.language.has_text(0)) {
        line("Language", track.language.text(0));
    }
    if (track.title.reported()) {
        line("Title", shorten_title(track.title.value, 40));
    }
    if (track.stream_size.has_text(4)) {
        line("Stream size", track.stream_size.text(4));
    }
    if (track.bit_depth.has_text(0)) {
        line("Bit Depth", track.bit_depth.text(0));
    }
    if (track.compression_mode.reported()) {
        line("Compression", track.compression_mode.value);
    }
    if (track.default_flag.reported()) {
        line("Default", track.default_flag.value);
    }
    // The last line carries no line break of its own.
    if (track.forced.reported()) {
        block += field_line("Forced", track.forced.value);
    }
    // The last two breaks end the rule and leave the empty line between blocks.
    block += QLatin1Char('\n') + rule + QLatin1Char('\n') + QLatin1Char('\n');
    return block;
}

QString stream_blocks_text(const MediaReport& report) {
    QString text;
    for (const AudioTrackReport& track : report.audio) {
        text += stream_block(track);
    }
    return text;
}

}  // namespace sonabrel
