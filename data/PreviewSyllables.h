#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "data/GameCounts.h"

// Slices that read badly on their own in a language (a rude or loaded syllable), in upper
// case and LangList::translate order. The start screen's tile previews show a player's first
// words; a word cut into one of these is left out of them.
struct PreviewSyllables {
    static const std::array<std::vector<std::string>, GameCounts::kLanguages> avoided;

    // Whether `slice` (upper case) is on the language's list; false for a language out of range.
    static bool avoid(int language, std::string_view slice);
};
