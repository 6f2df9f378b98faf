/*
 * Describes the E-AC3 codec: the controls of its settings window, the choice tables behind them,
 * and two functions that turn the current values into FFmpeg arguments. A control and its argument
 * meet through the variable name, declared on the control and looked up again when the text is
 * built, so the two spellings must agree. Fragments are joined without a separator and therefore
 * carry their own trailing blank. eac3_description() builds the description on its first call and
 * returns that same object afterwards.
 */
#include "core/codecs/codec_descriptions.h"
#include "core/codecs/common_controls.h"
#include "core/codecs/segment_helpers.h"

namespace sonabrel {

// The codec's own parts sit in a namespace named after it, so that the codec files can share a
// translation unit (the unity build).
namespace eac3_parts {
namespace {

const QString kSection = QStringLiteral("FFMPEG E-AC3 - SETTINGS");
// The bitrate and custom command controls are declared under these names, and settings_part()
// reads them back through the same constants.
const QString kBitrate = QStringLiteral("eac3_spinbox");
const QString kCustom = QStringLiteral("eac3_custom_cmd");

// The encoder's own options, in command order: option menus give their fragment, spin boxes give
// "<option> <value> " always (their "-1" means "let the encoder decide" and is passed on as it is).
struct AdvancedOption {
    const char* variable;
    const char* option;  // empty for option menus
};

// Row order is command order, whatever the window looks like. An advanced control without a row
// here would show in the window but add nothing to the command, so a new one needs an entry in
// both places, spelled alike.
const AdvancedOption kAdvanced[] = {
    {"per_frame_metadata", ""},
    {"eac3_mixing_level", "-mixing_level"},
    {"room_type", ""},
    {"copyright_bit", "-copyright"},
    {"dialogue_level", "-dialnorm"},
    {"dolby_surround_mode", ""},
    {"original_bit_stream", "-original"},
    {"downmix_mode", ""},
    {"lt_rt_center_mix", "-ltrt_cmixlev"},
    {"lt_rt_surround_mix", "-ltrt_surmixlev"},
    {"lo_ro_center_mix", "-loro_cmixlev"},
    {"lo_ro_surround_mix", "-loro_surmixlev"},
    {"dolby_surround_ex_mode", ""},
    {"dolby_headphone_mode", ""},
    {"a_d_converter_type", ""},
    {"stereo_rematrixing", ""},
    {"channel_coupling", "-channel_coupling"},
    {"cpl_start_band", "-cpl_start_band"},
};

// 64k, 96k, 160k, 128k (in this order), then steps of 32k from 192k to 960k and from 1056k to
// 2528k; each value keeps the blank that separates it from the next fragment.
QStringList bitrate_values() {
    QStringList values = {QStringLiteral("64k "), QStringLiteral("96k "), QStringLiteral("160k "),
                          QStringLiteral("128k ")};
    // This loop gives 25 values and the next one 47, which makes 76 with the four above. The jump
    // from 960 to 1056 leaves out 992k and 1024k.
    for (int rate = 192; rate <= 960; rate += 32) {
        values << QStringLiteral("%1k ").arg(rate);
    }
    for (int rate = 1056; rate <= 2528; rate += 32) {
        values << QStringLiteral("%1k ").arg(rate);
    }
    return values;
}

// The label names a layout, the fragment just a channel count with the LFE included: "2.1" becomes
// "-ac 3 " and "5.1" becomes "-ac 6 ". "Original" adds no option and leaves the count to FFmpeg.
ChoiceTable channel_choices() {
    return {{QStringLiteral("Original"), QString()},
            {QStringLiteral("1 (Mono)"), QStringLiteral("-ac 1 ")},
            {QStringLiteral("2 (Stereo)"), QStringLiteral("-ac 2 ")},
            {QStringLiteral("2.1 (Stereo)"), QStringLiteral("-ac 3 ")},
            {QStringLiteral("4.0 (Quad)"), QStringLiteral("-ac 4 ")},
            {QStringLiteral("5.0 (Quad)"), QStringLiteral("-ac 5 ")},
            {QStringLiteral("5.1 (Surround)"), QStringLiteral("-ac 6 ")}};
}

ChoiceTable samplerate_choices() {
    return {{QStringLiteral("Original"), QString()},
            {QStringLiteral("32000 Hz"), QStringLiteral("-ar 32000 ")},
            {QStringLiteral("44100 Hz"), QStringLiteral("-ar 44100 ")},
            {QStringLiteral("48000 Hz"), QStringLiteral("-ar 48000 ")}};
}

// "Default" gives nothing; the other labels give "<option> <value> " in turn.
ChoiceTable default_and(const QString& option, const QStringList& labels, const QStringList& values) {
    ChoiceTable table;
    table.append(QStringLiteral("Default"), QString());
    // Labels and values pair up by index and the loop runs over the labels, so values must be at
    // least as long or at() reads past its end. With "-room_type", the label "Large" and the value
    // "1", the row gives "-room_type 1 ".
    for (int i = 0; i < labels.size(); ++i) {
        table.append(labels.at(i), option + QLatin1Char(' ') + values.at(i) + QLatin1Char(' '));
    }
    return table;
}

ChoiceTable true_false(const QString& option) {
    return default_and(option, {QStringLiteral("True"), QStringLiteral("False")},
                       {QStringLiteral("true"), QStringLiteral("false")});
}

// "Not Indicated", "On", "Off" are the encoder's 0, 2 and 1.
ChoiceTable indicated_on_off(const QString& option, const QStringList& extra_labels = {},
                             const QStringList& extra_values = {}) {
    // Extra entries go behind the three fixed ones and need as many values as labels. For
    // "-dsurex_mode" the one extra label sits in the fifth row, after "Default", and gives
    // "-dsurex_mode 3 ".
    return default_and(
        option,
        QStringList{QStringLiteral("Not Indicated"), QStringLiteral("On"), QStringLiteral("Off")} +
            extra_labels,
        QStringList{QStringLiteral("0"), QStringLiteral("2"), QStringLiteral("1")} + extra_values);
}

ControlDescription spin_box(const QString& variable, const QString& label, const QString& key, double from,
                            double to, bool decimal, Cell label_cell, Cell cell) {
    // The decimal flag switches the step, the number of decimals and the load rule together, so a
    // box that works in tenths is not loaded as a whole number.
    return spin_box_control(
        variable, label, SpinBoxRange{from, to, decimal ? 0.1 : 1.0, decimal ? 1 : 0, {}, true, false}, key,
        decimal ? LoadRule::OneDecimal : LoadRule::WholeNumber, label_cell, cell, 10);
}

// The numeric range is left at 0 to 0 because the values come from the list. AppendBlank matters
// because settings_part() puts the next fragment straight behind the bitrate: without the blank,
// "640k" and "-ac 6 " would run together as "640k-ac 6 ".
ControlDescription bitrate_control() {
    // The file loses the value's trailing blank.
    return spin_box_control(
        kBitrate, QStringLiteral("Bitrate :"), SpinBoxRange{0, 0, 1, 0, bitrate_values(), true, false},
        QStringLiteral("e-ac3_bitrate"), LoadRule::AppendBlank, Cell{0, 2}, Cell{1, 2}, 10);
}

// The advanced block: three controls a row pair, each label above its control.
QList<ControlDescription> advanced_controls() {
    // Pair 0 puts its labels in row 5 and its controls in row 6; pair 5, the last one used, takes
    // rows 15 and 16 and so stays above the custom command in row 20.
    auto label = [](int pair, int column) { return Cell{5 + 2 * pair, column}; };
    auto place = [](int pair, int column) { return Cell{6 + 2 * pair, column}; };
    auto menu = [&](const char* variable, const char* text, ChoiceTable choices, const char* key, int pair,
                    int column) {
        return option_menu_control(QString::fromLatin1(variable), QString::fromLatin1(text),
                                   std::move(choices), QString::fromLatin1(key), label(pair, column),
                                   place(pair, column));
    };
    auto whole = [&](const char* variable, const char* text, const char* key, int from, int to, int pair,
                     int column) {
        return spin_box(QString::fromLatin1(variable), QString::fromLatin1(text), QString::fromLatin1(key),
                        from, to, false, label(pair, column), place(pair, column));
    };
    auto mix = [&](const char* variable, const char* text, const char* key, int pair, int column) {
        return spin_box(QString::fromLatin1(variable), QString::fromLatin1(text), QString::fromLatin1(key),
                        -1, 1, true, label(pair, column), place(pair, column));
    };
    // The last two numbers of an entry are its row pair and column. Moving a control here changes
    // the window and not the command, whose order comes from kAdvanced. The "e-ac3_" strings are
    // separate from the variable names, and the two do not follow one pattern:
    // "stereo_rematrixing" goes with "e-ac3_dolby_stereo_rematrixing".
    return {
        menu("per_frame_metadata", "Per Frame Metadata :", true_false(QStringLiteral("-per_frame_metadata")),
             "e-ac3_per_frame_metadata", 0, 0),
        whole("eac3_mixing_level", "Mixing Level :", "e-ac3_mixing_level", -1, 111, 0, 1),
        menu("room_type", "Room Type :",
             default_and(QStringLiteral("-room_type"),
                         {QStringLiteral("Not Indicated"), QStringLiteral("Large"), QStringLiteral("Small")},
                         {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")}),
             "e-ac3_room_type", 0, 2),
        whole("copyright_bit", "Copyright Bit :", "e-ac3_copyright_bit", -1, 1, 1, 0),
        whole("dialogue_level", "Dialogue Level (dB) :", "e-ac3_dialogue_level", -31, -1, 1, 1),
        menu("dolby_surround_mode", "Dolby Surround Mode :", indicated_on_off(QStringLiteral("-dsur_mode")),
             "e-ac3_surround_mode", 1, 2),
        whole("original_bit_stream", "Original Bit Stream :", "e-ac3_original_bitstream", -1, 1, 2, 0),
        menu(
            "downmix_mode", "Stereo Downmix Mode :",
            default_and(QStringLiteral("-dmix_mode"),
                        {QStringLiteral("Not Indicated"), QStringLiteral("Lt/RT Downmix"),
                         QStringLiteral("Lo/Ro Downmix"), QStringLiteral("Dolby Pro Logic II")},
                        {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}),
            "e-ac3_downmix_mode", 2, 1),
        mix("lt_rt_center_mix", "Lt/Rt Center\nMix Level :", "e-ac3_lt_rt_center_mix", 2, 2),
        mix("lt_rt_surround_mix", "Lt/Rt Surround\nMix Level :", "e-ac3_lt_rt_surround_mix", 3, 0),
        mix("lo_ro_center_mix", "Lo/Ro Center\nMix Level :", "e-ac3_lo_ro_center_mix", 3, 1),
        mix("lo_ro_surround_mix", "Lo/Ro Surround\nMix Level :", "e-ac3_lo_ro_surround_mix", 3, 2),
        menu("dolby_surround_ex_mode", "Dolby Surround EX Mode :",
             indicated_on_off(QStringLiteral("-dsurex_mode"), {QStringLiteral("Dolby Pro Login IIz")},
                              {QStringLiteral("3")}),
             "e-ac3_dolby_surround_ex_mode", 4, 0),
        menu("dolby_headphone_mode", "Dolby Headphone Mode :",
             indicated_on_off(QStringLiteral("-dheadphone_mode")), "e-ac3_dolby_headphone_mode", 4, 1),
        menu(
            "a_d_converter_type", "A/D Converter Type :",
            default_and(QStringLiteral("-ad_conv_type"), {QStringLiteral("Standard"), QStringLiteral("HDCD")},
                        {QStringLiteral("0"), QStringLiteral("1")}),
            "e-ac3_a_d_converter_type", 4, 2),
        menu("stereo_rematrixing", "Stereo Rematrixing :", true_false(QStringLiteral("-stereo_rematrixing")),
             "e-ac3_dolby_stereo_rematrixing", 5, 0),
        whole("channel_coupling", "Channel Coupling :", "e-ac3_channel_coupling", -1, 1, 5, 1),
        whole("cpl_start_band", "Coupling Start Band :", "e-ac3_cpl_start_band", -1, 15, 5, 2),
    };
}

QString advanced_part(const SegmentInput& in) {
    QString text;
    for (const AdvancedOption& option : kAdvanced) {
        const QString variable = QString::fromLatin1(option.variable);
        // A menu's choice is already a complete fragment, or empty for "Default". A spin box holds
        // a bare number, so the option name goes in front: a dialogue level of -31 gives
        // "-dialnorm -31 ". With the menus on "Default", the ten spin box options still appear.
        if (*option.option == '\0') {
            text += in.choice(variable);
        } else {
            text +=
                QString::fromLatin1(option.option) + QLatin1Char(' ') + in.value(variable) + QLatin1Char(' ');
        }
    }
    return text;
}

// Items shared by the segment and the preview: encoder, bitrate, channels, sample rate, filter, the
// custom arguments (in the middle, so later advanced options win over typed ones) and the advanced
// options.
QString settings_part(const SegmentInput& in) {
    // No blank is added after the bitrate, since its value brings one. With 640k and 5.1 chosen,
    // the text begins "-c:a eac3 -b:a 640k -ac 6 ".
    return in.codec.encoder_fragment + QStringLiteral("-b:a ") + in.value(kBitrate) +
           in.choice(kChannelVariable) + in.choice(kSampleRateVariable) + in.audio_filter_setting +
           custom_cmd_input(in.value(kCustom)) + advanced_part(in);
}

CodecDescription make_eac3() {
    CodecDescription codec;
    codec.label = QStringLiteral("E-AC3");
    codec.title = QStringLiteral("E-AC3 Settings");
    codec.output_suffix = QStringLiteral(".eac3");
    codec.save_type_label = QStringLiteral("E-AC3");
    codec.encoder_fragment = QStringLiteral("-c:a eac3 ");
    codec.profile_section = kSection;
    codec.placement_flag = QStringLiteral("audio window - e-ac3");
    codec.default_width = 850;
    codec.default_height = 800;
    for (int row = 0; row <= 21; ++row) {
        codec.stretch_rows << row;
    }

    // The basic controls fill rows 0 to 3, with the labels above their controls. Row 4 is left to
    // the heading below, the advanced block starts at row 5, and the custom command closes the
    // window in rows 20 and 21.
    codec.controls = {
        track_control({0, 0}, {1, 0}),
        channel_control(channel_choices(), QStringLiteral("e-ac3_channel"), {0, 1}, {1, 1}),
        bitrate_control(),
        volume_control(QStringLiteral("e-ac3_volume"), {2, 0}, {3, 0}),
        samplerate_control(samplerate_choices(), {2, 1}, {3, 1}),
        atempo_control(QStringLiteral("tempo"), {2, 2}, {3, 2}),
    };
    codec.controls += advanced_controls();
    codec.controls << custom_command_control(kCustom,
                                             {.row = 20, .column = 0, .column_span = 2, .pad_top = 10},
                                             {.row = 21, .column = 0, .column_span = 3, .pad_bottom = 10});
    codec.static_texts = {
        {advanced_settings_heading(30) + QStringLiteral("\n *All settings are set to default below*"),
         {.row = 4, .column = 0, .column_span = 3},
         true},
    };
    codec.apply_cell = {22, 2};
    // No Dolby Pro Logic II control is declared above, and the filter variant has to match that.
    codec.filter_variant = FilterVariant::WithoutDolbyProLogicII;

    // Only the single job drops the input's global metadata; the last-used and batch forms keep it.
    codec.segment = [](const SegmentInput& in) {
        // The second tail drops subtitles, video and chapters. The settings before it are the same
        // in both forms.
        const QString closing =
            in.form == CommandForm::Final ? kDropOtherStreams : QStringLiteral("-sn -vn -map_chapters -1 ");
        return settings_part(in) + closing;
    };
    // The preview shows the settings without the closing options, so it is not the full segment.
    codec.preview = [](const SegmentInput& in) { return settings_part(in); };
    return codec;
}

}  // namespace
}  // namespace eac3_parts

const CodecDescription& eac3_description() {
    // The static is built once, even with several threads calling, and lives until the program
    // ends, so callers may keep the reference. A call from another file's static initialiser could
    // come before the string constants above are set up.
    static const CodecDescription codec = eac3_parts::make_eac3();
    return codec;
}

}  // namespace sonabrel
