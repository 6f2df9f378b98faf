/*
 * Describes the AAC codec: its window, its controls and the functions that turn their values into
 * FFmpeg arguments. A toggle chooses between a fixed bitrate and a quality value, and quality_mode
 * is the one test of it, used for the arguments, the visible control, the reload and the save. The
 * segment and the preview are joined from the same two parts and differ only in the fixed options
 * between them.
 */
#include "core/codecs/codec_descriptions.h"
#include "core/codecs/codec_profile.h"
#include "core/codecs/common_controls.h"
#include "core/codecs/segment_helpers.h"
#include "core/util/quoting.h"

namespace sonabrel {

// The codec's own parts sit in a namespace named after it, so that the codec files can share a
// translation unit (the unity build).
namespace aac_parts {
namespace {

const QString kToggle = QStringLiteral("aac_vbr_toggle");
// toggle_control hands this text to the check button and quality_mode compares with it exactly, so
// the trailing blank matters.
const QString kQualityOn = QStringLiteral("-q:a ");
const QString kBitrate = QStringLiteral("aac_bitrate_spinbox");
const QString kQuality = QStringLiteral("aac_quality_spinbox");
const QString kCustom = QStringLiteral("aac_custom_cmd");
const QString kTitle = QStringLiteral("aac_title");

// The profile names of the two rates differ from their control variables: views and reloads go by
// variable, saving goes by these keys.
const QString kBitrateKey = QStringLiteral("aac_bitrate");
const QString kQualityKey = QStringLiteral("aac_vbr_quality");

ChoiceTable channel_choices() {
    return {{QStringLiteral("Original"), QString()},
            {QStringLiteral("1 (Mono)"), QStringLiteral("-ac 1 ")},
            {QStringLiteral("2 (Stereo)"), QStringLiteral("-ac 2 ")},
            {QStringLiteral("2.1 (Stereo)"), QStringLiteral("-ac 3 ")},
            {QStringLiteral("4.0 (Surround)"), QStringLiteral("-ac 4 ")},
            {QStringLiteral("5.0 (Surround)"), QStringLiteral("-ac 5 ")},
            {QStringLiteral("5.1 (Surround)"), QStringLiteral("-ac 6 ")},
            {QStringLiteral("6.1 (Surround)"), QStringLiteral("-ac 7 ")},
            {QStringLiteral("7.1 (Surround)"), QStringLiteral("-ac 8 ")}};
}

ChoiceTable samplerate_choices() {
    ChoiceTable table{{QStringLiteral("Original"), QString()}};
    for (const char* rate :
         {"8000", "11025", "12000", "16000", "22050", "24000", "32000", "44100", "48000"}) {
        // "44100" becomes the label "44100 Hz" with the argument "-ar 44100 ".
        table.append(QString::fromLatin1(rate) + QStringLiteral(" Hz"),
                     QStringLiteral("-ar ") + QString::fromLatin1(rate) + QLatin1Char(' '));
    }
    return table;
}

ControlDescription rate_spin_box(const QString& variable, const QString& label, const QString& key,
                                 SpinBoxRange range, LoadRule load) {
    // Both rate controls share the middle cells; the toggle shows one of them.
    return spin_box_control(variable, label, std::move(range), key, load, Cell{2, 1}, Cell{3, 1}, 15);
}

ControlDescription toggle_control() {
    // The file loses the value's trailing blank.
    return check_button_control(kToggle, QStringLiteral(" Variable\n Bit-Rate"), kQualityOn,
                                QStringLiteral("-c:a "), kToggle, LoadRule::AppendBlank,
                                Cell{.row = 4, .column = 1, .row_span = 2}, 11);
}

bool quality_mode(const SettingsState& state) {
    // Any value other than the exact quality text means bitrate mode.
    return state.value(kToggle) == kQualityOn;
}

QString rate_fragment(const SegmentInput& in) {
    // A quality of 2 gives "-q:a 2 " and a bitrate of 192 gives "-b:a 192k ", where FFmpeg reads
    // the k as thousands. Only one of the two is written, so they cannot compete in a command.
    return quality_mode(in.state) ? QStringLiteral("-q:a ") + in.value(kQuality) + QLatin1Char(' ')
                                  : QStringLiteral("-b:a ") + in.value(kBitrate) + QStringLiteral("k ");
}

// `aac_title_input`: the stripped name in double quotes. A double quote inside the name is doubled,
// which the command reader turns back into one, so the name cannot end the quoted text early.
QString title_input(const QString& entry_text) {
    const QString name = entry_text.trimmed();
    // A name of blanks alone adds no argument; FFmpeg would take an empty title as an order to
    // remove the tag.
    if (name.isEmpty()) {
        return QString();
    }
    // s:a:0 is the first audio stream of the output, so the text is the same whichever input track
    // was chosen.
    return QStringLiteral("-metadata:s:a:0 title=") + quoted_argument(name) + QLatin1Char(' ');
}

QString settings_part(const SegmentInput& in) {
    // The parts are joined without separators, so each must be empty or end in a blank. Stereo at
    // 192 with the original sample rate and no filter gives "-c:a aac -b:a 192k -ac 2 ".
    return in.codec.encoder_fragment + rate_fragment(in) + in.choice(kChannelVariable) +
           in.choice(kSampleRateVariable) + in.audio_filter_setting;
}

QString named_part(const SegmentInput& in) {
    return custom_cmd_input(in.value(kCustom)) + title_input(in.value(kTitle));
}

CodecDescription make_aac() {
    CodecDescription codec;
    codec.label = QStringLiteral("AAC");
    codec.title = QStringLiteral("AAC Settings");
    codec.output_suffix = QStringLiteral(".mp4");
    codec.kept_tags_fragment = kKeepTagsChaptersAndPngPicture;
    codec.save_type_label = QStringLiteral("AAC");
    codec.encoder_fragment = QStringLiteral("-c:a aac ");
    codec.profile_section = QStringLiteral("FFMPEG AAC - SETTINGS");
    codec.placement_flag = QStringLiteral("audio window - aac");
    codec.default_width = 628;
    codec.default_height = 480;
    codec.stretch_rows = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};

