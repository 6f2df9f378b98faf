/*
 * Checks how an output file that already exists is moved out of the way before a new one is
 * written. One test covers how the replacement name is built, the other runs the rename in a
 * temporary folder. That second test is one long sequence: each step leaves its renamed file
 * behind, so the next step finds one more name taken.
 */
#include "core/queue/old_output.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace sonabrel;

namespace {

// ASSERT_TRUE needs a function that returns void, and on failure it leaves only this helper, not
// the calling test. The file is closed when the QFile goes out of scope, before any rename.
void touch_output(const QString& path, const QByteArray& content = "x") {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// A file that can't be opened gives an empty array, which then fails the comparison with the
// expected text.
QByteArray content_of(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

TEST(OldOutput, NamesKeepTheLastSuffix) {
    // The mark goes before the last dot, so ".en" stays in the stem. A name without a suffix, or
    // with only a leading dot, gets it at the end. Number 0 is printed, unlike nullopt.
    const std::tuple<const char*, std::optional<int>, const char*> cases[] = {
        {"Movie.ac3", std::nullopt, "Movie[old_file].ac3"},
        {"Movie.ac3", 7, "Movie[old_file(7)].ac3"},
        {"Film [x][Audio#2].en.m4a", std::nullopt, "Film [x][Audio#2].en[old_file].m4a"},
        {"noext", 0, "noext[old_file(0)]"},
        {".hidden", std::nullopt, ".hidden[old_file]"},
    };
    for (const auto& [name, number, expected] : cases) {
        EXPECT_EQ(old_file_name(QString::fromUtf8(name), number), QString::fromUtf8(expected));
    }
}

TEST(OldOutput, AnExistingOutputIsRenamedAndNeverOverwritten) {
    QTemporaryDir dir;
    const QString output = dir.filePath("Movie.ac3");
    EXPECT_FALSE(rename_existing_output(output).has_value());  // nothing there: nothing to do

    touch_output(output, "first");
    // The fixed number source makes the result predictable. It has no effect yet, because the
    // plain [old_file] name is still free.
    auto renamed = rename_existing_output(output, [] { return 42; });
    ASSERT_TRUE(renamed && renamed->ok());
    EXPECT_EQ(renamed->new_name, "Movie[old_file].ac3");
    EXPECT_EQ(content_of(dir.filePath("Movie[old_file].ac3")), "first");
    EXPECT_FALSE(QFile::exists(output));
    EXPECT_EQ(old_output_text(*renamed),
              "## RENAME OLD FILE ##\nOutput already exists!!\nRenaming older file \"Movie.ac3\" to "
              "\"Movie[old_file].ac3\"\n## RENAME OLD FILE ##\n\n");

    // The plain name taken: the random number.
    touch_output(output, "second");
    renamed = rename_existing_output(output, [] { return 42; });
    ASSERT_TRUE(renamed && renamed->ok());
    EXPECT_EQ(renamed->new_name, "Movie[old_file(42)].ac3");

    // That number taken as well: the other numbers from 0, and past 99 the first free one.
    touch_output(output, "third");
    renamed = rename_existing_output(output, [] { return 42; });
    ASSERT_TRUE(renamed && renamed->ok());
    EXPECT_EQ(renamed->new_name, "Movie[old_file(0)].ac3");
    // 0 and 42 are already taken by earlier steps; skipping them keeps "second" under 42 for the
    // check at the end. Afterwards 0 to 99 are all in use.
    for (int number = 1; number < 100; ++number) {
        if (!QFile::exists(dir.filePath(old_file_name("Movie.ac3", number)))) {
            touch_output(dir.filePath(old_file_name("Movie.ac3", number)), "taken");
        }
    }
    touch_output(output, "fourth");
    renamed = rename_existing_output(output, [] { return 42; });
    ASSERT_TRUE(renamed && renamed->ok());
    EXPECT_EQ(renamed->new_name, "Movie[old_file(100)].ac3");
    EXPECT_EQ(content_of(dir.filePath("Movie[old_file(100)].ac3")), "fourth");
    EXPECT_EQ(content_of(dir.filePath("Movie[old_file(42)].ac3")), "second");
    EXPECT_EQ(content_of(dir.filePath("Movie[old_file].ac3")), "first");
}
