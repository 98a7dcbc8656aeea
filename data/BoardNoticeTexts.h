#pragma once
#include <array>
#include <string>

#include "data/GameCounts.h"

// Short lines the board shows the player, in the seven languages (LangList::translate
// order). They add to the catalogue without changing any of its texts.
struct BoardNoticeTexts {
    // A hint the player's coins do not pay for.
    static const std::array<std::string, GameCounts::kLanguages> notEnoughCoins;
    // The same, while a rewarded video is on offer beside the hint button.
    static const std::array<std::string, GameCounts::kLanguages> notEnoughCoinsWatchVideo;
};
