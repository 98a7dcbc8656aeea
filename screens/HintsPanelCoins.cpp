/*
 * Takes the text of the board's coin label as the current balance on each update, copies it to the
 * panel and parses it to choose the colour of the prices.
 */
#include "screens/HintsPanelCoins.h"

#include <charconv>

#include "data/TranslateVariableText.h"
#include "engine/components/Label.h"
#include "menus/LevelBulding.h"
#include "screens/Style.h"

namespace {
constexpr eng::Color kShort{0.86f, 0.20f, 0.22f, 1};
}

void HintsPanelCoins::update(float) {
    if (!source) return;
    if (balance) balance->text = source->text;
    // Stays 0 when the text does not begin with a number, so any price above 0 then shows as too
    // expensive.
    int coins = 0;
    const auto& t = source->text;
    std::from_chars(t.data(), t.data() + t.size(), coins);
    const size_t level = static_cast<size_t>(LevelBulding::indexT);
    const int cost[2] = {TranslateVariableText::smallHint[level], TranslateVariableText::bigHint[level]};
    // Having exactly the cost is enough: at a cost of 50, 50 coins give the normal ink and 49 give
    // kShort.
    for (size_t i = 0; i < prices.size(); ++i)
        if (prices[i]) prices[i]->color = coins < cost[i] ? kShort : Style::ink;
}

void HintsPanelCoins::references(eng::References& r) { r(source, balance, prices); }
