#include "core/settings/stored_settings.h"
#include "core/settings/ini_file.h"
#include "core/settings/option_words.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

using namespace sonabrel;

// A change goes to the program's copy and to the file in one call, and leaves alone what another
// writer put into the file since the copy was read.
TEST(StoredSettings, ChangeReachesCopyAndFileAndKeepsOthersKeys) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("config.ini"));
    ASSERT_TRUE(write_ini_value(path, "debug_option", "option", "Default").ok());
    IniDocument copy = read_ini(path);
    ASSERT_TRUE(write_ini_value(path, "output_path", "path", "/music").ok());

    StoredSettings config(copy, path);
    ASSERT_TRUE(config.set("debug_option", "option", "Debug").ok());
    ASSERT_TRUE(config.set_values("Auto Encode", {{"codec", "AC3"}, {"command", "-c:a ac3 -b:a 224k"}}).ok());

    const IniDocument file = read_ini(path);
    for (const IniDocument* document : {static_cast<const IniDocument*>(&copy), &file}) {
        EXPECT_EQ(document->value_or("debug_option", "option"), "Debug");
        EXPECT_EQ(document->value_or("Auto Encode", "codec"), "AC3");
        EXPECT_EQ(document->value_or("Auto Encode", "command"), "-c:a ac3 -b:a 224k");
    }
    EXPECT_EQ(file.value_or("output_path", "path"), "/music");
}

// A value the file cannot hold is refused with a reason; the option still holds for this run.
TEST(StoredSettings, RefusedValueIsReportedAndFileKept) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("config.ini"));
    ASSERT_TRUE(write_ini_value(path, "output_path", "path", "/music").ok());
    IniDocument copy = read_ini(path);
    const Status status = StoredSettings(copy, path).set("output_path", "path", "/a\nb");
    EXPECT_FALSE(status.ok());
    EXPECT_FALSE(status.error().isEmpty());
    EXPECT_EQ(read_ini(path).value_or("output_path", "path"), "/music");
    EXPECT_EQ(copy.value_or("output_path", "path"), "/a\nb");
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
