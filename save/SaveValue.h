#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "data/GameCounts.h"

// The player's whole saved state: progress, settings and coins. Every component that
// needs saved state owns one, reloads it before it reads or changes it, and writes it back
// whole after a change; there is no shared copy in memory and the last write wins.
// The per-language arrays are indexed by LangList::translate.
class SaveValue {
public:
    static constexpr int kLanguages = GameCounts::kLanguages;
    using IntLists = std::array<std::vector<int32_t>, kLanguages>;
    using StringLists = std::array<std::vector<std::string>, kLanguages>;

    std::array<int32_t, kLanguages> progress_ended_levels{};  // completed levels = open level
    IntLists indexTakeHintSmall;  // words with slices shown by hints, in order
    IntLists indexSolvedWords;    // solved words of the open level, in solving order
    IntLists indexTakeHint;       // words shown whole by hints
    IntLists iTHS;                // parallel to indexTakeHintSmall: last slice shown
    StringLists falseName;        // the open level's decoy slices
    int32_t languageCount = -1;   // chosen language, -1 none
    int32_t sizeTiles = 0;        // 0 standard, 1 big
    int32_t coins = 180;
    bool sound = true;
    bool rate = false;

    // The completed levels of language `lang` as the game takes them: a value out of range
    // (edited by hand, or damaged) is logged once and taken as the nearest valid one,
    // 0 to the number of levels.
    int completedLevels(int lang) const;

    // Writes this record to the save file.
    void ValueSave() const;
    // Replaces every field with the file's; keeps them all when the file yields no record.
    void LoadSave();
    // Reloads only the coins and returns them as decimal text.
    std::string LoadSaveCoins();
    // coins := balance in the file + val (in memory only; the caller saves).
    void ChangeCoins(int val);
    // coins := balance in the file - val (in memory only).
    void Change_Coins(int val);
    // added == 1: ChangeCoins(val); any other value: Change_Coins(val).
    void PlusCoins(int val, int added);
    // Closes the open level of the current language: counter + 1, its five lists emptied;
    // writes.
    void DeleteProgress();

    bool operator==(const SaveValue&) const = default;
};
