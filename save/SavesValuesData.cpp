#include "save/SavesValuesData.h"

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
