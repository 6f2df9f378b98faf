/*
 * Describes the DTS codec: its window, its profile keys and how its arguments are put together.
 * The mode menu steers everything: two modes copy the track, and the third encodes it with
 * bitrate, channels, sample rate and filter. Hooks follow that mode by greying out encoder
 * controls, reloading profile values when the encoder is chosen, and holding back a save in the
 * copy modes. The description is built once and shared by reference.
 */
#include "core/codecs/codec_descriptions.h"
#include "core/codecs/codec_profile.h"
#include "core/codecs/codec_rules.h"
#include "core/codecs/common_controls.h"
#include "core/codecs/segment_helpers.h"

#include <QCoreApplication>

namespace sonabrel {

// The codec's own parts sit in a namespace named after it, so that the codec files can share a
// translation unit (the unity build).
namespace dts_parts {
namespace {

const QString kMode = QStringLiteral("dts_settings");
const QString kBitrate = QStringLiteral("dts_bitrate_spinbox");
const QString kCustom = QStringLiteral("dts_custom_cmd");
// Serves as both menu label and comparison value, so encoder_mode keeps working if the wording
// changes.
const QString kEncoderMode = QStringLiteral("DTS Encoder");

ChoiceTable mode_choices() {
    // The first entry is the mode at opening. It uses a bitstream filter to strip the track down
    // to its DTS core without re-encoding, while the second copies the whole track.
    return {{QStringLiteral("Reduce to Core"), QStringLiteral("-bsf:a dca_core -c:a copy ")},
            {QStringLiteral("Extract HD Track"), QStringLiteral("-c:a copy ")},
            {kEncoderMode, QStringLiteral("-strict -2 -c:a dca ")}};
}

ChoiceTable channel_choices() {
    // The shared stereo label is needed here, because Dolby Pro Logic II is enabled by comparing
    // against it.
    return {{QStringLiteral("(Mono)"), QStringLiteral("-ac 1 ")}, {kStereoLabel, QStringLiteral("-ac 2 ")}};
}

ChoiceTable samplerate_choices() {
    // No argument at all, so no sample rate is requested from FFmpeg.
    ChoiceTable table{{QStringLiteral("Original"), QString()}};
    for (const char* rate : {"16000", "22050", "24000", "32000", "44100", "48000"}) {
        // "48000" becomes the label "48000 Hz" with the fragment "-ar 48000 ". The closing blank
        // separates it from the next argument.
        table.append(QString::fromLatin1(rate) + QStringLiteral(" Hz"),
                     QStringLiteral("-ar ") + QString::fromLatin1(rate) + QLatin1Char(' '));
    }
    return table;
}

ControlDescription bitrate_control() {
    // A stored bitrate of "768" loads as it is; "5000" lies outside the range and "768.5" is no
    // whole number, so both give way to the default.
    return spin_box_control(kBitrate, QStringLiteral("Bitrate :"), typed_whole_numbers(250, 3840),
                            QStringLiteral("dts_bitrate"), LoadRule::WholeNumber, Cell{2, 2}, Cell{3, 2}, 15);
}

bool encoder_mode(const SettingsState& state) {
    return state.value(kMode) == kEncoderMode;
}

// The controls that only the encoder mode uses; the copy modes take the track over as it is.
bool encoder_only(const QString& variable) {
    // The custom command entry is not listed, since its text goes into the copy modes too.
    return variable == kChannelVariable || variable == kSampleRateVariable || variable == kVolumeVariable ||
           variable == kBitrate || variable == kDolbyProLogicIIVariable;
}

QString encoder_part(const SegmentInput& in) {
    // With 768, stereo and the original rate this starts "-strict -2 -c:a dca -b:a 768k -ac 2 ",
    // followed by the filter and the custom arguments. Each fragment brings its own trailing
    // blank.
    return in.choice(kMode) + QStringLiteral("-b:a ") + in.value(kBitrate) + QStringLiteral("k ") +
           in.choice(kChannelVariable) + in.choice(kSampleRateVariable) + in.audio_filter_setting +
           custom_cmd_input(in.value(kCustom));
}

QString copy_part(const SegmentInput& in) {
    // Leaves out the audio filter, because FFmpeg cannot filter a stream it copies.
    return in.choice(kMode) + custom_cmd_input(in.value(kCustom));
}

// `dts_setting_choice_trace`: choosing the encoder brings back the profile's values, replacing
// what was changed since the opening.
QStringList mode_changed(const CodecDescription& codec, SettingsState& state, const QString& variable,
                         IniDocument& reader) {
    // Other controls, and a switch to a copy mode, leave the state as it is.
    if (variable != kMode || !encoder_mode(state)) {
        return {};
    }
    for (const QString& reloaded :
         {kChannelVariable, kVolumeVariable, kSampleRateVariable, kBitrate, kAtempoVariable}) {
        // Time modification is included although it is SaveOnly, so it goes from "Original" to the
        // profile's value here.
        reload_control(codec, state, reader, reloaded);
    }
    // The reload writes straight to the state without apply_change, so the channel rule is
    // repeated here. It must come after the loop, when the channel value is the reloaded one.
    if (!dolby_pro_logic_ii_enabled(state)) {
        state.set(kDolbyProLogicIIVariable, QString());
    }
    // Nothing has to go to the file at once; only the state was changed.
    return {};
}

CodecDescription make_dts() {
    CodecDescription codec;
    codec.label = QStringLiteral("DTS");
    codec.title = QStringLiteral("DTS Settings");
    codec.output_suffix = QStringLiteral(".dts");
    codec.save_type_label = QStringLiteral("DTS");
    codec.encoder_fragment = QStringLiteral("-c:a dts ");
    codec.profile_section = QStringLiteral("FFMPEG DTS - SETTINGS");
    codec.placement_flag = QStringLiteral("audio window - dts");
    codec.default_width = 550;
    codec.default_height = 420;
    codec.stretch_rows = {0, 1, 2, 3, 4, 5, 6, 7, 8};

    codec.controls = {
        track_control({0, 0}, {1, 0}),
        // Not saved: every opening starts by taking the core over.
        option_menu_control(kMode, QStringLiteral("DTS Settings :"), mode_choices(), QString(), {0, 1},
                            {1, 1}),
        channel_control(channel_choices(), QStringLiteral("dts_channel"), {0, 2}, {1, 2}),
        volume_control(QStringLiteral("ffmpeg_volume"), {2, 0}, {3, 0}),
        samplerate_control(samplerate_choices(), {2, 1}, {3, 1}),
        bitrate_control(),
        dolby_pro_logic_ii_control({.row = 4, .column = 0, .row_span = 2, .pad_top = 10, .pad_bottom = 3}),
        // The free cells beside Dolby Pro Logic II.
        atempo_control(QStringLiteral("tempo"), {4, 1}, {5, 1}),
        custom_command_control(kCustom, {.row = 7, .column = 0, .column_span = 2, .pad_top = 15},
                               {.row = 8, .column = 0, .column_span = 3, .pad_bottom = 10}),
    };
    codec.apply_cell = {9, 2};

    // Unlike the other codecs the custom arguments stand before the fixed options, which win.
    codec.segment = [](const SegmentInput& in) {
        // Both modes end with the shared option that drops other streams; the preview below leaves
        // it out.
        return (encoder_mode(in.state) ? encoder_part(in) : copy_part(in)) + kDropOtherStreams;
    };
    codec.preview = [](const SegmentInput& in) {
        return encoder_mode(in.state) ? encoder_part(in) : copy_part(in);
    };
    codec.adjust_view = [](const SettingsState& state, const QString& variable, ControlView& view) {
        // Only ever disables, so in encoder mode the shared stereo rule for Dolby Pro Logic II
        // still stands.
        if (encoder_only(variable) && !encoder_mode(state)) {
            view.enabled = false;
        }
    };
    codec.changed = [](SettingsState& state, const QString& variable, IniDocument& reader) {
        // Fetches the description when the hook runs. Calling dts_description() directly while
        // make_dts() is still building it would re-enter the static's initialisation, which is
        // undefined behaviour.
        return mode_changed(dts_description(), state, variable, reader);
    };
    codec.adjust_save = [](const SettingsState& state, ProfileWrite& write) {
        if (!encoder_mode(state)) {
            // With the list empty, save_profile puts no new values into the reader, so the encoder
            // settings held there survive a save in a copy mode.
            write.values.clear();
            write.information = QCoreApplication::translate(
                "Dts", "You can only save 'DTS' settings if 'DTS Settings' is set to 'Encoder'");
        }
    };
    return codec;
}

}  // namespace
}  // namespace dts_parts

const CodecDescription& dts_description() {
    // Built on the first call and kept until the program ends, so pointers handed out by the
    // registry stay valid.
    static const CodecDescription codec = dts_parts::make_dts();
    return codec;
}

}  // namespace sonabrel
