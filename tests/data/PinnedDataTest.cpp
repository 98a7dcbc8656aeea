// The balance tables, the colours, the language codes and every catalogue text, checked
// against fixtures written out apart from the code (tests/data/fixtures), so that a value
// changed in the code's own tables fails here instead of being read back by the test.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "data/HintsPanelTranslate.h"
#include "data/LangList.h"
#include "data/TextVictory.h"
#include "data/TranslateVariableText.h"
#include "engine/components/Label.h"
#include "tests/data/CatalogueKeys.h"

namespace {

using T = TranslateVariableText;
// A code's place here is the language index used in every catalogue text.
const char* const kLanguageCodes[] = {"en", "fr", "ru", "sp", "pt", "ge", "it"};

// Leaves out blank lines and those that begin with #. An unreadable file is reported as a failure
// and gives an empty list.
std::vector<std::string> fixtureLines(const std::string& name) {
    std::ifstream in(std::string(QUILLMERE_SOURCE_DIR) + "/tests/data/fixtures/" + name);
    EXPECT_TRUE(in) << "cannot read the fixture " << name;
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#') lines.push_back(line);
    return lines;
}

// An empty field at the very end is dropped: "a b " split at spaces gives two fields, while empty
// fields in the middle stay.
std::vector<std::string> split(const std::string& line, char by) {
    std::vector<std::string> out;
    std::string field;
    std::istringstream in(line);
    while (std::getline(in, field, by)) out.push_back(field);
    return out;
}

// Turns each backslash followed by n into a real line break, as a fixture keeps every text on one
// line.
std::string unescapeBreaks(std::string s) {
    for (size_t at; (at = s.find("\\n")) != std::string::npos;) s.replace(at, 2, "\n");
    return s;
}

int languageIndex(const std::string& code) {
    for (int i = 0; i < T::kLanguages; ++i)
        if (code == kLanguageCodes[i]) return i;
    ADD_FAILURE() << "unknown language code " << code;
    // The failure is already recorded; 0 only gives the caller an index it can use.
    return 0;
}

// Starts the two components that fill the catalogue's three listed keys.
void fillTwoLevelKeys() {
    // The labels need to last only until both start() calls are done; the filled rows stay in the
    // static tables.
    eng::Label praise, next, title, big[3], small[3], count[2], freeText;
    TextVictory victory;
    victory.victorytext = &praise;
    victory.nexttext = &next;
    victory.start();
    HintsPanelTranslate panel;
    panel.hinttext = &title;
    for (int i = 0; i < 3; ++i) {
        panel.bigtext[i] = &big[i];
        panel.smalltext[i] = &small[i];
    }
    panel.count = {&count[0], &count[1]};
    panel.freetext = &freeText;
    panel.start();
}

}  // namespace

TEST(PinnedData, BalanceTablesHoldEveryLevelsValue) {
    const std::map<std::string, const std::array<int, T::kLevels>*> tables = {
        {"getCoinc", &T::getCoinc},
        {"smallHint", &T::smallHint},
        {"bigHint", &T::bigHint},
        {"wordsInLevel", &T::wordsInLevel},
    };
    // Counts the lines that were matched, so that a fixture without its tables cannot pass by
    // checking nothing.
    int seen = 0;
    for (const std::string& line : fixtureLines("tables.txt")) {
        std::vector<std::string> f = split(line, ' ');
        auto table = tables.find(f[0]);
        // tables.txt also holds the colours and codes that the other tests read.
        if (table == tables.end()) continue;
        ++seen;
        // The table's name and one value a level. A wrong count must stop the test, as the loop
        // reads f[level + 1].
        ASSERT_EQ(f.size(), static_cast<size_t>(T::kLevels) + 1) << f[0];
        for (int level = 0; level < T::kLevels; ++level)
            EXPECT_EQ((*table->second)[level], std::stoi(f[level + 1])) << f[0] << "[" << level << "]";
    }
    EXPECT_EQ(seen, 4) << "the fixture lacks a table";
}

