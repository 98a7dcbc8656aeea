#pragma once
#include <array>
#include <string>
#include <vector>

#include "data/GameCounts.h"
#include "engine/view/Color.h"

// The game's fixed data: the per-level balance tables, the tile palettes, the language
// codes and the text catalogue. Read-only, process-wide; every level table is indexed by
// PlayerChoices::indexT (0..49), every language table by LangList::translate (0..6).
class TranslateVariableText {
public:
    static constexpr int kLevels = GameCounts::kLevels;
    static constexpr int kLanguages = GameCounts::kLanguages;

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

    // ---- the text catalogue (TranslateVariableTextCatalogue.cpp)
    // One text in the seven languages, read as key[translate]. "\n" breaks a line.
    using Text = std::array<std::string, kLanguages>;
    // Per language a short list, read as key[translate][i].
    using TextRows = std::array<std::vector<std::string>, kLanguages>;

    // Start screen: the play button.
    static const Text m_play;
    // Start screen: the language button, shown lower-cased.
    static const Text m_languageLabel;
    // Start screen: standard tiles.
    static const Text sizetile2;
    // Start screen: big tiles.
    static const Text sizetile3;
    // Level screen title, shown lower-cased.
    static const Text m_chooseLevel;
    // Level button caption: m_level + " " + level number.
    static const Text m_level;
    // Board progress line: m_solved + " " + count + " " + m_of + " " + words.
    static const Text m_solved;
    static const Text m_of;
    // Hints panel title, shown upper-cased.
    static const Text m_help;
    // Hints panel: the price of the shuffle.
    static const Text m_free;
    // Victory window: the next button.
    static const Text m_nxt;
    // Rules window title.
    static const Text m_rules;
    // OK buttons (rules and reset windows); the Russian one is Cyrillic.
    static const Text m_ok;
    // Rate window title.
    static const Text m_rate;
    // Reset button and reset window title.
    static const Text m_reset;
    // Start screen: the tile-size question.
    static const Text sizetile1;
    // The more-games button.
    static const Text moreGametext;
    // The please-wait overlay, in the language recorded in the save file.
    static const Text pleasewait;
    // Reset window body.
    static const Text m_eraseWarning;
    // Rate window: the button that opens the store page, shown upper-cased.
    static const Text m_rate2;
    // Rate window: the button that closes it, shown upper-cased.
    static const Text m_close2;
    // Rules window body.
    static const Text m_helpText;
    // Rate window body.
    static const Text m_rateInvitationStart2;

    // Two-level keys: seven empty rows until their component starts and fills them
    // (TextVictory the praise, HintsPanelTranslate the hints panel's offers).
    static TextRows m_bravoText;
    static TextRows m_hbBigText;    // headlines: reveal a slice, reveal a word, shuffle
    static TextRows m_hbSmallText;  // the line under each headline
};
