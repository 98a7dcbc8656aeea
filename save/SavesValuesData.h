#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "save/SaveValue.h"

// The written form of the record: the file holds one object of this class. Its fields
// stand in the file's member order (sound, rate, coins last).
class SavesValuesData {
public:
    // A snapshot of the record. C++ arrays are values, so the snapshot holds copies.
    explicit SavesValuesData(const SaveValue& saveVal);
    // The record's defaults.
    SavesValuesData();

    std::array<int32_t, SaveValue::kLanguages> progress_ended_levels{};
    SaveValue::IntLists indexTakeHintSmall;
    SaveValue::IntLists indexSolvedWords;
    SaveValue::IntLists indexTakeHint;
    SaveValue::IntLists iTHS;
    SaveValue::StringLists falseName;
    int32_t languageCount = -1;
    int32_t sizeTiles = 0;
    bool sound = true;
    bool rate = false;
    int32_t coins = 180;

    // Moves every field into `to`.
    void moveInto(SaveValue& to);
    // Swaps every field with `with`: a load hands its lists over and takes the old ones,
    // whose storage the next load reuses.
    void swapWith(SaveValue& with);
    // Empties the 35 lists, keeping their storage.
    void clearLists();

    bool operator==(const SavesValuesData&) const = default;
};
