#include "core/codecs/codec_profile.h"
#include "gui/codecs/codec_window.h"
#include "gui/widgets/dialogs.h"

namespace sonabrel {

// `save_profile`: the codec's keys from the controls, refused while the preview holds more than one
// "-af" (FFmpeg would silently use only the last one).
void CodecWindow::save_profile() {
    const SaveResult result = sonabrel::save_profile(description, state, draft.tools,
                                                     draft.progress_output_view, reader, services.settings);
    if (result.information) {
        services.dialogs.inform(this, tr("Information"), *result.information);
    }
    if (result.error) {
        services.dialogs.show_error(this, tr("Error"), *result.error);
    }
}

// `reset_profile`: after a yes, every key of the codec to its reset default; the host then closes
// the window without applying and opens it again.
void CodecWindow::reset_profile() {
    if (!services.dialogs.ask_yes_no(this, tr("Prompt"),
                                     tr("Are you sure you want to reset to default settings?"))) {
        return;
    }
    const Status status = sonabrel::reset_profile(description, reader, services.settings);
    if (!status) {
        services.dialogs.show_error(this, tr("Error"), status.error());
    }
    emit reset_confirmed();
}

}  // namespace sonabrel
