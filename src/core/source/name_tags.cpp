/*
 * Builds the bracketed pieces of an output name from a track's reported fields.
 * read_name_elements() fills them for inputs with two or more streams, calling one function for
 * each piece, and text taken from the file passes through name_safe() so that it cannot add a
 * folder level.
 */
#include "core/source/name_tags.h"

#include "core/source/stream_menu.h"

#include <QDir>
#include <QFileInfo>

namespace sonabrel {

namespace {

// The dot is part of the result: "a.b.mp4" gives ".mp4". A name whose only dot comes first has no
// suffix.
QString last_suffix(const QString& path) {
    const QString name = QFileInfo(QDir::fromNativeSeparators(path)).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot > 0 ? name.mid(dot) : QString();
}

// Tag texts come from the file's own metadata: a "/" there ("../" is a three-letter language as
// far as the rule goes) would turn the output name into a path, so it stands as "_".
QString name_safe(QString text) {
    text.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QChar(0), QLatin1Char('_'));
#ifdef Q_OS_WIN
    text.replace(QLatin1Char('\\'), QLatin1Char('_'));
#endif
    return text;
}

QString delay_text(const QString& milliseconds) {
    return QStringLiteral("[delay ") + name_safe(milliseconds) + QStringLiteral("ms]");
}

}  // namespace

QString delay_element(const AudioTrackReport& track, const QString& input_path) {
    if (last_suffix(input_path).contains(QLatin1String("mp4"))) {
        const QString& source = track.source_delay.value;
        // A source delay that counts as zero is written as a plain "0", whatever its own spelling;
        // the video delay below is kept as reported.
        return track.source_delay.reported() && !is_zero(source) ? delay_text(source)
                                                                 : delay_text(QStringLiteral("0"));
    }
    return delay_text(track.video_delay.reported() ? track.video_delay.value : QStringLiteral("0"));
}

QString language_element(const AudioTrackReport& track) {
    if (track.language.texts.isEmpty()) {
        return QStringLiteral("[und]");
    }
    // With the forms "English", "en" and "eng" this gives "[eng]". name_safe() swaps one character
    // for one, so the length tested here still holds afterwards.
    for (const QString& form : track.language.texts) {
        if (form.size() == 3) {
            return QLatin1Char('[') + name_safe(form) + QLatin1Char(']');
        }
    }
    return QString();
}

QString channel_element(const AudioTrackReport& track) {
    if (!track.channels.reported() || is_zero(track.channels.value)) {
        return QString();
    }
    return QStringLiteral("[chnl ") + name_safe(track.channels.value) + QLatin1Char(']');
}

NameElements read_name_elements(const MediaReport& report, int track_index, const QString& input_path) {
    NameElements elements;
    elements.total_streams = report.total_streams();
    if (elements.total_streams < 2) {
        return elements;
    }
    // An index with no track leaves the three texts empty, but total_streams is already set.
    if (const AudioTrackReport* track = report.track(track_index)) {
        elements.delay = delay_element(*track, input_path);
        elements.language = language_element(*track);
        elements.channel = channel_element(*track);
    }
    return elements;
}

}  // namespace sonabrel
