#pragma once

#include "core/queue/queue_service.h"
#include "core/settings/settings_service.h"
#include "core/settings/workspace.h"
#include "core/source/media_reader.h"

#include <QString>

namespace sonabrel {

class MediaProbe;

// How long reading one file's media report may take before the file is refused.
inline constexpr int kProbeLimitMs = 10000;

// The program without its windows: its working folder, its settings (config.ini and profiles.ini),
// its media reader and its job queue. The windows and a command line are views over one of these,
// and nothing in it needs a display. Made once start-up has completed the working folder and its
// INI files (prepare_workspace), since the settings are read when it is made.
class ProgramCore {
public:
    // Files are read through `probe`, run in `probe_helper` when one is given (a program of ours
    // that prints the report and can be killed), within `probe_limit_ms`.
    ProgramCore(const Workspace& workspace, const MediaProbe& probe, const QString& probe_helper = {},
                int probe_limit_ms = kProbeLimitMs);
    ~ProgramCore();
    ProgramCore(const ProgramCore&) = delete;
    ProgramCore& operator=(const ProgramCore&) = delete;

    const Workspace& workspace() const { return workspace_; }
    SettingsService& settings() { return settings_; }
    const SettingsService& settings() const { return settings_; }
    MediaReader& reader() { return reader_; }
    const MediaReader& reader() const { return reader_; }
    QueueService& queue() { return queue_; }

private:
    Workspace workspace_;
    SettingsService settings_;
    MediaReader reader_;
    QueueService queue_;
};

}  // namespace sonabrel
