#pragma once
#include <functional>
#include <string_view>
#include <vector>

#include "engine/behaviour/Behaviour.h"

// Raises the level-completed sound event; its listeners are wired by the screen's design.
// The board calls ClickSound only while the saved sound flag is on.
class SoundClass : public eng::Cloneable<SoundClass, eng::Behaviour> {
public:
    struct Sound {
        std::vector<std::function<void()>> listeners;
        void Invoke() const {
            auto copy = listeners;  // a listener may wire further listeners
            for (auto& l : copy) l();
        }
    };
    Sound soundS;
    void ClickSound() { soundS.Invoke(); }
    bool invoke(std::string_view operation) override;
};
