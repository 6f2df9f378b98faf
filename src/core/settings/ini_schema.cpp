/*
 * Builds the tables of sections, keys and default texts that describe config.ini and profiles.ini.
 * A table is put together on the first call of its accessor and then handed out by reference, so
 * callers share one object. The lists keep the order in which they are written here, and that
 * order is part of the data. Position keys are not typed out but derived from the window flags by
 * window_position_key, which the setting keys use as well, so both sides agree on the spelling.
 */
#include "core/settings/ini_schema.h"

namespace sonabrel {

namespace {

// One text serves as both defaults: key("tempo", "Original") is created as Original and reset to
// Original. With the name alone, as in key("path"), both defaults are empty.
SchemaKey key(const char* name, const char* value = "") {
    return {QString::fromUtf8(name), QString::fromUtf8(value), QString::fromUtf8(value)};
}

// Used where the two defaults differ: key("fdk_aac_afterburner", "-a1", "-a0") is created as -a1
// and reset to -a0. The last parameter must stay without a default value, or calls with two
// arguments would fit both overloads and no longer compile.
SchemaKey key(const char* name, const char* creation, const char* reset) {
    return {QString::fromUtf8(name), QString::fromUtf8(creation), QString::fromUtf8(reset)};
}

// These texts are themselves the key names in the file, so rewording one makes the program look
// under a new key and leaves the stored flag and position behind. The start "audio window - " also
// decides how window_position_key spells the matching position key.
const char* const kWindowFlags[] = {
    "sonabrel",
    "window location settings",
    "about",
    "progress window",
    "job window",
    "display command",
    "general settings",
    "batch window",
    "audio window - aac",
    "audio window - ac3",
    "audio window - e-ac3",
    "audio window - dts",
    "audio window - opus",
    "audio window - mp3",
    "audio window - fdk-aac",
    "audio window - qaac",
    "audio window - flac",
    "audio window - alac",
    "audio window - view streams",
};

// The window section is filled first, because its keys come in pairs from the flag list: "about"
// yields "about" and then "about position". The 19 flags therefore make 38 keys, and a new window
// needs just one more entry in the list.
QList<SchemaSection> make_config_schema() {
    SchemaSection windows{QStringLiteral("save_window_locations"), {}};
    for (const char* flag : kWindowFlags) {
        const QString name = QString::fromUtf8(flag);
        // With "yes" from the start, a newly created file lets store_position in the settings
        // service save a window's place; it skips the write for other values of the flag.
        windows.keys.append({name, QStringLiteral("yes"), QStringLiteral("yes")});
        // The place stays empty until a window has stored one.
        windows.keys.append({window_position_key(name), QString(), QString()});
    }
    // "file input directory" must match kFileInputDirectory, since it is a marker and not a
    // folder. The defaults of simultaneous_jobs, keep_tags and look are the same choices that the
    // functions in option_words.cpp make for an empty text, so a file lacking those keys reads
    // like a new one; change them together.
    return {
        {QStringLiteral("batch_path"), {key("path", "file input directory")}},
        {QStringLiteral("output_path"), {key("path", "file input directory")}},
        {QStringLiteral("ffmpeg_path"), {key("path")}},
        {QStringLiteral("mpv_player_path"), {key("path")}},
        {QStringLiteral("mediainfogui_path"), {key("path")}},
        {QStringLiteral("fdkaac_path"), {key("path")}},
        {QStringLiteral("qaac_path"), {key("path"), key("qt_path")}},
        {QStringLiteral("debug_option"), {key("option")}},
        {QStringLiteral("auto_close_progress_window"), {key("option")}},
        {QStringLiteral("audio_settings_command_toggle"), {key("option")}},
        {QStringLiteral("job_manager"), {key("simultaneous_jobs", "1")}},
        windows,
        // After every section the program had first, so older files only gain it at their end.
        {QStringLiteral("output"), {key("keep_tags", "no")}},
        // The folder each file dialog last took its file from; empty: the dialog's own start.
        {QStringLiteral("dialog_folders"), {key("open_file"), key("batch_files"), key("save_file")}},
        // The windows' look: the program's own unless the desktop's is chosen.
        {QStringLiteral("appearance"), {key("look", "sonabrel")}},
    };
}

// Key names belong to their section, and similar settings do not share one spelling: the volume is
// "ffmpeg_volume" for AAC, "e-ac3_volume" for E-AC3 and plain "volume" for FLAC. Values differ in
// form too, such as "192" for aac_bitrate but "224k" for ac3_bitrate, so a default can't be copied
// between sections unchecked. The last section holds no codec options, and its name must equal
// kAutoEncodeSection.
QList<SchemaSection> make_profiles_schema() {
    return {
        {QStringLiteral("FFMPEG AAC - SETTINGS"),
         {key("dolbyprologicii"), key("ffmpeg_volume", "0.0"), key("aac_bitrate", "192"),
          key("aac_vbr_quality", "2"), key("aac_vbr_toggle", "-c:a"), key("aac_channel", "Original"),
          key("samplerate", "Original"), key("tempo", "Original"), key("custom_command_line")}},
        {QStringLiteral("FFMPEG AC3 - SETTINGS"),
         {key("ac3_bitrate", "224k"), key("dolbyprologicii"), key("ffmpeg_volume", "0.0"),
          key("ac3_channel", "Original"), key("samplerate", "Original"), key("tempo", "Original"),
          key("custom_command_line")}},
        {QStringLiteral("FFMPEG DTS - SETTINGS"),
         {key("dts_bitrate", "448"), key("dolbyprologicii"), key("ffmpeg_volume", "0.0"),
          key("dts_channel", "2 (Stereo)"), key("samplerate", "Original"), key("tempo", "Original"),
          key("custom_command_line")}},
        {QStringLiteral("FFMPEG E-AC3 - SETTINGS"),
         {key("e-ac3_bitrate", "448k"),
          key("e-ac3_channel", "Original"),
          key("e-ac3_volume", "0.0"),
          key("samplerate", "Original"),
          key("e-ac3_per_frame_metadata", "Default"),
          key("e-ac3_mixing_level", "-1"),
          key("e-ac3_room_type", "Default"),
          key("e-ac3_copyright_bit", "-1"),
          key("e-ac3_dialogue_level", "-31"),
          key("e-ac3_surround_mode", "Default"),
          key("e-ac3_original_bitstream", "-1"),
          key("e-ac3_downmix_mode", "Default"),
          key("e-ac3_lt_rt_center_mix", "-1"),
          key("e-ac3_lt_rt_surround_mix", "-1"),
          key("e-ac3_lo_ro_center_mix", "-1"),
          key("e-ac3_lo_ro_surround_mix", "-1"),
          key("e-ac3_dolby_surround_ex_mode", "Default"),
          key("e-ac3_dolby_headphone_mode", "Default"),
          key("e-ac3_a_d_converter_type", "Default"),
          key("e-ac3_dolby_stereo_rematrixing", "Default"),
          key("e-ac3_channel_coupling", "-1"),
          key("e-ac3_cpl_start_band", "-1"),
          key("tempo", "Original"),
          key("custom_command_line")}},
        {QStringLiteral("FFMPEG Opus - SETTINGS"),
         {key("opus_bitrate", "160k"), key("samplerate", "Original"), key("acodec_vbr", "VBR: On"),
          key("acodec_application", "Audio"), key("frame_duration", "20"), key("packet_loss", "0"),
          key("acodec_channel", "2 (Stereo)"), key("dolbyprologicii"), key("ffmpeg_volume", "0.0"),
          key("tempo", "Original"), key("mapping_family", "Mapping -1: Auto"), key("custom_command_line")}},
        {QStringLiteral("FDK-AAC - SETTINGS"),
         {key("fdk_aac_bitrate", "CBR: 192k"), key("acodec_channel", "Original"), key("dolbyprologicii"),
          key("ffmpeg_volume", "0.0"), key("samplerate", "Original"),
          key("fdk_aac_profile", "AAC LC (Default)"), key("fdk_aac_lowdelay", "Disable SBR on ELD (DEF)"),
          key("fdk_aac_sbr_ratio", "Library Default"), key("fdk_aac_gapless", "iTunSMPB (Def)"),
          key("fdk_aac_transport_format", "M4A (Def)"), key("fdk_aac_afterburner", "-a1", "-a0"),
          key("fdk_aac_crccheck"), key("fdk_aac_headerperiod"), key("fdk_aac_sbrdelay"),
          key("fdk_aac_moovbox"), key("fdk_aac_tempo", "Original"), key("custom_command_line"),
          key("fdk_custom_command_line")}},
        {QStringLiteral("FFMPEG MP3 - SETTINGS"),
         {key("acodec_bitrate", "VBR: -V 0"), key("acodec_channel", "Original"), key("mp3_vbr", "-q:a"),
          key("mp3_abr"), key("dolbyprologicii"), key("ffmpeg_volume", "0.0"), key("samplerate", "Original"),
          key("tempo", "Original"), key("acodec_bitrate_vbr"), key("acodec_bitrate_cbr_abr"),
          key("custom_command_line")}},
        {QStringLiteral("FFMPEG QAAC - SETTINGS"),
         {key("q_acodec_profile", "True VBR"),
          key("dolbyprologicii"),
          key("acodec_channel", "Original"),
          key("samplerate", "Original"),
          key("q_acodec_quality", "High (Default)"),
          key("q_acodec_quality_amnt", "109"),
          key("q_acodec_bitrate", "256"),
          key("volume", "0.0"),
          key("q_acodec_gain", "0"),
          key("qaac_normalize"),
          key("qaac_high_efficiency"),
          key("qaac_nodither"),
          key("qaac_nodelay"),
          key("q_gapless_mode", "iTunSMPB (Default)"),
          key("qaac_nooptimize"),
          key("qaac_threading"),
          key("qaac_limiter"),
          key("tempo", "Original"),
          key("qaac_custom_command_line"),
          key("custom_command_line")}},
        {QStringLiteral("FFMPEG FLAC - SETTINGS"),
         {key("acodec_bitrate", "Level 5 - Default Compression/Speed"), key("acodec_channel", "Original"),
          key("dolbyprologicii"), key("volume", "0.0"), key("samplerate", "Original"),
          key("tempo", "Original"), key("flac_lpc_type", "Default"), key("flac_coefficient", "15"),
          key("flac_lpc_passes", "Default"), key("custom_command_line")}},
        {QStringLiteral("FFMPEG ALAC - SETTINGS"),
         {key("acodec_channel", "Original"), key("dolbyprologicii"), key("volume", "0.0"),
          key("samplerate", "Original"), key("tempo", "Original"), key("alac_min_prediction_order", "4"),
          key("alac_max_prediction_order", "6"), key("custom_command_line")}},
        {QStringLiteral("Auto Encode"), {key("codec"), key("command")}},
    };
}

}  // namespace

// "batch window" becomes "batch window position", while "audio window - aac" becomes "audio window
// - aac - position". The test is case-sensitive and looks just at the start of the text; the flag
// need not be in the list above.
QString window_position_key(const QString& flag_key) {
    const bool dashed = flag_key.startsWith(QLatin1String("audio window - "));
    return flag_key + (dashed ? QStringLiteral(" - position") : QStringLiteral(" position"));
}

const QList<SchemaSection>& config_schema() {
    // A local static is built once, even when several threads make the first call together, and
    // lives until the program exits.
    static const QList<SchemaSection> schema = make_config_schema();
    return schema;
}

const QList<SchemaSection>& profiles_schema() {
    static const QList<SchemaSection> schema = make_profiles_schema();
    return schema;
}

// Compares the full name, case included, and returns null when no section matches, so callers must
// check. The pointer leads into the shared table: it stays valid while the program runs and must
// not be deleted. "Auto Encode" is found here too, although it is not a codec's section.
const SchemaSection* profile_section(const QString& name) {
    for (const SchemaSection& section : profiles_schema()) {
        if (section.name == name) {
            return &section;
        }
    }
    return nullptr;
}

}  // namespace sonabrel
