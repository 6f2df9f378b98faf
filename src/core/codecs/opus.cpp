/*
 * Describes the Opus encoder to the rest of the program as one CodecDescription, built on first
 * use and then shared. The choice tables pair each menu label with the FFmpeg fragment it stands
 * for, and the controls place those menus on the window's grid and tie them to profile keys. When
 * a command is needed, the segment and preview functions look up the chosen labels and join the
 * fragments. Each fragment carries its own trailing blank or is empty, so the joining adds no
 * separators. A new option therefore needs a table or control, an entry in the controls list and a
 * place in both command functions.
 */
#include "core/codecs/codec_descriptions.h"
#include "core/codecs/common_controls.h"
#include "core/codecs/segment_helpers.h"

namespace sonabrel {

// The codec's own parts sit in a namespace named after it, so that the codec files can share a
// translation unit (the unity build).
namespace opus_parts {
namespace {

// The VBR, application, frame duration and packet loss names serve both as the control's variable
// and as its key in the saved profile, so changing one of these strings also cuts the link to
// profiles already written.
const QString kVbr = QStringLiteral("acodec_vbr");
const QString kApplication = QStringLiteral("acodec_application");
const QString kMappingFamily = QStringLiteral("opus_mapping_family");
const QString kFrameDuration = QStringLiteral("frame_duration");
const QString kPacketLoss = QStringLiteral("packet_loss");
const QString kCustom = QStringLiteral("opus_custom_cmd");

ChoiceTable bitrate_choices() {
    ChoiceTable table;
    for (const char* rate : {"6k", "8k", "16k", "24k", "40k", "48k", "64k", "96k", "112k", "128k", "160k",
                             "192k", "256k", "320k", "448k", "510k"}) {
        const QString label = QString::fromLatin1(rate);
        // "128k" becomes "-b:a 128k ", with the label doubling as the value FFmpeg reads.
        table.append(label, QStringLiteral("-b:a ") + label + QLatin1Char(' '));
    }
    return table;
}

ChoiceTable channel_choices() {
    // There is no "Original" entry here, so every choice sets the channel count. The number counts
    // the low-frequency channel too: 5.1 is "-ac 6 " and 7.1 is "-ac 8 ".
    return {{QStringLiteral("1 (Mono)"), QStringLiteral("-ac 1 ")},
            {QStringLiteral("2 (Stereo)"), QStringLiteral("-ac 2 ")},
            {QStringLiteral("5.0 (Surround)"), QStringLiteral("-ac 5 ")},
            {QStringLiteral("5.1 (Surround)"), QStringLiteral("-ac 6 ")},
            {QStringLiteral("6.1 (Surround)"), QStringLiteral("-ac 7 ")},
            {QStringLiteral("7.1 (Surround)"), QStringLiteral("-ac 8 ")}};
}

ChoiceTable samplerate_choices() {
    ChoiceTable table{{QStringLiteral("Original"), QString()}};
    // These five are the sample rates Opus itself works with, which is why 44100 is absent from
    // the list.
    for (const char* rate : {"8000", "12000", "16000", "24000", "48000"}) {
        table.append(QString::fromLatin1(rate) + QStringLiteral(" Hz"),
                     QStringLiteral("-ar ") + QString::fromLatin1(rate) + QLatin1Char(' '));
    }
    return table;
}

ChoiceTable vbr_choices() {
    // The empty fragment leaves variable bit rate to the encoder, which has it on by default; only
    // the two departures from that need an option.
    return {{QStringLiteral("VBR: On"), QString()},
            {QStringLiteral("VBR: Off"), QStringLiteral("-vbr 0 ")},
            {QStringLiteral("VBR: Constrained"), QStringLiteral("-vbr 2 ")}};
}

ChoiceTable application_choices() {
    return {{QStringLiteral("Audio"), QString()},
            {QStringLiteral("VoIP"), QStringLiteral("-application 2048 ")},
            {QStringLiteral("Low Delay"), QStringLiteral("-application 2051 ")}};
}

ChoiceTable mapping_family_choices() {
    return {{QStringLiteral("Mapping -1: Auto"), QString()},
            {QStringLiteral("Mapping 0: Mono/Stereo"), QStringLiteral("-mapping_family 0 ")},
            {QStringLiteral("Mapping 1: Multi-Channel"), QStringLiteral("-mapping_family 1 ")}};
}

ControlDescription spin_box(const QString& variable, const QString& label, const QString& key,
                            SpinBoxRange range, LoadRule load, int column) {
    // The label goes in row 8 and the box right below it in row 9, so the spin boxes line up with
    // the application menu in the first column.
    return spin_box_control(variable, label, std::move(range), key, load, Cell{8, column}, Cell{9, column},
                            13);
}

// The nine frame durations the encoder takes, in milliseconds.
SpinBoxRange frame_durations() {
    // The durations are listed one by one because no single step yields them: they double from 2.5
    // to 40, then rise by 20 up to 120. The two leading zeros are the numeric range, which carries
    // no information here.
    return SpinBoxRange{0,
                        0,
                        1,
                        0,
                        {QStringLiteral("2.5"), QStringLiteral("5"), QStringLiteral("10"),
                         QStringLiteral("20"), QStringLiteral("40"), QStringLiteral("60"),
                         QStringLiteral("80"), QStringLiteral("100"), QStringLiteral("120")},
                        true,
                        true};
}

// Bitrate, channels and VBR: the segment and the preview give them in different orders.
QString advanced_part(const SegmentInput& in) {
    // Packet loss and frame duration are written even at their defaults, for example "-packet_loss
    // 0 -frame_duration 20 ". Their values come straight from the state without a table, so the
    // blanks around them are added here, and both boxes must hold a value for the option names to
    // have an argument.
    return in.choice(kApplication) + in.choice(kMappingFamily) + QStringLiteral("-packet_loss ") +
           in.value(kPacketLoss) + QStringLiteral(" -frame_duration ") + in.value(kFrameDuration) +
           QLatin1Char(' ') + in.choice(kSampleRateVariable) + in.audio_filter_setting;
}

CodecDescription make_opus() {
    CodecDescription codec;
    codec.label = QStringLiteral("Opus");
    codec.title = QStringLiteral("Opus Settings");
    codec.output_suffix = QStringLiteral(".opus");
    codec.kept_tags_fragment = kKeepTagsAndChapters;
    codec.save_type_label = QStringLiteral("Opus");
    codec.encoder_fragment = QStringLiteral("-c:a libopus ");
    codec.profile_section = QStringLiteral("FFMPEG Opus - SETTINGS");
    codec.placement_flag = QStringLiteral("audio window - opus");
    codec.default_width = 650;
    codec.default_height = 580;
    // Rows 10 to 12, the dashed line and the custom command with its label, are left out so that
    // they don't take part in the stretching; row 13 holds the Apply button.
    codec.stretch_rows = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 13};

