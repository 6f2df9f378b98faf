/*
 * Describes the FDK-AAC codec, whose job is a pipe: FFmpeg decodes and filters the source and
 * writes CAF to its standard output, and the fdkaac tool encodes what it reads from there. The
 * choice tables hold ready arguments with a trailing blank, the controls offer them, and segment()
 * and preview() join the current choices, FFmpeg's to the left of the bar and fdkaac's to the
 * right. Both texts are put together from the same three helpers, so a change in a helper reaches
 * the job and the preview alike.
 */
#include "core/codecs/codec_descriptions.h"
#include "core/codecs/common_controls.h"
#include "core/codecs/pipe_encoder_options.h"
#include "core/codecs/segment_helpers.h"
#include "core/platform/platform.h"

namespace sonabrel {

// The codec's own parts sit in a namespace named after it, so that the codec files can share a
// translation unit (the unity build).
namespace fdkaac_parts {
namespace {

// The two custom lines belong to different programs: the first goes before the bar to FFmpeg, the
// second after it to fdkaac. Swapping them would hand a tool options meant for the other.
const QString kFfmpegCustom = QStringLiteral("ffmpeg_custom_cmd");
const QString kFdkaacCustom = QStringLiteral("fdkaac_custom_cmd");
const QString kTitle = QStringLiteral("fdkaac_title");
const QString kProfile = QStringLiteral("acodec_profile");
const QString kLowDelay = QStringLiteral("acodec_lowdelay");
const QString kSbrRatio = QStringLiteral("acodec_sbr_ratio");
const QString kGapless = QStringLiteral("acodec_gapless_mode");
const QString kTransport = QStringLiteral("acodec_transport_format");
const QString kAfterburner = QStringLiteral("afterburnervar");
const QString kCrcCheck = QStringLiteral("crccheck");
const QString kHeaderPeriod = QStringLiteral("headerperiod");
const QString kSbrDelay = QStringLiteral("sbrdelay");
const QString kMoovBox = QStringLiteral("moovbox");

const int kCheckFont = 12;

// Constant and variable bitrate share one menu, so a command gets either "-b" or "-m" and not both
// from here. "CBR: 192k" gives "-b192 ", without the label's k, and "VBR: 3" gives "-m3 ".
ChoiceTable quality_choices() {
    ChoiceTable table;
    for (const char* rate : {"16", "32", "64", "128", "192", "256", "320", "448", "640"}) {
        const QString number = QString::fromLatin1(rate);
        table.append(QStringLiteral("CBR: ") + number + QLatin1Char('k'),
                     QStringLiteral("-b") + number + QLatin1Char(' '));
    }
    for (int mode = 1; mode <= 5; ++mode) {
        table.append(QStringLiteral("VBR: %1").arg(mode), QStringLiteral("-m%1 ").arg(mode));
    }
    return table;
}

// The numbers are MPEG-4 audio object types, such as 2 for AAC LC and 29 for HE-AAC v2, not
// positions in the menu. Rows may change places, but a number must stay with its label. The
// default is passed explicitly too.
ChoiceTable profile_choices() {
    return {{QStringLiteral("AAC LC (Default)"), QStringLiteral("-p2 ")},
            {QStringLiteral("HE-AAC SBR"), QStringLiteral("-p5 ")},
            {QStringLiteral("HE-AAC V2 (SBR+PS)"), QStringLiteral("-p29 ")},
            {QStringLiteral("AAC LD"), QStringLiteral("-p23 ")},
            {QStringLiteral("AAC ELD"), QStringLiteral("-p39 ")}};
}

// The value is joined directly to the option letter, so "-L-1 " is option L with the value -1, not
// two options.
ChoiceTable lowdelay_choices() {
    return {{QStringLiteral("Disable SBR on ELD (DEF)"), QStringLiteral("-L0 ")},
            {QStringLiteral("ELD SBR Auto Conf"), QStringLiteral("-L-1 ")},
            {QStringLiteral("Enable SBR on ELD"), QStringLiteral("-L1 ")}};
}

ChoiceTable sbr_ratio_choices() {
    return {{QStringLiteral("Library Default"), QStringLiteral("-s0 ")},
            {QStringLiteral("Downsampled SBR (ELD+SBR Def)"), QStringLiteral("-s1 ")},
            {QStringLiteral("Dual-Rate SBR (HE-AAC-Def)"), QStringLiteral("-s2 ")}};
}

ChoiceTable gapless_choices() {
    return {{QStringLiteral("iTunSMPB (Def)"), QStringLiteral("-G0 ")},
            {QStringLiteral("ISO Standard (EDTS+SGPD)"), QStringLiteral("-G1 ")},
            {QStringLiteral("Both"), QStringLiteral("-G2 ")}};
}

// The format numbers jump from 2 to 6 and from 7 to 10, so they cannot be worked out from the row.
ChoiceTable transport_choices() {
    return {{QStringLiteral("M4A (Def)"), QStringLiteral("-f0 ")},
            {QStringLiteral("ADIF"), QStringLiteral("-f1 ")},
            {QStringLiteral("ADTS"), QStringLiteral("-f2 ")},
            {QStringLiteral("LATM MCP=1"), QStringLiteral("-f6 ")},
            {QStringLiteral("LATM MCP=0"), QStringLiteral("-f7 ")},
            {QStringLiteral("LOAS/LATM (LATM w/in LOAS)"), QStringLiteral("-f10 ")}};
}

// The four plain check buttons keep their blanks in the file as ".".
ControlDescription dotted_check(const QString& variable, const QString& text, const QString& on_value,
                                const QString& key, Cell cell) {
    // The off value is empty, so an unticked box adds nothing to the command. "-C " stands in the
    // file as "-C." and DotsToBlanks turns it back on loading; without that the next argument
    // would stick to it.
    return check_button_control(variable, text, on_value, QString(), key, LoadRule::DotsToBlanks, cell,
                                kCheckFont);
}

// FFmpeg's side before the pipe: decoding options in the window's order (items 1 to 4).
QString ffmpeg_side(const SegmentInput& in) {
    // Channel count, sample rate and filters are settled on this side, so fdkaac receives audio
    // that has already been converted.
    return in.choice(kChannelVariable) + in.choice(kSampleRateVariable) + in.audio_filter_setting +
           custom_cmd_input(in.value(kFfmpegCustom));
}

// A check button's value is itself the fragment, so value() is enough here, where the menus need
// choice() to get from label to argument.
QString check_values(const SegmentInput& in) {
    return in.value(kCrcCheck) + in.value(kMoovBox) + in.value(kSbrDelay) + in.value(kHeaderPeriod);
}

// kBitrateVariable holds the Quality menu, so this part ends in a "-b" or "-m" argument.
QString rate_side(const SegmentInput& in) {
    return in.choice(kLowDelay) + in.choice(kSbrRatio) + in.choice(kTransport) + in.choice(kBitrateVariable);
}

QString segment(const SegmentInput& in) {
    // The first "-" is FFmpeg's standard output, and the one near the end is fdkaac's standard
    // input. "-v error" limits FFmpeg's log to errors while "-stats" still prints the progress.
    // The text stops at "-o " because the output file has to come next; anything put in between
    // would be taken as its name.
    return ffmpeg_side(in) + kDropOtherStreams + QStringLiteral("-f caf - -v error -hide_banner -stats | ") +
           in.tools.fdkaac + QLatin1Char(' ') + in.choice(kProfile) + title_input(in.value(kTitle)) +
           custom_cmd_input(in.value(kFdkaacCustom)) + in.choice(kGapless) + in.value(kAfterburner) +
           check_values(in) + rate_side(in) + silent_flag(in.progress_output_view) + QStringLiteral("- -o ");
}

// The preview names the tool rather than the configured path and shows the Afterburner value right
// after the profile.
QString preview(const SegmentInput& in) {
    // Also left out against segment() are kDropOtherStreams, FFmpeg's logging options and the
    // silent flag. The order is written out a second time here, so a new argument outside the
    // helpers has to be added in both functions.
    return ffmpeg_side(in) + QStringLiteral("-f caf - | ") + QStringLiteral("fdkaac") +
           platform::executable_suffix() + QLatin1Char(' ') + in.choice(kProfile) + in.value(kAfterburner) +
           title_input(in.value(kTitle)) + custom_cmd_input(in.value(kFdkaacCustom)) + in.choice(kGapless) +
           check_values(in) + rate_side(in) + QStringLiteral("- -o ");
}

CodecDescription make_fdkaac() {
    CodecDescription codec;
    codec.label = QStringLiteral("FDK-AAC");
    codec.title = QStringLiteral("FDK-AAC Settings");
    codec.output_suffix = QStringLiteral(".m4a");
    codec.save_type_label = QStringLiteral("'AAC,' 'ALAC,'");
    // This field marks the codec as encoded behind a pipe. No encoder_fragment is set, since
    // FFmpeg does not do the encoding.
    codec.piped_encoder = PipedEncoder::Fdkaac;
    codec.profile_section = QStringLiteral("FDK-AAC - SETTINGS");
    codec.placement_flag = QStringLiteral("audio window - fdk-aac");
    codec.default_width = 780;
    codec.default_height = 750;
    for (int row = 0; row <= 16; ++row) {
        codec.stretch_rows << row;
    }

    // Serves the labels in rows 11, 13 and 15; the entry field of each stands one row below and
    // spans three columns.
    const auto wide_label = [](int row) {
        return Cell{.row = row, .column = 0, .column_span = 2, .align_left = true};
    };
    // List order and cells shape the window, while the command order comes from segment(). Row 4
    // stays free for the advanced settings text. Unlike the dotted checks, Afterburner gives an
    // argument in both states, "-a1 " or "-a0 ", so unticking it turns the feature off explicitly.
    codec.controls = {
        track_control({0, 0}, {1, 0}),
        channel_control(pipe_encoder_channel_choices(), QStringLiteral("acodec_channel"), {0, 1}, {1, 1}),
        option_menu_control(kBitrateVariable, QStringLiteral("Quality :"), quality_choices(),
                            QStringLiteral("fdk_aac_bitrate"), {0, 2}, {1, 2}),
        volume_control(QStringLiteral("ffmpeg_volume"), {2, 0}, {3, 0}),
        samplerate_control(pipe_encoder_samplerate_choices(), {2, 1}, {3, 1}),
        atempo_control(QStringLiteral("fdk_aac_tempo"), {2, 2}, {3, 2}),
        option_menu_control(kProfile, QStringLiteral("Profile :"), profile_choices(),
                            QStringLiteral("fdk_aac_profile"), {5, 0}, {6, 0}),
        option_menu_control(kLowDelay, QStringLiteral("Lowdelay SBR :"), lowdelay_choices(),
                            QStringLiteral("fdk_aac_lowdelay"), {5, 1}, {6, 1}),
        option_menu_control(kSbrRatio, QStringLiteral("SBR Ratio :"), sbr_ratio_choices(),
                            QStringLiteral("fdk_aac_sbr_ratio"), {5, 2}, {6, 2}),
        option_menu_control(kGapless, QStringLiteral("Gapless Mode :"), gapless_choices(),
                            QStringLiteral("fdk_aac_gapless"), {7, 0}, {8, 0}),
        option_menu_control(kTransport, QStringLiteral("Transport Format :"), transport_choices(),
                            QStringLiteral("fdk_aac_transport_format"), {7, 1}, {8, 1}),
        // The file keeps "-a1" or "-a0" without the blank, which loading gives back.
        check_button_control(kAfterburner, QStringLiteral("Afterburner"), QStringLiteral("-a1 "),
                             QStringLiteral("-a0 "), QStringLiteral("fdk_aac_afterburner"),
                             LoadRule::AppendBlank, {8, 2}, kCheckFont),
        dotted_check(kCrcCheck, QStringLiteral("CRC Check on\n ADTS Header"), QStringLiteral("-C "),
                     QStringLiteral("fdk_aac_crccheck"), {9, 0}),
        dotted_check(kSbrDelay, QStringLiteral("SBR Delay"), QStringLiteral("--include-sbr-delay "),
                     QStringLiteral("fdk_aac_sbrdelay"), {9, 1}),
        dotted_check(kHeaderPeriod, QStringLiteral("Header Period"), QStringLiteral("-h "),
                     QStringLiteral("fdk_aac_headerperiod"), {9, 2}),
        dotted_check(kMoovBox, QStringLiteral("Place Moov Box Before Mdat Box"),
                     QStringLiteral("--moov-before-mdat "), QStringLiteral("fdk_aac_moovbox"),
                     {.row = 10, .column = 0, .column_span = 2}),
        dolby_pro_logic_ii_control({10, 2}),
        entry_control(kFdkaacCustom, QStringLiteral("FDK-AAC Custom Command Line :"),
                      QStringLiteral("fdk_custom_command_line"), wide_label(11),
                      {.row = 12, .column = 0, .column_span = 3}),
        entry_control(kFfmpegCustom, QStringLiteral("FFMPEG Custom Command Line :"),
                      QStringLiteral("custom_command_line"), wide_label(13),
                      {.row = 14, .column = 0, .column_span = 3}),
        entry_control(kTitle, QStringLiteral("Title :"), QString(), wide_label(15),
                      {.row = 16, .column = 0, .column_span = 3, .pad_bottom = 10}),
    };
    codec.static_texts = {advanced_settings_text(4)};
    codec.apply_cell = {17, 2};
    // FFmpeg's options stand before the pipe; nothing follows the output.
    codec.output_tail = OutputTail::None;
    codec.segment = segment;
    codec.preview = preview;
    return codec;
}

}  // namespace
}  // namespace fdkaac_parts

const CodecDescription& fdkaac_description() {
    // Built on the first call and shared from then on, so callers get a reference to one
    // unchanging object.
    static const CodecDescription codec = fdkaac_parts::make_fdkaac();
    return codec;
}

}  // namespace sonabrel
