// The codec settings window of every registered codec, driven through its widgets: opening with
// the profile defaults, the live preview and the codec segment, the dependent rules, the spin boxes
// and the look. (tools/render_codec_windows draws every layout to a picture.)
#include "codec_window_fixture.h"
#include "gui/widgets/keyboard_access.h"
#include "gui_suite.h"

using namespace sonabrel;
using namespace sonabrel::test;

namespace {

// One codec's row in the table: how its window looks when opened, which controls are then changed,
// and the command text that must result. The opening test reads the title, size and default
// preview; the change test reads the other three.
struct Expectation {
    QString title;
    // Handed to centred() to build the expected rectangle, so these two numbers fix the window's
    // position on the screen as well as its size.
    QSize size;
    QString default_preview;
    // Pairs of control variable and text to set, applied in the listed order, which a sorted map
    // would lose. DTS has to switch dts_settings to the encoder first, because its bitrate box is
    // disabled in the copy modes, and MP3 has to untick mp3_vbr before mp3_abr can be ticked.
    QList<QPair<QString, QString>> changes;
    // Runs of blanks do not matter here, since collapse_blanks is applied to this text before the
    // comparison.
    QString changed_preview;
    // Compared blank for blank, without collapse_blanks, so the trailing blank and the double
    // blank before -sn in the ALAC row are part of the expectation.
    QString changed_segment;  // final form
};

// Looks up rows by codec label. Indexing a const QMap returns a copy, and a default-constructed
// one for an unknown label, so a codec without a row here is compared with an empty title instead
// of crashing. Tool paths stand between percent signs and go through expand_paths before they are
// compared.
const QMap<QString, Expectation>& expectations() {
    // A function-local static is built on the first call and kept, so the Qt strings are not
    // constructed during static initialisation, before main runs.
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
          "-map 0:a:0 -c:a eac3 -b:a 640k -af \"volume=3.0dB\",\"atempo=24/25\" -mixing_level -1 -copyright "
          "-1 "
          "-dialnorm -31 -dsur_mode 2 -original -1 -ltrt_cmixlev -1.0 -ltrt_surmixlev -1.0 -loro_cmixlev "
          "-1.0 "
          "-loro_surmixlev -1.0 -channel_coupling -1 -cpl_start_band -1",
          "-c:a eac3 -b:a 640k -af \"volume=3.0dB\",\"atempo=24/25\" -mixing_level -1 -copyright -1 "
          "-dialnorm "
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
          "-map 0:a:0 -c:a alac -af \"volume=1.5dB\" -min_prediction_order 2 -max_prediction_order 16",
          "-c:a alac -af \"volume=1.5dB\" -min_prediction_order 2 -max_prediction_order 16  -sn -vn "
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

}  // namespace

// Each test opens its window from a CodecWindowProgram of its own, so choices made in one window
// object are not carried into the next test. Tests that loop over the registered codecs build a
// new one per codec for the same reason. Qt Test finds the tests as private slots, which is why
// the class needs Q_OBJECT and the moc include after it.
class CodecWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this once, before the first test. The look has to be in place before a window
    // opens, as the tests below compare exact window sizes and button colours.
    void initTestCase() { use_the_program_look(); }

