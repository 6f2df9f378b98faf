#pragma once

// A media report in plain C++ types and its JSON form: what the media reader (sonabrel-probe), built
// without Qt, prints, and report_json.h reads. Text is UTF-8.

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace sonabrel {

// One field of an audio track as the program keeps it: MediaInfo's name, and the name the reader's
// JSON gives it.
struct AudioFieldName {
    const char* mediainfo;
    const char* json;
};

// Every field the program reads of an audio track, in the report's order (media_report.h).
inline constexpr std::array<AudioFieldName, 19> kAudioFields{{
    {"StreamKindID", "stream_identifier"},
    {"Format", "format"},
    {"Format_Commercial", "commercial_name"},
    {"Channel(s)", "channels"},
    {"ChannelLayout", "channel_layout"},
    {"BitRate_Mode", "bit_rate_mode"},
    {"BitRate", "bit_rate"},
    {"SamplingRate", "sampling_rate"},
    {"Duration", "duration"},
    {"Delay", "delay"},
    {"Video_Delay", "video_delay"},
    {"Source_Delay", "source_delay"},
    {"Language", "language"},
    {"Title", "title"},
    {"StreamSize", "stream_size"},
    {"BitDepth", "bit_depth"},
    {"Compression_Mode", "compression_mode"},
    {"Default", "default_flag"},
    {"Forced", "forced"},
}};

// The text forms read beside each field's value, in this order (empty ones are left out).
inline constexpr std::array<const char*, 6> kTextForms{"/String",  "/String1", "/String2",
                                                       "/String3", "/String4", "/String5"};

// The general track's stream counts, in this order.
inline constexpr std::array<AudioFieldName, 4> kStreamCounts{{
    {"AudioCount", "audio_count"},
    {"VideoCount", "video_count"},
    {"TextCount", "subtitle_count"},
    {"MenuCount", "menu_count"},
}};

struct PlainField {
    std::string value;
    std::vector<std::string> texts;
};

// A media report in plain types (MediaReport's fields, in kAudioFields and kStreamCounts order).
struct PlainReport {
    bool readable = false;
    std::string error;
    std::array<std::optional<int>, 4> counts;
    std::vector<std::array<PlainField, kAudioFields.size()>> audio;
};

// The report as one line of compact JSON (no raw line break), as report_from_json() reads it.
std::string plain_report_json(const PlainReport& report);

}  // namespace sonabrel