    codec.controls = {
        track_control({0, 0}, {1, 0}),
        channel_control(channel_choices(), QStringLiteral("aac_channel"), {0, 1}, {1, 1}),
        volume_control(QStringLiteral("ffmpeg_volume"), {0, 2}, {1, 2}),
        rate_spin_box(kBitrate, QStringLiteral("Bitrate :"), kBitrateKey,
                      SpinBoxRange{1, 800, 2, 0, {}, true, true}, LoadRule::WholeNumber),
        rate_spin_box(kQuality, QStringLiteral("VBR Quality :"), kQualityKey,
                      SpinBoxRange{0.1, 5, 0.1, 1, {}, true, true}, LoadRule::OneDecimal),
        samplerate_control(samplerate_choices(), {2, 2}, {3, 2}),
        // The free cells of the first column.
        atempo_control(QStringLiteral("tempo"), {2, 0}, {3, 0}),
        dolby_pro_logic_ii_control({.row = 4, .column = 0, .pad_top = 15, .pad_bottom = 15}),
        toggle_control(),
        custom_command_control(kCustom, {.row = 6, .column = 0, .column_span = 2, .align_left = true},
                               {.row = 7, .column = 0, .column_span = 3}),
        entry_control(kTitle, QStringLiteral("Track Name :"), QString(),
                      {.row = 8, .column = 0, .column_span = 2, .pad_top = 5},
                      {.row = 9, .column = 0, .column_span = 3, .pad_bottom = 10}),
    };
    codec.apply_cell = {10, 2};

    codec.segment = [](const SegmentInput& in) {
        return settings_part(in) + kDropOtherStreams + named_part(in);
    };
    // The preview leaves out the fixed options but otherwise keeps the order of the segment.
    codec.preview = [](const SegmentInput& in) { return settings_part(in) + named_part(in); };
    // One rate control is visible at a time, which lets them share their cells. Views of other
    // variables are left as they came.
    codec.adjust_view = [](const SettingsState& state, const QString& variable, ControlView& view) {
        if (variable == kBitrate) {
            view.visible = !quality_mode(state);
        } else if (variable == kQuality) {
            view.visible = quality_mode(state);
        }
    };
    // `aac_vbr_trace`: the control that comes into view is loaded again from the profile, so an
    // unsaved value of it is discarded.
    codec.changed = [](SettingsState& state, const QString& variable, IniDocument& reader) {
        if (variable == kToggle) {
            // Goes through aac_description because the local codec is gone by the time this runs.
            // It must not be called while make_aac is still filling the static object.
            reload_control(aac_description(), state, reader, quality_mode(state) ? kQuality : kBitrate);
        }
        return QStringList();
    };
    // Only the shown rate is saved; the hidden one keeps what the file holds.
    codec.adjust_save = [](const SettingsState& state, ProfileWrite& write) {
        // The test is the reverse of the one for the reload: in quality mode the bitrate is the
        // hidden value, so its key is taken out of the write.
        const QString hidden = quality_mode(state) ? kBitrateKey : kQualityKey;
        write.values.removeIf([&](const QPair<QString, QString>& entry) { return entry.first == hidden; });
    };
    return codec;
}

}  // namespace
}  // namespace aac_parts

// Built on the first call and shared from then on, so references to it stay valid until the
// program ends. The call must come after this file's string constants are set up, so not from
// another file's static initialiser.
const CodecDescription& aac_description() {
    static const CodecDescription codec = aac_parts::make_aac();
    return codec;
}

}  // namespace sonabrel
