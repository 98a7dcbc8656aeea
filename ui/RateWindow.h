#pragma once
#include <string>

#include "engine/behaviour/Behaviour.h"
#include "engine/components/Label.h"
#include "engine/view/View.h"
#include "save/SaveValue.h"

// The rate window: asks the player to rate the game in the store. Once the rate button was
// pressed the save's `rate` flag is true for good and the board no longer offers it.
class RateWindow : public eng::Cloneable<RateWindow, eng::Behaviour> {
public:
    eng::Label* uppanel = nullptr;
    eng::Label* reglament = nullptr;
    eng::Label* rate = nullptr;
    eng::Label* glose = nullptr;
    eng::View* iwindow = nullptr;  // the animated body
    std::string openurl;           // the game's store identifier

    // Binds the texts (button captions upper-cased) and plays "ratewindow_anim" on iwindow.
    void start() override;
    // Saves rate = true, then opens the game's store page. The flag is written first so
    // the window never comes back once pressed, whatever the link does.
    void OpenUrl();
    bool invoke(std::string_view operation) override;

    void references(eng::References& r) override;

private:
    SaveValue newsaves;
};
