#pragma once
#include <string>
#include <string_view>

#include "engine/behaviour/Behaviour.h"
#include "engine/view/View.h"

// Shows and closes one window, `game`. Its operations are reachable by name for clip
// events: "Show", "Close", and "ExitAnim:<clip>".
class ExitWindows : public eng::Cloneable<ExitWindows, eng::Behaviour> {
public:
    eng::View* game = nullptr;

    void Show();
    void Close();
    // Plays `nameAnim` on the first animator on `game` or below it (a closing clip whose
    // last event calls Close).
    void ExitAnim(const std::string& nameAnim);

    bool invoke(std::string_view operation) override;
    void references(eng::References& r) override { r(game); }
};
