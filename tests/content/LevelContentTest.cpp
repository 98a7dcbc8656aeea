// Checks the shipped level content: every level's seven word lists and its pictures.
#include <gtest/gtest.h>

#include <unicode/unorm2.h>
#include <unicode/ustring.h>

#include <array>
#include <fstream>
#include <map>
#include <set>

#include "data/TextCase.h"
#include "data/TranslateVariableText.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/text/FalseRestrictWarning.h"
#include "level/LevelAssets.h"
#include "level/MasterParse.h"
#include "level/WordText.h"
#include "level/builder/CreateTXT.h"

namespace {

using TVT = TranslateVariableText;

class LevelContent : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = eng::Resources::root();
        eng::Resources::setRoot(QUILLMERE_SOURCE_DIR "/assets");
    }
    void TearDown() override { eng::Resources::setRoot(previous_); }

    static int words(int level) { return TVT::wordsInLevel[static_cast<size_t>(level)]; }

private:
    std::string previous_;
};

bool isNfc(const std::string& word) {
    UErrorCode status = U_ZERO_ERROR;
    const UNormalizer2* nfc = unorm2_getNFCInstance(&status);
    std::vector<UChar> utf16(word.size() + 1);
    int32_t length = 0;
    u_strFromUTF8(utf16.data(), static_cast<int32_t>(utf16.size()), &length, word.data(),
                  static_cast<int32_t>(word.size()), &status);
    return U_SUCCESS(status) && unorm2_isNormalized(nfc, utf16.data(), length, &status) && U_SUCCESS(status);
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Every level's word list in every language: lists[level][language].
std::vector<std::vector<std::vector<std::string>>> allLists() {
    std::vector<std::vector<std::vector<std::string>>> lists(TVT::kLevels);
    for (int level = 0; level < TVT::kLevels; ++level)
        for (int language = 0; language < TVT::kLanguages; ++language)
            lists[static_cast<size_t>(level)].push_back(LevelAssets::readWordList(level, language));
    return lists;
}

uint32_t bigEndian(const std::string& bytes, size_t at) {
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
    return value;
}

}  // namespace

TEST_F(LevelContent, EveryListHoldsTheLevelsWordsExactlyAsTheTilesSpellThem) {
    for (int level = 0; level < TVT::kLevels; ++level) {
        for (int language = 0; language < TVT::kLanguages; ++language) {
            eng::LogCapture log;
            auto list = LevelAssets::readWordList(level, language);
            std::string where = LevelAssets::wordListPath(level, language);
            EXPECT_TRUE(log.lines().empty()) << where << ": " << log.lines().front().text;
            EXPECT_EQ(static_cast<int>(list.size()), words(level)) << where;
            std::set<std::string> seen;
            for (const auto& word : list) {
                EXPECT_FALSE(word.empty()) << where;
                EXPECT_EQ(WordText::trim(word), word) << where << ": '" << word << "'";
                EXPECT_EQ(WordText::toUpper(word), word) << where << ": " << word;
                EXPECT_TRUE(isNfc(word)) << where << ": " << word << " is not precomposed";
                EXPECT_TRUE(seen.insert(word).second) << where << ": " << word << " twice";
            }
        }
    }
}

TEST_F(LevelContent, ListsAreUpToDateWithTheMasterWordFiles) {
    for (int level = 0; level < TVT::kLevels; ++level) {
        for (int language = 0; language < TVT::kLanguages; ++language) {
            auto index = static_cast<size_t>(language);
            auto pieces = MasterParse::parseLevel(level, TVT::m_langKey[index]);
            std::string path = std::string(QUILLMERE_SOURCE_DIR "/assets/") +
                               LevelAssets::wordListPath(level, language) + ".txt";
            EXPECT_EQ(readFile(path), CreateTXT::joinWords(pieces))
                << path << " is stale: run quillmere-wordlists --levels assets/levels 0 50";
        }
    }
}

