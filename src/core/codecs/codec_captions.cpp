/*
 * Turns the English texts of codec windows into the program's language at the moment they are
 * shown. The table holds the literals for extraction, and codec_captions() hands them out as
 * strings. A plain caption is looked up whole by codec_caption(), while codec_heading() first cuts
 * each line into decoration and words and sends only the words through that same lookup.
 * heading_words() makes the same cut without translating, so its results can be compared with the
 * table. The context literal in the table entries has to stay equal to kCodecCaptionContext, or
 * the lookups miss.
 */
#include "core/codecs/codec_captions.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace sonabrel {

namespace {

// lupdate reads the texts from this table; a test checks that it holds every caption of every
// codec description, so a new caption cannot stay English unnoticed.
const char* const kCaptions[] = {
    // Window titles
    QT_TRANSLATE_NOOP("CodecDescription", "AC3 Settings"),
    QT_TRANSLATE_NOOP("CodecDescription", "AAC Settings"),
    QT_TRANSLATE_NOOP("CodecDescription", "E-AC3 Settings"),
    QT_TRANSLATE_NOOP("CodecDescription", "DTS Settings"),
    QT_TRANSLATE_NOOP("CodecDescription", "Opus Settings"),
    QT_TRANSLATE_NOOP("CodecDescription", "MP3 Settings"),
    QT_TRANSLATE_NOOP("CodecDescription", "FLAC Settings"),
    QT_TRANSLATE_NOOP("CodecDescription", "ALAC Settings"),
    QT_TRANSLATE_NOOP("CodecDescription", "FDK-AAC Settings"),
    QT_TRANSLATE_NOOP("CodecDescription", "QAAC Settings"),
    // Captions shared by most codecs
    QT_TRANSLATE_NOOP("CodecDescription", "Track :"),
    QT_TRANSLATE_NOOP("CodecDescription", "Channels :"),
    QT_TRANSLATE_NOOP("CodecDescription", "Bitrate :"),
    QT_TRANSLATE_NOOP("CodecDescription", "Quality :"),
    QT_TRANSLATE_NOOP("CodecDescription", "Volume :"),
    QT_TRANSLATE_NOOP("CodecDescription", "Sample Rate :"),
    QT_TRANSLATE_NOOP("CodecDescription", "Time Modification :"),
    QT_TRANSLATE_NOOP("CodecDescription", " Dolby Pro\nLogic II"),
    QT_TRANSLATE_NOOP("CodecDescription", " Dolby Pro Logic II"),
    QT_TRANSLATE_NOOP("CodecDescription", "Custom Command Line :"),
    QT_TRANSLATE_NOOP("CodecDescription", "Track Name :"),
    QT_TRANSLATE_NOOP("CodecDescription", "Advanced Settings"),
    // AAC and MP3
    QT_TRANSLATE_NOOP("CodecDescription", "VBR Quality :"),
    QT_TRANSLATE_NOOP("CodecDescription", " Variable\n Bit-Rate"),
    QT_TRANSLATE_NOOP("CodecDescription", "VBR"),
    QT_TRANSLATE_NOOP("CodecDescription", "ABR"),
    // E-AC3
    QT_TRANSLATE_NOOP("CodecDescription", "*All settings are set to default below*"),
    QT_TRANSLATE_NOOP("CodecDescription", "Per Frame Metadata :"),
    QT_TRANSLATE_NOOP("CodecDescription", "Mixing Level :"),
    QT_TRANSLATE_NOOP("CodecDescription", "Room Type :"),
    QT_TRANSLATE_NOOP("CodecDescription", "Copyright Bit :"),
    QT_TRANSLATE_NOOP("CodecDescription", "Dialogue Level (dB) :"),
    QT_TRANSLATE_NOOP("CodecDescription", "Dolby Surround Mode :"),
    QT_TRANSLATE_NOOP("CodecDescription", "Original Bit Stream :"),
    QT_TRANSLATE_NOOP("CodecDescription", "Stereo Downmix Mode :"),
    QT_TRANSLATE_NOOP("CodecDescription", "Lt/Rt Center\nMix Level :"),
    QT_TRANSLATE_NOOP("CodecDescription", "Lt/Rt Surround\nMix Level :"),
    QT_TRANSLATE_NOOP("CodecDescription", "Lo/Ro Center\nMix Level :"),
    QT_TRANSLATE_NOOP("CodecDescription", "Lo/Ro Surround\nMix Level :"),
    QT_TRANSLATE_NOOP("CodecDescription", "Dolby Surround EX Mode :"),
    QT_TRANSLATE_NOOP("CodecDescription", "Dolby Headphone Mode :"),
    QT_TRANSLATE_NOOP("CodecDescription", "A/D Converter Type :"),
    QT_TRANSLATE_NOOP("CodecDescription", "Stereo Rematrixing :"),
    QT_TRANSLATE_NOOP("CodecDescription", "Channel Coupling :"),
    QT_TRANSLATE_NOOP("CodecDescription", "Coupling Start Band :"),
    // DTS
    QT_TRANSLATE_NOOP("CodecDescription", "DTS Settings :"),
    // Opus
    QT_TRANSLATE_NOOP("CodecDescription", "VBR :"),
    QT_TRANSLATE_NOOP("CodecDescription", "Mapping Family :"),
    QT_TRANSLATE_NOOP("CodecDescription", "Application:\n*Default is 'Audio'*"),
    QT_TRANSLATE_NOOP("CodecDescription", "Frame Duration:\n*Default is '20'*"),
    QT_TRANSLATE_NOOP("CodecDescription", "Packet Loss:\n*Default is '0'*"),
    // FLAC and ALAC
    QT_TRANSLATE_NOOP("CodecDescription", "Compression Level :"),
    QT_TRANSLATE_NOOP("CodecDescription", "LPC Algorithm :"),
    QT_TRANSLATE_NOOP("CodecDescription", "LPC Coefficient Precision :"),
    QT_TRANSLATE_NOOP("CodecDescription", "LPC Passes :"),
    QT_TRANSLATE_NOOP("CodecDescription", "Min-Prediction-Order :"),
    QT_TRANSLATE_NOOP("CodecDescription", "Max-Prediction-Order :"),
    // FDK-AAC
    QT_TRANSLATE_NOOP("CodecDescription", "Profile :"),
    QT_TRANSLATE_NOOP("CodecDescription", "Lowdelay SBR :"),
    QT_TRANSLATE_NOOP("CodecDescription", "SBR Ratio :"),
    QT_TRANSLATE_NOOP("CodecDescription", "Gapless Mode :"),
    QT_TRANSLATE_NOOP("CodecDescription", "Transport Format :"),
    QT_TRANSLATE_NOOP("CodecDescription", "Afterburner"),
    QT_TRANSLATE_NOOP("CodecDescription", "CRC Check on\n ADTS Header"),
    QT_TRANSLATE_NOOP("CodecDescription", "SBR Delay"),
    QT_TRANSLATE_NOOP("CodecDescription", "Header Period"),
    QT_TRANSLATE_NOOP("CodecDescription", "Place Moov Box Before Mdat Box"),
    QT_TRANSLATE_NOOP("CodecDescription", "FDK-AAC Custom Command Line :"),
    QT_TRANSLATE_NOOP("CodecDescription", "FFMPEG Custom Command Line :"),
    QT_TRANSLATE_NOOP("CodecDescription", "Title :"),
    // QAAC
    QT_TRANSLATE_NOOP("CodecDescription", "Mode :"),
    QT_TRANSLATE_NOOP("CodecDescription", "T-VBR Quality :"),
    QT_TRANSLATE_NOOP("CodecDescription", "No Dither"),
    QT_TRANSLATE_NOOP("CodecDescription", "No Delay"),
    QT_TRANSLATE_NOOP("CodecDescription", "No Optimize"),
    QT_TRANSLATE_NOOP("CodecDescription", "High Efficiency"),
    QT_TRANSLATE_NOOP("CodecDescription", "Limiter"),
    QT_TRANSLATE_NOOP("CodecDescription", "Threading"),
    QT_TRANSLATE_NOOP("CodecDescription", "Gain :"),
    QT_TRANSLATE_NOOP("CodecDescription", "Normalize"),
    QT_TRANSLATE_NOOP("CodecDescription", "QAAC Custom Command Line :"),
};

// A heading line: its leading "- " pairs and blanks, its words, its trailing " -" pairs.
const QRegularExpression& heading_line() {
    // Group 1 is the leading decoration, group 2 the words, group 3 the trailing dashes. "- - -
    // Advanced Settings - - -" gives "- - - ", "Advanced Settings" and " - - -". Group 2 is lazy
    // so that group 3 gets the whole dash tail; a greedy one would swallow it. A hyphen inside the
    // words, as in "E-AC3 Settings", stays in group 2 because group 3 must reach the end of the
    // line. A blank after the last dash keeps group 3 from matching the tail, which then counts as
    // words.
    static const QRegularExpression pattern(QStringLiteral("^((?:- )*\\s*)(.*?)((?:\\s*-)*)$"));
    return pattern;
}

}  // namespace

