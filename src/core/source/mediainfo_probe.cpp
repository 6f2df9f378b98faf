#include "core/source/mediainfo_probe.h"

#include "core/source/media_file.h"

#include <MediaInfo/MediaInfo.h>

#include <QCoreApplication>
#include <QFile>
#include <array>
#include <new>
#include <string>
#include <vector>

namespace sonabrel {

namespace {

using MediaInfoLib::MediaInfo;
using MediaInfoLib::stream_t;

QString from_mediainfo(const MediaInfoLib::String& text) {
    return QString::fromStdWString(text);
}

QString get(MediaInfo& info, stream_t kind, size_t index, const wchar_t* parameter) {
    return from_mediainfo(info.Get(kind, index, parameter)).trimmed();
}

std::optional<int> count(MediaInfo& info, const wchar_t* parameter) {
    bool ok = false;
    const int value = get(info, MediaInfoLib::Stream_General, 0, parameter).toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

ProbeField field(MediaInfo& info, size_t index, const QString& name) {
    static const std::array<const char*, 6> kTextForms = {"/String",  "/String1", "/String2",
                                                          "/String3", "/String4", "/String5"};
    ProbeField result;
    result.value = get(info, MediaInfoLib::Stream_Audio, index, name.toStdWString().c_str());
    for (const char* form : kTextForms) {
        const QString text =
            get(info, MediaInfoLib::Stream_Audio, index, (name + QLatin1String(form)).toStdWString().c_str());
        if (!text.isEmpty()) {
            result.texts.append(text);
        }
    }
    return result;
}

AudioTrackReport audio_track(MediaInfo& info, size_t index) {
    auto read = [&](const char* name) { return field(info, index, QString::fromLatin1(name)); };
    AudioTrackReport track;
    track.stream_identifier = read("StreamKindID");
    track.format = read("Format");
    track.commercial_name = read("Format_Commercial");
    track.channels = read("Channel(s)");
    track.channel_layout = read("ChannelLayout");
    track.bit_rate_mode = read("BitRate_Mode");
    track.bit_rate = read("BitRate");
    track.sampling_rate = read("SamplingRate");
    track.duration = read("Duration");
    track.delay = read("Delay");
    track.video_delay = read("Video_Delay");
    track.source_delay = read("Source_Delay");
    track.language = read("Language");
    track.title = read("Title");
    track.stream_size = read("StreamSize");
    track.bit_depth = read("BitDepth");
    track.compression_mode = read("Compression_Mode");
    track.default_flag = read("Default");
    track.forced = read("Forced");
    return track;
}

// Feeds the whole file to the library the way it reads files itself: in chunks, jumping where the
// parser asks (an MP4 index at the end, for example) and stopping once it has seen enough.
void parse(MediaInfo& info, QFile& file) {
    constexpr qint64 kChunk = 256 * 1024;
    constexpr size_t kFinished = 0x08;
    const auto size = static_cast<ZenLib::int64u>(file.size());
    std::vector<char> buffer(kChunk);
    info.Open_Buffer_Init(size, 0);
    for (;;) {
        const qint64 read = file.read(buffer.data(), kChunk);
        if (read <= 0) {
            break;
        }
        const size_t status =
            info.Open_Buffer_Continue(reinterpret_cast<const ZenLib::int8u*>(buffer.data()), size_t(read));
        if (status & kFinished) {
            break;
        }
        const ZenLib::int64u jump = info.Open_Buffer_Continue_GoTo_Get();
        if (jump != ZenLib::int64u(-1)) {
            if (!file.seek(qint64(jump))) {
                break;
            }
            info.Open_Buffer_Init(size, jump);
        }
    }
    info.Open_Buffer_Finalize();
}

}  // namespace

MediaReport MediaInfoProbe::probe(const QString& path) const {
    MediaReport report;
    QFile file;
    if (const std::optional<QString> refused = open_media_file(path, file)) {
        report.error = *refused;
        return report;
    }
    report.readable = true;

    MediaInfo media;
    parse(media, file);
    report.audio_count = count(media, L"AudioCount");
    report.video_count = count(media, L"VideoCount");
    report.subtitle_count = count(media, L"TextCount");
    report.menu_count = count(media, L"MenuCount");
    const size_t tracks = media.Count_Get(MediaInfoLib::Stream_Audio);
    for (size_t index = 0; index < tracks; ++index) {
        report.audio.append(audio_track(media, index));
    }
    return report;
}

MediaReport probe_within_memory(const QString& path, bool* ran_out) {
    try {
        return MediaInfoProbe().probe(path);
    } catch (const std::bad_alloc&) {
        if (ran_out != nullptr) {
            *ran_out = true;
        }
        MediaReport report;
        report.error = QCoreApplication::translate("MediaInfoProbe",
                                                   "Reading the file needed more than %1 MB of memory; "
                                                   "it may be damaged")
                           .arg(kProbeMemoryLimitMb);
        return report;
    }
}

}  // namespace sonabrel
