#include "core/codecs/codec_descriptions.h"
#include "core/codecs/codec_profile.h"
#include "core/codecs/common_controls.h"
#include "core/codecs/segment_helpers.h"

#include <algorithm>

namespace sonabrel {

// The codec's own parts sit in a namespace named after it, so that the codec files can share a
// translation unit (the unity build).
namespace mp3_parts {
namespace {

const QString kSection = QStringLiteral("FFMPEG MP3 - SETTINGS");
const QString kVbr = QStringLiteral("mp3_vbr");
const QString kAbr = QStringLiteral("mp3_abr");
const QString kVbrOn = QStringLiteral("-q:a");
const QString kCustom = QStringLiteral("mp3_custom_cmd");
const QString kVbrLabelKey = QStringLiteral("acodec_bitrate_vbr");
const QString kCbrAbrLabelKey = QStringLiteral("acodec_bitrate_cbr_abr");
const QString kDefaultQuality = QStringLiteral("VBR: -V 0");
const QString kDefaultBitrate = QStringLiteral("192k");

ChoiceTable quality_choices() {
    ChoiceTable table;
    for (int level = 0; level <= 7; ++level) {
        table.append(QStringLiteral("VBR: -V %1").arg(level), QStringLiteral("-q:a %1 ").arg(level));
    }
    return table;
}

ChoiceTable bitrate_choices() {
    ChoiceTable table;
    for (const char* rate : {"8k", "16k", "24k", "32k", "40k", "48k", "64k", "80k", "96k", "112k", "128k",
                             "160k", "192k", "224k", "256k", "320k"}) {
        const QString label = QString::fromLatin1(rate);
        table.append(label, QStringLiteral("-b:a ") + label + QLatin1Char(' '));
    }
    return table;
}

ChoiceTable channel_choices() {
    return {{QStringLiteral("Original"), QString()},
            {QStringLiteral("1 (Mono)"), QStringLiteral("-ac 1 ")},
            {QStringLiteral("2 (Stereo)"), QStringLiteral("-ac 2 ")}};
}

ChoiceTable samplerate_choices() {
    ChoiceTable table{{QStringLiteral("Original"), QString()}};
    for (const char* rate :
         {"8000", "11025", "12000", "16000", "22050", "24000", "32000", "44100", "48000"}) {
        table.append(QString::fromLatin1(rate) + QStringLiteral(" Hz"),
                     QStringLiteral("-ar ") + QString::fromLatin1(rate) + QLatin1Char(' '));
    }
    return table;
}

ControlDescription mode_check_button(const QString& variable, const QString& on, const QString& off,
                                     int column) {
    return check_button_control(variable, variable == kVbr ? QStringLiteral("VBR") : QStringLiteral("ABR"),
                                on, off, variable, LoadRule::AsIs,
                                Cell{.row = 4, .column = column, .pad_top = 15, .pad_bottom = 3}, 12);
}

bool vbr_on(const SettingsState& state) {
    return state.value(kVbr) == kVbrOn;
}

const ChoiceTable& rate_choices(bool vbr) {
    static const ChoiceTable quality = quality_choices();
    static const ChoiceTable bitrate = bitrate_choices();
    return vbr ? quality : bitrate;
}

// `update_cfg_mp3`: the two mode keys go into the window's reader and, through the returned keys,
// to the file at once.
QStringList update_cfg_mp3(const CodecDescription& codec, const SettingsState& state, IniDocument& reader) {
    for (const QString& variable : {kVbr, kAbr}) {
        reader.set(kSection, variable, stored_value(*codec.control(variable), state.value(variable)));
    }
    return {kVbr, kAbr};
}

// `mp3_bitrate_type`: each mode shows its stored label (or its default), never the one chosen in the
// other mode. VBR turns ABR off; leaving VBR brings ABR back as the reader holds it.
QStringList mp3_bitrate_type(const CodecDescription& codec, SettingsState& state, IniDocument& reader) {
    const bool vbr = vbr_on(state);
    if (vbr) {
        state.set(kAbr, QString());
    } else {
        const ControlDescription& abr = *codec.control(kAbr);
        state.set(kAbr, loaded_value(abr, reader.value_or(kSection, kAbr)).value_or(QString()));
    }
    const QString stored = reader.value_or(kSection, vbr ? kVbrLabelKey : kCbrAbrLabelKey);
    state.set(kBitrateVariable,
              rate_choices(vbr).contains(stored) ? stored : (vbr ? kDefaultQuality : kDefaultBitrate));
    return update_cfg_mp3(codec, state, reader);
}

CodecDescription make_mp3() {
    CodecDescription codec;
    codec.label = QStringLiteral("MP3");
    codec.title = QStringLiteral("MP3 Settings");
    codec.output_suffix = QStringLiteral(".mp3");
    codec.kept_tags_fragment = kKeepTagsChaptersAndPicture;
    codec.save_type_label = QStringLiteral("MP3");
    codec.encoder_fragment = QStringLiteral("-c:a libmp3lame ");
    codec.profile_section = kSection;
    codec.placement_flag = QStringLiteral("audio window - mp3");
    codec.default_width = 550;
    codec.default_height = 360;
    codec.stretch_rows = {0, 1, 2, 3, 4, 5, 6};

    // The rate menu's label and table follow the VBR mode (adjust_view); it is filled from the mode's
    // own key when the mode is set, and `acodec_bitrate` is only written.
    ControlDescription rate =
        option_menu_control(kBitrateVariable, QStringLiteral("Quality :"), quality_choices(),
                            QStringLiteral("acodec_bitrate"), {2, 1}, {3, 1});
    rate.use = ProfileUse::SaveOnly;
    rate.initial = kDefaultQuality;

    ControlDescription abr = mode_check_button(kAbr, QStringLiteral("-abr 1 "), QString(), 2);
    // The file loses the value's trailing blank.
    abr.load = LoadRule::AppendBlank;

    codec.controls = {
        track_control({0, 0}, {1, 0}),
        channel_control(channel_choices(), QStringLiteral("acodec_channel"), {0, 1}, {1, 1}),
        samplerate_control(samplerate_choices(), {0, 2}, {1, 2}),
        rate,
        volume_control(QStringLiteral("ffmpeg_volume"), {2, 2}, {3, 2}),
        // The free cells of the first column.
        atempo_control(QStringLiteral("tempo"), {2, 0}, {3, 0}),
        dolby_pro_logic_ii_control({.row = 4, .column = 0, .pad_top = 15, .pad_bottom = 3}),
        mode_check_button(kVbr, kVbrOn, QStringLiteral("off"), 1),
        abr,
        custom_command_control(kCustom,
                               {.row = 5, .column = 0, .column_span = 2, .pad_top = 10, .align_left = true},
                               {.row = 6, .column = 0, .column_span = 3, .pad_bottom = 15}),
    };
    codec.apply_cell = {7, 2};

    codec.segment = [](const SegmentInput& in) {
        return in.codec.encoder_fragment +
               rate_choices(vbr_on(in.state)).fragment(in.value(kBitrateVariable)) +
               in.choice(kChannelVariable) + in.value(kAbr) + in.choice(kSampleRateVariable) +
               in.audio_filter_setting + kDropOtherStreams + custom_cmd_input(in.value(kCustom));
    };
    codec.preview = [](const SegmentInput& in) {
        return in.codec.encoder_fragment +
               rate_choices(vbr_on(in.state)).fragment(in.value(kBitrateVariable)) +
               in.choice(kChannelVariable) + in.value(kAbr) + in.choice(kSampleRateVariable) +
               in.audio_filter_setting + custom_cmd_input(in.value(kCustom));
    };
    codec.adjust_view = [](const SettingsState& state, const QString& variable, ControlView& view) {
        const bool vbr = vbr_on(state);
        if (variable == kBitrateVariable) {
            view.label = vbr ? QStringLiteral("Quality :") : QStringLiteral("Bitrate :");
            view.choices = rate_choices(vbr);
        } else if (variable == kAbr) {
            view.enabled = !vbr;
        }
    };
    codec.opened = [](SettingsState& state, IniDocument& reader) {
        return mp3_bitrate_type(mp3_description(), state, reader);
    };
    // `mp3_abr_toggle`: every write of the ABR value, the user's included, is stored at once.
    codec.changed = [](SettingsState& state, const QString& variable, IniDocument& reader) {
        if (variable == kVbr) {
            return mp3_bitrate_type(mp3_description(), state, reader);
        }
        if (variable == kAbr) {
            return update_cfg_mp3(mp3_description(), state, reader);
        }
        return QStringList();
    };
    // The shown label is also kept under its mode's key, so each mode remembers its own choice.
    codec.adjust_save = [](const SettingsState& state, ProfileWrite& write) {
        const QPair<QString, QString> label{vbr_on(state) ? kVbrLabelKey : kCbrAbrLabelKey,
                                            state.value(kBitrateVariable)};
        const auto custom = std::find_if(write.values.begin(), write.values.end(), [](const auto& entry) {
            return entry.first == QLatin1String("custom_command_line");
        });
        write.values.insert(custom, label);
    };
    return codec;
}

}  // namespace
}  // namespace mp3_parts

const CodecDescription& mp3_description() {
    static const CodecDescription codec = mp3_parts::make_mp3();
    return codec;
}

}  // namespace sonabrel