TEST_F(LevelContent, EveryWordHasItsOwnReadablePicture) {
    std::map<std::string, std::string> pictureOf;  // content -> first file, so no picture repeats
    for (int level = 0; level < TVT::kLevels; ++level) {
        auto pictures = LevelAssets::pictures(level);
        EXPECT_EQ(static_cast<int>(pictures.size()), words(level)) << "level " << level;
        for (size_t k = 0; k < pictures.size(); ++k) {
            const std::string& file = pictures[k];
            // Picture k shows word k: the file names carry the word's index first.
            QUILLMERE_FALSE_RESTRICT_OFF  // a false alarm of GCC 12, see the header
            std::string index = (k < 10 ? "0" : "") + std::to_string(k) + "-";
            QUILLMERE_FALSE_RESTRICT_ON
            std::string name = file.substr(file.rfind('/') + 1);
            EXPECT_EQ(name.substr(0, index.size()), index) << file;
            std::string bytes = readFile(file);
            ASSERT_GE(bytes.size(), 33u) << file;
            EXPECT_EQ(bytes.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8)) << file;
            EXPECT_EQ(bigEndian(bytes, 8), 13u) << file;  // IHDR comes first and is 13 bytes
            EXPECT_EQ(bytes.substr(12, 4), "IHDR") << file;
            // Large enough to stay crisp when the photo zoom enlarges it.
            EXPECT_GE(bigEndian(bytes, 16), 512u) << file;
            EXPECT_GE(bigEndian(bytes, 20), 512u) << file;
            auto [it, fresh] = pictureOf.emplace(bytes, file);
            EXPECT_TRUE(fresh) << file << " shows the same picture as " << it->second;
        }
    }
}

// A space is cut into a slice like any letter, and "A " is hard to tell from "A" on a tile: answers
// of two words stay rare, and the first twenty levels, where players learn the board, have none.
TEST_F(LevelContent, AnswersWithASpaceAreRareAndNeverEarly) {
    constexpr int kFirstLevelsWithoutSpaces = 20;
    auto lists = allLists();
    for (int language = 0; language < TVT::kLanguages; ++language) {
        auto index = static_cast<size_t>(language);
        int answers = 0;
        std::vector<std::string> spaced;
        for (int level = 0; level < TVT::kLevels; ++level) {
            for (const auto& word : lists[static_cast<size_t>(level)][index]) {
                ++answers;
                if (word.find(' ') == std::string::npos) continue;
                spaced.push_back(word);
                EXPECT_GE(level, kFirstLevelsWithoutSpaces)
                    << TVT::fileName[index] << " level " << level << ": '" << word << "' holds a space";
            }
        }
        std::string all;
        for (const auto& word : spaced) all += " '" + word + "'";
        EXPECT_LE(spaced.size() * 50, static_cast<size_t>(answers))
            << TVT::fileName[index] << ": " << spaced.size() << " of " << answers
            << " answers hold a space, more than 2%:" << all;
    }
}

// Every level keeps words a player can start on, level 0 is short words only, and the words grow
// longer towards the end of the game.
TEST_F(LevelContent, EveryLevelHasItsEasyWordsAndWordsGrowLonger) {
    constexpr size_t kEasyLength = 8;        // four slices
    constexpr int kEasyWords = 2;            // so the first find is not a lone giveaway
    constexpr size_t kFirstLevelLength = 5;  // every answer of level 0
    auto lists = allLists();
    for (int language = 0; language < TVT::kLanguages; ++language) {
        auto index = static_cast<size_t>(language);
        const std::string& code = TVT::fileName[index];
        double firstTen = 0, lastTen = 0;
        for (int level = 0; level < TVT::kLevels; ++level) {
            const auto& list = lists[static_cast<size_t>(level)][index];
            int easy = 0;
            for (const auto& word : list) {
                size_t length = TextCase::length(word);
                if (length <= kEasyLength) ++easy;
                if (level == 0) EXPECT_LE(length, kFirstLevelLength) << code << " level 0: " << word;
                if (level < 10) firstTen += static_cast<double>(length) / static_cast<double>(list.size());
                if (level >= TVT::kLevels - 10)
                    lastTen += static_cast<double>(length) / static_cast<double>(list.size());
            }
            EXPECT_GE(easy, kEasyWords) << code << " level " << level << " has " << easy << " answers of "
                                        << kEasyLength << " letters or fewer to start on";
        }
        EXPECT_LT(firstTen, lastTen) << code << ": the last ten levels' answers are not longer than the first ten's";
    }
}

// A word shared by two things in one language (a ball and a balloon both BALLON) is fine, but the
// player should not meet it for the second thing soon after the first.
TEST_F(LevelContent, AWordSharedByTwoThingsComesBackOnlyFiveLevelsLater) {
    constexpr int kMinimumGap = 5;
    auto lists = allLists();
    for (int language = 0; language < TVT::kLanguages; ++language) {
        auto index = static_cast<size_t>(language);
        std::map<std::string, int> lastLevel;
        for (int level = 0; level < TVT::kLevels; ++level) {
            for (const auto& word : lists[static_cast<size_t>(level)][index]) {
                auto [it, fresh] = lastLevel.emplace(word, level);
                if (fresh) continue;
                EXPECT_GE(level - it->second, kMinimumGap)
                    << TVT::fileName[index] << ": " << word << " in level " << it->second << " and again in level "
                    << level;
                it->second = level;
            }
        }
    }
}
