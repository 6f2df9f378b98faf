/*
 * Checks the fixed tables behind the codec windows: the tempo choices, the lookups of ChoiceTable,
 * the codec registry and the captions. Several cases walk through registered_codecs(), so a newly
 * registered codec falls under their rules without a change here. No settings file or window state
 * is involved.
 */
#include "core/codecs/atempo_table.h"
#include "core/codecs/codec_captions.h"
#include "core/codecs/codec_registry.h"

#include <gtest/gtest.h>

using namespace sonabrel;

// The 42 rows are 1 + 30 + 11: "Original" at index 0, the rate rows at 1 to 30 and the fixed rows
// at 31 to 41. A row added or moved shifts these positions.
TEST(AtempoChoices, HasOriginalThirtyRateRowsAndElevenFixedRowsInOrder) {
    const ChoiceTable& table = acodec_atempo_choices();
    ASSERT_EQ(table.size(), 42);
    EXPECT_EQ(table.rows().first().label, "Original");
    EXPECT_EQ(table.rows().first().fragment, "");
    EXPECT_EQ(table.rows().at(1).label, "23.976 to 24");
    EXPECT_EQ(table.rows().at(30).label, "60 to 50");
    EXPECT_EQ(table.rows().at(31).label, "1/4 Slow-down");
    EXPECT_EQ(table.rows().last().label, "4x Speed-up");
    EXPECT_EQ(table.rows().last().fragment, "\"atempo=4.0\"");
}

// `element` is the whole quoted fragment, which may chain two atempo filters.
struct AtempoCase {
    const char* label;
    const char* element;
};

class AtempoElement : public ::testing::TestWithParam<AtempoCase> {};

// The label reads source to target, but the factor is target over source: "24 to 25" plays faster,
// by 25/24.
TEST_P(AtempoElement, IsTargetOverSourceInDoubleQuotes) {
    EXPECT_EQ(acodec_atempo_choices().fragment(GetParam().label), GetParam().element);
}

// 60 to 24 is a factor of 0.4, so the first element halves 60 to 30 and the second covers 24/30:
// 0.5 x 0.8 = 0.4. 60 to 50 is about 0.83 and needs one element. A label outside the table gives
// empty text.
INSTANTIATE_TEST_SUITE_P(Rows, AtempoElement,
                         ::testing::Values(AtempoCase{"23.976 to 24", "\"atempo=24/23.976\""},
                                           AtempoCase{"24 to 25", "\"atempo=25/24\""},
                                           AtempoCase{"29.97 to 23.976", "\"atempo=23.976/29.97\""},
                                           AtempoCase{"60 to 50", "\"atempo=50/60\""},
                                           // Below half speed FFmpeg needs two atempo elements.
                                           AtempoCase{"60 to 24", "\"atempo=0.5,atempo=24/30\""},
                                           AtempoCase{"60 to 29.97", "\"atempo=0.5,atempo=29.97/30\""},
                                           AtempoCase{"50 to 23.976", "\"atempo=0.5,atempo=23.976/25\""},
                                           AtempoCase{"1/4 Slow-down", "\"atempo=0.5,atempo=0.5\""},
                                           AtempoCase{"2x Speed-up", "\"atempo=2.0\""},
                                           AtempoCase{"Not a row", ""}));

// An unknown label and "Original" both give an empty fragment; only `contains` or `index_of` tells
// them apart. The empty fragment passes the blank check, since it adds nothing to a command. The
// extra parentheses further down keep the macro from splitting its argument at the comma inside
// the braces.
TEST(ChoiceTable, KeepsOrderAndAnswersLookups) {
    const ChoiceTable table{{"Original", ""}, {"2 (Stereo)", "-ac 2 "}, {"5.1 (Surround)", "-ac 6 "}};
    EXPECT_EQ(table.labels(), QStringList({"Original", "2 (Stereo)", "5.1 (Surround)"}));
    EXPECT_EQ(table.index_of("5.1 (Surround)"), 2);
    EXPECT_EQ(table.index_of("7.1 (Surround)"), -1);
    EXPECT_TRUE(table.contains("Original"));
    EXPECT_EQ(table.fragment("2 (Stereo)"), "-ac 2 ");
    EXPECT_EQ(table.fragment("missing"), "");
    EXPECT_TRUE(table.fragments_end_with_one_blank());
    EXPECT_FALSE((ChoiceTable{{"a", "-ac 2"}}.fragments_end_with_one_blank()));
    EXPECT_FALSE((ChoiceTable{{"a", "-ac 2  "}}.fragments_end_with_one_blank()));
}

