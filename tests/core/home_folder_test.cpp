/*
 * Checks how the program chooses between a portable home, which is the folder it was started in,
 * and a per-user data folder. A temporary directory tree supplies an installed copy and a build
 * folder, and the facts are handed to choose_home_folder as plain values, so no test has to change
 * the environment or the working folder. The remaining tests call the marker and path helpers
 * directly.
 */
#include "core/app/home_folder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace sonabrel {
namespace {

// A prefix with the installed layout (bin/ and share/sonabrel/installed), a build folder without
// it, and a start folder; each case says which facts hold.
struct Layout {
    // Must stay the first member: members are initialised in declaration order and the paths below
    // are built from it. Its destructor removes the whole tree.
    QTemporaryDir dir;
    QString installed_bin = dir.filePath("prefix/bin");
    QString build_folder = dir.filePath("checkout/build");
    QString start = dir.filePath("start");

    Layout() {
        QDir().mkpath(installed_bin);
        QDir().mkpath(build_folder);
        QDir().mkpath(start);
        // The folder has to exist before the marker is opened, because QFile creates a file but
        // not its parent folders.
        QDir().mkpath(dir.filePath("prefix/share/sonabrel"));
        QFile marker(dir.filePath("prefix/share/sonabrel/installed"));
        // Opening for writing is enough to create the marker; it stays empty, so only its presence
        // can count.
        marker.open(QIODevice::WriteOnly);
    }
};

// Per-user is expected only for an installed copy with neither the portable option nor a Runtime
// folder at the start; either one makes it portable.
struct HomeCase {
    const char* name;
    bool installed;
    bool portable_option;
    bool start_holds_runtime;
    bool expect_per_user;
};

class HomeFolders : public ::testing::TestWithParam<HomeCase> {};

TEST_P(HomeFolders, PortableOrPerUser) {
    const HomeCase& c = GetParam();
    Layout layout;
    if (c.start_holds_runtime) {
        ASSERT_TRUE(QDir(layout.start).mkdir("Runtime"));
    }
    // No XDG folder is given, so the per-user result must come from the home path.
    const HomeFacts facts{c.portable_option, layout.start,
                          c.installed ? layout.installed_bin : layout.build_folder, QString(),
                          layout.dir.filePath("home")};
    const HomeFolder home = choose_home_folder(facts);
    if (c.expect_per_user) {
        EXPECT_EQ(home.kind, HomeFolder::Kind::per_user);
        EXPECT_EQ(home.folder, layout.dir.filePath("home/.local/share/sonabrel"));
    } else {
        EXPECT_EQ(home.kind, HomeFolder::Kind::portable);
        EXPECT_EQ(home.folder, layout.start);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, HomeFolders,
    ::testing::Values(HomeCase{"installed", true, false, false, true},
                      HomeCase{"installed_with_portable_option", true, true, false, false},
                      HomeCase{"installed_started_where_runtime_is", true, false, true, false},
                      HomeCase{"build_folder", false, false, false, false},
                      HomeCase{"build_folder_with_portable_option", false, true, false, false},
                      HomeCase{"build_folder_started_where_runtime_is", false, false, true, false}),
    [](const ::testing::TestParamInfo<HomeCase>& info) { return std::string(info.param.name); });

// The marker is looked for relative to the executable's folder: prefix/bin leads to
// prefix/share/sonabrel/installed. An empty folder name counts as not installed.
TEST(HomeFolder, InstalledLayoutIsToldByTheMarkerBesideTheExecutable) {
    Layout layout;
    EXPECT_TRUE(runs_installed(layout.installed_bin));
    EXPECT_EQ(installed_marker(layout.installed_bin), layout.dir.filePath("prefix/share/sonabrel/installed"));
    EXPECT_FALSE(runs_installed(layout.build_folder));
    EXPECT_FALSE(runs_installed(QString()));
    // A folder of that name is not the marker.
    QDir().mkpath(layout.dir.filePath("other/bin"));
    QDir().mkpath(layout.dir.filePath("other/share/sonabrel/installed"));
    EXPECT_FALSE(runs_installed(layout.dir.filePath("other/bin")));
}

// A trailing slash on the data folder must not end up doubled in the result.
TEST(HomeFolder, PerUserFolderFollowsXdgDataHome) {
    EXPECT_EQ(per_user_folder("/data/alice", "/home/alice"), "/data/alice/sonabrel");
    EXPECT_EQ(per_user_folder("/data/alice/", "/home/alice"), "/data/alice/sonabrel");
    EXPECT_EQ(per_user_folder("", "/home/alice"), "/home/alice/.local/share/sonabrel");
    // A relative XDG_DATA_HOME is invalid and ignored.
    EXPECT_EQ(per_user_folder("relative/data", "/home/alice"), "/home/alice/.local/share/sonabrel");
}

// Both folders are supplied and the XDG one wins. Neither has been created, so the choice does not
// require them to exist.
TEST(HomeFolder, InstalledCopyUsesXdgDataHomeWhenSet) {
    Layout layout;
    const HomeFolder home = choose_home_folder(
        {false, layout.start, layout.installed_bin, layout.dir.filePath("xdg"), layout.dir.filePath("home")});
    EXPECT_EQ(home.kind, HomeFolder::Kind::per_user);
    EXPECT_EQ(home.folder, layout.dir.filePath("xdg/sonabrel"));
}

}  // namespace
}  // namespace sonabrel
