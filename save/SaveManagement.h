#pragma once
#include <string>

#include "engine/behaviour/Behaviour.h"
#include "save/SaveValue.h"

// Offers the record's load, coin and save operations to a screen's controls; every
// operation acts on the component's own record.
class SaveManagement : public eng::Cloneable<SaveManagement, eng::Behaviour> {
public:
    void LoadSave() { newsaves.LoadSave(); }
    std::string HowManyCoins() { return newsaves.LoadSaveCoins(); }
    // Does not write: the caller saves with ValueSave().
    void PlusCoins(int val, int added) { newsaves.PlusCoins(val, added); }
    void ValueSave() const { newsaves.ValueSave(); }

    // For tests and the screens' wiring that need to see the record.
    const SaveValue& record() const { return newsaves; }

private:
    SaveValue newsaves;
};
