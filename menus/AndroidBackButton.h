#pragma once
#include "engine/behaviour/Behaviour.h"

// The back key (Escape, Backspace, a mouse's back button). Pressed on the start screen it
// quits; on any other screen it hides the banner and opens the screen one index lower. The
// language screen, index 0, has nothing below it and quits too.
class AndroidBackButton : public eng::Cloneable<AndroidBackButton, eng::Behaviour> {
public:
    void start() override;
    void update(float dt) override;

    int screen() const { return numScene; }

private:
    int numScene = 0;  // the screen this component stands on, taken when it starts
};