    // Qt Test calls the slot with the _data suffix first, then runs the test of the same name once
    // per row; the rows carry the label column that QFETCH reads.
    void opens_with_the_profile_defaults_data() { add_codec_rows(); }
    // Opens the codec's window and touches nothing, so what it checks is the state given by the
    // profile defaults: title, place, preview, accessible names and layout.
    void opens_with_the_profile_defaults() {
        QFETCH(QString, label);
        REQUIRE_CODEC(codec, label);
        const Expectation& expected = expectations()[label];
        CodecWindowProgram program;
        CodecWindow* window = program.open(label);
        QVERIFY(window);
        // The geometry is read only after the window is exposed, because the window system may
        // still place or resize it while it is being shown.
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCOMPARE(window->windowTitle(), expected.title);
        // For a top-level window pos() is the corner of the frame while size() leaves the frame
        // out, so the expected rectangle is a frame corner combined with the size of the contents.
        QCOMPARE(QRect(window->pos(), window->size()),
                 centred(expected.size.width(), expected.size.height()));
        QCOMPARE(window->shown_preview(), collapse_blanks(expand_paths(expected.default_preview)));
        // The main window has to be out of sight while a codec window is open.
        QVERIFY(!program.window->isVisible());

        // Every control is named for screen readers by its label or its own text.
        for (const ControlWidgets& control : window->widgets().controls) {
            const QString name = control.widget->accessibleName();
            QVERIFY2(!name.isEmpty(), qPrintable(control.description->variable));
            // Labels may hold line breaks for the layout, but a name is read out as one line: a
            // label "A\nB" is expected as "A B". The QString copy is needed because replace()
            // changes the string in place and the description is const.
            QCOMPARE(name, QString(control.description->label).replace('\n', ' ').simplified());
        }
        // Every control has a cell of its own: nothing a user sees overlaps anything else.
        const auto items = visible_items(window);
        // Starting j at i + 1 compares each pair once and no item with itself; four items give six
        // comparisons. The rectangles have to be in window coordinates, since they are tested
        // against window->rect().
        for (int i = 0; i < items.size(); ++i) {
            // contains() accepts a rectangle that touches the window's edge; a single pixel beyond
            // it fails.
            QVERIFY2(window->rect().contains(items[i].second), qPrintable(items[i].first + " lies outside"));
            for (int j = i + 1; j < items.size(); ++j) {
                // Neighbours may touch: QRect::intersects needs a shared pixel, so columns 0 to 9
                // beside columns 10 to 19 pass.
                QVERIFY2(!items[i].second.intersects(items[j].second),
                         qPrintable(items[i].first + " overlaps " + items[j].first));
            }
        }
    }

    void changes_reach_the_preview_and_the_segment_data() { add_codec_rows(); }
    // Checks the preview in two ways. After each change it must equal the text built afresh from
    // the window's settings, which shows that it is not stale; after the last one it must equal
    // the fixed text of the table, which shows that the builder itself is right.
    void changes_reach_the_preview_and_the_segment() {
        QFETCH(QString, label);
        REQUIRE_CODEC(codec, label);
        const Expectation& expected = expectations()[label];
        CodecWindowProgram program;
        CodecWindow* window = program.open(label);
        // Applied in list order on one window, so each change meets the state left by those before
        // it, including controls they enabled.
        for (const auto& [variable, value] : expected.changes) {
            // set_control reports a problem as text and success as an empty string, so the text
            // can serve directly as the failure message.
            const QString failure = set_control(window, variable, value);
            QVERIFY2(failure.isEmpty(), qPrintable(failure));
            // The preview follows every change at once, without waiting for the refresh.
            QCOMPARE(window->shown_preview(),
                     grab_mini_cmd_lines(*codec, window->settings(), program.job().tools,
                                         program.job().progress_output_view));
        }
        // The comparison inside the loop would still hold if the command builder were wrong, since
        // both sides depend on it; this literal text does not.
        QCOMPARE(window->shown_preview(), collapse_blanks(expand_paths(expected.changed_preview)));
        // Reads program.settings although the apply button was not pressed: the choices are in the
        // program's settings as soon as they are made.
        QCOMPARE(codec_segment(*codec, program.settings, program.job().tools,
                               program.job().progress_output_view, CommandForm::Final),
                 expand_paths(expected.changed_segment));
    }

