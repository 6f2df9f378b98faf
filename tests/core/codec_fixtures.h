#pragma once

#include "core/codecs/codec_profile.h"
#include "core/codecs/codec_registry.h"
#include "core/job_state.h"
#include "core/settings/ini_schema.h"

#include <gtest/gtest.h>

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

inline JobState single_job(const QString& codec) {
    JobState job;
    job.encoder = codec;
    job.batch_mode = BatchMode::Single;
    job.ffmpeg = "\"/opt/ff mpeg/ffmpeg\"";
    job.fdkaac = "\"/opt/fdkaac\"";
    job.qaac = "\"/opt/qaac64\"";
    job.file_input = "/in/film one.mkv";
    job.file_input_quoted = "\"/in/film one.mkv\"";
    job.file_output = "/out/film one._new_.ac3";
    return job;
}

// The state a codec window opens with on a fresh profile.
inline SettingsState opened_with_defaults(const QString& codec) {
    const CodecDescription* description = codec_description(codec);
    EXPECT_NE(description, nullptr);
    return load_settings(*description, created_profiles(), two_tracks());
}

}  // namespace sonabrel::testing
