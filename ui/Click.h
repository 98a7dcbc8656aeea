#pragma once
#include "engine/behaviour/Behaviour.h"
#include "save/SaveValue.h"

// The click sound: the first audio source on the view "soundgame" or below it.
// `souStatus` is the process-wide copy of the sound flag that ClickSou follows; each Click
// that starts copies the saved flag into it, so a change of the switch reaches ClickSou on
// the next screen that has a Click, while ClickSou2 follows it at once.
class Click : public eng::Cloneable<Click, eng::Behaviour> {
public:
    static bool souStatus;
    // Plays the click from the start when souStatus is set, otherwise stops it.
    static void ClickSou();
    // The same, deciding by the flag freshly loaded from the save file.
    void ClickSou2();
    void start() override;
    bool invoke(std::string_view operation) override;

private:
    static void playOrStop(bool on);
    SaveValue newsaves;
};
