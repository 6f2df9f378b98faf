#include "gui/codecs/codec_window_host.h"

#include "core/codecs/codec_profile.h"
#include "core/codecs/codec_registry.h"
#include "core/job_state.h"
#include "core/settings/ini_file.h"
#include "core/source/track_table.h"
#include "gui/codecs/codec_window.h"
#include "gui/shell/shell.h"
#include "gui/widgets/dialogs.h"
#include "gui/widgets/window_placement.h"

#include <QTimer>

namespace sonabrel {

namespace {

// The pause between closing the window after a reset and opening it again.
constexpr int kReopenDelayMs = 250;

}  // namespace

CodecWindowHost::CodecWindowHost(Shell& program_shell, SettingsState& settings_state,
                                 JobCommands& job_commands, QObject* parent)
    : QObject(parent), shell(program_shell), settings(settings_state), commands(job_commands) {}

CodecWindow* CodecWindowHost::openaudiowindow() {
    JobState& job = shell.state();
    if (window) {
        shell.services().dialogs.inform(
            window, tr("%1 already opened").arg(window->windowTitle()),
            tr("Close \"%1\" window before attempting to open settings for \"%2\" encoder")
                .arg(window->windowTitle(), job.encoder));
        return nullptr;
    }
    const CodecDescription* codec = codec_description(job.encoder);
    if (codec == nullptr) {
        return nullptr;
    }
    shell.hide_all_toplevels();
    shell.hide_main();

    const Workspace& workspace = shell.services().workspace;
    IniDocument reader = read_ini(workspace.profiles_ini());
    const IniDocument config = read_ini(workspace.config_ini());
    settings = load_settings(*codec, reader, job.acodec_stream_track_counter);
    window = new CodecWindow(*codec, settings, job, shell.services(), std::move(reader), config,
                             shell.main_widget());
    place_window(window, config, codec->placement_flag, QSize(codec->default_width, codec->default_height));

    connect(window, &CodecWindow::apply_requested, this, &CodecWindowHost::apply);
    connect(window, &CodecWindow::reset_confirmed, this, &CodecWindowHost::reset_and_reopen);
    connect(window, &CodecWindow::view_audio_tracks_requested, this,
            &CodecWindowHost::view_audio_tracks_requested);
    window->show();
    return window;
}

void CodecWindowHost::set_encode_manual() {
    shell.state().encoding_job_type = JobType::Manual;
}

void CodecWindowHost::apply() {
    if (shell.state().batch_mode == BatchMode::Batch) {
        gotosavefile_batch();
        return;
    }
    set_encode_manual();
    close_for_gotosavefile();
    emit gotosavefile_requested(track_index_from_fragment(settings.track_fragment()).value_or(0));
}

void CodecWindowHost::close_for_gotosavefile() {
    if (!window) {
        return;
    }
    if (shell.state().encoding_job_type == JobType::Manual) {
        save_codec_window_positions();
    }
    close_window();
    shell.show_main();
}

void CodecWindowHost::gotosavefile_batch() {
    if (!window) {
        return;
    }
    save_codec_window_positions();
    close_window();
    // collect_final_job_commands refreshes the filter from the state, as the batch Apply must.
    collect_final_job_commands(shell.state(), settings, commands);
    shell.open_all_toplevels();
    emit batch_applied();
}

void CodecWindowHost::save_codec_window_positions() {
    if (window) {
        save_window_position(shell.services().workspace, window, window->codec().placement_flag);
    }
}

void CodecWindowHost::reset_and_reopen() {
    close_window();
    QTimer::singleShot(kReopenDelayMs, this, [this] { openaudiowindow(); });
}

// The window goes at once for every caller (the guard, the other windows), and is deleted when
// control is back in the event loop, since this often runs inside one of its own handlers.
void CodecWindowHost::close_window() {
    CodecWindow* closing = window;
    window = nullptr;
    closing->release();
    closing->hide();
    closing->deleteLater();
    emit audio_window_closed();
}

}  // namespace sonabrel
