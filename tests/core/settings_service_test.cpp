#include "core/settings/settings_service.h"
#include "core/settings/ini_file.h"
#include "core/settings/option_words.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

using namespace sonabrel;

namespace {

// A working folder with a Runtime folder of its own.
struct Folder {
    QTemporaryDir dir;
    Workspace workspace{dir.path()};
    Folder() { EXPECT_TRUE(workspace.create_folders()); }
    QString config() const { return workspace.config_ini(); }
    QString profiles() const { return workspace.profiles_ini(); }
};

}  // namespace

// A change goes to the program's copy and to the file in one call, and leaves alone what another
// writer put into the file since the copy was read.
TEST(SettingsService, ChangeReachesCopyAndFileAndKeepsOthersKeys) {
    Folder folder;
    ASSERT_TRUE(write_ini_value(folder.config(), "debug_option", "option", "Default").ok());
    SettingsService settings(folder.workspace);
    ASSERT_TRUE(write_ini_value(folder.config(), "output_path", "path", "/music").ok());

    ASSERT_TRUE(settings.set(keys::progress_output_view, ProgressView::Debug).ok());
    ASSERT_TRUE(settings
                    .set({{keys::auto_encode_codec, QStringLiteral("AC3")},
                          {keys::auto_encode_command, QStringLiteral("-c:a ac3 -b:a 224k")}})
                    .ok());

    const IniDocument file = read_ini(folder.config());
    const IniDocument profiles = read_ini(folder.profiles());
    EXPECT_EQ(file.value_or("debug_option", "option"), "Debug");
    EXPECT_EQ(profiles.value_or("Auto Encode", "codec"), "AC3");
    EXPECT_EQ(profiles.value_or("Auto Encode", "command"), "-c:a ac3 -b:a 224k");
    EXPECT_EQ(file.value_or("output_path", "path"), "/music");
    EXPECT_EQ(settings.value(keys::progress_output_view), ProgressView::Debug);
    EXPECT_EQ(settings.value(keys::auto_encode_command), "-c:a ac3 -b:a 224k");
    // The copy is what the program read and changed itself; the file is what it holds now.
    EXPECT_EQ(settings.value(keys::output_path), "");
    EXPECT_EQ(settings.read(keys::output_path), "/music");
}

// A value the file cannot hold is refused with a reason; the option still holds for this run.
TEST(SettingsService, RefusedValueIsReportedAndFileKept) {
    Folder folder;
    ASSERT_TRUE(write_ini_value(folder.config(), "output_path", "path", "/music").ok());
    SettingsService settings(folder.workspace);
    const Status status = settings.set(keys::output_path, QStringLiteral("/a\nb"));
    EXPECT_FALSE(status.ok());
    EXPECT_FALSE(status.error().isEmpty());
    EXPECT_EQ(read_ini(folder.config()).value_or("output_path", "path"), "/music");
    EXPECT_EQ(settings.value(keys::output_path), "/a\nb");
}

// Typed keys: a mode reads as its enum and is written as its word; store() changes the file only,
// so General Settings' tool paths take effect at the next start; set() tells who follows.
TEST(SettingsService, TypedKeysStoreAndFollowers) {
    Folder folder;
    ASSERT_TRUE(write_ini_value(folder.config(), "auto_close_progress_window", "option", "off").ok());
    ASSERT_TRUE(write_ini_value(folder.config(), "ffmpeg_path", "path", "\"/old/ffmpeg\"").ok());
    ASSERT_TRUE(write_ini_value(folder.config(), "job_manager", "simultaneous_jobs", "0").ok());
    SettingsService settings(folder.workspace);
    EXPECT_FALSE(settings.value(keys::auto_close_window));
    EXPECT_EQ(settings.value(keys::simultaneous_jobs), 1);      // out of range reads as the nearest allowed
    EXPECT_EQ(settings.value(keys::codec_command_view), "on");  // empty reads "on"
    EXPECT_EQ(settings.tools().ffmpeg, "\"/old/ffmpeg\"");

    QList<QString> changed;
    QObject::connect(
        &settings, &SettingsService::changed, &settings,
        [&](IniFile, const QString& section, const QString& key) { changed << section + "/" + key; });
    ASSERT_TRUE(settings.store(keys::ffmpeg_path, QStringLiteral("\"/new/ffmpeg\"")).ok());
    EXPECT_EQ(settings.read(keys::ffmpeg_path), "\"/new/ffmpeg\"");
    EXPECT_EQ(settings.value(keys::ffmpeg_path), "\"/old/ffmpeg\"");
    EXPECT_EQ(settings.tools().ffmpeg, "\"/old/ffmpeg\"");
    EXPECT_TRUE(changed.isEmpty());

    ASSERT_TRUE(settings.set(keys::auto_close_window, true).ok());
    EXPECT_EQ(read_ini(folder.config()).value_or("auto_close_progress_window", "option"), "on");
    EXPECT_EQ(changed, QList<QString>{"auto_close_progress_window/option"});
}

