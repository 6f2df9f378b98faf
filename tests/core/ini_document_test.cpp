#include "core/settings/ini_document.h"

#include <gtest/gtest.h>

using sonabrel::IniDocument;

TEST(IniDocument, WritesKeyEqualsValueWithBlankLineAfterEachSection) {
    IniDocument document;
    document.set("b", "Path", " file input directory ");
    document.set("b", "empty", "");
    document.set("a", "k", "v");
    EXPECT_EQ(document.serialize(), QByteArray("[b]\npath = file input directory\nempty = \n\n[a]\nk = v\n\n"));
}
