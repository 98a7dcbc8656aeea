#pragma once
#include <array>

#include "engine/behaviour/Behaviour.h"

namespace eng {
class Label;
}

// Keeps the hints panel's balance in step with the board's coin label while the panel is
// open, and shows a price the player cannot pay in red.
class HintsPanelCoins : public eng::Cloneable<HintsPanelCoins, eng::Behaviour> {
public:
    eng::Label* source = nullptr;   // the board's coin label
    eng::Label* balance = nullptr;  // the panel's copy
    std::array<eng::Label*, 2> prices{};  // small hint, big hint

    void update(float dt) override;
    void references(eng::References& r) override;
};
