#include "core/settings/ini_document.h"

#include <gtest/gtest.h>
#include <QElapsedTimer>

using sonabrel::IniDocument;

TEST(IniDocument, WritesKeyEqualsValueWithBlankLineAfterEachSection) {
    IniDocument document;
    document.set("b", "Path", " file input directory ");
    document.set("b", "empty", "");
    document.set("a", "k", "v");
    EXPECT_EQ(document.serialize(), QByteArray("[b]\npath = file input directory\nempty = \n\n[a]\nk = v\n\n"));
}

namespace {

// A byte string with the NUL bytes inside it.
template <std::size_t N>
QByteArray bytes(const char (&text)[N]) {
    return QByteArray(text, N - 1);
}

}  // namespace

struct DamageCase {
    const char* name;
    QByteArray text;
    qsizetype lines;       // damaged lines counted
    qsizetype first_line;  // the first of them
    const char* section;
    const char* key;
    const char* expected;  // nullptr: the key must be absent
};

class IniDamageRules : public ::testing::TestWithParam<DamageCase> {};

TEST_P(IniDamageRules, KeepsWhatCanBeReadAndCountsWhatWasLeftOut) {
    const DamageCase& c = GetParam();
    sonabrel::IniDamage damage;
    const IniDocument document = IniDocument::parse(c.text, &damage);
    EXPECT_EQ(damage.lines, c.lines);
    EXPECT_EQ(damage.first_line, c.first_line);
    if (c.expected != nullptr) {
        EXPECT_EQ(document.value(c.section, c.key), QString::fromUtf8(c.expected));
    } else {
        EXPECT_FALSE(document.has_key(c.section, c.key));
    }
    // Whatever was read writes out as a file that reads back the same, without damage.
    sonabrel::IniDamage again;
    EXPECT_TRUE(IniDocument::parse(document.serialize(), &again) == document);
    EXPECT_FALSE(again.any());
}

INSTANTIATE_TEST_SUITE_P(
    Lines, IniDamageRules,
    ::testing::Values(
        // Nothing of the user's is lost on these: no damage.
        DamageCase{"bom_crlf_comments", "\xEF\xBB\xBF; note\r\n[b]\r\n# other\r\nPATH = /x \r\n\r\n", 0, 0, "b",
                   "path", "/x"},
        DamageCase{"lone_cr_line_ends", "[b]\rpath = /y\r", 0, 0, "b", "path", "/y"},
        DamageCase{"control_character_in_value", "[b]\npath = /music/a\x01" "b\n", 0, 0, "b", "path",
                   "/music/a\x01" "b"},
        DamageCase{"replacement_character_in_value", "[b]\npath = /m/\xEF\xBF\xBD.flac\n", 0, 0, "b", "path",
                   "/m/\xEF\xBF\xBD.flac"},
        DamageCase{"repeated_section_merges", "[a]\nx = 1\n[b]\n[a]\ny = 2\n", 0, 0, "a", "y", "2"},
        // A NUL or invalid UTF-8 in a section line: the section keeps its keys.
        DamageCase{"nul_in_section_line", bytes("[ffmpeg_path]\npath = \"/f\"\n[output_path\0]\npath = /my/out\n"),
                   1, 3, "output_path", "path", "/my/out"},
        DamageCase{"invalid_utf8_in_section_line", "[a]\npath = 1\n[output\xFF_path]\npath = /out\n", 1, 3,
                   "output_path", "path", "/out"},
        DamageCase{"unclosed_section", "[output_path\npath = /media/out\n", 1, 1, "output_path", "path",
                   "/media/out"},
        DamageCase{"text_after_section", "[output_path] junk\npath = /o\n", 1, 1, "output_path", "path", "/o"},
        // ...and keys under a header that names nothing do not fall into the section before it.
        DamageCase{"nameless_section", bytes("[a]\nx = 1\n[\0]\ny = 2\n"), 2, 3, "a", "y", nullptr},
        // Key lines that cannot be read are left out and counted.
        DamageCase{"nul_in_value", bytes("[a]\nx = 1\0 2\ny = 3\n"), 1, 2, "a", "x", nullptr},
        DamageCase{"invalid_utf8_in_value", "[a]\nx = caf\xE9\ny = 3\n", 1, 2, "a", "x", nullptr},
        DamageCase{"line_without_equals", "[a]\nno equals here\ny = 3\n", 1, 2, "a", "y", "3"},
        DamageCase{"key_before_section", "stray = 1\n[a]\ny = 3\n", 1, 1, "a", "y", "3"},
        DamageCase{"repeated_key_keeps_first", "[a]\ny = 3\nY = 4\n", 1, 3, "a", "y", "3"},
        DamageCase{"empty_key", "[a]\n = 3\n", 1, 2, "a", "", nullptr}),
    [](const ::testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });

