#pragma once
#include "engine/behaviour/Behaviour.h"
#include "engine/view/View.h"
#include "save/SaveValue.h"

// The sound on/off switch. `iftrue` is shown while sound is on, `ifalse` while it is off.
// Pressing it changes only the saved flag (see Click for who follows it when).
class ButtonSoundLogic : public eng::Cloneable<ButtonSoundLogic, eng::Behaviour> {
public:
    eng::View* iftrue = nullptr;
    eng::View* ifalse = nullptr;
    bool soundFlags = true;

    void start() override;
    // The switch's press: reload, flip, show the matching view, save.
    void IftrueOrfalse();
    bool invoke(std::string_view operation) override;

    void references(eng::References& r) override { r(iftrue, ifalse); }

private:
    void showState();
    SaveValue newsaves;
};
