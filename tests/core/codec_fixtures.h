#pragma once

#include "core/codecs/codec_profile.h"
#include "core/codecs/codec_registry.h"
#include "core/commands/command_assembly.h"
#include "core/draft/job_draft.h"
#include "core/settings/ini_file.h"
#include "core/settings/ini_schema.h"
#include "core/settings/settings_service.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>
#include <memory>

namespace sonabrel::testing {

inline TrackTable two_tracks() {
    return {{"Track #1  |  AC3  |  6 ch", " -map 0:a:0 "}, {"Track #2  |  DTS  |  2 ch", " -map 0:a:1 "}};
}

// A profiles document as start-up creates it: every section with its creation defaults.
inline IniDocument created_profiles() {
    IniDocument document;
    for (const SchemaSection& section : profiles_schema()) {
        for (const SchemaKey& key : section.keys) {
            document.set(section.name, key.key, key.creation_default);
        }
    }
    return document;
}

// The tools a test job is built with.
inline ToolPaths test_tools() {
    ToolPaths tools;
    tools.ffmpeg = "\"/opt/ff mpeg/ffmpeg\"";
    tools.fdkaac = "\"/opt/fdkaac\"";
    tools.qaac = "\"/opt/qaac64\"";
    return tools;
}

inline JobDraft single_job(const QString& codec) {
    JobDraft job;
    job.encoder = codec;
    job.batch_mode = BatchMode::Single;
    job.tools = test_tools();
    job.file_input = "/in/film one.mkv";
    job.file_input_quoted = "\"/in/film one.mkv\"";
    job.file_output = "/out/film one._new_.ac3";
    return job;
}

// The same draft with `settings` applied.
inline JobDraft single_job(const QString& codec, const SettingsState& settings) {
    JobDraft job = single_job(codec);
    job.settings = settings;
    return job;
}

// `final_command` and `collect_final_job_commands` of `job` with `settings` applied; the second
// starts from `commands` and leaves the draft's commands there afterwards.
inline JobDraft with_settings(JobDraft job, const SettingsState& settings) {
    job.settings = settings;
    return job;
}
inline void collect_commands(JobDraft job, const SettingsState& settings, JobCommands& commands) {
    job.settings = settings;
    job.commands = commands;
    collect_final_job_commands(job);
    commands = job.commands;
}

// A working folder whose profiles.ini is as start-up creates it, and the settings service over it,
// through which the codec windows write their keys.
struct ProfilesFolder {
    QTemporaryDir dir;
    Workspace workspace{dir.path()};
    QString path = workspace.profiles_ini();
    std::unique_ptr<SettingsService> settings;

    ProfilesFolder() {
        EXPECT_TRUE(dir.isValid());
        EXPECT_TRUE(workspace.create_folders());
        EXPECT_TRUE(update_ini(path, [](IniDocument& document) { document = created_profiles(); }).ok());
        settings = std::make_unique<SettingsService>(workspace);
    }
};

// The state a codec window opens with on a fresh profile.
inline SettingsState opened_with_defaults(const QString& codec) {
    const CodecDescription* description = codec_description(codec);
    EXPECT_NE(description, nullptr);
    return load_settings(*description, created_profiles(), two_tracks());
}

}  // namespace sonabrel::testing