struct WriteCase {
    const char* name;
    QString section;
    QString key;
    QString value;
    bool writable;
};

class IniWriteRules : public ::testing::TestWithParam<WriteCase> {};

// The writer and the reader agree: a document the writer accepts reads back identical, and one
// that would not is refused.
TEST_P(IniWriteRules, WhatIsWrittenReadsBackOrIsRefused) {
    const WriteCase& c = GetParam();
    IniDocument document;
    document.set("first", "k", "v");
    document.set(c.section, c.key, c.value);
    document.set("last", "k", "v");
    EXPECT_EQ(!document.first_unwritable().has_value(), c.writable);
    if (c.writable) {
        const IniDocument read_back = IniDocument::parse(document.serialize());
        EXPECT_TRUE(read_back == document);
        EXPECT_EQ(read_back.value(c.section, c.key), c.value.trimmed());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Values, IniWriteRules,
    ::testing::Values(
        WriteCase{"control_character", "s", "path", QString::fromUtf8("/music/a\x01" "b"), true},
        WriteCase{"escape_and_delete", "s", "path", QString::fromUtf8("a\x1b[0m\x7f"), true},
        WriteCase{"replacement_character", "s", "path", QString::fromUtf8("/m/\xEF\xBF\xBD.flac"), true},
        WriteCase{"looks_like_syntax", "s", "custom", "[x] = ; # 100% loud = yes", true},
        WriteCase{"comment_sign_first", "s", "custom", "; -ac 2", true},
        WriteCase{"tab_inside", "s", "k", "a\tb", true},
        WriteCase{"blanks_around_are_trimmed", "s", "k", "  a b  ", true},
        WriteCase{"section_with_brackets", "a]b[c]", "k", "v", true},
        // Fuzz findings: a key that is a U+FEFF, or starts with one, is text and keeps it.
        WriteCase{"key_is_byte_order_mark", "output_path", QString(QChar(0xFEFF)), "", true},
        WriteCase{"key_starts_with_byte_order_mark", "sa", QString(QChar(0xFEFF)) + "i", "fila]", true},
        WriteCase{"value_starts_with_byte_order_mark", "s", "k", QString(QChar(0xFEFF)) + "v", true},
        WriteCase{"line_feed", "s", "k", "a\nb", false},
        WriteCase{"carriage_return", "s", "k", "a\rb", false},
        WriteCase{"nul", "s", "k", QString("a") + QChar(0) + "b", false},
        WriteCase{"lone_surrogate", "s", "k", QString("a") + QChar(0xD800) + "b", false},
        WriteCase{"key_with_equals", "s", "a=b", "v", false},
        WriteCase{"key_with_blank_end", "s", "a ", "v", false},
        WriteCase{"key_like_section", "s", "[k", "v", false},
        WriteCase{"key_like_comment", "s", ";k", "v", false},
        WriteCase{"key_with_control", "s", "a\x01", "v", false},
        WriteCase{"empty_key", "s", "", "v", false},
        WriteCase{"empty_section", "", "k", "v", false},
        WriteCase{"section_with_blank_end", "s ", "k", "v", false},
        WriteCase{"section_with_nul", QString("s") + QChar(0), "k", "v", false},
        WriteCase{"section_with_line_feed", "a]\n[b", "k", "v", false}),
    [](const ::testing::TestParamInfo<WriteCase>& info) { return std::string(info.param.name); });

// Parsing used to compare every key and section with all before it; these sizes took minutes.
// The bound is a hang guard far above the expected tenth of a second, not a speed goal (the
// figures are in bench/ini_bench).
TEST(IniDocument, ParsesOneHundredThousandKeysAndSectionsWithoutHanging) {
    QByteArray keys = "[big]\n";
    QByteArray sections;
    for (int i = 0; i < 100000; ++i) {
        keys += "key " + QByteArray::number(i) + " = value " + QByteArray::number(i) + "\n";
        sections += "[section " + QByteArray::number(i) + "]\nk = " + QByteArray::number(i) + "\n\n";
    }
    QElapsedTimer timer;
    timer.start();
    const IniDocument by_keys = IniDocument::parse(keys);
    const IniDocument by_sections = IniDocument::parse(sections);
    EXPECT_LT(timer.elapsed(), 60000);
    EXPECT_EQ(by_keys.keys("big").size(), 100000);
    EXPECT_EQ(by_keys.value_or("big", "key 99999"), "value 99999");
    EXPECT_EQ(by_sections.sections().size(), 100000);
    EXPECT_EQ(by_sections.value_or("section 54321", "k"), "54321");
    EXPECT_EQ(by_sections.serialize(), sections);
}
