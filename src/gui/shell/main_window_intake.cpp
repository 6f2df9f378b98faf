/*
 * Takes an input file from Open File, a drop or a given path and carries the job draft from there
 * to a named output. Each chosen path goes through file_input_check, which has the file examined
 * and then sets the controls to match the verdict. encoder_changed proposes an output for the
 * picked codec but leaves the job buttons off; gotosavefile turns them on and settles the output
 * name. The order is therefore input, codec, gotosavefile, and later steps read what earlier ones
 * left in `job`. Codec availability is passed on along the way to the codec list and to an open
 * batch window.
 */
#include "gui/shell/main_window.h"

#include "core/codecs/codec_registry.h"
#include "core/codecs/dts_source.h"
#include "core/commands/command_assembly.h"
#include "core/draft/input_intake.h"
#include "core/draft/output_proposal.h"
#include "core/platform/platform.h"
#include "core/settings/dialog_folders.h"
#include "core/source/media_probe.h"
#include "core/source/output_naming.h"
#include "gui/queue/batch_window.h"
#include "gui/shell/dependency_check.h"
#include "gui/source/apply_tagging.h"
#include "gui/source/input_check.h"
#include "gui/source/stream_viewer.h"
#include "gui/widgets/dialogs.h"
#include "gui/widgets/file_filters.h"
#include "gui/widgets/hover_button.h"

#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>

namespace sonabrel {

void MainWindow::after_show() {
    run_dependency_check();
}

void MainWindow::run_dependency_check() {
    const DependencyOutcome outcome = check_dependencies(app.settings, app.dialogs, app.desktop, this);
    apply_dependencies(outcome.fdk_aac_enabled, outcome.qaac_enabled);
}

void MainWindow::apply_dependencies(bool fdk_aac_enabled, bool qaac_enabled) {
    set_codec_entry_enabled(QStringLiteral("FDK-AAC"), fdk_aac_enabled);
    set_codec_entry_enabled(QStringLiteral("QAAC"), qaac_enabled);
    // With no batch window open the pointer is null, the cast gives null as well, and only the
    // codec list is updated.
    if (auto* batch_input = qobject_cast<BatchWindow*>(batch.data())) {
        batch_input->follow_dependencies();
    }
}

// Open File's first step, before its dialog opens.
void MainWindow::clear_for_new_input() {
    // The codec goes back to its "nothing picked" entry together with the buttons: they act on an
    // input and a codec, and from here on the window shows neither.
    set_encoder(kSetCodec);
    ui.codec_selector->setEnabled(false);
    for (HoverButton* button :
         {ui.codec_settings, ui.display_command, ui.save_file, ui.start_job, ui.add_to_jobs}) {
        button->setEnabled(false);
    }
    ui.input_entry->clear();
    ui.output_entry->clear();
}

void MainWindow::open_input_file(const QString& path) {
    clear_for_new_input();
    file_input_check(path);
}

// The window is cleared before the dialog opens, so cancelling does not bring the previous input
// back. The cancel branch therefore empties the draft's input paths too, or Auto Encode and the
// tool launches would still work on a file that the window no longer shows.
void MainWindow::input_button_commands() {
    clear_for_new_input();
    const QString start = dialog_start_folder(app.settings.value(keys::open_file_folder), QDir::rootPath());
    const QString path = app.dialogs.open_file(this, tr("Select A File"), start, open_dialog_filter());
    if (path.isEmpty()) {
        apply_no_input_state();
        job.file_input.clear();
        job.file_input_quoted.clear();
        return;
    }
    remember_dialog_folder(keys::open_file_folder, path);
    file_input_check(path);
}

void MainWindow::remember_dialog_folder(const Setting<QString>& folder_key, const QString& chosen) {
    // Like a window's place, a folder not remembered costs only a click next time: a file that
    // refuses the write says nothing here.
    const QString folder = folder_of_choice(chosen);
    // An unchanged folder is not written again, so repeated picks from one folder leave the
    // settings file alone.
    if (!folder.isEmpty() && app.settings.value(folder_key) != folder) {
        static_cast<void>(app.settings.set(folder_key, folder));
    }
}

// The command display is closed first because its text belongs to the previous input. A rejected
// file ends in the no-input state; an accepted one leaves the codec list open for a pick.
void MainWindow::file_input_check(const QString& path) {
    emit command_display_close_requested();
    const InputCheckOutcome outcome =
        run_file_input_check(job, app.settings, app.dialogs, app.desktop, app.probe, path, this);
    // Applied before the verdict is looked at, so the codec list is brought up to date for a
    // rejected file too.
    apply_dependencies(outcome.dependencies.fdk_aac_enabled, outcome.dependencies.qaac_enabled);
    if (!outcome.verdict.accepted()) {
        apply_no_input_state();
        return;
    }
    ui.input_entry->setText(platform::native(job.file_input));
    ui.output_entry->clear();
    set_encoder(kSetCodec);
    ui.codec_selector->setEnabled(true);
    // These wait for later steps: encoder_changed enables the codec settings, and gotosavefile
    // enables the other four.
    for (HoverButton* button :
         {ui.codec_settings, ui.start_job, ui.save_file, ui.display_command, ui.add_to_jobs}) {
        button->setEnabled(false);
    }
    ui.auto_encode->setEnabled(outcome.auto_encode_enabled);
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls()) {
        event->acceptProposedAction();
    }
}

