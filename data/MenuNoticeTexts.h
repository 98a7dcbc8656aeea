#pragma once
#include <array>
#include <string>

#include "data/GameCounts.h"

// Short lines the menus show the player, in the seven languages (LangList::translate order).
// They add to the catalogue without changing any of its texts.
struct MenuNoticeTexts {
    // A store or web link that nothing on this computer could open.
    static const std::array<std::string, GameCounts::kLanguages> linkNotOpened;
};
