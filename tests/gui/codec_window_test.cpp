// The codec settings window of every registered codec, driven through its widgets: opening, the
// live preview and the codec segment, the dependent rules, Save and Reset through profiles.ini,
// Apply in both modes, the menus, and (with SONABREL_RENDER_DIR set) pictures of all layouts.
#include "gui/codecs/codec_window.h"
#include "core/codecs/codec_profile.h"
#include "core/codecs/codec_registry.h"
#include "core/codecs/command_preview.h"
#include "core/commands/command_assembly.h"
#include "core/platform/platform.h"
#include "core/settings/ini_file.h"
#include "core/settings/ini_schema.h"
#include "core/source/mediainfo_probe.h"
#include "core/source/track_table.h"
#include "gui/codecs/codec_window_host.h"
#include "gui/codecs/hover_tip.h"
#include "gui/codecs/text_spin_box.h"
#include "gui/shell/hover_button.h"
#include "gui/shell/main_window.h"
#include "gui/shell/start_up.h"
#include "gui/shell/theme.h"
#include "scripted_dialogs.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace sonabrel;

namespace {

const QString kQaacPath = QStringLiteral("\"/opt/qaac/qaac64\"");
const QString kFdkaacPath = QStringLiteral("\"/opt/fdkaac/fdkaac\"");
const QString kTick = QStringLiteral("[x]");
const QString kUntick = QStringLiteral("[ ]");

const QStringList& all_codec_labels() {
    static const QStringList labels{"AC3", "AAC",  "E-AC3", "DTS",     "Opus",
                                    "MP3", "FLAC", "ALAC",  "FDK-AAC", "QAAC"};
    return labels;
}

// The program with a fresh working folder, a main window holding an input with `tracks` audio
// tracks, and the codec window host wired as the main window will wire it.
struct Program {
    QTemporaryDir dir;
    test::ScriptedDialogs dialogs;
    test::RecordingDesktop desktop;
    MediaInfoProbe probe;
    std::unique_ptr<MainWindow> main;
    SettingsState settings;
    JobCommands commands;
    std::unique_ptr<CodecWindowHost> host;

    explicit Program(int tracks = 2, const QString& batch_mode = QStringLiteral("no")) {
        StartUp start = prepare_workspace(workspace());
        main = std::make_unique<MainWindow>(AppServices{workspace(), dialogs, desktop, probe},
                                            std::move(start.state));
        JobState& job = main->state();
        job.file_input = dir.filePath(QStringLiteral("film.mkv"));
        job.file_input_quoted = QLatin1Char('"') + job.file_input + QLatin1Char('"');
        job.file_output = dir.filePath(QStringLiteral("film._new_.ac3"));
        QStringList bodies;
        for (int i = 1; i <= tracks; ++i) {
            bodies << QStringLiteral("AC3  |  %1 channels").arg(i + 1);
        }
        job.acodec_stream_track_counter = build_track_table(bodies, tracks);
        job.track_count = tracks;
        job.batch_mode = batch_mode;
        job.qaac = kQaacPath;
        job.fdkaac = kFdkaacPath;
        host = std::make_unique<CodecWindowHost>(*main, settings, commands);
        main->show();
    }
    ~Program() {
        host.reset();
        main.reset();
    }

    Workspace workspace() const { return Workspace(dir.path()); }
    JobState& job() { return main->state(); }

