#include "level/WordText.h"

#include <gtest/gtest.h>

TEST(WordText, UpperCaseKeepsEveryWordsLength) {
    struct Case { const char* in; const char* out; };
    const Case cases[] = {
        {"apple", "APPLE"},
        {"éléphant", "ÉLÉPHANT"},
        {"ёжик", "ЁЖИК"},
        {"straße", "STRAßE"},  // simple mapping: ß has no single upper-case letter here
        {"ÇA va", "ÇA VA"},
        {"a\xFF" "b", "A\xFF" "B"},  // a stray byte is kept, not dropped
    };
    for (const auto& c : cases) EXPECT_EQ(WordText::toUpper(c.in), c.out) << c.in;
}

TEST(WordText, TrimRemovesUnicodeWhiteSpaceAtTheEndsOnly) {
    EXPECT_EQ(WordText::trim(" \t\r\nCAT DOG\r\n"), "CAT DOG");
    EXPECT_EQ(WordText::trim("\xC2\xA0" "ÉTÉ\xC2\xA0"), "ÉTÉ");  // no-break space
    EXPECT_EQ(WordText::trim(" \xEF\xBB\xBF" "CAT\xE2\x80\x8B"), "CAT");  // byte-order mark, zero-width space
    EXPECT_EQ(WordText::trim(" \n "), "");
}

TEST(WordText, SplitKeepsEmptyPieces) {
    EXPECT_EQ(WordText::split("A,,B,", ','), (std::vector<std::string>{"A", "", "B", ""}));
    EXPECT_EQ(WordText::split("", ','), (std::vector<std::string>{""}));
}
