#pragma once

#include "core/codecs/audio_filter.h"
#include "core/codecs/choice_table.h"
#include "core/codecs/settings_state.h"
#include "core/settings/ini_document.h"
#include "core/settings/option_words.h"
#include "core/settings/tool_paths.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace sonabrel {

// A cell of the window's three-column grid, with the space kept above and below the widget.
struct Cell {
    int row = 0;
    int column = 0;
    int row_span = 1;
    int column_span = 1;
    int pad_top = 0;
    int pad_bottom = 0;
    bool align_left = false;  // stick to the left edge of the cell instead of centring
};

enum class ControlKind {
    OptionMenu,   // label -> fragment table
    TrackMenu,    // option menu over the state's track table
    ComboBox,     // read-only combo box (Time Modification)
    SpinBox,      // number range or value list
    CheckButton,  // on and off values
    Entry,        // free text
};

// How a value read from the profile becomes the control's value (and back when saving).
enum class LoadRule {
    AsIs,          // the stored text unchanged
    AppendBlank,   // the file lost the value's trailing blank: append one ("448k" -> "448k ")
    DotsToBlanks,  // blanks are stored as "." ("-C." -> "-C ")
    WholeNumber,   // read as a whole number ("192")
    OneDecimal,    // read as a number, shown with one decimal ("-1" -> "-1.0")
};

// Which way a control meets its profile key.
enum class ProfileUse {
    LoadAndSave,
    SaveOnly,  // written by Save and Reset, never read at opening (Time Modification's `tempo`)
    None,      // not saved; the control starts at `initial` at every opening
};

struct SpinBoxRange {
    double from = 0;
    double to = 0;
    double step = 1;
    int decimals = 0;    // 0: whole numbers, 1: one decimal
    QStringList values;  // a value list replaces the range when not empty
    bool wraps = true;
    bool editable = false;  // typing allowed; otherwise arrows (and menus) only
};

// One control of a codec window: what it is, how it looks and where it stands, and how it meets the
// profile. Creation and reset defaults are not repeated here: they come from profiles_schema().
struct ControlDescription {
    QString variable;  // settings-state variable ("acodec_bitrate")
    ControlKind kind = ControlKind::OptionMenu;
    // The label beside the control ("Bitrate :"), or a check button's own text; "\n" breaks lines.
    QString label;
    std::optional<Cell> label_cell;  // where the separate label stands; none for check buttons
    Cell cell;
    int width_chars = 0;     // 0: the toolkit's natural width
    bool text_left = false;  // control text aligned to the left (Track menus)
    int font_points = 0;     // check buttons: Helvetica at this size; 0 for the window's font

    ChoiceTable choices;  // option menus and combo boxes
    SpinBoxRange spin;    // spin boxes
    QString on_value;     // check buttons
    QString off_value;

    QString profile_key;  // empty when not saved
    ProfileUse use = ProfileUse::LoadAndSave;
    LoadRule load = LoadRule::AsIs;
    // Value at every opening for controls that are not loaded (ProfileUse::SaveOnly / None).
    QString initial;
};

// A fixed text of the window, such as the "Advanced Settings" headings.
struct StaticText {
    QString text;
    Cell cell;
    bool grooved = false;
};

// The three command forms; most codecs give the same segment in all three.
enum class CommandForm { Final, LastUsed, Batch };

// What the tail after the quoted output path is.
enum class OutputTail {
    FfmpegOptions,          // " -v error -hide_banner -stats"
    FfmpegOptionsAndQuote,  // the same and one more double quote (FLAC, ALAC)
    None,                   // pipe codecs: FFmpeg's options stand before the pipe
};

// Everything a codec hook may read to build its text. The filter argument is refreshed by the
// caller before the hook runs.
struct CodecDescription;
struct SegmentInput {
    const CodecDescription& codec;
    const SettingsState& state;
    const ToolPaths& tools;  // `fdkaac` and `qaac` for the pipe codecs
    ProgressView progress_output_view = ProgressView::Default;
    CommandForm form = CommandForm::Final;
    QString audio_filter_setting;