// A window's place is stored only while its flag in the file says "yes", whatever the program read.
TEST(SettingsService, WindowPositionFollowsItsFlagInTheFile) {
    Folder folder;
    ASSERT_TRUE(write_ini_value(folder.config(), kSaveWindowLocations, "batch window", "no").ok());
    SettingsService settings(folder.workspace);
    settings.store_window_position("batch window", "1000x400+10+20");
    EXPECT_EQ(settings.read(keys::window_position("batch window")), "");
    ASSERT_TRUE(write_ini_value(folder.config(), kSaveWindowLocations, "batch window", "yes").ok());
    settings.store_window_position("batch window", "1000x400+10+20");
    EXPECT_EQ(read_ini(folder.config()).value_or(kSaveWindowLocations, "batch window position"),
              "1000x400+10+20");
    EXPECT_EQ(settings.read(keys::window_position("audio window - ac3")), "");
    EXPECT_EQ(keys::window_position("audio window - ac3").key, "audio window - ac3 - position");
}

// config.ini's words: what the menus write reads back the same; an empty or hand-edited word
// reads as the default.
TEST(OptionWords, ReadBackAndDefaults) {
    for (const ProgressView view : {ProgressView::Default, ProgressView::Debug}) {
        EXPECT_EQ(progress_view_from_word(progress_view_word(view)), view);
    }
    for (const bool on : {true, false}) {
        EXPECT_EQ(auto_close_from_word(auto_close_word(on)), on);
    }
    EXPECT_EQ(progress_view_word(ProgressView::Debug), "Debug");
    EXPECT_EQ(auto_close_word(false), "off");
    for (const char* word : {"", "debug", "Verbose"}) {
        EXPECT_EQ(progress_view_from_word(word), ProgressView::Default) << word;
        EXPECT_TRUE(auto_close_from_word(word)) << word;
    }
}

// The number of jobs Start All Jobs runs at once: what General Settings writes reads back; a value
// out of range reads as the nearest allowed one, anything unreadable as 1.
TEST(OptionWords, SimultaneousJobsStayWithinOneToTheCores) {
    struct Case {
        const char* word;
        int limit;
        int expected;
    };
    for (const Case& c : {Case{"1", 4, 1}, Case{"3", 4, 3}, Case{" 4 ", 4, 4}, Case{"+2", 4, 2},
                          Case{"0", 4, 1}, Case{"-3", 4, 1}, Case{"5", 4, 4}, Case{"64", 2, 2},
                          Case{"99999999999999999999999", 8, 8}, Case{"", 4, 1}, Case{"two", 4, 1},
                          Case{"2.5", 4, 1}, Case{"0x2", 4, 1}, Case{"3", 0, 1}, Case{"007", 8, 7}}) {
        EXPECT_EQ(simultaneous_jobs_from_word(c.word, c.limit), c.expected) << c.word << " / " << c.limit;
    }
    for (int jobs = 1; jobs <= simultaneous_jobs_limit(); ++jobs) {
        EXPECT_EQ(simultaneous_jobs_from_word(simultaneous_jobs_word(jobs)), jobs);
    }
    EXPECT_GE(simultaneous_jobs_limit(), 1);
}
