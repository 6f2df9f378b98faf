#include "core/source/report_json.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <array>
#include <utility>

namespace sonabrel {

namespace {

using FieldMember = ProbeField AudioTrackReport::*;

// Every field of a track under a stable name.
const std::array<std::pair<const char*, FieldMember>, 19> kFields{{
    {"stream_identifier", &AudioTrackReport::stream_identifier},
    {"format", &AudioTrackReport::format},
    {"commercial_name", &AudioTrackReport::commercial_name},
    {"channels", &AudioTrackReport::channels},
    {"channel_layout", &AudioTrackReport::channel_layout},
    {"bit_rate_mode", &AudioTrackReport::bit_rate_mode},
    {"bit_rate", &AudioTrackReport::bit_rate},
    {"sampling_rate", &AudioTrackReport::sampling_rate},
    {"duration", &AudioTrackReport::duration},
    {"delay", &AudioTrackReport::delay},
    {"video_delay", &AudioTrackReport::video_delay},
    {"source_delay", &AudioTrackReport::source_delay},
    {"language", &AudioTrackReport::language},
    {"title", &AudioTrackReport::title},
    {"stream_size", &AudioTrackReport::stream_size},
    {"bit_depth", &AudioTrackReport::bit_depth},
    {"compression_mode", &AudioTrackReport::compression_mode},
    {"default_flag", &AudioTrackReport::default_flag},
    {"forced", &AudioTrackReport::forced},
}};

const std::array<std::pair<const char*, std::optional<int> MediaReport::*>, 4> kCounts{{
    {"audio_count", &MediaReport::audio_count},
    {"video_count", &MediaReport::video_count},
    {"subtitle_count", &MediaReport::subtitle_count},
    {"menu_count", &MediaReport::menu_count},
}};

bool read_field(const QJsonValue& value, ProbeField& field) {
    if (value.isUndefined()) {
        return true;
    }
    if (!value.isObject()) {
        return false;
    }
    const QJsonObject object = value.toObject();
    if (!object.value(QLatin1String("value")).isString() || !object.value(QLatin1String("texts")).isArray()) {
        return false;
    }
    field.value = object.value(QLatin1String("value")).toString();
    for (const QJsonValue& text : object.value(QLatin1String("texts")).toArray()) {
        if (!text.isString()) {
            return false;
        }
        field.texts.append(text.toString());
    }
    return true;
}

}  // namespace

QByteArray report_to_json(const MediaReport& report) {
    QJsonObject root;
    root.insert(QLatin1String("readable"), report.readable);
    root.insert(QLatin1String("error"), report.error);
    for (const auto& [name, member] : kCounts) {
        if ((report.*member).has_value()) {
            root.insert(QLatin1String(name), *(report.*member));
        }
    }
    QJsonArray tracks;
    for (const AudioTrackReport& track : report.audio) {
        QJsonObject object;
        for (const auto& [name, member] : kFields) {
            const ProbeField& field = track.*member;
            if (field.value.isEmpty() && field.texts.isEmpty()) {
                continue;
            }
            object.insert(QLatin1String(name),
                          QJsonObject{{QLatin1String("value"), field.value},
                                      {QLatin1String("texts"), QJsonArray::fromStringList(field.texts)}});
        }
        tracks.append(object);
    }
    root.insert(QLatin1String("audio"), tracks);
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

std::optional<MediaReport> report_from_json(const QByteArray& json) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        return std::nullopt;
    }
    const QJsonObject root = document.object();
    if (!root.value(QLatin1String("readable")).isBool() || !root.value(QLatin1String("error")).isString() ||
        !root.value(QLatin1String("audio")).isArray()) {
        return std::nullopt;
    }
    MediaReport report;
    report.readable = root.value(QLatin1String("readable")).toBool();
    report.error = root.value(QLatin1String("error")).toString();
    for (const auto& [name, member] : kCounts) {
        const QJsonValue count = root.value(QLatin1String(name));
        if (count.isUndefined()) {
            continue;
        }
        if (!count.isDouble()) {
            return std::nullopt;
        }
        report.*member = count.toInt();
    }
    for (const QJsonValue& entry : root.value(QLatin1String("audio")).toArray()) {
        if (!entry.isObject()) {
            return std::nullopt;
        }
        const QJsonObject object = entry.toObject();
        AudioTrackReport track;
        for (const auto& [name, member] : kFields) {
            if (!read_field(object.value(QLatin1String(name)), track.*member)) {
                return std::nullopt;
            }
        }
        report.audio.append(track);
    }
    return report;
}

}  // namespace sonabrel
