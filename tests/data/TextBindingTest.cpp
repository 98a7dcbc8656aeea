/*
 * Checks that the victory and hint components put the right texts and prices on their labels. Each
 * test sets the language in LangList::translate and, for prices, the level in
 * LevelBulding::indexT, binds labels, calls start() and reads them back. Both settings are static,
 * so they must be set before start() and put back afterwards.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "data/HintsPanelTranslate.h"
#include "data/LangList.h"
#include "data/TextVictory.h"
#include "data/TranslateVariableText.h"
#include "engine/random/Random.h"
#include "menus/LevelBulding.h"

namespace {

using T = TranslateVariableText;

// Puts language and level back to 0 after each test, even a failed one, so that the next test
// doesn't inherit them.
struct LanguageAndLevel : ::testing::Test {
    void TearDown() override {
        LangList::translate = 0;
        LevelBulding::indexT = 0;
    }
};

using TextVictoryTest = LanguageAndLevel;
using HintsPanelTranslateTest = LanguageAndLevel;

}  // namespace

TEST_F(TextVictoryTest, FillsThePraiseRowsWithTheirLengths) {
    TextVictory tv;
    // No label is bound here: the test looks only at the rows that start() fills.
    tv.start();
    const size_t lengths[] = {4, 4, 4, 5, 5, 5, 4};
    for (int lang = 0; lang < T::kLanguages; ++lang)
        EXPECT_EQ(T::m_bravoText[lang].size(), lengths[lang]) << "language " << lang;
    EXPECT_EQ(T::m_bravoText[5][4], "Good job!");
    EXPECT_EQ(T::m_bravoText[3][0], "¡Excelente!");
    EXPECT_EQ(T::m_bravoText[2][3], "Браво!");
}

TEST_F(TextVictoryTest, EveryPraiseOfTheRowCanBeDrawnTheLastIncluded) {
    // A fixed seed makes the draws the same on every run.
    eng::Random::seed(2024);
    for (int lang = 0; lang < T::kLanguages; ++lang) {
        LangList::translate = lang;
        std::set<std::string> seen;
        // Each start() draws one praise. If the draws are even, 200 of them miss one of five
        // praises with a chance of about 0.8 to the power 200, which is next to nothing.
        for (int i = 0; i < 200; ++i) {
            eng::Label praise, next;
            TextVictory tv;
            tv.victorytext = &praise;
            tv.nexttext = &next;
            tv.start();
            EXPECT_EQ(next.text, T::m_nxt[lang]);
            seen.insert(praise.text);
        }
        const auto& row = T::m_bravoText[lang];
        // Equal sets mean that every praise came up and that none came from another language's
        // row.
        EXPECT_EQ(seen, std::set<std::string>(row.begin(), row.end())) << "language " << lang;
    }
}

TEST_F(HintsPanelTranslateTest, BindsTextsAndTheLevelsPrices) {
    struct Case {
        int lang, level;
        const char *title, *small, *big;
    };
    // Levels 14 and 15 lie on either side of a price step, from 200 to 210; level 49 still has the
    // price of 15. In each case the big hint costs three times the small one.
    const Case cases[] = {
        {0, 0, "HELP", "60", "180"},
        {2, 14, "ПОДСКАЗКА", "200", "600"},
        {5, 15, "HILFE", "210", "630"},
        {6, 49, "ASSISTENZA", "210", "630"},
    };
    for (const auto& c : cases) {
        LangList::translate = c.lang;
        LevelBulding::indexT = c.level;
        eng::Label title, big[3], small[3], count[2], freeText;
        HintsPanelTranslate panel;
        panel.hinttext = &title;
        for (int i = 0; i < 3; ++i) {
            panel.bigtext[i] = &big[i];
            panel.smalltext[i] = &small[i];
        }
        panel.count = {&count[0], &count[1]};
        panel.freetext = &freeText;
        panel.start();

        SCOPED_TRACE("language " + std::to_string(c.lang) + " level " + std::to_string(c.level));
        EXPECT_EQ(title.text, c.title);
        EXPECT_EQ(count[0].text, c.small);
        EXPECT_EQ(count[1].text, c.big);
        EXPECT_EQ(freeText.text, T::m_free[c.lang]);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(big[i].text, T::m_hbBigText[c.lang][i]);
            EXPECT_EQ(small[i].text, T::m_hbSmallText[c.lang][i]);
        }
    }
    // Written out, because the loop above compares labels with the same tables that the component
    // reads.
    EXPECT_EQ(T::m_hbBigText[2][2], "ПЕРЕТАСОВАТЬ");
    EXPECT_EQ(T::m_hbSmallText[1][2], "toutes les tuiles");
    EXPECT_EQ(T::m_hbSmallText[3][2], "todo cuadrado");
}
