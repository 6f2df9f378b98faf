// The codec settings window's actions: Save Current Settings and Reset Settings To Default through
// profiles.ini, the opening guard, Apply and the close box in single and batch mode, the Track Tools
// and View Command menus and the preview's copy menu.
#include "codec_window_fixture.h"
#include "gui/widgets/keyboard_access.h"
#include "gui_suite.h"

using namespace sonabrel;
using namespace sonabrel::test;

// Runs a CodecWindow through its host in a fresh CodecWindowProgram for each test and checks what
// every action leaves behind. A test opens the window, operates its controls as a user would,
// triggers a menu action by its position or closes the window, then reads profiles.ini, the
// configuration, the draft's settings and commands, the recorded dialogs or the host's signals.
// Closing a window makes host->audio_window() null, so tests that go on afterwards open a new one
// instead of using the old pointer. Tests with a data function run once per codec label and skip a
// codec that is not registered.
class CodecWindowActionsTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this once before the first test function, so the theme is already in place
    // when a window is built and the geometry checks measure themed sizes.
    void initTestCase() { use_the_program_look(); }

    // Qt Test finds the rows of a test through the _data suffix, so both names must change
    // together.
    void save_then_reopen_shows_the_saved_values_data() { add_codec_rows(); }
    void save_then_reopen_shows_the_saved_values() {
        QFETCH(QString, label);
        REQUIRE_CODEC(codec, label);
        CodecWindowProgram program;
        CodecWindow* window = program.open(label);
        // Moves the controls off their defaults first; with untouched controls, a save that wrote
        // nothing could still reopen with equal values.
        change_every_control(window);
        // Keyed by variable and taken before the window closes. Entries are trimmed, so the typed
        // "  -metadata comment=x  " is compared as "-metadata comment=x".
        const QMap<QString, QString> saved = shown_saved_values(window);
        window->options_menu()->actions().at(0)->trigger();  // Save Current Settings
        // Only a dialog of kind "error" fails the test; an informing one is let through.
        for (const test::DialogCall& call : program.dialogs.calls) {
            QVERIFY2(call.kind != "error", qPrintable(call.text));
        }
        window->close();  // the close box applies and closes
        // No event loop runs between these statements, so deferred deletions have to be delivered
        // by hand before the next window opens.
        CodecWindowProgram::settle();
        QVERIFY(!program.host->audio_window());

        CodecWindow* reopened = program.open(label);
        QVERIFY(reopened);
        const QMap<QString, QString> shown = shown_saved_values(reopened);
        // Walks the saved values rather than the shown ones: a control that appears only after
        // reopening is ignored, while one that vanished fails by name instead of being compared
        // with an empty string.
        for (auto it = saved.cbegin(); it != saved.cend(); ++it) {
            QVERIFY2(shown.contains(it.key()), qPrintable(it.key() + " is not shown after reopening"));
            QCOMPARE(shown.value(it.key()), it.value());
        }
    }

    void reset_answered_no_keeps_everything_yes_reopens_the_defaults_data() { add_codec_rows(); }
    void reset_answered_no_keeps_everything_yes_reopens_the_defaults() {
        QFETCH(QString, label);
        REQUIRE_CODEC(codec, label);
        CodecWindowProgram program;
        CodecWindow* window = program.open(label);
        change_every_control(window);
        // Puts the edited values on disk, so the reset has something other than defaults to keep
        // or to replace.
        window->options_menu()->actions().at(0)->trigger();
        const QByteArray saved = program.profiles_bytes();
        // A real copy is needed here, because program.settings is a reference into the draft and
        // would follow later changes.
        const SettingsState edited = program.settings;

        // The answer is queued before the trigger because trigger() runs the action at once and
        // the prompt takes its answer during that call.
        program.dialogs.answers.enqueue(false);
        window->options_menu()->actions().at(1)->trigger();  // Reset Settings To Default
        // Looks at the last call, since the save above may have recorded dialogs of its own in the
        // same list.
        QCOMPARE(program.dialogs.calls.constLast().title, QStringLiteral("Prompt"));
        QCOMPARE(program.dialogs.calls.constLast().text,
                 QStringLiteral("Are you sure you want to reset to default settings?"));
        QCOMPARE(program.profiles_bytes(), saved);
        QCOMPARE(program.host->audio_window(), window);
        QCOMPARE(program.settings.values, edited.values);

        // With storing of window places switched on, the empty position checked below shows that
        // the reset skipped it, not that the option was off.
        program.set_config(kSaveWindowLocations, codec->placement_flag, QStringLiteral("yes"));
        QSignalSpy applied(program.host.get(), &CodecWindowHost::gotosavefile_requested);
        program.dialogs.answers.enqueue(true);
        window->options_menu()->actions().at(1)->trigger();
        QVERIFY(!program.host->audio_window());
        QCOMPARE(applied.count(), 0);  // closed without applying
        QCOMPARE(program.config_value(kSaveWindowLocations, window_position_key(codec->placement_flag)),
                 QString());
        // Covers all keys of the profile, including those whose control is hidden or absent from
        // the window.
        for (const QString& key : profile_keys(*codec)) {
            QCOMPARE(program.profile_value(*codec, key), reset_default(*codec, key));
        }
        // The new window does not exist yet when trigger() returns, as the null check above shows,
        // so this runs the event loop for up to two seconds until the host has one.
        QTRY_VERIFY_WITH_TIMEOUT(program.host->audio_window() != nullptr, 2000);
        CodecWindow* reopened = program.host->audio_window();
        QCOMPARE(reopened->codec().label, label);
        QCOMPARE(program.settings.value(kAtempoVariable), QStringLiteral("Original"));
        for (const ControlWidgets& control : reopened->widgets().controls) {
            const ControlDescription& description = *control.description;
            // Controls that are not both loaded and saved, or that have no profile key, have no
            // stored default to compare with.
            if (description.use != ProfileUse::LoadAndSave || description.profile_key.isEmpty()) {
                continue;
            }
            const QString stored = reset_default(*codec, description.profile_key);
            // The profile text is converted to the value the control's variable holds. When the
            // conversion yields nothing, or the control is hidden, there is no comparison.
            if (const auto value = loaded_value(description, stored);
                value && control.widget->isVisibleTo(reopened)) {
                QCOMPARE(program.settings.value(description.variable), *value);
            }
        }
        // Checks one default against literal values, since the loop above takes its expectations
        // from reset_default() and loaded_value(). The trailing blank in "-a0 " is part of the
        // value.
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
        CodecWindowProgram program;
        CodecWindow* window = program.open(label);
        auto* volume = qobject_cast<TextSpinBox*>(window->control(kVolumeVariable));
        // DTS offers the volume control only once its settings are on the encoder. For a codec
        // without dts_settings, SET fails the test here instead of letting it go on with an
        // unusable control.
        if (!usable(window, volume)) {
            SET(window, "dts_settings", "DTS Encoder");
        }
        // Setting a volume gives the command its first "-af" filter; the custom command line below
        // supplies the second.
        volume->context_menu()->actions().at(2)->trigger();  // Set to 5
        QString custom;
        // The variable of the custom command line differs between codecs, DTS for one using
        // dts_custom_cmd, so it is looked up by its profile key.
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
        // The list of calls is cumulative: a size of 1 means only the earlier error is there and
        // the second save raised no dialog.
        QCOMPARE(program.dialogs.calls.size(), 1);
        QCOMPARE(program.profile_value(*codec, QStringLiteral("custom_command_line")),
                 QStringLiteral("-ss 2"));
    }

    void dts_copy_mode_save_only_informs() {
        REQUIRE_CODEC(codec, QStringLiteral("DTS"));
        CodecWindowProgram program;
        CodecWindow* window = program.open(QStringLiteral("DTS"));
        // Gives the save a value it could write, so the empty custom_command_line below proves
        // that the key was left out. The DTS settings stay as the window opened them.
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
        CodecWindowProgram program;
        CodecWindow* first = program.open(codecs.first()->label);
        QVERIFY(first);
        // With a single codec registered the label AAC is used instead, and the refusal still has
        // to quote it.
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
        // Counts the main window's CodecWindow children, which would also reveal a second window
        // that was built but never handed to the host.
        QCOMPARE(program.window->findChildren<CodecWindow*>().size(), 1);
    }

    void single_apply_and_the_close_box_run_the_apply_step() {
        REQUIRE_CODEC(codec, all_codec_labels().first());
        CodecWindowProgram program;
        program.set_config(kSaveWindowLocations, codec->placement_flag, QStringLiteral("yes"));
        QSignalSpy applied(program.host.get(), &CodecWindowHost::gotosavefile_requested);
        bool gone_when_applied = false;
        // Records the state while the signal is being emitted. Checks made after the click could
        // not tell whether the window was released and the main window shown before the signal or
        // after it.
        connect(program.host.get(), &CodecWindowHost::gotosavefile_requested, this,
                [&] { gone_when_applied = !program.host->audio_window() && program.window->isVisible(); });

        // Starts from Auto so that finding Manual afterwards proves that Apply changed it.
        program.job().encoding_job_type = JobType::Auto;
        CodecWindow* window = program.open(codec->label);
        // The fixture gives track i a body with i + 1 channels, so track 2 reads "3 channels". The
        // text must match a menu entry exactly.
        SET(window, "acodec_stream", "Track #2  |  AC3  |  3 channels");
        // Shifts the window off its opening place, so the stored position cannot match merely
        // because a window opens there anyway.
        window->move(window->pos() + QPoint(7, 9));
        // Builds the stored form, width x height + x + y, for example "600x400+107+59". It is
        // taken before the click because the window is gone afterwards.
        const QString geometry = QStringLiteral("%1x%2+%3+%4")
                                     .arg(window->width())
                                     .arg(window->height())
                                     .arg(window->x())
                                     .arg(window->y());
        QTest::mouseClick(window->apply_button(), Qt::LeftButton);
        QCOMPARE(applied.count(), 1);
        QCOMPARE(applied.first().first().toInt(), 1);  // the track's index, " -map 0:a:1 "
        QVERIFY(gone_when_applied);
        QVERIFY(program.job().encoding_job_type == JobType::Manual);
        QVERIFY(!program.host->audio_window());
        QVERIFY(program.window->isVisible());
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
        program.job().encoding_job_type = JobType::Auto;
        program.host->close_for_gotosavefile();
        QVERIFY(!program.host->audio_window());
        QCOMPARE(program.config_value(kSaveWindowLocations, codec->position_key()), QString());
    }

    void batch_apply_builds_the_batch_command() {
        REQUIRE_CODEC(codec, all_codec_labels().first());
        CodecWindowProgram program(1, BatchMode::Batch);
        program.set_config(kSaveWindowLocations, codec->placement_flag, QStringLiteral("yes"));
        // A separate top-level window that is still a child of the main window. Being declared
        // after program, it is destroyed first and detaches itself, so the main window never tries
        // to delete this stack object.
        QWidget other(program.window.get(), Qt::Window);
        program.window->secondary_windows().add(&other);
        other.show();
        QSignalSpy batch(program.host.get(), &CodecWindowHost::batch_applied);
        QSignalSpy single(program.host.get(), &CodecWindowHost::gotosavefile_requested);

        CodecWindow* window = program.open(codec->label);
        // Opening the codec window hides the main window and the registered secondary window
        // alike.
        QVERIFY(!other.isVisible() && !program.window->isVisible());
        QVERIFY(!window->track_tools_menu());
        QCOMPARE(window->menu_bar()->actions().size(), 1);
        QCOMPARE(keyboard::shown_text(window->menu_bar()->actions().first()->text()),
                 QStringLiteral("Options"));
        // View Command off does not change what the batch takes.
        window->view_command_action(QStringLiteral("off"))->trigger();
        SET(window, "ffmpeg_volume", "0.1");
        window->close();
        QCOMPARE(batch.count(), 1);
        QCOMPARE(single.count(), 0);
        QVERIFY(!program.host->audio_window());
        QVERIFY(other.isVisible());
        // Unlike in single mode, the main window stays hidden after a batch apply and only the
        // secondary window returns.
        QVERIFY(!program.window->isVisible());
        QVERIFY(!program.config_value(kSaveWindowLocations, codec->position_key()).isEmpty());
        QCOMPARE(program.commands.batch_command,
                 codec_segment(*codec, program.settings, program.job().tools,
                               program.job().progress_output_view, CommandForm::Batch));
        // The comparison above would also hold if the volume had never reached the settings, since
        // both sides are built from them; the literal text rules that out.
        QVERIFY(program.commands.batch_command.contains("\"volume=0.1dB\""));
        QVERIFY(program.commands.finalcommand.isEmpty());
    }

    void track_tools_play_the_chosen_track_and_show_the_streams() {
        REQUIRE_CODEC(codec, all_codec_labels().first());
        // Twelve tracks give a two-digit track number. The same track then appears as index 11 in
        // the preview, which counts from zero, and as 12 in the player's --aid, which counts from
        // one.
        CodecWindowProgram program(12);
        // Set before the window opens, because it takes the tool paths at that moment. The path is
        // stored with quotes, while the launch is expected without them.
        program.tools().mpv_player = QStringLiteral("\"/opt/mpv/mpv\"");
        CodecWindow* window = program.open(codec->label);
        QMenu* tools = window->track_tools_menu();
        QVERIFY(tools);
        QCOMPARE(keyboard::shown_text(window->menu_bar()->actions().first()->text()),
                 QStringLiteral("Track Tools"));
        QCOMPARE(keyboard::shown_text(tools->actions().at(0)->text()), QStringLiteral("View Audio Tracks"));
        QCOMPARE(keyboard::shown_text(tools->actions().at(1)->text()),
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
        CodecWindowProgram program;
        CodecWindow* window = program.open(codec->label);
        QCOMPARE(program.config_value("audio_settings_command_toggle", "option"), QStringLiteral("on"));
        QVERIFY(window->view_command_action("on")->isChecked());
        QVERIFY(window->preview_frame()->isVisible());
        // Remembered while the preview is visible, to check later that showing it again in another
        // window restores the same place.
        const QRect place = window->preview_frame()->geometry();
        window->view_command_action("off")->trigger();
        QVERIFY(!window->preview_frame()->isVisible());
        QCOMPARE(program.config_value("audio_settings_command_toggle", "option"), QStringLiteral("off"));
        window->close();

        window = program.open(codec->label);
        QVERIFY(window->view_command_action("off")->isChecked());
        QVERIFY(!window->preview_frame()->isVisible());
        // Changes a setting while the preview is hidden, so that turning it on must show the
        // current command and not the one from opening.
        SET(window, "ffmpeg_volume", "0.1");
        window->view_command_action("on")->trigger();
        QVERIFY(window->preview_frame()->isVisible());
        // Retries because the layout may need the event loop before the frame has its final
        // geometry.
        QTRY_COMPARE(window->preview_frame()->geometry(), place);
        QVERIFY(window->shown_preview().contains("\"volume=0.1dB\""));
    }

    void preview_copies_and_tells_how() {
        REQUIRE_CODEC(codec, all_codec_labels().first());
        CodecWindowProgram program;
        CodecWindow* window = program.open(codec->label);
        QPlainTextEdit* area = window->preview_area();
        QVERIFY(area->isReadOnly());
        const auto* tip = area->findChild<HoverTip*>();
        QVERIFY(tip);
        QCOMPARE(tip->text(), QStringLiteral("Right click to copy"));
        QCOMPARE(tip->delay_ms(), 1200);
        QCOMPARE(keyboard::shown_text(window->preview_menu()->actions().at(0)->text()),
                 QStringLiteral("Copy Selected Text"));
        QCOMPARE(keyboard::shown_text(window->preview_menu()->actions().at(1)->text()),
                 QStringLiteral("Copy All Text"));

        window->preview_menu()->actions().at(1)->trigger();
        QCOMPARE(program.desktop.clipboard, window->shown_preview().trimmed());
        // textCursor() returns a copy, so the selection takes effect only through setTextCursor().
        // Position 0 sets the anchor, and moving to 9 with KeepAnchor selects the first nine
        // characters.
        QTextCursor cursor = area->textCursor();
        cursor.setPosition(0);
        cursor.setPosition(9, QTextCursor::KeepAnchor);
        area->setTextCursor(cursor);
        window->preview_menu()->actions().at(0)->trigger();
        // A copied selection is compared exactly as selected, whereas Copy All is compared with
        // the trimmed text.
        QCOMPARE(program.desktop.clipboard, window->shown_preview().left(9));
    }
};

SONABREL_GUI_SUITE(CodecWindowActionsTest);
#include "codec_window_actions_test.moc"