// Keeps the table's order and the exact texts, line breaks and leading blanks included, because
// these strings are the lookup keys. QT_TRANSLATE_NOOP leaves only the text in the array, not the
// context.
QStringList codec_captions() {
    QStringList captions;
    for (const char* caption : kCaptions) {
        captions << QString::fromUtf8(caption);
    }
    return captions;
}

// The whole text is the key: " Dolby Pro\nLogic II" and " Dolby Pro Logic II" are two separate
// entries, and changing one blank or line break loses the translation. Qt returns the source text
// when it finds no translation, so a missing entry shows in English. The temporary UTF-8 buffer
// lives until the call has returned.
QString codec_caption(const QString& english) {
    return QCoreApplication::translate(kCodecCaptionContext, english.toUtf8().constData());
}

// Must split and match just as codec_heading() does, otherwise the words listed here are no longer
// the keys looked up there. Words that occur on two lines are listed twice.
QStringList heading_words(const QString& english) {
    QStringList words;
    for (const QString& line : english.split(QLatin1Char('\n'))) {
        // The pattern is applied to single lines because its "." does not match a line break.
        const QString middle = heading_line().match(line).captured(2);
        // A line that is empty or made of dashes only, such as "- - -", has no words and adds
        // nothing to the list.
        if (!middle.isEmpty()) {
            words << middle;
        }
    }
    return words;
}

// Only the words go through codec_caption(); the captured decoration is put back around the
// result. The table therefore needs "Advanced Settings" but no entry for each dash pattern around
// it.
QString codec_heading(const QString& english) {
    QStringList lines;
    for (const QString& line : english.split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch match = heading_line().match(line);
        const QString middle = match.captured(2);
        // A line without words is passed on as it is, with no lookup. As split() also keeps empty
        // parts, the join restores the same number of lines, and a heading that begins with a line
        // break still does.
        lines << (middle.isEmpty() ? line : match.captured(1) + codec_caption(middle) + match.captured(3));
    }
    return lines.join(QLatin1Char('\n'));
}

}  // namespace sonabrel
