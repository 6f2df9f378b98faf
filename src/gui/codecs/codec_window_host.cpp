/*
 * Keeps at most one codec window and carries its draft from opening to the Apply signal. Opening
 * hides the other windows, loads the settings into the draft and builds the window on them;
 * applying closes the window first and then emits the signal for a single or a batch draft. The
 * ways out end in close_window, and the window's position has to be stored before that. The draft
 * is borrowed: the pointer is kept after closing, for Apply and for the reopening after a reset,
 * and is cleared when the owner is destroyed.
 */
#include "gui/codecs/codec_window_host.h"

#include "core/codecs/codec_profile.h"
#include "core/codecs/codec_registry.h"
#include "core/commands/command_assembly.h"
#include "core/draft/draft_settings.h"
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

CodecWindowHost::CodecWindowHost(Shell& program_shell, QObject* parent)
    : QObject(parent), shell(program_shell) {}

CodecWindow* CodecWindowHost::openaudiowindow(JobDraft& job, QObject* job_owner) {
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
    // The connection is made once per owner, so opening again for the same owner adds no second
    // handler. The handler clears the draft first, because the draft goes with its owner and
    // nothing reached from close_window may read it.
    if (owner != job_owner) {
        if (owner) {
            disconnect(owner, nullptr, this, nullptr);
        }
        owner = job_owner;
        connect(job_owner, &QObject::destroyed, this, [this] {
            draft = nullptr;
            if (window) {
                close_window();
            }
        });
    }
    draft = &job;
    shell.hide_all_toplevels();
    shell.hide_main();

    SettingsService& settings = shell.services().settings;
    IniDocument reader = settings.read_file(IniFile::Profiles);
    const IniDocument config = settings.read_file(IniFile::Config);
    open_draft_settings(job, *codec, settings, reader);
    // The settings are loaded before this, since the window's opening rules work on them. `reader`
    // is moved here and must not be used afterwards.
    window = new CodecWindow(*codec, job, shell.services(), std::move(reader), config, shell.main_widget());
    place_window(window, config, codec->placement_flag, QSize(codec->default_width, codec->default_height));

    connect(window, &CodecWindow::apply_requested, this, &CodecWindowHost::apply);
    connect(window, &CodecWindow::reset_confirmed, this, &CodecWindowHost::reset_and_reopen);
    connect(window, &CodecWindow::view_audio_tracks_requested, this,
            &CodecWindowHost::view_audio_tracks_requested);
    window->show();
    return window;
}

void CodecWindowHost::set_encode_manual() {
    if (draft) {
        draft->encoding_job_type = JobType::Manual;
    }
}

void CodecWindowHost::apply() {
    if (draft && draft->batch_mode == BatchMode::Batch) {
        gotosavefile_batch();
        return;
    }
    set_encode_manual();
    close_for_gotosavefile();
    // The window is already gone, but the track comes from the settings, which belong to the
    // draft. Index 0 is used when the fragment gives no track.
    const int track = draft ? track_index_from_fragment(draft->settings.track_fragment()).value_or(0) : 0;
    emit gotosavefile_requested(track);
}

void CodecWindowHost::close_for_gotosavefile() {
    if (!window) {
        return;
    }
    // The position has to be saved while `window` is set: close_window clears it, and saving would
    // then do nothing.
    if (draft && draft->encoding_job_type == JobType::Manual) {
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
    // collect_final_job_commands refreshes the filter from the settings, as the batch Apply must.
    if (draft) {
        collect_final_job_commands(*draft);
    }
    shell.open_all_toplevels();
    emit batch_applied();
}

void CodecWindowHost::save_codec_window_positions() {
    if (window) {
        save_window_position(shell.services().settings, window, window->codec().placement_flag);
    }
}

void CodecWindowHost::reset_and_reopen() {
    close_window();
    QTimer::singleShot(kReopenDelayMs, this, [this] {
        // The owner may go during the pause; its handler has then cleared `draft`, and nothing is
        // opened.
        if (draft && owner) {
            openaudiowindow(*draft, owner);
        }
    });
}

// The window goes at once for every caller (the guard, the other windows), and is deleted when
// control is back in the event loop, since this often runs inside one of its own handlers.
void CodecWindowHost::close_window() {
    // Needs an open window. `window` is cleared before anything else, so a handler of
    // audio_window_closed can already open the next one. release() stops the preview timer, since
    // the object lives on until the event loop deletes it.
    CodecWindow* closing = window;
    window = nullptr;
    closing->release();
    closing->hide();
    closing->deleteLater();
    emit audio_window_closed();
}

}  // namespace sonabrel
