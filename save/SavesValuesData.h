#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "save/SaveValue.h"

// The written form of the record. Its fields stand in the file's member order (sound,
// rate, coins last). The snapshot shares the six arrays with the record it was made from.
class SavesValuesData {
public:
    explicit SavesValuesData(const SaveValue& saveVal);
    SavesValuesData();

    std::shared_ptr<std::array<int32_t, SaveValue::kLanguages>> progress_ended_levels;
    std::shared_ptr<SaveValue::IntLists> indexTakeHintSmall;
    std::shared_ptr<SaveValue::IntLists> indexSolvedWords;
    std::shared_ptr<SaveValue::IntLists> indexTakeHint;
    std::shared_ptr<SaveValue::IntLists> iTHS;
    std::shared_ptr<SaveValue::StringLists> falseName;
    int32_t languageCount = -1;
    int32_t sizeTiles = 0;
    bool sound = true;
    bool rate = false;
    int32_t coins = 180;
};
