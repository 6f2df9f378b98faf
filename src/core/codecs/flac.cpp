/*
 * Describes the FLAC codec: its window controls, their choice tables and the FFmpeg arguments made
 * from them. The tables turn a label into a fragment with its own trailing blank, and
 * settings_part() joins the chosen fragments in command order. The job segment and the preview
 * both start from that text, and the segment adds the closing options. flac_description() builds
 * the description once and returns the same object on later calls.
 */
#include "core/codecs/codec_descriptions.h"
#include "core/codecs/common_controls.h"
#include "core/codecs/lossless_options.h"
#include "core/codecs/segment_helpers.h"

namespace sonabrel {

// The codec's own parts sit in a namespace named after it, so that the codec files can share a
// translation unit (the unity build).
namespace flac_parts {
namespace {

const QString kCustom = QStringLiteral("flac_custom_cmd");
const QString kLpcType = QStringLiteral("acodec_flac_lpc_type");
const QString kCoefficient = QStringLiteral("flac_acodec_coefficient");
const QString kLpcPasses = QStringLiteral("acodec_flac_lpc_passes");

// Level 5 is the encoder's own default, so it gives no argument.
ChoiceTable compression_choices() {
    ChoiceTable table;
    for (int level = 0; level <= 12; ++level) {
        QString label = QStringLiteral("Level %1 ......").arg(level);
        if (level == 0) {
            label = QStringLiteral("Level 0 - Lowest Compression/Fastest");
        } else if (level == 5) {
            label = QStringLiteral("Level 5 - Default Compression/Speed");
        } else if (level == 12) {
            label = QStringLiteral("Level 12 - Highest Compression/Slow");
        }
        // Level 8 is labelled "Level 8 ......" and gives "-compression_level 8 ", while level 5
        // gives an empty fragment.
        table.append(label, level == 5 ? QString() : QStringLiteral("-compression_level %1 ").arg(level));
    }
    return table;
}

// The fragment holds the full channel count, LFE included, so "6.1" becomes "-ac 7 ".
ChoiceTable channel_choices() {
    return {{QStringLiteral("Original"), QString()},
            {QStringLiteral("1 (Mono)"), QStringLiteral("-ac 1 ")},
            {QStringLiteral("2 (Stereo)"), QStringLiteral("-ac 2 ")},
            {QStringLiteral("5.0 (Surround)"), QStringLiteral("-ac 5 ")},
            {QStringLiteral("5.1 (Surround)"), QStringLiteral("-ac 6 ")},
            {QStringLiteral("6.1 (Surround)"), QStringLiteral("-ac 7 ")},
            {QStringLiteral("7.1 (Surround)"), QStringLiteral("-ac 8 ")}};
}

// "Default" and "None" are not the same: the first leaves the choice to the encoder, the second
// asks for no linear prediction with "-lpc_type 0 ".
ChoiceTable lpc_type_choices() {
    return {{QStringLiteral("Default"), QString()},
            {QStringLiteral("None"), QStringLiteral("-lpc_type 0 ")},
            {QStringLiteral("Fixed"), QStringLiteral("-lpc_type 1 ")},
            {QStringLiteral("Levinson"), QStringLiteral("-lpc_type 2 ")},
            {QStringLiteral("Cholesky"), QStringLiteral("-lpc_type 3 ")}};
}

ChoiceTable lpc_passes_choices() {
    ChoiceTable table{{QStringLiteral("Default"), QString()}};
    // The numbered rows start at 2, so the table has ten rows with "Default"; "3 Passes" gives
    // "-lpc_passes 3 ".
    for (int passes = 2; passes <= 10; ++passes) {
        table.append(QStringLiteral("%1 Passes").arg(passes), QStringLiteral("-lpc_passes %1 ").arg(passes));
    }
    return table;
}

// Everything up to the custom arguments: the segment's items 1 to 9 and the preview's body alike.
QString settings_part(const SegmentInput& in) {
    // kBitrateVariable carries the compression level here, as FLAC has no bitrate menu. Level 8
    // with stereo begins "-c:a flac -compression_level 8 -ac 2 ". The custom arguments come last,
    // so a typed option follows the window's own of the same name and wins, as FFmpeg takes the
    // later one.
    return in.codec.encoder_fragment + in.choice(kBitrateVariable) + in.choice(kChannelVariable) +
           in.choice(kSampleRateVariable) + in.audio_filter_setting +
           spin_box_argument(in.value(kCoefficient), QStringLiteral("15"),
                             QStringLiteral("-lpc_coeff_precision")) +
           in.choice(kLpcType) + in.choice(kLpcPasses) + custom_cmd_input(in.value(kCustom));
}

CodecDescription make_flac() {
    CodecDescription codec;
    codec.label = QStringLiteral("FLAC");
    codec.title = QStringLiteral("FLAC Settings");
    codec.output_suffix = QStringLiteral(".flac");
    codec.kept_tags_fragment = kKeepTagsChaptersAndPngPicture;
    codec.save_type_label = QStringLiteral("FLAC");
    codec.encoder_fragment = QStringLiteral("-c:a flac ");
    codec.profile_section = QStringLiteral("FFMPEG FLAC - SETTINGS");
    codec.placement_flag = QStringLiteral("audio window - flac");
    codec.default_width = 650;
    codec.default_height = 550;
    // Rows 5, 8 and 9 are missing on purpose of layout: the advanced settings text and the custom
    // command keep their natural height, and the other rows share the spare space.
    codec.stretch_rows = {0, 1, 2, 3, 4, 6, 7, 10};

    // Made ahead of the list because text_left has to be set on the finished control before it is
    // copied in.
    ControlDescription compression =
        option_menu_control(kBitrateVariable, QStringLiteral("Compression Level :"), compression_choices(),
                            QStringLiteral("acodec_bitrate"), {0, 2}, {1, 2}, 15);
    compression.text_left = true;

    // The order and cells here place the controls in the window; the order of the arguments is
    // fixed in settings_part().
    codec.controls = {
        track_control({0, 0}, {1, 0}, 15),
        channel_control(channel_choices(), QStringLiteral("acodec_channel"), {0, 1}, {1, 1}, 15),
        compression,
        volume_control(QStringLiteral("volume"), {2, 0}, {3, 0}),
        samplerate_control(lossless_samplerate_choices(), {2, 1}, {3, 1}, 15),
        atempo_control(QStringLiteral("tempo"), {2, 2}, {3, 2}),
        dolby_pro_logic_ii_control({.row = 4, .column = 2, .pad_top = 20, .pad_bottom = 5}),
        option_menu_control(kLpcType, QStringLiteral("LPC Algorithm :"), lpc_type_choices(),
                            QStringLiteral("flac_lpc_type"), {6, 0}, {7, 0}, 15),
        spin_box_control(kCoefficient, QStringLiteral("LPC Coefficient Precision :"),
                         typed_whole_numbers(0, 15), QStringLiteral("flac_coefficient"),
                         LoadRule::WholeNumber, {6, 1}, {7, 1}, 13),
        option_menu_control(kLpcPasses, QStringLiteral("LPC Passes :"), lpc_passes_choices(),
                            QStringLiteral("flac_lpc_passes"), {6, 2}, {7, 2}, 15),
        custom_command_control(kCustom,
                               {.row = 8, .column = 0, .column_span = 2, .pad_top = 15, .align_left = true},
                               {.row = 9, .column = 0, .column_span = 3, .pad_bottom = 15}),
    };
    codec.static_texts = {advanced_settings_text(5)};
    codec.apply_cell = {10, 2};
    // FFmpeg ignores the empty argument the extra quote leaves after "-stats".
    codec.output_tail = OutputTail::FfmpegOptionsAndQuote;

    // The custom arguments stand before the fixed options here.
    codec.segment = [](const SegmentInput& in) { return settings_part(in) + kDropOtherStreams; };
    // The same text as the segment without kDropOtherStreams, so a setting added to
    // settings_part() shows up in both.
    codec.preview = [](const SegmentInput& in) { return settings_part(in); };
    return codec;
}

}  // namespace
}  // namespace flac_parts

const CodecDescription& flac_description() {
    // The first call builds the object and it lasts until the program ends, so the reference stays
    // valid for callers that keep it.
    static const CodecDescription codec = flac_parts::make_flac();
    return codec;
}

}  // namespace sonabrel
