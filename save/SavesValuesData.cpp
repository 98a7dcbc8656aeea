/*
 * Passes the record between SaveValue and its written form by copying, moving or swapping the
 * fields. The copying constructor leaves its source as it was, moveInto gives the lists away, and
 * swapWith leaves both sides with usable ones. Each of the three names every field, so a new field
 * has to be added to all of them.
 */
#include "save/SavesValuesData.h"

#include <utility>

// The values come from SaveValue's initialisers, which take precedence over the ones in this
// class.
SavesValuesData::SavesValuesData() : SavesValuesData(SaveValue{}) {}

SavesValuesData::SavesValuesData(const SaveValue& saveVal)
    : progress_ended_levels(saveVal.progress_ended_levels),
      indexTakeHintSmall(saveVal.indexTakeHintSmall),
      indexSolvedWords(saveVal.indexSolvedWords),
      indexTakeHint(saveVal.indexTakeHint),
      iTHS(saveVal.iTHS),
      falseName(saveVal.falseName),
      languageCount(saveVal.languageCount),
      sizeTiles(saveVal.sizeTiles),
      sound(saveVal.sound),
      rate(saveVal.rate),
      coins(saveVal.coins) {}

void SavesValuesData::moveInto(SaveValue& to) {
    to.progress_ended_levels = progress_ended_levels;
    to.indexTakeHintSmall = std::move(indexTakeHintSmall);
    to.indexSolvedWords = std::move(indexSolvedWords);
    to.indexTakeHint = std::move(indexTakeHint);
    to.iTHS = std::move(iTHS);
    to.falseName = std::move(falseName);
    to.languageCount = languageCount;
    to.sizeTiles = sizeTiles;
    to.coins = coins;
    to.sound = sound;
    to.rate = rate;
}

void SavesValuesData::swapWith(SaveValue& with) {
    std::swap(with.progress_ended_levels, progress_ended_levels);
    // Swaps slot by slot, exchanging the vectors' storage without copying elements.
    std::swap(with.indexTakeHintSmall, indexTakeHintSmall);
    std::swap(with.indexSolvedWords, indexSolvedWords);
    std::swap(with.indexTakeHint, indexTakeHint);
    std::swap(with.iTHS, iTHS);
    std::swap(with.falseName, falseName);
    std::swap(with.languageCount, languageCount);
    std::swap(with.sizeTiles, sizeTiles);
    std::swap(with.coins, coins);
    std::swap(with.sound, sound);
    std::swap(with.rate, rate);
}

void SavesValuesData::clearLists() {
    for (auto* lists : {&indexTakeHintSmall, &indexSolvedWords, &indexTakeHint, &iTHS})
        for (auto& l : *lists) l.clear();
    // The vectors keep their capacity, but the strings in them are destroyed.
    for (auto& l : falseName) l.clear();
}