    CodecWindow* open(const QString& codec) {
        job().encoder = codec;
        return host->openaudiowindow();
    }
    // Lets deleted windows go and pending timers run.
    static void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    QByteArray profiles_bytes() const {
        QFile file(workspace().profiles_ini());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QString profile_value(const CodecDescription& codec, const QString& key) const {
        return read_ini(workspace().profiles_ini()).value_or(codec.profile_section, key);
    }
    void set_config(const QString& section, const QString& key, const QString& value) const {
        QVERIFY(write_ini_value(workspace().config_ini(), section, key, value).ok());
    }
    QString config_value(const QString& section, const QString& key) const {
        return read_ini(workspace().config_ini()).value_or(section, key);
    }
};

QRect centred(int width, int height) {
    const QSize screen = QGuiApplication::primaryScreen()->size();
    return QRect(static_cast<int>(screen.width() / 2.0 - width / 2.0),
                 static_cast<int>(screen.height() / 2.0 - height / 2.0), width, height);
}

QString expand_paths(QString text) {
    return text.replace(QStringLiteral("%QAAC%"), kQaacPath)
        .replace(QStringLiteral("%FDKAAC%"), kFdkaacPath)
        .replace(QStringLiteral("%FDKAAC_TOOL%"), QStringLiteral("fdkaac") + platform::executable_suffix());
}

bool usable(const CodecWindow* window, const QWidget* widget) {
    return widget != nullptr && widget->isEnabled() && widget->isVisibleTo(window);
}

// Operates one control the way a user would: picks a label, steps or types a spin box, ticks a
// check button ("[x]" / "[ ]"), types into an entry. Fails for a control the user could not reach.
QString set_control(CodecWindow* window, const QString& variable, const QString& value) {
    QWidget* widget = window->control(variable);
    if (!usable(window, widget)) {
        return QStringLiteral("%1 is missing, hidden or disabled").arg(variable);
    }
    if (auto* menu = qobject_cast<QComboBox*>(widget)) {
        const int index = menu->findText(value);
        if (index < 0) {
            return QStringLiteral("%1 has no entry %2").arg(variable, value);
        }
        menu->setCurrentIndex(index);
    } else if (auto* spin = qobject_cast<TextSpinBox*>(widget)) {
        if (spin->accepts_typing()) {
            spin->selectAll();
            QTest::keyClicks(spin, value);
            QTest::keyClick(spin, Qt::Key_Tab);
        } else {
            for (int i = 0; i < 2000 && spin->value_text() != value; ++i) {
                spin->stepBy(1);
            }
        }
        if (spin->value_text() != value) {
            return QStringLiteral("%1 shows %2 instead of %3").arg(variable, spin->value_text(), value);
        }
    } else if (auto* check = qobject_cast<QCheckBox*>(widget)) {
        if (check->isChecked() != (value == kTick)) {
            check->click();
        }
    } else if (auto* entry = qobject_cast<QLineEdit*>(widget)) {
        entry->clear();
        QTest::keyClicks(entry, value);
    }
    return QString();
}

#define SET(window, variable, value)                                                      \
    do {                                                                                  \
        const QString failure = set_control((window), QStringLiteral(variable), (value)); \
        QVERIFY2(failure.isEmpty(), qPrintable(failure));                                 \
    } while (false)

const CodecDescription* registered(const QString& label) {
    return codec_description(label);
}

#define REQUIRE_CODEC(codec, label)                                                                     \
    const CodecDescription* codec = registered(label);                                                  \
    if (codec == nullptr) {                                                                             \
        QSKIP(qPrintable(QStringLiteral("%1 is not registered in codec_registry.cpp yet").arg(label))); \
    }

struct Expectation {
    QString title;
    QSize size;
    QString default_preview;
    QList<QPair<QString, QString>> changes;
    QString changed_preview;
    QString changed_segment;  // final form
};

const QMap<QString, Expectation>& expectations() {
    static const QMap<QString, Expectation> table{
        {"AC3",
         {"AC3 Settings",
          {590, 410},
          "-map 0:a:0 -c:a ac3 -b:a 224k",
          {{"acodec_stream", "Track #2  |  AC3  |  3 channels"},
           {"acodec_bitrate", "640k"},
           {"acodec_channel", "5.1 (Surround)"},
           {"acodec_samplerate", "48000 Hz"},
           {"ac3_custom_cmd", "  -dialnorm -20  "}},
          "-map 0:a:1 -c:a ac3 -b:a 640k -ac 6 -ar 48000 -dialnorm -20",
          "-c:a ac3 -b:a 640k -ac 6 -ar 48000 -sn -vn -map_chapters -1 -map_metadata -1 -dialnorm -20 "}},
        {"E-AC3",
         {"E-AC3 Settings",
          {850, 800},
          "-map 0:a:0 -c:a eac3 -b:a 448k -mixing_level -1 -copyright -1 -dialnorm -31 -original -1 "
          "-ltrt_cmixlev -1.0 -ltrt_surmixlev -1.0 -loro_cmixlev -1.0 -loro_surmixlev -1.0 "
          "-channel_coupling -1 -cpl_start_band -1",
          {{"eac3_spinbox", "640k "},
           {"ffmpeg_volume", "3.0"},
           {"acodec_atempo", "25 to 24"},
           {"dolby_surround_mode", "On"}},
          "-map 0:a:0 -c:a eac3 -b:a 640k -af \"volume=3.0\",\"atempo=24/25\" -mixing_level -1 -copyright -1 "
          "-dialnorm -31 -dsur_mode 2 -original -1 -ltrt_cmixlev -1.0 -ltrt_surmixlev -1.0 -loro_cmixlev "
          "-1.0 "
          "-loro_surmixlev -1.0 -channel_coupling -1 -cpl_start_band -1",
          "-c:a eac3 -b:a 640k -af \"volume=3.0\",\"atempo=24/25\" -mixing_level -1 -copyright -1 -dialnorm "
          "-31 "
          "-dsur_mode 2 -original -1 -ltrt_cmixlev -1.0 -ltrt_surmixlev -1.0 -loro_cmixlev -1.0 "
          "-loro_surmixlev -1.0 -channel_coupling -1 -cpl_start_band -1 -sn -vn -map_chapters -1 "
          "-map_metadata -1 "}},
        {"DTS",
         {"DTS Settings",
          {550, 420},
          "-map 0:a:0 -bsf:a dca_core -c:a copy",
          {{"dts_settings", "DTS Encoder"},
           {"dts_bitrate_spinbox", "1536"},
           {"dolby_pro_logic_ii", kTick},
           {"dts_custom_cmd", "-ss 1"}},
          "-map 0:a:0 -strict -2 -c:a dca -b:a 1536k -ac 2 -af \"aresample=matrix_encoding=dplii\" -ss 1",
          "-strict -2 -c:a dca -b:a 1536k -ac 2 -af \"aresample=matrix_encoding=dplii\" -ss 1 -sn -vn "
          "-map_chapters -1 -map_metadata -1 "}},
        {"AAC",
         {"AAC Settings",
          {628, 480},
          "-map 0:a:0 -c:a aac -b:a 192k",
          {{"aac_vbr_toggle", kTick}, {"acodec_channel", "2 (Stereo)"}, {"aac_title", "  My Track  "}},
          "-map 0:a:0 -c:a aac -q:a 2.0 -ac 2 -metadata:s:a:0 title=\"My Track\"",
          "-c:a aac -q:a 2.0 -ac 2 -sn -vn -map_chapters -1 -map_metadata -1 -metadata:s:a:0 title=\"My "
          "Track\" "}},
        {"Opus",
         {"Opus Settings",
          {650, 580},
          "-map 0:a:0 -c:a libopus -b:a 160k -ac 2 -packet_loss 0 -frame_duration 20",
          {{"acodec_vbr", "VBR: Constrained"},
           {"acodec_application", "Low Delay"},
           {"opus_mapping_family", "Mapping 1: Multi-Channel"},
           {"acodec_channel", "5.1 (Surround)"},
           {"frame_duration", "2.5"},
           {"packet_loss", "10"}},
          "-map 0:a:0 -c:a libopus -b:a 160k -ac 6 -vbr 2 -application 2051 -mapping_family 1 -packet_loss "
          "10 "
          "-frame_duration 2.5",
          "-c:a libopus -vbr 2 -b:a 160k -ac 6 -application 2051 -mapping_family 1 -packet_loss 10 "
          "-frame_duration 2.5 -sn -vn -map_chapters -1 -map_metadata -1 "}},
        {"MP3",
         {"MP3 Settings",
          {550, 360},
          "-map 0:a:0 -c:a libmp3lame -q:a 0",
          {{"mp3_vbr", kUntick},
           {"acodec_bitrate", "320k"},
           {"mp3_abr", kTick},
           {"acodec_channel", "2 (Stereo)"},
           {"acodec_samplerate", "48000 Hz"}},
          "-map 0:a:0 -c:a libmp3lame -b:a 320k -ac 2 -abr 1 -ar 48000",
          "-c:a libmp3lame -b:a 320k -ac 2 -abr 1 -ar 48000 -sn -vn -map_chapters -1 -map_metadata -1 "}},
        {"FLAC",
         {"FLAC Settings",
          {650, 550},
          "-map 0:a:0 -c:a flac",
          {{"acodec_bitrate", "Level 12 - Highest Compression/Slow"},
           {"acodec_flac_lpc_type", "Cholesky"},
           {"flac_acodec_coefficient", "14"},
           {"acodec_flac_lpc_passes", "8 Passes"}},
          "-map 0:a:0 -c:a flac -compression_level 12 -lpc_coeff_precision 14 -lpc_type 3 -lpc_passes 8",
          "-c:a flac -compression_level 12 -lpc_coeff_precision 14 -lpc_type 3 -lpc_passes 8 -sn -vn "
          "-map_chapters -1 -map_metadata -1 "}},
        {"ALAC",
         {"ALAC Settings",
          {650, 470},
          "-map 0:a:0 -c:a alac",
          {{"min_prediction_order", "2"}, {"max_prediction_order", "16"}, {"ffmpeg_volume", "1.5"}},
          "-map 0:a:0 -c:a alac -af \"volume=1.5\" -min_prediction_order 2 -max_prediction_order 16",
          "-c:a alac -af \"volume=1.5\" -min_prediction_order 2 -max_prediction_order 16  -sn -vn "
          "-map_chapters -1 "
          "-map_metadata -1 "}},
        {"FDK-AAC",
         {"FDK-AAC Settings",
          {780, 750},
          "-map 0:a:0 -f caf - | %FDKAAC_TOOL% -p2 -a1 -G0 -L0 -s0 -f0 -b192 - -o",
          {{"acodec_profile", "HE-AAC V2 (SBR+PS)"},
           {"acodec_bitrate", "VBR: 2"},
           {"crccheck", kTick},
           {"fdkaac_title", "  Song  "}},
          "-map 0:a:0 -f caf - | %FDKAAC_TOOL% -p29 -a1 --title \"Song\" -G0 -C -L0 -s0 -f0 -m2 - -o",
          "-sn -vn -map_chapters -1 -map_metadata -1 -f caf - -v error -hide_banner -stats | %FDKAAC% -p29 "
          "--title \"Song\" -G0 -a1 -C -L0 -s0 -f0 -m2 --silent - -o "}},
        {"QAAC",
         {"QAAC Settings",
          {750, 760},
          "-map 0:a:0 -f wav - | %QAAC% --ignorelength --tvbr 109",
          {{"q_acodec_profile", "ABR"},
           {"q_acodec_bitrate", "192"},
           {"qaac_high_efficiency", kTick},
           {"q_acodec_gain", "-3"}},
          "-map 0:a:0 -f wav - | %QAAC% --ignorelength --abr 192 --he --gain -3",
          "-sn -vn -map_chapters -1 -map_metadata -1 -f wav - -v error -hide_banner -stats | %QAAC% "
          "--ignorelength --abr 192 --he --gain -3 --silent - -o "}},
    };
    return table;
}

void add_codec_rows() {
    QTest::addColumn<QString>("label");
    for (const QString& label : all_codec_labels()) {
        QTest::newRow(qPrintable(label)) << label;
    }
}

// The grid items a user sees, with where they stand in the window.
QList<QPair<QString, QRect>> visible_items(const CodecWindow* window) {
    QList<QPair<QString, QRect>> items;
    auto add = [&](const QString& name, const QWidget* item) {
        if (item && item->isVisibleTo(window)) {
            items.append({name, QRect(item->mapTo(window, QPoint(0, 0)), item->size())});
        }
    };
    for (const ControlWidgets& control : window->widgets().controls) {
        add(control.description->variable, control.item);
        add(control.description->variable + QStringLiteral(" label"), control.label_item);
    }
    for (const QLabel* text : window->widgets().static_texts) {
        add(text->text().left(20), text);
    }
    add(QStringLiteral("Apply"), window->apply_button());
    add(QStringLiteral("preview"), window->preview_frame());
    return items;
}

// The values a user sees in the saved controls.
QMap<QString, QString> shown_saved_values(const CodecWindow* window) {
    QMap<QString, QString> values;
    for (const ControlWidgets& control : window->widgets().controls) {
        const ControlDescription& description = *control.description;
        if (description.use == ProfileUse::LoadAndSave && !description.profile_key.isEmpty() &&
            control.widget->isVisibleTo(window)) {
            // Entries are kept without the blanks around their text.
            const QString value = window->settings().value(description.variable);
            values.insert(description.variable,
                          description.kind == ControlKind::Entry ? value.trimmed() : value);
        }
    }
    return values;
}

}  // namespace

class CodecWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // The offscreen platform reports every size hint it cannot pass on; that is not news.
        static QtMessageHandler previous = nullptr;
        previous = qInstallMessageHandler(
            [](QtMsgType type, const QMessageLogContext& context, const QString& text) {
                if (!text.contains(QLatin1String("propagateSizeHints"))) {
                    previous(type, context, text);
                }
            });
        // The real look, so sizes and minimums are those the user gets.
        theme::apply(*qobject_cast<QApplication*>(QCoreApplication::instance()));
    }

    void opens_with_the_profile_defaults_data() { add_codec_rows(); }
    void opens_with_the_profile_defaults() {
        QFETCH(QString, label);
        REQUIRE_CODEC(codec, label);
        const Expectation& expected = expectations()[label];
        Program program;
        CodecWindow* window = program.open(label);
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCOMPARE(window->windowTitle(), expected.title);
        QCOMPARE(QRect(window->pos(), window->size()),
                 centred(expected.size.width(), expected.size.height()));
        QCOMPARE(window->shown_preview(), collapse_blanks(expand_paths(expected.default_preview)));
        QVERIFY(!program.main->isVisible());

        // Every control is named for screen readers by its label or its own text.
        for (const ControlWidgets& control : window->widgets().controls) {
            const QString name = control.widget->accessibleName();
            QVERIFY2(!name.isEmpty(), qPrintable(control.description->variable));
            QCOMPARE(name, QString(control.description->label).replace('\n', ' ').simplified());
        }
        // Every control has a cell of its own: nothing a user sees overlaps anything else.
        const auto items = visible_items(window);
        for (int i = 0; i < items.size(); ++i) {
            QVERIFY2(window->rect().contains(items[i].second), qPrintable(items[i].first + " lies outside"));
            for (int j = i + 1; j < items.size(); ++j) {
                QVERIFY2(!items[i].second.intersects(items[j].second),
                         qPrintable(items[i].first + " overlaps " + items[j].first));
            }
        }
    }

    void changes_reach_the_preview_and_the_segment_data() { add_codec_rows(); }
    void changes_reach_the_preview_and_the_segment() {
        QFETCH(QString, label);
        REQUIRE_CODEC(codec, label);
        const Expectation& expected = expectations()[label];
        Program program;
        CodecWindow* window = program.open(label);
        for (const auto& [variable, value] : expected.changes) {
            const QString failure = set_control(window, variable, value);
            QVERIFY2(failure.isEmpty(), qPrintable(failure));
            // The preview follows every change at once, without waiting for the refresh.
            QCOMPARE(window->shown_preview(), grab_mini_cmd_lines(*codec, window->settings(), program.job()));
        }
        QCOMPARE(window->shown_preview(), collapse_blanks(expand_paths(expected.changed_preview)));
        QCOMPARE(codec_segment(*codec, program.settings, program.job(), CommandForm::Final),
                 expand_paths(expected.changed_segment));
    }

    void stereo_alone_allows_dolby_pro_logic_ii() {
        int checked = 0;
        for (const CodecDescription* codec : registered_codecs()) {
            const ControlDescription* channels = codec->control(kChannelVariable);
            if (codec->control(kDolbyProLogicIIVariable) == nullptr || channels == nullptr) {
                continue;
            }
            Program program;
            CodecWindow* window = program.open(codec->label);
            auto* check = qobject_cast<QCheckBox*>(window->control(kDolbyProLogicIIVariable));
            auto* menu = qobject_cast<QComboBox*>(window->control(kChannelVariable));
            if (!usable(window, menu)) {
                continue;  // DTS copy modes: covered by their own test
            }
            QCOMPARE(check->isEnabled(), menu->currentText() == kStereoLabel);
            menu->setCurrentText(kStereoLabel);
            QVERIFY2(check->isEnabled(), qPrintable(codec->label));
            check->click();
            QVERIFY(window->shown_preview().contains("-af \"aresample=matrix_encoding=dplii\""));
            QString other;
            for (const QString& label : channels->choices.labels()) {
                other = label == kStereoLabel ? other : label;
            }
            menu->setCurrentText(other);
            QVERIFY2(!check->isEnabled() && !check->isChecked(), qPrintable(codec->label + " " + other));
            QCOMPARE(program.settings.value(kDolbyProLogicIIVariable), QString());
            QVERIFY(!window->shown_preview().contains("-af"));
            ++checked;
        }
        if (checked == 0) {
            QSKIP("no registered codec has Channels with Dolby Pro Logic II");
        }
    }

    void dts_modes_enable_and_reload_the_encoder_controls() {
        REQUIRE_CODEC(codec, QStringLiteral("DTS"));
        Program program;
        CodecWindow* window = program.open(QStringLiteral("DTS"));
        const QStringList encoder_only{kChannelVariable, kSampleRateVariable, kVolumeVariable,
                                       QStringLiteral("dts_bitrate_spinbox"), kDolbyProLogicIIVariable};
        for (const QString& variable : encoder_only) {
            QVERIFY2(!window->control(variable)->isEnabled(), qPrintable(variable));
        }
        QVERIFY(window->control(kAtempoVariable)->isEnabled());
        QVERIFY(window->control(QStringLiteral("dts_custom_cmd"))->isEnabled());

        SET(window, "dts_settings", "DTS Encoder");
        for (const QString& variable : encoder_only) {
            QVERIFY2(window->control(variable)->isEnabled(), qPrintable(variable));
        }
        auto* bitrate = qobject_cast<TextSpinBox*>(window->control(QStringLiteral("dts_bitrate_spinbox")));
        QCOMPARE(bitrate->value_text(), QStringLiteral("448"));
        SET(window, "dts_bitrate_spinbox", "1000");
        SET(window, "dolby_pro_logic_ii", kTick);

        SET(window, "dts_settings", "Reduce to Core");
        QVERIFY(!window->control(kDolbyProLogicIIVariable)->isEnabled());
        QCOMPARE(window->shown_preview(), QStringLiteral("-map 0:a:0 -bsf:a dca_core -c:a copy"));
        SET(window, "dts_settings", "Extract HD Track");
        QCOMPARE(codec_segment(*codec, program.settings, program.job(), CommandForm::Final),
                 QStringLiteral("-c:a copy -sn -vn -map_chapters -1 -map_metadata -1 "));

        // Back in the encoder the profile's values return.
        SET(window, "dts_settings", "DTS Encoder");
        QCOMPARE(bitrate->value_text(), QStringLiteral("448"));
        QCOMPARE(program.settings.value(QStringLiteral("dts_bitrate_spinbox")), QStringLiteral("448"));
    }

    void aac_toggle_swaps_the_rate_spin_boxes() {
        REQUIRE_CODEC(codec, QStringLiteral("AAC"));
        Program program;
        CodecWindow* window = program.open(QStringLiteral("AAC"));
        QWidget* bitrate = window->control(QStringLiteral("aac_bitrate_spinbox"));
        QWidget* quality = window->control(QStringLiteral("aac_quality_spinbox"));
        QVERIFY(bitrate->isVisible() && !quality->isVisible());
        QCOMPARE(window->label(QStringLiteral("aac_bitrate_spinbox"))->text(), QStringLiteral("Bitrate :"));

        SET(window, "aac_bitrate_spinbox", "320");
        SET(window, "aac_vbr_toggle", kTick);
        QVERIFY(!bitrate->isVisible() && quality->isVisible());
        QCOMPARE(window->label(QStringLiteral("aac_quality_spinbox"))->text(),
                 QStringLiteral("VBR Quality :"));
        QCOMPARE(qobject_cast<TextSpinBox*>(quality)->value_text(), QStringLiteral("2.0"));

        // Back to the bitrate: the unsaved 320 gives way to the profile's value.
        SET(window, "aac_vbr_toggle", kUntick);
        QVERIFY(bitrate->isVisible() && !quality->isVisible());
        QCOMPARE(qobject_cast<TextSpinBox*>(bitrate)->value_text(), QStringLiteral("192"));
    }

    void mp3_rate_modes_and_their_immediate_write() {
        REQUIRE_CODEC(codec, QStringLiteral("MP3"));
        Program program;
        CodecWindow* window = program.open(QStringLiteral("MP3"));
        auto* abr = qobject_cast<QCheckBox*>(window->control(QStringLiteral("mp3_abr")));
        QVERIFY(!abr->isEnabled() && !abr->isChecked());
        QCOMPARE(window->label(kBitrateVariable)->text(), QStringLiteral("Quality :"));

        SET(window, "mp3_vbr", kUntick);
        QCOMPARE(window->label(kBitrateVariable)->text(), QStringLiteral("Bitrate :"));
        QCOMPARE(qobject_cast<QComboBox*>(window->control(kBitrateVariable))->currentText(),
                 QStringLiteral("192k"));
        QVERIFY(abr->isEnabled());
        QCOMPARE(program.profile_value(*codec, QStringLiteral("mp3_vbr")), QStringLiteral("off"));
        SET(window, "mp3_abr", kTick);
        QCOMPARE(program.profile_value(*codec, QStringLiteral("mp3_abr")), QStringLiteral("-abr 1"));

        // Ticking VBR unticks and disables ABR, and the file holds both keys at once.
        SET(window, "mp3_vbr", kTick);
        QVERIFY(!abr->isEnabled() && !abr->isChecked());
        QCOMPARE(window->label(kBitrateVariable)->text(), QStringLiteral("Quality :"));
        QCOMPARE(program.profile_value(*codec, QStringLiteral("mp3_vbr")), QStringLiteral("-q:a"));
        QCOMPARE(program.profile_value(*codec, QStringLiteral("mp3_abr")), QString());
    }

    void qaac_mode_governs_high_efficiency_and_the_rate_box() {
        REQUIRE_CODEC(codec, QStringLiteral("QAAC"));
        Program program;
        CodecWindow* window = program.open(QStringLiteral("QAAC"));
        auto* he = qobject_cast<QCheckBox*>(window->control(QStringLiteral("qaac_high_efficiency")));
        QWidget* tvbr = window->control(QStringLiteral("q_acodec_quality_amnt"));
        QWidget* bitrate = window->control(QStringLiteral("q_acodec_bitrate"));
        QVERIFY(!he->isEnabled() && tvbr->isVisible() && !bitrate->isVisible());

        SET(window, "q_acodec_profile", "Constrained VBR");
        QVERIFY(he->isEnabled() && !tvbr->isVisible() && bitrate->isVisible());
        SET(window, "qaac_high_efficiency", kTick);
        QVERIFY(window->shown_preview().contains("--cvbr 256 --he"));

        SET(window, "q_acodec_profile", "True VBR");
        QVERIFY(!he->isEnabled() && !he->isChecked() && tvbr->isVisible());
        // Not saved with it ticked, so it comes back unticked.
        SET(window, "q_acodec_profile", "CBR");
        QVERIFY(he->isEnabled() && !he->isChecked());
    }

    void eac3_bitrate_wraps_at_its_ends() {
        REQUIRE_CODEC(codec, QStringLiteral("E-AC3"));
        Program program;
        CodecWindow* window = program.open(QStringLiteral("E-AC3"));
        auto* spin = qobject_cast<TextSpinBox*>(window->control(QStringLiteral("eac3_spinbox")));
        QVERIFY(!spin->accepts_typing());
        SET(window, "eac3_spinbox", "64k ");
        spin->stepBy(-1);
        QCOMPARE(spin->value_text(), QStringLiteral("2528k "));
        QVERIFY(window->shown_preview().contains("-b:a 2528k -mixing_level"));
        SET(window, "eac3_spinbox", "1536k ");
        QTest::keyClick(spin, Qt::Key_Up);
        QCOMPARE(program.settings.value(QStringLiteral("eac3_spinbox")), QStringLiteral("1568k "));
    }

    void volume_box_wraps_and_offers_presets() {
        int checked = 0;
        for (const CodecDescription* codec : registered_codecs()) {
            Program program;
            CodecWindow* window = program.open(codec->label);
            auto* spin = qobject_cast<TextSpinBox*>(window->control(kVolumeVariable));
            QVERIFY2(spin && !spin->accepts_typing(), qPrintable(codec->label));
            if (!usable(window, spin)) {
                continue;  // DTS copy modes
            }
            const SpinBoxRange& range = codec->control(kVolumeVariable)->spin;
            const QString top = QString::number(range.to, 'f', 1);
            SET(window, "ffmpeg_volume", top);
            QTest::keyClick(spin, Qt::Key_Up);
            QCOMPARE(spin->value_text(), QString::number(range.from, 'f', 1));

            QMenu* menu = spin->context_menu();
            QVERIFY(menu);
            QStringList entries;
            for (QAction* action : menu->actions()) {
                entries << (action->isSeparator() ? QStringLiteral("|") : action->text());
            }
            QCOMPARE(entries,
                     (QStringList{"Reset to 0", "|", "Set to 5", "Set to 10", "Set to 15", "Set to 20", "|",
                                  "Set to -5", "Set to -10", "Set to -15", "Set to -20"}));
            menu->actions().at(9)->trigger();
            QCOMPARE(spin->value_text(), QStringLiteral("-15.0"));
            QVERIFY(window->shown_preview().contains("\"volume=-15.0\""));
            menu->actions().at(0)->trigger();
            QCOMPARE(program.settings.value(kVolumeVariable), QStringLiteral("0.0"));
            QVERIFY(!window->shown_preview().contains("-af"));

            const auto* tip = spin->findChild<HoverTip*>();
            QVERIFY(tip);
            QCOMPARE(tip->text(), QStringLiteral("Right click for more options"));
            QCOMPARE(tip->delay_ms(), 600);
            ++checked;
        }
        if (checked == 0) {
            QSKIP("no codec registered");
        }
    }

    void typed_values_outside_the_range_are_refused() {
        int checked = 0;
        for (const CodecDescription* codec : registered_codecs()) {
            Program program;
            CodecWindow* window = program.open(codec->label);
            for (const ControlWidgets& control : window->widgets().controls) {
                auto* spin = qobject_cast<TextSpinBox*>(control.widget);
                if (!spin || !spin->accepts_typing() || !usable(window, spin)) {
                    continue;
                }
                const SpinBoxRange& range = control.description->spin;
                const QString variable = control.description->variable;
                const QString before = program.settings.value(variable);
                const QString too_big = range.values.isEmpty()
                                            ? QString::number(range.to + range.step * 10, 'f', range.decimals)
                                            : range.values.constLast() + QStringLiteral("9");
                spin->selectAll();
                QTest::keyClicks(spin, too_big);
                QTest::keyClick(spin, Qt::Key_Tab);
                QVERIFY2(program.settings.value(variable) != too_big,
                         qPrintable(codec->label + " " + variable));
                QVERIFY2(spin_box_accepts_text(range, program.settings.value(variable)) ||
                             program.settings.value(variable) == before,
                         qPrintable(variable));
                QCOMPARE(spin->value_text(), program.settings.value(variable));

                const QString lowest = range.values.isEmpty()
                                           ? QString::number(range.from, 'f', range.decimals)
                                           : range.values.first();
                spin->selectAll();
                QTest::keyClicks(spin, lowest);
                QCOMPARE(program.settings.value(variable), lowest);
                ++checked;
            }
        }
        if (checked == 0) {
            QSKIP("no registered codec has a spin box that accepts typing");
        }
    }

    void save_then_reopen_shows_the_saved_values_data() { add_codec_rows(); }
    void save_then_reopen_shows_the_saved_values() {
        QFETCH(QString, label);
        REQUIRE_CODEC(codec, label);
        Program program;
        CodecWindow* window = program.open(label);
        change_every_control(window);
        const QMap<QString, QString> saved = shown_saved_values(window);
        window->options_menu()->actions().at(0)->trigger();  // Save Current Settings
        for (const test::DialogCall& call : program.dialogs.calls) {
            QVERIFY2(call.kind != "error", qPrintable(call.text));
        }
        window->close();  // the close box applies and closes
        Program::settle();
        QVERIFY(!program.host->audio_window());

        CodecWindow* reopened = program.open(label);
        QVERIFY(reopened);
        const QMap<QString, QString> shown = shown_saved_values(reopened);
        for (auto it = saved.cbegin(); it != saved.cend(); ++it) {
            QVERIFY2(shown.contains(it.key()), qPrintable(it.key() + " is not shown after reopening"));
            QCOMPARE(shown.value(it.key()), it.value());
        }
    }

    void reset_answered_no_keeps_everything_yes_reopens_the_defaults_data() { add_codec_rows(); }
    void reset_answered_no_keeps_everything_yes_reopens_the_defaults() {
        QFETCH(QString, label);
        REQUIRE_CODEC(codec, label);
        Program program;
        CodecWindow* window = program.open(label);
        change_every_control(window);
        window->options_menu()->actions().at(0)->trigger();
        const QByteArray saved = program.profiles_bytes();
        const SettingsState edited = program.settings;

        program.dialogs.answers.enqueue(false);
        window->options_menu()->actions().at(1)->trigger();  // Reset Settings To Default
        QCOMPARE(program.dialogs.calls.constLast().title, QStringLiteral("Prompt"));
        QCOMPARE(program.dialogs.calls.constLast().text,
                 QStringLiteral("Are you sure you want to reset to default settings?"));
        QCOMPARE(program.profiles_bytes(), saved);
        QCOMPARE(program.host->audio_window(), window);
        QCOMPARE(program.settings.values, edited.values);

        program.set_config(kSaveWindowLocations, codec->placement_flag, QStringLiteral("yes"));
        QSignalSpy applied(program.host.get(), &CodecWindowHost::gotosavefile_requested);
        program.dialogs.answers.enqueue(true);
        window->options_menu()->actions().at(1)->trigger();
        QVERIFY(!program.host->audio_window());
        QCOMPARE(applied.count(), 0);  // closed without applying
        QCOMPARE(program.config_value(kSaveWindowLocations, window_position_key(codec->placement_flag)),
                 QString());
        for (const QString& key : profile_keys(*codec)) {
            QCOMPARE(program.profile_value(*codec, key), reset_default(*codec, key));
        }
        QTRY_VERIFY_WITH_TIMEOUT(program.host->audio_window() != nullptr, 2000);
        CodecWindow* reopened = program.host->audio_window();
        QCOMPARE(reopened->codec().label, label);
        QCOMPARE(program.settings.value(kAtempoVariable), QStringLiteral("Original"));
        for (const ControlWidgets& control : reopened->widgets().controls) {
            const ControlDescription& description = *control.description;
            if (description.use != ProfileUse::LoadAndSave || description.profile_key.isEmpty()) {
                continue;
            }
            const QString stored = reset_default(*codec, description.profile_key);
            if (const auto value = loaded_value(description, stored);
                value && control.widget->isVisibleTo(reopened)) {
                QCOMPARE(program.settings.value(description.variable), *value);
            }
        }
        if (label == QLatin1String("FDK-AAC")) {
            QVERIFY(
                !qobject_cast<QCheckBox*>(reopened->control(QStringLiteral("afterburnervar")))->isChecked());
            QCOMPARE(program.settings.value(QStringLiteral("afterburnervar")), QStringLiteral("-a0 "));
        }
    }

    void two_filters_block_the_save_data() { add_codec_rows(); }
    void two_filters_block_the_save() {
        QFETCH(QString, label);
        REQUIRE_CODEC(codec, label);
        Program program;
        CodecWindow* window = program.open(label);
        auto* volume = qobject_cast<TextSpinBox*>(window->control(kVolumeVariable));
        if (!usable(window, volume)) {
            SET(window, "dts_settings", "DTS Encoder");
        }
        volume->context_menu()->actions().at(2)->trigger();  // Set to 5
        QString custom;
        for (const ControlWidgets& control : window->widgets().controls) {
            if (control.description->profile_key == QLatin1String("custom_command_line")) {
                custom = control.description->variable;
            }
        }
        QVERIFY(!custom.isEmpty());
        QVERIFY(set_control(window, custom, QStringLiteral("-af \"volume=2\"")).isEmpty());
        const QByteArray before = program.profiles_bytes();
        window->options_menu()->actions().at(0)->trigger();
        QCOMPARE(program.dialogs.calls.size(), 1);
        QCOMPARE(program.dialogs.calls.first().kind, QStringLiteral("error"));
        QCOMPARE(program.dialogs.calls.first().title, QStringLiteral("Error"));
        QCOMPARE(program.dialogs.calls.first().text,
                 QStringLiteral(
                     "You cannot use multiple \"-af\" filter commands at once. Instead combine the "
                     "commands separated by a comma.\nExample:\n\n-af \"volume=0.1\",\"atempo=23.976/24\""));
        QCOMPARE(program.profiles_bytes(), before);

        // Without the second filter the same save goes through.
        QVERIFY(set_control(window, custom, QStringLiteral("-ss 2")).isEmpty());
        window->options_menu()->actions().at(0)->trigger();
        QCOMPARE(program.dialogs.calls.size(), 1);
        QCOMPARE(program.profile_value(*codec, QStringLiteral("custom_command_line")),
                 QStringLiteral("-ss 2"));
    }

    void dts_copy_mode_save_only_informs() {
        REQUIRE_CODEC(codec, QStringLiteral("DTS"));
        Program program;
        CodecWindow* window = program.open(QStringLiteral("DTS"));
        SET(window, "dts_custom_cmd", "-ss 3");
        const QByteArray before = program.profiles_bytes();
        window->options_menu()->actions().at(0)->trigger();
        QCOMPARE(program.dialogs.calls.size(), 1);
        QCOMPARE(program.dialogs.calls.first().title, QStringLiteral("Information"));
        QCOMPARE(program.dialogs.calls.first().text,
                 QStringLiteral("You can only save 'DTS' settings if 'DTS Settings' is set to 'Encoder'"));
        // The other steps of the save still run, but no DTS key takes the window's values.
        QCOMPARE(program.profile_value(*codec, QStringLiteral("custom_command_line")), QString());
        QCOMPARE(program.profiles_bytes(), before);
    }

    void a_second_window_is_refused() {
        const QList<const CodecDescription*> codecs = registered_codecs();
        if (codecs.isEmpty()) {
            QSKIP("no codec registered");
        }
        Program program;
        CodecWindow* first = program.open(codecs.first()->label);
        QVERIFY(first);
        const QString other = codecs.size() > 1 ? codecs.at(1)->label : QStringLiteral("AAC");
        QVERIFY(!program.open(other));
        QCOMPARE(program.dialogs.calls.size(), 1);
        QCOMPARE(program.dialogs.calls.first().kind, QStringLiteral("inform"));
        QCOMPARE(program.dialogs.calls.first().title,
                 first->windowTitle() + QStringLiteral(" already opened"));
        QCOMPARE(program.dialogs.calls.first().text,
                 QStringLiteral("Close \"%1\" window before attempting to open settings for \"%2\" encoder")
                     .arg(first->windowTitle(), other));
        QCOMPARE(program.host->audio_window(), first);
        QCOMPARE(program.main->findChildren<CodecWindow*>().size(), 1);
    }

    void single_apply_and_the_close_box_run_the_apply_step() {
        REQUIRE_CODEC(codec, all_codec_labels().first());
        Program program;
        program.set_config(kSaveWindowLocations, codec->placement_flag, QStringLiteral("yes"));
        QSignalSpy applied(program.host.get(), &CodecWindowHost::gotosavefile_requested);
        bool gone_when_applied = false;
        connect(program.host.get(), &CodecWindowHost::gotosavefile_requested, this,
                [&] { gone_when_applied = !program.host->audio_window() && program.main->isVisible(); });

        program.job().encoding_job_type = QStringLiteral("auto");
        CodecWindow* window = program.open(codec->label);
        SET(window, "acodec_stream", "Track #2  |  AC3  |  3 channels");
        window->move(window->pos() + QPoint(7, 9));
        const QString geometry = QStringLiteral("%1x%2+%3+%4")
                                     .arg(window->width())
                                     .arg(window->height())
                                     .arg(window->x())
                                     .arg(window->y());
        QTest::mouseClick(window->apply_button(), Qt::LeftButton);
        QCOMPARE(applied.count(), 1);
        QCOMPARE(applied.first().first().toInt(), 1);  // the track's index, " -map 0:a:1 "
        QVERIFY(gone_when_applied);
        QCOMPARE(program.job().encoding_job_type, QStringLiteral("manual"));
        QVERIFY(!program.host->audio_window());
        QVERIFY(program.main->isVisible());
        QCOMPARE(program.config_value(kSaveWindowLocations, codec->position_key()), geometry);

        // The stored place is used next time; the close box applies just as Apply does.
        window = program.open(codec->label);
        QCOMPARE(QStringLiteral("%1x%2+%3+%4")
                     .arg(window->width())
                     .arg(window->height())
                     .arg(window->x())
                     .arg(window->y()),
                 geometry);
        window->close();
        QCOMPARE(applied.count(), 2);
        QVERIFY(!program.host->audio_window());

        // Auto Encode closes the window through the Apply step without storing its place.
        program.set_config(kSaveWindowLocations, codec->position_key(), QString());
        window = program.open(codec->label);
        program.job().encoding_job_type = QStringLiteral("auto");
        program.host->close_for_gotosavefile();
        QVERIFY(!program.host->audio_window());
        QCOMPARE(program.config_value(kSaveWindowLocations, codec->position_key()), QString());
    }

    void batch_apply_builds_the_batch_command() {
        REQUIRE_CODEC(codec, all_codec_labels().first());
        Program program(1, QStringLiteral("yes"));
        program.set_config(kSaveWindowLocations, codec->placement_flag, QStringLiteral("yes"));
        QWidget other(program.main.get(), Qt::Window);
        program.main->secondary_windows().add(&other);
        other.show();
        QSignalSpy batch(program.host.get(), &CodecWindowHost::batch_applied);
        QSignalSpy single(program.host.get(), &CodecWindowHost::gotosavefile_requested);

        CodecWindow* window = program.open(codec->label);
        QVERIFY(!other.isVisible() && !program.main->isVisible());
        QVERIFY(!window->track_tools_menu());
        QCOMPARE(window->menu_bar()->actions().size(), 1);
        QCOMPARE(window->menu_bar()->actions().first()->text(), QStringLiteral("Options"));
        // View Command off does not change what the batch takes.
        window->view_command_action(QStringLiteral("off"))->trigger();
        SET(window, "ffmpeg_volume", "0.1");
        window->close();
        QCOMPARE(batch.count(), 1);
        QCOMPARE(single.count(), 0);
        QVERIFY(!program.host->audio_window());
        QVERIFY(other.isVisible());
        QVERIFY(!program.main->isVisible());
        QVERIFY(!program.config_value(kSaveWindowLocations, codec->position_key()).isEmpty());
        QCOMPARE(program.commands.batch_command,
                 codec_segment(*codec, program.settings, program.job(), CommandForm::Batch));
        QVERIFY(program.commands.batch_command.contains("\"volume=0.1\""));
        QVERIFY(program.commands.finalcommand.isEmpty());
    }

    void track_tools_play_the_chosen_track_and_show_the_streams() {
        REQUIRE_CODEC(codec, all_codec_labels().first());
        Program program(12);
        program.job().mpv_player = QStringLiteral("\"/opt/mpv/mpv\"");
        CodecWindow* window = program.open(codec->label);
        QMenu* tools = window->track_tools_menu();
        QVERIFY(tools);
        QCOMPARE(window->menu_bar()->actions().first()->text(), QStringLiteral("Track Tools"));
        QCOMPARE(tools->actions().at(0)->text(), QStringLiteral("View Audio Tracks"));
        QCOMPARE(tools->actions().at(1)->text(),
                 QStringLiteral("Play Selected Audio Track  |  9 and 0 for Volume"));
        SET(window, "acodec_stream", "Track #12  |  AC3  |  13 channels");
        QVERIFY(window->shown_preview().startsWith("-map 0:a:11 "));
        tools->actions().at(1)->trigger();
        QCOMPARE(program.desktop.launches.size(), 1);
        QCOMPARE(program.desktop.launches.first().program, QStringLiteral("/opt/mpv/mpv"));
        QCOMPARE(program.desktop.launches.first().arguments,
                 (QStringList{"--volume=50", "--aid=12", program.job().file_input}));

        QSignalSpy view(program.host.get(), &CodecWindowHost::view_audio_tracks_requested);
        tools->actions().at(0)->trigger();
        QCOMPARE(view.count(), 1);
    }

    void view_command_hides_and_restores_the_preview() {
        REQUIRE_CODEC(codec, all_codec_labels().first());
        Program program;
        CodecWindow* window = program.open(codec->label);
        QCOMPARE(program.config_value("audio_settings_command_toggle", "option"), QStringLiteral("on"));
        QVERIFY(window->view_command_action("on")->isChecked());
        QVERIFY(window->preview_frame()->isVisible());
        const QRect place = window->preview_frame()->geometry();
        window->view_command_action("off")->trigger();
        QVERIFY(!window->preview_frame()->isVisible());
        QCOMPARE(program.config_value("audio_settings_command_toggle", "option"), QStringLiteral("off"));
        window->close();

        window = program.open(codec->label);
        QVERIFY(window->view_command_action("off")->isChecked());
        QVERIFY(!window->preview_frame()->isVisible());
        SET(window, "ffmpeg_volume", "0.1");
        window->view_command_action("on")->trigger();
        QVERIFY(window->preview_frame()->isVisible());
        QTRY_COMPARE(window->preview_frame()->geometry(), place);
        QVERIFY(window->shown_preview().contains("\"volume=0.1\""));
    }

    void preview_copies_and_tells_how() {
        REQUIRE_CODEC(codec, all_codec_labels().first());
        Program program;
        CodecWindow* window = program.open(codec->label);
        QPlainTextEdit* area = window->preview_area();
        QVERIFY(area->isReadOnly());
        const auto* tip = area->findChild<HoverTip*>();
        QVERIFY(tip);
        QCOMPARE(tip->text(), QStringLiteral("Right click to copy"));
        QCOMPARE(tip->delay_ms(), 1200);
        QCOMPARE(window->preview_menu()->actions().at(0)->text(), QStringLiteral("Copy Selected Text"));
        QCOMPARE(window->preview_menu()->actions().at(1)->text(), QStringLiteral("Copy All Text"));

        window->preview_menu()->actions().at(1)->trigger();
        QCOMPARE(program.desktop.clipboard, window->shown_preview().trimmed());
        QTextCursor cursor = area->textCursor();
        cursor.setPosition(0);
        cursor.setPosition(9, QTextCursor::KeepAnchor);
        area->setTextCursor(cursor);
        window->preview_menu()->actions().at(0)->trigger();
        QCOMPARE(program.desktop.clipboard, window->shown_preview().left(9));
    }

    void option_menus_turn_grey_under_the_pointer() {
        REQUIRE_CODEC(codec, all_codec_labels().first());
        Program program;
        CodecWindow* window = program.open(codec->label);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        auto* menu = qobject_cast<QComboBox*>(window->control(kChannelVariable));
        const QPoint inside(menu->width() * 3 / 5, 2);  // above the text, inside the border
        auto colour = [&] { return menu->grab().toImage().pixelColor(inside); };
        QCOMPARE(colour(), theme::kButtonBackground);
        QTest::mouseMove(menu, menu->rect().center());
        QTRY_COMPARE(colour(), QColor(QStringLiteral("grey")));
        QTest::mouseMove(window->apply_button(), QPoint(3, 3));
        QTRY_COMPARE(colour(), theme::kButtonBackground);
    }

    void render_every_codec_window() {
        const QString folder = qEnvironmentVariable("SONABREL_RENDER_DIR");
        if (folder.isEmpty()) {
            QSKIP("set SONABREL_RENDER_DIR to a folder to get a picture of every codec window");
        }
        QVERIFY(QDir().mkpath(folder));
        for (const CodecDescription* codec : registered_codecs()) {
            Program program;
            CodecWindow* window = program.open(codec->label);
            QVERIFY(QTest::qWaitForWindowExposed(window));
            const QString name = QString(codec->label).toLower().remove('-');
            QVERIFY(window->grab().save(QDir(folder).filePath(name + QStringLiteral(".png"))));
        }
    }

