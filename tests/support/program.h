#pragma once

#include "core/app/program_core.h"
#include "core/settings/ini_file.h"
#include "core/settings/workspace.h"
#include "core/source/mediainfo_probe.h"
#include "gui/shell/main_window.h"
#include "gui/shell/start_up.h"
#include "gui/widgets/app_services.h"
#include "media_fixtures.h"
#include "required.h"
#include "scripted_dialogs.h"

#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace sonabrel::test {

// The program as the window suites start it: a working folder of its own, dialogs answered from a
// script, a desktop that records, the core over the folder and the main window. A suite's own
// fixture derives from it and says how it starts (which tools, which reader, what is shown).
struct Program {
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    RecordingDesktop desktop;
    MediaInfoProbe probe;
    std::unique_ptr<ProgramCore> core;
    std::unique_ptr<MainWindow> window;

    Program() = default;
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;
    virtual ~Program() {
        window.reset();
        core.reset();
    }

    Workspace workspace() const { return Workspace(dir.path()); }
    IniDocument config() const { return read_ini(workspace().config_ini()); }
    QString config_value(const QString& section, const QString& key) const {
        return config().value_or(section, key);
    }
    // A setting the suite's start needs; without it the suite stops at once, saying which.
    void set_config(const QString& section, const QString& key, const QString& value) const {
        required(write_ini_value(workspace().config_ini(), section, key, value), qPrintable(section));
    }
    static QString quoted(const QString& text) { return "\"" + text + "\""; }
    void use_ffmpeg(const QString& ffmpeg = quoted(find_on_path("ffmpeg"))) const {
        set_config("ffmpeg_path", "path", ffmpeg);
    }

    // The core over the folder (made ready as start-up makes it first), reading through `reader`.
    ProgramCore& start_core(const MediaProbe& reader, const QString& probe_helper = {},
                            int probe_limit_ms = kProbeLimitMs) {
        window.reset();
        core = std::make_unique<ProgramCore>(workspace(), reader, probe_helper, probe_limit_ms);
        return *core;
    }
    ProgramCore& start_core(const QString& probe_helper = {}, int probe_limit_ms = kProbeLimitMs) {
        return start_core(probe, probe_helper, probe_limit_ms);
    }
    AppServices services() { return AppServices(*core, dialogs, desktop); }
    // A main window over the core, not shown yet.
    MainWindow& make_window() {
        window = std::make_unique<MainWindow>(services());
        return *window;
    }
};

}  // namespace sonabrel::test
