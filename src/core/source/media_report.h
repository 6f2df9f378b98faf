#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace sonabrel {

// One field of a MediaInfo track: its raw value and its text forms (the "/String", "/String1", ...
// variants, in that order, empty ones left out as MediaInfo's complete report leaves them out).
struct ProbeField {
    QString value;
    QStringList texts;

    bool reported() const { return !value.isEmpty(); }
    // The text form at a 0-based position ("first textual form" is 0, StreamSize/String4 is 4);
    // empty when the list is shorter, which counts as not reported.
    QString text(int position) const { return texts.value(position); }
    bool has_text(int position) const { return position >= 0 && position < texts.size(); }
};

// What the program reads of one audio track, in MediaInfo's terms.
struct AudioTrackReport {
    ProbeField stream_identifier;  // StreamKindID: 0-based position among the audio streams
    ProbeField format;             // Format
    ProbeField commercial_name;    // Format_Commercial
    ProbeField channels;           // Channel(s)
    ProbeField channel_layout;     // ChannelLayout
    ProbeField bit_rate_mode;      // BitRate_Mode
    ProbeField bit_rate;           // BitRate
    ProbeField sampling_rate;      // SamplingRate
    ProbeField duration;           // Duration, milliseconds
    ProbeField delay;              // Delay, milliseconds
    ProbeField video_delay;        // Video_Delay: delay relative to video, milliseconds
    ProbeField source_delay;       // Source_Delay, milliseconds
    ProbeField language;           // Language
    ProbeField title;              // Title
    ProbeField stream_size;        // StreamSize
    ProbeField bit_depth;          // BitDepth
    ProbeField compression_mode;   // Compression_Mode
    ProbeField default_flag;       // Default
    ProbeField forced;             // Forced
};

// The result of parsing one file once. A value type, so tests of names and labels can build one by hand.
struct MediaReport {
    // False when the file could not be opened at all (missing, a folder, no permission); `error`
    // then says why. A readable file that holds no media is opened, with no counts.
    bool readable = false;
    QString error;

    // The general track's stream counts; absent when MediaInfo reports none of that kind.
    std::optional<int> audio_count;
    std::optional<int> video_count;
    std::optional<int> subtitle_count;  // MediaInfo's "Text" streams
    std::optional<int> menu_count;

    QList<AudioTrackReport> audio;  // in MediaInfo's order

    bool has_audio() const { return audio_count.has_value(); }
    // Video, audio, subtitle and menu streams added up; a count not reported counts 0.
    int total_streams() const {
        return audio_count.value_or(0) + video_count.value_or(0) + subtitle_count.value_or(0) +
               menu_count.value_or(0);
    }
    const AudioTrackReport* track(int index) const {
        return index >= 0 && index < audio.size() ? &audio.at(index) : nullptr;
    }
};

}  // namespace sonabrel