void MainWindow::dropEvent(QDropEvent* event) {
    event->acceptProposedAction();
    drop_input(event->mimeData()->urls());
}

// A drop that yields no usable path returns before anything is cleared, so the current input and
// its codec stay as they were.
void MainWindow::drop_input(const QList<QUrl>& urls) {
    const std::optional<QString> path = dropped_input(urls);
    if (!path) {
        return;
    }
    ui.input_entry->clear();
    file_input_check(*path);
}

void MainWindow::encoder_changed(const QString& label) {
    set_encoder(label);
    // The namespace is spelled out because the member function of the same name hides the free one
    // inside this class.
    sonabrel::encoder_changed(job, app.probe.probe(job.file_input), app.settings.read(keys::output_path));
    emit command_display_close_requested();
    // Going back to the "nothing picked" entry stops here: there is no output to show, and the
    // buttons keep their state.
    if (job.encoder == kSetCodec) {
        return;
    }
    ui.output_entry->setText(platform::native(job.file_output));
    ui.codec_settings->setEnabled(true);
    // A new codec makes the earlier settings and command stale, so the job buttons go off until
    // gotosavefile runs again for this codec.
    for (HoverButton* button :
         {ui.save_file, ui.display_command, ui.start_job, ui.auto_encode, ui.add_to_jobs}) {
        button->setEnabled(false);
    }
}

// Only records the chosen path in the draft and the output field; no job is started. An encoder
// without a dialog description returns at once, and a cancelled dialog keeps the present output
// name.
void MainWindow::file_save() {
    const std::optional<SaveDialogSpec> dialog = save_dialog_spec(job.encoder);
    if (!dialog) {
        return;
    }
    const QString folder = dialog_start_folder(app.settings.value(keys::save_file_folder),
                                               QDir::fromNativeSeparators(job.autofilesave_dir_path));
    const QString start = path_in_folder(folder, job.autosavefilename);
    const QString path =
        app.dialogs.save_file(this, dialog->title, start, dialog->filter(), dialog->default_extension);
    if (path.isEmpty()) {
        return;
    }
    remember_dialog_folder(keys::save_file_folder, path);
    job.file_output = path;
    ui.output_entry->setText(platform::native(path));
}

// Closes the settings stage: enables the job buttons, closes the stream window, refreshes an open
// command display, then settles the output name. An Auto job keeps the secondary windows hidden,
// while a manual one brings the main window back. encode_last_used_setting switches some of these
// buttons off again, so it has to do that after this call.
void MainWindow::gotosavefile(int track_index) {
    for (HoverButton* button : {ui.save_file, ui.start_job, ui.display_command, ui.add_to_jobs}) {
        button->setEnabled(true);
    }
    open_all_toplevels();
    streams->exit_stream_window();
    emit command_display_refresh_requested();
    if (job.encoding_job_type == JobType::Auto) {
        hide_all_toplevels();
        set_fresh_launch_for_auto_encode();
    } else {
        advanced_root_deiconify();
    }
    if (!apply_output_tag(job, app.probe, app.settings.read(keys::output_path),
                          app.settings.value(keys::auto_encode_command), track_index, this)) {
        // A cancelled track pick: no job, no name.
        open_all_toplevels();
        advanced_root_deiconify();
        set_encoder(job.encoder);
        ui.output_entry->clear();
        ui.auto_encode->setEnabled(true);
        return;
    }
    ui.display_command->setEnabled(true);
    ui.output_entry->setText(platform::native(job.file_output));
    warn_of_dts_copy_on_other_track(track_index);
}

// Looks up the codec and command segment that the job will really use: the remembered pair for an
// Auto job, the draft's settings for a manual one. If the draft's settings belong to another
// codec, `codec` stays empty and the DTS test below ends the method.
void MainWindow::warn_of_dts_copy_on_other_track(int track_index) {
    const bool auto_job = job.encoding_job_type == JobType::Auto;
    QString codec;
    QString segment;
    if (auto_job) {
        codec = app.settings.value(keys::auto_encode_codec);
        segment = app.settings.value(keys::auto_encode_command);
        // An Auto job encodes the track held in the draft, so the caller's index is replaced;
        // encode_last_used_setting passes a plain 0.
        track_index = job.auto_track_input;
    } else if (const CodecDescription* description = codec_description(job.encoder);
               description != nullptr && job.settings.codec == job.encoder) {
        codec = job.encoder;
        segment = codec_segment(*description, job.settings, job.tools, job.progress_output_view,
                                CommandForm::LastUsed);
    }
    if (codec != QLatin1String("DTS")) {
        return;
    }
    const MediaReport report = app.probe.probe(job.file_input);
    // Track indexes count from zero in the report but from one in the notice: index 0 is looked up
    // as 0 and named as track 1.
    const QString notice = dts_copy_mode_notice(codec, segment, report.track(track_index), track_index + 1);
    if (!notice.isEmpty()) {
        app.dialogs.warn(this, tr("Warning"), notice);
    }
}

void MainWindow::show_streams_mediainfo() {
    streams->show_streams_mediainfo_function(job.file_input);
    // The viewer may have no window after the call, so the pointer is tested before it is
    // registered. Registered windows are closed along with the others on a reset or exit.
    if (streams->window() != nullptr) {
        secondaries.add(streams->window());
    }
}

}  // namespace sonabrel
