#include "gui/shell/dependency_check.h"

#include "core/app/links.h"
#include "core/settings/config_params.h"
#include "core/settings/ini_file.h"
#include "core/settings/tool_paths.h"
#include "media_fixtures.h"
#include "scripted_dialogs.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

namespace sonabrel {
namespace {

const QString kPromptText = QStringLiteral(
    "ffmpeg found on system PATH, automatically setting path to location.\n\n"
    "Note: This can be changed in the config.ini file or in the General Settings window");
const QString kInfoText =
    QStringLiteral("Program will use the included \"ffmpeg\" located in the \"Apps\" folder");

// A fresh working folder and a search path the test controls. The search path folder has capital
// letters on purpose: the stored path must keep them.
class DependencyCheck : public ::testing::Test {
protected:
    // The real ffmpeg has to be looked up before PATH is replaced, since afterwards a search sees
    // only the test's own folder. PATH is saved first of all, so that TearDown(), which GoogleTest
    // also runs after a failed assertion in here, can put it back. The workspace folders and
    // config files exist before the settings service is built on them.
    void SetUp() override {
        saved_path = qgetenv("PATH");
        real_ffmpeg = test::find_on_path(QStringLiteral("ffmpeg"));
        ASSERT_FALSE(real_ffmpeg.isEmpty());
        ASSERT_TRUE(workspace.create_folders());
        ASSERT_TRUE(create_config_params(workspace).isEmpty());
        bin = root.filePath(QStringLiteral("Search Path/FFmpeg Bin"));
        QDir().mkpath(bin);
        qputenv("PATH", QFile::encodeName(bin));
        settings = std::make_unique<SettingsService>(workspace);
    }
    void TearDown() override { qputenv("PATH", saved_path); }

    // The link points to the real program, but the tests expect the path of the link inside bin to
    // be stored, not the path of its target.
    void ffmpeg_on_search_path() { ASSERT_TRUE(QFile::link(real_ffmpeg, bin + QStringLiteral("/ffmpeg"))); }
    // A small executable file standing in for a tool.
    QString stand_in(const QString& path) {
        // Creates the parent folders too, so callers can name a place below Apps that does not
        // exist yet.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // Asked for its version (the check that it is FFmpeg), it answers as FFmpeg does.
        file.write("#!/bin/sh\n[ \"$1\" = -version ] && echo 'ffmpeg version stand-in'\nexit 0\n");
        // Closing writes out the buffered script, and Linux refuses to run a file that is still
        // open for writing.
        file.close();
        // Without the execute permission, a search for executables would pass over the file.
        file.setPermissions(file.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser);
        return path;
    }
    // Reads config.ini from disk at each call, so it proves what was written, independently of the
    // values held in memory.
    QString stored(const char* section) const {
        return read_ini(workspace.config_ini())
            .value_or(QString::fromLatin1(section), QStringLiteral("path"));
    }
    DependencyOutcome check() { return check_dependencies(*settings, dialogs, desktop, nullptr); }
    // The tool paths the program's jobs use.
    ToolPaths& tools() { return settings->tools(); }