    // Built ahead of the list because text_left is set on the finished control and is not an
    // argument of the builder.
    ControlDescription mapping_family =
        option_menu_control(kMappingFamily, QStringLiteral("Mapping Family :"), mapping_family_choices(),
                            QStringLiteral("mapping_family"), {4, 1}, {5, 1}, 10);
    mapping_family.text_left = true;

    // Where a control has a label, its cell comes first and the widget's cell second, one row
    // below. The Dolby check button has no separate label, so it spans rows 4 and 5 to match its
    // neighbours.
    codec.controls = {
        track_control({0, 0}, {1, 0}),
        channel_control(channel_choices(), QStringLiteral("acodec_channel"), {0, 1}, {1, 1}),
        option_menu_control(kBitrateVariable, QStringLiteral("Quality :"), bitrate_choices(),
                            QStringLiteral("opus_bitrate"), {0, 2}, {1, 2}),
        volume_control(QStringLiteral("ffmpeg_volume"), {.row = 2, .column = 0, .pad_bottom = 10}, {3, 0}),
        option_menu_control(kVbr, QStringLiteral("VBR :"), vbr_choices(), kVbr, {2, 1}, {3, 1}),
        samplerate_control(samplerate_choices(), {2, 2}, {3, 2}),
        dolby_pro_logic_ii_control({.row = 4, .column = 0, .row_span = 2, .pad_top = 15, .pad_bottom = 5}),
        mapping_family,
        // The free cells of the last column beside the mapping family.
        atempo_control(QStringLiteral("tempo"), {4, 2}, {5, 2}),
        option_menu_control(kApplication, QStringLiteral("Application:\n*Default is 'Audio'*"),
                            application_choices(), kApplication, {8, 0}, {9, 0}),
        spin_box(kFrameDuration, QStringLiteral("Frame Duration:\n*Default is '20'*"), kFrameDuration,
                 frame_durations(), LoadRule::AsIs, 1),
        spin_box(kPacketLoss, QStringLiteral("Packet Loss:\n*Default is '0'*"), kPacketLoss,
                 SpinBoxRange{0, 100, 1, 0, {}, true, true}, LoadRule::WholeNumber, 2),
        custom_command_control(kCustom, {.row = 11, .column = 0, .column_span = 2, .pad_top = 10},
                               {.row = 12, .column = 0, .column_span = 3, .pad_bottom = 15}),
    };
    // The heading in row 7 and the dashed line in row 10 frame the advanced controls in rows 8 and
    // 9. The line is 47 dashes joined by blanks, 93 characters in all.
    codec.static_texts = {
        {advanced_settings_heading(20), {.row = 7, .column = 0, .column_span = 3}, true},
        {QStringList(47, QStringLiteral("-")).join(QLatin1Char(' ')),
         {.row = 10, .column = 0, .column_span = 3},
         true},
    };
    codec.apply_cell = {13, 2};

    // With VBR off, 128k, stereo and the other settings at their defaults, the text starts "-c:a
    // libopus -vbr 0 -b:a 128k -ac 2 -packet_loss 0 -frame_duration 20 ". The custom command comes
    // last, after the fragment that drops the other streams, so typed options follow the generated
    // ones.
    codec.segment = [](const SegmentInput& in) {
        return in.codec.encoder_fragment + in.choice(kVbr) + in.choice(kBitrateVariable) +
               in.choice(kChannelVariable) + advanced_part(in) + kDropOtherStreams +
               custom_cmd_input(in.value(kCustom));
    };
    // The same settings read "-c:a libopus -b:a 128k -ac 2 -vbr 0 " here, and the fragment that
    // drops the other streams is not shown. Options that belong in both texts are best added to
    // advanced_part().
    codec.preview = [](const SegmentInput& in) {
        return in.codec.encoder_fragment + in.choice(kBitrateVariable) + in.choice(kChannelVariable) +
               in.choice(kVbr) + advanced_part(in) + custom_cmd_input(in.value(kCustom));
    };
    return codec;
}

}  // namespace
}  // namespace opus_parts

const CodecDescription& opus_description() {
    // A function-local static is built once, on the first call, and lives until the program ends,
    // so callers may keep the reference. The build reads the string constants above, so the first
    // call must come after they are initialized.
    static const CodecDescription codec = opus_parts::make_opus();
    return codec;
}

}  // namespace sonabrel
