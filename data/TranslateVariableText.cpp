/*
 * Defines the numbers, colours and language codes the game looks up by index. The four level
 * tables are computed by makeTable from a small rule each, so a price or reward is changed in its
 * rule and not level by level.
 */
#include "data/TranslateVariableText.h"

namespace {

// Calls the rule once for each level index, starting at 0, so a rule must give a value for every n
// below kLevels.
constexpr std::array<int, TranslateVariableText::kLevels> makeTable(int (*rule)(int)) {
    std::array<int, TranslateVariableText::kLevels> t{};
    for (int n = 0; n < TranslateVariableText::kLevels; ++n) t[n] = rule(n);
    return t;
}

}  // namespace

// 3 once, 4 twice, 5 three times, 6 four times, then 7.
const std::array<int, TranslateVariableText::kLevels> TranslateVariableText::getCoinc =
    makeTable([](int n) { return n < 1 ? 3 : n < 3 ? 4 : n < 6 ? 5 : n < 10 ? 6 : 7; });
// Rises by 10 a level from 60 and stops at level index 15: index 4 costs 100, and 15 onwards 210.
const std::array<int, TranslateVariableText::kLevels> TranslateVariableText::smallHint =
    makeTable([](int n) { return 60 + 10 * (n < 15 ? n : 15); });
// Start, step and cap follow smallHint, which keeps the ratio of three: 180 at index 0 and 630
// from 15 onwards. Change both rules together.
const std::array<int, TranslateVariableText::kLevels> TranslateVariableText::bigHint =
    makeTable([](int n) { return 180 + 30 * (n < 15 ? n : 15); });
const std::array<int, TranslateVariableText::kLevels> TranslateVariableText::wordsInLevel =
    makeTable([](int n) { return n % 3 == 2 ? 20 : 10; });

const std::array<eng::Color, 8> TranslateVariableText::color = {{
    {0.95f, 0.82f, 0.00f, 1.0f},
    {1.00f, 0.32f, 0.00f, 1.0f},
    {0.52f, 0.25f, 1.00f, 1.0f},
    {0.33f, 0.76f, 1.00f, 1.0f},
    {0.00f, 0.80f, 0.29f, 1.0f},
    {0.97f, 0.63f, 0.03f, 1.0f},
    {1.00f, 0.00f, 0.85f, 1.0f},
    {0.13f, 0.37f, 1.00f, 1.0f},
}};

// The order must follow color, since a shade is paired with its fill by index alone.
const std::array<eng::Color, 8> TranslateVariableText::borderColor = {{
    {0.91f, 0.63f, 0.04f, 1.0f},
    {0.78f, 0.18f, 0.00f, 1.0f},
    {0.29f, 0.07f, 0.69f, 1.0f},
    {0.00f, 0.52f, 0.83f, 1.0f},
    {0.00f, 0.56f, 0.20f, 1.0f},
    {0.82f, 0.45f, 0.00f, 1.0f},
    {0.75f, 0.00f, 0.65f, 1.0f},
    {0.02f, 0.22f, 0.74f, 1.0f},
}};

const eng::Color TranslateVariableText::grayBorder = {0.83f, 0.83f, 0.83f, 1.0f};

// Spanish is "sp" and German "ge", unlike the ISO codes "es" and "de", so these do not serve as
// locale names.
const std::array<std::string, TranslateVariableText::kLanguages> TranslateVariableText::fileName = {
    "en", "fr", "ru", "sp", "pt", "ge", "it"};
const std::array<std::string, TranslateVariableText::kLanguages> TranslateVariableText::m_langKey = {
    "e:", "f:", "r:", "s:", "p:", "g:", "i:"};