    // Walks through the registered codecs that have both a channel menu and the Dolby Pro Logic II
    // box, and takes each from its opening state to stereo and then to another layout. Stereo must
    // enable the box; leaving stereo must disable it, untick it and remove its filter from the
    // command.
    void stereo_alone_allows_dolby_pro_logic_ii() {
        int checked = 0;
        for (const CodecDescription* codec : registered_codecs()) {
            const ControlDescription* channels = codec->control(kChannelVariable);
            // Both controls are needed for the rule to apply, so codecs with only one of them are
            // passed over.
            if (codec->control(kDolbyProLogicIIVariable) == nullptr || channels == nullptr) {
                continue;
            }
            CodecWindowProgram program;
            CodecWindow* window = program.open(codec->label);
            auto* check = qobject_cast<QCheckBox*>(window->control(kDolbyProLogicIIVariable));
            auto* menu = qobject_cast<QComboBox*>(window->control(kChannelVariable));
            if (!usable(window, menu)) {
                continue;  // DTS copy modes: covered by their own test
            }
            // The channel default may differ between codecs, so the opening state is checked
            // against the menu's current text instead of a fixed answer.
            QCOMPARE(check->isEnabled(), menu->currentText() == kStereoLabel);
            menu->setCurrentText(kStereoLabel);
            QVERIFY2(check->isEnabled(), qPrintable(codec->label));
            // click() toggles like a user's click, so this relies on the box being unticked at
            // this point; from a ticked state the filter would be missing in the next check.
            check->click();
            QVERIFY(window->shown_preview().contains("-af \"aresample=matrix_encoding=dplii\""));
            QString other;
            for (const QString& label : channels->choices.labels()) {
                // Keeps the last label that is not stereo: for the labels A, stereo, B the
                // variable holds A, A and then B.
                other = label == kStereoLabel ? other : label;
            }
            menu->setCurrentText(other);
            QVERIFY2(!check->isEnabled() && !check->isChecked(), qPrintable(codec->label + " " + other));
            // QString() compares equal to any empty string, so this asks for an empty stored
            // value, the state of an unticked box.
            QCOMPARE(program.settings.value(kDolbyProLogicIIVariable), QString());
            // The volume was left alone, so with the matrix filter gone no filter remains and the
            // -af option itself must disappear.
            QVERIFY(!window->shown_preview().contains("-af"));
            ++checked;
        }
        // A loop that skipped every codec would pass without checking anything; the count turns
        // that case into a visible skip.
        if (checked == 0) {
            QSKIP("no registered codec has Channels with Dolby Pro Logic II");
        }
    }

    // DTS opens in a copy mode, where the encoder's controls have no effect and are disabled. The
    // test goes from copy to encoder, back through both copy modes and into the encoder again, to
    // show that values changed there neither leak into a copy command nor survive the return.
    void dts_modes_enable_and_reload_the_encoder_controls() {
        REQUIRE_CODEC(codec, QStringLiteral("DTS"));
        CodecWindowProgram program;
        CodecWindow* window = program.open(QStringLiteral("DTS"));
        // The controls that only matter when re-encoding; the same list is checked as disabled
        // here and as enabled after the switch.
        const QStringList encoder_only{kChannelVariable, kSampleRateVariable, kVolumeVariable,
                                       QStringLiteral("dts_bitrate_spinbox"), kDolbyProLogicIIVariable};
        for (const QString& variable : encoder_only) {
            QVERIFY2(!window->control(variable)->isEnabled(), qPrintable(variable));
        }
        // The tempo menu and the custom options stay usable even in the copy modes.
        QVERIFY(window->control(kAtempoVariable)->isEnabled());
        QVERIFY(window->control(QStringLiteral("dts_custom_cmd"))->isEnabled());

        SET(window, "dts_settings", "DTS Encoder");
        for (const QString& variable : encoder_only) {
            QVERIFY2(window->control(variable)->isEnabled(), qPrintable(variable));
        }
        auto* bitrate = qobject_cast<TextSpinBox*>(window->control(QStringLiteral("dts_bitrate_spinbox")));
        QCOMPARE(bitrate->value_text(), QStringLiteral("448"));
        // Any value other than the profile's 448 will do: without this change the reload at the
        // end could not be told from a box that was never touched.
        SET(window, "dts_bitrate_spinbox", "1000");
        SET(window, "dolby_pro_logic_ii", kTick);

        SET(window, "dts_settings", "Reduce to Core");
        QVERIFY(!window->control(kDolbyProLogicIIVariable)->isEnabled());
        // The same text as on opening, so neither the 1000 nor the matrix filter set a moment ago
        // reaches the copy command.
        QCOMPARE(window->shown_preview(), QStringLiteral("-map 0:a:0 -bsf:a dca_core -c:a copy"));
        SET(window, "dts_settings", "Extract HD Track");
        // Extracting the HD track copies the stream without the dca_core bitstream filter that the
        // core mode adds.
        QCOMPARE(codec_segment(*codec, program.settings, program.job().tools,
                               program.job().progress_output_view, CommandForm::Final),
                 QStringLiteral("-c:a copy -sn -vn -map_chapters -1 -map_metadata -1 "));

        // Back in the encoder the profile's values return.
        SET(window, "dts_settings", "DTS Encoder");
        QCOMPARE(bitrate->value_text(), QStringLiteral("448"));
        // Checked apart from the box, because the box could show 448 while the settings still held
        // the 1000 typed earlier.
        QCOMPARE(program.settings.value(QStringLiteral("dts_bitrate_spinbox")), QStringLiteral("448"));
    }

