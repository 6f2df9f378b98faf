#include "core/source/name_tags.h"

#include "core/source/stream_menu.h"

#include <QDir>
#include <QFileInfo>

namespace sonabrel {

namespace {

QString last_suffix(const QString& path) {
    const QString name = QFileInfo(QDir::fromNativeSeparators(path)).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot > 0 ? name.mid(dot) : QString();
}

QString delay_text(const QString& milliseconds) {
    return QStringLiteral("[delay ") + milliseconds + QStringLiteral("ms]");
}

}  // namespace

QString delay_element(const AudioTrackReport& track, const QString& input_path) {
    if (last_suffix(input_path).contains(QLatin1String("mp4"))) {
        const QString& source = track.source_delay.value;
        return track.source_delay.reported() && !is_zero(source) ? delay_text(source)
                                                                 : delay_text(QStringLiteral("0"));
    }
    return delay_text(track.video_delay.reported() ? track.video_delay.value : QStringLiteral("0"));
}

QString language_element(const AudioTrackReport& track) {
    if (track.language.texts.isEmpty()) {
        return QStringLiteral("[und]");
    }
    for (const QString& form : track.language.texts) {
        if (form.size() == 3) {
            return QLatin1Char('[') + form + QLatin1Char(']');
        }
    }
    return QString();
}

QString channel_element(const AudioTrackReport& track) {
    if (!track.channels.reported() || is_zero(track.channels.value)) {
        return QString();
    }
    return QStringLiteral("[chnl ") + track.channels.value + QLatin1Char(']');
}

void read_name_elements(JobState& state, const MediaReport& report, int track_index) {
    state.delay_string.clear();
    state.language_string.clear();
    state.channel_string.clear();
    state.total_streams = report.total_streams();
    if (state.total_streams < 2) {
        state.auto_track_input = 0;
        return;
    }
    const AudioTrackReport* track = report.track(track_index);
    if (!track) {
        return;
    }
    state.delay_string = delay_element(*track, state.file_input);
    state.language_string = language_element(*track);
    state.channel_string = channel_element(*track);
}

}  // namespace sonabrel
