#pragma once
#include <string_view>

#include "engine/behaviour/Behaviour.h"
#include "engine/components/Label.h"
#include "engine/view/View.h"
#include "save/SaveValue.h"

// Lets a player who has come far enough start the current language again from its first
// level. The reset button is shown once the language has `value` completed levels; it opens
// a confirmation window whose confirm control calls ClearProgress. Other languages, the coins
// and the settings are never touched.
class ResetProgress : public eng::Cloneable<ResetProgress, eng::Behaviour> {
public:
    eng::View* ResetButton = nullptr;
    eng::View* ResetWindow = nullptr;
    eng::Label* textReset = nullptr;
    eng::Label* reglament = nullptr;
    eng::Label* uppanel = nullptr;
    eng::Label* ok = nullptr;
    int value = 5;  // completed levels from which the reset is offered

    void start() override;
    // Opens the confirmation window.
    void Show();
    // Puts the current language back to its first level: the completed count and the open
    // level's solved words, hints and saved decoys. The decoys go too, because they were
    // drawn for a level that is no longer open and would otherwise turn up on level 1.
    void ClearProgress();

    bool invoke(std::string_view operation) override;

    void references(eng::References& r) override {
        r(ResetButton, ResetWindow, textReset, reglament, uppanel, ok);
    }

private:
    SaveValue newsaves;
};