// Fragments are concatenated without separators, so a table whose fragment lacks its blank (or has
// two) breaks every command it takes part in.
TEST(CodecRegistry, EveryRegisteredTableEndsItsFragmentsWithOneBlank) {
    for (const CodecDescription* codec : registered_codecs()) {
        for (const ControlDescription& control : codec->controls) {
            if (control.kind == ControlKind::OptionMenu) {
                EXPECT_TRUE(control.choices.fragments_end_with_one_blank())
                    << codec->label.toStdString() << " " << control.variable.toStdString();
                // A table without rows has no fragment that could break the rule above, so
                // emptiness is checked separately.
                EXPECT_FALSE(control.choices.is_empty()) << control.variable.toStdString();
            }
        }
    }
}

// Every saved control must have its key in the codec's profile section, or its default is lost.
TEST(CodecRegistry, EverySavedControlHasAProfileKey) {
    for (const CodecDescription* codec : registered_codecs()) {
        const QStringList keys = profile_keys(*codec);
        EXPECT_FALSE(keys.isEmpty()) << codec->profile_section.toStdString();
        for (const ControlDescription& control : codec->controls) {
            // Controls with ProfileUse::None aren't kept in the profile and need no key.
            if (control.use != ProfileUse::None) {
                EXPECT_TRUE(keys.contains(control.profile_key))
                    << codec->label.toStdString() << " " << control.profile_key.toStdString();
            }
        }
    }
}

TEST(CodecRegistry, LooksUpByLabelAndListsInMenuOrder) {
    ASSERT_NE(codec_description("AC3"), nullptr);
    EXPECT_EQ(codec_description("AC3")->title, "AC3 Settings");
    EXPECT_EQ(codec_description("AC3")->position_key(), "audio window - ac3 - position");
    EXPECT_EQ(codec_description("Set Codec"), nullptr);
    const QStringList menu = codec_labels();
    // Each codec must stand further down the menu than the one before it. Starting at -1 also
    // catches a label the menu lacks, because indexOf then gives -1, which is not greater.
    int last = -1;
    for (const CodecDescription* codec : registered_codecs()) {
        const int index = static_cast<int>(menu.indexOf(codec->label));
        EXPECT_GT(index, last);
        last = index;
    }
    // The FDK and QAAC commands are passed in by the caller, and the QAAC row returns its text
    // unchanged. AC3 has a fixed FFmpeg fragment with its closing blank.
    const ChoiceTable encoders = encoder_dropdownmenu_choices("\"fdk\"", "\"qaac\"");
    EXPECT_EQ(encoders.labels(), menu);
    EXPECT_EQ(encoders.fragment("AC3"), "-c:a ac3 ");
    EXPECT_EQ(encoders.fragment("QAAC"), "\"qaac\"");
}

// The windows translate what they show from the caption table: a caption missing there would stay
// English in every language.
TEST(CodecCaptions, TheTableHoldsEveryTitleCaptionAndHeadingOfEveryCodec) {
    const QStringList captions = codec_captions();
    for (const CodecDescription* codec : registered_codecs()) {
        EXPECT_TRUE(captions.contains(codec->title)) << qPrintable(codec->title);
        for (const ControlDescription& control : codec->controls) {
            EXPECT_TRUE(captions.contains(control.label)) << qPrintable(codec->label + ": " + control.label);
        }
        for (const StaticText& text : codec->static_texts) {
            // Only the words of a heading are looked up; its dashes and line breaks are not part
            // of any caption.
            for (const QString& words : heading_words(text.text)) {
                EXPECT_TRUE(captions.contains(words)) << qPrintable(words);
            }
        }
    }
    // The MP3 rate mode's other caption.
    EXPECT_TRUE(captions.contains(QStringLiteral("Quality :")));
}

TEST(CodecCaptions, AHeadingKeepsItsDecorationAroundItsWords) {
    EXPECT_EQ(
        heading_words(QStringLiteral("- - Advanced Settings - -\n *All settings are set to default below*")),
        (QStringList{"Advanced Settings", "*All settings are set to default below*"}));
    // A line made only of dashes has no words, so it asks for no caption.
    EXPECT_EQ(heading_words(QStringLiteral("- - - - -")), QStringList{});
    // Without a translation loaded the heading is shown as it is written.
    const QString heading =
        QStringLiteral("- - Advanced Settings - -\n *All settings are set to default below*");
    // The heading must come back character for character, with its dashes, line break and leading
    // blank.
    EXPECT_EQ(codec_heading(heading), heading);
}
