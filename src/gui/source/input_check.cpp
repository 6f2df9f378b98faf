/*
 * Runs the dependency check, then probes the path and lets file_input_check judge it against the
 * draft. The verdict picks the box to show, and everything is returned for the caller to act on.
 */
#include "gui/source/input_check.h"

#include "core/source/media_probe.h"
#include "gui/widgets/dialogs.h"

namespace sonabrel {

InputCheckOutcome run_file_input_check(JobDraft& draft, SettingsService& settings, Dialogs& dialogs,
                                       Desktop& desktop, const MediaProbe& probe, const QString& path,
                                       QWidget* main_window) {
    InputCheckOutcome outcome;
    outcome.dependencies = check_dependencies(settings, dialogs, desktop, main_window);
    outcome.verdict = file_input_check(draft, path, probe.probe(path));
    switch (outcome.verdict.kind) {
        case InputVerdict::Kind::accepted:
            // Only an accepted input can set this flag; a refused one leaves it false, whatever
            // codec the settings hold.
            outcome.auto_encode_enabled = !settings.value(keys::auto_encode_codec).isEmpty();
            break;
        case InputVerdict::Kind::no_audio:
            dialogs.inform(main_window, outcome.verdict.title, outcome.verdict.message);
            break;
        case InputVerdict::Kind::unreadable:
            dialogs.show_error(main_window, outcome.verdict.title, outcome.verdict.message);
            break;
    }
    return outcome;
}

}  // namespace sonabrel
