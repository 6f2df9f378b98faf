/*
 * Converts a media report between Qt types, plain types and JSON. kMembers and kCounts tie a
 * position in kAudioFields and kStreamCounts to a member of the Qt report, so each conversion is a
 * loop over positions. Writing goes through to_plain() and plain_report_json(); reading fills the
 * Qt report directly and gives up the whole document when a part it needs has the wrong type.
 */
#include "core/source/report_json.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <array>
#include <utility>

namespace sonabrel {

namespace {

using FieldMember = ProbeField AudioTrackReport::*;

// The report's fields in the order of kAudioFields, whose JSON names they travel under.
constexpr std::array<FieldMember, kAudioFields.size()> kMembers{
    &AudioTrackReport::stream_identifier,
    &AudioTrackReport::format,
    &AudioTrackReport::commercial_name,
    &AudioTrackReport::channels,
    &AudioTrackReport::channel_layout,
    &AudioTrackReport::bit_rate_mode,
    &AudioTrackReport::bit_rate,
    &AudioTrackReport::sampling_rate,
    &AudioTrackReport::duration,
    &AudioTrackReport::delay,
    &AudioTrackReport::video_delay,
    &AudioTrackReport::source_delay,
    &AudioTrackReport::language,
    &AudioTrackReport::title,
    &AudioTrackReport::stream_size,
    &AudioTrackReport::bit_depth,
    &AudioTrackReport::compression_mode,
    &AudioTrackReport::default_flag,
    &AudioTrackReport::forced,
};

// The order has to match kStreamCounts: position 1 is "video_count" there and video_count here.
// The compiler checks neither this order nor that of kMembers; a swap would store values under the
// wrong name, and a missing entry would become a null member pointer.
constexpr std::array<std::optional<int> MediaReport::*, kStreamCounts.size()> kCounts{
    &MediaReport::audio_count, &MediaReport::video_count, &MediaReport::subtitle_count,
    &MediaReport::menu_count};

// An absent field is fine and leaves `field` as it was; false means a malformed one. `field` may
// then be partly filled, so the caller has to drop the report, as report_from_json() does.
bool read_field(const QJsonValue& value, ProbeField& field) {
    if (value.isUndefined()) {
        return true;
    }
    if (!value.isObject()) {
        return false;
    }
    const QJsonObject object = value.toObject();
    // A missing key reads as undefined, which is neither a string nor an array, so an object
    // lacking either member is refused too.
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

MediaReport from_plain(const PlainReport& plain) {
    MediaReport report;
    report.readable = plain.readable;
    report.error = QString::fromStdString(plain.error);
    for (size_t c = 0; c < kCounts.size(); ++c) {
        // The optional is copied whole, so an unset count stays unset instead of becoming 0.
        report.*kCounts[c] = plain.counts[c];
    }
    // Tracks are appended in their original order, so a track index means the same in both forms.
    for (const auto& fields : plain.audio) {
        AudioTrackReport track;
        for (size_t f = 0; f < kMembers.size(); ++f) {
            ProbeField& field = track.*kMembers[f];
            field.value = QString::fromStdString(fields[f].value);
            for (const std::string& text : fields[f].texts) {
                field.texts.append(QString::fromStdString(text));
            }
        }
        report.audio.append(track);
    }
    return report;
}

// The mirror of from_plain(), walking the same tables, so a new field needs an entry in
// kAudioFields and kMembers but no change in either function.
PlainReport to_plain(const MediaReport& report) {
    PlainReport plain;
    plain.readable = report.readable;
    plain.error = report.error.toStdString();
    for (size_t c = 0; c < kCounts.size(); ++c) {
        plain.counts[c] = report.*kCounts[c];
    }
    for (const AudioTrackReport& track : report.audio) {
        // The new entry already has a slot for each field, so the loop can assign by position. The
        // reference stays valid because the vector does not grow again until the next track.
        auto& fields = plain.audio.emplace_back();
        for (size_t f = 0; f < kMembers.size(); ++f) {
            const ProbeField& field = track.*kMembers[f];
            fields[f].value = field.value.toStdString();
            for (const QString& text : field.texts) {
                fields[f].texts.push_back(text.toStdString());
            }
        }
    }
    return plain;
}

QByteArray report_to_json(const MediaReport& report) {
    return QByteArray::fromStdString(plain_report_json(to_plain(report)));
}

std::optional<MediaReport> report_from_json(const QByteArray& json) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    // Valid JSON is not enough: an array at the top level parses without error but is refused.
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        return std::nullopt;
    }
    const QJsonObject root = document.object();
    // These three members are required, as plain_report_json() writes them in any case, even for
    // an unreadable file.
    if (!root.value(QLatin1String("readable")).isBool() || !root.value(QLatin1String("error")).isString() ||
        !root.value(QLatin1String("audio")).isArray()) {
        return std::nullopt;
    }
    MediaReport report;
    report.readable = root.value(QLatin1String("readable")).toBool();
    report.error = root.value(QLatin1String("error")).toString();
    for (size_t c = 0; c < kCounts.size(); ++c) {
        const QJsonValue count = root.value(QLatin1String(kStreamCounts[c].json));
        // An absent count means not reported and stays unset; one that is present but not a
        // number, null included, refuses the document.
        if (count.isUndefined()) {
            continue;
        }
        if (!count.isDouble()) {
            return std::nullopt;
        }
        report.*kCounts[c] = count.toInt();
    }
    for (const QJsonValue& entry : root.value(QLatin1String("audio")).toArray()) {
        if (!entry.isObject()) {
            return std::nullopt;
        }
        const QJsonObject object = entry.toObject();
        AudioTrackReport track;
        for (size_t f = 0; f < kMembers.size(); ++f) {
            // The lookup goes by the names in kAudioFields, so unknown keys are ignored, and an
            // empty object gives a track with nothing reported that still keeps its place.
            if (!read_field(object.value(QLatin1String(kAudioFields[f].json)), track.*kMembers[f])) {
                return std::nullopt;
            }
        }
        report.audio.append(track);
    }
    return report;
}

}  // namespace sonabrel
