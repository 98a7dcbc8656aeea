#pragma once
#include <array>
#include <string>

#include "engine/view/Color.h"

// The game's fixed data: the per-level balance tables, the tile palettes and the language
// codes. Read-only, process-wide; every level table is indexed by LevelBulding::indexT
// (0..49), every language table by LangList::translate (0..6).
class TranslateVariableText {
public:
    static constexpr int kLevels = 50;
    static constexpr int kLanguages = 7;

    // Coins credited for each solved word.
    static const std::array<int, kLevels> getCoinc;
    // Price of revealing one slice.
    static const std::array<int, kLevels> smallHint;
    // Price of revealing one word; always three times smallHint.
    static const std::array<int, kLevels> bigHint;
    // Number of words of the level: 20 when n mod 3 == 2, else 10.
    static const std::array<int, kLevels> wordsInLevel;

    // Fill of a tapped letter tile and of the hint button.
    static const std::array<eng::Color, 8> color;
    // The darker shade paired with color[i]: highlighted borders and the hint text.
    static const std::array<eng::Color, 8> borderColor;
    // Border of a tile that is not highlighted.
    static const eng::Color grayBorder;

    // Word-list file name of each language, and its marker in the master word files.
    static const std::array<std::string, kLanguages> fileName;
    static const std::array<std::string, kLanguages> m_langKey;
};