    // AAC has two rate boxes, one for the bitrate and one for the VBR quality, and the toggle
    // decides which is visible. Each swap loads the profile's value into the box it brings up.
    void aac_toggle_swaps_the_rate_spin_boxes() {
        REQUIRE_CODEC(codec, QStringLiteral("AAC"));
        CodecWindowProgram program;
        CodecWindow* window = program.open(QStringLiteral("AAC"));
        QWidget* bitrate = window->control(QStringLiteral("aac_bitrate_spinbox"));
        QWidget* quality = window->control(QStringLiteral("aac_quality_spinbox"));
        QVERIFY(bitrate->isVisible() && !quality->isVisible());
        QCOMPARE(window->label(QStringLiteral("aac_bitrate_spinbox"))->text(), QStringLiteral("Bitrate :"));

        // A value that differs from the profile's 192 and is not saved, so that the swap there and
        // back can be seen to drop it.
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

    // VBR and ABR exclude each other, and one menu serves both rates: its label and entries change
    // with the VBR box. The test also reads the profile straight after each tick, without pressing
    // apply, because these two boxes are saved at once.
    void mp3_rate_modes_and_their_immediate_write() {
        REQUIRE_CODEC(codec, QStringLiteral("MP3"));
        CodecWindowProgram program;
        CodecWindow* window = program.open(QStringLiteral("MP3"));
        auto* abr = qobject_cast<QCheckBox*>(window->control(QStringLiteral("mp3_abr")));
        // The profile opens with VBR on, which rules ABR out.
        QVERIFY(!abr->isEnabled() && !abr->isChecked());
        QCOMPARE(window->label(kBitrateVariable)->text(), QStringLiteral("Quality :"));

        SET(window, "mp3_vbr", kUntick);
        QCOMPARE(window->label(kBitrateVariable)->text(), QStringLiteral("Bitrate :"));
        // The entries are swapped along with the label: the menu now offers bitrates and has 192k
        // chosen.
        QCOMPARE(qobject_cast<QComboBox*>(window->control(kBitrateVariable))->currentText(),
                 QStringLiteral("192k"));
        QVERIFY(abr->isEnabled());
        // An unticked mp3_vbr is saved as the word off, whereas an unticked mp3_abr is saved as an
        // empty value, as the last check of this test shows.
        QCOMPARE(program.profile_value(*codec, QStringLiteral("mp3_vbr")), QStringLiteral("off"));
        SET(window, "mp3_abr", kTick);
        QCOMPARE(program.profile_value(*codec, QStringLiteral("mp3_abr")), QStringLiteral("-abr 1"));

        // Ticking VBR unticks and disables ABR, and the file holds both keys at once.
        SET(window, "mp3_vbr", kTick);
        QVERIFY(!abr->isEnabled() && !abr->isChecked());
        QCOMPARE(window->label(kBitrateVariable)->text(), QStringLiteral("Quality :"));
        QCOMPARE(program.profile_value(*codec, QStringLiteral("mp3_vbr")), QStringLiteral("-q:a"));
        // This key held -abr 1 a few steps ago, so an empty value proves that the untick forced by
        // VBR was written too, not only shown.
        QCOMPARE(program.profile_value(*codec, QStringLiteral("mp3_abr")), QString());
    }

    // High efficiency is not available in True VBR, the mode the window opens in, but is in the
    // Constrained VBR and CBR modes. The mode also decides whether the quality box or the bitrate
    // box is visible.
    void qaac_mode_governs_high_efficiency_and_the_rate_box() {
        REQUIRE_CODEC(codec, QStringLiteral("QAAC"));
        CodecWindowProgram program;
        CodecWindow* window = program.open(QStringLiteral("QAAC"));
        auto* he = qobject_cast<QCheckBox*>(window->control(QStringLiteral("qaac_high_efficiency")));
        QWidget* tvbr = window->control(QStringLiteral("q_acodec_quality_amnt"));
        QWidget* bitrate = window->control(QStringLiteral("q_acodec_bitrate"));
        QVERIFY(!he->isEnabled() && tvbr->isVisible() && !bitrate->isVisible());

        SET(window, "q_acodec_profile", "Constrained VBR");
        QVERIFY(he->isEnabled() && !tvbr->isVisible() && bitrate->isVisible());
        SET(window, "qaac_high_efficiency", kTick);
        // The 256 was not set here; it is what the bitrate box holds when the mode change brings
        // it up.
        QVERIFY(window->shown_preview().contains("--cvbr 256 --he"));

        SET(window, "q_acodec_profile", "True VBR");
        QVERIFY(!he->isEnabled() && !he->isChecked() && tvbr->isVisible());
        // Not saved with it ticked, so it comes back unticked.
        SET(window, "q_acodec_profile", "CBR");
        QVERIFY(he->isEnabled() && !he->isChecked());
    }

    // The bitrate box takes no typing and its texts end in a blank, as in "64k ", so values have
    // to be set and compared with that blank.
    void eac3_bitrate_wraps_at_its_ends() {
        REQUIRE_CODEC(codec, QStringLiteral("E-AC3"));
        CodecWindowProgram program;
        CodecWindow* window = program.open(QStringLiteral("E-AC3"));
        auto* spin = qobject_cast<TextSpinBox*>(window->control(QStringLiteral("eac3_spinbox")));
        QVERIFY(!spin->accepts_typing());
        SET(window, "eac3_spinbox", "64k ");
        // 64k is the lowest entry, so one step down must come out at the highest, 2528k, instead
        // of stopping.
        spin->stepBy(-1);
        QCOMPARE(spin->value_text(), QStringLiteral("2528k "));
        QVERIFY(window->shown_preview().contains("-b:a 2528k -mixing_level"));
        SET(window, "eac3_spinbox", "1536k ");
        // Sends a real key press where stepBy() was called directly before, and then reads the
        // settings: the key must both move the box from 1536k to 1568k and store the result.
        QTest::keyClick(spin, Qt::Key_Up);
        QCOMPARE(program.settings.value(QStringLiteral("eac3_spinbox")), QStringLiteral("1568k "));
    }

    // Runs on each registered codec whose volume box is usable: wraps from the top of the range to
    // the bottom, then works the presets of the context menu.
    void volume_box_wraps_and_offers_presets() {
        int checked = 0;
        for (const CodecDescription* codec : registered_codecs()) {
            CodecWindowProgram program;
            CodecWindow* window = program.open(codec->label);
            auto* spin = qobject_cast<TextSpinBox*>(window->control(kVolumeVariable));
            QVERIFY2(spin && !spin->accepts_typing(), qPrintable(codec->label));
            if (!usable(window, spin)) {
                continue;  // DTS copy modes
            }
            const SpinBoxRange& range = codec->control(kVolumeVariable)->spin;
            // Formatted with one decimal because the box's own text has that form; a top of 5 has
            // to be written "5.0" to match.
            const QString top = QString::number(range.to, 'f', 1);
            SET(window, "ffmpeg_volume", top);
            QTest::keyClick(spin, Qt::Key_Up);
            QCOMPARE(spin->value_text(), QString::number(range.from, 'f', 1));

            QMenu* menu = spin->context_menu();
            QVERIFY(menu);
            QStringList entries;
            for (QAction* action : menu->actions()) {
                // A separator has no entry text, so a bar stands in for it and its position is
                // checked with the rest.
                entries << (action->isSeparator() ? QStringLiteral("|")
                                                  : keyboard::shown_text(action->text()));
            }
            // The exact order matters beyond looks, because the entries are triggered by index
            // below, with separators counted.
            QCOMPARE(entries,
                     (QStringList{"Reset to 0", "|", "Set to 5", "Set to 10", "Set to 15", "Set to 20", "|",
                                  "Set to -5", "Set to -10", "Set to -15", "Set to -20"}));
            // Counting from 0, the reset entry is 0, the separators are 1 and 6, and the negative
            // presets fill 7 to 10, so 9 is "Set to -15".
            menu->actions().at(9)->trigger();
            QCOMPARE(spin->value_text(), QStringLiteral("-15.0"));
            QVERIFY(window->shown_preview().contains("\"volume=-15.0dB\""));
            menu->actions().at(0)->trigger();
            QCOMPARE(program.settings.value(kVolumeVariable), QStringLiteral("0.0"));
            // A volume of zero adds no filter, and nothing else here asks for one, so the whole
            // option goes away.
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

    // Types a value above the range and then the lowest one into each usable box that accepts
    // typing. The first must not be stored; the second must be, which shows that the box does not
    // simply ignore the keyboard.
    void typed_values_outside_the_range_are_refused() {
        int checked = 0;
        for (const CodecDescription* codec : registered_codecs()) {
            CodecWindowProgram program;
            CodecWindow* window = program.open(codec->label);
            for (const ControlWidgets& control : window->widgets().controls) {
                auto* spin = qobject_cast<TextSpinBox*>(control.widget);
                if (!spin || !spin->accepts_typing() || !usable(window, spin)) {
                    continue;
                }
                const SpinBoxRange& range = control.description->spin;
                const QString variable = control.description->variable;
                const QString before = program.settings.value(variable);
                // A range is either a list of texts or limits with a step. With limits this goes
                // ten steps past the end, so 100 with step 5 gives 150; with a list it appends a 9
                // to the last text, so "40" becomes "409".
                const QString too_big = range.values.isEmpty()
                                            ? QString::number(range.to + range.step * 10, 'f', range.decimals)
                                            : range.values.constLast() + QStringLiteral("9");
                // Typing replaces a selection; without it the digits would be mixed into the text
                // already in the box.
                spin->selectAll();
                QTest::keyClicks(spin, too_big);
                // Leaving the box ends the edit, which gives it the chance to tidy up a text it
                // cannot accept.
                QTest::keyClick(spin, Qt::Key_Tab);
                QVERIFY2(program.settings.value(variable) != too_big,
                         qPrintable(codec->label + " " + variable));
                // The old value need not survive. Keys arrive one by one, so on the way to 150 the
                // box may already have taken 15 as valid; what counts is that the stored text is
                // acceptable or unchanged.
                QVERIFY2(spin_box_accepts_text(range, program.settings.value(variable)) ||
                             program.settings.value(variable) == before,
                         qPrintable(variable));
                // The box must not go on showing a refused text that the settings do not hold.
                QCOMPARE(spin->value_text(), program.settings.value(variable));

                const QString lowest = range.values.isEmpty()
                                           ? QString::number(range.from, 'f', range.decimals)
                                           : range.values.first();
                spin->selectAll();
                QTest::keyClicks(spin, lowest);
                // No Tab is sent this time: a valid text has to be stored while it is being typed.
                QCOMPARE(program.settings.value(variable), lowest);
                ++checked;
            }
        }
        if (checked == 0) {
            QSKIP("no registered codec has a spin box that accepts typing");
        }
    }

    // Follows one channel menu through the pointer entering and leaving, judging by the painted
    // pixel and not by the style sheet or a widget state.
    void option_menus_turn_grey_under_the_pointer() {
        REQUIRE_CODEC(codec, all_codec_labels().first());
        CodecWindowProgram program;
        CodecWindow* window = program.open(codec->label);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        auto* menu = qobject_cast<QComboBox*>(window->control(kChannelVariable));
        const QPoint inside(menu->width() * 3 / 5, 2);  // above the text, inside the border
        // Each call paints the menu anew, so the QTRY_COMPARE lines below can call it repeatedly
        // until the colour has changed.
        auto colour = [&] { return menu->grab().toImage().pixelColor(inside); };
        QCOMPARE(colour(), theme::kButtonBackground);
        QTest::mouseMove(menu, menu->rect().center());
        QTRY_COMPARE(colour(), QColor(QStringLiteral("grey")));
        // Moving onto another widget is what makes the pointer leave the menu; the colour must
        // then fall back.
        QTest::mouseMove(window->apply_button(), QPoint(3, 3));
        QTRY_COMPARE(colour(), theme::kButtonBackground);
    }

    // Goes through the usable option menus of the FLAC window. It first checks what a screen
    // reader is told, then opens each list to see that the longest entry fits and that the list
    // stays on the screen. The long track label and the window's place at the right edge make both
    // hard.
    void option_menus_keep_their_label_as_name_and_open_lists_show_entries_whole() {
        REQUIRE_CODEC(codec, QStringLiteral("FLAC"));
        CodecWindowProgram program;
        // A long track label, as MediaInfo gives for a described track.
        program.job().acodec_stream_track_counter = build_track_table(
            {QStringLiteral("FLAC  |  6 channels  |  48000 Hz  |  Director's commentary with the "
                            "composer and the sound designer  |  eng"),
             QStringLiteral("AC3  |  2 channels")},
            2);
        CodecWindow* window = program.open(codec->label);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // The window against the screen's right edge: an open list must still stay on screen.
        const QRect screen = window->screen()->availableGeometry();
        // QRect::right() is the last column inside, hence the + 1: with columns 0 to 1919 and a
        // frame 600 wide the window moves to 1320 and ends exactly at 1919.
        window->move(screen.right() - window->frameGeometry().width() + 1, window->y());

        int menus = 0;
        for (const ControlWidgets& control : window->widgets().controls) {
            auto* menu = qobject_cast<OptionMenu*>(control.widget);
            if (!menu || !menu->isVisibleTo(window) || !menu->isEnabled()) {
                continue;
            }
            ++menus;
            const QString label = QString(control.description->label).replace('\n', ' ').simplified();
            QAccessibleInterface* named = QAccessible::queryAccessibleInterface(menu);
            QCOMPARE(named->role(), QAccessible::ComboBox);
            QCOMPARE(named->text(QAccessible::Name), label);
            QCOMPARE(named->text(QAccessible::Value), menu->currentText());
            // Choosing the last entry gives the menu a new text, which the accessible value has to
            // follow while the name stays.
            menu->setCurrentIndex(menu->count() - 1);
            QCOMPARE(named->text(QAccessible::Name), label);  // a choice never renames the menu
            QCOMPARE(named->text(QAccessible::Value), menu->itemText(menu->count() - 1));
            // The list is the menu's child, its entries the list's children.
            QAccessibleInterface* list = named->child(0);
            QVERIFY2(list && list->role() == QAccessible::List, qPrintable(label));
            // Checked upwards as well as downwards, since a screen reader walks the tree in both
            // directions.
            QCOMPARE(list->parent()->object(), menu);
            QCOMPARE(list->childCount(), menu->count());
            QCOMPARE(list->child(0)->text(QAccessible::Name), menu->itemText(0));

            const int closed_width = menu->width();
            int widest = 0;
            for (int i = 0; i < menu->count(); ++i) {
                // Measured with the list's own font, which may differ from that of the closed
                // menu.
                widest = std::max(widest, menu->view()->fontMetrics().horizontalAdvance(menu->itemText(i)));
            }
            menu->showPopup();
            // The open list sits in a popup window of its own, so this is not the codec window.
            QWidget* open = menu->view()->window();
            QTRY_VERIFY(open->isVisible());
            // The viewport leaves out the frame and any scroll bar, so its width is the room the
            // text really has.
            QVERIFY2(menu->view()->viewport()->width() >= widest,
                     qPrintable(QStringLiteral("%1: list %2 px for %3 px of text")
                                    .arg(label)
                                    .arg(menu->view()->viewport()->width())
                                    .arg(widest)));
            QVERIFY2(screen.contains(open->geometry()),
                     qPrintable(QStringLiteral("%1: list at %2,%3 %4x%5 leaves the screen")
                                    .arg(label)
                                    .arg(open->x())
                                    .arg(open->y())
                                    .arg(open->width())
                                    .arg(open->height())));
            // Closed before the next menu is opened, as an open popup takes the mouse and keyboard
            // input.
            menu->hidePopup();
            QTRY_VERIFY(!open->isVisible());
            QCOMPARE(menu->width(), closed_width);  // the closed menu keeps its width
        }
        // Guards against a loop that skipped its way through without testing enough menus.
        QVERIFY(menus >= 3);
    }
};

SONABREL_GUI_SUITE(CodecWindowTest);
#include "codec_window_test.moc"
