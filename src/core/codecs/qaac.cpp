/*
 * Describes encoding through the external QAAC program, with FFmpeg decoding to WAV on its
 * standard output and QAAC reading that from a pipe. The description holds the window's controls,
 * and the functions above it turn their state into the command and its preview. The mode steers
 * much of this: it selects which amount is written, which of two spin boxes is visible and whether
 * High Efficiency can be ticked. A change of mode passes through mode_changed(), which corrects
 * the state, while adjust_view() only affects how the controls are shown. Fragments end in their
 * own blank, so the command is plain concatenation.
 */
#include "core/codecs/codec_descriptions.h"
#include "core/codecs/codec_profile.h"
#include "core/codecs/common_controls.h"
#include "core/codecs/pipe_encoder_options.h"
#include "core/codecs/segment_helpers.h"

namespace sonabrel {

// The codec's own parts sit in a namespace named after it, so that the codec files can share a
// translation unit (the unity build).
namespace qaac_parts {
namespace {

const QString kFfmpegCustom = QStringLiteral("ffmpeg_custom_cmd");
const QString kQaacCustom = QStringLiteral("qaac_custom_cmd");
const QString kTitle = QStringLiteral("qaac_title");
// From here to the limiter, each name is both the control's variable and its key in the saved
// profile, so renaming one also changes what is read from existing profiles.
const QString kMode = QStringLiteral("q_acodec_profile");
const QString kTvbrQuality = QStringLiteral("q_acodec_quality_amnt");
const QString kBitrate = QStringLiteral("q_acodec_bitrate");
const QString kQuality = QStringLiteral("q_acodec_quality");
const QString kGain = QStringLiteral("q_acodec_gain");
const QString kGapless = QStringLiteral("q_gapless_mode");
const QString kHighEfficiency = QStringLiteral("qaac_high_efficiency");
const QString kNormalize = QStringLiteral("qaac_normalize");
const QString kNoDither = QStringLiteral("qaac_nodither");
const QString kNoDelay = QStringLiteral("qaac_nodelay");
const QString kNoOptimize = QStringLiteral("qaac_nooptimize");
const QString kThreading = QStringLiteral("qaac_threading");
const QString kLimiter = QStringLiteral("qaac_limiter");

// This is the menu label and also the value held in the state, so the table and the comparison in
// true_vbr() share the constant and cannot drift apart.
const QString kTrueVbr = QStringLiteral("True VBR");
const int kCheckFont = 12;

ChoiceTable mode_choices() {
    // These fragments are incomplete on their own: each option needs the number that
    // rate_fragment() puts after it.
    return {{kTrueVbr, QStringLiteral("--tvbr ")},
            {QStringLiteral("Constrained VBR"), QStringLiteral("--cvbr ")},
            {QStringLiteral("ABR"), QStringLiteral("--abr ")},
            {QStringLiteral("CBR"), QStringLiteral("--cbr ")}};
}

ChoiceTable quality_choices() {
    // The default adds no option and leaves the level to the encoder.
    return {{QStringLiteral("High (Default)"), QString()},
            {QStringLiteral("Medium"), QStringLiteral("--quality 1 ")},
            {QStringLiteral("Low"), QStringLiteral("--quality 0 ")}};
}

ChoiceTable gapless_choices() {
    return {{QStringLiteral("iTunSMPB (Default)"), QString()},
            {QStringLiteral("ISO standard"), QStringLiteral("--gapless-mode 1 ")},
            {QStringLiteral("Both"), QStringLiteral("--gapless-mode 2 ")}};
}

ControlDescription qaac_check(const QString& variable, const QString& text, const QString& on_value,
                              Cell cell) {
    // The on value goes into the command as it stands, so it must end in a blank; unticked, the
    // variable is empty and adds nothing.
    return check_button_control(variable, text, on_value, QString(), variable, LoadRule::DotsToBlanks, cell,
                                kCheckFont);
}

bool true_vbr(const SettingsState& state) {
    return state.value(kMode) == kTrueVbr;
}

// The mode and its amount: the T-VBR quality in True VBR, the bit rate in the other modes.
QString rate_fragment(const SegmentInput& in) {
    // True VBR with quality 91 gives "--tvbr 91 ", and CBR with bit rate 256 gives "--cbr 256 ".
    // Both spin boxes keep their values whatever the mode, so the test here decides which one
    // counts.
    return in.choice(kMode) + in.value(true_vbr(in.state) ? kTvbrQuality : kBitrate) + QLatin1Char(' ');
}

QString segment(const SegmentInput& in) {
    // Order matters around the pipe sign: what stands before it is read by FFmpeg, what follows by
    // QAAC, and each side has its own custom command. "-f wav -" sends WAV to standard output, and
    // the later "-" makes QAAC read standard input. A piped WAV header cannot state the final
    // length, hence "--ignorelength". The text ends in "-o ", so the output path has to come
    // directly after it.
    return in.choice(kChannelVariable) + in.audio_filter_setting + in.choice(kSampleRateVariable) +
           custom_cmd_input(in.value(kFfmpegCustom)) + kDropOtherStreams +
           QStringLiteral("-f wav - -v error -hide_banner -stats | ") + in.tools.qaac +
           QStringLiteral(" --ignorelength ") + rate_fragment(in) + in.value(kHighEfficiency) +
           in.value(kNormalize) + in.value(kNoDither) + QStringLiteral("--gain ") + in.value(kGain) +
           QLatin1Char(' ') + in.choice(kQuality) + in.value(kNoDelay) + in.choice(kGapless) +
           in.value(kNoOptimize) + in.value(kThreading) + in.value(kLimiter) + title_input(in.value(kTitle)) +
           custom_cmd_input(in.value(kQaacCustom)) + silent_flag(in.progress_output_view) +
           QStringLiteral("- -o ");
}

// `set_qaac_gain`: the preview leaves out a gain of "0"; the commands always carry it.
QString preview_gain(const QString& gain) {
    // The comparison is on text, so only "0" itself is left out; "5" gives "--gain 5 ".
    return gain == QLatin1String("0") ? QString() : QStringLiteral("--gain ") + gain + QLatin1Char(' ');
}

// The preview keeps the window's older order: sample rate before the filter, Normalize after the
// quality, and neither FFmpeg's quiet options nor the encoder's output option.
QString preview(const SegmentInput& in) {
    // The silent flag and the fragment that drops other streams are missing here as well. An
    // option added to segment() has to be added here separately, as only the mode and its amount
    // come from a shared function.
    return in.choice(kChannelVariable) + in.choice(kSampleRateVariable) + in.audio_filter_setting +
           custom_cmd_input(in.value(kFfmpegCustom)) + QStringLiteral("-f wav - | ") + in.tools.qaac +
           QStringLiteral(" --ignorelength ") + rate_fragment(in) + in.value(kHighEfficiency) +
           in.value(kNoDither) + preview_gain(in.value(kGain)) + in.choice(kQuality) + in.value(kNormalize) +
           in.value(kNoDelay) + in.choice(kGapless) + in.value(kNoOptimize) + in.value(kThreading) +
           in.value(kLimiter) + title_input(in.value(kTitle)) + custom_cmd_input(in.value(kQaacCustom));
}

void adjust_view(const SettingsState& state, const QString& variable, ControlView& view) {
    // The quality and bit-rate boxes occupy the same cells, so their conditions must stay exact
    // opposites, or both or neither would show. High Efficiency has a cell to itself and is merely
    // disabled, which keeps the layout steady.
    if (variable == kTvbrQuality) {
        view.visible = true_vbr(state);
    } else if (variable == kBitrate) {
        view.visible = !true_vbr(state);
    } else if (variable == kHighEfficiency) {
        view.enabled = !true_vbr(state);
    }
}

// `quality_or_bitrate`: True VBR has no High Efficiency; the other modes take it back from the
// window's profile reader, so only a profile saved with it ticked ticks it again.
QStringList mode_changed(SettingsState& state, const QString& variable, IniDocument& reader) {
    // Changes to other variables need no follow-up, including the change to High Efficiency made
    // below.
    if (variable == kMode) {
        if (true_vbr(state)) {
            // Disabling the button would not be enough: segment() and preview() append this value
            // without looking at the mode, so a leftover "--he " would end up beside "--tvbr".
            state.set(kHighEfficiency, QString());
        } else {
            // By the time this runs the description is complete. Calling qaac_description() while
            // make_qaac() is still building it would re-enter the initialization of its static,
            // which C++ leaves undefined.
            reload_control(qaac_description(), state, reader, kHighEfficiency);
        }
    }
    // No keys are returned, so a change of mode asks for nothing to be written to the profile at
    // once.
    return {};
}

CodecDescription make_qaac() {
    CodecDescription codec;
    codec.label = QStringLiteral("QAAC");
    codec.title = QStringLiteral("QAAC Settings");
    codec.output_suffix = QStringLiteral(".m4a");
    codec.save_type_label = QStringLiteral("'AAC,' 'ALAC,'");
    // No encoder_fragment is set, unlike for codecs that FFmpeg encodes itself, because segment()
    // names the encoder program after the pipe.
    codec.piped_encoder = PipedEncoder::Qaac;
    codec.profile_section = QStringLiteral("FFMPEG QAAC - SETTINGS");
    codec.placement_flag = QStringLiteral("audio window - qaac");
    codec.default_width = 750;
    codec.default_height = 760;
    // Rows 0 to 18 stretch; the Apply button in row 19 does not.
    for (int row = 0; row <= 18; ++row) {
        codec.stretch_rows << row;
    }

    // The steps are 9 apart except between 63 and 73, so a plain range with a fixed step could not
    // produce them.
    static const QStringList tvbr_values = {"0",  "9",  "18", "27",  "36",  "45",  "54", "63",
                                            "73", "82", "91", "100", "109", "118", "127"};
    // Labels span two columns and start at the left, while the entries below them take all three;
    // the text rows from 12 to 17 alternate between the two.
    const auto wide_label = [](int row) {
        return Cell{.row = row, .column = 0, .column_span = 2, .align_left = true};
    };
    const auto wide_entry = [](int row, int pad_bottom) {
        return Cell{.row = row, .column = 0, .column_span = 3, .pad_bottom = pad_bottom};
    };
    codec.controls = {
        track_control({0, 0}, {1, 0}),
        channel_control(pipe_encoder_channel_choices(), QStringLiteral("acodec_channel"), {0, 1}, {1, 1}),
        option_menu_control(kQuality, QStringLiteral("Quality :"), quality_choices(), kQuality, {0, 2},
                            {1, 2}),
        option_menu_control(kMode, QStringLiteral("Mode :"), mode_choices(), kMode, {2, 0}, {3, 0}),
        // The two share their cells; the mode shows one of them.
        spin_box_control(kTvbrQuality, QStringLiteral("T-VBR Quality :"),
                         SpinBoxRange{0, 127, 1, 0, tvbr_values, true, false}, kTvbrQuality, LoadRule::AsIs,
                         {2, 1}, {3, 1}, 13),
        spin_box_control(kBitrate, QStringLiteral("Bitrate :"), typed_whole_numbers(0, 1280), kBitrate,
                         LoadRule::WholeNumber, {2, 1}, {3, 1}, 13),
        atempo_control(QStringLiteral("tempo"), {2, 2}, {3, 2}),
        volume_control(QStringLiteral("volume"), {4, 0}, {5, 0}),
        samplerate_control(pipe_encoder_samplerate_choices(), {4, 1}, {5, 1}),
        dolby_pro_logic_ii_control({5, 2}, QStringLiteral(" Dolby Pro Logic II")),
        qaac_check(kNoDither, QStringLiteral("No Dither"), QStringLiteral("--no-dither "), {7, 0}),
        qaac_check(kNoDelay, QStringLiteral("No Delay"), QStringLiteral("--no-delay "), {7, 1}),
        qaac_check(kNoOptimize, QStringLiteral("No Optimize"), QStringLiteral("--no-optimize "), {7, 2}),
        qaac_check(kHighEfficiency, QStringLiteral("High Efficiency"), QStringLiteral("--he "), {8, 0}),
        option_menu_control(kGapless, QStringLiteral("Gapless Mode :"), gapless_choices(), kGapless, {8, 2},
                            {9, 2}),
        qaac_check(kLimiter, QStringLiteral("Limiter"), QStringLiteral("--limiter "), {9, 0}),
        qaac_check(kThreading, QStringLiteral("Threading"), QStringLiteral("--threading "),
                   {.row = 10, .column = 0, .pad_top = 10}),
        spin_box_control(kGain, QStringLiteral("Gain :"), typed_whole_numbers(-100, 100), kGain,
                         LoadRule::WholeNumber, {10, 2}, {11, 2}, 13),
        qaac_check(kNormalize, QStringLiteral("Normalize"), QStringLiteral("--normalize "),
                   {.row = 11, .column = 0, .pad_top = 10}),
        entry_control(kQaacCustom, QStringLiteral("QAAC Custom Command Line :"),
                      QStringLiteral("qaac_custom_command_line"), wide_label(12), wide_entry(13, 0)),
        entry_control(kFfmpegCustom, QStringLiteral("FFMPEG Custom Command Line :"),
                      QStringLiteral("custom_command_line"), wide_label(14), wide_entry(15, 0)),
        entry_control(kTitle, QStringLiteral("Track Name :"), QString(), wide_label(16), wide_entry(17, 10)),
    };
    // The heading in row 6 separates the general settings above from the encoder's own switches,
    // which start in row 7.
    codec.static_texts = {advanced_settings_text(6)};
    codec.apply_cell = {19, 2};
    // The segment already closes with the encoder's output option, so no further tail is asked
    // for.
    codec.output_tail = OutputTail::None;

    codec.segment = segment;
    codec.preview = preview;
    // In the bit-rate modes FFmpeg's command has no "-y": its output is the pipe.
    codec.overwrite_output = [](const SettingsState& state) {
        // These texts must match the labels in mode_choices() letter for letter, since the state
        // holds the label. A value not in the list, such as "True VBR", makes the function return
        // true.
        static const QStringList bitrate_modes = {"Constrained VBR", "ABR", "CBR"};
        return !bitrate_modes.contains(state.value(kMode));
    };
    codec.adjust_view = adjust_view;
    codec.changed = mode_changed;
    return codec;
}

}  // namespace
}  // namespace qaac_parts

const CodecDescription& qaac_description() {
    // Built once on the first call and kept until the program ends, so the reference stays valid;
    // mode_changed() relies on getting the same description back. The string constants above must
    // be initialized before that first call.
    static const CodecDescription codec = qaac_parts::make_qaac();
    return codec;
}

}  // namespace sonabrel