private:
    static bool spin_box_accepts_text(const SpinBoxRange& range, const QString& text) {
        return spin_text_state(range, text) == QValidator::Acceptable;
    }

    // Moves every control a user can reach away from its default: menus to another entry (Channels
    // to "2 (Stereo)" so that Dolby Pro Logic II can be ticked), spin boxes one step, entries to a
    // harmless argument, then check buttons toggled.
    static void change_every_control(CodecWindow* window) {
        for (const ControlWidgets& control : window->widgets().controls) {
            const ControlDescription& description = *control.description;
            if (!usable(window, control.widget) || description.kind == ControlKind::CheckButton) {
                continue;
            }
            if (auto* menu = qobject_cast<QComboBox*>(control.widget)) {
                const int stereo =
                    description.variable == kChannelVariable ? menu->findText(kStereoLabel) : -1;
                menu->setCurrentIndex(stereo >= 0 ? stereo : menu->count() - 1);
            } else if (auto* spin = qobject_cast<TextSpinBox*>(control.widget)) {
                spin->stepBy(1);
            } else if (auto* entry = qobject_cast<QLineEdit*>(control.widget)) {
                entry->setText(QStringLiteral("  -metadata comment=x  "));
            }
        }
        for (const ControlWidgets& control : window->widgets().controls) {
            if (auto* check = qobject_cast<QCheckBox*>(control.widget); check && usable(window, check)) {
                check->click();
            }
        }
    }
};

QTEST_MAIN(CodecWindowTest)
#include "codec_window_test.moc"
