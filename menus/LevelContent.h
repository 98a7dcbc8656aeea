#pragma once
#include "engine/behaviour/Behaviour.h"
#include "engine/components/Button.h"
#include "engine/components/Image.h"
#include "engine/components/Label.h"
#include "engine/components/ProgressBar.h"
#include "engine/view/View.h"

// One button of the level grid; LevelBulding sets it up when it copies the template.
class LevelContent : public eng::Cloneable<LevelContent, eng::Behaviour> {
public:
    eng::Label* namesbutton = nullptr;             // caption, "level 4"
    eng::View* s_lock = nullptr;                   // lock mark, shown on locked levels
    eng::ProgressBar* sliderlevelbutton = nullptr; // solved words of the level
    eng::Button* level = nullptr;                  // the button itself
    eng::Image* check = nullptr;                   // check mark, shown on completed levels
    int count = 0;                                 // the level index
    bool isclick = false;                          // the level may be opened (open or completed)

    void references(eng::References& r) override { r(namesbutton, s_lock, sliderlevelbutton, level, check); }
};
