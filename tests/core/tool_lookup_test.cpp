// Where the program finds FFmpeg when the configured path names no file: the windows' dependency
// check and the command line settle on the same path and store the same value.
#include "core/settings/tool_lookup.h"
#include "core/settings/tool_paths.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace sonabrel;

namespace {

struct ToolFolder {
    QTemporaryDir dir;
    Workspace workspace{dir.path()};

    QString file(const QString& relative) {
        const QString path = workspace.path(relative);
        QDir().mkpath(QFileInfo(path).path());
        QFile made(path);
        EXPECT_TRUE(made.open(QIODevice::WriteOnly));
        return path;
    }
};

TEST(FfmpegLookup, AConfiguredFileIsKeptAsItIs) {
    ToolFolder folder;
    const QString configured = quote_path(folder.file("tools/ffmpeg"));
    const FfmpegLookup lookup = look_up_ffmpeg(folder.workspace, configured, "/usr/bin/ffmpeg");
    EXPECT_EQ(lookup.kind, FfmpegLookup::Kind::Stored);
    EXPECT_EQ(lookup.path, configured);
    EXPECT_FALSE(lookup.store.has_value());
}

TEST(FfmpegLookup, TheSearchPathComesBeforeTheAppsFolder) {
    ToolFolder folder;
    folder.file(bundled_ffmpeg());
    const FfmpegLookup lookup = look_up_ffmpeg(folder.workspace, "\"/gone/ffmpeg\"", "/usr/bin/ffmpeg");
    EXPECT_EQ(lookup.kind, FfmpegLookup::Kind::SearchPath);
    EXPECT_EQ(lookup.path, "\"/usr/bin/ffmpeg\"");
    EXPECT_EQ(lookup.store, "\"/usr/bin/ffmpeg\"");
}

TEST(FfmpegLookup, NothingConfiguredTakesTheAppsFolderAndSaysSo) {
    ToolFolder folder;
    folder.file(bundled_ffmpeg());
    const FfmpegLookup lookup = look_up_ffmpeg(folder.workspace, QString(), QString());
    EXPECT_EQ(lookup.kind, FfmpegLookup::Kind::Bundled);
    EXPECT_TRUE(lookup.took_bundled);
    EXPECT_EQ(lookup.path, quote_path(bundled_ffmpeg()));
    EXPECT_EQ(lookup.store, quote_path(bundled_ffmpeg()));
}

TEST(FfmpegLookup, MissingEverywhereEmptiesTheStoredPathButKeepsTheAppsLocationInForce) {
    ToolFolder folder;
    const FfmpegLookup lookup = look_up_ffmpeg(folder.workspace, QString(), QString());
    EXPECT_EQ(lookup.kind, FfmpegLookup::Kind::Missing);
    EXPECT_EQ(lookup.path, quote_path(bundled_ffmpeg()));
    EXPECT_EQ(lookup.store, QString());
    // A configured path that has gone, with a copy in the Apps folder: the path stays, nothing is
    // stored, and jobs cannot run with it.
    folder.file(bundled_ffmpeg());
    const FfmpegLookup gone = look_up_ffmpeg(folder.workspace, "\"/gone/ffmpeg\"", QString());
    EXPECT_EQ(gone.kind, FfmpegLookup::Kind::Missing);
    EXPECT_EQ(gone.path, "\"/gone/ffmpeg\"");
    EXPECT_FALSE(gone.store.has_value());
}

}  // namespace
