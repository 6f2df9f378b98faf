#pragma once

#include "core/source/track_table.h"

#include <QMap>
#include <QString>

namespace sonabrel {

// Variables every codec window shares (names as the profile rules and the codec descriptions use them).
inline const QString kTrackVariable = QStringLiteral("acodec_stream");
inline const QString kChannelVariable = QStringLiteral("acodec_channel");
inline const QString kSampleRateVariable = QStringLiteral("acodec_samplerate");
inline const QString kBitrateVariable = QStringLiteral("acodec_bitrate");
inline const QString kVolumeVariable = QStringLiteral("ffmpeg_volume");
inline const QString kAtempoVariable = QStringLiteral("acodec_atempo");
inline const QString kDolbyProLogicIIVariable = QStringLiteral("dolby_pro_logic_ii");

// The Dolby Pro Logic II check button's on value; the double quotes belong to the value.
inline const QString kDolbyProLogicIIOn = QStringLiteral("\"aresample=matrix_encoding=dplii\"");
// The only Channels label under which Dolby Pro Logic II can be chosen.
inline const QString kStereoLabel = QStringLiteral("2 (Stereo)");

// The values of a codec window's controls, independent of any widget: option menus and combo boxes
// hold their label, spin boxes and entries their text, check buttons their current value (the on or
// off value, with its trailing blank). Entry texts are kept raw; the fragments made from them
// (`<codec>_custom_cmd_input`, title inputs) are derived when a command is built. The state outlives
// the window: commands are assembled from it after the window has closed.
struct SettingsState {
    // Codec label ("AC3", ...) the state belongs to; empty before any codec window was opened.
    QString codec;
    // `acodec_stream_choices`: the track table the window was opened with; the selected label is the
    // value of `acodec_stream`.
    TrackTable acodec_stream_choices;
    // Control variable -> value.
    QMap<QString, QString> values;

    QString value(const QString& variable) const { return values.value(variable); }
    void set(const QString& variable, const QString& value) { values.insert(variable, value); }
    bool has(const QString& variable) const { return values.contains(variable); }

    // The stream-map fragment of the selected track (" -map 0:a:1 "), empty when the label is unknown.
    QString track_fragment() const;
};

// `<codec>_custom_cmd_input`: empty when the entry holds nothing but blanks, else the text without
// leading and trailing blanks followed by exactly one blank.
QString custom_cmd_input(const QString& entry_text);

}  // namespace sonabrel
