#include "save/SaveValue.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "data/GameCounts.h"
#include "data/LangList.h"
#include "engine/log/Log.h"
#include "save/SavesXMLLogic.h"

namespace {

// A balance edited by hand can sit near the limits; clamp rather than wrap around.
int32_t addClamped(int32_t a, int64_t b) {
    int64_t r = static_cast<int64_t>(a) + b;
    return static_cast<int32_t>(std::clamp<int64_t>(r, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

// The record of the last load, or null when the file gave none. Loads are frequent: the
// lists of this spare record and of the loading one are swapped rather than copied, so
// that in the long run a load allocates nothing. Only its contents of this load count.
SavesValuesData* load() {
    thread_local SavesValuesData spare;
    return SavesXMLLogic::LoadInto(spare) ? &spare : nullptr;
}

}  // namespace

int SaveValue::completedLevels(int lang) const {
    if (lang < 0 || lang >= kLanguages) return 0;
    const int32_t saved = progress_ended_levels[static_cast<size_t>(lang)];
    const int taken = std::clamp<int32_t>(saved, 0, GameCounts::kLevels);
    if (taken != saved)
        eng::Log::errorOnce("save progress " + std::to_string(lang) + " " + std::to_string(saved),
                            "saved progress " + std::to_string(saved) + " of language " + std::to_string(lang) +
                                " is out of range; taken as " + std::to_string(taken));
    return taken;
}

void SaveValue::ValueSave() const { SavesXMLLogic::SavesValues(*this); }

void SaveValue::LoadSave() {
    if (auto* data = load()) data->swapWith(*this);
}

std::string SaveValue::LoadSaveCoins() {
    if (auto* data = load()) coins = data->coins;
    return std::to_string(coins);
}

void SaveValue::ChangeCoins(int val) {
    if (auto* data = load()) coins = addClamped(data->coins, val);
}

void SaveValue::Change_Coins(int val) {
    if (auto* data = load()) coins = addClamped(data->coins, -static_cast<int64_t>(val));
}

void SaveValue::PlusCoins(int val, int added) {
    if (added == 1)
        ChangeCoins(val);
    else
        Change_Coins(val);
}

void SaveValue::DeleteProgress() {
    // Without a readable file the record keeps what it holds, and the finished level is
    // still counted and written: losing the player's completion would be worse.
    LoadSave();
    int lang = LangList::translate;
    if (lang < 0 || lang >= kLanguages) {
        eng::Log::error("no progress to close for language " + std::to_string(lang));
        return;
    }
    progress_ended_levels[lang] = completedLevels(lang) + 1;
    indexTakeHintSmall[lang].clear();
    indexSolvedWords[lang].clear();
    indexTakeHint[lang].clear();
    iTHS[lang].clear();
    falseName[lang].clear();
    ValueSave();
}
