/*
 * Checks how a master text is cut into the upper-case pieces that follow one language key, first
 * on texts in memory and then on a level's files.
 */
#include "level/MasterParse.h"

#include <gtest/gtest.h>

#include "tests/level/TempLevels.h"

using Words = std::vector<std::string>;

TEST(MasterParse, PicksOneLanguagesPiecesInLineOrder) {
    struct Case { std::vector<std::string> texts; const char* key; Words pieces; };
    // A piece runs from its key to the next one or the line's end, untrimmed: "e: cat e: dog"
    // gives " CAT " and " DOG". Two keys in a row leave an empty piece, and ß has no single
    // capital, so it stays.
    const Case cases[] = {
        {{"e:apple\nf:pomme\ne:pear"}, "e:", {"APPLE", "PEAR"}},
        {{"e:apple\nf:pomme\ne:pear"}, "f:", {"POMME"}},
        {{"e: cat e: dog"}, "e:", {" CAT ", " DOG"}},
        {{"e:cat\ne:e:dog"}, "e:", {"CAT", "", "DOG"}},
        {{"e:cat e:"}, "e:", {"CAT ", ""}},
        {{"f:chat\nr:кот"}, "e:", {}},                    // only other languages
        {{"e:cat\r\n\r\ne:dog\r\n"}, "e:", {"CAT", "DOG"}},  // CRLF files, empty lines
        {{"r:ёж\nr:гриб"}, "r:", {"ЁЖ", "ГРИБ"}},
        {{"g:straße"}, "g:", {"STRAßE"}},
        {{"E:apple\ne:pear"}, "e:", {"PEAR"}},              // keys are case-sensitive
        {{"e:ice cream"}, "e:", {"ICE CREAM"}},
        {{"e:cat\n", "e:dog\nf:chien"}, "e:", {"CAT", "DOG"}},  // resources in order
    };
    for (const auto& c : cases) {
        std::string shown;
        for (const auto& t : c.texts) shown += "[" + t + "]";
        EXPECT_EQ(MasterParse::parse(c.texts, c.key), c.pieces) << shown << " key " << c.key;
    }
}

TEST(MasterParse, ReadsEveryTextOfTheLevelInNameOrder) {
    TempLevels levels;
    // Written before a-words.txt, so DOG comes second only if files are taken by name.
    levels.write("level_4/text/b-words.txt", "e:dog\n");
    levels.write("level_4/text/a-words.txt", "e:cat\n");
    levels.write("level_4/text/en.txt", "OLD,LIST");  // a word list has no keys
    EXPECT_EQ(MasterParse::parseLevel(4, "e:"), (Words{"CAT", "DOG"}));
    // A level without a folder simply gives no pieces.
    EXPECT_TRUE(MasterParse::parseLevel(5, "e:").empty());
}
