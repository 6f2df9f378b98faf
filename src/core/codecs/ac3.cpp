/*
 * Describes the AC3 codec: its window, its controls and the functions that build its FFmpeg
 * arguments. The menu entries carry finished argument texts, which settings_part joins in a fixed
 * order before the custom text is added. No control here depends on another, so no hooks for view,
 * change or save are set.
 */
#include "core/codecs/codec_descriptions.h"
#include "core/codecs/common_controls.h"
#include "core/codecs/segment_helpers.h"

namespace sonabrel {

// The codec's own parts sit in a namespace named after it, so that the codec files can share a
// translation unit (the unity build).
namespace ac3_parts {
namespace {

const QString kCustom = QStringLiteral("ac3_custom_cmd");

ChoiceTable bitrate_choices() {
    ChoiceTable table;
    for (const char* rate : {"64k", "128k", "160k", "192k", "224k", "256k", "288k", "320k", "352k", "384k",
                             "448k", "512k", "576k", "640k"}) {
        const QString label = QString::fromLatin1(rate);
        // The label is also the value: "448k" gives "-b:a 448k ". Unlike the other two menus this
        // one has no "Original" entry, so its entries all name a bitrate.
        table.append(label, QStringLiteral("-b:a ") + label + QLatin1Char(' '));
    }
    return table;
}

// The list ends at 5.1 because AC-3 holds at most six channels.
ChoiceTable channel_choices() {
    return {{QStringLiteral("Original"), QString()},
            {QStringLiteral("1 (Mono)"), QStringLiteral("-ac 1 ")},
            {QStringLiteral("2 (Stereo)"), QStringLiteral("-ac 2 ")},
            {QStringLiteral("2.1 (Stereo)"), QStringLiteral("-ac 3 ")},
            {QStringLiteral("4.0 (Quad)"), QStringLiteral("-ac 4 ")},
            {QStringLiteral("5.0 (Surround)"), QStringLiteral("-ac 5 ")},
            {QStringLiteral("5.1 (Surround)"), QStringLiteral("-ac 6 ")}};
}

// These three are the sample rates the AC-3 format knows, so the list is shorter than the one for
// AAC.
ChoiceTable samplerate_choices() {
    return {{QStringLiteral("Original"), QString()},
            {QStringLiteral("32000 Hz"), QStringLiteral("-ar 32000 ")},
            {QStringLiteral("44100 Hz"), QStringLiteral("-ar 44100 ")},
            {QStringLiteral("48000 Hz"), QStringLiteral("-ar 48000 ")}};
}

// Encoder, bitrate, channels, sample rate and filter: the part the segment and the preview share.
QString settings_part(const SegmentInput& in) {
    // An "Original" choice adds nothing. 448k, 5.1 and 48000 Hz without a filter give "-c:a ac3
    // -b:a 448k -ac 6 -ar 48000 ".
    return in.codec.encoder_fragment + in.choice(kBitrateVariable) + in.choice(kChannelVariable) +
           in.choice(kSampleRateVariable) + in.audio_filter_setting;
}

CodecDescription make_ac3() {
    CodecDescription codec;
    codec.label = QStringLiteral("AC3");
    codec.title = QStringLiteral("AC3 Settings");
    codec.output_suffix = QStringLiteral(".ac3");
    codec.save_type_label = QStringLiteral("AC3");
    codec.encoder_fragment = QStringLiteral("-c:a ac3 ");
    codec.profile_section = QStringLiteral("FFMPEG AC3 - SETTINGS");
    codec.placement_flag = QStringLiteral("audio window - ac3");
    codec.default_width = 590;
    codec.default_height = 410;
    codec.stretch_rows = {0, 1, 2, 3, 4, 5, 6, 7};

    // The bitrate menu is registered under kBitrateVariable, the name settings_part looks up; the
    // two must stay the same.
    codec.controls = {
        track_control({0, 0}, {1, 0}),
        channel_control(channel_choices(), QStringLiteral("ac3_channel"), {0, 1}, {1, 1}),
        option_menu_control(kBitrateVariable, QStringLiteral("Bitrate :"), bitrate_choices(),
                            QStringLiteral("ac3_bitrate"), {0, 2}, {1, 2}),
        volume_control(QStringLiteral("ffmpeg_volume"), {2, 0}, {3, 0}),
        samplerate_control(samplerate_choices(), {2, 1}, {3, 1}),
        atempo_control(QStringLiteral("tempo"), {2, 2}, {3, 2}),
        dolby_pro_logic_ii_control({.row = 4, .column = 2, .pad_top = 20, .pad_bottom = 5}),
        custom_command_control(kCustom,
                               {.row = 5, .column = 0, .column_span = 2, .pad_top = 15, .align_left = true},
                               {.row = 6, .column = 0, .column_span = 3, .pad_bottom = 15}),
    };
    codec.apply_cell = {8, 2};

    // The custom arguments come last so that they can override the fixed options.
    codec.segment = [](const SegmentInput& in) {
        return settings_part(in) + kDropOtherStreams + custom_cmd_input(in.value(kCustom));
    };
    // Shows the user's choices and custom text without the fixed options that the segment puts
    // between them.
    codec.preview = [](const SegmentInput& in) {
        return settings_part(in) + custom_cmd_input(in.value(kCustom));
    };
    return codec;
}

}  // namespace
}  // namespace ac3_parts

const CodecDescription& ac3_description() {
    // A local static is initialised once even if several threads make the first call together.
    static const CodecDescription codec = ac3_parts::make_ac3();
    return codec;
}

}  // namespace sonabrel
