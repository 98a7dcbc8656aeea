#pragma once
#include "engine/behaviour/Behaviour.h"
#include "save/SaveValue.h"

// The click sound. `souStatus` is the process-wide copy of the sound flag that ClickSou
// follows; each Click that starts copies the saved flag into it.
class Click : public eng::Cloneable<Click, eng::Behaviour> {
public:
    static bool souStatus;
    // Plays the click from the start when souStatus is set, otherwise stops it.
    static void ClickSou();
    // The same, deciding by the flag freshly loaded from the save file.
    void ClickSou2();
    void start() override;

private:
    SaveValue newsaves;
};
