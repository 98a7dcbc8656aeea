// Checks the shipped level content: every level's seven word lists and its pictures.
#include <gtest/gtest.h>

#include <unicode/unorm2.h>
#include <unicode/ustring.h>

#include <array>
#include <fstream>
#include <map>
#include <set>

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
