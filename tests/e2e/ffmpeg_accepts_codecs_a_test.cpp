// Real FFmpeg runs the commands the E-AC3, DTS, AAC, Opus and MP3 settings build: the defaults and
// a spread of choices that together use every row of every table of each codec. Combinations that
// FFmpeg itself refuses are named in the *_refusal functions below, and those runs must fail.

#include "core/codecs/atempo_table.h"
#include "core/codecs/codec_profile.h"
#include "core/codecs/codec_registry.h"
#include "core/codecs/codec_rules.h"
#include "core/commands/command_assembly.h"
#include "core/draft/job_draft.h"
#include "core/process/pipeline.h"
#include "core/settings/ini_schema.h"
#include "core/util/quoting.h"
#include "media_fixtures.h"
#include "named_programs.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace sonabrel {
namespace {

using Changes = QList<QPair<QString, QString>>;

// The value of the Dolby Pro Logic II tick box when it is on. The quotes belong to it, because it
// goes into the command as it stands.
const QString kDplii = QStringLiteral("\"aresample=matrix_encoding=dplii\"");
const QString kEncoderMode = QStringLiteral("DTS Encoder");

// Most runs encode the PCM file. The DTS copy modes need a track that is already DTS, hence the
// second input.
enum class Input { SixChannelWav, DtsMkv };

// The changes are applied in order on top of the defaults, so an empty list tests the defaults
// themselves.
struct RunCase {
    QString name;
    Changes changes;
    Input input = Input::SixChannelWav;
};

// The starting values describe a run that never ended: a command cut off by the timeout keeps
// finished = false, and one whose program did not start keeps exit code -1, so neither can pass
// for a success.
struct Outcome {
    bool finished = false;
    int exit_code = -1;
    QString error;
    QStringList lines;
};

// Media made once: half a second of 6-channel 48 kHz PCM, and a stereo DTS track in Matroska.
struct Media {
    // The folder name contains spaces, as do the file names made in it, so each command also shows
    // that its paths are quoted properly.
    QTemporaryDir dir{QDir::temp().filePath(QStringLiteral("codecs a XXXXXX"))};
    QString wav;
    QString dts_mkv;
};

// Stays null when ffmpeg is not installed, which is how the test knows to skip.
Media* codec_media = nullptr;

SettingsState state_after(const CodecDescription& codec, const Changes& changes) {
    // Builds the settings as a user would reach them. The reader holds the default of each key in
    // the profile schema, the opening rules run once, and then each change is set and followed by
    // its own rule. The order of changes matters, since a rule may alter other values: choosing
    // 5.1 after ticking Dolby Pro Logic II clears the tick again.
    IniDocument reader;
    for (const SchemaSection& section : profiles_schema()) {
        for (const SchemaKey& key : section.keys) {
            reader.set(section.name, key.key, key.creation_default);
        }
    }
    SettingsState state =
        load_settings(codec, reader, {{QStringLiteral("Track #1  |  test"), QStringLiteral(" -map 0:a:0 ")}});
    apply_opening(codec, state, reader);
    for (const auto& [variable, value] : changes) {
        state.set(variable, value);
        apply_change(codec, state, variable, reader);
    }
    return state;
}

// ---- What FFmpeg 5.1 refuses ----

// atempo takes factors from 0.5 to 100 only, so the rows that slow down by more than half ("60 to
// 24" is 24/60) are refused whatever the codec.
bool atempo_refused(const QString& label) {
    // Works on the command text behind the label. For "60 to 24" the part after the equals sign is
    // 24/60 = 0.4, below 0.5, so the row is refused. Stages separated by commas are judged one by
    // one, and a single slow stage is enough. A row without any filter text has no stages and is
    // accepted. Only the lower limit is tested.
    QString element = acodec_atempo_choices().fragment(label);
    element.remove(QLatin1Char('"'));
    for (const QString& stage : element.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList parts = stage.section(QLatin1Char('='), 1).split(QLatin1Char('/'));
        const double factor =
            parts.size() == 2 ? parts.at(0).toDouble() / parts.at(1).toDouble() : parts.at(0).toDouble();
        if (factor < 0.5) {
            return true;
        }
    }
    return false;
}

// Splits the codec's Time Modification rows into those atempo refuses and those it takes, keeping
// the table's order. Calling it with true and with false covers the whole table without overlap.
QStringList atempo_rows(const QString& codec, bool refused) {
    QStringList rows;
    for (const QString& label : codec_description(codec)->control(kAtempoVariable)->choices.labels()) {
        if (atempo_refused(label) == refused) {
            rows << label;
        }
    }
    return rows;
}

// Level -1 stands for "not set", so 0 to 79 is the refused range and 80 is the first usable level.
// A room type such as Large is refused at -1 and accepted at 80.
QString eac3_refusal(const SettingsState& state) {
    const int mixing_level = state.value(QStringLiteral("eac3_mixing_level")).toInt();
    if (mixing_level >= 0 && mixing_level < 80) {
        return QStringLiteral("the E-AC3 encoder takes a mixing level of -1 or 80 to 111 only");
    }
    // Room type and A/D converter type are audio production information, which needs a mixing level.
    const bool production_info =
        state.value(QStringLiteral("room_type")) != QLatin1String("Default") ||
        state.value(QStringLiteral("a_d_converter_type")) != QLatin1String("Default");
    if (production_info && mixing_level == -1) {
        return QStringLiteral("the E-AC3 encoder needs a mixing level for a room type or A/D converter type");
    }
    return {};
}

QString dts_refusal(const SettingsState& state, Input input) {
    if (state.value(QStringLiteral("dts_settings")) == QLatin1String("Reduce to Core") &&
        input != Input::DtsMkv) {
        return QStringLiteral("the dca_core filter takes DTS tracks only");
    }
    const QString rate = state.value(kSampleRateVariable);
    // "Original" counts as 48000 Hz because the test's PCM file has that rate. An input with
    // another rate would make this rule wrong.
    const bool at_48k = rate == QLatin1String("Original") || rate == QLatin1String("48000 Hz");
    // For stereo at 48000 Hz, 250 is refused and 300 is accepted. In the other modes the bit rate
    // plays no part, so the mode is tested first.
    if (state.value(QStringLiteral("dts_settings")) == kEncoderMode && at_48k &&
        state.value(kChannelVariable) == kStereoLabel &&
        state.value(QStringLiteral("dts_bitrate_spinbox")).toInt() < 271) {
        return QStringLiteral("the DTS encoder needs at least 271k for stereo at 48000 Hz");
    }
    return {};
}

QString opus_refusal(const SettingsState& state) {
    // Any label other than mono and stereo is taken as more than two channels, which fits the
    // six-channel input used for Opus.
    const QString channels = state.value(kChannelVariable);
    const bool more_than_two = channels != QLatin1String("1 (Mono)") && channels != kStereoLabel;
    if (more_than_two &&
        state.value(QStringLiteral("opus_mapping_family")) == QLatin1String("Mapping 0: Mono/Stereo")) {
        return QStringLiteral("libopus has no mapping family 0 for more than two channels");
    }
    // The labels end in "k", so "510k" loses its last character and is compared as 510.
    if (channels == QLatin1String("1 (Mono)") && state.value(kBitrateVariable).chopped(1).toInt() > 256) {
        return QStringLiteral("libopus takes at most 256k for one channel");
    }
    return {};
}

// An empty result means the command has to succeed; any text means it has to fail, and is printed
// as the reason. The first rule that matches wins. AAC and MP3 have no rule of their own, so only
// the atempo limit can refuse them.
QString expected_refusal(const QString& codec, const SettingsState& state, Input input) {
    // The DTS copy modes take no filter.
    const bool filtered =
        codec != QLatin1String("DTS") || state.value(QStringLiteral("dts_settings")) == kEncoderMode;
    if (filtered && atempo_refused(state.value(kAtempoVariable))) {
        return QStringLiteral("atempo takes factors from 0.5 to 100 only");
    }
    if (codec == QLatin1String("E-AC3")) {
        return eac3_refusal(state);
    }
    if (codec == QLatin1String("DTS")) {
        return dts_refusal(state, input);
    }
    if (codec == QLatin1String("Opus")) {
        return opus_refusal(state);
    }
    return {};
}

// ---- The runs of each codec ----

// One axis of a spread: the changes that choose each of its rows.
using Axis = QList<Changes>;

// Gives one row per value, each with a single change. Axes whose settings depend on each other,
// such as the AAC mode and its number, are written out by hand so that one row carries both
// changes.
Axis axis(const QString& variable, const QStringList& values) {
    Axis rows;
    for (const QString& value : values) {
        rows << Changes{{variable, value}};
    }
    return rows;
}

// A spin box keeps its values in a different place from a menu. The variable must name a control
// of this codec, because the pointer is used without a test for null.
QStringList labels(const QString& codec, const QString& variable) {
    const ControlDescription* control = codec_description(codec)->control(variable);
    return control->kind == ControlKind::SpinBox ? control->spin.values : control->choices.labels();
}

Axis table_axis(const QString& codec, const QString& variable) {
    return axis(variable, labels(codec, variable));
}

// Run i takes row i (modulo its size) of every axis, so the largest axis decides the number of runs
// and every row of every axis is used. Dolby Pro Logic II is ticked before Channels in every spread:
// the Channels rule clears it again unless the run is in stereo, so both of its values are used.
QList<RunCase> spread(const QString& codec, const QList<Axis>& axes) {
    // With axes of 2 and 3 rows there are 3 runs, which take rows (0, 0), (1, 1) and (0, 2). This
    // covers each row but not each combination. An axis must not be empty when another has rows,
    // since the index is taken modulo its size. Changes are joined in the order of the axes, so an
    // earlier axis is also applied earlier and a later one can override it through its rule.
    qsizetype count = 0;
    for (const Axis& rows : axes) {
        count = std::max(count, rows.size());
    }
    QList<RunCase> runs;
    for (qsizetype i = 0; i < count; ++i) {
        RunCase run{QStringLiteral("%1 spread %2").arg(codec).arg(i), {}};
        for (const Axis& rows : axes) {
            run.changes += rows.at(i % rows.size());
        }
        runs << run;
    }
    return runs;
}

// The common axes: the filter's three controls and the custom arguments. The Time Modification rows
// that atempo refuses run once, with E-AC3: the filter fails before any encoder sees the audio.
QList<Axis> common_axes(const QString& codec, const QString& custom_variable, const QString& custom_text) {
    // The positions matter to callers: eac3_runs() drops the first axis and opus_runs() replaces
    // the second, so a new axis belongs after these two. Dolby Pro Logic II must also stay ahead
    // of Channels, whose rule decides whether the tick survives.
    return {axis(kDolbyProLogicIIVariable, {kDplii}),      table_axis(codec, kChannelVariable),
            table_axis(codec, kSampleRateVariable),        axis(kAtempoVariable, atempo_rows(codec, false)),
            axis(kVolumeVariable, {"0.0", "-6.5", "4.0"}), axis(custom_variable, {"", custom_text})};
}

// Changes nothing but the Time Modification, so a failure of one of these commands can be put down
// to atempo.
QList<RunCase> refused_atempo_runs(const QString& codec) {
    QList<RunCase> runs;
    for (const QString& label : atempo_rows(codec, true)) {
        runs << RunCase{codec + QStringLiteral(" Time Modification ") + label,
                        Changes{{kAtempoVariable, label}}};
    }
    return runs;
}

QList<RunCase> eac3_runs() {
    // The mixing levels in the spread all lie within 80 to 111. That keeps the room type and
    // converter type rows acceptable, whichever level they are paired with.
    const QString c = QStringLiteral("E-AC3");
    QList<RunCase> runs{{QStringLiteral("E-AC3 defaults"), {}}};
    QList<Axis> axes =
        common_axes(c, QStringLiteral("eac3_custom_cmd"), QStringLiteral("-metadata:s:a:0 language=eng"));
    axes.removeFirst();  // no Dolby Pro Logic II
    axes << table_axis(c, QStringLiteral("eac3_spinbox"))
         << table_axis(c, QStringLiteral("per_frame_metadata"))
         << axis(QStringLiteral("eac3_mixing_level"), {"80", "111", "95", "100"})
         << table_axis(c, QStringLiteral("room_type"))
         << axis(QStringLiteral("copyright_bit"), {"-1", "0", "1"})
         << axis(QStringLiteral("dialogue_level"), {"-31", "-1", "-24"})
         << table_axis(c, QStringLiteral("dolby_surround_mode"))
         << axis(QStringLiteral("original_bit_stream"), {"-1", "0", "1"})
         << table_axis(c, QStringLiteral("downmix_mode"))
         << axis(QStringLiteral("lt_rt_center_mix"), {"-1.0", "0.0", "0.5", "1.0"})
         << axis(QStringLiteral("lt_rt_surround_mix"), {"-1.0", "0.3", "0.0"})
         << axis(QStringLiteral("lo_ro_center_mix"), {"-1.0", "1.0", "0.7"})
         << axis(QStringLiteral("lo_ro_surround_mix"), {"-1.0", "0.2", "0.0", "0.9", "-0.5"})
         << table_axis(c, QStringLiteral("dolby_surround_ex_mode"))
         << table_axis(c, QStringLiteral("dolby_headphone_mode"))
         << table_axis(c, QStringLiteral("a_d_converter_type"))
         << table_axis(c, QStringLiteral("stereo_rematrixing"))
         << axis(QStringLiteral("channel_coupling"), {"-1", "0", "1"})
         << axis(QStringLiteral("cpl_start_band"), {"-1", "0", "15", "7"});
    runs += spread(c, axes);
    // Each of these sets one value that eac3_refusal() names and leaves the rest at the defaults,
    // so the refusal has a single cause. They stay out of the spread because a refused run does
    // not count as proof for the other rows it uses.
    runs << RunCase{QStringLiteral("E-AC3 mixing level 0"), {{QStringLiteral("eac3_mixing_level"), "0"}}}
         << RunCase{QStringLiteral("E-AC3 room type Large without a mixing level"),
                    {{QStringLiteral("room_type"), "Large"}}}
         << RunCase{QStringLiteral("E-AC3 A/D converter HDCD without a mixing level"),
                    {{QStringLiteral("a_d_converter_type"), "HDCD"}}};
    return runs + refused_atempo_runs(c);
}

QList<RunCase> dts_runs() {
    const QString c = QStringLiteral("DTS");
    // Goes first wherever it is used, so that the encoder is chosen before the settings that apply
    // only to it.
    const Changes encoder{{QStringLiteral("dts_settings"), kEncoderMode}};
    // The test compares the output files of the first two runs byte by byte, so they must stay at
    // indexes 0 and 1.
    QList<RunCase> runs{{QStringLiteral("DTS defaults, Reduce to Core"), {}, Input::DtsMkv},
                        {QStringLiteral("DTS Extract HD Track"),
                         {{QStringLiteral("dts_settings"), "Extract HD Track"}},
                         Input::DtsMkv},
                        {QStringLiteral("DTS Extract HD Track, custom arguments"),
                         {{QStringLiteral("dts_settings"), "Extract HD Track"},
                          {QStringLiteral("dts_custom_cmd"), "-metadata:s:a:0 language=eng"}},
                         Input::DtsMkv},
                        {QStringLiteral("DTS encoder defaults"), encoder}};
    // An axis with a single row repeats in every run (i % 1 is 0), which puts the whole spread in
    // encoder mode. The encoder takes the PCM input, the default of RunCase.
    runs += spread(
        c,
        QList<Axis>{Axis{encoder}} +
            common_axes(c, QStringLiteral("dts_custom_cmd"), QStringLiteral("-metadata:s:a:0 language=eng")) +
            QList<Axis>{axis(QStringLiteral("dts_bitrate_spinbox"), {"448", "3840", "768", "1536", "300"})});
    // Two refusals: 250 is under the 271 that dts_refusal() asks for, and the defaults meet a PCM
    // track here, although Reduce to Core works only on DTS.
    runs << RunCase{QStringLiteral("DTS encoder 250k stereo 48000 Hz"),
                    encoder + Changes{{QStringLiteral("dts_bitrate_spinbox"), "250"}}}
         << RunCase{QStringLiteral("DTS Reduce to Core on a PCM track"), {}};
    return runs;
}

QList<RunCase> aac_runs() {
    const QString c = QStringLiteral("AAC");
    const QString toggle = QStringLiteral("aac_vbr_toggle");
    // The mode and its number share a row, because a bit rate means something only with "-c:a "
    // and a quality only with "-q:a ". That makes 4 + 3 = 7 rows, including very low and very high
    // values.
    Axis rate;
    for (const char* bitrate : {"192", "1", "799", "64"}) {
        rate << Changes{{toggle, "-c:a "}, {QStringLiteral("aac_bitrate_spinbox"), bitrate}};
    }
    for (const char* quality : {"0.1", "2.0", "5.0"}) {
        rate << Changes{{toggle, "-q:a "}, {QStringLiteral("aac_quality_spinbox"), quality}};
    }
    QList<RunCase> runs{{QStringLiteral("AAC defaults"), {}}};
    // One of the titles has spaces at both ends, an apostrophe and double quotes, so a run with it
    // fails if the title breaks the quoting of the command.
    runs +=
        spread(c, QList<Axis>{rate} +
                      common_axes(c, QStringLiteral("aac_custom_cmd"), QStringLiteral("-profile:a aac_low")) +
                      QList<Axis>{axis(QStringLiteral("aac_title"), {"", " Director's \"Cut\" ", "Main"})});
    return runs;
}

QList<RunCase> opus_runs() {
    const QString c = QStringLiteral("Opus");
    QList<RunCase> runs{{QStringLiteral("Opus defaults"), {}}};
    // Channels and mapping family as one axis: family 0 (mono and stereo only) meets both of its
    // channel counts, and the other families the rest.
    Axis channels_and_mapping;
    const QStringList mappings = labels(c, QStringLiteral("opus_mapping_family"));
    const QStringList channels = labels(c, kChannelVariable);
    // The first two channel rows get mapping row 1. After that, i % 2 * 2 alternates between rows
    // 0 and 2: i = 2 gives 0, i = 3 gives 2, i = 4 gives 0. Two independent axes would sooner or
    // later pair family 0 with a surround layout, which libopus refuses.
    for (qsizetype i = 0; i < channels.size(); ++i) {
        channels_and_mapping << Changes{
            {kChannelVariable, channels.at(i)},
            {QStringLiteral("opus_mapping_family"), mappings.at(i < 2 ? 1 : i % 2 * 2)}};
    }
    // One more pairing the loop cannot produce, since there the second channel row only meets
    // mapping row 1.
    channels_and_mapping << Changes{{kChannelVariable, channels.at(1)},
                                    {QStringLiteral("opus_mapping_family"), mappings.at(0)}};
    QList<Axis> axes = common_axes(c, QStringLiteral("opus_custom_cmd"), QStringLiteral("-cutoff 12000"));
    // Index 1 is the Channels axis in the list from common_axes(). The combined axis takes its
    // place, so Channels is not set a second time by a row that ignores the mapping.
    axes[1] = channels_and_mapping;
    // Rotated so that the rates above 256k, refused for mono, fall on runs with more channels.
    Axis bitrates = table_axis(c, kBitrateVariable);
    // Run i now uses bit rate row i + 5, counted round the end of the table. The table needs at
    // least five rows for this. Changing the number of channel or bit rate rows shifts the pairs,
    // and a refused pair would leave its rows without an accepted run.
    std::rotate(bitrates.begin(), bitrates.begin() + 5, bitrates.end());
    runs += spread(c, axes + QList<Axis>{bitrates, table_axis(c, QStringLiteral("acodec_vbr")),
                                         table_axis(c, QStringLiteral("acodec_application")),
                                         table_axis(c, QStringLiteral("frame_duration")),
                                         axis(QStringLiteral("packet_loss"), {"0", "100", "35"})});
    // The two combinations that the axes above are arranged to avoid, run on purpose to show that
    // FFmpeg still refuses them.
    runs << RunCase{QStringLiteral("Opus mapping family 0 with 5.1"),
                    {{kChannelVariable, "5.1 (Surround)"},
                     {QStringLiteral("opus_mapping_family"), "Mapping 0: Mono/Stereo"}}}
         << RunCase{QStringLiteral("Opus 510k mono"),
                    {{kChannelVariable, "1 (Mono)"}, {kBitrateVariable, "510k"}}};
    return runs;
}

QList<RunCase> mp3_runs() {
    const QString c = QStringLiteral("MP3");
    const QString vbr = QStringLiteral("mp3_vbr");
    // The rate table follows the VBR mode, and ABR can be ticked only without VBR.
    Axis rate;
    // Within a row the VBR mode comes before the rate, because the mode decides which rate table
    // is valid when the rate is set.
    for (const QString& quality : labels(c, kBitrateVariable)) {
        rate << Changes{{vbr, "-q:a"}, {kBitrateVariable, quality}};
    }
    // The bit rate table appears only with VBR off, so it is read through control_view() from a
    // state in which that change has been applied.
    const CodecDescription& codec = *codec_description(c);
    const QStringList bitrates =
        control_view(codec, state_after(codec, {{vbr, "off"}}), kBitrateVariable).choices.labels();
    // ABR alternates along the bit rates: even rows leave it off and odd rows turn it on, so both
    // values are used without doubling the number of runs.
    for (qsizetype i = 0; i < bitrates.size(); ++i) {
        rate << Changes{{vbr, "off"},
                        {kBitrateVariable, bitrates.at(i)},
                        {QStringLiteral("mp3_abr"), i % 2 ? "-abr 1 " : ""}};
    }
    QList<RunCase> runs{{QStringLiteral("MP3 defaults"), {}}};
    runs += spread(c, QList<Axis>{rate} + common_axes(c, QStringLiteral("mp3_custom_cmd"),
                                                      QStringLiteral("-joint_stereo 0")));
    return runs;
}

// The parameters of one test. The extension tells FFmpeg which container to write, for example mp4
// for AAC. The runs are a function and not a finished list, so the codec tables are read when the
// test runs and not already when it is registered.
struct CodecRuns {
    const char* codec;
    const char* extension;
    std::function<QList<RunCase>()> runs;
};

// ---- Running ----

// Runs the commands through the program's pipeline, a few at a time, and waits for all of them.
QList<Outcome> run_all(const QStringList& commands, int parallel, int timeout_ms) {
    // The list has its full size from the start, so each result lands at the index of its command
    // whatever the order in which the commands end.
    QList<Outcome> outcomes(commands.size());
    QEventLoop loop;
    qsizetype next = 0;
    int running = 0;
    // Fills the free places, and the finished handler calls it again, so each command that ends
    // makes room for the next one. The loop is left once nothing is running and nothing is
    // waiting.
    std::function<void()> start_more = [&] {
        while (running < parallel && next < commands.size()) {
            // The handlers keep their own copy of the index, because next has moved on by the time
            // they are called.
            const qsizetype index = next++;
            auto* pipeline = new Pipeline(&loop);
            QObject::connect(pipeline, &Pipeline::line_read, &loop,
                             [&outcomes, index](const QString& line) { outcomes[index].lines << line; });
            QObject::connect(pipeline, &Pipeline::finished, &loop,
                             [&, index, pipeline](const PipelineResult& result) {
                                 Outcome& outcome = outcomes[index];
                                 outcome.finished = true;
                                 outcome.error = result.error;
                                 // The list of stages can be empty and the first stage may not
                                 // have started. In both cases the exit code keeps its starting
                                 // value of -1.
                                 if (!result.stages.isEmpty() && result.stages.first().started) {
                                     outcome.exit_code = result.stages.first().exit_code;
                                 }
                                 // This code runs inside a signal of the pipeline, so the object
                                 // may be deleted only after control has returned to the event
                                 // loop.
                                 pipeline->deleteLater();
                                 // The place must be given up before start_more() looks for a free
                                 // one. Otherwise the last running command could not bring in the
                                 // next.
                                 --running;
                                 start_more();
                                 if (running == 0 && next == commands.size()) {
                                     loop.quit();
                                 }
                             });
            // Counted before start(), so the number is right even if the pipeline reports its end
            // from within that call.
            ++running;
            test::allow_named_programs(*pipeline, commands.at(index));
            pipeline->start(commands.at(index));
        }
    };
    start_more();
    // If nothing is left running there will be no handler to quit the loop, and exec() would sit
    // there until the timeout.
    if (running > 0) {
        // One limit for the whole batch, not for each command. Pipelines still running when it
        // expires are children of the loop and are destroyed with it, and their outcomes stay
        // unfinished.
        QTimer::singleShot(timeout_ms, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return outcomes;
}

// A file that cannot be opened also gives an empty result, so two missing files compare as equal.
// Callers have to check for emptiness separately.
QByteArray file_bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class FfmpegAcceptsCodecsA : public ::testing::TestWithParam<CodecRuns> {
protected:
    static void SetUpTestSuite() {
        // Leaves codec_media null, and the test turns that into a skip instead of a failure.
        if (test::find_on_path(QStringLiteral("ffmpeg")).isEmpty()) {
            return;
        }
        codec_media = new Media;
        const QString folder = codec_media->dir.path();
        codec_media->wav = test::make_media(folder, QStringLiteral("six channels.wav"),
                                            test::lavfi_sine(0.5) + QStringList{"-ac", "6"});
        // FFmpeg marks its DTS encoder as experimental and refuses to use it without "-strict -2".
        codec_media->dts_mkv = test::make_media(
            folder, QStringLiteral("dts track.mkv"),
            test::lavfi_sine(0.5) + QStringList{"-ac", "2", "-strict", "-2", "-c:a", "dca", "-b:a", "768k"});
    }
    static void TearDownTestSuite() {
        delete codec_media;
        codec_media = nullptr;
    }
};

// Works in three steps: build the commands of all runs, execute them together, then judge each
// outcome against expected_refusal(). The rows seen in accepted and refused runs are collected
// along the way, and at the end they are held against the codec's full tables, so a new table row
// without a run makes the test fail.
TEST_P(FfmpegAcceptsCodecsA, EveryTableRowRunsAndNamedRefusalsFail) {
    if (codec_media == nullptr) {
        GTEST_SKIP() << "ffmpeg is not on the search path";
    }
    ASSERT_FALSE(codec_media->wav.isEmpty());
    ASSERT_FALSE(codec_media->dts_mkv.isEmpty());
    const QString codec_label = QString::fromLatin1(GetParam().codec);
    const CodecDescription& codec = *codec_description(codec_label);
    const QString out_folder = QDir(codec_media->dir.path()).filePath(codec_label + QStringLiteral(" out"));
    ASSERT_TRUE(QDir().mkpath(out_folder));

    const QList<RunCase> runs = GetParam().runs();
    QStringList commands;
    QList<SettingsState> states;
    QStringList outputs;
    for (qsizetype i = 0; i < runs.size(); ++i) {
        const RunCase& run = runs.at(i);
        JobDraft job;
        job.encoder = codec_label;
        job.batch_mode = BatchMode::Single;
        job.tools.ffmpeg = quoted(test::find_on_path(QStringLiteral("ffmpeg")));
        job.file_input = run.input == Input::DtsMkv ? codec_media->dts_mkv : codec_media->wav;
        job.file_input_quoted = quoted(job.file_input);
        // The index keeps the names apart, which matters because several commands write to the
        // same folder at once.
        job.file_output =
            QDir(out_folder).filePath(QStringLiteral("run %1.%2").arg(i).arg(GetParam().extension));
        const SettingsState state = state_after(codec, run.changes);
        job.settings = state;
        collect_final_job_commands(job);
        const JobCommands& built = job.commands;
        // Commands, states and outputs are filled side by side and later read with the index of
        // the run, so an empty command ends the test here instead of being handed to the pipeline.
        ASSERT_FALSE(built.finalcommand.isEmpty()) << run.name.toStdString();
        commands << built.finalcommand;
        states << state;
        outputs << job.file_output;
    }

    // Three commands at a time, with ten minutes for all of them together.
    const QList<Outcome> outcomes = run_all(commands, 3, 600000);

    QSet<QString> accepted_rows;
    QSet<QString> refused_rows;
    int refusals = 0;
    for (qsizetype i = 0; i < runs.size(); ++i) {
        const Outcome& outcome = outcomes.at(i);
        const std::string context = runs.at(i).name.toStdString() + "\n" + commands.at(i).toStdString() +
                                    "\n" + outcome.lines.join(QLatin1Char('\n')).toStdString();
        // These two checks end the test, because the exit code says nothing about FFmpeg's opinion
        // of the settings if the command was cut off or the pipeline itself reported an error.
        ASSERT_TRUE(outcome.finished) << "did not finish in time: " << context;
        ASSERT_TRUE(outcome.error.isEmpty()) << outcome.error.toStdString() << ": " << context;
        // Taken from the final state and not from the requested changes. A value that a rule
        // cleared or replaced, such as Dolby Pro Logic II with 5.1, is therefore not counted as
        // tested.
        QSet<QString> rows;
        for (auto it = states.at(i).values.begin(); it != states.at(i).values.end(); ++it) {
            rows.insert(it.key() + QStringLiteral(" = ") + it.value());
        }
        const QString refusal = expected_refusal(codec_label, states.at(i), runs.at(i).input);
        if (!refusal.isEmpty()) {
            // Refusals are tested in both directions: if FFmpeg accepts one of them, the rule in
            // the matching refusal function no longer holds, and this line reports it.
            EXPECT_NE(outcome.exit_code, 0)
                << "expected FFmpeg to refuse (" << refusal.toStdString() << "): " << context;
            refused_rows.unite(rows);
            ++refusals;
            continue;
        }
        EXPECT_EQ(outcome.exit_code, 0) << context;
        const QFileInfo output(outputs.at(i));
        EXPECT_TRUE(output.exists() && output.size() > 0) << context;
        // Only a run that succeeded proves its rows, so one failure can also show up below as rows
        // without an accepted run.
        if (outcome.exit_code == 0) {
            accepted_rows.unite(rows);
        }
    }

    // Every row of every table ran in an accepted command, except the Time Modification rows atempo
    // refuses, which ran as named refusals (with E-AC3).
    for (const ControlDescription& control : codec.controls) {
        // Stays empty for the track menu, whose entries come from the input and not from a codec
        // table, so nothing is demanded for it.
        QSet<QString> table;
        if (control.kind == ControlKind::SpinBox) {
            table = QSet<QString>(control.spin.values.begin(), control.spin.values.end());
        } else if (control.kind == ControlKind::CheckButton) {
            // A tick box has to be run both on and off.
            table = {control.on_value, control.off_value};
        } else if (control.kind != ControlKind::TrackMenu) {
            // What a menu offers can depend on other settings, as with the MP3 rates with and
            // without VBR. The table is therefore the union of the rows offered in the states of
            // all runs.
            for (const SettingsState& state : states) {
                const QStringList shown = control_view(codec, state, control.variable).choices.labels();
                table.unite(QSet<QString>(shown.begin(), shown.end()));
            }
        }
        for (const QString& row : table) {
            const QString key = control.variable + QStringLiteral(" = ") + row;
            const bool refused_row = control.variable == kAtempoVariable && atempo_refused(row);
            // Only eac3_runs() adds the refused Time Modification rows, so the other codecs have
            // no run to show for them.
            if (refused_row && codec_label != QLatin1String("E-AC3")) {
                continue;
            }
            EXPECT_TRUE(refused_row ? refused_rows.contains(key) : accepted_rows.contains(key))
                << codec_label.toStdString() << ": no " << (refused_row ? "refused" : "accepted")
                << " run with " << control.variable.toStdString() << " = \"" << row.toStdString() << "\"";
        }
    }

    // "Reduce to Core" on a track that is only a DTS core: FFmpeg's dca_core filter passes the frames
    // through unchanged, so the result equals the whole track's copy.
    if (codec_label == QLatin1String("DTS")) {
        // The names guard the comparison below: if the order in dts_runs() changes, these lines
        // fail instead of two unrelated files being compared.
        EXPECT_EQ(runs.at(0).name, "DTS defaults, Reduce to Core");
        EXPECT_EQ(runs.at(1).name, "DTS Extract HD Track");
        // Needed because two unreadable files would also count as equal.
        EXPECT_FALSE(file_bytes(outputs.at(0)).isEmpty());
        EXPECT_EQ(file_bytes(outputs.at(0)), file_bytes(outputs.at(1)));
    }
    std::printf("%s: %lld FFmpeg runs, %d refused as expected\n", GetParam().codec,
                static_cast<long long>(runs.size()), refusals);
}

INSTANTIATE_TEST_SUITE_P(Codecs, FfmpegAcceptsCodecsA,
                         ::testing::Values(CodecRuns{"E-AC3", "eac3", eac3_runs},
                                           CodecRuns{"DTS", "dts", dts_runs},
                                           CodecRuns{"AAC", "mp4", aac_runs},
                                           CodecRuns{"Opus", "opus", opus_runs},
                                           CodecRuns{"MP3", "mp3", mp3_runs}),
                         [](const auto& info) {
                             // GoogleTest allows no hyphen in a test name, so "E-AC3" becomes
                             // "EAC3".
                             std::string name = info.param.codec;
                             std::erase(name, '-');
                             return name;
                         });

}  // namespace
}  // namespace sonabrel
