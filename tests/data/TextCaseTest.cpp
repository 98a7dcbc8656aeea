#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/TextCase.h"
#include "data/TranslateVariableText.h"

TEST(TextCase, SimpleMappingOfEachCodePoint) {
    struct Case {
        const char* in;
        const char* upper;
        const char* lower;
    };
    const Case cases[] = {
        {"Нет пару минут не жалко", "НЕТ ПАРУ МИНУТ НЕ ЖАЛКО", "нет пару минут не жалко"},
        {"Sprache", "SPRACHE", "sprache"},
        // ß has no single-code-point capital in the simple mapping: it stays.
        {"groß", "GROß", "groß"},
        {"¿Dos minutos enteros? ¡Claro que es patético!",
         "¿DOS MINUTOS ENTEROS? ¡CLARO QUE ES PATÉTICO!",
         "¿dos minutos enteros? ¡claro que es patético!"},
        {"Bien sûr que c'est dommage!", "BIEN SÛR QUE C'EST DOMMAGE!", "bien sûr que c'est dommage!"},
        {"Ёлка Çà ÑÖ", "ЁЛКА ÇÀ ÑÖ", "ёлка çà ñö"},
        // Each letter's own pair, both ways: ё is not folded into е, the capital ẞ lowers to ß.
        {"ёж Ёж ẞ", "ЁЖ ЁЖ ẞ", "ёж ёж ß"},
        {"Two whole minutes? 2!\n", "TWO WHOLE MINUTES? 2!\n", "two whole minutes? 2!\n"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TextCase::upper(c.in), c.upper) << c.in;
        EXPECT_EQ(TextCase::lower(c.in), c.lower) << c.in;
    }
}

// Plain ASCII takes a shorter way than text with other letters: both must map alike.
TEST(TextCase, AsciiMapsAsWithinOtherText) {
    std::string ascii;
    for (int c = 0; c < 0x80; ++c) ascii += static_cast<char>(c);
    EXPECT_EQ(TextCase::upper(ascii) + "É", TextCase::upper(ascii + "é"));
}

TEST(TextCase, CasingKeepsTheLengthOfEveryCatalogueText) {
    using T = TranslateVariableText;
    for (const auto* key : {&T::m_rate2, &T::m_close2, &T::m_help, &T::m_languageLabel,
                            &T::m_chooseLevel, &T::sizetile1})
        for (const auto& s : *key) {
            EXPECT_EQ(TextCase::length(TextCase::upper(s)), TextCase::length(s)) << s;
            EXPECT_EQ(TextCase::length(TextCase::lower(s)), TextCase::length(s)) << s;
        }
}

TEST(TextCase, CodePointsCutByCharacterNotByte) {
    EXPECT_EQ(TextCase::codePoints("Яб"), (std::vector<std::string>{"Я", "б"}));
    EXPECT_EQ(TextCase::codePoints("größe"), (std::vector<std::string>{"g", "r", "ö", "ß", "e"}));
    EXPECT_EQ(TextCase::codePoints("a\xF0\x9F\x98\x80"),
              (std::vector<std::string>{"a", "\xF0\x9F\x98\x80"}));
    EXPECT_TRUE(TextCase::codePoints("").empty());
    EXPECT_EQ(TextCase::codePoints("größe", 2), (std::vector<std::string>{"gr", "öß", "e"}));
    EXPECT_EQ(TextCase::codePoints("\xD0" "a\xC0", 2), (std::vector<std::string>{"\xEF\xBF\xBD" "a", "\xEF\xBF\xBD"}))
        << "an ill-formed sequence counts as one character of a pair";
    EXPECT_TRUE(TextCase::codePoints("", 2).empty());
    EXPECT_EQ(TextCase::length("Größe"), 5u);
    EXPECT_EQ(TextCase::length("ПЕРЕТАСОВАТЬ"), 12u);
}

// Broken bytes come from outside (word lists); each ill-formed sequence becomes one U+FFFD.
TEST(TextCase, IllFormedBytesBecomeReplacementCharacters) {
    const std::string fffd = "\xEF\xBF\xBD";
    struct Case {
        std::string in;
        std::string upper;
    };
    const Case cases[] = {
        {"a\xFF" "b", "A" + fffd + "B"},           // a byte that never occurs in UTF-8
        {"\x80x", fffd + "X"},                      // stray continuation byte
        {"\xD0", fffd},                             // truncated at the end
        {"\xD0" "a", fffd + "A"},                   // truncated in the middle
        {"\xC0\xAF", fffd + fffd},                  // overlong
        {std::string("a\0b", 3), std::string("A\0B", 3)},  // NUL is a character
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TextCase::upper(c.in), c.upper);
        const auto cps = TextCase::codePoints(c.in);
        EXPECT_EQ(TextCase::length(c.in), cps.size());
        std::string joined;
        for (const auto& cp : cps) joined += cp;
        EXPECT_EQ(TextCase::codePoints(joined), cps) << "the repaired text reads back the same";
    }
}
