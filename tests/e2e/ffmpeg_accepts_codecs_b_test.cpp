/*
 * Runs real command lines for FLAC, ALAC, FDK-AAC and QAAC and checks that the encoders take the
 * option combinations built here. rotation() and extra_values() produce lists of setting values,
 * and all_cases() joins them with a defaults case per codec and one ALAC case that must be
 * refused. For each case the test replays the values on loaded settings, lets
 * collect_final_job_commands() build the command, and has run() execute it through a Pipeline
 * under a time limit. The cases share one temporary directory and one generated input, which exist
 * from suite set-up to tear-down.
 */
#include "core/codecs/codec_profile.h"
#include "core/codecs/codec_registry.h"
#include "core/codecs/codec_rules.h"
#include "core/commands/command_assembly.h"
#include "core/draft/job_draft.h"
#include "core/process/pipeline.h"
#include "core/settings/ini_schema.h"
#include "core/settings/option_words.h"
#include "core/util/quoting.h"
#include "media_fixtures.h"
#include "named_programs.h"

#include <gtest/gtest.h>

#include <QEventLoop>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>

namespace sonabrel {
namespace {

// One run: a codec window's values (applied in order, as the user would pick them) and whether the
// encoder is expected to refuse the combination.
struct EncodeCase {
    // Serves both as the gtest name suffix and as the stem of the output file, so it must be
    // unique among the cases and hold only letters, digits and underscores.
    std::string name;
    QString codec;
    QList<QPair<QString, QString>> values;
    QString view = QStringLiteral("Default");
    // Empty: the job must succeed. Otherwise why the encoder refuses it, and a text FFmpeg's
    // message holds.
    QString rejection;
    // Compared with the output only when rejection is set; a case expected to succeed leaves it
    // empty.
    QString message;
};

// gtest finds this by argument-dependent lookup and prints the case name in its messages instead
// of a raw byte dump of the struct.
void PrintTo(const EncodeCase& c, std::ostream* os) {
    *os << c.name;
}

using Values = QList<QPair<QString, QString>>;

// Appends without looking for an earlier entry, so a variable put twice is applied twice, in list
// order.
void put(Values& values, const QString& variable, const QString& value) {
    values.append(qMakePair(variable, value));
}

// Values that are not rows of an option table, cycled through so that every case differs.
Values extra_values(const QString& codec, int k) {
    static const QStringList volumes = {"0.0", "5.0", "-3.5"};
    Values values;
    put(values, "ffmpeg_volume", volumes.at(k % volumes.size()));
    if (codec == "FLAC") {
        static const QStringList precisions = {"15", "0", "1", "5", "9", "14", "015"};
        put(values, "flac_acodec_coefficient", precisions.at(k % precisions.size()));
        // Happens in one case only, and needs the longest FLAC table to have at least four rows.
        if (k == 3) {
            put(values, "flac_custom_cmd", " -exact_rice_parameters 1 ");
        }
    } else if (codec == "ALAC") {
        // Minimum first, maximum second. In these pairs the minimum never exceeds the maximum, so
        // the rotation stays clear of the refusal that all_cases() tests by name.
        static const QList<QPair<const char*, const char*>> orders = {{"4", "6"},  {"1", "1"},  {"2", "16"},
                                                                      {"1", "30"}, {"8", "8"},  {"30", "30"},
                                                                      {"5", "12"}, {"3", "07"}, {"4", "6"}};
        put(values, "min_prediction_order", orders.at(k % orders.size()).first);
        put(values, "max_prediction_order", orders.at(k % orders.size()).second);
        static const QStringList loud = {"0.0", "30.0", "-30.0", "12.5"};
        // Index 0 is ffmpeg_volume because it is put first above; another put ahead of it would
        // make this overwrite the wrong variable. With k = 1 the 5.0 chosen there becomes 30.0.
        values[0].second = loud.at(k % loud.size());
    } else if (codec == "FDK-AAC") {
        // The switches repeat with periods of 2, 3 and 4 so that they meet in different
        // combinations: k = 0 gives -a1 with -C, while k = 1 gives -a0 with -h,
        // --include-sbr-delay and --moov-before-mdat.
        put(values, "afterburnervar", k % 2 == 0 ? "-a1 " : "-a0 ");
        put(values, "crccheck", k % 3 == 0 ? "-C " : "");
        put(values, "headerperiod", k % 4 == 1 ? "-h " : "");
        put(values, "sbrdelay", k % 3 == 1 ? "--include-sbr-delay " : "");
        put(values, "moovbox", k % 2 == 1 ? "--moov-before-mdat " : "");
        if (k == 2) {
            // Leading, doubled and trailing spaces check that free text survives being built into
            // a command line.
            put(values, "fdkaac_title", "  Side  A ");
            put(values, "fdkaac_custom_cmd", " --artist Me ");
            put(values, "ffmpeg_custom_cmd", " -ss 0.1 ");
        }
    } else if (codec == "QAAC") {
        static const QStringList tvbr = {"109", "0", "27", "63", "91", "118", "127"};
        static const QStringList bitrates = {"256", "0", "32", "96", "192", "320", "1280"};
        static const QStringList gains = {"0", "-3", "5", "-100", "100", "0", "-1"};
        put(values, "q_acodec_quality_amnt", tvbr.at(k % tvbr.size()));
        put(values, "q_acodec_bitrate", bitrates.at(k % bitrates.size()));
        put(values, "q_acodec_gain", gains.at(k % gains.size()));
        static const QList<QPair<const char*, const char*>> checks = {
            {"qaac_normalize", "--normalize "}, {"qaac_nodither", "--no-dither "},
            {"qaac_nodelay", "--no-delay "},    {"qaac_nooptimize", "--no-optimize "},
            {"qaac_threading", "--threading "}, {"qaac_limiter", "--limiter "},
            {"qaac_high_efficiency", "--he "}};
        // Neighbouring switches alternate and the pattern flips with k. For k = 0 entries 0, 2, 4
        // and 6 are on (normalize, no-delay, threading, he); for k = 1 the other three are. A
        // switch that is off is still put, with an empty value, so it replaces whatever the loaded
        // settings held.
        for (int i = 0; i < checks.size(); ++i) {
            const bool on = (k + i) % 2 == 0;
            put(values, checks.at(i).first, on ? QString::fromLatin1(checks.at(i).second) : QString());
        }
        if (k == 2) {
            put(values, "qaac_title", "  Side  A ");
            put(values, "qaac_custom_cmd", " --artist Me ");
            put(values, "ffmpeg_custom_cmd", " -ss 0.1 ");
        }
    }
    return values;
}

// Case k picks row k of every option table of the codec (wrapping), so max(table size) cases cover
// every row. Time Modification is the same table in every window and runs on FFmpeg's side, so it is
// covered once, with FLAC.
std::vector<EncodeCase> rotation(const QString& codec_label) {
    // Dereferenced at once, so the label must be one that codec_description() knows.
    const CodecDescription& codec = *codec_description(codec_label);
    // Holds pointers into the codec's own description, which is why codec is bound by reference
    // rather than copied.
    QList<const ControlDescription*> tables;
    for (const ControlDescription& control : codec.controls) {
        const bool menu = control.kind == ControlKind::OptionMenu || control.kind == ControlKind::ComboBox;
        if (menu && (control.variable != kAtempoVariable || codec_label == "FLAC")) {
            tables << &control;
        }
    }
    int count = 0;
    for (const ControlDescription* table : tables) {
        count = std::max(count, table->choices.size());
    }
    std::vector<EncodeCase> cases;
    // Tables of 3 and 5 rows would give five cases, with the shorter one using rows 0, 1, 2, 0, 1.
    // Each table needs at least one row for the modulus; with no tables at all the loop does not
    // run.
    for (int k = 0; k < count; ++k) {
        EncodeCase c{codec_label.toStdString() + "_" + std::to_string(k), codec_label, {}, "Default", {}, {}};
        for (const ControlDescription* table : tables) {
            // The row's label is stored, the text a user would pick, not the argument it stands
            // for.
            put(c.values, table->variable, table->choices.rows().at(k % table->choices.size()).label);
        }
        c.values += extra_values(codec_label, k);
        if (k % 2 == 0) {
            // Takes effect only where Channels is "2 (Stereo)", as in the window.
            put(c.values, kDolbyProLogicIIVariable, kDolbyProLogicIIOn);
        }
        // Only these two codecs run as two-stage pipelines, so the Debug view is tried with them,
        // at k = 1, 4, 7 and so on.
        if (codec_label == "FDK-AAC" || codec_label == "QAAC") {
            c.view = k % 3 == 1 ? QStringLiteral("Debug") : QStringLiteral("Default");
        }
        // gtest does not accept hyphens in parameter names, so FDK-AAC_0 becomes FDK_AAC_0. The
        // codec field keeps its hyphen because it is used for the lookup.
        std::replace(c.name.begin(), c.name.end(), '-', '_');
        cases.push_back(c);
    }
    return cases;
}

// Called while gtest registers the tests, before SetUpTestSuite(), so nothing here may use
// media_dir or input_path.
std::vector<EncodeCase> all_cases() {
    std::vector<EncodeCase> cases;
    for (const char* codec : {"FLAC", "ALAC", "FDK-AAC", "QAAC"}) {
        // With no values to apply, this case runs exactly what load_settings() returns.
        EncodeCase defaults{std::string(codec) + "_Defaults", codec, {}, "Default", {}, {}};
        std::replace(defaults.name.begin(), defaults.name.end(), '-', '_');
        cases.push_back(defaults);
        for (const EncodeCase& c : rotation(codec)) {
            cases.push_back(c);
        }
    }
    // Named rejections: the encoder refuses these, and the job must fail rather than write a file.
    Values orders;
    put(orders, "min_prediction_order", "20");
    put(orders, "max_prediction_order", "6");
    cases.push_back({"ALAC_MinimumOrderAboveMaximum", "ALAC", orders, "Default",
                     "FFmpeg's ALAC encoder refuses a minimum prediction order above the maximum",
                     "invalid prediction orders: min=20 max=6"});
    return cases;
}

// A pointer, so that the directory is created and removed with the suite; deleting the
// QTemporaryDir also deletes the input and the outputs inside it.
QTemporaryDir* media_dir = nullptr;
QString input_path;

class FfmpegAcceptsCodecsB : public ::testing::TestWithParam<EncodeCase> {
protected:
    static void SetUpTestSuite() {
        media_dir = new QTemporaryDir;
        // The space in the file name makes the command depend on correct quoting. Two channels
        // match the "2 ch" track the test declares.
        input_path = test::make_media(media_dir->path(), "in put.wav",
                                      test::lavfi_sine(0.5) + QStringList{"-ac", "2"});
    }
    static void TearDownTestSuite() {
        delete media_dir;
        media_dir = nullptr;
    }
};

// When timed_out is set, result is still default-constructed and lines holds only what arrived
// before the limit.
struct RunOutcome {
    PipelineResult result;
    QStringList lines;
    bool timed_out = false;
};

// Blocks in a local event loop until the pipeline finishes or the timer fires, whichever quits the
// loop first. The handlers capture locals by reference and are connected before start(), so no
// output is missed.
RunOutcome run(const QString& command) {
    RunOutcome outcome;
    Pipeline pipeline;
    QEventLoop loop;
    QObject::connect(&pipeline, &Pipeline::line_read, [&](const QString& line) { outcome.lines << line; });
    QObject::connect(&pipeline, &Pipeline::finished, [&](const PipelineResult& result) {
        outcome.result = result;
        loop.quit();
    });
    QTimer timeout;
    timeout.setSingleShot(true);
    QObject::connect(&timeout, &QTimer::timeout, [&] {
        outcome.timed_out = true;
        loop.quit();
    });
    // The limit is 30 seconds. Without it a stage that never ends would hang the whole test
    // program.
    timeout.start(30000);
    test::allow_named_programs(pipeline, command);
    pipeline.start(command);
    loop.exec();
    return outcome;
}

TEST_P(FfmpegAcceptsCodecsB, RunsTheFinalCommand) {
    ASSERT_FALSE(input_path.isEmpty());
    const QString ffmpeg = test::find_on_path("ffmpeg");
    ASSERT_FALSE(ffmpeg.isEmpty());
    const EncodeCase& c = GetParam();
    const CodecDescription& codec = *codec_description(c.codec);

    IniDocument reader;
    TrackTable tracks{{"Track #1  |  PCM  |  2 ch", " -map 0:a:0 "}};
    SettingsState state = load_settings(codec, reader, tracks);
    for (const auto& [variable, value] : c.values) {
        // What the window does not let the user choose now (Dolby Pro Logic II away from stereo,
        // High Efficiency in True VBR) is not chosen.
        if (!control_view(codec, state, variable).enabled) {
            continue;
        }
        // The value must be stored and apply_change() run before the next iteration, because
        // control_view() judges the next variable against the updated state. That is why
        // rotation() puts Dolby Pro Logic II after the table rows: Channels is already chosen by
        // then.
        state.set(variable, value);
        apply_change(codec, state, variable, reader);
    }

    const QString extension = c.codec == "FLAC" ? ".flac" : ".m4a";
    JobDraft job;
    job.encoder = c.codec;
    job.batch_mode = BatchMode::Single;
    job.progress_output_view = progress_view_from_word(c.view);
    job.tools.ffmpeg = quoted(ffmpeg);
    job.tools.fdkaac = quoted(QStringLiteral(SONABREL_TEST_TOOLS_DIR) + "/fdkaac");
    job.tools.qaac = quoted(QStringLiteral(SONABREL_TEST_TOOLS_DIR) + "/qaac64");
    job.file_input = input_path;
    job.file_input_quoted = quoted(input_path);
    // Built from the case name, so cases sharing the directory do not overwrite each other, for
    // example "FLAC_0 out.flac". The path is kept unquoted here because QFileInfo reads it again
    // below.
    job.file_output = media_dir->filePath(QString::fromStdString(c.name) + " out" + extension);
    job.settings = state;
    // Fills job.commands from the fields set above, so every assignment to job has to come before
    // it.
    collect_final_job_commands(job);
    const JobCommands& commands = job.commands;
    ASSERT_FALSE(commands.finalcommand.isEmpty());

    const RunOutcome outcome = run(commands.finalcommand);
    const QString report =
        commands.finalcommand + "\n" + outcome.lines.join('\n') + "\n" + outcome.result.error;
    // These ASSERTs go from the broadest failure to the narrowest and leave the test at once. The
    // result means nothing after a timeout, and the stage count must be confirmed before first()
    // is called on the list.
    ASSERT_FALSE(outcome.timed_out) << report.toStdString();
    ASSERT_FALSE(outcome.result.start_failed()) << report.toStdString();
    const bool piped = c.codec == "FDK-AAC" || c.codec == "QAAC";
    ASSERT_EQ(outcome.result.stages.size(), piped ? 2 : 1) << report.toStdString();
    const StageExit& ffmpeg_stage = outcome.result.stages.first();
    if (!c.rejection.isEmpty()) {
        EXPECT_NE(ffmpeg_stage.exit_code, 0) << c.rejection.toStdString() << "\n" << report.toStdString();
        // QFileInfo reports size 0 for a missing file, so both no file and an empty one pass.
        EXPECT_FALSE(QFileInfo(job.file_output).size() > 0) << report.toStdString();
        EXPECT_TRUE(outcome.lines.join('\n').contains(c.message)) << report.toStdString();
        return;
    }
    // Checks each stage separately, since in a pipe the last program can exit with 0 although the
    // one feeding it failed.
    for (const StageExit& stage : outcome.result.stages) {
        EXPECT_TRUE(stage.started) << stage.program.toStdString() << "\n" << report.toStdString();
        EXPECT_EQ(stage.exit_code, 0) << stage.program.toStdString() << "\n" << report.toStdString();
        EXPECT_FALSE(stage.crashed) << stage.program.toStdString();
    }
    const QFileInfo output(job.file_output);
    EXPECT_TRUE(output.exists()) << report.toStdString();
    EXPECT_GT(output.size(), 0) << report.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cases, FfmpegAcceptsCodecsB, ::testing::ValuesIn(all_cases()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace sonabrel