    QString value(const QString& variable) const { return state.value(variable); }
    // The fragment of the selected label of one of the codec's option menus or combo boxes.
    QString choice(const QString& variable) const;
};

// A control's look at this moment: codec rules hide, disable, relabel or re-table controls.
struct ControlView {
    bool visible = true;
    bool enabled = true;
    QString label;
    ChoiceTable choices;
};

// What Save Current Settings writes (key, stored text), and a message to show first when the codec
// refuses part of the save (DTS outside its encoder mode).
struct ProfileWrite {
    QList<QPair<QString, QString>> values;
    std::optional<QString> information;
};

// The external encoder FFmpeg's output is piped into, if any.
enum class PipedEncoder { None, Fdkaac, Qaac };

struct CodecDescription {
    QString label;            // "AC3"
    QString title;            // "AC3 Settings"
    QString profile_section;  // "FFMPEG AC3 - SETTINGS"
    QString placement_flag;   // "audio window - ac3"; the position key is window_position_key(flag)
    int default_width = 0;
    int default_height = 0;
    QList<int> stretch_rows;

    QList<ControlDescription> controls;  // in building order
    QList<StaticText> static_texts;
    Cell apply_cell;

    FilterVariant filter_variant = FilterVariant::WithDolbyProLogicII;
    OutputTail output_tail = OutputTail::FfmpegOptions;

    // Output naming: the default suffix (".ac3") and the save dialog's file type ("AC3").
    QString output_suffix;
    QString save_type_label;
    // FFmpeg's encoder fragment after the stream map ("-c:a ac3 "); empty for a piped codec, whose
    // encoder is the stored fdkaac or qaac64 path.
    QString encoder_fragment;
    PipedEncoder piped_encoder = PipedEncoder::None;
    bool piped() const { return piped_encoder != PipedEncoder::None; }
    // What takes the place of kDropOtherStreams when the input's tags are kept ([output] keep_tags):
    // what the output file can hold of them. Empty where it holds none (raw AC3, E-AC3 and DTS) or
    // FFmpeg does not write the file (the pipe codecs): the command then stays as it is.
    QString kept_tags_fragment;

    // The codec segment: what stands between the stream map and the output path.
    std::function<QString(const SegmentInput&)> segment;
    // The preview body after the track's map fragment, before blanks are collapsed.
    std::function<QString(const SegmentInput&)> preview;

    // Optional hooks; an empty one means the codec has no such rule.
    // Whether the command carries "-y" (QAAC leaves it out in its bit-rate modes).
    std::function<bool(const SettingsState&)> overwrite_output;
    // Adjusts a control's look after the shared rules.
    std::function<void(const SettingsState&, const QString& variable, ControlView&)> adjust_view;
    // Runs after the shared rules when a control changed; may reload values from the window's
    // profile reader. Returns the profile keys to write to the file at once.
    std::function<QStringList(SettingsState&, const QString& variable, IniDocument& reader)> changed;
    // Runs once after the state was loaded at opening; returns the keys to write at once.
    std::function<QStringList(SettingsState&, IniDocument& reader)> opened;
    // Adjusts what Save Current Settings writes.
    std::function<void(const SettingsState&, ProfileWrite&)> adjust_save;

    const ControlDescription* control(const QString& variable) const;
    QString position_key() const;
};

// The fragment of the selected label of an option menu or combo box of the description.
QString choice_fragment(const CodecDescription& codec, const SettingsState& state, const QString& variable);

// The creation and reset defaults of a key of the codec's profile section (profiles_schema()).
QString creation_default(const CodecDescription& codec, const QString& key);
QString reset_default(const CodecDescription& codec, const QString& key);
// The codec section's keys in creation order.
QStringList profile_keys(const CodecDescription& codec);

}  // namespace sonabrel
