#pragma once

#include "core/draft/job_draft.h"

#include <QObject>
#include <QPointer>

namespace sonabrel {

class CodecWindow;
class Shell;

// Opens, applies and closes the codec settings window (at most one at a time) for whoever prepares
// a job: the main window and the batch window each open it with their own draft. The window edits
// that draft's settings, which stay with the draft when it closes (the commands are assembled from
// them afterwards); Apply hands them back by the signal of the draft's mode.
class CodecWindowHost : public QObject {
    Q_OBJECT

public:
    explicit CodecWindowHost(Shell& shell, QObject* parent = nullptr);

    // `openaudiowindow`: the window for the draft's `encoder`, its settings loaded from profiles.ini,
    // with every other window hidden. The draft takes the program's tools and progress view for
    // its preview. `owner` holds the draft: when it goes, the window goes without applying. Null
    // when a codec window is already open (the user is told so) or the encoder has no settings
    // window.
    CodecWindow* openaudiowindow(JobDraft& draft, QObject* owner);
    CodecWindow* audio_window() const { return window; }

    // `set_encode_manual`: the open window's draft becomes a manual job.
    void set_encode_manual();
    // The codec window's part of the single-job Apply step (`gotosavefile`): stores the window's
    // position for a manual job, closes the window and shows the main window again. Apply and the
    // close box run it themselves; Auto Encode calls it before its own `gotosavefile`.
    void close_for_gotosavefile();
    // `gotosavefile_batch`: position stored, window closed, the draft's `batch_command` built, the
    // other windows shown again (the main window stays hidden).
    void gotosavefile_batch();
    // `save_codec_window_positions`: the open window's geometry under its codec's key, when the
    // codec's flag asks for it. Failures are ignored.
    void save_codec_window_positions();

signals:
    // A single draft: Apply or the close box, after set_encode_manual and close_for_gotosavefile,
    // so the window is already gone. `track_index` is the chosen track's index (the number in its
    // stream-map fragment); connect it to the main window's Apply step `gotosavefile`.
    void gotosavefile_requested(int track_index);
    // A batch draft: the window is gone and the draft's `batch_command` is ready.
    void batch_applied();
    // "Track Tools" > "View Audio Tracks": the stream viewer for the current input.
    void view_audio_tracks_requested();
    // The window is gone, whichever way it went (also before a reset reopens it).
    void audio_window_closed();

private:
    void apply();
    void reset_and_reopen();
    void close_window();

    Shell& shell;
    QPointer<CodecWindow> window;
    // The draft of the window open (or reopening after a reset), and who holds it.
    JobDraft* draft = nullptr;
    QPointer<QObject> owner;
};

}  // namespace sonabrel