    // The order matters: workspace is initialised from root.path(), and members are destroyed in
    // reverse, so the folder is deleted only after the settings service is gone.
    QTemporaryDir root;
    Workspace workspace{root.path()};
    std::unique_ptr<SettingsService> settings;
    test::ScriptedDialogs dialogs;
    test::RecordingDesktop desktop;
    QString bin;
    QString real_ffmpeg;
    QByteArray saved_path;
};

TEST_F(DependencyCheck, FfmpegOnTheSearchPathIsStoredWithItsCaseOnce) {
    ffmpeg_on_search_path();
    check();
    ASSERT_EQ(dialogs.calls.size(), 1);
    EXPECT_EQ(dialogs.calls[0].kind, QStringLiteral("inform"));
    EXPECT_EQ(dialogs.calls[0].title, QStringLiteral("Prompt!"));
    EXPECT_EQ(dialogs.calls[0].text, kPromptText);
    // The quotes are part of the stored value, as in "<root>/Search Path/FFmpeg Bin/ffmpeg", where
    // the folder names contain spaces.
    const QString expected = QLatin1Char('"') + bin + QStringLiteral("/ffmpeg\"");
    EXPECT_EQ(stored("ffmpeg_path"), expected);
    EXPECT_EQ(tools().ffmpeg, expected);
    EXPECT_EQ(settings->value(keys::ffmpeg_path), expected);

    // The path stored by the first check exists, so the second one has nothing to tell the user.
    dialogs.clear();
    check();
    EXPECT_TRUE(dialogs.calls.isEmpty());
}

TEST_F(DependencyCheck, FfmpegOnTheSearchPathOffersToDeleteTheBundledOne) {
    ffmpeg_on_search_path();
    const QString bundled = stand_in(workspace.path(bundled_ffmpeg()));
    // One answer serves two dialogs: the first only informs, and the "no" goes to the delete
    // question.
    dialogs.answers.enqueue(false);
    check();
    ASSERT_EQ(dialogs.titles(),
              (QStringList{QStringLiteral("Prompt!"), QStringLiteral("Delete Included ffmpeg?")}));
    EXPECT_EQ(dialogs.calls[1].kind, QStringLiteral("yes_no"));
    EXPECT_EQ(dialogs.calls[1].text, QStringLiteral("Would you like to delete the included FFMPEG?"));
    EXPECT_TRUE(QFile::exists(bundled));

    // Emptying the path in memory makes the next check search again. With the path from the first
    // check still set, it would be left alone and the question would not come back.
    tools().ffmpeg.clear();
    dialogs.answers.enqueue(true);
    check();
    EXPECT_FALSE(QFile::exists(bundled));
    EXPECT_EQ(stored("ffmpeg_path"), QLatin1Char('"') + bin + QStringLiteral("/ffmpeg\""));
}

TEST_F(DependencyCheck, FfmpegOnlyInTheAppsFolderIsStoredRelativeOnce) {
    stand_in(workspace.path(bundled_ffmpeg()));
    check();
    ASSERT_EQ(dialogs.calls.size(), 1);
    EXPECT_EQ(dialogs.calls[0].kind, QStringLiteral("inform"));
    EXPECT_EQ(dialogs.calls[0].title, QStringLiteral("Info"));
    EXPECT_EQ(dialogs.calls[0].text, kInfoText);
    // The bundled program is stored relative to the workspace, while one from the search path is
    // stored with its absolute path.
    EXPECT_EQ(stored("ffmpeg_path"), QStringLiteral("\"Apps/FFMPEG/ffmpeg\""));

    dialogs.clear();
    check();
    EXPECT_TRUE(dialogs.calls.isEmpty());
}

TEST_F(DependencyCheck, NoFfmpegAnywhereAsksToDownloadAtEveryCheck) {
    const QString question =
        QStringLiteral(
            "FFMPEG is missing!\n\nDownload \"ffmpeg\" and define the path to it in the \"General Settings\" "
            "window or place it in:\n\"") +
        workspace.path(QStringLiteral("Apps/FFMPEG")) +
        QStringLiteral("\"\n and restart the program.\n\nWould you like to download ffmpeg now?");
    // No answer is queued here, and the test expects the question to open no page. The second
    // check queues a "yes", which has to open the download link.
    check();
    ASSERT_EQ(dialogs.titles(), (QStringList{QStringLiteral("Info"), QStringLiteral("FFMPEG Not Found")}));
    EXPECT_EQ(dialogs.calls[0].text, kInfoText);
    EXPECT_EQ(dialogs.calls[1].kind, QStringLiteral("yes_no"));
    EXPECT_EQ(dialogs.calls[1].text, question);
    EXPECT_TRUE(desktop.opened_urls.isEmpty());
    // The file holds an empty path; the program keeps the bundled location for this run.
    EXPECT_EQ(stored("ffmpeg_path"), QString());
    EXPECT_EQ(tools().ffmpeg, QStringLiteral("\"Apps/FFMPEG/ffmpeg\""));

    dialogs.clear();
    dialogs.answers.enqueue(true);
    check();
    ASSERT_EQ(dialogs.titles(), QStringList{QStringLiteral("FFMPEG Not Found")});
    EXPECT_EQ(desktop.opened_urls, QList<QUrl>{QUrl(links::kFfmpegDownload)});
}

TEST_F(DependencyCheck, AStoredFfmpegThatExistsIsLeftAlone) {
    tools().ffmpeg = quote_path(real_ffmpeg);
    check();
    EXPECT_TRUE(dialogs.calls.isEmpty());
    EXPECT_EQ(tools().ffmpeg, quote_path(real_ffmpeg));
}

TEST_F(DependencyCheck, ViewerToolsComeFromTheAppsFolderOrTheSearchPath) {
    // Keeps the missing-ffmpeg question out of this test, so the one dialog expected at the end is
    // the ffmpeg prompt of the first check.
    ffmpeg_on_search_path();
    // Installed on the search path only: their absolute paths are stored.
    stand_in(bin + QStringLiteral("/mpv"));
    stand_in(bin + QStringLiteral("/mediainfo-gui"));
    check();
    EXPECT_EQ(stored("mpv_player_path"), QLatin1Char('"') + bin + QStringLiteral("/mpv\""));
    EXPECT_EQ(stored("mediainfogui_path"), QLatin1Char('"') + bin + QStringLiteral("/mediainfo-gui\""));
    EXPECT_EQ(tools().mpv_player, QLatin1Char('"') + bin + QStringLiteral("/mpv\""));

    // The Apps copies win over the search path once the stored ones are gone.
    QFile::remove(bin + QStringLiteral("/mpv"));
    QFile::remove(bin + QStringLiteral("/mediainfo-gui"));
    stand_in(workspace.path(bundled_mpv()));
    check();
    EXPECT_EQ(tools().mpv_player, QStringLiteral("\"Apps/mpv/mpv\""));
    // Nowhere at all: the Apps location is stored anyway, without a message.
    EXPECT_EQ(stored("mediainfogui_path"), QStringLiteral("\"Apps/MediaInfo/mediainfo-gui\""));
    // Two checks ran and the viewer paths changed in both, yet the list holds only the ffmpeg
    // prompt: viewer tools are set silently.
    EXPECT_EQ(dialogs.titles(), QStringList{QStringLiteral("Prompt!")});
}

TEST_F(DependencyCheck, EncoderEntriesFollowTheirFiles) {
    ffmpeg_on_search_path();
    EXPECT_FALSE(check().fdk_aac_enabled);
    const QString stand_ins = QStringLiteral(SONABREL_TEST_TOOLS_DIR);
    // QFile::copy() does not create folders, so this also relies on create_folders() having made
    // the target's folder in SetUp().
    ASSERT_TRUE(QFile::copy(stand_ins + QStringLiteral("/fdkaac"), workspace.path(bundled_fdkaac())));
    tools().fdkaac = quote_path(bundled_fdkaac());
    EXPECT_TRUE(check().fdk_aac_enabled);
    QFile::remove(workspace.path(bundled_fdkaac()));
    EXPECT_FALSE(check().fdk_aac_enabled);

    ASSERT_TRUE(QFile::copy(stand_ins + QStringLiteral("/qaac64"), workspace.path(bundled_qaac())));
    tools().qaac = quote_path(bundled_qaac());
    // Puts all the support files but one in place. The entry must stay disabled with qaac itself
    // present and one library missing, and turn on when that last file arrives.
    for (const QString& file : qaac_support_files()) {
        if (file != QLatin1String("icudt62.dll")) {
            stand_in(workspace.path(bundled_qt_folder() + QLatin1Char('/') + file));
        }
    }
    EXPECT_FALSE(check().qaac_enabled);
    stand_in(workspace.path(bundled_qt_folder() + QStringLiteral("/icudt62.dll")));
    EXPECT_TRUE(check().qaac_enabled);
}

}  // namespace
}  // namespace sonabrel