TEST(PinnedData, ColoursArePairedByIndexAndNearestToTheirTwoDecimals) {
    int seen = 0;
    for (const std::string& line : fixtureLines("tables.txt")) {
        std::vector<std::string> f = split(line, ' ');
        const eng::Color* colour = nullptr;
        // at() throws on an index outside the table, where [] would read past it.
        if (f[0] == "color") colour = &T::color.at(std::stoi(f[1]));
        if (f[0] == "borderColor") colour = &T::borderColor.at(std::stoi(f[1]));
        if (f[0] == "grayBorder") colour = &T::grayBorder;
        if (!colour) continue;
        ++seen;
        // The components begin at the third field for all three names, so a grayBorder line has a
        // second field too, which isn't read. strtof parses straight to float, with no rounding
        // through double, so the comparison can be exact.
        const eng::Color expected{std::strtof(f[2].c_str(), nullptr), std::strtof(f[3].c_str(), nullptr),
                                  std::strtof(f[4].c_str(), nullptr), 1.0f};
        EXPECT_EQ(*colour, expected) << line;
    }
    EXPECT_EQ(seen, 17);
}

TEST(PinnedData, LanguageCodes) {
    for (const std::string& line : fixtureLines("tables.txt")) {
        std::vector<std::string> f = split(line, ' ');
        const std::array<std::string, T::kLanguages>* codes = nullptr;
        if (f[0] == "fileName") codes = &T::fileName;
        if (f[0] == "m_langKey") codes = &T::m_langKey;
        if (!codes) continue;
        // The key's name and seven codes; fewer would make the loop read past the end.
        ASSERT_EQ(f.size(), 8u) << line;
        for (int lang = 0; lang < T::kLanguages; ++lang) EXPECT_EQ((*codes)[lang], f[lang + 1]) << line;
    }
}

TEST(PinnedData, EveryCatalogueTextInEveryLanguage) {
    // Must come first: the three row keys stay empty until these components have started.
    fillTwoLevelKeys();
    std::map<std::string, const T::Text*> texts(catalogueKeys().begin(), catalogueKeys().end());
    const std::map<std::string, const T::TextRows*> rows = {
        {"m_bravoText", &T::m_bravoText},
        {"m_hbBigText", &T::m_hbBigText},
        {"m_hbSmallText", &T::m_hbSmallText},
    };
    std::map<std::string, int> checked;
    for (const std::string& line : fixtureLines("catalogue.tsv")) {
        std::vector<std::string> f = split(line, '\t');
        ASSERT_GE(f.size(), 3u) << line;
        const int lang = languageIndex(f[1]);
        // Counted before the lookup, so each line adds one to its key whether or not the text
        // matches.
        ++checked[f[0]];
        if (auto text = texts.find(f[0]); text != texts.end()) {
            EXPECT_EQ((*text->second)[lang], unescapeBreaks(f[2])) << f[0] << "[" << f[1] << "]";
        } else if (auto row = rows.find(f[0]); row != rows.end()) {
            // Here all fields after the language code form one row, so a praise too many or too
            // few fails as well.
            const std::vector<std::string> expected(f.begin() + 2, f.end());
            EXPECT_EQ((*row->second)[lang], expected) << f[0] << "[" << f[1] << "]";
        } else {
            ADD_FAILURE() << "the fixture names a key the catalogue lacks: " << f[0];
        }
    }
    // Every key of the code is in the fixture, in all seven languages.
    for (const auto& [name, text] : catalogueKeys()) EXPECT_EQ(checked[name], T::kLanguages) << name;
    // Reading checked for a key that was never met makes an entry of 0, so a key without fixture
    // lines fails.
    for (const auto& [name, row] : rows) EXPECT_EQ(checked[name], T::kLanguages) << name;
}
