#include "core/codecs/codec_descriptions.h"
#include "core/codecs/common_controls.h"
#include "core/codecs/lossless_options.h"
#include "core/codecs/segment_helpers.h"

namespace sonabrel {

// The codec's own parts sit in a namespace named after it, so that the codec files can share a
// translation unit (the unity build).
namespace alac_parts {
namespace {

const QString kCustom = QStringLiteral("alac_custom_cmd");
const QString kMinOrder = QStringLiteral("min_prediction_order");
const QString kMaxOrder = QStringLiteral("max_prediction_order");

ChoiceTable channel_choices() {
    return {{QStringLiteral("Original"), QString()},
            {QStringLiteral("1 (Mono)"), QStringLiteral("-ac 1 ")},
            {QStringLiteral("2 (Stereo)"), QStringLiteral("-ac 2 ")},
            {QStringLiteral("3"), QStringLiteral("-ac 3 ")},
            {QStringLiteral("4"), QStringLiteral("-ac 4 ")},
            {QStringLiteral("5.0 (Surround)"), QStringLiteral("-ac 5 ")},
            {QStringLiteral("5.1 (Surround)"), QStringLiteral("-ac 6 ")},
            {QStringLiteral("6.1 (Surround)"), QStringLiteral("-ac 7 ")},
            {QStringLiteral("7.1 (Surround)"), QStringLiteral("-ac 8 ")}};
}

// Items 1 to 7 of the segment, which the preview shows as they are. The encoder's own defaults
// (4 and 6) give no prediction arguments; the two orders are not compared with each other.
QString settings_part(const SegmentInput& in) {
    return in.codec.encoder_fragment + in.choice(kChannelVariable) + in.choice(kSampleRateVariable) +
           in.audio_filter_setting +
           spin_box_argument(in.value(kMinOrder), QStringLiteral("4"),
                             QStringLiteral("-min_prediction_order")) +
           spin_box_argument(in.value(kMaxOrder), QStringLiteral("6"),
                             QStringLiteral("-max_prediction_order")) +
           custom_cmd_input(in.value(kCustom));
}

CodecDescription make_alac() {
    CodecDescription codec;
    codec.label = QStringLiteral("ALAC");
    codec.title = QStringLiteral("ALAC Settings");
    codec.output_suffix = QStringLiteral(".m4a");
    codec.kept_tags_fragment = kKeepTagsChaptersAndPngPicture;
    codec.save_type_label = QStringLiteral("'AAC,' 'ALAC,'");
    codec.encoder_fragment = QStringLiteral("-c:a alac ");
    codec.profile_section = QStringLiteral("FFMPEG ALAC - SETTINGS");
    codec.placement_flag = QStringLiteral("audio window - alac");
    codec.default_width = 650;
    codec.default_height = 470;
    codec.stretch_rows = {0, 1, 2, 3, 4, 5, 6, 10};

    codec.controls = {
        track_control({0, 0}, {1, 0}, 15),
        channel_control(channel_choices(), QStringLiteral("acodec_channel"), {0, 1}, {1, 1}, 15),
        dolby_pro_logic_ii_control({.row = 0, .column = 2, .row_span = 2, .pad_top = 20, .pad_bottom = 5}),
        volume_control(QStringLiteral("volume"), {2, 0}, {3, 0}, 30, 0.5),
        samplerate_control(lossless_samplerate_choices(), {2, 1}, {3, 1}, 15),
        atempo_control(QStringLiteral("tempo"), {2, 2}, {3, 2}),
        spin_box_control(kMinOrder, QStringLiteral("Min-Prediction-Order :"), typed_whole_numbers(1, 30),
                         QStringLiteral("alac_min_prediction_order"), LoadRule::WholeNumber, {5, 0}, {6, 0},
                         13),
        spin_box_control(kMaxOrder, QStringLiteral("Max-Prediction-Order :"), typed_whole_numbers(1, 30),
                         QStringLiteral("alac_max_prediction_order"), LoadRule::WholeNumber, {5, 1}, {6, 1},
                         13),
        custom_command_control(kCustom,
                               {.row = 8, .column = 0, .column_span = 2, .pad_top = 15, .align_left = true},
                               {.row = 9, .column = 0, .column_span = 3, .pad_bottom = 15}),
    };
    codec.static_texts = {advanced_settings_text(4)};
    codec.apply_cell = {10, 2};
    codec.output_tail = OutputTail::FfmpegOptionsAndQuote;

    // The final form has one blank more before the fixed options than the other two; the command
    // reads the same to FFmpeg either way.
    codec.segment = [](const SegmentInput& in) {
        const QString gap = in.form == CommandForm::Final ? QStringLiteral(" ") : QString();
        return settings_part(in) + gap + kDropOtherStreams;
    };
    codec.preview = [](const SegmentInput& in) { return settings_part(in); };
    return codec;
}

}  // namespace
}  // namespace alac_parts

const CodecDescription& alac_description() {
    static const CodecDescription codec = alac_parts::make_alac();
    return codec;
}

}  // namespace sonabrel
